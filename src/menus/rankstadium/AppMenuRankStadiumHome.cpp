// The rank-stadium home's flow: entry, the buttons and the way into a battle through the check for a battle left
// open, the saving of a changed team and the matching.

#include "menus/rankstadium/AppMenuRankStadiumHome.h"

#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuDates.h"
#include "app/helper/MenuServices.h"
#include "app/time/AppStopWatch.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "battle/result/AppMenuRewardItemDetailWindow.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "menus/character/AppCharacterIconComponent.h"
#include "menus/rankstadium/AppMenuRankStadiumControl.h"
#include "menus/rankstadium/AppMenuRankStadiumModeSelect.h"
#include "menus/rankstadium/AppMenuRankStadiumReward.h"
#include "menus/rankstadium/AppRankStadiumRewardPanelIcon.h"
#include "menus/rankstadium/AppRankedMatchingPanel.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/http/requests/DeckRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "net/http/requests/RankingRequests.h"
#include "net/http/requests/TutorialRequests.h"
#include "storage/AppLocalize.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayoutFlickStep.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

// Runs the home as a state machine: m_rno0 holds the eStatusID, m_rno1 a step inside it, and short
// presses count only while the state is Active. InitFirst prepares the matching and the buttons,
// Initialize fills the screen on entry, OnFrame counts the time down and drives the deck save, and
// MenuEndRelease lets go of what they made. The battle button leads through RequestIngameCheck, if
// need be the closing of an open battle and a fresh standing, to TransMatching and ShowMatching,
// whose answer arrives in OnReceiveMessageMatching. The rank stadium on show is read from the
// AppMenuStatusInfo singleton.
REGISTER_TYPE(AppMenuRankStadiumHome);

namespace {

using Home = AppMenuRankStadiumHome;
using eStatusID = Home::eStatusID;
using eButtonID = Home::eButtonID;
using eRoomId = AppRoomManager::eRoomId;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using AppDataConst::eIngameType;

constexpr char MATCHING_PATH[] = "Blueprints/RankStadium/RankStadiumMatching";
// The ingame check's error code for a battle still open. OnIngameCheckError sends the player to
// the title on any other code.
constexpr char OPEN_BATTLE_CODE[] = "E1092";
constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
// Number of the text shown when the battle button is pressed while IsActiveBattle is false.
constexpr int NOT_NOW_TEXT = 3425;
/// The control's event that changes the room.
constexpr int EVENT_TRANS_MENU = 0;
// Goes out through CallOnEvent, while the eSendMessageID numbers go through CallOnSendMessage. The
// two sets overlap (1 is also TransReward), so an id must not be moved from one channel to the
// other.
constexpr int EVENT_BATTLE_START = 1;

// Returns a reference into the singleton, not a copy: what TakeStanding writes through it is what
// the next reader of the rank-stadium info gets.
AppMenuStatusInfo::stRankStadiumInfo& HandOver() {
    return AppMenuStatusInfo::Instance().m_rank_stadium_info;
}

// The battle kind that belongs to the rank stadium on show, compared with the kind of a battle
// found open.
eIngameType KindOfHandOver() {
    return HandOver().is_regular ? eIngameType::StaticRankStadium : eIngameType::LimitedRankStadium;
}

// Falls back to deck 0 while there is no user data, so the result can be used as an index without
// a check.
int GetUserCurrentDeck() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->cur_deck_idx : 0;
}

} // namespace

