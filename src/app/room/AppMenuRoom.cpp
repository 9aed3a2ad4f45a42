/*
 * Runs one menu screen as described by `m_setup`. `InitFirst` takes the blueprint from the shared
 * cache, places it and starts its control; when the control reports standby, the room initializes
 * it with any message left for the screen. If the screen can't be had, the reason is kept in
 * `m_trouble`, and `Execution` tells the player and leads out. `Release` ends the control before
 * giving its object back.
 */
#include "app/room/AppMenuRoom.h"

#include <string>
#include <utility>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Format.h"
#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"

using eRoomId = AppRoomManager::eRoomId;

namespace {

/// A screen as its player knows it, for the message that the screen isn't in the game yet.
std::string ScreenName(eRoomId room) {
    switch (room) {
        case eRoomId::Championship: return "the championship";
        case eRoomId::PresentMenu: return "the present box";
        case eRoomId::MissionMenu: return "the mission list";
        case eRoomId::CharacterMission: return "the fighters' missions";
        case eRoomId::Friend: return "the friends list";
        case eRoomId::TagEdit: return "the team editor";
        case eRoomId::CharacterList: return "the fighter list";
        case eRoomId::CharacterStrengthLauncher: return "the fighters menu";
        case eRoomId::CharacterStrength: return "fighter training";
        case eRoomId::CharacterUnlock: return "unlocking fighters";
        case eRoomId::SupportCardList: return "the support card list";
        case eRoomId::SupportCardStrength: return "support card training";
        case eRoomId::SupportCardLimitBreak: return "the support cards' limit break";
        case eRoomId::SupportCardSell: return "selling support cards";
        case eRoomId::Gacha: return "the gacha";
        case eRoomId::Etc: return "the More menu";
        case eRoomId::RankStadium: return "the rank stadium";
        case eRoomId::Shop: return "the shop";
        case eRoomId::MedalExchange: return "the medal exchange";
        case eRoomId::Tutorial: return "the tutorial";
        case eRoomId::Convention: return "the convention";
        default: return Format("the {0} screen", EnumName(room));
    }
}

} // namespace

void AppMenuRoom::InitFirst() {
    ShowSideMenu();
    // On failure nothing below happens: no fade in, no music and no control. `ReportTrouble` takes
    // over from `Execution`.
    if (!TakeMenu()) return;

    // Set before the control starts, so its `InitFirst` can already read the mode.
    if (m_setup.menu_mode) AppMenuStatusInfo::Instance().m_menu_mode = *m_setup.menu_mode;
    if (m_setup.fade_in == FadeIn::AtSetUp) StartFadeIn();
    if (m_setup.plays_bgm_first) PlayBGM();

    // A control may report standby from within this call. Its `Initialize` then runs before the
    // camera, the later music and the background are set.
    StartControl();

    if (m_setup.sets_camera) AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    if (!m_setup.plays_bgm_first) PlayBGM();
    AppMenuHelper::ChangeMenuBG(m_setup.bg_id, m_setup.bg_image);
}

void AppMenuRoom::ShowSideMenu() {
    AppSideMenu::ShowMenu(AppSideMenu::eDispMode::Normal, true, false);
}

void AppMenuRoom::PlayBGM() const {
    if (m_setup.bgm) Vexa::AudioManager::PlayBGM(*m_setup.bgm);
}

bool AppMenuRoom::TakeMenu() {
    // The type is looked up before anything is loaded. This tells a screen whose control doesn't
    // exist (`Unbuilt`) from one whose blueprint is absent or lacks that control
    // (`MissingContent`); the player gets a different message for each.
    const ObjectType* control_type = ObjectType::Find(std::string(m_setup.control));
    if (!control_type) {
        m_trouble = Trouble::Unbuilt;
        return false;
    }

    m_menu_obj = AppShareCacheObject::Instance().GetMenuObject(m_setup.blueprint);
    // Compares for the exact type, so a control derived from the named one doesn't count.
    const auto is_control = [&](Ref<Component> each) { return &each->GetType() == control_type; };
    if (!m_menu_obj || std::ranges::none_of(m_menu_obj->GetAllComponents(), is_control)) {
        Log::Fault(Format("Room {0} needs the blueprint {1} with {2} at its root",
                          EnumName(static_cast<eRoomId>(GetRoomId())), m_setup.blueprint, m_setup.control));
        m_trouble = Trouble::MissingContent;
        return false;
    }

    PlaceMenu();
    if (m_setup.activates) m_menu_obj->SetActive(true);
    m_menu_com = m_menu_obj->GetComponent<AppScriptBaseMenuBaseExtend>();
    return true;
}

void AppMenuRoom::PlaceMenu() {
    using enum AppUIHelper::eRectTransformType;
    // `Front` and `FrontAsAuthored` use the same root and differ only in the rect transform type
    // they pass.
    switch (m_setup.placement) {
        case Placement::Front: AppHierarchy::RegistMenu(m_menu_obj, StretchFill, false); break;
        case Placement::FrontAsAuthored: AppHierarchy::RegistMenu(m_menu_obj, TypeMax, false); break;
        case Placement::FrontSafe: AppHierarchy::RegistMenuSafe(m_menu_obj, StretchFill, false); break;
        case Placement::MiddleSafe: AppHierarchy::RegistMiddleCanvasMenuSafe(m_menu_obj, StretchFill, false); break;
    }
}

