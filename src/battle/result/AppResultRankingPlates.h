#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/room/AppRoomBattle.h"
#include "base/Array.h"
#include "base/Delegate.h"
#include "base/Shared.h"
#include "battle/result/AppCompetitionRewardComponent.h"
#include "engine/scene/Ref.h"
#include "storage/rows/RowsFwd.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppMessageBox.h"

class AppBattleSetting;
class AppCharacterScoreRankingObject;
class AppUserSummaryData;
class Sprite;
class SceneObject;
class Transform;
struct AppNetReceivedReqFriend;

/// The ranking after a battle between players, as the results of multi training and of the ranked modes show it: a
/// plate a team from the winner down, each sliding in from the last place up, the winner's celebrated, and a follow
/// button on the plate of each other player who may still be followed, which asks the realtime server.
class AppResultRankingPlates : public Shared {
public:
    using stBattleResultInfo = AppRoomResult::stBattleResultInfo;
    using eTeamStatus = AppRoomResult::eTeamStatus;

    static constexpr int FOLLOW_BUTTON_GROUP = 235;
    static constexpr float SCORE_OBJECT_INTERVAL = 210.0f;
    static constexpr int64_t ERROR_USER_ID = 0;

    struct stSetting {
        Ref<SceneObject> origin; ///< The plate that the others are copied from; it becomes the first itself.
        Ref<Transform> parent;
        float delay = 0;           ///< Added to every step of the slide-in.
        Delegate<void()> on_shown; ///< The plates are in: the way on may open.
    };

    /// Builds the plates and starts their slide-in. A team that retired leaves nobody a place.
    void Create(const stBattleResultInfo& info, std::shared_ptr<const AppBattleSetting> setting, stSetting plates);

    /// Hears the realtime server's answers to follows under `id`, until `StopListening`.
    void Listen(std::string_view id);
    void StopListening();
    /// Once a frame: a follow whose connection went meanwhile is answered here.
    void Execution();
    void Release();

    eTeamStatus GetTeamStatus(int team) const;
    bool IsOwnRetire() const { return GetTeamStatus(m_info.ControllID) == eTeamStatus::Retire; }
    /// The own player as its plate shows it: the name and the two fighters' icons, empty for no partner.
    const AppResultUserInfo& GetOwnUser() const { return m_own_user; }
    /// The icons whose sprites the plates took, one entry a reference, for whoever releases them.
    Array<std::string> TakeUsedSprites() { return Array<std::string>(std::exchange(m_used_sprites, {})); }
    /// Gives back one reference a name of those, and forgets them.
    static void ReleaseUsedSprites(Array<std::string>& names);
    /// By the hand-over's order; a team without fighters has no plate.
    const std::vector<Ref<AppCharacterScoreRankingObject>>& GetRankingObjects() const { return m_ranking_obj_list; }

    // Following

    /// The profile of the room's member in that place, if there is one.
    static std::shared_ptr<AppUserSummaryData> GetSummaryData(int team);
    static bool IsEnableFollow(int team);
    /// The message that answers a follow's result code.
    static int FollowAnswerText(const std::string& code);

    void OnSelFriendButton(const AppButtonEvent::stEventInfo& info);
    /// The follow waits for no player.
    void ForgetChosen() { m_player_id = -1; }
    void RequestFriendRequest();
    void RequestFriendRequestDone(const AppNetReceivedReqFriend& reply);
    void SetFollowButtonOff(int team);

private:
    void CreatePlate(int index, int rank);
    /// Takes a reference on the fighter's icon, and gives its name.
    Ref<Sprite> TakeIcon(int chara_id, std::string& name);
    void OnEndTimer(const std::any& index);
    void OnEndAnim(const std::any&);
    void OnEndAnim2(const std::any&);
    void OpenMessageBoxYes(int text);
    void OnClickMessageBoxYes(AppMessageBoxButton::eButtonID id);

    stBattleResultInfo m_info;
    std::shared_ptr<const AppBattleSetting> m_setting;
    stSetting m_plates;
    Rows<AppDbTable::AppMasterCharaData> m_masters;
    std::vector<Ref<AppCharacterScoreRankingObject>> m_ranking_obj_list;
    std::vector<std::pair<Ref<SceneObject>, int>> m_button_team_index; ///< A follow button and its team.
    std::vector<std::string> m_used_sprites;
    AppResultUserInfo m_own_user;
    std::string m_listener;
    int m_player_id = -1;
    bool m_is_need_1st_eff = false;
    bool m_is_req_friend = false;
};