// Registers the class's upper-case references under their own names. A new reference in the header
// needs its line here too; the m_ members are run-time state and stay out.
void Home::Describe(Fields<Home>& fields) {
    fields.Add("REWARD_BUTTON", &Home::REWARD_BUTTON);
    fields.Add("RANKING_BUTTON", &Home::RANKING_BUTTON);
    fields.Add("BATTLE_BUTTON", &Home::BATTLE_BUTTON);
    fields.Add("TAG_EDIT_BUTTON", &Home::TAG_EDIT_BUTTON);
    fields.Add("ARROW_L", &Home::ARROW_L);
    fields.Add("ARROW_R", &Home::ARROW_R);
    fields.Add("MEMBER_0_ICON_COM", &Home::MEMBER_0_ICON_COM);
    fields.Add("MEMBER_1_ICON_COM", &Home::MEMBER_1_ICON_COM);
    fields.Add("TAG_NAME_TEXT", &Home::TAG_NAME_TEXT);
    fields.Add("TOTAL_ATTACK_TEXT_STYLE", &Home::TOTAL_ATTACK_TEXT_STYLE);
    fields.Add("TOTAL_DEF_TEXT_STYLE", &Home::TOTAL_DEF_TEXT_STYLE);
    fields.Add("SUB_TITLE_TEXT", &Home::SUB_TITLE_TEXT);
    fields.Add("TEXT_BIND", &Home::TEXT_BIND);
    fields.Add("STATUS_TEXT", &Home::STATUS_TEXT);
    fields.Add("STAGE_TEXT_STYLE", &Home::STAGE_TEXT_STYLE);
    fields.Add("RANK_TEXT", &Home::RANK_TEXT);
    fields.Add("BORDER_PANEL", &Home::BORDER_PANEL);
    fields.Add("BORDER_TEXT", &Home::BORDER_TEXT);
    fields.Add("RATE_PANEL", &Home::RATE_PANEL);
    fields.Add("RATE_TEXT", &Home::RATE_TEXT);
    fields.Add("POINT_PANEL", &Home::POINT_PANEL);
    fields.Add("POINT_TEXT", &Home::POINT_TEXT);
    fields.Add("NOW_LEAGUE_TEXT_STYLE", &Home::NOW_LEAGUE_TEXT_STYLE);
    fields.Add("TROPHY_IMAGE", &Home::TROPHY_IMAGE);
    fields.Add("UPDATE_TIME", &Home::UPDATE_TIME);
    fields.Add("UPDATE_TIME_MESSAGE", &Home::UPDATE_TIME_MESSAGE);
    fields.Add("REGULAR_REWARD_PANEL", &Home::REGULAR_REWARD_PANEL);
    fields.Add("LIMITED_REWARD_PANEL", &Home::LIMITED_REWARD_PANEL);
    fields.Add("DAIRY_REWARD_PANEL", &Home::DAIRY_REWARD_PANEL);
    fields.Add("DAIRY_REWARD_INFO_TEXT_STYLE", &Home::DAIRY_REWARD_INFO_TEXT_STYLE);
    fields.Add("DAIRY_REWARD_ICON", &Home::DAIRY_REWARD_ICON);
    fields.Add("LEAGUE_REWARD_PANEL", &Home::LEAGUE_REWARD_PANEL);
    fields.Add("LEAGUE_REWARD_ICON_LIST", &Home::LEAGUE_REWARD_ICON_LIST);
    fields.Add("LIMITED_DAIRY_REWARD_PANEL", &Home::LIMITED_DAIRY_REWARD_PANEL);
    fields.Add("LIMITED_DAIRY_REWARD_TEXT_STYLE", &Home::LIMITED_DAIRY_REWARD_TEXT_STYLE);
    fields.Add("LIMITED_DAIRY_REWARD_ICON", &Home::LIMITED_DAIRY_REWARD_ICON);
    fields.Add("LIMITED_POINT_REWARD_PANEL", &Home::LIMITED_POINT_REWARD_PANEL);
    fields.Add("LIMITED_POINT_REWARD_ICON", &Home::LIMITED_POINT_REWARD_ICON);
    fields.Add("LIMITED_POINT_REWARD_TEXT_BIND", &Home::LIMITED_POINT_REWARD_TEXT_BIND);
    fields.Add("TABLE_VIEW", &Home::TABLE_VIEW);
    fields.Add("BANNER_MARK_LAYOUT", &Home::BANNER_MARK_LAYOUT);
    fields.Add("BANNER_INFO_TEXT", &Home::BANNER_INFO_TEXT);
}

