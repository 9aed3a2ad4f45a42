/*
 * Runs the shared part of a convention stage's home on top of the hand-over convention in
 * AppMenuStatusInfo, which the panels, the buttons and the server answers read and partly update.
 * InitInfoPanel fills the panels and starts a named stop watch, from which the banners count down
 * the time measured at that moment. The way into a battle is a chain of requests: the check for an
 * open battle, if needed its closing and a fresh standing, then the saving of a changed deck, and
 * only then ShowMatching. The status lies in m_rno0, while m_rno1 and m_rno2 carry the step and
 * the goal of the deck save. Messages to the convention home tell it where to go next.
 */
#include "menus/convention/AppMenuConventionHomeBase.h"

#include "app/helper/MenuDates.h"
#include "app/time/AppStopWatch.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "battle/flow/AppBattleRewardData.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/AppCharacterIconComponent.h"
#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"
#include "menus/rankstadium/AppRankedHomePanels.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/http/requests/DeckRequests.h"
#include "net/http/requests/RankingRequests.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayoutFlickStep.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppConventionBannerTableViewLayoutItem);

using namespace AppRankedHomePanels;

namespace {

using Base = AppMenuConventionHomeBase;
using Banner = AppConventionBannerTableViewLayoutItem;
using eStatusID = Base::eStatusID;
using eButtonID = Base::eButtonID;
using eStatusType = AppDataConst::eCompeStatusType;
using eLeague = AppMenuConst::eConventionLeagueType;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using Icon = AppRankStadiumRewardPanelIcon;

constexpr char BANNER_NAME[] = "ConventionBannerPanel";
// The error string by which the check before a battle reports one still open; OnErrorIngameCheck
// treats every other string as a reason to go to the title.
constexpr char OPEN_BATTLE_CODE[] = "E1092";
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr int NOT_NOW_TEXT = 3425;
constexpr int EVENT_TRANS_MENU = 0;

// Gives a reference into the shared singleton, so what is written through it, as in TakeStanding,
// is seen by every menu that reads the convention.
AppMenuStatusInfo::stConventionInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_convention_info;
}

// Null both without convention data and without the player's part in it. The pointer is borrowed
// from compe_data and must not be kept beyond it.
const AppHttpRequestCompeList::AppUserInfoData* UserInfo() {
    const auto& data = HandOver().compe_data;
    return data ? data->m_user_info_data.get() : nullptr;
}

/// The reward icons of a convention's home register their buttons all at the group's first place.
constexpr stIconButtons REWARD_ICONS{};

// Every league type other than Final counts as a qualifier, not only Primary.
bool IsQualifier() {
    return HandOver().league_type != eLeague::Final;
}

// Without user data the first deck, index 0, stands in.
int GetUserCurrentDeck() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->cur_deck_idx : 0;
}

Ref<SceneObject> ObjectOf(const Ref<AppButton>& button) {
    return button ? button->GetSceneObject() : nullptr;
}

} // namespace

// A banner

void Banner::Describe(Fields<Banner>& fields) {
    fields.Inherit<AppTableViewLayoutItem>();
    fields.Add("IMAGE", &Banner::IMAGE);
    fields.Add("TIMER_LABEL_STYLE", &Banner::TIMER_LABEL_STYLE);
}

// The group and priority are kept because Release needs the same pair to give the button back.
// m_timer must be set before InitPanel, which writes it out as text.
bool Banner::Initialize(int button_group, int button_priority, std::string resource_str, float timer) {
    m_banner_info = {std::move(resource_str), timer};
    m_btn_gp_pri = button_group;
    m_btn_pri = button_priority;
    RegistBannerButton(GetSceneObject(), button_group, button_priority);
    m_timer = timer;
    InitPanel();
    return true;
}

void Banner::InitPanel() {
    InitImage();
    InitTimerText();
}

void Banner::OnFrame() {
    AppTableViewLayoutItem::OnFrame();
    // The time is taken anew from the starting value and the stop watch instead of being lowered
    // frame by frame, so uneven frames add up to no error. With 3600 seconds at the entry and 100
    // on the watch, the banner shows 3500, even if its row was created only now.
    m_timer = m_banner_info.timer - AppStopWatch::GetTime(Base::STOP_WATCH_NAME);
    InitTimerText();
}

