/*
 * Builds the ranking's plates, slides them in from the last place to the first, and lets the
 * player follow the others. Create orders the teams by m_info.TeamLoseTime, makes a plate for a
 * team that has fighters and sets timers; OnEndTimer starts one plate's slide, and OnEndAnim and
 * OnEndAnim2 lead to on_shown. A press on a follow button goes through the room's member data to
 * the server, and the answer comes back through the delegate that Listen registers. Execution has
 * to be called repeatedly meanwhile, because it ends a request whose connection is lost.
 * CreatePlate also gathers the own player's name and icons in m_own_user.
 */
#include "battle/result/AppResultRankingPlates.h"

#include <algorithm>

#include "app/AppUIHelper.h"
#include "app/time/AppTimerNotify.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppCharacterScoreRankingObject.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/user/AppUserSummaryData.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using Front = AppFilterControl::eBackFilterFlgID;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;

/// The second plate's place; each after it one interval lower, and the first one interval higher.
constexpr float SECOND_PLATE_Y = 325.5f;
constexpr float SLIDE_STEP = 0.25f;
constexpr float SLIDE_START = 0.5f;
constexpr float NEXT_AFTER_SLIDES = 1.0f;
constexpr float NEXT_AFTER_FIRST_EFFECT = 1.0f;

constexpr int TEXT_FOLLOWED = 1405;
constexpr int TEXT_FOLLOW_OFFLINE = 1422;
constexpr int TEXT_FOLLOW_FAILED = 1426;

constexpr char PLATE_CLIP[] = "RankAnimation";
constexpr char FIRST_SCALE_CLIP[] = "RankStudiumResultUiScale";
constexpr char FIRST_RANK_CLIP[] = "FirstRankAnimation";

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

// Speed 0 holds a clip at its current pose and 1 lets it run; a missing player or clip is ignored.
void SetClipSpeed(const Ref<ClipPlayer>& player, const char* clip, float speed) {
    if (!player) return;
    if (auto* state = player->FindState(clip)) state->speed = speed;
}

} // namespace

// A team that is absent from the map counts as None, that is, as not having left.
AppResultRankingPlates::eTeamStatus AppResultRankingPlates::GetTeamStatus(int team) const {
    const auto found = m_info.TeamStatus.find(team);
    return found != m_info.TeamStatus.end() ? found->second : eTeamStatus::None;
}

void AppResultRankingPlates::Create(const stBattleResultInfo& info, std::shared_ptr<const AppBattleSetting> setting,
                                    stSetting plates) {
    m_info = info;
    m_setting = std::move(setting);
    m_plates = std::move(plates);
    m_button_team_index.clear();
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(FOLLOW_BUTTON_GROUP);
    hub.CreateGroup(FOLLOW_BUTTON_GROUP, Bind(this, &AppResultRankingPlates::OnSelFriendButton));
    if (!m_setting || !m_plates.origin) return;

    // Team numbers come from the result, so they are checked against the setting's length before
    // they are used as an index.
    const auto slot_of = [&](int team) -> const AppBattleSetting::stTeamSetting* {
        return team >= 0 && team < m_setting->m_TeamSetting.Length() ? &m_setting->m_TeamSetting[team] : nullptr;
    };
    // The ids are gathered first so that the fighters' rows are fetched in one call. -1 marks an
    // empty fighter place, and two teams with the same fighter put its id in twice.
    std::vector<int> ids;
    for (const auto& [team, lose_time] : m_info.TeamLoseTime) {
        const auto* slot = slot_of(team);
        if (!slot || slot->characterId_1 == -1) continue;
        ids.push_back(slot->characterId_1);
        if (slot->characterId_2 != -1) ids.push_back(slot->characterId_2);
    }
    m_masters = AppMasterCharaDataHelper::Get(ids);

    // Equal lose times share the place of the first of them; a team without fighters takes no place.
    const int count = static_cast<int>(m_info.TeamLoseTime.size());
    // The list keeps one entry for each team in TeamLoseTime, so a team without a plate leaves a
    // null that later users have to check.
    m_ranking_obj_list.assign(count, nullptr);
    int rank = 0;
    int64_t previous_lose_time = 0;
    for (int k = 0; k < count; ++k) {
        const auto* slot = slot_of(m_info.TeamLoseTime[k].first);
        if (!slot || slot->characterId_1 == -1) continue;
        const int64_t lose_time = m_info.TeamLoseTime[k].second;
        // Rank is the zero-based index of the first team with that time: 900, 700, 700, 300 give
        // 0, 1, 1, 3. A first team with time 0 matches the starting value and rightly keeps rank
        // 0.
        if (lose_time != previous_lose_time) rank = k;
        previous_lose_time = lose_time;
        CreatePlate(k, rank);
    }
    // The rows are needed only while TakeIcon looks up names, so they are given back once the loop
    // is over.
    AppMasterCharaDataHelper::Delete(m_masters);
    m_masters = nullptr;
    // Falls 0.75 seconds after the first place begins to slide: with four teams and no delay, 4 ×
    // 0.25 + 1.0 = 2.0 against 3 × 0.25 + 0.5 = 1.25.
    AppTimerNotify::Add(static_cast<float>(count) * SLIDE_STEP + NEXT_AFTER_SLIDES + m_plates.delay,
                        Bind(this, &AppResultRankingPlates::OnEndAnim));
}

