/*
 * Lets the player choose the member count, whether the room is open and a comment from a table, in
 * a popup. Show loads the saved choices into the shared rule info, and each press changes that
 * info and restyles the buttons. Decision alone writes the choices to the local settings, and
 * Close then reports true or false to the opener. After a cancel the shared rules keep the
 * changes, but the next Show reads the settings over them. Table rows are reused, so each
 * registers its button when filled and gives it up when it leaves the table.
 */
#include "menus/training/AppMenuTrainingMultiFirstRegulationWindow.h"

#include "app/AppApplicationManager.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "storage/AppLocalSetting.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMultiFirstRegTableViewLayoutItem);
REGISTER_TYPE(AppMenuTrainingMultiFirstRegulationWindow);

namespace {

using eID = AppMenuTrainingMultiFirstRegulationWindow::eButtonID;

constexpr int STYLE_SELECTED = 0;
constexpr int STYLE_NOT_SELECTED = 1;
constexpr int STYLE_INACTIVE = 2;

// This is a reference into the shared status info, so a write through it takes effect at once,
// before any decision.
AppMenuStatusInfo::stBattleRuleInfo& Rules() {
    return AppMenuStatusInfo::Instance().m_battle_info.rule_info;
}

AppButtonStyleEvent& Styles() {
    return AppButtonEventManager::Instance().ButtonStyleEvent();
}

} // namespace

void AppMultiFirstRegTableViewLayoutItem::Describe(Fields<AppMultiFirstRegTableViewLayoutItem>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("TEXT", &AppMultiFirstRegTableViewLayoutItem::TEXT);
    fields.Add("FLAME", &AppMultiFirstRegTableViewLayoutItem::FLAME);
    fields.Add("BUTTON", &AppMultiFirstRegTableViewLayoutItem::BUTTON);
}

void AppMultiFirstRegTableViewLayoutItem::Initialize(int gp_pri, int pri, const std::string& text, bool is_select,
                                                     bool is_active) {
    if (text.empty()) return;
    if (TEXT) TEXT->SetText(text);
    // A reused row may still hold the button of its last index. That one is deleted before the new
    // numbers overwrite the old.
    Release();
    // SetSelectPanel finds the button by these two numbers, so they must be stored and the button
    // registered before it is called.
    m_button_gp_pri = gp_pri;
    m_button_pri = pri;
    if (BUTTON) AppButtonEventManager::Instance().RegistButton(gp_pri, pri, BUTTON->GetSceneObject());
    SetSelectPanel(is_active, is_select);
}

void AppMultiFirstRegTableViewLayoutItem::SetSelectPanel(bool is_active, bool is_select) {
    m_is_select = is_select;
    // Inactive wins over selected: the chosen row of a closed room gets style 2, not 0, while
    // m_is_select still remembers that it is chosen.
    const int style = !is_active ? STYLE_INACTIVE : is_select ? STYLE_SELECTED : STYLE_NOT_SELECTED;
    Styles().SetStyleEnable(false, m_button_gp_pri, m_button_pri, style, is_active, true, true);
}

void AppMultiFirstRegTableViewLayoutItem::SetActiveFrame(bool active) {
    if (FLAME) FLAME->SetActive(active);
}

void AppMultiFirstRegTableViewLayoutItem::Release() {
    // A negative group means that no button is registered, so a second call does nothing.
    if (m_button_gp_pri < 0) return;
    AppButtonEventManager::Instance().DeleteButtonPri(m_button_gp_pri, m_button_pri);
    m_button_gp_pri = m_button_pri = -1;
}

void AppMenuTrainingMultiFirstRegulationWindow::Describe(Fields<AppMenuTrainingMultiFirstRegulationWindow>& fields) {
    using W = AppMenuTrainingMultiFirstRegulationWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("WINDOW_RECT_TRANSFORM", &W::WINDOW_RECT_TRANSFORM);
    fields.Add("MESSAGE_TABLE_VIEW", &W::MESSAGE_TABLE_VIEW);
    fields.Add("MEMBER_2_BTN", &W::MEMBER_2_BTN);
    fields.Add("MEMBER_3_BTN", &W::MEMBER_3_BTN);
    fields.Add("MEMBER_4_BTN", &W::MEMBER_4_BTN);
    fields.Add("PUBLIC_OPEN_BTN", &W::PUBLIC_OPEN_BTN);
    fields.Add("PUBLIC_CLOSE_BTN", &W::PUBLIC_CLOSE_BTN);
    fields.Add("CANCEL_BTN", &W::CANCEL_BTN);
    fields.Add("DECISION_BTN", &W::DECISION_BTN);
}