void Banner::InitImage() {
    // m_resource_str is filled for the picture shown and handed to ReleaseBanner later, so it must
    // not be changed in between.
    ShowBannerImage(IMAGE, m_banner_info.resource_str, m_resource_str);
}

void Banner::InitTimerText() {
    if (TIMER_LABEL_STYLE) TIMER_LABEL_STYLE->SetText(AppMenuHelper::GetRestTimeText(TimeSpan::FromSeconds(m_timer)));
}

void Banner::Release() {
    ReleaseBanner(m_btn_gp_pri, m_btn_pri, m_resource_str);
}

// The base's life

void Base::Describe(Fields<Base>& fields) {
    fields.Add("STAGE_AREA_PANEL", &Base::STAGE_AREA_PANEL);
    fields.Add("STAGE_TEXT_STYLE", &Base::STAGE_TEXT_STYLE);
    fields.Add("DAIRY_REWARD_PANEL", &Base::DAIRY_REWARD_PANEL);
    fields.Add("DAIRY_REWARD_INFO_TEXT_STYLE", &Base::DAIRY_REWARD_INFO_TEXT_STYLE);
    fields.Add("DAIRY_REWARD_ICON", &Base::DAIRY_REWARD_ICON);
    fields.Add("LEAGUE_REWARD_PANEL", &Base::LEAGUE_REWARD_PANEL);
    fields.Add("LEAGUE_REWARD_ICON_LIST", &Base::LEAGUE_REWARD_ICON_LIST);
    fields.Add("POINT_REWARD_PANEL", &Base::POINT_REWARD_PANEL);
    fields.Add("POINT_REWARD_ICON", &Base::POINT_REWARD_ICON);
    fields.Add("POINT_REWARD_TEXT_BIND", &Base::POINT_REWARD_TEXT_BIND);
    fields.Add("REWARD_ICON_NUM_TEXT", &Base::REWARD_ICON_NUM_TEXT);
    fields.Add("BORDER_PANEL", &Base::BORDER_PANEL);
    fields.Add("BORDER_TEXT", &Base::BORDER_TEXT);
    fields.Add("NOW_LEAGUE_TEXT_STYLE", &Base::NOW_LEAGUE_TEXT_STYLE);
    fields.Add("RANK_TEXT", &Base::RANK_TEXT);
    fields.Add("RATE_PANEL", &Base::RATE_PANEL);
    fields.Add("RATE_TEXT", &Base::RATE_TEXT);
    fields.Add("REWARD_BUTTON", &Base::REWARD_BUTTON);
    fields.Add("RANKING_BUTTON", &Base::RANKING_BUTTON);
    fields.Add("BATTLE_BUTTON", &Base::BATTLE_BUTTON);
    fields.Add("TAG_EDIT_BUTTON", &Base::TAG_EDIT_BUTTON);
    fields.Add("TABLE_VIEW", &Base::TABLE_VIEW);
    fields.Add("TAG_INFO_PANEL", &Base::TAG_INFO_PANEL);
    fields.Add("MEMBER_0_ICON_COM", &Base::MEMBER_0_ICON_COM);
    fields.Add("MEMBER_1_ICON_COM", &Base::MEMBER_1_ICON_COM);
    fields.Add("GYM_NAME_TEXT", &Base::GYM_NAME_TEXT);
    fields.Add("TAG_NAME_TEXT", &Base::TAG_NAME_TEXT);
    fields.Add("TOTAL_ATTACK_TEXT_STYLE", &Base::TOTAL_ATTACK_TEXT_STYLE);
    fields.Add("TOTAL_DEF_TEXT_STYLE", &Base::TOTAL_DEF_TEXT_STYLE);
    fields.Add("ARROW_L", &Base::ARROW_L);
    fields.Add("ARROW_R", &Base::ARROW_R);
    fields.Add("TEXT_BIND", &Base::TEXT_BIND);
    fields.Add("STATUS_TEXT", &Base::STATUS_TEXT);
    fields.Add("TROPHY_IMAGE", &Base::TROPHY_IMAGE);
    fields.Add("UPDATE_TIME", &Base::UPDATE_TIME);
    fields.Add("UPDATE_TIME_MESSAGE", &Base::UPDATE_TIME_MESSAGE);
}

