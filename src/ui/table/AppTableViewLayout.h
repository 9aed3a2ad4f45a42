#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/controls/ScrollView.h"
#include "ui/table/AppSimpleCache.h"
#include "ui/table/AppTableViewLayoutItem.h"
#include "ui/table/WeakSource.h"

class AppSpringRectTransform;

/// What a menu tells its table view. Whoever implements it is a component, or a `Shared` that came from `Make`.
class AppTableViewLayoutDataInterface {
public:
    using View = Ref<AppTableViewLayout>;

    /// Rows of one name share their objects.
    virtual std::string GetTableItemResourceName(int index, View table_view) = 0;

    /// A new object with an `AppTableViewLayoutItem`.
    virtual Ref<SceneObject> GetTableItemObject(int index, View table_view) = 0;
    virtual int GetTableItemCount(View table_view) = 0;

    // Fill an object that is about to be shown: a new one, or one that has been parked.
    virtual void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) = 0;
    virtual void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) {
        InitTableItemObject(index, obj, table_view);
    }

    /// The object leaves the view and is parked.
    virtual void OnDeleteTableItemObjectToCache(int /*index*/, Ref<SceneObject>, View) {}

    /// The object is destroyed. `index` is the last row that it showed, or -1.
    virtual void OnDeleteTableItemObject(int /*index*/, Ref<SceneObject>, View) {}

protected:
    virtual ~AppTableViewLayoutDataInterface() = default;
};

/// The menus' list and grid. Only the rows in view have objects; those that leave it are parked for the next rows.
///
/// Its tree is view > content > "Layout" > the items in view. Positioning and moves take effect after the frame.
class AppTableViewLayout : public ScrollView {
public:
    enum class eMovement { Horizontal, Vertical };
    enum class eLayout { Line, Grid };

    using OnMoveEnd = Delegate<void(Ref<AppTableViewLayout>)>;
    using OnTouch = Delegate<void(bool is_touch)>;

    static constexpr char SCROLL_OBJECT_NAME[] = "Content";
    static constexpr char LAYOUT_OBJECT_NAME[] = "Layout";
    static constexpr char TABLE_NORMAL_ITEM_CACHE_BASE_NAME[] = "TableViewLayoutNormalItem_";
    static constexpr int CACHE_SIZE_NORMAL = 10;

    static void Describe(Fields<AppTableViewLayout>& fields);

    // Building: Building.cpp

    /// Measures every row and shows the first. With no rows it succeeds, and needs another call to show any.
    virtual bool Initialize(AppTableViewLayoutDataInterface* data_interface, OnTouch on_touch = {});
    void Clear(bool is_cache_clear = true);

    int GetTableViewItemLength() const { return static_cast<int>(m_table_view_data.size()); }
    float GetSpacing() const { return SPACING; }
    Vector2 GetLayoutPosition() const {
        return m_layout_rect_transform ? m_layout_rect_transform->GetAnchoredPosition() : Vector2::ZERO;
    }

    /// Makes the view as wide, or as high, as its content.
    void SetAdjustContentSizeX(bool flag) { m_adjust_content_rect[0] = flag; }
    void SetAdjustContentSizeY(bool flag) { m_adjust_content_rect[1] = flag; }

    /// Null for a row that has no object.
    Ref<AppTableViewLayoutItem> GetItemComponent(int index) const {
        return IsRow(index) ? m_table_view_data[index].com : nullptr;
    }

    // Changing rows: Editing.cpp. The menu changes its own data first. A call that fails changes nothing.

    bool InsertItem(int insert_index);
    bool DeleteItem(int del_index) { return DeleteItem(std::vector{del_index}); }
    bool DeleteItem(std::vector<int> del_index_list);

    bool CanStretch() const { return m_is_initialized && STRETCH; }
    bool IsNowStretch() const { return m_is_stretch_work || m_req_stretch_work; }

    /// From `StartStretch` until `EndStretch` the rows follow that item's size, and the view doesn't scroll.
    bool StartStretch(Ref<AppTableViewLayoutItem> com);
    void EndStretch(Ref<AppTableViewLayoutItem> com);

    // Scrolling: Scrolling.cpp. A move that is interrupted does not call back.

    bool SetCenterPositionNearItem();
    bool SetCenterPositionItemIndex(int index) { return PostFor(eRequestID::CenterContentFromIndex, index); }
    bool SetLastPositionItemIndex(int index) { return PostFor(eRequestID::SetLastContentFromIndex, index); }

    /// With `is_force`, at once.
    bool SetTopPositionItemIndex(int index, bool is_force = false);
    bool MoveTopPositionItemIndex(int index, OnMoveEnd prg) {
        return PostFor(eRequestID::MoveTopContentFromIndex, index, std::move(prg));
    }