void AppMenuTrainingMultiFirstRegulationWindow::Show(OnClose on_close) {
    m_on_close_callback = std::move(on_close);
    // The buttons must be registered before they are styled, since the style calls address them by
    // group and priority.
    InitButtons();

    // The saved choices, every time it opens.
    Rules().member_num = AppLocalSetting::GetMultiBattleMemberNum();
    Rules().is_open = AppLocalSetting::GetMultiPublicFlag();
    Rules().comment_id = AppLocalSetting::GetMultiRoomCommentId();
    StyleMemberButtons();
    StyleOpenButtons();
    // This comes after the rules are loaded, because the table looks up comment_id and its rows
    // take their active state from is_open.
    InitCommentTable();

    // The back key acts as the cancel button for as long as the popup is open. Close gives the key
    // back.
    AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::PopupMenu, BUTTON_GROUP,
                                                       CANCEL_BTN ? CANCEL_BTN->GetSceneObject() : nullptr, false);
    AppPopupBase::Show({}, {}, eFilterType::Alpha, eRectTransformType::Center);
}

void AppMenuTrainingMultiFirstRegulationWindow::InitButtons() {
    // The list must keep the order of eButtonID, as OnSelectButton tells the buttons apart by
    // priority.
    CreateButtonGroup(
        BUTTON_GROUP, Bind(this, &AppMenuTrainingMultiFirstRegulationWindow::OnSelectButton),
        {MEMBER_2_BTN, MEMBER_3_BTN, MEMBER_4_BTN, PUBLIC_OPEN_BTN, PUBLIC_CLOSE_BTN, CANCEL_BTN, DECISION_BTN});
}

void AppMenuTrainingMultiFirstRegulationWindow::StyleMemberButtons() {
    for (int i = 0; i < 3; ++i) {
        // Button i stands for the smallest room plus i members. A saved count outside these three
        // leaves no button chosen.
        const bool chosen = i + AppMenuConst::MIN_MULTI_BATTLE_MEMBER == Rules().member_num;
        StyleChoiceButton(BUTTON_GROUP, ToInt(eID::Member2) + i, chosen);
    }
}

void AppMenuTrainingMultiFirstRegulationWindow::StyleOpenButtons() {
    const bool open = Rules().is_open;
    StyleChoiceButton(BUTTON_GROUP, ToInt(eID::Open), open);
    StyleChoiceButton(BUTTON_GROUP, ToInt(eID::Close), !open);
}

void AppMenuTrainingMultiFirstRegulationWindow::InitCommentTable() {
    if (!MESSAGE_TABLE_VIEW) return;
    // The comments are read once and kept until Release. Null rows are left out, so the code below
    // can use each entry without a test.
    if (!m_is_comment_read) {
        for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterRoomCommentData>()) {
            if (row) m_comment_master_list.push_back(row);
        }
        m_is_comment_read = true;
    }

    // The value -1 means that no comment is chosen, and it remains only when the list is empty.
    m_select_mes_num = -1;
    if (m_comment_master_list.empty()) {
        Rules().comment_id = 0;
    } else {
        // The first row is the fallback. With ids 10, 20 and 30, a saved 20 gives index 1, while a
        // saved 0 or 99 gives index 0 and turns comment_id into 10.
        m_select_mes_num = 0;
        if (Rules().comment_id > 0) {
            const auto found =
                std::ranges::find(m_comment_master_list, Rules().comment_id, [](const auto& row) { return row->id; });
            if (found != m_comment_master_list.end()) {
                m_select_mes_num = static_cast<int>(found - m_comment_master_list.begin());
            }
        }
        Rules().comment_id = m_comment_master_list[m_select_mes_num]->id;
    }
    MESSAGE_TABLE_VIEW->Clear(false);
    // The choice is settled before the table is set up, because InitTableItemObject compares each
    // index with m_select_mes_num.
    MESSAGE_TABLE_VIEW->Initialize(this);
    if (m_select_mes_num >= 0) MESSAGE_TABLE_VIEW->SetTopPositionItemIndex(m_select_mes_num);
}

std::string AppMenuTrainingMultiFirstRegulationWindow::GetTableItemResourceName(int, View) {
    return ROW_PATH;
}

Ref<SceneObject> AppMenuTrainingMultiFirstRegulationWindow::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ROW_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppMenuTrainingMultiFirstRegulationWindow::GetTableItemCount(View) {
    return static_cast<int>(m_comment_master_list.size());
}

void AppMenuTrainingMultiFirstRegulationWindow::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    if (index < 0 || index >= GetTableItemCount(nullptr) || !obj) return;
    const auto item = obj->GetComponent<AppMultiFirstRegTableViewLayoutItem>();
    if (!item) return;
    const auto& row = m_comment_master_list[index];
    // Named after the comment that it shows, since the view reuses its rows.
    obj->SetName("Comment" + std::to_string(row->id));
    // The priority encodes the row's index, not its comment id: row 3 gets TableViewTop + 3, and
    // OnSelectButton subtracts TableViewTop to get 3 back.
    item->Initialize(BUTTON_GROUP, ToInt(eID::TableViewTop) + index, row->txt, index == m_select_mes_num,
                     Rules().is_open);
}