// The home's life

void Home::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a caller
    // may pass empty data.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // The way into a battle needs the matching, so without it the home neither reaches Standby nor
    // reports itself ready.
    if (!CreateMatching()) return;
    if (!m_table_view_interface) m_table_view_interface = Make<AppRankStadiumBannerTableViewLayoutInterface>();
    SetUpButtons();
    // No deck has the index -1, so the first Initialize finds a difference and takes over the
    // user's current deck.
    m_first_current_deck_index = -1;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

bool Home::CreateMatching() {
    // Fills both the object and the component. The matching's answers come back through
    // OnReceiveMessageMatching, and MenuEndRelease hands the pair back together.
    m_matching_com = AppRankedMatchingPanel::Create(MATCHING_PATH, this, Bind(this, &Home::OnReceiveMessageMatching),
                                                    m_matching_obj);
    return m_matching_com != nullptr;
}

// Registers each button under its eButtonID number, which returns as info.priority in the press
// handlers. Buttons missing from the layout are skipped.
void Home::SetUpButtons() {
    InitButtonEvent(BUTTON_GROUP, false, Bind(this, &Home::OnSelectButtonLongPress));
    auto& hub = AppButtonEventManager::Instance();
    const auto regist = [&](Ref<SceneObject> button, eButtonID id) {
        if (button)
            hub.RegistButton(BUTTON_GROUP, ToInt(id), button, AppButtonEvent::eButtonActionType::Button,
                             LONG_PRESS_TIME, LONG_PRESS_BLUR);
    };
    // The arrows are plain scene objects, but the other four are AppButton components, whose
    // object has to be fetched first.
    const auto object_of = [](const Ref<AppButton>& button) { return button ? button->GetSceneObject() : nullptr; };
    regist(object_of(REWARD_BUTTON), eButtonID::Reward);
    regist(object_of(RANKING_BUTTON), eButtonID::Ranking);
    regist(object_of(BATTLE_BUTTON), eButtonID::Battle);
    regist(object_of(TAG_EDIT_BUTTON), eButtonID::TagEdit);
    regist(ARROW_L, eButtonID::Deck_L);
    regist(ARROW_R, eButtonID::Deck_R);
}

void Home::Initialize(const std::any& data, CallbackInfo callback) {
    AppScriptBaseMenuBaseExtend::Initialize(data, std::move(callback));
    // The panels below read the hand-over, so without a valid one the home is not filled and does
    // not become Active.
    if (!HandOver().IsValid()) return;

    const eStatusID status = GetStatus();
    const int current = GetUserCurrentDeck();
    // Takes the user's deck after the team editor or when it differs from the one last taken over.
    // Coming back from the ranking or the rewards with the same user deck skips this, so a deck
    // chosen with the arrows but not yet saved stays selected.
    if (status == eStatusID::TransTagEdit || m_first_current_deck_index != current) {
        m_first_current_deck_index = current;
        m_now_current_deck_index = current;
    }

    // The state set on leaving is still there on return and tells a return from a new entry. A
    // return only goes back to Active; the information panels, the rank-change event and the time
    // popup belong to a new entry.
    const bool is_return =
        status == eStatusID::TransTagEdit || status == eStatusID::TransRanking || status == eStatusID::TransReward;
    if (is_return) {
        SetStatus(eStatusID::Active);
    } else {
        // A changed rank is presented first, and the home is not made Active here, so the buttons
        // do not react meanwhile.
        if (HandOver().IsChangeRankResult()) {
            ShowChangeRankEvent();
        } else {
            SetStatus(eStatusID::Active);
        }
        InitInfoPanel();
        if (!m_reward_detail_window) {
            m_reward_detail_window = Make<AppMenuRewardItemDetailWindow>();
            m_reward_detail_window->Initialize();
        }
        // Asked only when the home went straight to Active, which keeps the popup from coming up
        // over the rank-change event.
        if (GetStatus() == eStatusID::Active) CheckDurationTimePopup();
    }

    InitBannerTableView();
    InitTagInfo();
    SetMenuStatusID(eMenuStatusID::Active);
    CallOnInitialized(this);
}