void AppResultRankingPlates::CreatePlate(int index, int rank) {
    const int team = m_info.TeamLoseTime[index].first;
    const AppBattleSetting::stTeamSetting& slot = m_setting->m_TeamSetting[team];
    // The first plate is the origin itself and later ones are clones of it, made when it may
    // already be filled. What differs between teams therefore has to be set again on the clone.
    const Ref<SceneObject> object = index == 0 ? m_plates.origin : Clone(m_plates.origin);
    const auto plate = object ? object->GetComponent<AppCharacterScoreRankingObject>() : nullptr;
    if (!plate) return;
    object->SetActive(true);
    object->GetTransform()->SetParent(m_plates.parent, false);
    object->GetTransform()->SetLocalScale({1, 1, 1});
    // Every plate one interval below the one before: the first one too, which would otherwise lie under the third.
    const float y = SECOND_PLATE_Y - SCORE_OBJECT_INTERVAL * static_cast<float>(index - 1);
    object->GetTransform()->SetLocalPosition({0, y, 0});

    const bool is_own = team == m_info.ControllID;
    const eTeamStatus status = GetTeamStatus(team);
    // A team's own leaving status comes first; after that, IsOwnRetire() takes the place away from
    // the remaining teams. The first-place effect is asked for only when the top plate shows a
    // real rank.
    if (status != eTeamStatus::None) {
        plate->SetRank(AppCharacterScoreRankingObject::RANK_RETIRED, is_own);
    } else if (IsOwnRetire()) {
        plate->SetRank(AppCharacterScoreRankingObject::RANK_NO_PLACE, is_own);
    } else {
        plate->SetRank(rank, is_own);
        if (index == 0) m_is_need_1st_eff = true;
    }

    std::string icon_name;
    plate->SetMainCharacterSprite(TakeIcon(slot.characterId_1, icon_name));
    if (is_own) m_own_user.m_player_icon1_name = icon_name;
    if (slot.characterId_2 != -1) {
        plate->SetSubCharacterSprite(TakeIcon(slot.characterId_2, icon_name));
        if (is_own) m_own_user.m_player_icon2_name = icon_name;
    } else {
        plate->HideSubCharacter();
        // Cleared so that a second fighter from an earlier Create does not linger in the own
        // player's data.
        if (is_own) m_own_user.m_player_icon2_name.clear();
    }
    const Color color = AppUIHelper::GetPlayerColor(team);
    plate->SetIconsColor(color.r, color.g, color.b, color.a);
    plate->SetNameText(slot.player_name);
    if (is_own) m_own_user.m_user_name = slot.player_name;
    plate->SetBaseSprite(is_own ? 0 : 1);

    const bool follow = !is_own && !slot.bcpu && IsEnableFollow(team);
    if (plate->FollowButton) {
        const Ref<SceneObject> button = plate->FollowButton->GetSceneObject();
        // Set in both cases, because a clone may have inherited the other state.
        button->SetActive(follow);
        if (follow) {
            // This pair leads from the pressed button back to its team, and from the team to the
            // button that is to be switched off.
            m_button_team_index.emplace_back(button, team);
            AppButtonEventManager::Instance().RegistButton(FOLLOW_BUTTON_GROUP, team, button);
        }
    }
    const auto summary = GetSummaryData(team);
    // A team with no member in the room has no summary and shows level 0.
    plate->SetLevel(summary ? summary->m_player_level : 0);

    if (index == 0 && m_is_need_1st_eff && plate->FirstRankAnimComp) plate->FirstRankAnimComp->Play(FIRST_SCALE_CLIP);
    if (plate->PlateAnimComp) {
        // The clip is started and then frozen, so the plate waits in its opening pose until
        // OnEndTimer sets the speed to 1.
        plate->PlateAnimComp->Play(PLATE_CLIP);
        SetClipSpeed(plate->PlateAnimComp, PLATE_CLIP, 0);
    }
    m_ranking_obj_list[index] = plate;
    // The last place slides in first.
    const int count = static_cast<int>(m_info.TeamLoseTime.size());
    // With four teams and no delay, index 3 starts at 0.5 seconds and index 0 at 3 × 0.25 + 0.5 =
    // 1.25.
    AppTimerNotify::Add(static_cast<float>(count - 1 - index) * SLIDE_STEP + SLIDE_START + m_plates.delay,
                        Bind(this, &AppResultRankingPlates::OnEndTimer), index);
}

