/*
 * Runs the room manager while the scene lives: the first step in Standby initializes it, prepares
 * the screen and asks for the first room, and EndExecution releases it.
 */
#include "app/scene/AppMenuScene.h"

#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchy.h"

void AppRoomScene::Execution() {
    AppRoomManager& rooms = AppRoomManager::GetInstance();
    if (m_status_id == eStatusID::Standby) {
        m_status_id = eStatusID::Active;
        rooms.Initialize();
        Prepare();
        rooms.ChangeRoom(m_room_id);
    }
    rooms.Execution();
}

void AppRoomScene::EndExecution() {
    m_status_id = eStatusID::Invalid;
    AppHierarchy::ReleaseCanvas();
    AppRoomManager::GetInstance().Release();
}

void AppRoomScene::Prepare() {
    AppHierarchy::RegistBaseLayer();
}

void AppMenuScene::StartExecution() {
    AppRoomScene::StartExecution();
    // Tries the first step at once instead of a frame later; until the application is initialized
    // this does nothing and Standby stays.
    Execution();
}

void AppMenuScene::Execution() {
    if (AppApplicationManager::IsInitialized()) AppRoomScene::Execution();
}

void AppMenuScene::Prepare() {
    AppRoomScene::Prepare();
    AppUIHelper::CalculateInputRatio();
    AppUIHelper::CalculateInputMargin();
}
