/*
 * Runs the three pop-ups of the player search: typing an id, showing the player found, and telling
 * that nobody was found. Each Open fills the texts, registers a button group and shows the window;
 * OnSelButton turns a press into an id for the stored callback, and HideEndCallback deactivates
 * the object and gives back what Open took. No press handler here hides its window, so the
 * callback's owner decides what follows. Button order ties the steps together: the list given to
 * CreateWindowGroup, the list given to PressedOf and the window's eButtonID have to agree.
 */
#include "menus/home/friend/AppFriendSearchWindow.h"

#include "app/AppApplicationManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/TextField.h"
#include "framework/gui/vqComponents.h"
#include "storage/AppLocalize.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppFriendSearchWindow);
REGISTER_TYPE(AppFriendSearchFindWindow);
REGISTER_TYPE(AppFriendSearchUnFindWindow);

using AppBackKey::eProcessPriId;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using SpriteCache = AppAssetBundleSpriteCache;

namespace {

constexpr int TEXT_FOUND_TITLE = 1408;
constexpr int TEXT_FOUND_CONFIRM = 1409;
constexpr int TEXT_MET_TITLE = 1410;
constexpr int TEXT_MET_CONFIRM = 1411;
constexpr int TEXT_OWN_ID = 1433;
constexpr int TEXT_NO_SUCH_ID = 1434;

/// A new group of the pop-up's buttons, each under its id, with the close button on the back key.
void CreateWindowGroup(int group, AppButtonEvent::OnSelect on_select, std::initializer_list<Ref<SceneObject>> buttons,
                       Ref<SceneObject> close) {
    auto& hub = AppButtonEventManager::Instance();
    // Drops a group left from an earlier Open, so reopening a window that wasn't hidden replaces
    // its buttons instead of adding to them.
    hub.DeleteGroup(group);
    hub.CreateGroup(group, std::move(on_select));
    for (int id = 0; const Ref<SceneObject>& button : buttons) {
        if (button) hub.RegistButton(group, id, button);
        // Counts a missing button too, so the ids after it don't shift: in {null, END_BTN_OBJ} the
        // end button still gets 1.
        ++id;
    }
    if (close) AppApplicationManager::RegistBackKeyCallbackButton(eProcessPriId::PopupMenu, group, close, false);
}

void DeleteWindowGroup(int group) {
    // The pop-ups share one back key slot. If another window has registered its close button
    // since, the slot holds that window's group, and releasing it here would leave the newer
    // window without its back key.
    const auto held = AppApplicationManager::GetRegistBackKeyCallbackInfo(eProcessPriId::PopupMenu);
    if (held.btnInfo.gpPri == group) AppApplicationManager::ReleaseBackKeyCallback(eProcessPriId::PopupMenu);
    AppButtonEventManager::Instance().DeleteGroup(group);
}

template <class Id>
std::optional<Id> PressedOf(const AppButtonEvent::stEventInfo& info, std::initializer_list<Ref<SceneObject>> buttons) {
    for (int id = 0; const Ref<SceneObject>& button : buttons) {
        // Position in the list becomes the id, so with {SEARCH_BTN_OBJ, END_BTN_OBJ, EDIT_BUTTON}
        // a press on the edit button gives Id(2). The null test keeps an event without a button
        // from matching a missing entry.
        if (button && info.button == button) return Id(id);
        ++id;
    }
    return std::nullopt;
}

} // namespace

// The search

void AppFriendSearchWindow::Describe(Fields<AppFriendSearchWindow>& fields) {
    using W = AppFriendSearchWindow;
    // The references listed here may be null; the code of the class tests them before use and
    // skips the part that is missing. The same holds for the other two windows.
    fields.Inherit<AppPopupBase>();
    fields.Add("SEARCH_BTN_OBJ", &W::SEARCH_BTN_OBJ);
    fields.Add("END_BTN_OBJ", &W::END_BTN_OBJ);
    fields.Add("EDIT_BUTTON", &W::EDIT_BUTTON);
    fields.Add("INPUT_USER_ID_COM", &W::INPUT_USER_ID_COM);
    fields.Add("MY_ID_TEXT_COM", &W::MY_ID_TEXT_COM);
}

