#include "app/room/AppRoomBattle.h"

#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "base/NotBuiltYet.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/result/AppResultSectionController.h"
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
    NotBuiltYet("battle flow: make and Initialize the section control");
    NotBuiltYet("realtime: in a multi battle, listen under REQUEST_NAME with OnDisconnected");
    Vexa::AudioManager::StopBGM();
}

void AppRoomBattle::Execution() {
    NotBuiltYet("realtime: leave a multi battle for the result when the own sync state is TransMenuScene");
    if (!AppRoomManager::GetInstance().IsNowChangeRoom()) TurnBackUnbuilt("the battle");
    AppHierarchy::Execution();
}

void AppRoomBattle::OnPaused() {
    NotBuiltYet("battle: in the phases Begin and Main, Suspend the battle manager and Pause");
}

void AppRoomBattle::Pause() {
    NotBuiltYet("battle flow: Pause the section control");
}

void AppRoomBattle::Restart() {
    NotBuiltYet("battle flow: Restart the section control");
}

void AppRoomBattle::Release() {
    NotBuiltYet("battle flow: Terminate and Dispose the section control");
    Vexa::AudioManager::Delete3DSoundObject();
    AppBattleUIController::DeleteInstance();

    if (AppRoomManager::GetInstance().GetNextRoomId() != ToInt(AppRoomManager::eRoomId::Result)) {
        NotBuiltYet("battle: BattleRelease, then AppEffectManager AbortLoad and Delete(true)");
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
    NotBuiltYet("battle: BattleRelease, delete AppBattleNetworkManager, AppEffectManager AbortLoad and Delete(true)");
    if (m_section_controller) std::exchange(m_section_controller, nullptr)->Dispose();
}