void Base::InitFirst(const std::any& data) {
    // The pointer form of any_cast yields null for data of another type, so other data is passed
    // over without an exception.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitButton();
    // -1 marks that no deck has been taken yet. As m_now_current_deck_index begins at 0,
    // DeckChanged would be true here; InitDefaultCurrentDeckIndex must run before anything asks
    // it.
    m_first_current_deck_index = -1;
}

void Base::InitButton() {
    InitButtonEvent(BUTTON_GROUP, false);
    auto& hub = AppButtonEventManager::Instance();
    // The button's id doubles as its priority in the group, and OnSelectCommonButton turns the
    // priority back into the id. A layout that lacks a button simply leaves it unregistered.
    const auto regist = [&](Ref<SceneObject> button, eButtonID id) {
        if (button)
            hub.RegistButton(BUTTON_GROUP, ToInt(id), button, AppButtonEvent::eButtonActionType::Button,
                             LONG_PRESS_TIME, LONG_PRESS_BLUR);
    };
    regist(ObjectOf(REWARD_BUTTON), eButtonID::Reward);
    regist(ObjectOf(RANKING_BUTTON), eButtonID::Ranking);
    regist(ObjectOf(BATTLE_BUTTON), eButtonID::Battle);
    regist(ObjectOf(TAG_EDIT_BUTTON), eButtonID::TagEdit);
    regist(ARROW_L, eButtonID::Deck_L);
    regist(ARROW_R, eButtonID::Deck_R);
}

void Base::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
}

void Base::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void Base::Disp() {
    SetActive(true);
    // With a single banner there is nothing to page through, so both the flick step and the
    // table's input stay off.
    SetActiveBannerPager(GetBannerMax() > 1);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Base::Hide() {
    SetActive(false);
    SetActiveBannerPager(false);
    AppMenuReturnButton::Hide({});
}

bool Base::OnBackMenu() {
    // Only a home at rest may be left: during a request or a change of menu the key is refused.
    // Setting Invalid first makes a second press fail this same test. A deck chosen with the
    // arrows is not saved on this way out.
    if (GetStatus() != eStatusID::Active) return false;
    SetStatus(eStatusID::Invalid);
    return CallOnSelBackEnd(this, {});
}

void Base::OnSuccessChgCurrentDeck() {
    // The answer counts only while the save is still the current status. Step 2 is what
    // UpdateChangeTagRequest waits for; the change of menu happens there and not in this callback.
    if (GetStatus() == eStatusID::ChangeTagRequest) m_rno1 = 2;
}

void Base::OnErrorChgCurrentDeck() {
    SetStatus(eStatusID::MenuEnd);
    SendToHome(eSendMessageID::TransTitle);
}

void Base::OnFrame() {
    if (m_table_view_flick_step) m_table_view_flick_step->Update();
}

void Base::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // The requests are created on first use, so those never sent are still null here.
    for (auto* flow : std::initializer_list<AppMenuReqHttpFlowBase*>{
             m_http_req_user_deck_edit.get(), m_http_req_ingame_check_flow.get(), m_http_req_ingame_end_flow.get(),
             m_http_req_compe_list.get()}) {
        if (flow) flow->Release();
    }
    m_http_req_user_deck_edit = nullptr;
    m_http_req_ingame_check_flow = nullptr;
    m_http_req_ingame_end_flow = nullptr;
    m_http_req_compe_list = nullptr;
    // The member is emptied before Release runs, so OnFrame can no longer reach the flick step
    // through it.
    if (m_table_view_flick_step) std::exchange(m_table_view_flick_step, nullptr)->Release();
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    for (const Ref<Icon>& icon : LEAGUE_REWARD_ICON_LIST) {
        if (icon) icon->Release();
    }
    if (POINT_REWARD_ICON) POINT_REWARD_ICON->Release();
    ReleaseCharacterIcons();
    // The banners read this watch by its name in every frame, so it goes only after the table has
    // been cleared.
    AppStopWatch::Delete(STOP_WATCH_NAME);
}

