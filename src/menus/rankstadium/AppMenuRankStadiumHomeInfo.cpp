// What the rank-stadium home shows: the time left, the stage, the player's standing and league, what it pays, the
// team to fight with, the opening hours and the production of a changed league.

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/helper/MenuDates.h"
#include "app/time/AppStopWatch.h"
#include "base/Format.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/rankstadium/AppMenuRankStadiumHome.h"
#include "menus/rankstadium/AppRankChangeProductionController.h"
#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"
#include "menus/rankstadium/AppRankedHomePanels.h"
#include "net/http/requests/RankingRequests.h"
#include "net/http/requests/TutorialRequests.h"
#include "schema/AppConstDef.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/RewardRows.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

using namespace AppRankedHomePanels;

namespace {

using Home = AppMenuRankStadiumHome;
using eStatusID = Home::eStatusID;
using eButtonID = Home::eButtonID;
using eStatusType = AppDataConst::eRankstadiumStatusType;
using Icon = AppRankStadiumRewardPanelIcon;

constexpr int OPENING_HOURS_TEXT = 3445;

// Returns a reference into the shared status, so each call reads the current values and nothing
// here keeps a stale copy.
AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

// Null when the list's answer or its user part is absent, so callers test it. The pointer is
// borrowed from rank_stadium_data and must not be kept past it.
const AppHttpRequestRankstadiumList::AppUserInfoData* UserInfo() {
    const auto& data = HandOver().rank_stadium_data;
    return data ? data->m_user_info_data.get() : nullptr;
}

/// The league's icons are numbered from the first reward icon's priority on; the point reward's takes that one.
constexpr stIconButtons REWARD_ICONS{Home::BUTTON_GROUP, ToInt(eButtonID::RewardIconTop), 1};

AppRewardData::stRewardInfo GetRewardInfo() {
    const auto& master = HandOver().rank_stadium_master;
    // Without a master row an empty reward is returned, so the panels are still given something to
    // show.
    return master ? AppBattleRewardData::Get(master->rankstadium_type_id) : AppRewardData::stRewardInfo{};
}

} // namespace

void Home::InitInfoPanel() {
    InitSubTitle();
    // This step restarts the stopwatch and sets the remaining time, on which the battle button,
    // the opening-hours check and the banner's timer all rest.
    InitRestTime();
    InitStagePanel();
    InitUserInfoPanel();
    InitRewardPanel();
    InitTrophyImage();
    InitUpdateTimeText();
    InitUpdateTimeMessage();
    InitRankingButton();
}

void Home::InitSubTitle() {
    if (SUB_TITLE_TEXT) SUB_TITLE_TEXT->SetText(HandOver().sub_title, true);
}

void Home::InitRestTime() {
    // The old watch is deleted so that the new one starts from 0 at the moment the remaining time
    // is measured; otherwise time already run would be subtracted twice.
    AppStopWatch::Delete(STOP_WATCH_NAME);
    AppStopWatch::Add(STOP_WATCH_NAME, AppStopWatch::eTimeType::Real, 0);
    // The server's time is read once and used for both the rest and the opening hours, so the two
    // share one starting point and the stopwatch's reading fits both.
    const DateTime now = AppMenuHelper::GetServerNow();
    // The value at the start is kept apart from the running m_rest_timer, because the banners
    // subtract the stopwatch from it themselves.
    m_first_rest_time = static_cast<float>(HandOver().GetRestTime(now).TotalSeconds());
    m_rest_timer = m_first_rest_time;
    InitRestTimerText();
    m_duration_time_chk_info.Initialize(
        now, AppConstantContainer::GetInstance().GetConstStringValue(AppConstDef::RANK_START_END_TIMES));
}

void Home::InitRestTimerText() {
    ShowRestTime(TEXT_BIND, STATUS_TEXT, PeriodOf(HandOver().GetRankStadiumStatus(), HandOver().IsNowResult()),
                 m_rest_timer);
}

void Home::InitStagePanel() {
    if (!STAGE_TEXT_STYLE) return;
    const auto& master = HandOver().rank_stadium_master;
    // The master is read only after IsValid. When there is no stage row the text is set to empty,
    // so no earlier stage name stays on show.
    const auto stage =
        HandOver().IsValid() ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterStageData>(master->stage_id) : nullptr;
    STAGE_TEXT_STYLE->SetText(stage ? stage->name : "");
}

void Home::InitUserInfoPanel() {
    const auto* info = UserInfo();
    // With either part missing the panels keep whatever they showed before.
    if (!HandOver().IsValid() || !info) return;
    // A regular stadium shows the border and the rate, a limited one the points. All three numbers
    // are filled in regardless, and the panels decide which of them is seen.
    const bool regular = HandOver().is_regular;
    ShowNumber(RANK_TEXT, info->m_rank_no);
    SetShown(BORDER_PANEL, regular);
    SetShown(RATE_PANEL, regular);
    SetShown(POINT_PANEL, !regular);
    ShowNumber(BORDER_TEXT, info->m_rank_border);
    ShowNumber(RATE_TEXT, info->m_rating);
    ShowNumber(POINT_TEXT, info->m_point);
    if (NOW_LEAGUE_TEXT_STYLE) NOW_LEAGUE_TEXT_STYLE->SetText(HandOver().rank_stadium_master->name);
}