    // One item on from the one nearest the centre; Right and Up go to the next. That item may lie `rate` of its half
    // size short of the centre. With `check_move`, a view that moves refuses.
    bool MoveRightItemCenter(OnMoveEnd prg, float rate, bool check_move) {
        return StepFromCenter({eMovement::Horizontal, +1}, prg, rate, check_move);
    }
    bool MoveLeftItemCenter(OnMoveEnd prg, float rate, bool check_move) {
        return StepFromCenter({eMovement::Horizontal, -1}, prg, rate, check_move);
    }
    bool MoveUpItemCenter(OnMoveEnd prg, float rate, bool check_move) {
        return StepFromCenter({eMovement::Vertical, +1}, prg, rate, check_move);
    }
    bool MoveDownItemCenter(OnMoveEnd prg, float rate, bool check_move) {
        return StepFromCenter({eMovement::Vertical, -1}, prg, rate, check_move);
    }

    // One item on, by the pitch between that row and its neighbour.
    bool MoveRightIndexItemCenter(OnMoveEnd prg, int index) {
        return StepFromIndex({eMovement::Horizontal, +1}, prg, index);
    }
    bool MoveLeftIndexItemCenter(OnMoveEnd prg, int index) {
        return StepFromIndex({eMovement::Horizontal, -1}, prg, index);
    }
    bool MoveUpIndexItemCenter(OnMoveEnd prg, int index) {
        return StepFromIndex({eMovement::Vertical, +1}, prg, index);
    }
    bool MoveDownIndexItemCenter(OnMoveEnd prg, int index) {
        return StepFromIndex({eMovement::Vertical, -1}, prg, index);
    }

    /// -1 if there is none.
    int GetNowNearCenterItemIndex() const { return FindNearCenter().index; }
    bool IsNowMove() const;

    /// Whether a press that began on this view is still down.
    bool IsTouchHierarchy() const;

    /// Whether drags and the wheel reach it. Either way it stops coasting.
    void SetActiveInput(bool state);

    void OnInitializePotentialDrag(PointerEvent& event) override;
    void OnBeginDrag(PointerEvent& event) override;
    void OnDrag(PointerEvent& event) override;
    void OnScroll(PointerEvent& event) override;

    // The blueprint's settings. A grid neither stretches nor wraps, and a view that stretches doesn't wrap.
    eMovement MOVEMENT = eMovement::Horizontal;
    eLayout LAYOUT_TYPE = eLayout::Line;
    bool STRETCH = false; ///< Items change their size, and each row keeps an object of its own.
    Insets PADDING;
    float SPACING = 0;
    Vector2 SPACING_GRID;
    Vector2 CELL_SIZE;
    int CONSTRAINT_COUNT = 1; ///< A grid's columns.
    Vector2 SCALE = Vector2::ONE;
    bool IN_RANGE_SCROLL_FIXED = true; ///< Content that fits doesn't scroll.
    bool MOVE_CENTER = false;          ///< At rest, the nearest item glides to the centre.
    float CENTER_POWER = 10;
    bool CENTER_ADSORPTION_BOTH_END = true; ///< An item that can't reach the centre gets as near as it can.
    bool WRAPS = false;                     ///< The rows repeat without end. Blueprints call it "INFINITY".
    float ROUND_VALUE = 0.01f;
    float SPRING_TIME = 0;
    bool CLIP_ALPHA = false; ///< Items that reach out of the view are dimmed.
    float CLIP_ALPHA_VALUE = 0.5f;

protected:
    void OnAfterFrame() override;
    void OnDeleted() override;

private:
    using Item = Ref<AppTableViewLayoutItem>;

    // Inside, places count from the content's top left corner, rightwards and downwards.

    struct stTableViewData {
        std::string resource_name;
        Item com; ///< While the row is in view; always in a view that stretches.
        Vector2 size;
    };

    /// A column or a row.
    struct Line {
        float Center() const { return start + size / 2; }

        float start = 0;
        float size = 0;
    };

    struct ShownItem {
        int index = -1;
        Vector2 center;
        Item com;
    };

    struct NearItem {
        int index = -1;
        float ahead = 0; ///< Of the view's centre.
    };

    struct Direction {
        eMovement movement;
        int sign;
    };

    enum class eRequestID {
        CenterContentFromIndex,
        CenterContentNearItem,
        MoveSpring,
        MoveTopContentFromIndex,
        SetTopContentFromIndex,
        SetLastContentFromIndex,
    };

