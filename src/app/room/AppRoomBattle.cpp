/*
 * Runs a battle and then its result as two rooms that share one loaded battle. `AppRoomBattle`
 * leaves the work to its section control and steps in when the host sends everyone back, the
 * connection is lost or the app is paused. Its `Release` keeps the battle loaded if the result
 * comes next, and `AppRoomResult::Release` then unloads it. Both ways of breaking off set the
 * phase `ToMenu_Err` first.
 */
#include "app/room/AppRoomBattle.h"

#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleManager.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/sections/AppBattleSectionControl.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/result/AppResultSectionController.h"
#include "effects/AppEffectManager.h"
#include "framework/vqSendMessage.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "sound/AudioManager.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

namespace {

// Null if another room is current, or none; `BattlePause` and `BattleRestart` then do nothing.
std::shared_ptr<AppRoomBattle> FindCurrentBattleRoom() {
    return std::dynamic_pointer_cast<AppRoomBattle>(AppRoomManager::GetInstance().GetCurrentRoom());
}

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

// Empty as long as there is no setting. Comparing the empty value with `Multi` gives false, so
// `IsMultiBattle` needs no test of its own.
std::optional<AppConst::eBattleType> GetBattleType() {
    const std::shared_ptr<AppBattleSetting> setting = AppBattleManager::GetSetting();
    return setting ? std::optional(setting->m_battle_type) : std::nullopt;
}

bool IsMultiBattle() {
    return GetBattleType() == AppConst::eBattleType::Multi;
}

/// The host sends everyone back to the menus, which ends the battle on every side at once.
bool IsSentBackToMenus() {
    if (!IsMultiBattle()) return false;
    // The battle's network side is there from here on, even before the battle has begun.
    AppBattleNetworkManager::GetInstance();
    if (!AppBattleNetworkManager::IsActiveNet()) return false;
    const std::shared_ptr<AppNetMember> self = AppBattleNetworkManager::GetMemberSelf();
    return self && self->GetSyncState() == ToInt(AppNetContainerStatus::eStateId::TransMenuScene);
}

} // namespace

void AppRoomBattle::BattlePause() {
    if (const auto room = FindCurrentBattleRoom()) room->Pause();
}

void AppRoomBattle::BattleRestart() {
    if (const auto room = FindCurrentBattleRoom()) room->Restart();
}

void AppRoomBattle::OnConstructed() {
    AppBattleUIController::CreateInstance();
    m_section_control = Make<AppBattleSectionControl>();
    m_section_control->Initialize();
    if (IsMultiBattle()) {
        // Registered under `REQUEST_NAME` and bound to this room, so `Release` has to remove it
        // under the same name before the room goes.
        AppNetContainerStatusManager::stDelegateInfo listeners;
        listeners.on_disconnected = Bind(this, &AppRoomBattle::OnDisconnected);
        NetStatus().RegistDelegate(REQUEST_NAME, listeners, {});
    }
    Vexa::AudioManager::StopBGM();
}

void AppRoomBattle::Execution() {
    // Tested before the sections run, so that they do not take another step in a battle that has
    // already ended for everyone.
    if (IsSentBackToMenus()) {
        AppBattleManager::SetPhase(AppBattleManager::ePhase::ToMenu_Err);
        AppRoomManager::GetInstance().ChangeRoom(ToInt(AppRoomManager::eRoomId::Result));
        return;
    }
    if (m_section_control) m_section_control->Execution();
    AppHierarchy::Execution();
}

void AppRoomBattle::OnDisconnected() {
    AppFilterControl::HideConnectionStatus();
    AppFilterControl::HideTips();
    AppBattleManager::SetPhase(AppBattleManager::ePhase::ToMenu_Err);
    // The room is not changed here, unlike when the host sends everyone back: the error section
    // takes over the rest of the flow.
    if (m_section_control) m_section_control->RequestChangeErrorSection();
}

void AppRoomBattle::OnPaused() {
    const AppBattleManager::ePhase phase = AppBattleManager::GetPhase();
    // Outside these two phases a pause of the app does not touch the battle.
    if (phase != AppBattleManager::ePhase::Begin && phase != AppBattleManager::ePhase::Main) return;
    AppBattleManager::Suspend();
    Pause();
}

void AppRoomBattle::Pause() {
    if (m_section_control) m_section_control->Pause();
}

void AppRoomBattle::Restart() {
    if (m_section_control) m_section_control->Restart();
}

void AppRoomBattle::Release() {
    // The member is emptied first, so a `Pause` or a disconnect arriving during `Terminate` finds
    // no control and does nothing.
    if (const auto control = std::exchange(m_section_control, nullptr)) {
        control->Terminate();
        control->Dispose();
    }
    Vexa::AudioManager::Delete3DSoundObject();
    AppBattleUIController::DeleteInstance();

    // The result's screens still show the battle; any other room ends it here.
    if (AppRoomManager::GetInstance().GetNextRoomId() != ToInt(AppRoomManager::eRoomId::Result)) {
        AppBattleManager::GetInstance().BattleRelease();
        AppEffectManager::AbortLoad();
        AppEffectManager::Delete(true);
    }
    NetStatus().RemoveDelegate(REQUEST_NAME);
    AppBattleNetworkManager::DeleteInstance();
    // After a multi battle no end of the connection is requested here, nor when there is no
    // setting to tell the type.
    if (const std::optional<AppConst::eBattleType> type = GetBattleType();
        type && type != AppConst::eBattleType::Multi) {
        NetStatus().RequestDisactivateNet();
    }

    // The menus read these again, without what the battle has computed into them.
    AppUserDataHelper::UnloadUserCharaDataList();
    AppUserDataHelper::UnloadUserSupportCardDataList();
    AppUserDataHelper::UnloadUserDeckSetDataList();
}

void AppRoomResult::OnConstructed() {
    m_section_controller = Make<AppResultSectionController>();
    m_section_controller->Initialize();
    // Started here because this room does not override `FadeInStart`; `IsFadeInEnd` then just
    // waits for the fade to finish.
    StartFadeIn();
    Vexa::AudioManager::PlayBGM(Vexa::AudioManager::eBGM::Result);
}

bool AppRoomResult::IsFadeInEnd() {
    return !AppFadeControl::IsNowFade();
}

bool AppRoomResult::IsFadeOutEnd() {
    return !AppFadeControl::IsNowFade();
}

void AppRoomResult::Execution() {
    // There is no null test, so this counts on running between `OnConstructed` and `Release`.
    if (m_section_controller->HasSections()) return m_section_controller->Execution();
    // Without sections to show, the player is led home. The test keeps the notice from being
    // repeated on each step while that change is running.
    if (!AppRoomManager::GetInstance().IsNowChangeRoom()) TurnBackUnbuilt("the result screen");
}

void AppRoomResult::Release() {
    vqSendMessage::GetInstance().Delete(MAILBOX);
    // The counterpart of the branch that `AppRoomBattle::Release` skips when the result comes
    // next; without it the battle would stay loaded.
    AppBattleManager::GetInstance().BattleRelease();
    AppBattleNetworkManager::DeleteInstance();
    AppEffectManager::AbortLoad();
    AppEffectManager::Delete(true);
    if (m_section_controller) std::exchange(m_section_controller, nullptr)->Dispose();
}