Ref<Sprite> AppResultRankingPlates::TakeIcon(int chara_id, std::string& name) {
    const auto found =
        std::ranges::find_if(m_masters, [chara_id](const auto& row) { return row && row->id == chara_id; });
    // Emptied before the search ends, so an unknown fighter leaves no name from the previous
    // lookup with the caller.
    name.clear();
    if (found == m_masters.end()) return nullptr;
    name = (*found)->resource_idstr;
    // Noted once per GetSprite call, duplicates included, since one release is due for each
    // reference taken.
    m_used_sprites.push_back(name);
    return AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, name, eIconSize::M);
}

void AppResultRankingPlates::ReleaseUsedSprites(Array<std::string>& names) {
    if (names) {
        for (const std::string& name : names) {
            AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, name, eIconSize::M);
        }
    }
    // Dropping the list makes a second call do nothing, so no reference is given back twice.
    names = nullptr;
}

void AppResultRankingPlates::OnEndTimer(const std::any& index) {
    const int* k = std::any_cast<int>(&index);
    if (!k || *k < 0 || *k >= std::ssize(m_ranking_obj_list) || !m_ranking_obj_list[*k]) return;
    Vexa::AudioManager::PlaySE("se_s_r_rank_slide1", -1);
    SetClipSpeed(m_ranking_obj_list[*k]->PlateAnimComp, PLATE_CLIP, 1);
}

void AppResultRankingPlates::OnEndAnim(const std::any&) {
    const auto first = m_ranking_obj_list.empty() ? nullptr : m_ranking_obj_list.front();
    // Without a first-place effect on_shown follows at once; with it, one second later.
    if (!m_is_need_1st_eff || !first) return OnEndAnim2({});
    Vexa::AudioManager::PlaySE("se_s_r_rank_first", -1);
    if (first->RankNumAnimComp) first->RankNumAnimComp->Play(FIRST_RANK_CLIP);
    AppTimerNotify::Add(NEXT_AFTER_FIRST_EFFECT, Bind(this, &AppResultRankingPlates::OnEndAnim2));
}

void AppResultRankingPlates::OnEndAnim2(const std::any&) {
    m_plates.on_shown();
}

void AppResultRankingPlates::Execution() {
    // A lost connection may mean that the answer never comes, so the filter over the screen is
    // lifted here. Clearing the flag keeps the message from opening again on the next call.
    if (!m_is_req_friend || NetStatus().IsActivateNet()) return;
    AppFilterControl::HideBackFilter(Front::Http);
    m_is_req_friend = false;
    OpenMessageBoxYes(TEXT_FOLLOW_OFFLINE);
}

void AppResultRankingPlates::Release() {
    StopListening();
    AppButtonEventManager::Instance().DeleteGroup(FOLLOW_BUTTON_GROUP);
    m_button_team_index.clear();
}

// Following

void AppResultRankingPlates::Listen(std::string_view id) {
    // Removes an earlier registration first, as only the latest id is remembered for removal.
    StopListening();
    m_listener = id;
    AppNetContainerStatusManager::stDelegateInfo listeners;
    listeners.on_req_friend_received = Bind(this, &AppResultRankingPlates::RequestFriendRequestDone);
    NetStatus().RegistDelegate(m_listener, listeners, {});
}

