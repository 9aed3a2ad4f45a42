// What the rank-stadium home shows: the time left, the stage, the player's standing and league, what it pays, the
// team to fight with, the opening hours and the production of a changed league.

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/helper/MenuDates.h"
#include "app/helper/MenuLists.h"
#include "app/time/AppStopWatch.h"
#include "base/Format.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/character/AppCharacterIconComponent.h"
#include "menus/rankstadium/AppMenuRankStadiumHome.h"
#include "menus/rankstadium/AppRankChangeProductionController.h"
#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"
#include "net/http/requests/RankingRequests.h"
#include "net/http/requests/TutorialRequests.h"
#include "schema/AppConstDef.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Home = AppMenuRankStadiumHome;
using eStatusID = Home::eStatusID;
using eButtonID = Home::eButtonID;
using eStatusType = AppDataConst::eRankstadiumStatusType;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using Icon = AppRankStadiumRewardPanelIcon;

constexpr int AGGREGATING_TEXT = 3435;
constexpr int RESULT_TEXT = 3436;
constexpr int OPENING_HOURS_TEXT = 3445;
constexpr int TEXT_PARTS = 3;

AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

const AppHttpRequestRankstadiumList::AppUserInfoData* UserInfo() {
    const auto& data = HandOver().rank_stadium_data;
    return data ? data->m_user_info_data.get() : nullptr;
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// A place, a rating or points: a number from 1 on, a dash for none.
void SetNumber(const Ref<vqGui::AppTextComponent>& label, int value) {
    if (label) label->SetText(value >= 1 ? FormatNumber(value, "N0") : "–", true);
}

AppRewardData::stRewardInfo GetRewardInfo() {
    const auto& master = HandOver().rank_stadium_master;
    return master ? AppBattleRewardData::Get(master->rankstadium_type_id) : AppRewardData::stRewardInfo{};
}

} // namespace

void Home::InitInfoPanel() {
    InitSubTitle();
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
    AppStopWatch::Delete(STOP_WATCH_NAME);
    AppStopWatch::Add(STOP_WATCH_NAME, AppStopWatch::eTimeType::Real, 0);
    const DateTime now = AppMenuHelper::GetServerNow();
    m_first_rest_time = static_cast<float>(HandOver().GetRestTime(now).TotalSeconds());
    m_rest_timer = m_first_rest_time;
    InitRestTimerText();
    m_duration_time_chk_info.Initialize(
        now, AppConstantContainer::GetInstance().GetConstStringValue(AppConstDef::RANK_START_END_TIMES));
}

void Home::InitRestTimerText() {
    if (!TEXT_BIND || !STATUS_TEXT) return;
    const auto show = [&](bool time, std::optional<int> status_text) {
        TEXT_BIND->SetActive(time);
        STATUS_TEXT->GetSceneObject()->SetActive(status_text.has_value());
        if (status_text) STATUS_TEXT->SetText(AppLocalize::GetMsg(*status_text), true);
    };
    switch (HandOver().GetRankStadiumStatus()) {
        case eStatusType::Open: {
            show(true, std::nullopt);
            const auto texts = AppMenuHelper::GetRestTimeTextList(TimeSpan::FromSeconds(m_rest_timer));
            if (texts.size() < TEXT_PARTS) return;
            TEXT_BIND->SetText(texts);
            TEXT_BIND->ReflectSetting();
            return;
        }
        case eStatusType::Aggregate: return show(false, AGGREGATING_TEXT);
        case eStatusType::None: return HandOver().IsNowResult() ? show(false, RESULT_TEXT) : show(false, std::nullopt);
    }
}

void Home::InitStagePanel() {
    if (!STAGE_TEXT_STYLE) return;
    const auto& master = HandOver().rank_stadium_master;
    const auto stage =
        HandOver().IsValid() ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterStageData>(master->stage_id) : nullptr;
    STAGE_TEXT_STYLE->SetText(stage ? stage->name : "");
}

void Home::InitUserInfoPanel() {
    const auto* info = UserInfo();
    if (!HandOver().IsValid() || !info) return;
    const bool regular = HandOver().is_regular;
    SetNumber(RANK_TEXT, info->m_rank_no);
    SetShown(BORDER_PANEL, regular);
    SetShown(RATE_PANEL, regular);
    SetShown(POINT_PANEL, !regular);
    SetNumber(BORDER_TEXT, info->m_rank_border);
    SetNumber(RATE_TEXT, info->m_rating);
    SetNumber(POINT_TEXT, info->m_point);
    if (NOW_LEAGUE_TEXT_STYLE) NOW_LEAGUE_TEXT_STYLE->SetText(HandOver().rank_stadium_master->name);
}

