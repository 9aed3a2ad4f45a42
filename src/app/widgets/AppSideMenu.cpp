/*
 * Runs the single side menu: clones it from its blueprint, keeps the header texts, experience bar
 * and badges up to date, and turns button presses into room changes. A press goes from
 * `OnSelectButtonProcess` to `TransRoom`, which asks the current room; `GoTo` then runs at once,
 * or later through `OnWaitModeChangeRoom`. `GoTo` raises a front filter that stays until
 * `OnEndChangeRoom` sees the target room. `m_active_mode` tells whether an answer is awaited,
 * `m_status` which part of the menu is up, and `m_disp_mode` whether the bar is locked open.
 * `Create` has to succeed first, as the static operations work on `m_instance`.
 */
#include "app/widgets/AppSideMenu.h"

#include <algorithm>
#include <array>
#include <utility>

#include "app/AppMenuHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomBaseExtend.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/Slider.h"
#include "menus/gacha/AppMenuGachaEventManager.h"
#include "menus/gacha/AppMenuShopEventManager.h"
#include "menus/home/mission/AppMenuMissionManager.h"
#include "menus/home/mission/AppMissionManager.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppBatchComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppSideMenu);

namespace {

using eButtonID = AppSideMenu::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;
using eRoomId = AppRoomManager::eRoomId;

constexpr char BLUEPRINT_PATH[] = "Blueprints/SideMenu/SideMenu";
// The event manager knows a button by this group and its `eButtonID` as a number, so registering,
// styling and silencing must all use the same pair.
constexpr int BUTTON_GROUP = 14;
// Registering and releasing the back key both go by this priority, so the two must agree.
constexpr auto BACK_KEY_PRIORITY = AppBackKey::eProcessPriId::SideMenu;
// Showing, testing and hiding the front filter share this flag, which ties `OnEndChangeRoom` to
// the filter that `GoTo` raised.
constexpr auto FILTER_FLAG = AppFilterControl::eFrontFilterFlgID::SideMenu;

// `SetEnableAllButton` saves and `RestoreAllButton` restores over this same list. A button added
// here takes part in both.
constexpr std::array BAR_BUTTONS{eButtonID::Etc, eButtonID::Gacha, eButtonID::StrengthLauncher, eButtonID::Mission};
// Every id but `Filter`, whose look is left alone when the menu is switched on or off.
constexpr std::array VISIBLE_BUTTONS{eButtonID::Home,    eButtonID::StrengthLauncher, eButtonID::Gacha,
                                     eButtonID::Mission, eButtonID::Present,          eButtonID::Etc,
                                     eButtonID::GemPlus};

// Any part of the blueprint may be left out.

void SetShown(Ref<SceneObject> object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(Ref<Component> part, bool shown) {
    if (part) part->GetSceneObject()->SetActive(shown);
}

// A part that is missing counts as not shown.
bool IsShown(Ref<Component> part) {
    return part && part->GetSceneObject()->IsActive();
}

void SetNumber(Ref<AppBatchComponent> badge, int number) {
    if (badge) badge->SetNumber(number);
}

// `shown` is the value last written. It starts empty, which equals no value, so the first call
// writes even a 0 or an empty string. With 500 remembered, another 500 leaves the label alone and
// 501 rewrites it. Without a label nothing is remembered. `value` and the optional must have the
// same type, since both decide `Value`.
template <class Value, class ToText>
void ShowIfChanged(Ref<vqGui::AppTextComponent> label, std::optional<Value>& shown, const Value& value,
                   ToText to_text) {
    if (!label || shown == value) return;
    shown = value;
    label->SetText(to_text(value));
}

void Restyle(eButtonID id, eButtonMode mode, bool enable) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(true, BUTTON_GROUP, ToInt(id),
                                                                                      mode, enable, true, true, true);
}

void SetFilterButtonSilent(bool silent) {
    AppButtonEventManager::Instance().SetSilentMostButtonEnable(BUTTON_GROUP, ToInt(eButtonID::Filter), silent);
}

} // namespace

