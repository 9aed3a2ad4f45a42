/*
 * Runs a ranked result as a step machine. InitFirst takes the server's reply and the stadium's
 * rows out of the mailbox and readies the pages, SetData feeds the ranking, and repeated calls of
 * Execution move m_Rno onwards. RANKING, POINTS and REWARDS wait for a Next button, the steps
 * between them for the screen's clip to end. Reply and rows stay here until a later page opens and
 * is given them.
 */
#include "battle/result/AppResultControlRankStadium.h"

#include <algorithm>

#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "battle/result/AppResultPointRanking.h"
#include "battle/result/AppResultRewardRankStadium.h"
#include "battle/result/AppResultScoreRankingMenu2.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"

REGISTER_TYPE(AppResultControlRankStadium);

namespace {

/// The steps of the pages' sequence.
enum eStep {
    RANKING = 0,
    TO_POINTS = 1,
    POINTS = 10,
    TO_REWARDS = 11,
    REWARDS = 20,
    LEAVING = 21,
    FINISHED = 90,
};

} // namespace

void AppResultControlRankStadium::Describe(Fields<AppResultControlRankStadium>& fields) {
    using C = AppResultControlRankStadium;
    fields.Add("m_result_GameResult", &C::m_result_GameResult);
    fields.Add("m_result_PointRanking", &C::m_result_PointRanking);
    fields.Add("m_result_Rewards", &C::m_result_Rewards);
    fields.Add("m_screen_animation", &C::m_screen_animation);
    fields.Add("HIDE_OBJECT_LIST", &C::HIDE_OBJECT_LIST);
}

void AppResultControlRankStadium::InitFirst(const std::any& settings) {
    // The struct is static and outlives this control, so it is emptied here; otherwise an earlier
    // result's name and icons could show on the later pages.
    m_user_info = {};
    if (const auto* setting = std::any_cast<stSettingInfo>(&settings)) SetSettingInfo(*setting);
    SetMenuStatusID(eMenuStatusID::Invalid);
    // Asked before the pages are set up, because the ranking's button depends on the answer.
    m_ranking_only = !TakePosted();

    if (m_result_GameResult) {
        m_result_GameResult->InitFirst({});
        m_result_GameResult->Disp();
        if (m_ranking_only && IsOkAlone()) m_result_GameResult->SetButtonToOK();
        m_result_GameResult->HiddenNextButton();
    }
    if (m_result_PointRanking) {
        m_result_PointRanking->Preload();
        m_result_PointRanking->Hide();
    }
    if (m_result_Rewards) {
        PreloadRewardPage();
        m_result_Rewards->Hide();
    }
    m_Rno = RANKING;
}

// Only the battle's reply decides the returned value; missing rows leave the master info as it was
// and do not shorten the sequence. The pointer form of any_cast gives null for a payload of
// another type, which is then passed over instead of throwing.
bool AppResultControlRankStadium::TakePosted() {
    vqSendMessage& mailbox = vqSendMessage::GetInstance();
    vqSendMessage::stRequestInfo message;
    using eSendMesID = AppRoomResult::eSendMesID;
    bool replied = false;
    if (mailbox.GetId(AppRoomResult::MAILBOX, ToInt(eSendMesID::rankstadium_result), message)) {
        const auto* posted = std::any_cast<std::shared_ptr<AppRankStadiumEndResponseParam>>(&message.detail.data);
        if (posted && *posted) {
            *m_rankstadium_param = **posted;
            // Set after the assignment of the whole reply, which would otherwise overwrite these
            // copies with the posted lists.
            m_rankstadium_param->m_game_reward_list = (*posted)->m_game_reward_list.Copy();
            m_rankstadium_param->m_daily_reward_list = (*posted)->m_daily_reward_list.Copy();
            m_rankstadium_param->m_point_reward_list = (*posted)->m_point_reward_list.Copy();
            replied = true;
        }
    }
    if (mailbox.GetId(AppRoomResult::MAILBOX, ToInt(eSendMesID::rankstadium_master), message)) {
        if (const auto* posted = std::any_cast<stRankstadiumMasterInfo>(&message.detail.data)) {
            m_rankstadium_master_info = *posted;
        }
    }
    return replied;
}

// Of the three callbacks only onEvent does work: it leads the reward page's events to OnEventMenu.
void AppResultControlRankStadium::PreloadRewardPage() {
    const auto callbacks = Make<cCallbackInfo>();
    callbacks->onStandby = Bind(this, [](Ref<Component>) {});
    callbacks->onSelEnd = Bind(this, [](const std::any&) {});
    callbacks->onEvent = Bind(this, &AppResultControlRankStadium::OnEventMenu);
    if (const auto page = m_result_Rewards.As<AppResultRewardRankStadium>())
        page->Preload(stSettingInfo{callbacks, {}});
    InitDetailWindow();
}

void AppResultControlRankStadium::SetData(const AppRoomResult::stBattleResultInfo& info,
                                          std::shared_ptr<const AppBattleSetting> setting) {
    SetActive(true);
    if (m_result_GameResult) m_result_GameResult->SetData(info, std::move(setting));
    // Has to be set before the points page opens, since that page reads the flag in SetCounts
    // while it takes the reply.
    if (m_result_PointRanking) m_result_PointRanking->SetLeftEarlyByOthers(IsLeftEarlyByOthers(info));
}

