#include "battle/result/AppResultSectionMainTrainingMulti.h"

#include "app/AppUIHelper.h"
#include "app/time/AppTimerNotify.h"
#include "base/Format.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/result/AppCharacterScoreRankingObject.h"
#include "battle/result/AppResultControl.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "net/http/requests/FriendRequests.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "sound/AudioManager.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/user/AppUserSummaryData.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"

namespace {

using eTeamStatus = AppRoomResult::eTeamStatus;
using Front = AppFilterControl::eBackFilterFlgID;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;

constexpr float FIRST_PLATE_Y = 325.5f;
constexpr float SLIDE_STEP = 0.25f;
constexpr float SLIDE_START = 0.5f;
constexpr float NEXT_AFTER_SLIDES = 1.0f;
constexpr float NEXT_AFTER_FIRST_EFFECT = 1.0f;

/// The end section's place in the result flow: loading, main, end, error.
constexpr int END_SECTION = 2;

constexpr int TEXT_CONNECTION_ERROR = 104;
constexpr int TEXT_FOLLOWED = 1405;
constexpr int TEXT_FOLLOW_OFFLINE = 1422;
constexpr int TEXT_FOLLOW_FAILED = 1426;

constexpr char PLATE_CLIP[] = "RankAnimation";
constexpr char FIRST_SCALE_CLIP[] = "RankStudiumResultUiScale";
constexpr char FIRST_RANK_CLIP[] = "FirstRankAnimation";

AppNetContainerStatusManager& NetStatus() {
    return AppNetContainerStatusManager::Instance();
}

void SetClipSpeed(const Ref<ClipPlayer>& player, const char* clip, float speed) {
    if (!player) return;
    if (auto* state = player->FindState(clip)) state->speed = speed;
}

/// The message of a follow's answer, by its result code.
int FollowAnswerText(const std::string& code) {
    static const std::pair<const char*, int> TEXTS[] = {{"S0000", TEXT_FOLLOWED}, {"E0005", 1412}, {"E1041", 1404},
                                                        {"E1042", 1403},          {"E1043", 1402}, {"E1044", 1401}};
    for (const auto& [known, text] : TEXTS) {
        if (code == known) return text;
    }
    return TEXT_FOLLOW_FAILED;
}

} // namespace

AppResultSectionMainTrainingMulti::AppResultSectionMainTrainingMulti(Ref<AppResultControlBase> control,
                                                                     stBattleResultInfo info,
                                                                     std::shared_ptr<const AppBattleSetting> setting)
    : AppResultSectionMainBase(control),
      m_setting(std::move(setting)),
      m_info(std::move(info)),
      m_menu_com_result(control.As<AppResultControl>()) {}

AppResultSectionMainTrainingMulti::eTeamStatus AppResultSectionMainTrainingMulti::GetTeamStatus(int team) const {
    const auto found = m_info.TeamStatus.find(team);
    return found != m_info.TeamStatus.end() ? found->second : eTeamStatus::None;
}

void AppResultSectionMainTrainingMulti::InitializeExecution() {
    AppResultSectionMainBase::InitializeExecution();
    AppButtonEventManager::Instance().SetActiveButtonWork(true);
    if (!m_menu_com_result) return;
    m_menu_com_result->HiddenNextButton();
    m_menu_com_result->HiddenContinueButton();
    m_menu_com_result->GetSceneObject()->SetActive(true);
    m_menu_com_result->ShowRankingList();

    m_is_send_room_data = false;
    PreparationNextBattle();
    UpdateNextButtonStyle();
    m_is_own_retire = GetTeamStatus(m_info.ControllID) == eTeamStatus::Retire;
    CreateScoreObjects(m_is_own_retire);
}

// The way on

void AppResultSectionMainTrainingMulti::PreparationNextBattle() {
    if (!NetStatus().IsActivateNet() || m_is_own_retire) return;
    NetStatus().SetMemberDataStandby(false);
    NetStatus().SendSelfMemberData({});
    SendNetRoomData();
}