// Pairs names with the members that hold the blueprint's parts. `m_filter_image` is not among them
// because `SetUp` takes it from the filter button.
void AppSideMenu::Describe(Fields<AppSideMenu>& fields) {
    fields.Add("RECT_TRANSFORM", &AppSideMenu::RECT_TRANSFORM);
    fields.Add("FILTER_BUTTON", &AppSideMenu::FILTER_BUTTON);
    fields.Add("HOME_BUTTON", &AppSideMenu::HOME_BUTTON);
    fields.Add("STRENGTH_LAUNCHER_BUTTON", &AppSideMenu::STRENGTH_LAUNCHER_BUTTON);
    fields.Add("GACHA_BUTTON", &AppSideMenu::GACHA_BUTTON);
    fields.Add("MISSION_BUTTON", &AppSideMenu::MISSION_BUTTON);
    fields.Add("PRESENT_BUTTON", &AppSideMenu::PRESENT_BUTTON);
    fields.Add("ETC_BUTTON", &AppSideMenu::ETC_BUTTON);
    fields.Add("GEM_PLUS_BUTTON", &AppSideMenu::GEM_PLUS_BUTTON);
    fields.Add("ETC_BATCH", &AppSideMenu::ETC_BATCH);
    fields.Add("GACHA_BATCH", &AppSideMenu::GACHA_BATCH);
    fields.Add("CHARA_ENTRY_BATCH", &AppSideMenu::CHARA_ENTRY_BATCH);
    fields.Add("MISSION_BATCH", &AppSideMenu::MISSION_BATCH);
    fields.Add("PRESENT_BATCH", &AppSideMenu::PRESENT_BATCH);
    fields.Add("CLOSE_MENU_POSITION", &AppSideMenu::CLOSE_MENU_POSITION);
    fields.Add("SIDE_BUTTON_PANEL_IMAGE", &AppSideMenu::SIDE_BUTTON_PANEL_IMAGE);
    fields.Add("HEADER_LEFT_PANEL", &AppSideMenu::HEADER_LEFT_PANEL);
    fields.Add("PLAYER_LEVEL_TEXT", &AppSideMenu::PLAYER_LEVEL_TEXT);
    fields.Add("PLAYER_EXP_SLIDER", &AppSideMenu::PLAYER_EXP_SLIDER);
    fields.Add("PLAYER_NAME_TEXT", &AppSideMenu::PLAYER_NAME_TEXT);
    fields.Add("PLAYER_TITLE_TEXT", &AppSideMenu::PLAYER_TITLE_TEXT);
    fields.Add("GOLD_NUM_TEXT", &AppSideMenu::GOLD_NUM_TEXT);
    fields.Add("GEM_NUM_TEXT", &AppSideMenu::GEM_NUM_TEXT);
    fields.Add("GOLD_ICON", &AppSideMenu::GOLD_ICON);
    fields.Add("GEM_ICON", &AppSideMenu::GEM_ICON);
}

bool AppSideMenu::Create() {
    // Comes before the test for an existing menu, so that a `Create` after `Clear` reads the rows
    // again.
    if (m_player_param.empty()) LoadPlayerParam();
    if (m_instance) return true;

    const Ref<SceneObject> object = Clone(Resources::Load<SceneObject>(BLUEPRINT_PATH));
    // Has to be assigned before `SetUp` runs: `UpdatePlayerLevel` is static and does nothing while
    // `m_instance` is null.
    if (object) m_instance = object->GetComponent<AppSideMenu>();
    if (m_instance && m_instance->SetUp()) return true;

    // Leaves no half-built menu behind, so the static operations go back to doing nothing and a
    // later `Create` can try again.
    Destroy(object);
    m_instance = nullptr;
    AppButtonEventManager::Instance().DeleteMostGroup(BUTTON_GROUP);
    return false;
}

void AppSideMenu::LoadPlayerParam() {
    for (const auto& row :
         AppLocalDbUtil::QueryDataList<AppDbTable::AppMasterPlayerParamData>("player_param", -1, -1)) {
        m_player_param.push_back({row->rank, row->next_exp});
    }
}

