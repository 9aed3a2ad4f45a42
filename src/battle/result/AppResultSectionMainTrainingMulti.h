#pragma once

#include <memory>
#include <vector>

#include "app/room/AppRoomBattle.h"
#include "battle/result/AppResultSections.h"
#include "ui/dialog/AppMessageBox.h"

class AppBattleSetting;
class AppResultRankingPlates;

/// The ranking after a training battle between players: a plate a team, sliding in from the last place up, a follow
/// button for each other player, and Next, which waits until the host has opened the room again.
class AppResultSectionMainTrainingMulti : public AppResultSectionMainBase {
public:
    using stBattleResultInfo = AppRoomResult::stBattleResultInfo;
    using eTeamStatus = AppRoomResult::eTeamStatus;

    static constexpr char LISTENER_NAME[] = "AppResultSectionMainTrainingMulti";

    AppResultSectionMainTrainingMulti(Ref<AppResultControlBase> control, stBattleResultInfo info,
                                      std::shared_ptr<const AppBattleSetting> setting);

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;

    void PreparationNextBattle();
    void UpdateNextButtonStyle();
    void SendNetRoomData();
    void OnSendRoomData(int result);
    void OnEndMessageBoxSendRoomData(AppMessageBoxButton::eButtonID id);
    void OnPlatesShown();

    /// The ranking's plates and their follow buttons.
    const std::shared_ptr<AppResultRankingPlates>& GetPlates() const { return m_plates; }

private:
    std::shared_ptr<const AppBattleSetting> m_setting;
    stBattleResultInfo m_info;
    Ref<AppResultControl> m_menu_com_result;
    std::shared_ptr<AppResultRankingPlates> m_plates;
    bool m_is_selected = false;
    bool m_is_own_retire = false;
    bool m_is_send_room_data = false;
};