void AppResultSectionMainTrainingMulti::SendNetRoomData() {
    if (m_is_send_room_data || m_is_own_retire || !NetStatus().IsHost()) return;
    AppNetRoomData* const room_data = NetStatus().GetRoomData();
    if (!room_data) return NetStatus().RequestDisactivateNet();
    room_data->data.trans_battle = false;
    m_is_send_room_data = true;
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Clear, Front::Http, "", true, false);
    NetStatus().SendRoomData(Bind(this, &AppResultSectionMainTrainingMulti::OnSendRoomData));
}

void AppResultSectionMainTrainingMulti::OnSendRoomData(int result) {
    m_is_send_room_data = false;
    AppFilterControl::HideBackFilter(Front::Http);
    if (result == 0) return;
    NetStatus().RequestDisactivateNet();
    AppMessageBox::ShowYes("", Format(AppLocalize::GetMsg(TEXT_CONNECTION_ERROR), ""),
                           Bind(this, &AppResultSectionMainTrainingMulti::OnEndMessageBoxSendRoomData));
}

void AppResultSectionMainTrainingMulti::OnEndMessageBoxSendRoomData(AppMessageBoxButton::eButtonID) {
    AppMessageBox::HideAll();
}

void AppResultSectionMainTrainingMulti::UpdateNextButtonStyle() {
    if (!m_menu_com_result) return;
    if (!NetStatus().IsActivateNet() || m_is_own_retire) return m_menu_com_result->SetEnableNextButton(true);
    if (m_is_send_room_data) return m_menu_com_result->SetEnableNextButton(false);
    const AppNetRoomData* room_data = NetStatus().GetRoomData();
    if (!room_data) return m_menu_com_result->SetEnableNextButton(false);
    m_menu_com_result->SetEnableNextButton(!room_data->data.trans_battle);
    if (room_data->data.trans_battle && NetStatus().IsHost()) SendNetRoomData();
}

void AppResultSectionMainTrainingMulti::Execution() {
    if (!m_is_selected && m_menu_com_result) {
        if (m_menu_com_result->IsNextButtonSelected()) {
            if (m_is_own_retire) NetStatus().RequestDisactivateNet();
            RequestChangeSection(END_SECTION);
            m_is_selected = true;
        } else {
            UpdateNextButtonStyle();
        }
    }
    if (m_is_req_friend && !NetStatus().IsActivateNet()) {
        AppFilterControl::HideBackFilter(Front::Http);
        m_is_req_friend = false;
        OpenMessageBoxYes(AppLocalize::GetMsg(TEXT_FOLLOW_OFFLINE));
    }
}

void AppResultSectionMainTrainingMulti::Terminate() {
    AppResultSectionMainBase::Terminate();
    m_menu_com_result = nullptr;
    m_setting = nullptr;
}

// The plates