// The deck save is stepped first and may change the state, so the checks after it see the new one.
void Home::OnFrame() {
    if (m_table_view_flick_step) m_table_view_flick_step->Update();
    if (GetStatus() == eStatusID::ChangeTagRequest) UpdateChangeTagRequest();
    if (m_rno0 > ToInt(eStatusID::Standby)) {
        UpdateBattleButton();
        // Computed from the time left at entry and the stopwatch instead of summing frame times,
        // so no error builds up: 600 at entry and 45 on the watch give 555.
        m_rest_timer = m_first_rest_time - AppStopWatch::GetTime(STOP_WATCH_NAME);
        InitRestTimerText();
    }
}

void Home::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void Home::Disp() {
    SetActive(true);
    // Flicking makes sense only with a second banner to go to; with none or one it stays off.
    SetActiveTableViewLayoutFlick(GetBannerMax() >= 2);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::Indoor);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Home::Hide() {
    SetActive(false);
    SetActiveTableViewLayoutFlick(false);
    AppMenuReturnButton::Hide({});
}

bool Home::OnBackMenu() {
    // In any other state a request, a transition or the matching is under way, so the back key is
    // turned down by returning false.
    if (GetStatus() != eStatusID::Active) return false;
    SetStatus(eStatusID::Invalid);
    std::any back;
    // The mode select gets its setting only when the battle is active and no rank change is
    // pending; otherwise it receives an empty any.
    if (IsActiveBattle() && !HandOver().IsChangeRankResult())
        back = AppMenuRankStadiumModeSelect::stMenuSettingInfo{.un_update = true};
    CallOnSelBackEnd(this, back);
    return true;
}

void Home::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppRankedMatchingPanel::Release(m_matching_obj, m_matching_com);
    m_table_view_interface = nullptr;
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    // The exchange empties the member before Release runs, so nothing called from there can reach
    // the object through the member.
    if (m_table_view_flick_step) std::exchange(m_table_view_flick_step, nullptr)->Release();
    // The flows have different types and are gathered as base pointers just to be released. Those
    // that were not needed are still null and are skipped. Release has to come before the members
    // are cleared below, as clearing may destroy the flow.
    for (auto* flow : std::initializer_list<AppMenuReqHttpFlowBase*>{
             m_http_req_user_deck_edit.get(), m_http_req_tutorial_post_end.get(), m_http_req_ingame_check_flow.get(),
             m_http_req_ingame_end_flow.get(), m_http_req_master_download.get(), m_http_req_rank_stadium_list.get()}) {
        if (flow) flow->Release();
    }
    m_http_req_user_deck_edit = nullptr;
    m_http_req_tutorial_post_end = nullptr;
    m_http_req_ingame_check_flow = nullptr;
    m_http_req_ingame_end_flow = nullptr;
    m_http_req_master_download = nullptr;
    m_http_req_rank_stadium_list = nullptr;
    if (m_reward_detail_window) std::exchange(m_reward_detail_window, nullptr)->Release();
    ReleaseBannerMarkObjList();
    if (m_stock_banner_mark_obj)
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_stock_banner_mark_obj, {}));
    ReleaseRewardIcon();
    ReleaseCharacterIcons();
    m_duration_time_chk_info.Clear();
    AppStopWatch::Delete(STOP_WATCH_NAME);
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The common exit for failed requests. MenuEnd is set before the event goes out, so further
// presses are ignored while the room changes.
void Home::LeaveWithTitle() {
    SetStatus(eStatusID::MenuEnd);
    CallTransMenuEvent(EVENT_TRANS_MENU, eRoomId::Title);
}