void AppFriendSearchWindow::Open(OnClick callback) {
    // An empty callback keeps the one from the previous Open, so a reopening caller may leave it
    // out.
    if (callback) m_click_btn_callback = std::move(callback);
    if (INPUT_USER_ID_COM) INPUT_USER_ID_COM->SetText("");
    if (MY_ID_TEXT_COM) MY_ID_TEXT_COM->SetText(AppNetDataContainer::GetInstance().GetPlayerId());
    m_input_user_id.clear();
    InitButtonEvent();
    GetSceneObject()->SetActive(true);
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppFriendSearchWindow::InitButtonEvent() {
    CreateWindowGroup(WINDOW_BUTTON_PRI, Bind(this, &AppFriendSearchWindow::OnSelButton),
                      {SEARCH_BTN_OBJ, END_BTN_OBJ, EDIT_BUTTON}, END_BTN_OBJ);
    // The button group is rebuilt on each call, but the listener is added just once until
    // ReleaseButtonEvent clears it; otherwise a second Open without a hide would make the end of
    // an edit fire twice.
    if (INPUT_USER_ID_COM && !m_end_edit_listener) {
        m_end_edit_listener = Bind(this, &AppFriendSearchWindow::OnEndEditCallback);
        INPUT_USER_ID_COM->on_end_edit.Add(m_end_edit_listener);
    }
}

void AppFriendSearchWindow::ReleaseButtonEvent() {
    // Removal needs the same listener object that was added, which is why it is kept in a member.
    // Clearing it afterwards lets the next Open add it again.
    if (INPUT_USER_ID_COM && m_end_edit_listener) INPUT_USER_ID_COM->on_end_edit.Remove(m_end_edit_listener);
    m_end_edit_listener = nullptr;
    DeleteWindowGroup(WINDOW_BUTTON_PRI);
}

void AppFriendSearchWindow::OnFrame() {
    AppPopupBase::OnFrame();
    // Checked on every frame, so the search button follows the text while it is being typed and
    // not just when editing ends.
    CheckEnableUserID();
}

void AppFriendSearchWindow::CheckEnableUserID() {
    if (!INPUT_USER_ID_COM) return;
    // Measures the raw text, before ConvertPlayerID adds dashes, so MIN_ID_LENGTH doesn't count
    // them. std::ssize gives a signed length and avoids a signed and unsigned comparison.
    const bool enough = std::ssize(INPUT_USER_ID_COM->GetText()) >= MIN_ID_LENGTH;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, WINDOW_BUTTON_PRI, ToInt(eButtonID::SearchBtn), enough ? eButtonMode::Positive : eButtonMode::Negative,
        enough, false, true, true);
}

void AppFriendSearchWindow::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    const auto id = PressedOf<eButtonID>(info, {SEARCH_BTN_OBJ, END_BTN_OBJ, EDIT_BUTTON});
    if (!id) return;
    switch (*id) {
        case eButtonID::SearchBtn:
            // Stored before the callback runs, so that the callback can already read the new id.
            // The length isn't tested here; an empty field gives an empty id.
            if (INPUT_USER_ID_COM) m_input_user_id = ConvertPlayerID(INPUT_USER_ID_COM->GetText()).value_or("");
            if (m_click_btn_callback) m_click_btn_callback(eButtonID::SearchBtn);
            return;
        case eButtonID::EndBtn:
            if (m_click_btn_callback) m_click_btn_callback(eButtonID::EndBtn);
            return;
        case eButtonID::Edit:
            if (!INPUT_USER_ID_COM) return;
            // OnEndEditCallback turns this off after each edit, so it has to be turned on again
            // before BeginEditing.
            INPUT_USER_ID_COM->interactable = true;
            INPUT_USER_ID_COM->BeginEditing();
            return;
    }
}