void AppMenuRoom::StartControl() {
    AppScriptBaseMenuBaseExtend::stSettingInfo setting{Make<AppScriptBaseMenuBaseExtend::cCallbackInfo>(), {}};
    // Only standby is listened to. For a control that keeps this block, `CallOnSelBackEnd`
    // therefore answers true.
    setting.callback->onStandby = Bind(this, &AppMenuRoom::OnStandbyFunction);
    // Must come before `InitFirst`: a standby report made during that call would be ignored in any
    // other state, and the control would never be initialized.
    SetRno(ToInt(eStatusID::WaitStandby), 0, 0);
    m_menu_com->InitFirst(setting);
}

void AppMenuRoom::OnStandbyFunction(Ref<Component> /*control*/) {
    // Lets one report through for each start. A second one finds `Action`, and one that comes
    // after `Release` finds `Invalid`.
    if (m_rno0 != ToInt(eStatusID::WaitStandby)) return;

    SetRno(ToInt(eStatusID::Action), 0, 0);
    OnStandby();
}

void AppMenuRoom::OnStandby() {
    std::any data = m_setup.mailbox.empty() ? std::any() : TakeMessage(m_setup.mailbox);
    // Anything but an `stMenuTransInfo` is discarded, so the control gets either that type or an
    // empty value.
    if (data.type() != typeid(AppMenuStatusInfo::stMenuTransInfo)) data.reset();

    if (m_setup.turns_input_on) m_menu_com->SetActiveInput(true);
    // The null callback keeps the block the control already holds, unless its own `Initialize`
    // decides otherwise.
    m_menu_com->Initialize(data, nullptr);
    m_is_initialized = true;
    if (m_setup.fade_in == FadeIn::AtStandby) StartFadeIn();
}

// A failed room counts as faded in, as it would otherwise wait for a standby that never comes.
// With `waits_for_standby` the end of `Initialize` decides. Otherwise `AtSetUp` answers true even
// while the fade is running, and the other settings wait for it to finish.
bool AppMenuRoom::IsFadeInEnd() {
    if (HasFailed()) return true;
    if (m_setup.waits_for_standby) return m_is_initialized;
    return m_setup.fade_in == FadeIn::AtSetUp || !AppFadeControl::IsNowFade();
}

bool AppMenuRoom::IsFadeOutEnd() {
    if (AppFadeControl::IsNowFade()) return false;

    // The side menu goes only once the fade out is over, so the player doesn't see it vanish.
    if (m_setup.leads_to_battle && IsLeavingForBattle()) {
        AppSideMenu::Close();
        AppSideMenu::HideMenu();
    }
    return true;
}

void AppMenuRoom::Execution() {
    if (HasFailed()) {
        ReportTrouble();
    } else if (m_setup.steps_control && m_menu_com) {
        m_menu_com->Execution();
    }
}

void AppMenuRoom::ReportTrouble() {
    const auto room_id = static_cast<eRoomId>(GetRoomId());
    // Swapping in `Reported` makes this a one-time report, though `Execution` comes here on each
    // step while the room has failed.
    const Trouble trouble = std::exchange(m_trouble, Trouble::Reported);
    if (trouble == Trouble::Unbuilt) TurnBackUnbuilt(ScreenName(room_id));
    if (trouble != Trouble::MissingContent) return;

    // The title is the last resort: from there, the way on is the title again.
    const eRoomId way_out = room_id == eRoomId::Home || room_id == eRoomId::Title ? eRoomId::Title : eRoomId::Home;
    const auto leave = [way_out](AppMessageBoxButton::eButtonID) {
        // Home leads to the title, the title to itself and any other room, such as the shop, to
        // Home. As the target can be the present room, the call has to be one that also re-enters.
        AppRoomManager::GetInstance().ChangeOrReenterRoom(way_out, "AppMenuRoom");
    };
    // `InitFirst` stopped before its own fade in, so the screen has to be uncovered here for the
    // message to be seen.
    StartFadeIn();
    AppMessageBox::ShowYes("", "This screen could not be loaded.", Bind(this, leave), false);
}

void AppMenuRoom::Release() {
    m_is_initialized = false;
    // From here on a late standby report is ignored.
    SetRno(ToInt(eStatusID::Invalid), 0, 0);
    m_control_com = nullptr;
    // The field is emptied before the control ends, so a callback made while it ends finds no
    // control in the room. The object goes back only afterwards, because the control needs it to
    // end its panels.
    if (const auto control = std::exchange(m_menu_com, nullptr)) control->MenuEndRelease();
    AppShareCacheObject::Instance().DeleteObject(std::exchange(m_menu_obj, nullptr));
}

bool AppMenuRoom::OnExternalTransitionEvent(OnExternalTransition prg, const std::type_info& type) {
    // `prg` is copied here, not moved, because the control is handed it as well. The base's answer
    // isn't used.
    AppRoomBaseExtend::OnExternalTransitionEvent(prg, type);
    const auto control = m_menu_com.As<AppScriptBaseMenuControlBase>();
    // The control is asked only if the setup says so and the panel really is a control; otherwise
    // the answer is true. It gets empty data, as the room has none to pass on.
    return !m_setup.asks_control_to_leave || !control || control->OnExternalTransitionEvent(prg, type, {});
}