// The buttons

void Home::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button) return;
    const int priority = info.priority;
    // Ids 100 to 199 are banners, counted from 100: id 102 is banner 2 and passes with three
    // banners, but not with two. Ids from 200 on are reward icons, which fall to the default below
    // and react only to a long press.
    if (priority >= ToInt(eButtonID::TableViewItemTop) && priority < ToInt(eButtonID::DairyIconTop)) {
        if (priority - ToInt(eButtonID::TableViewItemTop) < GetBannerMax()) RequestMasterDownload();
        return;
    }
    switch (static_cast<eButtonID>(priority)) {
        case eButtonID::Reward:
            SetStatus(eStatusID::TransReward);
            // The reward menu is given the home's detail window to use. The home keeps its own
            // pointer and releases the window in MenuEndRelease.
            return CallOnSendMessage(this, ToInt(eSendMessageID::TransReward),
                                     AppMenuRankStadiumReward::stMenuInitInfo{m_reward_detail_window});
        case eButtonID::Ranking:
            SetStatus(eStatusID::TransRanking);
            return CallOnSendMessage(this, ToInt(eSendMessageID::TransRanking), {});
        case eButtonID::Battle:
            // The time may have run out while the home was open. The state stays Active until the
            // message is answered, and the answer leads to the mode select.
            if (!IsActiveBattle()) {
                AppMessageBox::ShowYes("", AppLocalize::GetMsg(NOT_NOW_TEXT), Bind(this, [this](auto) {
                                           AppMessageBox::HideAll();
                                           SetStatus(eStatusID::MenuEnd);
                                           CallOnSendMessage(this, ToInt(eSendMessageID::TransModeSel), {});
                                       }));
                return;
            }
            // The state is still Active here, so the player can press again once the window is
            // closed.
            if (AppUserDataHelper::IsOverMaxSupportCard(0))
                return AppMemoryLimitOverWindow::GetInstance().Show(AppMemoryLimitOverWindow::eType::Battle);
            return RequestIngameCheck();
        case eButtonID::TagEdit:
            // The editor is entered with the chosen deck already saved: a changed choice goes
            // through ChangeTagRequest first, which then sends this same message.
            if (!DeckChanged()) {
                SetStatus(eStatusID::TransTagEdit);
                return CallOnSendMessage(this, ToInt(eSendMessageID::TransTagEdit), {});
            }
            m_change_tag_target = eStatusID::TransTagEdit;
            SetStatus(eStatusID::ChangeTagRequest);
            AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
            return;
        case eButtonID::Deck_L: return StepDeck(-1);
        case eButtonID::Deck_R: return StepDeck(+1);
        default: return;
    }
}

// Adding DECK_MAX keeps the left side from going negative: from deck 0 a step of -1 gives DECK_MAX
// - 1, and from the last deck +1 gives 0. This changes the choice only; it is saved on the way to
// the matching or the editor.
void Home::StepDeck(int step) {
    m_now_current_deck_index = (m_now_current_deck_index + step + AppMenuConst::DECK_MAX) % AppMenuConst::DECK_MAX;
    InitTagInfo();
}

void Home::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    // Only the reward icons, with ids from 200 on, have a detail to show. The state is not asked,
    // so this also works when short presses are ignored.
    if (info.priority < ToInt(eButtonID::DairyIconTop) || !info.button || !m_reward_detail_window) return;
    const auto icon = AppRankStadiumRewardPanelIcon::FindOnButton(info.button);
    if (!icon) return;
    const auto shown = icon->GetInfo();
    m_reward_detail_window->Show(AppMenuRewardItemDetailWindow::eType::Menu,
                                 static_cast<AppDataConst::eItemKind>(shown.kind), shown.id, {GetSceneObject()}, {},
                                 {});
}

// Into a battle