bool AppSideMenu::SetUp() {
    if (FILTER_BUTTON) m_filter_image = FILTER_BUTTON->GetSceneObject()->GetComponent<Image>();
    // The one part that the menu can't do without. `SettleClosed` and `InitOpenLockMode` use the
    // image without a test, so a menu without it must not get past this point. Testing first also
    // means that nothing has been registered yet.
    if (!m_filter_image) return false;

    const Ref<SceneObject> object = GetSceneObject();
    AppUIHelper::SetMaskableEnable(object, false);
    AppHierarchy::RegistMenuTopLayer(AppHierarchyMenuTopLayer::eMenuID::SideMenu, object,
                                     AppUIHelper::eRectTransformType::StretchFill);
    m_filter_image->SetEnabled(false);
    RegistButtons();
    UpdatePlayerInfo();
    UpdatePlayerLevel();
    // Leaves `Invalid`, in which `OnSelectButtonProcess` would drop every press but that of
    // `GemPlus`.
    m_status = eStausID::MainMenu;
    SetMenuStatusID(eMenuStatusID::Active);
    return true;
}

void AppSideMenu::RegistButtons() {
    InitButtonEvent(BUTTON_GROUP, true);
    // Relies on `Filter` being the first and `GemPlus` the last value of `eButtonID`. A button
    // that the blueprint lacks is skipped, and the others keep their numbers.
    for (int id = ToInt(eButtonID::Filter); id <= ToInt(eButtonID::GemPlus); ++id) {
        if (const Ref<AppButton> button = GetButton(static_cast<eButtonID>(id))) {
            AppButtonEventManager::Instance().RegistMostButton(BUTTON_GROUP, id, button->GetSceneObject());
        }
    }
}

Ref<AppButton> AppSideMenu::GetButton(eButtonID id) const {
    // The order must be that of `eButtonID`, since the id is the index: `Gacha` is 3 and gives
    // `GACHA_BUTTON`. An id past the end makes `at` throw.
    const std::array buttons{FILTER_BUTTON,  HOME_BUTTON, STRENGTH_LAUNCHER_BUTTON, GACHA_BUTTON, MISSION_BUTTON,
                             PRESENT_BUTTON, ETC_BUTTON,  GEM_PLUS_BUTTON};
    return buttons.at(ToInt(id));
}

// What is shown

void AppSideMenu::ShowMenu(eDispMode disp_mode, bool home_btn_disp, bool header_left_disp) {
    if (!m_instance) return;

    m_instance->SetActiveInput(true);
    m_instance->GetSceneObject()->SetActive(true);
    SetActiveHomeButton(home_btn_disp);
    SetShown(m_instance->HEADER_LEFT_PANEL, header_left_disp);

    // `InitOpenLockMode` doesn't set the mode itself, so it is recorded here. On the other path
    // `CloseMenu` sets it to `Normal` again.
    m_instance->m_disp_mode = disp_mode;
    if (disp_mode == eDispMode::OpenLock) {
        m_instance->InitOpenLockMode();
    } else {
        m_instance->CloseMenu();
    }

    // The frame update refreshes the player's texts but no badges, so they are brought up to date
    // each time the menu is shown.
    UpdateShopBatch();
    UpdateCharaEntryBatch();
    UpdateMissionBatch();
    UpdatePresentBatch();
    UpdateGachaBatch();
}

void AppSideMenu::HideMenu() {
    // Mode, status and a waiting room change stay as they are; only input and visibility go.
    if (!m_instance) return;
    m_instance->SetActiveInput(false);
    m_instance->GetSceneObject()->SetActive(false);
}

void AppSideMenu::Close() {
    if (m_instance) m_instance->CloseMenu();
}

void AppSideMenu::SetActiveHomeButton(bool active) {
    if (m_instance) SetShown(m_instance->HOME_BUTTON, active);
}

void AppSideMenu::SetActivePresentButton(bool active) {
    if (!m_instance) return;

    // The badge is a part of the button, and comes and goes with it.
    SetShown(m_instance->PRESENT_BUTTON, active);
    // Showing the button also makes it usable, and hiding it also disables it.
    SetEnablePresentButton(active);
}

bool AppSideMenu::GetHomeButtonActive() {
    return m_instance && IsShown(m_instance->HOME_BUTTON);
}

bool AppSideMenu::GetPresentButtonActive() {
    return m_instance && IsShown(m_instance->PRESENT_BUTTON);
}

void AppSideMenu::HeaderLeftHide() {
    if (!m_instance || !m_instance->HEADER_LEFT_PANEL) return;
    // There is room for one saved state, so hiding and restoring must alternate. A second hide in
    // a row would save "hidden", and the restore would then leave the panel hidden.
    m_instance->m_save_header_left_active = m_instance->HEADER_LEFT_PANEL->IsActive();
    m_instance->HEADER_LEFT_PANEL->SetActive(false);
}

