#pragma once

#include <map>
#include <memory>
#include <vector>

#include "app/room/AppRoomBattle.h"
#include "battle/result/AppResultSections.h"
#include "engine/scene/SceneObject.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppMessageBox.h"

class AppBattleSetting;
class AppCharacterScoreRankingObject;
class AppUserSummaryData;
struct AppNetReceivedReqFriend;

/// The ranking after a training battle between players: a plate a team, sliding in from the last place up, a follow
/// button for each other player, and Next, which waits until the host has opened the room again.
class AppResultSectionMainTrainingMulti : public AppResultSectionMainBase {
public:
    using stBattleResultInfo = AppRoomResult::stBattleResultInfo;
    using eTeamStatus = AppRoomResult::eTeamStatus;

    static constexpr int FOLLOW_BUTTON_GROUP = 235;
    static constexpr float SCORE_OBJECT_INTERVAL = 210.0f;
    static constexpr int64_t ERROR_USER_ID = 0;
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

    void CreateScoreObjects(bool is_own_retire);
    void OnEndTimer(const std::any& index);
    void OnEndAnim(const std::any&);
    void OnEndAnim2(const std::any&);

    bool IsEnableFollow(int team) const;
    std::shared_ptr<AppUserSummaryData> GetSummaryData(int team) const;
    void OnSelButton(const AppButtonEvent::stEventInfo& info);
    void RequestFriendRequest();
    void OnReqFriend(int result);
    void RequestFriendRequestDone(const AppNetReceivedReqFriend& reply);
    void SetFollowButtonOff(int team);
    void OpenMessageBoxYes(const std::string& text);
    void OnClickMessageBoxYes(AppMessageBoxButton::eButtonID id);

    /// The status of a team; none for one that the hand-over does not name, such as an audience member's.
    eTeamStatus GetTeamStatus(int team) const;
    const std::vector<Ref<AppCharacterScoreRankingObject>>& GetRankingObjects() const { return m_ranking_obj_list; }

private:
    std::shared_ptr<const AppBattleSetting> m_setting;
    stBattleResultInfo m_info;
    Ref<AppResultControl> m_menu_com_result;
    std::vector<Ref<AppCharacterScoreRankingObject>> m_ranking_obj_list;
    std::vector<std::pair<Ref<SceneObject>, int>> m_button_team_index; ///< A follow button and its team.
    int m_player_id = -1;
    bool m_is_selected = false;
    bool m_is_need_1st_eff = false;
    bool m_is_own_retire = false;
    bool m_is_req_friend = false;
    bool m_is_send_room_data = false;
};