void AppResultSectionMainTrainingMulti::CreateScoreObjects(bool is_own_retire) {
    m_button_team_index.clear();
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(FOLLOW_BUTTON_GROUP);
    hub.CreateGroup(FOLLOW_BUTTON_GROUP, Bind(this, &AppResultSectionMainTrainingMulti::OnSelButton));
    if (!m_menu_com_result || !m_setting) return;

    const auto slot_of = [&](int team) -> const AppBattleSetting::stTeamSetting* {
        return team >= 0 && team < m_setting->m_TeamSetting.Length() ? &m_setting->m_TeamSetting[team] : nullptr;
    };
    std::vector<int> ids;
    for (const auto& [team, lose_time] : m_info.TeamLoseTime) {
        const auto* slot = slot_of(team);
        if (!slot || slot->characterId_1 == -1) continue;
        ids.push_back(slot->characterId_1);
        if (slot->characterId_2 != -1) ids.push_back(slot->characterId_2);
    }
    const auto masters = AppMasterCharaDataHelper::Get(ids);
    const auto icon_of = [&](int id, std::vector<std::string>& names) -> Ref<Sprite> {
        const auto found = std::ranges::find_if(masters, [id](const auto& row) { return row && row->id == id; });
        if (found == masters.end()) return nullptr;
        const std::string& name = (*found)->resource_idstr;
        if (std::ranges::find(names, name) == names.end()) names.push_back(name);
        return AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::CharacterIcon, name, eIconSize::M);
    };

    const int count = static_cast<int>(m_info.TeamLoseTime.size());
    m_ranking_obj_list.assign(count, nullptr);
    std::vector<std::string> names;
    int rank = 0;
    int64_t previous_lose_time = 0;
    const Ref<SceneObject> origin = m_menu_com_result->GetRankObjectOrigin();
    const Ref<Transform> parent = m_menu_com_result->GetScoreObjectParent();
    for (int k = 0; k < count; ++k) {
        const auto [team, lose_time] = m_info.TeamLoseTime[k];
        const auto* slot = slot_of(team);
        if (!slot || slot->characterId_1 == -1 || !origin) continue;

        const Ref<SceneObject> object = k == 0 ? origin : Clone(origin);
        const auto plate = object ? object->GetComponent<AppCharacterScoreRankingObject>() : nullptr;
        if (!plate) continue;
        object->SetActive(true);
        object->GetTransform()->SetParent(parent, false);
        object->GetTransform()->SetLocalScale({1, 1, 1});
        // Every plate one step below the one before: the first one too, which would otherwise lie under the third.
        const float y = FIRST_PLATE_Y - SCORE_OBJECT_INTERVAL * static_cast<float>(k - 1);
        object->GetTransform()->SetLocalPosition({0, y, 0});

        // Equal lose times share the place of the first of them.
        if (lose_time != previous_lose_time) rank = k;
        previous_lose_time = lose_time;
        const bool is_own = team == m_info.ControllID;
        const eTeamStatus status = GetTeamStatus(team);
        if (status != eTeamStatus::None) {
            plate->SetRank(AppCharacterScoreRankingObject::RANK_RETIRED, is_own);
        } else if (is_own_retire) {
            plate->SetRank(AppCharacterScoreRankingObject::RANK_NO_PLACE, is_own);
        } else {
            plate->SetRank(rank, is_own);
            if (k == 0) m_is_need_1st_eff = true;
        }

        plate->SetMainCharacterSprite(icon_of(slot->characterId_1, names));
        if (slot->characterId_2 != -1) {
            plate->SetSubCharacterSprite(icon_of(slot->characterId_2, names));
        } else {
            plate->HideSubCharacter();
        }
        const Color color = AppUIHelper::GetPlayerColor(team);
        plate->SetIconsColor(color.r, color.g, color.b, color.a);
        plate->SetNameText(slot->player_name);
        plate->SetBaseSprite(is_own ? 0 : 1);

        const bool follow = !is_own && !slot->bcpu && IsEnableFollow(team);
        const auto summary = GetSummaryData(team);
        plate->SetLevel(summary ? summary->m_player_level : 0);
        if (plate->FollowButton) {
            const Ref<SceneObject> button = plate->FollowButton->GetSceneObject();
            button->SetActive(follow);
            if (follow) {
                m_button_team_index.emplace_back(button, team);
                hub.RegistButton(FOLLOW_BUTTON_GROUP, team, button);
            }
        }

        if (k == 0 && m_is_need_1st_eff && plate->FirstRankAnimComp) plate->FirstRankAnimComp->Play(FIRST_SCALE_CLIP);
        if (plate->PlateAnimComp) {
            plate->PlateAnimComp->Play(PLATE_CLIP);
            SetClipSpeed(plate->PlateAnimComp, PLATE_CLIP, 0);
        }
        m_ranking_obj_list[k] = plate;
        // The last place slides in first.
        AppTimerNotify::Add(static_cast<float>(count - 1 - k) * SLIDE_STEP + SLIDE_START,
                            Bind(this, &AppResultSectionMainTrainingMulti::OnEndTimer), k);
    }
    AppMasterCharaDataHelper::Delete(masters);
    AppTimerNotify::Add(static_cast<float>(count) * SLIDE_STEP + NEXT_AFTER_SLIDES,
                        Bind(this, &AppResultSectionMainTrainingMulti::OnEndAnim));
    m_use_sprite_list = Array<std::string>(names);
}

void AppResultSectionMainTrainingMulti::OnEndTimer(const std::any& index) {
    const int* k = std::any_cast<int>(&index);
    if (!k || *k < 0 || *k >= std::ssize(m_ranking_obj_list) || !m_ranking_obj_list[*k]) return;
    Vexa::AudioManager::PlaySE("se_s_r_rank_slide1", -1);
    SetClipSpeed(m_ranking_obj_list[*k]->PlateAnimComp, PLATE_CLIP, 1);
}