// With ClaerTime 12, the own status None and another team's status set, this is true; at exactly
// 20 it is already false. An own team that is absent from the map counts as having stayed.
bool AppResultControlRankStadium::IsLeftEarlyByOthers(const AppRoomResult::stBattleResultInfo& info) {
    using eTeamStatus = AppRoomResult::eTeamStatus;
    if (info.ClaerTime >= LEAST_COUNTED_SECONDS) return false;
    const auto own = info.TeamStatus.find(info.ControllID);
    if (own != info.TeamStatus.end() && own->second != eTeamStatus::None) return false;
    return std::ranges::any_of(info.TeamStatus, [&](const auto& team) {
        return team.first != info.ControllID && team.second != eTeamStatus::None;
    });
}

// Makes at most one step per call, so the end takes further calls after the last clip: one turns
// LEAVING into FINISHED, the next sets m_finish.
void AppResultControlRankStadium::Execution() {
    switch (m_Rno) {
        case RANKING:
            if (!m_result_GameResult) {
                m_Rno = LEAVING;
                break;
            }
            m_result_GameResult->Execution();
            if (!m_result_GameResult->IsNextButtonSelected()) break;
            // Disabled as soon as the press is seen, so that no further press is taken while the
            // page's clip runs.
            m_result_GameResult->SetEnableNextButton(false);
            Play(eAnim::ScoreToOut);
            m_Rno = m_ranking_only ? LEAVING : TO_POINTS;
            break;
        case TO_POINTS:
            if (IsAnimationPlaying()) break;
            if (m_result_GameResult) m_result_GameResult->Hide();
            OpenPage(m_result_PointRanking);
            Play(eAnim::ResultToIn);
            m_Rno = POINTS;
            break;
        case POINTS:
            // A missing page has no button to wait for, so the sequence moves on to the rewards
            // instead of hanging here.
            if (m_result_PointRanking && !m_result_PointRanking->IsNextButtonSelected()) break;
            if (m_result_PointRanking) m_result_PointRanking->SetEnableNextButton(false);
            Play(eAnim::ResultToOut);
            m_Rno = TO_REWARDS;
            break;
        case TO_REWARDS:
            if (IsAnimationPlaying()) break;
            if (m_result_PointRanking) m_result_PointRanking->Hide();
            OpenPage(m_result_Rewards);
            Play(eAnim::RewardsToIn);
            m_Rno = REWARDS;
            break;
        case REWARDS:
            if (m_result_Rewards && !m_result_Rewards->IsNextButtonSelected()) break;
            if (m_result_Rewards) m_result_Rewards->SetEnableNextButton(false);
            Play(eAnim::RewardsToOut, true);
            m_Rno = LEAVING;
            break;
        case LEAVING:
            if (IsAnimationPlaying()) break;
            m_Rno = FINISHED;
            break;
        case FINISHED: m_finish = true; break;
        default: break;
    }
}

// The order matters to the points page: InitFirst brings the counts, Initialize chooses the
// displays for the league, and Disp starts counting on them.
void AppResultControlRankStadium::OpenPage(const Ref<AppScriptBaseMenuExtend>& page) {
    if (!page) return;
    page->InitFirst(GetPageReply());
    page->Initialize(GetPageMasterInfo(), nullptr);
    page->Disp();
}

void AppResultControlRankStadium::Play(eAnim clip, bool queued) {
    if (!m_screen_animation) return;
    // The enum value is the index, so m_anim_name has to keep the order of eAnim: ResultToIn is 2
    // and picks the third name.
    const char* name = m_anim_name[ToInt(clip)];
    queued ? m_screen_animation->PlayQueued(name) : m_screen_animation->Play(name);
}

// Without a clip player this is false, so the waiting steps pass at once.
bool AppResultControlRankStadium::IsAnimationPlaying() const {
    return m_screen_animation && m_screen_animation->IsPlaying();
}

// A tap goes to the page that is counting.
void AppResultControlRankStadium::OnScreenTaped() {
    // Taps during the ranking or between two pages match neither step and are dropped.
    if (m_Rno == REWARDS && m_result_Rewards) m_result_Rewards->OnScreenTaped();
    if (m_Rno == POINTS && m_result_PointRanking) m_result_PointRanking->OnScreenTaped();
}

// A reward shown at large

void AppResultControlRankStadium::OnEventMenu(const std::any& event) {
    const auto* info = std::any_cast<stEventInfo>(&event);
    if (info && info->eventId == AppResultRewardRankStadium::EVENT_SHOW_DETAIL) ShowDetailWindow(info->data);
}

void AppResultControlRankStadium::ShowDetailWindow(const std::any& data) {
    const auto* setting = std::any_cast<AppMenuRewardItemDetailWindow::stSettingInfo>(&data);
    if (setting && m_reward_detail_window) m_reward_detail_window->ShowOverResult(*setting, HIDE_OBJECT_LIST);
}

void AppResultControlRankStadium::InitDetailWindow() {
    if (m_reward_detail_window) return;
    m_reward_detail_window = Make<AppMenuRewardItemDetailWindow>();
    m_reward_detail_window->Initialize();
}

void AppResultControlRankStadium::ReleaseDetailWindow() {
    // The member is emptied before Release runs, and the pointer that exchange returns keeps the
    // window alive until that call is over.
    if (m_reward_detail_window) std::exchange(m_reward_detail_window, nullptr)->Release();
}

void AppResultControlRankStadium::MenuEndRelease() {
    AppResultControlBase::MenuEndRelease();
    ReleaseDetailWindow();
    ClearMasterInfo();
}