    struct Request {
        eRequestID id;
        int index = 0;
        float offset = 0;
        OnMoveEnd prg;
    };

    int GetAxis() const { return MOVEMENT == eMovement::Horizontal ? 0 : 1; }
    bool IsRow(int index) const { return index >= 0 && index < GetTableViewItemLength(); }
    int GetColumnCount() const;
    const Line& GetLineOf(int index, int axis) const;
    Vector2 GetItemSize(int index) const;

    /// All but a horizontal grid, which has all its objects all the time.
    bool IsRealtimeViewItem() const { return MOVEMENT != eMovement::Horizontal || LAYOUT_TYPE != eLayout::Grid; }

    // Building.cpp
    void NormalizeSettings();
    bool InitTableItemSize(int index);
    void CreateScrollObject();
    void CreateLayoutObject();
    void DropItems();
    Vector2 CalculationScrollSize() const;
    void UpdateGeometry();
    void InitInRangeFixed();
    void SetMovement(bool active);

    // VisibleItems.cpp
    void UpdateVisibleItem();
    std::vector<ShownItem> FindItemsInView(float& first_start) const;
    Item TakeParkedItem(int index);
    Item CreateItemObject(int index);
    Item ShowItem(int index);
    void HideItem(Item item);
    void ParkItem(Item item, int index);
    void DestroyItem(Item item);
    void SizeItem(Item item, Vector2 size) const;
    std::string GetCacheItemName(int index) const {
        return TABLE_NORMAL_ITEM_CACHE_BASE_NAME + m_table_view_data[index].resource_name;
    }
    void UpdateClipAlpha();

    // Editing.cpp
    bool CanChangeRows() const {
        return m_is_initialized && m_layout_rect_transform && !m_is_stretch_work && IsRealtimeViewItem();
    }
    void DeleteTableObject(int index);
    void OnRowsChanged();
    void UpdateStretch();

    // Scrolling.cpp
    float GetOffset() const;
    void SetOffset(float offset);
    float GetViewLength() const { return GetView()->GetRect().Size()[GetAxis()]; }
    float GetMaxOffset() const { return content->GetRect().Size()[GetAxis()] - GetViewLength(); }
    bool CanMoveScroll(float offset) const { return WRAPS || (offset >= 0 && offset <= GetMaxOffset()); }
    float ClampOffset(float offset) const { return WRAPS ? offset : std::max(std::min(offset, GetMaxOffset()), 0.0f); }

    NearItem FindNearCenter() const;
    float GetDeviationOfCenterPointOfItem(int index) const;
    bool CanStep(Direction direction) const {
        return m_is_initialized && MOVE_CENTER && MOVEMENT == direction.movement;
    }
    std::optional<int> FindNeighbour(Direction direction, int index) const;
    bool StepFromCenter(Direction direction, const OnMoveEnd& prg, float rate, bool check_move);
    bool StepFromIndex(Direction direction, const OnMoveEnd& prg, int index);
    void Step(Direction direction, const OnMoveEnd& prg, float pitch, float deviation, bool skips_one);
    float GetPitch(int index, int neighbour) const;

    bool PostFor(eRequestID id, int index, OnMoveEnd prg = {});
    void Post(Request request);
    void CarryOut(const Request& request);
    void JumpTo(float offset, bool is_adsorption_end);
    void SetCenterPositionNowObject();
    void UpdateCheckCenterMove();
    void UpdateOnTouchCheck();
    void AdjustToContent();

    Ref<AppSpringRectTransform> GetSpring() const;
    void StartSpring(float offset, OnMoveEnd prg);
    void SetInActiveSpring();
    void OnSpringMoveEnd(Ref<AppSpringRectTransform>);

    WeakSource<AppTableViewLayoutDataInterface> m_data_interface;
    std::vector<stTableViewData> m_table_view_data;
    std::array<std::vector<Line>, 2> m_lines; ///< The columns and the rows.
    Vector2 m_spacing;
    bool m_is_initialized = false;

    Ref<RectTransform> m_layout_rect_transform;
    std::vector<ShownItem> m_shown; ///< In display order.
    AppSimpleCache m_cache;

    std::vector<Item> m_stretch_item;
    bool m_req_stretch_work = false;
    bool m_is_stretch_work = false; ///< It lags the request by a frame.

    std::deque<Request> m_request;
    OnMoveEnd m_on_move_end;
    bool m_is_held_for_move = false; ///< Scrolling is off until a move to the top has ended.
    bool m_is_cancel_update_center = false;

    OnTouch m_on_touch;
    bool m_is_touch = false;
    bool m_can_input = true;
    std::array<bool, 2> m_adjust_content_rect{};
};