void AppResultSectionMainTrainingMulti::OnEndAnim(const std::any&) {
    const auto first = m_ranking_obj_list.empty() ? nullptr : m_ranking_obj_list.front();
    if (!m_is_need_1st_eff || !first) return OnEndAnim2({});
    Vexa::AudioManager::PlaySE("se_s_r_rank_first", -1);
    if (first->RankNumAnimComp) first->RankNumAnimComp->Play(FIRST_RANK_CLIP);
    AppTimerNotify::Add(NEXT_AFTER_FIRST_EFFECT, Bind(this, &AppResultSectionMainTrainingMulti::OnEndAnim2));
}

void AppResultSectionMainTrainingMulti::OnEndAnim2(const std::any&) {
    if (m_menu_com_result) m_menu_com_result->ShowNextButton();
}

// Following

std::shared_ptr<AppUserSummaryData> AppResultSectionMainTrainingMulti::GetSummaryData(int team) const {
    const RoomPtr& room = AppNetContainer::GetInstance().GetCurRoom();
    if (!room || team < 0) return nullptr;
    for (const MemberPtr& member : room->GetMemberList()) {
        if (!member || member->GetSlotInRoom() != team) continue;
        return std::make_shared<AppUserSummaryData>(member->GetUserSummaryData());
    }
    return nullptr;
}

bool AppResultSectionMainTrainingMulti::IsEnableFollow(int team) const {
    const auto summary = GetSummaryData(team);
    return summary && summary->m_user_id != ERROR_USER_ID &&
           summary->m_follow_type != AppDataConst::eFollowType::Follow &&
           summary->m_follow_type != AppDataConst::eFollowType::Mutual;
}

void AppResultSectionMainTrainingMulti::OnSelButton(const AppButtonEvent::stEventInfo& info) {
    const auto found =
        std::ranges::find_if(m_button_team_index, [&](const auto& entry) { return entry.first == info.button; });
    if (found == m_button_team_index.end()) return;
    m_player_id = found->second;
    RequestFriendRequest();
}

void AppResultSectionMainTrainingMulti::RequestFriendRequest() {
    const auto summary = GetSummaryData(m_player_id);
    if (!summary) return;
    if (!NetStatus().IsActivateNet()) return OpenMessageBoxYes(AppLocalize::GetMsg(TEXT_FOLLOW_OFFLINE));
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, Front::Http, "", true);
    m_is_req_friend = true;
    AppNetContainerStatusManager::stDelegateInfo listeners;
    listeners.on_req_friend_received = Bind(this, &AppResultSectionMainTrainingMulti::RequestFriendRequestDone);
    NetStatus().RegistDelegate(LISTENER_NAME, listeners, {});
    AppNetContainer::GetInstance().ReqFriend(summary->m_user_id,
                                             Bind(this, &AppResultSectionMainTrainingMulti::OnReqFriend));
}

void AppResultSectionMainTrainingMulti::OnReqFriend(int) {
    // The answer that counts comes with the friend lists.
}

void AppResultSectionMainTrainingMulti::RequestFriendRequestDone(const AppNetReceivedReqFriend& reply) {
    AppFilterControl::HideBackFilter(Front::Http);
    m_is_req_friend = false;
    const int team = std::exchange(m_player_id, -1);
    if (reply.m_req_friend_result_code.empty()) return;
    const int text = FollowAnswerText(reply.m_req_friend_result_code);
    if (text == TEXT_FOLLOWED) SetFollowButtonOff(team);
    OpenMessageBoxYes(AppLocalize::GetMsg(text));
    NetStatus().RemoveDelegate(LISTENER_NAME);
}

void AppResultSectionMainTrainingMulti::SetFollowButtonOff(int team) {
    const auto found = std::ranges::find(m_button_team_index, team, &std::pair<Ref<SceneObject>, int>::second);
    if (found != m_button_team_index.end() && found->first) found->first->SetActive(false);
}

void AppResultSectionMainTrainingMulti::OpenMessageBoxYes(const std::string& text) {
    AppMessageBox::ShowYes("", text, Bind(this, &AppResultSectionMainTrainingMulti::OnClickMessageBoxYes));
}

void AppResultSectionMainTrainingMulti::OnClickMessageBoxYes(AppMessageBoxButton::eButtonID) {
    AppMessageBox::HideAll();
}
