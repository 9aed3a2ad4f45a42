#pragma once

#include <memory>
#include <string_view>

#include "app/AppApplicationManager.h"
#include "base/Enum.h"
#include "framework/flow/vqRoomManager.h"

class AppRoomBaseExtend;

/// Creates the game's rooms, and changes between them one change at a time.
class AppRoomManager : public vqRoomManager {
public:
    enum class eRoomId {
        Result,
        Title,
        Home,
        Battle,
        Championship,
        PresentMenu,
        MissionMenu,
        CharacterMission,
        Training,
        Friend,
        TagEdit,
        CharacterList,
        CharacterStrengthLauncher,
        CharacterStrength,
        SupportCardList,
        SupportCardStrength,
        SupportCardLimitBreak,
        SupportCardSell,
        Gacha,
        Etc,
        CharacterUnlock,
        RankStadium,
        Shop,
        MedalExchange,
        Tutorial,
        Convention,
        TransAnyRoom,
        RoomMax, ///< Changing to it leaves no room.
    };

    enum class eStatusID {
        Active,
        NowChangeCurrent, ///< The old room is fading out.
        NowChangeNext,    ///< The old room is gone, and the new one is fading in.
    };

    static AppRoomManager& GetInstance();

    /// Refused, and not queued, for the current room and while another change runs.
    bool ChangeRoom(int room_id) override;
    bool ChangeRoom(eRoomId room_id) { return ChangeRoom(ToInt(room_id)); }

    /// Like `ChangeRoom`, but the current room is left and entered again, by way of the relay room.
    bool ChangeOrReenterRoom(eRoomId room_id, std::string_view sender);

    /// Leaves the current room, and then the engine's scene.
    void ChangeScene(AppApplicationManager::eScene scene) { m_change_scene = scene; }

    bool IsNowChangeRoom() const { return m_next_room_id != NO_ROOM; }
    eStatusID GetStatus() const { return m_status; }
    int GetNextRoomId() const { return m_next_room_id; }
    int GetBeforeRoomId() const { return m_before_room_id; }

    /// Null from the old room's release until the new room has faded in.
    std::shared_ptr<AppRoomBaseExtend> GetCurrentRoom() const;

    std::shared_ptr<vqRoomBase> CreateRoom(int room_id) override;
    void Execution() override;
    void OnPaused() override;

protected:
    void OnEndReleaseCurrentRoom() override;
    void OnEndChangeRoom() override;

private:
    void AdvanceSceneChange();

    AppApplicationManager::eScene m_change_scene = AppApplicationManager::eScene::SceneMax;
    int m_next_room_id = NO_ROOM;
    int m_before_room_id = NO_ROOM;
    eStatusID m_status = eStatusID::Active;
};