void AppSideMenu::RestoreHeaderLeft() {
    // Before any `HeaderLeftHide` the saved state is false, so a restore on its own hides the
    // panel.
    if (m_instance) SetShown(m_instance->HEADER_LEFT_PANEL, m_instance->m_save_header_left_active);
}

void AppSideMenu::UpdatePlayerInfo() {
    using AppMenuConst::eNumType;

    const auto user = AppUserDataHelper::GetUserData();
    // Without user data the texts keep what they last showed.
    if (!user) return;

    // Put together on each frame, but the label is only touched when the result differs from the
    // last one.
    const std::string title = AppMenuHelper::CombineRankNameList(user->GetRanknameMaster());
    ShowIfChanged(PLAYER_NAME_TEXT, m_player_info.player_name, user->player_name, std::identity());
    ShowIfChanged(PLAYER_TITLE_TEXT, m_player_info.player_title, title, std::identity());
    ShowIfChanged(GOLD_NUM_TEXT, m_player_info.gold_num, user->gold_num,
                  [](int gold) { return AppMenuHelper::NumFormat(eNumType::Gold, gold); });
    ShowIfChanged(GEM_NUM_TEXT, m_player_info.gem_num, AppMenuHelper::GetTotalGemValue(),
                  [](int gems) { return AppMenuHelper::NumFormat(eNumType::Gem, gems); });
}

void AppSideMenu::UpdatePlayerLevel() {
    const auto user = m_instance ? AppUserDataHelper::GetUserData() : nullptr;
    if (!user) return;

    ShowIfChanged(m_instance->PLAYER_LEVEL_TEXT, m_instance->m_player_info.player_level, user->player_level,
                  [](int level) { return std::to_string(level); });
    // Not tied to a change of level, since experience also grows within one.
    m_instance->UpdateExpBar(user->player_level, user->player_exp);
}

void AppSideMenu::UpdateExpBar(int level, int exp) const {
    // Without a row for the level, as after `Clear`, the bar stays where it was until `Create` has
    // loaded the rows again.
    const auto param = std::ranges::find(m_player_param, level, &PlayerParam::rank);
    if (!PLAYER_EXP_SLIDER || param == m_player_param.end()) return;

    // A 0 from either source means that no further level follows. The test of `next_exp` also
    // keeps the division below from dividing by zero.
    const bool is_top_level = AppUserDataUtil::GetNextExpByPlayerRank(level) == 0 || param->next_exp == 0;
    // The top level shows a full bar. Otherwise 150 of 600 gives 0.25; the casts matter, since
    // whole numbers would give 0.
    PLAYER_EXP_SLIDER->SetValue(is_top_level ? 1 : static_cast<float>(exp) / static_cast<float>(param->next_exp));
}

// Which buttons work

void AppSideMenu::SetButtonEnable(bool enable) {
    if (!m_instance) return;
    // Switched off this way the buttons take the `Normal` look, whereas `SetEnableButton` gives
    // them the `Negative` one.
    for (const eButtonID id : VISIBLE_BUTTONS)
        Restyle(id, enable ? eButtonMode::Positive : eButtonMode::Normal, enable);
}

void AppSideMenu::SetEnableButton(eButtonID id, bool active) {
    if (m_instance) Restyle(id, active ? eButtonMode::Positive : eButtonMode::Negative, active);
}

void AppSideMenu::SetEnableAllButton(bool active) {
    if (!m_instance) return;

    std::vector<eButtonID>& disabled = m_instance->m_saved_disabled_buttons;
    // Each call replaces what was remembered, so restore before switching again, or the state from
    // before the first call is lost.
    disabled.clear();
    for (const eButtonID id : BAR_BUTTONS) {
        // Has to be asked before the next line changes the answer. If just `Mission` was off, the
        // list becomes {Mission}, and `RestoreAllButton` turns the other three on and `Mission`
        // off.
        if (!AppButtonEventManager::Instance().IsActiveMostButton(BUTTON_GROUP, ToInt(id))) disabled.push_back(id);
        SetEnableButton(id, active);
    }
}