// What the home shows

void Base::InitInfoPanel() {
    // The time must come first: InitBattleButton reads m_rest_timer through IsActiveBattle, and
    // InitBannerTableView later hands m_first_rest_time to the banner.
    InitRestTime();
    InitStagePanel();
    InitUserPanel();
    InitRewardPanel();
    InitBattleButton();
    InitTrophy();
    InitUpdateTime();
    SetShown(UPDATE_TIME_MESSAGE, HandOver().GetCompeStatus() == eStatusType::Open);
}

void Base::InitRestTime() {
    // A watch left from an earlier entry would make the banners subtract that time as well, so it
    // is replaced by one that starts at 0, at the same moment as the rest time is measured.
    AppStopWatch::Delete(STOP_WATCH_NAME);
    AppStopWatch::Add(STOP_WATCH_NAME, AppStopWatch::eTimeType::Real, 0);
    m_first_rest_time = static_cast<float>(HandOver().GetRestTime(AppMenuHelper::GetServerNow()).TotalSeconds());
    m_rest_timer = m_first_rest_time;
    InitRestTimerText();
}

void Base::UpdateRestTime() {
    // m_first_rest_time stays untouched, because the banners subtract the stop watch from it:
    // lowering it too would count the passed time twice. The battle button is not refreshed here,
    // though its state depends on this timer.
    m_rest_timer = static_cast<float>(HandOver().GetRestTime(AppMenuHelper::GetServerNow()).TotalSeconds());
    InitRestTimerText();
}

void Base::InitRestTimerText() {
    ShowRestTime(TEXT_BIND, STATUS_TEXT, PeriodOf(HandOver().GetCompeStatus(), HandOver().IsNowResult()), m_rest_timer);
}

void Base::InitStagePanel() {
    SetShown(STAGE_AREA_PANEL, HandOver().CanGamePlay());
    if (!HandOver().CanGamePlay() || !STAGE_TEXT_STYLE) return;
    // An invalid convention or a missing stage row ends in an empty name, which also clears the
    // name shown before.
    const auto stage =
        HandOver().IsValid()
            ? AppLocalDbUtil::QueryData<AppDbTable::AppMasterStageData>(HandOver().compe_master->stage_id)
            : nullptr;
    STAGE_TEXT_STYLE->SetText(stage ? stage->name : "");
}

void Base::InitUserPanel() {
    const auto* info = UserInfo();
    // Without the player's data the panels keep what they showed.
    if (!HandOver().IsValid() || !info) return;
    ShowNumber(RANK_TEXT, info->m_rank_no);
    SetShown(BORDER_PANEL, true);
    ShowNumber(BORDER_TEXT, info->m_rank_border);
    SetShown(RATE_PANEL, true);
    // The first qualifier is ranked by rating, the later stages by points, so the same text shows
    // a different value for each.
    ShowNumber(RATE_TEXT, HandOver().league_type == eLeague::Primary ? info->m_rating : info->m_point);
    if (NOW_LEAGUE_TEXT_STYLE) NOW_LEAGUE_TEXT_STYLE->SetText(HandOver().compe_master->name);
}

void Base::InitRewardPanel() {
    if (!HandOver().compe_master) return;
    // A reward target other than 0 means that the convention pays by league, and 0 that it pays by
    // points. The panel of the other kind is hidden, so just one of them is in use.
    if (HandOver().compe_master->league_reward_target_id != 0) {
        SetShown(POINT_REWARD_PANEL, false);
        return InitLeagueReward();
    }
    SetShown(LEAGUE_REWARD_PANEL, false);
    InitPointReward();
}

void Base::InitLeagueReward() {
    ShowLeagueReward(LEAGUE_REWARD_PANEL, LEAGUE_REWARD_ICON_LIST,
                     AppBattleRewardData::Get(HandOver().GetCompeTypeID()),
                     HandOver().compe_master->league_reward_target_id, REWARD_ICONS);
}