void Home::RequestIngameCheck() {
    // Leaving Active blocks a second press while the request runs. The state stays IngameCheck
    // through the closing of an open battle and the fetch of the standing.
    SetStatus(eStatusID::IngameCheck);
    if (!m_http_req_ingame_check_flow) m_http_req_ingame_check_flow = Make<AppMenuHttpReqIngameCheckFlow>();
    // Success means that no open battle stands in the way; one left open is reported as an error
    // and handled in OnIngameCheckError.
    m_http_req_ingame_check_flow->Request(
        Bind(this, [this](const std::string&, const std::any&) { TransMatching(); }),
        Bind(this, [this](const std::string&, const std::any&) { OnIngameCheckError(); }));
}

void Home::OnIngameCheckError() {
    // The reason is read from the flow itself, not from the callback's arguments, so the flow must
    // be kept until this has run.
    const auto& check = *m_http_req_ingame_check_flow;
    if (check.GetErrorStr() != OPEN_BATTLE_CODE || check.GetErrorType() == eErrTypeID::ChangeTitleRoom)
        return LeaveWithTitle();
    // A battle of another kind left open is no matter of this one's.
    if (!check.IsContains(KindOfHandOver())) return TransMatching();

    // The open battle belongs to this kind of rank stadium and is closed as Destruction before a
    // new one can start.
    const auto param = Make<AppRankStadiumEndRequestParam>();
    param->m_ingame_end_code = AppDataConst::eIngameEndCode::Destruction;
    if (!m_http_req_ingame_end_flow) m_http_req_ingame_end_flow = Make<AppMenuHttpReqIngameEndFlow>();
    m_http_req_ingame_end_flow->RequestRankStadium(
        HandOver().is_regular, Bind(this, [this](const std::string&, const std::any&) { RequestStanding(); }),
        Bind(this,
             [this](const std::string&, const std::any&) {
                 // An error of type Normal leaves the player on the home to try again; the other
                 // types end at the title.
                 if (m_http_req_ingame_end_flow->GetErrorType() == eErrTypeID::Normal)
                     return SetStatus(eStatusID::Active);
                 LeaveWithTitle();
             }),
        param, true);
}

void Home::RequestStanding() {
    // The closed battle has just been counted: the home and the ranking show the standing as it is now, as they would
    // after the battle's own result, and not the one of their entry.
    if (!m_http_req_rank_stadium_list) m_http_req_rank_stadium_list = Make<AppMenuHttpReqRankStadiumListFlow>();
    m_http_req_rank_stadium_list->Request(
        Bind(this,
             [this](const std::string&, const std::any&) {
                 // The standing is taken over first, so the panels behind the matching are up to
                 // date when it opens.
                 TakeStanding();
                 TransMatching();
             }),
        Bind(this, [this](const std::string&, const std::any&) { LeaveWithTitle(); }));
}

// Looks for the rank stadium on show in the fetched list by its id. If it is not there, the old
// standing stays and the matching opens all the same.
void Home::TakeStanding() {
    const auto& shown = HandOver().rank_stadium_data;
    if (!shown) return;
    for (const auto& entry : m_http_req_rank_stadium_list->GetResultData()) {
        if (!entry || entry->m_rankstadium_id != shown->m_rankstadium_id) continue;
        // Copies into the existing object instead of replacing the pointer, so other holders of it
        // see the new standing too. The date goes with it, and the panels are redrawn only after
        // both are set.
        shown->CopyFrom(*entry);
        HandOver().init_date = AppMenuHelper::GetServerNow();
        InitUserInfoPanel();
        InitRewardPanel();
        InitUpdateTimeText();
        return;
    }
}

// Shows the matching at once when the deck is unchanged. Otherwise the save runs first, from
// OnFrame, and m_change_tag_target remembers where to go afterwards.
void Home::TransMatching() {
    if (!DeckChanged()) return ShowMatching();
    m_change_tag_target = eStatusID::TransMatching;
    SetStatus(eStatusID::ChangeTagRequest);
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
}