void AppFriendSearchWindow::OnEndEditCallback(const std::string&) {
    if (INPUT_USER_ID_COM) INPUT_USER_ID_COM->interactable = false;
}

std::optional<std::string> AppFriendSearchWindow::ConvertPlayerID(std::optional<std::string> input_id) {
    if (!input_id) return std::nullopt;
    // The later dash goes in first, because a dash at 3 would shift the place of the second.
    // "123456789" becomes "123456-789", then "123-456-789"; "123456" skips this step and becomes
    // "123-456"; three characters or fewer stay as they are. The input should carry no dashes,
    // since they would be counted like any other character.
    if (input_id->size() > 6) input_id->insert(6, "-");
    if (input_id->size() >= 4) input_id->insert(3, "-");
    return input_id;
}

void AppFriendSearchWindow::HideEndCallback() {
    GetSceneObject()->SetActive(false);
    ReleaseButtonEvent();
}

// The player found

void AppFriendSearchFindWindow::Describe(Fields<AppFriendSearchFindWindow>& fields) {
    using W = AppFriendSearchFindWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("USER_ID_TEXT_COM", &W::USER_ID_TEXT_COM);
    fields.Add("GYM_LV_TEXT_COM", &W::GYM_LV_TEXT_COM);
    fields.Add("GYM_TITLE_TEXT_COM", &W::GYM_TITLE_TEXT_COM);
    fields.Add("GYM_NAME_TEXT_COM", &W::GYM_NAME_TEXT_COM);
    fields.Add("GYM_COMMENT_TEXT_COM", &W::GYM_COMMENT_TEXT_COM);
    fields.Add("TITLE_MES_COM", &W::TITLE_MES_COM);
    fields.Add("CONFIRM_MES_COM", &W::CONFIRM_MES_COM);
    fields.Add("CHARA_ICON_COM", &W::CHARA_ICON_COM);
    fields.Add("PARTNER_CHARA_ICON_COM", &W::PARTNER_CHARA_ICON_COM);
    fields.Add("FOLLOW_BTN_OBJ", &W::FOLLOW_BTN_OBJ);
    fields.Add("END_BTN_OBJ", &W::END_BTN_OBJ);
}