void AppResultRankingPlates::StopListening() {
    if (m_listener.empty()) return;
    NetStatus().RemoveDelegate(std::exchange(m_listener, {}));
}

// Finds the member whose slot in the room equals the team number and returns a new copy of its
// data, so changes to it do not reach the room. Callers have to expect null: no room, a negative
// team, or nobody in that slot.
std::shared_ptr<AppUserSummaryData> AppResultRankingPlates::GetSummaryData(int team) {
    const RoomPtr& room = AppNetContainer::GetInstance().GetCurRoom();
    if (!room || team < 0) return nullptr;
    for (const MemberPtr& member : room->GetMemberList()) {
        if (!member || member->GetSlotInRoom() != team) continue;
        return std::make_shared<AppUserSummaryData>(member->GetUserSummaryData());
    }
    return nullptr;
}

bool AppResultRankingPlates::IsEnableFollow(int team) {
    const auto summary = GetSummaryData(team);
    return summary && summary->m_user_id != ERROR_USER_ID &&
           summary->m_follow_type != AppDataConst::eFollowType::Follow &&
           summary->m_follow_type != AppDataConst::eFollowType::Mutual;
}

// Turns the server's code into a message id: E1041 gives 1404, and an unlisted code gives
// TEXT_FOLLOW_FAILED. Only S0000 gives TEXT_FOLLOWED, which RequestFriendRequestDone relies on to
// recognise success.
int AppResultRankingPlates::FollowAnswerText(const std::string& code) {
    static const std::pair<const char*, int> TEXTS[] = {{"S0000", TEXT_FOLLOWED}, {"E0005", 1412}, {"E1041", 1404},
                                                        {"E1042", 1403},          {"E1043", 1402}, {"E1044", 1401}};
    for (const auto& [known, text] : TEXTS) {
        if (code == known) return text;
    }
    return TEXT_FOLLOW_FAILED;
}

void AppResultRankingPlates::OnSelFriendButton(const AppButtonEvent::stEventInfo& info) {
    const auto found =
        std::ranges::find_if(m_button_team_index, [&](const auto& entry) { return entry.first == info.button; });
    if (found == m_button_team_index.end()) return;
    // Holds the team number, not an account's id, and keeps it until the answer arrives.
    m_player_id = found->second;
    RequestFriendRequest();
}

void AppResultRankingPlates::RequestFriendRequest() {
    const auto summary = GetSummaryData(m_player_id);
    if (!summary || summary->m_player_id.empty()) return;
    if (!NetStatus().IsActivateNet()) return OpenMessageBoxYes(TEXT_FOLLOW_OFFLINE);
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Front::Http, "", true);
    // Filter and flag are set before the request goes out, so an answer finds them in place to
    // undo.
    m_is_req_friend = true;
    // The answer that counts comes with the friend lists, to the listener.
    AppNetContainer::GetInstance().ReqFriend(summary->m_user_id, Bind(this, [](int) {}));
}

void AppResultRankingPlates::RequestFriendRequestDone(const AppNetReceivedReqFriend& reply) {
    // The filter is lifted before the answer is looked at, so that even an empty code, which shows
    // no message, leaves the screen usable.
    AppFilterControl::HideBackFilter(Front::Http);
    m_is_req_friend = false;
    const int team = std::exchange(m_player_id, -1);
    if (reply.m_req_friend_result_code.empty()) return;
    const int text = FollowAnswerText(reply.m_req_friend_result_code);
    // The button disappears only on success; after another answer the player can try again.
    if (text == TEXT_FOLLOWED) SetFollowButtonOff(team);
    OpenMessageBoxYes(text);
}

void AppResultRankingPlates::SetFollowButtonOff(int team) {
    const auto found = std::ranges::find(m_button_team_index, team, &std::pair<Ref<SceneObject>, int>::second);
    if (found != m_button_team_index.end() && found->first) found->first->SetActive(false);
}

void AppResultRankingPlates::OpenMessageBoxYes(int text) {
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(text), Bind(this, &AppResultRankingPlates::OnClickMessageBoxYes));
}

void AppResultRankingPlates::OnClickMessageBoxYes(AppMessageBoxButton::eButtonID) {
    // The handle from ShowYes is not kept, so closing goes through HideAll, which is not limited
    // to this box.
    AppMessageBox::HideAll();
}