void AppMenuTrainingMultiFirstRegulationWindow::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    // A cached row must not keep its button, or its priority would still be taken when another row
    // is filled for the same index.
    if (const auto item = obj ? obj->GetComponent<AppMultiFirstRegTableViewLayoutItem>() : nullptr) item->Release();
}

void AppMenuTrainingMultiFirstRegulationWindow::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

Ref<AppMultiFirstRegTableViewLayoutItem> AppMenuTrainingMultiFirstRegulationWindow::GetRow(int row) const {
    if (!MESSAGE_TABLE_VIEW) return nullptr;
    const auto item = MESSAGE_TABLE_VIEW->GetItemComponent(row);
    // The result is null when the view has no item for that row, so callers must test it.
    return item ? item->GetSceneObject()->GetComponent<AppMultiFirstRegTableViewLayoutItem>() : nullptr;
}

void AppMenuTrainingMultiFirstRegulationWindow::OnSelectButton(const AppButtonEvent::stEventInfo& info) {
    const int id = info.priority;
    switch (static_cast<eID>(id)) {
        case eID::Member2:
        case eID::Member3:
        case eID::Member4:
            // This is the reverse of StyleMemberButtons: Member4 lies two after Member2 and gives
            // the smallest count plus two. The three ids must therefore stay consecutive.
            Rules().member_num = AppMenuConst::MIN_MULTI_BATTLE_MEMBER + id - ToInt(eID::Member2);
            return StyleMemberButtons();
        case eID::Open:
        case eID::Close:
            Rules().is_open = id == ToInt(eID::Open);
            StyleOpenButtons();
            for (int row = 0; row < GetTableItemCount(nullptr); ++row) {
                // Rows without an item are passed over. They get the right state when they are
                // filled, from is_open in InitTableItemObject.
                if (const auto item = GetRow(row)) item->SetActiveInput(Rules().is_open);
            }
            return;
        case eID::Cancel: return Close(false);
        case eID::Decision: {
            AppLocalSetting::SetMultiBattleMemberNum(Rules().member_num);
            AppLocalSetting::SetMultiPublicFlag(Rules().is_open);
            const bool selected = m_select_mes_num >= 0 && m_select_mes_num < GetTableItemCount(nullptr);
            // With nothing chosen, 0 is saved, which InitCommentTable does not look up because it
            // searches for ids above 0.
            AppLocalSetting::SetMultiRoomCommentId(selected ? m_comment_master_list[m_select_mes_num]->id : 0);
            // The settings are saved before Close, so the opener's callback runs with the choices
            // already stored.
            AppLocalSetting::GetInstance().SaveLocalSetting();
            return Close(true);
        }
        case eID::TableViewTop: break;
    }
    // The enum names just the first row, so presses on later rows match no case and arrive here
    // too. This needs TableViewTop to stay the highest id, or a fixed button would be taken for a
    // row.
    if (id >= ToInt(eID::TableViewTop)) SelectComment(id - ToInt(eID::TableViewTop));
}

void AppMenuTrainingMultiFirstRegulationWindow::SelectComment(int row) {
    const auto item = GetRow(row);
    if (!item || row >= GetTableItemCount(nullptr)) return;
    if (m_select_mes_num >= 0) {
        // The old row is cleared before the new one is marked, so pressing the chosen row again
        // switches it off and then on. An old row without an item is skipped and takes its look
        // from m_select_mes_num when it is next filled.
        if (const auto before = GetRow(m_select_mes_num)) before->SetSelectPanel(Rules().is_open, false);
    }
    item->SetSelectPanel(Rules().is_open, true);
    m_select_mes_num = row;
    Rules().comment_id = m_comment_master_list[row]->id;
}

void AppMenuTrainingMultiFirstRegulationWindow::Close(bool decided) {
    Hide();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
    // The callback comes last, when the back key is already free for whatever the opener does
    // next. IsAlive guards against an opener that has gone in the meantime.
    if (m_on_close_callback.IsAlive()) m_on_close_callback(decided);
}

void AppMenuTrainingMultiFirstRegulationWindow::HideEndCallback() {
    if (!WINDOW_RECT_TRANSFORM) return;
    // The buttons stay registered until hiding has ended. The next Show makes the group again
    // through InitButtons.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    WINDOW_RECT_TRANSFORM->GetSceneObject()->SetActive(false);
}

void AppMenuTrainingMultiFirstRegulationWindow::Release() {
    AppPopupBase::Release();
    m_on_close_callback = {};
    m_comment_master_list.clear();
    // The flag must fall together with the list: if it stayed true, the next Show would not read
    // the comments and the table would be empty.
    m_is_comment_read = false;
}
