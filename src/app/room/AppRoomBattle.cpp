#include "app/room/AppRoomBattle.h"

#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "base/NotBuiltYet.h"
#include "battle/core/AppBattleManager.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/sections/AppBattleSectionControl.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/result/AppResultSectionController.h"
#include "effects/AppEffectManager.h"
#include "framework/vqSendMessage.h"
#include "sound/AudioManager.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/screen/AppFadeControl.h"

namespace {

std::shared_ptr<AppRoomBattle> FindCurrentBattleRoom() {
    return std::dynamic_pointer_cast<AppRoomBattle>(AppRoomManager::GetInstance().GetCurrentRoom());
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
    NotBuiltYet("realtime: in a multi battle, listen under REQUEST_NAME with OnDisconnected");
    Vexa::AudioManager::StopBGM();
}

void AppRoomBattle::Execution() {
    NotBuiltYet("realtime: leave a multi battle for the result when the own sync state is TransMenuScene");
    if (m_section_control) m_section_control->Execution();
    AppHierarchy::Execution();
}

void AppRoomBattle::OnPaused() {
    const AppBattleManager::ePhase phase = AppBattleManager::GetPhase();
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
    NotBuiltYet("realtime: remove the listeners, delete AppBattleNetworkManager, and disconnect unless Multi");

    // The menus read these again, without what the battle has computed into them.
    AppUserDataHelper::UnloadUserCharaDataList();
    AppUserDataHelper::UnloadUserSupportCardDataList();
    AppUserDataHelper::UnloadUserDeckSetDataList();
}

void AppRoomResult::OnConstructed() {
    m_section_controller = Make<AppResultSectionController>();
    m_section_controller->Initialize();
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
    if (m_section_controller->HasSections()) return m_section_controller->Execution();
    if (!AppRoomManager::GetInstance().IsNowChangeRoom()) TurnBackUnbuilt("the result screen");
}

void AppRoomResult::Release() {
    vqSendMessage::GetInstance().Delete(MAILBOX);
    AppBattleManager::GetInstance().BattleRelease();
    AppBattleNetworkManager::DeleteInstance();
    AppEffectManager::AbortLoad();
    AppEffectManager::Delete(true);
    if (m_section_controller) std::exchange(m_section_controller, nullptr)->Dispose();
}