void AppSideMenu::RestoreAllButton() {
    if (!m_instance) return;
    // With nothing saved the list is empty, and all four are enabled.
    for (const eButtonID id : BAR_BUTTONS)
        SetEnableButton(id, std::ranges::count(m_instance->m_saved_disabled_buttons, id) == 0);
}

void AppSideMenu::SetInputDisable(bool active, ePanelType type) {
    if (m_instance) m_instance->m_input_disable_info = {active, type};
}

// Badges

void AppSideMenu::SetEtcBatch(bool shown) {
    if (m_instance) SetShown(m_instance->ETC_BATCH, shown);
}

void AppSideMenu::SetGachaBatch(bool shown) {
    if (m_instance) SetShown(m_instance->GACHA_BATCH, shown);
}

void AppSideMenu::SetPresentBatch(int number) {
    if (m_instance) SetNumber(m_instance->PRESENT_BATCH, number);
}

void AppSideMenu::SetCharaEntryBatch(int number) {
    if (m_instance) SetNumber(m_instance->CHARA_ENTRY_BATCH, number);
}

void AppSideMenu::SetMissionBatch(int number) {
    if (m_instance) SetNumber(m_instance->MISSION_BATCH, number);
}

void AppSideMenu::UpdateShopBatch() {
    // The shop's events are announced on the `Etc` button.
    SetEtcBatch(AppMenuShopEventManager::GetInstance().GetEventNum() > 0);
}

void AppSideMenu::UpdateGachaBatch() {
    SetGachaBatch(AppMenuGachaEventManager::GetInstance().GetEventNum() > 0);
}

void AppSideMenu::UpdatePresentBatch() {
    if (!m_instance) return;
    // The test is for null, not for empty: an empty list sets the badge to 0, while a missing one
    // leaves the old number.
    if (const auto presents = AppUserDataHelper::GetReceivableUserPresentDataList()) SetPresentBatch(presents.Length());
}

void AppSideMenu::UpdateCharaEntryBatch() {
    SetCharaEntryBatch(AppMissionManager::GetInstance().GetNewMissionCharaEntryCount(true));
}

void AppSideMenu::UpdateMissionBatch() {
    SetMissionBatch(AppMenuMissionManager::GetInstance().GetMissionNum().Total());
}

// Changing rooms

eRoomId AppSideMenu::ConvButtonIdToRoomId(eButtonID id) {
    switch (id) {
        case eButtonID::Home: return eRoomId::Home;
        case eButtonID::StrengthLauncher: return eRoomId::CharacterStrengthLauncher;
        case eButtonID::Gacha: return eRoomId::Gacha;
        case eButtonID::Mission: return eRoomId::MissionMenu;
        case eButtonID::Present: return eRoomId::PresentMenu;
        case eButtonID::Etc: return eRoomId::Etc;
        // `Filter` and `GemPlus` end up here. `GoTo` reads the value as the gem shop, which is
        // right for `GemPlus`; `Filter` is held back in `OnSelectButtonProcess`.
        default: return eRoomId::RoomMax;
    }
}

void AppSideMenu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // While one change waits for its answer, further presses are dropped, so `m_wait_room_id`
    // can't be overwritten by a second one.
    if (IsNowMenuMove() || IsNowPopupWindowMove() || m_active_mode != eActiveMode::Normal) return;

    const auto id = static_cast<eButtonID>(info.priority);
    // The gem shop can be opened over the pop-up too. The room buttons need `MainMenu`, and the
    // filter button never leads anywhere from here.
    if (id == eButtonID::GemPlus || (m_status == eStausID::MainMenu && id != eButtonID::Filter)) TransRoom(id);
}

void AppSideMenu::TransRoom(eButtonID id) {
    const auto room = AppRoomManager::GetInstance().GetCurrentRoom();
    if (!room) return;

    // Both are set before the question, since a menu may answer through the callback at once.
    m_active_mode = id == eButtonID::GemPlus ? eActiveMode::WaitGemPop : eActiveMode::Wait;
    m_wait_room_id = ConvButtonIdToRoomId(id);
    // True means that the room will answer through the callback, so the waiting state is left to
    // it. False means that the change may go ahead now.
    if (!room->OnExternalTransitionEvent(Bind(this, &AppSideMenu::OnWaitModeChangeRoom), typeid(AppSideMenu))) return;

    m_active_mode = eActiveMode::Normal;
    // A bar that is locked open stays so: just its pop-up state is put back, where `CloseMenu`
    // would end the lock.
    if (IsCloseMenuDispMode()) {
        CloseMenu();
    } else if (m_status == eStausID::Popup) {
        m_status = eStausID::MainMenu;
    }
    GoTo(m_wait_room_id);
}

