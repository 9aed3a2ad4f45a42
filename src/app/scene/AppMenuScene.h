#pragma once

#include "app/room/AppRoomManager.h"
#include "framework/flow/vqSceneManager.h"

/// A scene that hosts rooms: it lays out the screen, enters its first room and then hands all to the room manager.
class AppRoomScene : public vqSceneBase {
public:
    enum class eStatusID { Invalid, Standby, Active };

    explicit AppRoomScene(AppRoomManager::eRoomId first_room) : m_room_id(first_room) {}

    void StartExecution() override { m_status_id = eStatusID::Standby; }
    void Execution() override;
    void PostExecution() override { AppRoomManager::GetInstance().PostExecution(); }
    void EndExecution() override;
    void OnPaused() override { AppRoomManager::GetInstance().OnPaused(); }
    void OnResumed() override { AppRoomManager::GetInstance().OnResumed(); }

protected:
    /// Once, before the first room is entered.
    virtual void Prepare();

private:
    AppRoomManager::eRoomId m_room_id;
    eStatusID m_status_id = eStatusID::Invalid;
};

/// The scene that the game starts and stays in. Once start-up is through, it enters the title.
class AppMenuScene : public AppRoomScene {
public:
    AppMenuScene() : AppRoomScene(AppRoomManager::eRoomId::Title) {}

    void StartExecution() override;
    void Execution() override;

protected:
    void Prepare() override;
};

/// The mock scene, which goes straight into a battle.
class AppRoom : public AppRoomScene {
public:
    AppRoom() : AppRoomScene(AppRoomManager::eRoomId::Battle) {}
};