void Home::InitRewardPanel() {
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
    if (!root || !label || !icon) return;
    root->SetActive(true);
    label->GetSceneObject()->SetActive(true);
    icon->GetSceneObject()->SetActive(true);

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
                icon->Initialize(Icon::stIconInfo::Set(*present->GetItemList()[0], btn_gp, btn_pri));
                has_icon = true;
            }
        }
    }
    if (!has_icon) root->SetActive(false);
}

void Home::InitLeagueRewardIcon() {
    if (!LEAGUE_REWARD_PANEL) return;
    const AppRewardData::stRewardInfo rewards = GetRewardInfo();
    if (!HandOver().is_regular || !rewards.IsValidLeagueData()) return LEAGUE_REWARD_PANEL->SetActive(false);

    const int target = HandOver().rank_stadium_master->league_reward_target_id;
    const auto& list = *rewards.league_param_info.reward_list;
    const auto entry =
        std::ranges::find(list, target, [](const auto& each) { return each.reward_type_info.target_id; });
    if (entry == list.end() || !entry->item_array) return;
    const auto& items = entry->item_array;
    if (items.Length() > static_cast<int>(LEAGUE_REWARD_ICON_LIST.size())) return;
    for (size_t i = 0; i < LEAGUE_REWARD_ICON_LIST.size(); ++i) {
        const Ref<Icon>& icon = LEAGUE_REWARD_ICON_LIST[i];
        if (!icon) continue;
        const bool shown = static_cast<int>(i) < items.Length();
        icon->GetSceneObject()->SetActive(shown);
        if (shown)
            icon->Initialize({items[i].kind, items[i].id, items[i].num, BUTTON_GROUP,
                              ToInt(eButtonID::RewardIconTop) + static_cast<int>(i)});
    }
}

void Home::InitPointRewardIcon() {
    if (!LIMITED_POINT_REWARD_PANEL) return;
    const AppRewardData::stRewardInfo rewards = GetRewardInfo();
    if (HandOver().is_regular || !rewards.IsValidPointData()) return LIMITED_POINT_REWARD_PANEL->SetActive(false);
    LIMITED_POINT_REWARD_PANEL->SetActive(true);

    // The list runs from the highest threshold down: the target is the lowest one above the player's points.
    const int points = UserInfo() ? UserInfo()->m_point : 0;
    const auto& list = *rewards.point_param_info.reward_list;
    const AppRewardData::stRewardDetailInfo* target = nullptr;
    for (const auto& entry : list) {
        const auto row = std::dynamic_pointer_cast<AppDbTable::AppMasterPointRewardData>(entry.reward_master);
        if (!row) continue;
        if (row->thresh_point <= points) break;
        target = &entry;
    }
    if (!target) return LIMITED_POINT_REWARD_PANEL->SetActive(false);

    const auto row = std::dynamic_pointer_cast<AppDbTable::AppMasterPointRewardData>(target->reward_master);
    if (!row) return;
    if (!target->item_array || target->item_array.Length() == 0 || !LIMITED_POINT_REWARD_TEXT_BIND ||
        !LIMITED_POINT_REWARD_ICON)
        return;
    LIMITED_POINT_REWARD_TEXT_BIND->SetActive(true);
    LIMITED_POINT_REWARD_TEXT_BIND->SetText(0, std::to_string(row->thresh_point - points));
    LIMITED_POINT_REWARD_TEXT_BIND->ReflectSetting();
    LIMITED_POINT_REWARD_ICON->GetSceneObject()->SetActive(true);
    const auto& item = target->item_array[0];
    LIMITED_POINT_REWARD_ICON->Initialize(
        {item.kind, item.id, item.num, BUTTON_GROUP, ToInt(eButtonID::RewardIconTop)});
}

void Home::InitTrophyImage() {
    if (!TROPHY_IMAGE || HandOver().league_resource_id_str.empty()) return;
    const Ref<Sprite> sprite = AppAssetBundleSpriteCache::GetInstance().GetSprite(
        eCategory::RankStadiumTrophy, HandOver().league_resource_id_str, eIconSize::S);
    if (sprite) TROPHY_IMAGE->SetSprite(sprite);
}

void Home::InitUpdateTimeText() {
    if (!UPDATE_TIME) return;
    const DateTime date = HandOver().init_date;
    UPDATE_TIME->SetText(1, Format("{0:D2}:{1:D2}", date.Hour(), date.Minute()));
    UPDATE_TIME->ReflectSetting();
}