// Step 0 sends the save, step 1 waits and step 2 goes on to the target. SetStatus resets the step
// to 0, so each new ChangeTagRequest starts with a request.
void Home::UpdateChangeTagRequest() {
    switch (m_rno1) {
        case 0: {
            // Set before the request, so that a callback arriving at once can still move the step
            // to 2, and the next frame does not send the save again.
            m_rno1 = 1;
            if (!m_http_req_user_deck_edit) m_http_req_user_deck_edit = Make<AppMenuHttpReqUserDeckEdit>();
            m_http_req_user_deck_edit->Request(
                Bind(this,
                     [this](const std::string&, const std::any&) {
                         // The step number is shared by all states, so a late answer must not
                         // alter it once the home has moved on.
                         if (GetStatus() == eStatusID::ChangeTagRequest) m_rno1 = 2;
                     }),
                Bind(this, [this](const std::string&, const std::any&) { LeaveWithTitle(); }), {},
                m_now_current_deck_index);
            return;
        }
        case 2:
            AppFilterControl::HideBackFilter(Back::Normal);
            // The chosen deck is now the saved one; DeckChanged turns false and the next press
            // does not save again.
            m_first_current_deck_index = m_now_current_deck_index;
            if (m_change_tag_target == eStatusID::TransMatching) return ShowMatching();
            SetStatus(eStatusID::TransTagEdit);
            CallOnSendMessage(this, ToInt(eSendMessageID::TransTagEdit), {});
            return;
        default: return;
    }
}

// The state comes first because OnReceiveMessageMatching drops answers that arrive in any other
// state.
void Home::ShowMatching() {
    SetStatus(eStatusID::TransMatching);
    AppRankedMatchingPanel::Show(m_matching_com);
}

void Home::HideMatching() {
    AppRankedMatchingPanel::Hide(m_matching_com);
}

// Turns the matching's answer into the home's next state. A second answer is dropped, since the
// four known ones leave TransMatching.
void Home::OnReceiveMessageMatching(Ref<Component>, int id, const std::any&) {
    if (GetStatus() != eStatusID::TransMatching) return;
    HideMatching();
    // The matching's messages: back home, into the battle, to the title, to the mode select.
    switch (id) {
        case 0: return SetStatus(eStatusID::Active);
        case 1: SetStatus(eStatusID::MenuEnd); return CallOnEvent(stEventInfo{EVENT_BATTLE_START, nullptr, {}});
        case 2: return LeaveWithTitle();
        case 3: SetStatus(eStatusID::MenuEnd); return CallOnSendMessage(this, ToInt(eSendMessageID::TransModeSel), {});
        default: return;
    }
}

// Answers whether another transition may take place now. Active agrees at once; a matching on show
// is asked only when the request comes from the rank-stadium control, and it may answer later
// through OnExternalTransitionMatching.
bool Home::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type, const std::any& data) {
    AppScriptBaseMenuExtend::OnExternalTransitionMenuEvent(prg, type, data);
    if (GetStatus() == eStatusID::Active) return true;
    if (GetStatus() == eStatusID::TransMatching && type == typeid(AppMenuRankStadiumControl)) {
        const bool agrees = AppRankedMatchingPanel::AgreesToLeave(
            m_matching_com,
            Bind(this, [this](bool is_trans, const std::any&) { OnExternalTransitionMatching(is_trans); }),
            typeid(*this));
        if (agrees) {
            HideMatching();
            SetStatus(eStatusID::Active);
        }
    }
    if (prg) prg(false, {});
    return false;
}

// The matching's later answer: agreement closes it and makes the home Active again, while a
// refusal is passed on and leaves the matching open.
void Home::OnExternalTransitionMatching(bool is_trans) {
    if (is_trans) {
        HideMatching();
        SetStatus(eStatusID::Active);
    } else if (m_on_rev_menu_trans) {
        m_on_rev_menu_trans(false, {});
    }
}