void Base::InitPointReward() {
    // A player without data of their own is treated as having 0 points.
    ShowNextPointReward(POINT_REWARD_PANEL, POINT_REWARD_TEXT_BIND, POINT_REWARD_ICON,
                        AppBattleRewardData::Get(HandOver().GetCompeTypeID()), UserInfo() ? UserInfo()->m_point : 0,
                        REWARD_ICONS);
}

void Base::InitTrophy() {
    ShowTrophy(TROPHY_IMAGE, HandOver().league_resource_id_str);
}

void Base::InitUpdateTime() {
    ShowUpdateTime(UPDATE_TIME, HandOver().init_date);
}

// Whether a battle may begin

bool Base::CanPlayStage() const {
    // This comes before the league test, so outside the playing time nobody takes part, not even
    // in the first qualifier.
    if (!HandOver().CanGamePlay()) return false;
    // The first qualifier is open to all; the second only to those who passed the first, and the final to those who
    // passed the second: no battle of theirs there could count.
    return HandOver().league_type == eLeague::Primary || HandOver().can_join;
}

bool Base::OffersBattle() const {
    // While the stage can be played, the button depends on the player's place. Otherwise a
    // qualifier has none, while the final keeps it for all, since this test does not know who is
    // an administrator.
    return HandOver().CanGamePlay() ? CanPlayStage() : !IsQualifier();
}

void Base::TellNoPlace(int& told_compe_id, const std::string& text) {
    // The id belongs to the caller and must outlive this home to keep the message from returning.
    // After convention 7 was told, 7 stays silent and 8 is told again. The test is also passed
    // when the stage cannot be played at all, so call this only while it can.
    if (CanPlayStage() || HandOver().GetCompeID() == told_compe_id) return;
    told_compe_id = HandOver().GetCompeID();
    AppMessageBox::ShowYes("", text, Bind(this, [](AppMessageBoxButton::eButtonID) { AppMessageBox::HideAll(); }));
}

bool Base::IsActiveBattle() const {
    // The final's button is never greyed by time or place. A qualifier needs all three conditions:
    // with the status still Open but 0 seconds left, it is already inactive.
    if (!IsQualifier()) return true;
    return CanPlayStage() && HandOver().GetCompeStatus() == eStatusType::Open && m_rest_timer > 0;
}

void Base::InitBattleButton() {
    if (!BATTLE_BUTTON) return;
    const bool shown = OffersBattle();
    // The object is switched before the early return, so a button shown earlier disappears when
    // the player loses the offer.
    BATTLE_BUTTON->GetSceneObject()->SetActive(shown);
    if (!shown) return;
    const bool active = IsActiveBattle();
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleEnableRate(
        false, BUTTON_GROUP, ToInt(eButtonID::Battle), active ? 0 : 1, active, true, true, true);
}

void Base::ShowNotNowMessage() {
    AppMessageBox::ShowYes("", AppLocalize::GetMsg(NOT_NOW_TEXT), Bind(this, [this](AppMessageBoxButton::eButtonID) {
                               AppMessageBox::HideAll();
                               // Closing the box brings the home back to Active, without which
                               // OnBackMenu would go on refusing.
                               SetStatus(eStatusID::Active);
                           }));
}

// The team

void Base::InitDefaultCurrentDeckIndex() {
    // Both indices start equal, so DeckChanged is false until an arrow is pressed. Outside the
    // playing time no team is shown and deck 0 serves as a placeholder.
    const int deck = HandOver().CanGamePlay() ? GetUserCurrentDeck() : 0;
    m_first_current_deck_index = deck;
    m_now_current_deck_index = deck;
}

void Base::ChangeCurrentDeck(eButtonID button) {
    // Only the shown index moves; the server learns of it when the player goes on to the battle or
    // the tag edit. Stepping right and then left again from deck 2 ends at 2, and nothing needs
    // saving.
    if (button == eButtonID::Deck_R) m_now_current_deck_index = StepDeckIndex(m_now_current_deck_index, +1);
    if (button == eButtonID::Deck_L) m_now_current_deck_index = StepDeckIndex(m_now_current_deck_index, -1);
    InitTagInfo();
}