void Home::InitRewardPanel() {
    // The two reward panels exclude each other, and each branch fills the panel that was just
    // shown.
    const bool regular = HandOver().is_regular;
    SetShown(REGULAR_REWARD_PANEL, regular);
    SetShown(LIMITED_REWARD_PANEL, !regular);
    const int group = BUTTON_GROUP;
    const int daily = ToInt(eButtonID::DairyIconTop);
    if (regular) {
        InitDairyReward(DAIRY_REWARD_PANEL, DAIRY_REWARD_INFO_TEXT_STYLE, DAIRY_REWARD_ICON, group, daily);
        InitLeagueRewardIcon();
    } else {
        InitDairyReward(LIMITED_DAIRY_REWARD_PANEL, LIMITED_DAIRY_REWARD_TEXT_STYLE, LIMITED_DAIRY_REWARD_ICON, group,
                        daily);
        InitPointRewardIcon();
    }
}

void Home::InitDairyReward(Ref<SceneObject> root, Ref<AppLabelStyleComponent> label, Ref<Icon> icon, int btn_gp,
                           int btn_pri) {
    // All three parts are needed; if one is missing, the root is not touched at all.
    if (!root || !label || !icon) return;
    root->SetActive(true);
    label->GetSceneObject()->SetActive(true);
    icon->GetSceneObject()->SetActive(true);

    // The panel is switched on first and off again at the end unless an icon was set. So a missing
    // mission, a missing present or an empty item list hides the whole panel, even when the label
    // already has its text.
    bool has_icon = false;
    const auto* info = UserInfo();
    if (info && info->m_mission_rankstadium_id > 0) {
        const auto mission =
            AppLocalDbUtil::QueryData<AppDbTable::AppMasterMissionRankstadiumData>(info->m_mission_rankstadium_id);
        if (mission) {
            label->SetText(FormatWith(mission->name, {info->m_mission_rankstadium_val}));
            const auto present =
                AppLocalDbUtil::QueryData<AppDbTable::AppMasterPresentTplData>(mission->present_tpl_id);
            if (present && present->GetItemList() && present->GetItemList().Length() > 0) {
                // Only the first item of the present is shown, whatever the length of the list.
                icon->Initialize(Icon::stIconInfo::Set(*present->GetItemList()[0], btn_gp, btn_pri));
                has_icon = true;
            }
        }
    }
    if (!has_icon) root->SetActive(false);
}

void Home::InitLeagueRewardIcon() {
    if (!LEAGUE_REWARD_PANEL) return;
    // The panel is hidden for a limited stadium, even though InitRewardPanel calls this for a
    // regular one only.
    if (!HandOver().is_regular) return LEAGUE_REWARD_PANEL->SetActive(false);
    ShowLeagueReward(LEAGUE_REWARD_PANEL, LEAGUE_REWARD_ICON_LIST, GetRewardInfo(),
                     HandOver().rank_stadium_master->league_reward_target_id, REWARD_ICONS);
}

void Home::InitPointRewardIcon() {
    if (!LIMITED_POINT_REWARD_PANEL) return;
    if (HandOver().is_regular) return LIMITED_POINT_REWARD_PANEL->SetActive(false);
    // Without user data the points count as 0, so the next reward is looked up as for a player who
    // has none.
    ShowNextPointReward(LIMITED_POINT_REWARD_PANEL, LIMITED_POINT_REWARD_TEXT_BIND, LIMITED_POINT_REWARD_ICON,
                        GetRewardInfo(), UserInfo() ? UserInfo()->m_point : 0, REWARD_ICONS);
}

void Home::InitTrophyImage() {
    ShowTrophy(TROPHY_IMAGE, HandOver().league_resource_id_str);
}

void Home::InitUpdateTimeText() {
    ShowUpdateTime(UPDATE_TIME, HandOver().init_date);
}

void Home::InitUpdateTimeMessage() {
    SetShown(UPDATE_TIME_MESSAGE, HandOver().GetRankStadiumStatus() == eStatusType::Open);
}

void Home::InitRankingButton() {
    // While results are counted the button gets style 1 and false; in every other status it gets
    // style 0 and true.
    const bool counting = HandOver().GetRankStadiumStatus() == eStatusType::Aggregate;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleEnableRate(
        false, BUTTON_GROUP, ToInt(eButtonID::Ranking), counting ? 1 : 0, !counting, true, true, true);
}

