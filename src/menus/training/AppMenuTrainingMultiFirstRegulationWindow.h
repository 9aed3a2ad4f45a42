#pragma once

#include <memory>
#include <vector>

#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
namespace AppDbTable {
class AppMasterRoomCommentData;
}
namespace vqGui {
class AppTextComponent;
}

/// One comment that a new room may carry, as a row of the first rules window.
class AppMultiFirstRegTableViewLayoutItem : public AppTableViewLayoutItem {
public:
    static void Describe(Fields<AppMultiFirstRegTableViewLayoutItem>& fields);

    /// Nothing for an empty text.
    void Initialize(int gp_pri, int pri, const std::string& text, bool is_select, bool is_active);

    /// Style 0 chosen, 1 not chosen, 2 while the room is closed to comments.
    void SetSelectPanel(bool is_active, bool is_select);
    void SetActiveInput(bool state) { SetSelectPanel(state, m_is_select); }
    void SetActiveFrame(bool active);
    void Release();

    bool IsSelect() const { return m_is_select; }

private:
    Ref<vqGui::AppTextComponent> TEXT;
    Ref<SceneObject> FLAME;
    Ref<AppButton> BUTTON;

    int m_button_gp_pri = -1;
    int m_button_pri = -1;
    bool m_is_select = false;
};

/// The window before a multiplayer room is made: how many may play, whether anyone may find the room, and the comment
/// that searchers read. It writes the choices into the hand-over rules, and a decision also into the settings.
class AppMenuTrainingMultiFirstRegulationWindow : public AppPopupBase, public AppTableViewLayoutDataInterface {
public:
    static constexpr int BUTTON_GROUP = 228;
    static constexpr char ROW_PATH[] = "Blueprints/Training/BattleRoomMessagePanel";

    enum class eButtonID {
        Member2,
        Member3,
        Member4,
        Open,
        Close,
        Cancel,
        Decision,
        TableViewTop = 100,
    };

    /// True when decided.
    using OnClose = Delegate<void(bool)>;

    static void Describe(Fields<AppMenuTrainingMultiFirstRegulationWindow>& fields);

    using AppPopupBase::Show;
    void Show(OnClose on_close);
    void Release() override;

    int GetSelectIndex() const { return m_select_mes_num; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

protected:
    void HideEndCallback() override;

private:
    void InitButtons();
    void StyleMemberButtons();
    void StyleOpenButtons();
    void InitCommentTable();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void SelectComment(int row);
    void Close(bool decided);
    Ref<AppMultiFirstRegTableViewLayoutItem> GetRow(int row) const;

    Ref<RectTransform> WINDOW_RECT_TRANSFORM;
    Ref<AppTableViewLayout> MESSAGE_TABLE_VIEW;
    Ref<AppButton> MEMBER_2_BTN;
    Ref<AppButton> MEMBER_3_BTN;
    Ref<AppButton> MEMBER_4_BTN;
    Ref<AppButton> PUBLIC_OPEN_BTN;
    Ref<AppButton> PUBLIC_CLOSE_BTN;
    Ref<AppButton> CANCEL_BTN;
    Ref<AppButton> DECISION_BTN;

    OnClose m_on_close_callback;
    int m_select_mes_num = -1;
    std::vector<std::shared_ptr<AppDbTable::AppMasterRoomCommentData>> m_comment_master_list;
    bool m_is_comment_read = false;
};