bool Base::InitTagInfo() {
    // True without a panel or outside the playing time means that there is nothing to show;
    // otherwise the result is that of ShowDeck.
    if (!TAG_INFO_PANEL) return true;
    TAG_INFO_PANEL->SetActive(HandOver().CanGamePlay());
    if (!HandOver().CanGamePlay()) return true;
    const auto user = AppUserDataHelper::GetUserData();
    if (GYM_NAME_TEXT && user) GYM_NAME_TEXT->SetText(user->player_name, true);
    return ShowDeck(
        {MEMBER_0_ICON_COM, MEMBER_1_ICON_COM, TAG_NAME_TEXT, TOTAL_ATTACK_TEXT_STYLE, TOTAL_DEF_TEXT_STYLE},
        m_now_current_deck_index, m_asset_bundle_name_list);
}

void Base::ReleaseCharacterIcons() {
    // Gives back what ShowDeck noted in the list, so the list must not be emptied elsewhere.
    GiveBackDeckIcons(m_asset_bundle_name_list);
}

// The buttons that every home answers alike

bool Base::OnSelectCommonButton(int priority) {
    // Banners have the priorities from 100 up, 100 plus their index. With one banner, 100 opens
    // the page, while 101 does nothing but still counts as answered. This test comes before the
    // switch because those values have no names in eButtonID.
    if (priority >= ToInt(eButtonID::TableViewItemTop)) {
        if (priority - ToInt(eButtonID::TableViewItemTop) < GetBannerMax()) OnSelectBanner();
        return true;
    }
    switch (static_cast<eButtonID>(priority)) {
        case eButtonID::Reward:
            // The status leaves Active before the message is sent, so the home is no longer at
            // rest when the receiver acts on it.
            SetStatus(eStatusID::TransReward);
            SendToHome(eSendMessageID::TransReward);
            return true;
        case eButtonID::Ranking:
            SetStatus(eStatusID::TransRanking);
            SendToHome(eSendMessageID::TransRanking);
            return true;
        case eButtonID::TagEdit:
            if (!HandOver().CanGamePlay()) return true;
            // The tag edit must start from the deck that the player sees, so a changed choice is
            // saved first and the message follows from UpdateChangeTagRequest.
            if (DeckChanged()) {
                StartChangeTagRequest(eStatusID::TransTagEdit);
                return true;
            }
            SetStatus(eStatusID::TransTagEdit);
            SendToHome(eSendMessageID::TransTagEdit);
            return true;
        case eButtonID::Deck_L:
        case eButtonID::Deck_R: ChangeCurrentDeck(static_cast<eButtonID>(priority)); return true;
        default: return false;
    }
}

// Into a battle

void Base::RequestIngameCheck() {
    // The request object is made once and used again; the error callback reads its error type and
    // string afterwards, so it must stay alive until the answer.
    if (!m_http_req_ingame_check_flow) m_http_req_ingame_check_flow = Make<AppMenuHttpReqIngameCheckFlow>();
    m_http_req_ingame_check_flow->Request(
        Bind(this, [this](const std::string&, const std::any&) { OnSuccessIngameCheck(); }),
        Bind(this, [this](const std::string&, const std::any&) { OnErrorIngameCheck(); }));
}

void Base::OnSuccessIngameCheck() {
    TransMatching();
}

void Base::OnErrorIngameCheck() {
    const auto& check = *m_http_req_ingame_check_flow;
    // The order of the tests matters: an error that demands the title is settled first, then every
    // code other than the open battle. Only what remains may be followed by a battle.
    if (check.GetErrorType() == eErrTypeID::ChangeTitleRoom) {
        SetStatus(eStatusID::MenuEnd);
        return SendToHome(eSendMessageID::TransTitle);
    }
    if (check.GetErrorStr() != OPEN_BATTLE_CODE) {
        SetStatus(eStatusID::MenuEnd);
        return CallTransMenuEvent(EVENT_TRANS_MENU, AppRoomManager::eRoomId::Title);
    }
    // A battle of another kind left open is no matter of this one's.
    if (!check.IsContains(AppDataConst::eIngameType::Compe)) return TransMatching();
    // The open battle is one of a convention and has to be closed first; TransMatching then
    // follows from RequestStanding.
    RequestIngameEnd();
}