// Goes over the icons of both kinds of stadium, since is_regular is not asked here; empty slots
// are skipped.
void Home::ReleaseRewardIcon() {
    for (const Ref<Icon>& icon : LEAGUE_REWARD_ICON_LIST) {
        if (icon) icon->Release();
    }
    for (const Ref<Icon>& icon : {DAIRY_REWARD_ICON, LIMITED_DAIRY_REWARD_ICON, LIMITED_POINT_REWARD_ICON}) {
        if (icon) icon->Release();
    }
}

// The team

void Home::InitTagInfo() {
    // ShowDeck is given m_asset_bundle_name_list, the same list that ReleaseCharacterIcons hands
    // back, so a deck shown here is released through that method.
    ShowDeck({MEMBER_0_ICON_COM, MEMBER_1_ICON_COM, TAG_NAME_TEXT, TOTAL_ATTACK_TEXT_STYLE, TOTAL_DEF_TEXT_STYLE},
             m_now_current_deck_index, m_asset_bundle_name_list);
}

void Home::ReleaseCharacterIcons() {
    GiveBackDeckIcons(m_asset_bundle_name_list);
}

// Whether a battle may begin

bool Home::IsActiveBattle() const {
    // All three must hold: the status is Open, the time run since InitRestTime falls in an opening
    // window, and time is left. An open stadium inside its hours with a rest of 0 still allows no
    // battle.
    return HandOver().GetRankStadiumStatus() == eStatusType::Open &&
           m_duration_time_chk_info.IsOpen(AppStopWatch::GetTime(STOP_WATCH_NAME)) && m_rest_timer > 0;
}

void Home::UpdateBattleButton() {
    const bool allowed = IsActiveBattle();
    // Unlike InitRankingButton, the fifth argument stays true and the sixth carries the state, so
    // the two calls cannot be swapped for each other.
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleEnableRate(
        false, BUTTON_GROUP, ToInt(eButtonID::Battle), allowed ? 0 : 1, true, !allowed, true, true);
}

void Home::CheckDurationTimePopup() {
    // The message is for a regular stadium that is Open but outside its hours; a limited one gets
    // none.
    if (!HandOver().is_regular || HandOver().GetRankStadiumStatus() != eStatusType::Open ||
        m_duration_time_chk_info.IsOpen(AppStopWatch::GetTime(STOP_WATCH_NAME))) {
        return;
    }
    UpdateBattleButton();
    std::string text = AppLocalize::GetMsg(OPENING_HOURS_TEXT);
    for (const auto& window : m_duration_time_chk_info.duration_list) {
        // Minutes are padded to two digits and hours are not: a window from 9, 5 to 21, 0 adds the
        // line "9:05～21:00".
        text += Format("\n{0}:{1:D2}～{2}:{3:D2}", window.start_hour, window.start_minute, window.end_hour,
                       window.end_minute);
    }
    // The home leaves Active while the box is up, and the box's answer brings it back.
    SetStatus(eStatusID::DurationTimeOut);
    AppMessageBox::ShowYes("", text, Bind(this, [this](auto) {
                               AppMessageBox::HideAll();
                               SetStatus(eStatusID::Active);
                           }));
}

// A changed league

void Home::ShowChangeRankEvent() {
    m_production = App2DAnimSeq::AppRootObjectCache::GetController<AppRankChangeProductionController>();
    m_production->Initialize();
    auto data = Make<AppRankChangeProductionController::ProductionData>();
    // The hand-over must hold rank_stadium_data by now, as it is read without a test. The league
    // result itself may be absent, and RankInfo then keeps its default.
    if (const auto& result = HandOver().rank_stadium_data->m_league_result_data) data->RankInfo = *result;
    // Flicking is turned off both by this start callback and right after the call, so the banners
    // hold still whether the production begins at once or later.
    m_production->Start(Bind(this, [this] { SetActiveTableViewLayoutFlick(false); }),
                        Bind(this, &Home::OnEndChangeRankEvent), data);
    SetActiveTableViewLayoutFlick(false);
    SetStatus(eStatusID::ChangeRankEvent);
}

// The production's end does not make the home active yet. The tutorial progress is sent first;
// success restores flicking and the Active status, failure leaves for the title.
void Home::OnEndChangeRankEvent() {
    m_production = nullptr;
    if (!m_http_req_tutorial_post_end)
        m_http_req_tutorial_post_end = Make<AppMenuHttpReqUserTutorialProgDataPostEndFlow>();
    m_http_req_tutorial_post_end->Request(
        Bind(this,
             [this](const std::string&, const std::any&) {
                 SetActiveTableViewLayoutFlick(GetBannerMax() >= 2);
                 SetStatus(eStatusID::Active);
                 // Must come after the Active status, because it may set DurationTimeOut, which
                 // would otherwise be overwritten.
                 CheckDurationTimePopup();
             }),
        Bind(this, [this](const std::string&, const std::any&) { LeaveWithTitle(); }));
}
