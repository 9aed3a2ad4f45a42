#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "app/room/AppRoomBaseExtend.h"
#include "storage/rows/RowsFwd.h"

class AppResultSectionController;
class AppBattleSectionControl;

/// The room in which a battle runs. It enters and leaves without a fade of its own. When it hands over to the result,
/// the battle stays loaded for the result's screens.
class AppRoomBattle : public AppRoomBaseExtend {
public:
    /// The name of its realtime listeners, and the sender of its messages to the result.
    static constexpr char REQUEST_NAME[] = "AppRoomBattle";

    /// These do nothing unless the battle is the current room.
    static void BattlePause();
    static void BattleRestart();

    void OnConstructed() override;
    void Execution() override;
    void OnPaused() override;
    void Release() override;

    void Pause();
    void Restart();

    /// The realtime connection was lost in a multi battle: the battle ends in its error section.
    void OnDisconnected();

    /// The flow of the battle in this room; null once the room is released.
    const std::shared_ptr<AppBattleSectionControl>& GetSectionControl() const { return m_section_control; }

private:
    std::shared_ptr<AppBattleSectionControl> m_section_control;
};

/// The result screens after a battle. Leaving them releases the battle.
class AppRoomResult : public AppRoomBaseExtend {
public:
    static constexpr char MAILBOX[] = "AppRoomResult";

    /// The request ids of what the battle posts here.
    enum class eSendMesID {
        score_info, ///< With an `stBattleResultInfo`.
        championship_info,
        championship_result,
        rankstadium_result,
        rankstadium_master,
        convention_result,
        convention_master,
    };

    enum class eTeamStatus { None, Retire, Dissconnected };

    /// The master rows of the rank stadium that was played, as the battle posts them: copies of their own.
    struct stRankstadiumMasterInfo {
        std::shared_ptr<AppDbTable::AppMasterRankstadiumData> rankstadium;
        std::shared_ptr<AppDbTable::AppMasterRankstadiumTypeData> rankstadium_type;
        std::shared_ptr<AppDbTable::AppMasterLeagueTypeData> league_type;
    };

    /// The master rows of the convention's race that was played, as the battle posts them: copies of their own.
    struct stConventionMasterInfo {
        std::shared_ptr<AppDbTable::AppMasterCompeData> compe;
        std::shared_ptr<AppDbTable::AppMasterCompeRaceData> compe_race;
        std::shared_ptr<AppDbTable::AppMasterCompeLeagueTypeData> compe_league_type;
    };

    /// How the battle ended. Teams go by their index.
    struct stBattleResultInfo {
        int ControllID = 0; ///< The player's own team.
        std::vector<std::pair<int, int64_t>> TeamScore;
        std::vector<std::pair<int, int64_t>> TeamLoseTime;
        std::map<int, eTeamStatus> TeamStatus;
        std::vector<float> Player_Hp;
        float ClaerTime = 0;
        std::map<int, int64_t> ActionCount; ///< By the team manager's kinds of action.
    };

    void OnConstructed() override;
    bool IsFadeInEnd() override;
    void FadeOutStart() override { StartFadeOut(); }
    bool IsFadeOutEnd() override;
    void Execution() override;
    void Release() override;

private:
    std::shared_ptr<AppResultSectionController> m_section_controller;
};