void Base::RequestIngameEnd() {
    const auto param = Make<AppCompeEndRequestParam>();
    // The end code tells the server that the battle was abandoned and not played to its result.
    param->m_ingame_end_code = AppDataConst::eIngameEndCode::Destruction;
    if (!m_http_req_ingame_end_flow) m_http_req_ingame_end_flow = Make<AppMenuHttpReqIngameEndFlow>();
    m_http_req_ingame_end_flow->RequestConvention(
        Bind(this, [this](const std::string&, const std::any&) { RequestStanding(); }),
        Bind(this,
             [this](const std::string&, const std::any&) {
                 // After an ordinary error the home is at rest again and the player can press
                 // Battle once more; any other kind leads to the title.
                 if (m_http_req_ingame_end_flow->GetErrorType() == eErrTypeID::Normal)
                     return SetStatus(eStatusID::Active);
                 SetStatus(eStatusID::MenuEnd);
                 SendToHome(eSendMessageID::TransTitle);
             }),
        param, true);
}

void Base::RequestStanding() {
    // The closed battle has just been counted: the home and the ranking show the standing as it is now, as they would
    // after the battle's own result, and not the one of their entry.
    if (!m_http_req_compe_list) m_http_req_compe_list = Make<AppMenuHttpReqCompeListFlow>();
    m_http_req_compe_list->Request(Bind(this,
                                        [this](const std::string&, const std::any&) {
                                            // The standing is taken over before the matching
                                            // starts, so the menus that follow read the new
                                            // values.
                                            TakeStanding();
                                            TransMatching();
                                        }),
                                   Bind(this, [this](const std::string&, const std::any&) {
                                       SetStatus(eStatusID::MenuEnd);
                                       SendToHome(eSendMessageID::TransTitle);
                                   }));
}

void Base::TakeStanding() {
    const auto& shown = HandOver().compe_data;
    if (!shown) return;
    for (const auto& entry : m_http_req_compe_list->GetResultData()) {
        // The list may hold several conventions and empty entries; only the one on show is taken.
        // If it is not among them, the old standing and its time remain and the matching goes on
        // regardless.
        if (!entry || entry->m_compe_id != shown->m_compe_id) continue;
        // The values are copied into the existing object instead of replacing it, so whoever holds
        // the same compe_data sees them too.
        shown->CopyFrom(*entry);
        HandOver().init_date = AppMenuHelper::GetServerNow();
        InitUserPanel();
        InitRewardPanel();
        InitUpdateTime();
        return;
    }
}

void Base::TransMatching() {
    // An unchanged deck needs no request. Otherwise the same status is stored as the goal of the
    // save, and ShowMatching is called once the server has accepted the deck.
    if (!DeckChanged()) {
        SetStatus(eStatusID::TransMatching);
        return ShowMatching();
    }
    StartChangeTagRequest(eStatusID::TransMatching);
}

void Base::StartChangeTagRequest(eStatusID then) {
    // SetStatus would clear the goal, so all three numbers are set here at once: the status, step
    // 0 and the status to follow. The back filter stays up until the save has succeeded.
    SetRno(ToInt(eStatusID::ChangeTagRequest), 0, ToInt(then));
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
}

void Base::RequestChangeCurrentDeck() {
    if (!m_http_req_user_deck_edit) m_http_req_user_deck_edit = Make<AppMenuHttpReqUserDeckEdit>();
    m_http_req_user_deck_edit->Request(
        Bind(this, [this](const std::string&, const std::any&) { OnSuccessChgCurrentDeck(); }),
        Bind(this, [this](const std::string&, const std::any&) { OnErrorChgCurrentDeck(); }), {},
        m_now_current_deck_index);
}

