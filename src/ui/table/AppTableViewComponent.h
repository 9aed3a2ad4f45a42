#pragma once

#include <string>
#include <vector>

#include "engine/ui/controls/ScrollView.h"
#include "ui/table/WeakSource.h"

class AppTableViewComponent;

/// What a menu tells its grid. Whoever implements it is a component, or a `Shared` that came from `Make`.
class AppTableViewDataInterface {
public:
    using View = Ref<AppTableViewComponent>;

    /// A new, filled object, anchored at its parent's centre.
    virtual Ref<SceneObject> GetTableItemObject(int index, View table_view) = 0;
    virtual Vector2 GetTableItemSize(int index, View table_view) = 0;
    virtual Vector2 GetTableItemScale(int index, View table_view) = 0;
    virtual int GetTableItemCount(View table_view) = 0;

    // The tag and the key under which the item's object is parked in `vqSceneObjectCache`.
    virtual int GetTableItemCacheType(int index, View table_view) = 0;
    virtual std::string GetTableItemCacheName(int index, View table_view) = 0;

    virtual void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) = 0;
    virtual void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) = 0;

protected:
    virtual ~AppTableViewDataInterface() = default;
};

/// A scrolling grid that has objects only for the cells in view. It is simpler than `AppTableViewLayout`: it places
/// its items itself, and they need no component.
class AppTableViewComponent : public ScrollView {
public:
    enum class eMovement { Horizontal, Vertical };
    enum class eItemRectType { BlueprintSize, AppointSize };

    /// On which side a position leaves the scroll range.
    enum class eCenterPosType { MinArea, CenterArea, MaxArea };

    struct stSetting {
        AppTableViewDataInterface* target = nullptr;
    };

    static constexpr char DEF_CACHE_NAME[] = "AppTableViewComponent";
    static constexpr char SCROLL_OBJECT_NAME[] = "ScrollContent";

    static void Describe(Fields<AppTableViewComponent>& fields);

    /// Without a data source it fails and disables itself. With no items it succeeds and shows nothing.
    bool Initialize(stSetting setting);
    void Clear(bool is_cache_clear);
    bool IsInitialized() const { return m_is_initialized; }

    bool InsertItem(int index);
    bool DeleteItem(int index);

    /// At once.
    bool MoveToCenterIndex(int index);

    /// `move` gets what would bring that item to the centre. -1 if there is none.
    int GetNearCenterObjectIndex(Vector2& move) const;
    Vector2 GetCenterPosition() const;

    // The content's positions at the start and at the end of its range.
    float GetMinScrollX() const { return GetRange(0).start; }
    float GetMaxScrollX() const { return GetRange(0).end; }
    float GetMinScrollY() const { return GetRange(1).start; }
    float GetMaxScrollY() const { return GetRange(1).end; }

    bool IsWithinRangeWidth() const { return GetOverflow(0) > 0; }
    bool IsWithinRangeHeight() const { return GetOverflow(1) > 0; }
    bool CanMoveScrollX(float x) const { return CanMoveScroll(0, x); }
    bool CanMoveScrollY(float y) const { return CanMoveScroll(1, y); }
    bool CanMoveCenterScrollX(float x, eCenterPosType& type) const { return CanMoveCenterScroll(0, x, type); }
    bool CanMoveCenterScrollY(float y, eCenterPosType& type) const { return CanMoveCenterScroll(1, y, type); }

    /// To an item's centre, from the first item's edge if the grid starts at the content's, else from its centre.
    float GetTotalXDistanceItemCenter(int index) const;
    float GetTotalYDistanceItemCenter(int index) const;

    void OnBeginDrag(PointerEvent& event) override;
    void OnEndDrag(PointerEvent& event) override;

    eMovement MOVEMENT = eMovement::Horizontal;
    int COLUMN_COUNT = 10; ///< Below 1, all items are in one row.
    eItemRectType ITEM_RECT_TYPE = eItemRectType::BlueprintSize;
    Vector2 RECT_SIZE{100, 100}; ///< Under `AppointSize`.

    // The margins.
    int TOP_DIFFERENCE = 0;
    int DOWN_DIFFERENCE = 0;
    int RIGHT_DIFFERENCE = 0;
    int LEFT_DIFFERENCE = 0;
    Vector2 SPACING_SIZE;

    // Whether the first column, and the first row, starts at the content's edge rather than on its centre.
    bool ITEM_ST_POS_LEFT_CLIPAREA = false;
    bool ITEM_ST_POS_TOP_CLIPAREA = false;

    bool IN_RANGE_SCROLL_FIXED = true; ///< Content that fits doesn't scroll.
    bool USE_CLICK_ON_CENTER = false;  ///< After a drag, the nearest item glides to the centre.
    float CENTER_POWER = 10;
    bool CENTER_ADSORPTION_BOTH_END = true;

protected:
    void OnAfterFrame() override;
    void OnDeleted() override;

private:
    struct stTableViewData {
        Vector2 local_position;
        Vector2 size;
        Vector2 scale;
        Ref<SceneObject> instance;
        int cache_type = -1;
        std::string cache_name;
    };

    /// A row, or an item within its row. `center` counts as the total distances do.
    struct Span {
        float center = 0;
        float size = 0;
    };

    struct Range {
        float start = 0;
        float end = 0;
    };

    bool IsItem(int index) const { return index >= 0 && index < std::ssize(m_table_view_data); }
    int GetAxis() const { return MOVEMENT == eMovement::Horizontal ? 0 : 1; }
    bool StartsAtEdge(int axis) const { return axis == 0 ? ITEM_ST_POS_LEFT_CLIPAREA : ITEM_ST_POS_TOP_CLIPAREA; }
    int GetColumnCount() const;
    Vector2 GetCellSize(int index) const;

    void InitItemSize(int index, AppTableViewDataInterface& source);
    void InitTableArea();
    Vector2 CalculationScrollSize() const;
    void CreateScrollObject(Vector2 size);
    void InitTableItemsPosition();
    void InitInRangeFixed();
    void OnItemsChanged(int index_to_center);

    std::vector<Span> LineUp(int axis, const std::vector<float>& sizes) const;
    std::vector<Span> GetItemsOfRow(int row) const;
    std::pair<int, int> FindInView(int axis, const std::vector<Span>& spans) const;
    void UpdateDrawAreaObject();
    void AddObject(int index);
    void DeleteObject(int index);
    void DeleteAllTableViewData(bool is_cache_clear);

    float GetOverflow(int axis) const;
    Range GetRange(int axis) const;
    bool CanMoveScroll(int axis, float position) const;
    bool CanMoveCenterScroll(int axis, float position, eCenterPosType& type) const;
    void UpdateCheckCenterMove();

    WeakSource<AppTableViewDataInterface> m_source;
    std::vector<stTableViewData> m_table_view_data;
    std::vector<Span> m_rows;
    std::vector<int> m_draw_area; ///< The items in view, in ascending order.
    bool m_is_initialized = false;

    Vector2 m_before_scroll_pos;
    bool m_is_check_center = false;
};