void AppSideMenu::OnWaitModeChangeRoom(bool is_transition, const std::any& /*data*/) {
    // Ends the wait and learns in one step whether there was one. An answer that comes after
    // `CancelWaitMode`, or a second answer, finds `Normal` and does nothing.
    const bool was_waiting = std::exchange(m_active_mode, eActiveMode::Normal) != eActiveMode::Normal;
    if (!was_waiting || !is_transition) return;

    CloseMenu();
    GoTo(m_wait_room_id);
}

void AppSideMenu::GoTo(eRoomId room_id) {
    if (room_id == eRoomId::RoomMax) return Shop::AppGemShop::Show();
    // If the change is refused no filter goes up, since no arrival would follow to take it down.
    if (!AppRoomManager::GetInstance().ChangeOrReenterRoom(room_id, "AppSideMenu")) return;

    // `OnEndChangeRoom` compares the current room with this to tell the arrival from a stop on the
    // way.
    m_trans_room_id = room_id;
    AppFilterControl::ShowFrontFilter(AppFilterControl::eFilterType::Clear, FILTER_FLAG, "", false, false);
}

void AppSideMenu::CancelWaitMode() {
    // The room isn't told. Its late answer is ignored in `OnWaitModeChangeRoom`, so the room id
    // can stay.
    if (m_instance) m_instance->m_active_mode = eActiveMode::Normal;
}

// On the way through the relay room the filter stays up.
void AppSideMenu::OnEndChangeRoom() {
    if (!m_instance || !AppFilterControl::IsActiveFrontFilter(FILTER_FLAG)) return;
    if (AppRoomManager::GetInstance().GetCurrentRoomId() != ToInt(m_instance->m_trans_room_id)) return;

    // Back to the value for "no target", now that the change is complete.
    m_instance->m_trans_room_id = eRoomId::RoomMax;
    AppFilterControl::HideFrontFilter(FILTER_FLAG);
}

// The bar and its pop-up

void AppSideMenu::OpenMenu() {
    m_is_open = true;
    m_status = eStausID::MainMenu;
}

void AppSideMenu::CloseMenu() {
    // Does the part that a finished closing motion needs too. What follows is extra: it ends
    // `OpenLock` and undoes the silence that `InitOpenLockMode` put on the filter button.
    SettleClosed();
    m_disp_mode = eDispMode::Normal;
    SetFilterButtonSilent(false);
}

void AppSideMenu::SettleClosed() {
    m_filter_image->SetEnabled(false);
    m_is_open = false;
    m_status = eStausID::MainMenu;
    // Runs whether or not a pop-up was open, so that the back key isn't left with this menu after
    // any way of closing.
    AppApplicationManager::ReleaseBackKeyCallback(BACK_KEY_PRIORITY);
}

void AppSideMenu::InitOpenLockMode() {
    // Sets the status to `MainMenu`, so the room buttons work while the bar is locked open.
    OpenMenu();
    m_filter_image->SetEnabled(false);
    SetFilterButtonSilent(true);
}

void AppSideMenu::OnEndPopupOpen(Ref<AppSpringRectTransform>) {
    // A bar that is locked open doesn't take the back key for its pop-up.
    if (!IsCloseMenuDispMode()) {
        AppApplicationManager::RegistBackKeyCallback(BACK_KEY_PRIORITY, Bind(this, &AppSideMenu::OnBackKey));
    }
    // From here on the room buttons are ignored, until closing the pop-up or the menu returns the
    // status to `MainMenu`.
    m_status = eStausID::Popup;
}

void AppSideMenu::OnEndPopupClose(Ref<AppSpringRectTransform>) {
    // Mirrors the condition in `OnEndPopupOpen`: what wasn't registered in `OpenLock` isn't
    // released there either.
    if (!IsCloseMenuDispMode()) AppApplicationManager::ReleaseBackKeyCallback(BACK_KEY_PRIORITY);
    m_status = eStausID::MainMenu;
}