void Base::UpdateChangeTagRequest() {
    // Step 0 sends the request, step 1 waits and step 2 finishes, so this must be called
    // repeatedly while the status is ChangeTagRequest. Step 1 is set before sending: an answer
    // that came at once would set 2, and setting 1 afterwards would lose it.
    if (m_rno1 == 0) {
        m_rno1 = 1;
        return RequestChangeCurrentDeck();
    }
    if (m_rno1 != 2) return;
    AppFilterControl::HideBackFilter(Back::Normal);
    // The saved deck becomes the new starting point; otherwise DeckChanged would stay true and the
    // next step would save it again.
    m_first_current_deck_index = m_now_current_deck_index;
    // The goal must be read before SetStatus, which resets m_rno2 to 0.
    const auto then = static_cast<eStatusID>(m_rno2);
    SetStatus(then);
    switch (then) {
        case eStatusID::TransMatching: return ShowMatching();
        case eStatusID::TransTagEdit: return SendToHome(eSendMessageID::TransTagEdit);
        // The final has no matching: its players go on to the number of their room.
        case eStatusID::TransBattle: return SendToHome(eSendMessageID::TransFinalSearchRoomNum);
        default: return;
    }
}

// The banner row

bool Base::InitBannerTableView() {
    if (!TABLE_VIEW) return false;
    if (!m_table_view_flick_step) m_table_view_flick_step = Make<AppTableViewLayoutFlickStep>();
    m_table_view_flick_step->Initialize(BannerPagerSetting(TABLE_VIEW, BANNER_NAME, {}));

    // The list is rebuilt before the table is initialised, because the table takes the number and
    // content of its rows from it. At most one banner is put in here, and an invalid convention
    // gives an empty row, for which no centre is set.
    m_banner_info_list.clear();
    if (HandOver().IsValid())
        m_banner_info_list.push_back({HandOver().compe_master->resource_idstr, m_first_rest_time});
    TABLE_VIEW->Initialize(this);
    if (!m_banner_info_list.empty()) TABLE_VIEW->SetCenterPositionItemIndex(0);
    SetActiveBannerPager(GetBannerMax() > 1);
    return true;
}

void Base::SetActiveBannerPager(bool on) {
    if (m_table_view_flick_step) m_table_view_flick_step->SetActive(on);
    if (TABLE_VIEW) TABLE_VIEW->SetActiveInput(on);
}

void Base::OnSelectBanner() {
    // The pager is stopped only when the page really opens, since only then will OnEndWebView
    // start it again. The address belongs to the convention, so the index of the pressed banner
    // plays no part.
    if (ShowPage(HandOver().url, Bind(this, &Base::OnEndWebView))) SetActiveBannerPager(false);
}

void Base::OnEndWebView() {
    SetActiveBannerPager(GetBannerMax() > 1);
}

std::string Base::GetTableItemResourceName(int, View) {
    return BANNER_PATH;
}

Ref<SceneObject> Base::GetTableItemObject(int, View) {
    // Each row gets its own copy, so that the picture and button set on it do not alter the loaded
    // blueprint. A failed load gives null, which InitTableItemObject passes over.
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(BANNER_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int Base::GetTableItemCount(View) {
    return GetBannerMax();
}

void Base::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto banner = obj ? obj->GetComponent<Banner>() : nullptr;
    // An index beyond the list is refused because the next line reads the list without a check of
    // its own.
    if (!banner || index < 0 || index >= GetBannerMax()) return;
    const stBannerInfo& info = m_banner_info_list[index];
    // The priority is 100 plus the index, as OnSelectCommonButton expects it. The timer is the
    // value from the entry and not the current one; the banner itself takes off the time passed.
    banner->Initialize(BUTTON_GROUP, ToInt(eButtonID::TableViewItemTop) + index, info.resource_str, info.timer);
}

void Base::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View view) {
    // A row from the cache is set up in full again, because its button and picture were released
    // when it went there.
    InitTableItemObject(index, std::move(obj), view);
}

void Base::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    // Both ways of removing a row end here, so the button and picture are given back whether the
    // object is kept for reuse or destroyed.
    if (const auto banner = obj ? obj->GetComponent<Banner>() : nullptr) banner->Release();
}

void Base::OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View view) {
    OnDeleteTableItemObjectToCache(index, std::move(obj), view);
}