void Home::InitUpdateTimeMessage() {
    SetShown(UPDATE_TIME_MESSAGE, HandOver().GetRankStadiumStatus() == eStatusType::Open);
}

void Home::InitRankingButton() {
    const bool counting = HandOver().GetRankStadiumStatus() == eStatusType::Aggregate;
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleEnableRate(
        false, BUTTON_GROUP, ToInt(eButtonID::Ranking), counting ? 1 : 0, !counting, true, true, true);
}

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
    const auto deck = AppUserDataHelper::GetUserCharaDataListByDeckIndex(m_now_current_deck_index);
    if (!AppMenuHelper::IsValidDeckData(deck)) return;
    ReleaseCharacterIcons();
    auto& sprites = AppAssetBundleSpriteCache::GetInstance();
    const std::array icons{MEMBER_0_ICON_COM, MEMBER_1_ICON_COM};
    for (size_t member = 0; member < icons.size(); ++member) {
        const auto chara = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(deck[member]->chara_id);
        if (!chara || !icons[member]) continue;
        icons[member]->SetSprite(sprites.GetSprite(eCategory::CharacterIcon, chara->resource_idstr, eIconSize::M));
        m_asset_bundle_name_list.push_back(chara->resource_idstr);
    }
    if (TAG_NAME_TEXT) TAG_NAME_TEXT->SetText(AppMenuHelper::GetUserDeckName(m_now_current_deck_index, true), true);
    const auto slots = AppUserDataHelper::GetUserDeckSetDataList(m_now_current_deck_index);
    if (!slots || slots.Length() < 2) return;
    int attack = 0;
    int defence = 0;
    for (const auto& slot : slots) {
        attack += slot->btl_attack;
        defence += slot->btl_defence;
    }
    if (TOTAL_ATTACK_TEXT_STYLE) TOTAL_ATTACK_TEXT_STYLE->SetText(std::to_string(attack));
    if (TOTAL_DEF_TEXT_STYLE) TOTAL_DEF_TEXT_STYLE->SetText(std::to_string(defence));
}

void Home::ReleaseCharacterIcons() {
    for (const std::string& name : std::exchange(m_asset_bundle_name_list, {}))
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon, name, eIconSize::M);
}

// Whether a battle may begin

bool Home::IsActiveBattle() const {
    return HandOver().GetRankStadiumStatus() == eStatusType::Open &&
           m_duration_time_chk_info.IsOpen(AppStopWatch::GetTime(STOP_WATCH_NAME)) && m_rest_timer > 0;
}

void Home::UpdateBattleButton() {
    const bool allowed = IsActiveBattle();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleEnableRate(
        false, BUTTON_GROUP, ToInt(eButtonID::Battle), allowed ? 0 : 1, true, !allowed, true, true);
}

void Home::CheckDurationTimePopup() {
    if (!HandOver().is_regular || HandOver().GetRankStadiumStatus() != eStatusType::Open ||
        m_duration_time_chk_info.IsOpen(AppStopWatch::GetTime(STOP_WATCH_NAME))) {
        return;
    }
    UpdateBattleButton();
    std::string text = AppLocalize::GetMsg(OPENING_HOURS_TEXT);
    for (const auto& window : m_duration_time_chk_info.duration_list) {
        text += Format("\n{0}:{1:D2}～{2}:{3:D2}", window.start_hour, window.start_minute, window.end_hour,
                       window.end_minute);
    }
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
    if (const auto& result = HandOver().rank_stadium_data->m_league_result_data) data->RankInfo = *result;
    m_production->Start(Bind(this, [this] { SetActiveTableViewLayoutFlick(false); }),
                        Bind(this, &Home::OnEndChangeRankEvent), data);
    SetActiveTableViewLayoutFlick(false);
    SetStatus(eStatusID::ChangeRankEvent);
}

void Home::OnEndChangeRankEvent() {
    m_production = nullptr;
    if (!m_http_req_tutorial_post_end)
        m_http_req_tutorial_post_end = Make<AppMenuHttpReqUserTutorialProgDataPostEndFlow>();
    m_http_req_tutorial_post_end->Request(
        Bind(this,
             [this](const std::string&, const std::any&) {
                 SetActiveTableViewLayoutFlick(GetBannerMax() >= 2);
                 SetStatus(eStatusID::Active);
                 CheckDurationTimePopup();
             }),
        Bind(this, [this](const std::string&, const std::any&) { LeaveWithTitle(); }));
}