void AppFriendSearchFindWindow::Open(const stSettingInfo& info, OnClick callback, eState state) {
    // Has to come before the new info is stored: the icons are released by the names in
    // m_setting_info, so the old names must still be there.
    ReleaseWindow();
    m_setting_info = info;
    if (callback) m_click_btn_callback = std::move(callback);
    m_state = state;
    CreateWindowGroup(WINDOW_BUTTON_PRI, Bind(this, &AppFriendSearchFindWindow::OnSelButton),
                      {FOLLOW_BTN_OBJ, END_BTN_OBJ}, END_BTN_OBJ);
    InitWindow();
    GetSceneObject()->SetActive(true);
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppFriendSearchFindWindow::InitWindow() {
    if (USER_ID_TEXT_COM) USER_ID_TEXT_COM->SetText("ID: " + m_setting_info.player_id);
    if (GYM_LV_TEXT_COM) GYM_LV_TEXT_COM->SetText(m_setting_info.gym_lv);
    if (GYM_TITLE_TEXT_COM) GYM_TITLE_TEXT_COM->SetText(m_setting_info.title);
    if (GYM_NAME_TEXT_COM) GYM_NAME_TEXT_COM->SetText(m_setting_info.gym_name);
    if (GYM_COMMENT_TEXT_COM) GYM_COMMENT_TEXT_COM->SetText(m_setting_info.comment);

    auto& sprites = SpriteCache::GetInstance();
    using eCategory = SpriteCache::eCategory;
    using eIconSize = SpriteCache::eIconSize;
    // Each sprite taken here is given back in ReleaseWindow with the same category, name and size,
    // under the same null test. A change to one side needs the same change on the other.
    if (CHARA_ICON_COM)
        CHARA_ICON_COM->SetSprite(sprites.GetSprite(eCategory::CharacterIcon, m_setting_info.chara_name, eIconSize::M));
    if (PARTNER_CHARA_ICON_COM) {
        PARTNER_CHARA_ICON_COM->SetSprite(
            sprites.GetSprite(eCategory::CharacterIcon, m_setting_info.partner_chara_name, eIconSize::M));
    }
    m_holds_icons = true;

    const auto texts = [&](int title, int confirm) {
        if (TITLE_MES_COM) TITLE_MES_COM->SetText(AppLocalize::GetMsg(title));
        if (CONFIRM_MES_COM) CONFIRM_MES_COM->SetText(AppLocalize::GetMsg(confirm));
    };
    // Any other state would leave the title and the question with their earlier text, so a new
    // eState value needs its own pair here.
    if (m_state == eState::FriendMenu) texts(TEXT_FOUND_TITLE, TEXT_FOUND_CONFIRM);
    if (m_state == eState::BattleResult) texts(TEXT_MET_TITLE, TEXT_MET_CONFIRM);
}

void AppFriendSearchFindWindow::ReleaseWindow() {
    // Reads and clears the flag in one step, so the icons are released once per InitWindow even
    // though both Open and HideEndCallback call this. An Open after a finished hide finds false
    // and returns at once.
    if (!std::exchange(m_holds_icons, false)) return;
    auto& sprites = SpriteCache::GetInstance();
    using eCategory = SpriteCache::eCategory;
    using eIconSize = SpriteCache::eIconSize;
    if (CHARA_ICON_COM) sprites.ReleaseSpriteRef(eCategory::CharacterIcon, m_setting_info.chara_name, eIconSize::M);
    if (PARTNER_CHARA_ICON_COM)
        sprites.ReleaseSpriteRef(eCategory::CharacterIcon, m_setting_info.partner_chara_name, eIconSize::M);
}

void AppFriendSearchFindWindow::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    const auto id = PressedOf<eButtonID>(info, {FOLLOW_BTN_OBJ, END_BTN_OBJ});
    if (id && m_click_btn_callback) m_click_btn_callback(*id);
}

void AppFriendSearchFindWindow::HideEndCallback() {
    GetSceneObject()->SetActive(false);
    ReleaseWindow();
    DeleteWindowGroup(WINDOW_BUTTON_PRI);
}

// Nobody found

void AppFriendSearchUnFindWindow::Describe(Fields<AppFriendSearchUnFindWindow>& fields) {
    using W = AppFriendSearchUnFindWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("SEARCH_BTN_OBJ", &W::SEARCH_BTN_OBJ);
    fields.Add("END_BTN_OBJ", &W::END_BTN_OBJ);
    fields.Add("MESSAGE_COM", &W::MESSAGE_COM);
}

void AppFriendSearchUnFindWindow::Open(OnClick callback, bool is_own_id) {
    if (callback) m_click_btn_callback = std::move(callback);
    // Tells the player's own id apart from an unknown one; the buttons and their callback are the
    // same in both cases.
    if (MESSAGE_COM) MESSAGE_COM->SetText(AppLocalize::GetMsg(is_own_id ? TEXT_OWN_ID : TEXT_NO_SUCH_ID));
    CreateWindowGroup(WINDOW_BUTTON_PRI, Bind(this, &AppFriendSearchUnFindWindow::OnSelButton),
                      {SEARCH_BTN_OBJ, END_BTN_OBJ}, END_BTN_OBJ);
    GetSceneObject()->SetActive(true);
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppFriendSearchUnFindWindow::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    const auto id = PressedOf<eButtonID>(info, {SEARCH_BTN_OBJ, END_BTN_OBJ});
    if (id && m_click_btn_callback) m_click_btn_callback(*id);
}

void AppFriendSearchUnFindWindow::HideEndCallback() {
    GetSceneObject()->SetActive(false);
    // This window takes no sprites and no edit listener, so the button group and its back key are
    // all there is to give back.
    DeleteWindowGroup(WINDOW_BUTTON_PRI);
}
