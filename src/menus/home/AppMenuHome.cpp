/*
 * Drives the home panel as a state machine on m_status. InitFirst sets up the buttons and reports
 * standby. Initialize then starts the requests, which hand over to one another through callbacks
 * until StartFadeIn sets WaitFade. From there OnFrame walks the Check states in enum order. A
 * check that opens a window moves to a Change state, where OnFrame idles until ReversMenu puts the
 * chain back on its way. Taps and the back key count only in Home, and both leave by sending an
 * event to the parent control.
 */
#include "menus/home/AppMenuHome.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuCheckDateLine.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "menus/MenuBoxes.h"
#include "menus/MenuButtons.h"
#include "menus/championship/AppMenuChampionshipEventManager.h"
#include "menus/gacha/AppMenuGachaEventManager.h"
#include "menus/home/loginbonus/AppMenuLoginBonusWindow.h"
#include "menus/home/mission/AppMenuMissionManager.h"
#include "menus/home/mission/AppMissionManager.h"
#include "menus/rankstadium/AppMenuRankStadiumEventManager.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "net/http/requests/DeckRequests.h"
#include "net/http/requests/GachaRequests.h"
#include "net/http/requests/LoginBonusRequests.h"
#include "net/http/requests/MasterDataRequests.h"
#include "platform/AppDevice.h"
#include "platform/AppFcmManager.h"
#include "platform/AppWebView.h"
#include "platform/AppWebViewPopup.h"
#include "schema/AppConstDef.h"
#include "schema/AppHttpResult.h"
#include "schema/AppTableNameDef.h"
#include "sound/AudioManager.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButtonStyleComponent.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuHome);

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using Front = AppFilterControl::eFrontFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using eRoomId = AppRoomManager::eRoomId;
using Help = AppMenuTutorialHelpPopup;

// Ties the mode buttons together: InitButtons registers them under this number and MenuEndRelease
// deletes the group by it.
constexpr int BUTTON_GROUP = 213;
// Message numbers that ShowPresentWarning looks up in AppLocalize, the title first and then the
// text.
constexpr int TEXT_PRESENT_NEAR_MAX_TITLE = 2038;
constexpr int TEXT_PRESENT_NEAR_MAX = 2034;

/// The home control's event that changes the room.
constexpr int EVENT_TRANS_MENU = 1;

/// The look of a mode button whose mode is not open yet, and the level on it at which it opens.
constexpr char CLOSED_MARK[] = "Closed";
// Looked up below the closed mark, not below the button itself.
constexpr char CLOSED_LEVEL[] = "Plate/Level";

/// The number of decks that the tutorial's tag fills, and the slots of each.
constexpr int TUTORIAL_DECKS = 6;
// Also the least number of fighters and cards the tutorial must supply, since SendTutorialDecks
// indexes both lists up to it.
constexpr int TAG_SLOTS = 2;

// Asked twice in an arrival: Initialize uses it to choose whether the tutorial decks are sent
// first, and the CheckTutorial step to choose whether progress is posted.
bool IsHomeHelpPending() {
    return Help::IsDispYet(Help::Id::Home);
}

/// Whether a dated row runs now, by its `start_end_date_type`. A date that does not parse is the first instant.
bool IsRunning(const AppDbTable::AppMasterCompeData& compe, DateTime now) {
    // Both dates are parsed whatever the type is, but type 1 looks only at the start and type 2
    // only at the end.
    const DateTime start = AppMenuHelper::GetDateTime(compe.start_date);
    const DateTime end = AppMenuHelper::GetDateTime(compe.end_date);
    // The comparisons are strict, so neither limit belongs to the period. With type 3, a start of
    // 10:00 and an end of 12:00, the row runs at 11:00 but not at 10:00 or 12:00 sharp. An unknown
    // type counts as not running.
    switch (compe.start_end_date_type) {
        case 0: return true;
        case 1: return now - start > TimeSpan();
        case 2: return now - end < TimeSpan();
        case 3: return now - start > TimeSpan() && now - end < TimeSpan();
        default: return false;
    }
}

} // namespace

// Nothing else in this class assigns these refs, and the methods that dereference them test for
// null first. A new scene ref has to be added here as well as in the header.
void AppMenuHome::Describe(Fields<AppMenuHome>& fields) {
    fields.Add("LAUNCHER_MENU", &AppMenuHome::LAUNCHER_MENU);
    fields.Add("CONVENTION", &AppMenuHome::CONVENTION);
    fields.Add("TRAINING", &AppMenuHome::TRAINING);
    fields.Add("STADIUM", &AppMenuHome::STADIUM);
    fields.Add("CHAMPION_SHIP_L", &AppMenuHome::CHAMPION_SHIP_L);
    fields.Add("CHAMPION_SHIP_M", &AppMenuHome::CHAMPION_SHIP_M);
    fields.Add("CHAMPION_SHIP_EVENT_ANNOUNCE_L", &AppMenuHome::CHAMPION_SHIP_EVENT_ANNOUNCE_L);
    fields.Add("CHAMPION_SHIP_EVENT_ANNOUNCE_M", &AppMenuHome::CHAMPION_SHIP_EVENT_ANNOUNCE_M);
    fields.Add("RANK_STADIUM_EVENT_ANNOUNCE", &AppMenuHome::RANK_STADIUM_EVENT_ANNOUNCE);
}

void AppMenuHome::SetDefault() {
    SetActive(false);
}

// CheckConventionMode has to come before InitButtons, which picks the buttons by its result.
// CallOnStandby stays last because the parent control hides the panel on that report and may go on
// to its own standby.
void AppMenuHome::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    CheckConventionMode();
    InitButtons();
    m_is_pause = false;
    SetMenuStatusID(eMenuStatusID::Standby);
    m_status = eStatus::Standby;
    CallOnStandby(this);
}

// One running row is enough, so the search stops at the first. The flag is cleared beforehand, so
// a convention that has ended does not linger from an earlier setup.
void AppMenuHome::CheckConventionMode() {
    m_is_active_convention = false;
    // Read once, so that all rows are judged against the same server time.
    const DateTime now = AppMenuHelper::GetServerNow();
    for (const auto& compe : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterCompeData>()) {
        if (compe && IsRunning(*compe, now)) {
            m_is_active_convention = true;
            return;
        }
    }
}

void AppMenuHome::InitButtons() {
    // While a convention runs, its button takes a place, and the smaller championship button the other.
    InitButtonEvent(BUTTON_GROUP, false);
    // The same choice decides which button is shown and which is registered, so the hidden
    // championship button gets no place in the group.
    const Ref<AppButton> championship = m_is_active_convention ? CHAMPION_SHIP_M : CHAMPION_SHIP_L;
    // All three are hidden first, so the result does not depend on how the scene or an earlier
    // setup left them.
    for (const Ref<AppButton>& shown : {CONVENTION, CHAMPION_SHIP_L, CHAMPION_SHIP_M}) {
        if (shown) shown->GetSceneObject()->SetActive(false);
    }
    if (championship) championship->GetSceneObject()->SetActive(true);
    if (m_is_active_convention && CONVENTION) CONVENTION->GetSceneObject()->SetActive(true);
    // The order follows eButtonID, because OnSelectButtonProcess casts the event's priority to
    // that enum. The null entry keeps the place of Convention, so that Training stays 1, Stadium 2
    // and ChampionShip 3 when no convention runs.
    RegistButtonsInOrder(BUTTON_GROUP,
                         {m_is_active_convention ? CONVENTION : nullptr, TRAINING, STADIUM, championship});
    ShowClosedModes();
}

void AppMenuHome::ShowClosedModes() {
    // A mode that the player's level doesn't open yet looks closed and says at which level it opens; a tap on it still
    // tells so in its box.
    struct Closable {
        Ref<AppButton> button;
        bool (*is_unlocked)(bool, AppMessageBoxButton::OnSelect);
        const char* level_key;
    };
    // The championship has no entry because TransMode opens it without a level check.
    for (const Closable& mode :
         {Closable{CONVENTION, &AppUserDataHelper::IsUnlockConvention, AppConstDef::PLAYER_RANK_FOR_CONVENTION},
          Closable{TRAINING, &AppUserDataHelper::IsUnlockFreeMatch, AppConstDef::PLAYER_RANK_FOR_FREE_MATCH},
          Closable{STADIUM, &AppUserDataHelper::IsUnlockRankStadium, AppConstDef::PLAYER_RANK_FOR_RANKSTADIUM}}) {
        // A button that is absent or has no closed mark is skipped and keeps its look.
        const Ref<SceneObject> closed = mode.button ? mode.button->GetSceneObject()->FindChild(CLOSED_MARK) : nullptr;
        if (!closed) continue;
        // Asked with false and an empty callback, as this only reads the state; TransMode passes
        // true and a callback for the box.
        const bool open = mode.is_unlocked(false, {});
        closed->SetActive(!open);
        if (const auto style = mode.button->GetSceneObject()->GetComponent<AppButtonStyleComponent>(); style && !open)
            style->SetStyleButtonMode(AppButtonStyleComponent::eButtonMode::Negative, true, true);
        // The number comes from the same constant table as the game's rules. If the constant is 5,
        // the label reads "5". It is written even for an open mode, whose mark is hidden.
        if (const auto level = vqSceneObject::GetComponent<vqGui::AppTextComponent>(closed->FindChild(CLOSED_LEVEL))) {
            level->SetText(std::to_string(AppConstantContainer::GetInstance().GetConstIntValue(mode.level_key)));
        }
    }
}

// Leaves m_status at Standby or CheckGachaInfo until StartFadeIn, so OnFrame runs no check while
// the requests are out. The Board filter raised here covers the panel meanwhile, and both ways out
// of the loading, StartFadeIn and LeaveForTitle, must take it down.
void AppMenuHome::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    // Zero is the success code of Google Play services. The returned instance is not used here;
    // the call is made just to have it exist.
    if (AppNativeDeviceManager::IsGooglePlayServicesAvailable() == 0) AppFcmManager::GetInstance();
    AppSideMenu::UpdatePlayerLevel();
    AppFadeControl::SetAlpha(0);
    AppFilterControl::ShowBackFilter(eFilterType::Board, Back::NormalTopMost);
    AppSideMenu::SetCharaEntryBatch(AppMissionManager::GetInstance().GetNewMissionCharaEntryCount(true));
    AppSideMenu::SetMissionBatch(AppMenuMissionManager::GetInstance().GetMissionNum().Total());

    // Both branches end in RequestLoginBonus, the tutorial one after its decks are dealt with.
    IsHomeHelpPending() ? SendTutorialDecks() : RequestLoginBonus();
    UpdateEventAnnounce();
    // Reports that the panel is set up, not that the checks are over: those run later, from
    // OnFrame.
    CallOnInitialized(this);
}

void AppMenuHome::UpdateEventAnnounce() {
    // Both championship marks are switched although one button at most is visible, so this need
    // not know which size is in use.
    const bool has_championship = AppMenuChampionshipEventManager::GetInstance().GetEventNum() > 0;
    for (const auto& announce : {CHAMPION_SHIP_EVENT_ANNOUNCE_L, CHAMPION_SHIP_EVENT_ANNOUNCE_M}) {
        if (announce) announce->GetSceneObject()->SetActive(has_championship);
    }
    if (!RANK_STADIUM_EVENT_ANNOUNCE) return;
    RANK_STADIUM_EVENT_ANNOUNCE->GetSceneObject()->SetActive(false);
    if (AppMenuRankStadiumEventManager::GetInstance().GetEventNum() > 0)
        RANK_STADIUM_EVENT_ANNOUNCE->GetSceneObject()->SetActive(true);
}

// The way in

void AppMenuHome::SendTutorialDecks() {
    // The player's own rows are needed below, because a deck refers to row ids, whereas the
    // tutorial names fighters and cards by their master ids.
    AppUserDataHelper::LoadUserCharaDataList(true, true);
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    AppTutorialUserDataManager& tutorial = AppTutorialUserDataManager::GetInstance();
    tutorial.LoadForPlayersTag();

    const auto charas = tutorial.GetUserCharaList();
    const auto cards = tutorial.GetSetDeckSupportCardList();
    if (charas.Length() < TAG_SLOTS || cards.Length() < TAG_SLOTS) return RequestLoginBonus();

    // The player's own rows of the tutorial's two fighters and the first card of each of its two cards.
    std::array<int64_t, TAG_SLOTS> own_charas{};
    // Zero stands for "not found" in both arrays.
    std::array<int64_t, TAG_SLOTS> own_cards{};
    const auto user_charas = AppUserDataHelper::GetUserCharaDataList();
    const auto user_cards = AppUserDataHelper::GetUserSupportCardDataList();
    for (int slot = 0; slot < TAG_SLOTS; ++slot) {
        // Rows may be null, so each is tested before its id is compared. A fighter or card the
        // player does not own leaves its slot at 0.
        const auto chara = std::ranges::find_if(
            user_charas, [&](const auto& row) { return row && row->chara_id == charas[slot]->chara_id; });
        if (chara != user_charas.end()) own_charas[slot] = (*chara)->id;
        const auto card = std::ranges::find_if(
            user_cards, [&](const auto& row) { return row && row->support_card_id == cards[slot]->support_card_id; });
        if (card != user_cards.end()) own_cards[slot] = (*card)->id;
    }
    // Both fighters are required, but one card will do. Fighters {15, 0} send nothing, while
    // fighters {15, 16} with cards {0, 8} are sent, the first slot carrying card id 0.
    if (std::ranges::count(own_charas, 0) > 0 || std::ranges::count(own_cards, 0) == TAG_SLOTS) {
        return RequestLoginBonus();
    }

    // Decks 0 to 5 all get the same two fighters and cards.
    std::vector<AppHttpRequestUserDeckEdit::stDeckInfo> decks(TUTORIAL_DECKS);
    for (int deck = 0; deck < TUTORIAL_DECKS; ++deck) {
        decks[deck].deck_idx = deck;
        decks[deck].deck_slot_list = Array<AppHttpRequestUserDeckEdit::stDeckSlotInfo>(TAG_SLOTS);
        for (int slot = 0; slot < TAG_SLOTS; ++slot) {
            decks[deck].deck_slot_list[slot] = {
                .deck_slot_idx = slot, .user_chara_id = own_charas[slot], .support_card_id1 = own_cards[slot]};
        }
    }
    // The ids needed are already copied into decks, so the tutorial's data can go before the
    // request starts.
    tutorial.UnloadTutorialUserData();

    // The member keeps the flow alive while the request runs; each callback empties it again.
    m_http_req_user_deck_edit = Make<AppMenuHttpReqUserDeckEdit>();
    const auto on_sent = [this](auto&&...) {
        std::exchange(m_http_req_user_deck_edit, nullptr)->Release();
        // The cached decks are dropped and read again, so that later screens see what was just
        // sent.
        AppUserDataHelper::UnloadUserDeckData();
        AppUserDataHelper::LoadUserDeckData();
        RequestLoginBonus();
    };
    const auto on_error = [this](auto&&...) {
        // Moved into a local because the error type is still read after the member has been
        // emptied.
        const auto flow = std::exchange(m_http_req_user_deck_edit, nullptr);
        flow->Release();
        // Whatever else went wrong, the visit goes on, and the decks are sent on the next arrival.
        if (flow->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) return LeaveForTitle();
        RequestLoginBonus();
    };
    m_http_req_user_deck_edit->Request(Bind(this, on_sent), Bind(this, on_error), decks, 0);
}

// Asks once per day: a later arrival on the same day goes straight to OnLoginBonus. The flag is
// static, so it outlives this panel, and a change of day or ResetLoginBonusFlag makes the next
// arrival ask again.
void AppMenuHome::RequestLoginBonus() {
    if (m_is_get_loginbonus && !AppMenuCheckDateLine::CheckDayChanged(true, false)) return OnLoginBonus();

    if (!m_request_login_bonus) m_request_login_bonus = Make<AppMenuHttpReqUserLogboRewardReceiveFlow>();
    m_is_get_loginbonus = true;
    m_request_login_bonus->Request(Bind(this, [this](auto&&...) { OnLoginBonus(); }),
                                   Bind(this, [this](auto&&...) { LeaveForTitle(); }));
}

void AppMenuHome::OnLoginBonus() {
    Vexa::AudioManager::PlayBGM(Vexa::AudioManager::eBGM::Home);
    SetRno(0, 0, 0);
    // Only an arrival from the title fetches the gacha list. From any other room the fade starts
    // at once.
    if (AppRoomManager::GetInstance().GetBeforeRoomId() != ToInt(eRoomId::Title)) return StartFadeIn();

    // This value lies outside the range that OnFrame handles, so the checks wait for the answer.
    m_status = eStatus::CheckGachaInfo;
    if (!m_http_req_gacha_list) m_http_req_gacha_list = Make<AppMenuHttpReqGachaListFlow>();
    m_http_req_gacha_list->Request(Bind(this, [this](auto&&...) { OnGachaList(); }),
                                   Bind(this, [this](auto&&...) { LeaveForTitle(); }));
}

void AppMenuHome::OnGachaList() {
    // Must precede StartFadeIn, which initializes the gacha manager and refreshes the gacha badge.
    AppMenuGachaEventManager::GetInstance().SetGachaUserInfo(m_http_req_gacha_list->GetGachaListData());
    StartFadeIn();
}

// The shared exit when a request cannot go on. The filter is removed because the title would
// otherwise stay behind it, the full fade hides the change, and MenuEnd keeps OnFrame and taps
// from acting in the meantime.
void AppMenuHome::LeaveForTitle() {
    AppFilterControl::HideBackFilter(Back::NormalTopMost);
    AppFadeControl::SetAlpha(1);
    m_status = eStatus::MenuEnd;
    AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
}

void AppMenuHome::StartFadeIn() {
    // The manager is initialized before its badge is updated, and the presents are loaded before
    // theirs, so each badge shows fresh numbers. The present list also serves the later check of
    // the box and is unloaded in MenuEndRelease.
    AppMenuGachaEventManager::GetInstance().Initialize();
    AppSideMenu::UpdateGachaBatch();
    AppUserDataHelper::LoadUserPresentDataList();
    AppSideMenu::UpdatePresentBatch();
    AppFadeControl::SetAlpha(1);
    AppFadeControl::StartFadeIn(Color::BLACK);
    m_status = eStatus::WaitFade;
    // The clear front filter goes up before the back one comes down, so there is no moment without
    // a filter. It stays until a window opens or the chain reaches Home.
    AppFilterControl::ShowFrontFilter(eFilterType::Clear, Front::Normal);
    AppFilterControl::HideBackFilter(Back::NormalTopMost);
}

// The checks

void AppMenuHome::OnFrame() {
    if (m_is_pause) return;
    // WaitFade lies before the range of checks, so none of them can open a window during the fade.
    if (m_status == eStatus::WaitFade) {
        if (AppFadeControl::IsNowFade()) return;
        m_status = eStatus::CheckTutorial;
    }
    // Relies on the order of eStatus: the Check states from CheckTutorial to CheckPresentNearMax
    // must stay next to each other, and the Change states outside them.
    if (m_status >= eStatus::CheckTutorial && m_status <= eStatus::CheckPresentNearMax) CheckStatusPreActive();
}

// The steps are separate ifs, not a switch, so one call can pass through several. With no bonus,
// news already seen and 12 presents, a single frame goes from CheckTutorial to Home. A step that
// opens a window returns at once.
void AppMenuHome::CheckStatusPreActive() {
    if (m_status == eStatus::CheckTutorial) {
        if (IsHomeHelpPending()) {
            AppUserTutorialProgDataContainer::GetInstance().PostEndStatus(AppTutorialKey::KEY_C_HOME_HELP,
                                                                          ToInt(AppDataConst::eTutorialDone::Cleared));
        }
        m_status = eStatus::CheckLoginBonus;
    }
    if (m_status == eStatus::CheckLoginBonus) {
        // When the window cannot be shown, ShowLoginBonus returns false and the chain continues in
        // the same call.
        if (IsGetLoginBonus() && ShowLoginBonus()) return;
        m_status = eStatus::CheckGachaBoard;
    }
    // This step has no check of its own and just passes on; it is also where the chain resumes
    // after the login bonus.
    if (m_status == eStatus::CheckGachaBoard) m_status = eStatus::CheckNotice;
    if (m_status == eStatus::CheckNotice) {
        if (!AppApplicationManager::IsFindNews()) return ShowNews();
        m_status = eStatus::CheckPresentNearMax;
    }
    if (m_status == eStatus::CheckPresentNearMax) {
        // Only receivable presents count. With 180 the warning opens; with 179 the panel becomes
        // ready for input.
        if (AppUserDataHelper::GetReceivableUserPresentDataList().Length() >= PRESENT_NEAR_MAX)
            return ShowPresentWarning();
        AppFilterControl::HideFrontFilter(Front::Normal);
        m_status = eStatus::Home;
        SetActiveInput(true);
    }
}

// The flow is null when RequestLoginBonus skipped the request on this visit, so a bonus already
// received does not show again.
bool AppMenuHome::IsGetLoginBonus() const {
    return m_request_login_bonus && m_request_login_bonus->GetUserLogboSummaryDataList().Length() > 0;
}

bool AppMenuHome::ShowLoginBonus() {
    if (!m_login_bonus_window) m_login_bonus_window = Make<AppMenuLoginBonusWindow>();
    // Set before Show, because ReversMenu acts by the status and would ignore a close reported
    // under the old one.
    m_status = eStatus::ChangeLoginBonus;
    if (!m_login_bonus_window->Show(m_request_login_bonus->GetUserLogboSummaryDataList(),
                                    Bind(this, &AppMenuHome::ReversMenu))) {
        m_status = eStatus::CheckGachaBoard;
        return false;
    }
    // After a login bonus, the news shows again.
    AppApplicationManager::ResetFindNews();
    // The back filter stands in for the front one while the panel is hidden; ReversMenu swaps them
    // back and shows the panel.
    AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
    AppFilterControl::HideFrontFilter(Front::Normal);
    SetActive(false);
    return true;
}

void AppMenuHome::ShowNews() {
    m_status = eStatus::ChangeNotice;
    AppFilterControl::HideFrontFilter(Front::Normal);
    const std::string address = AppLocalDbUtil::GetCustomUrl(AppMenuConst::GetWebNewsURL());

    // The page counts as seen only once it has been closed: after an error it opens again at the next arrival.
    const Ref<AppWebViewPopup> page = AppWebView::GetWebViewComponent();
    // Without a web view the chain moves on through ReversMenu as if the page had been closed, but
    // the news is not marked as seen.
    if (!page) return ReversMenu();
    // The first callback is for a normal close and marks the news as seen; the last one only
    // resumes the chain.
    page->Show(address,
               Bind(this,
                    [this] {
                        AppApplicationManager::FindNew();
                        ReversMenu();
                    }),
               eFilterType::Alpha, AppUIHelper::eRectTransformType::StretchFill, Bind(this, &AppMenuHome::ReversMenu));
}

void AppMenuHome::ShowPresentWarning() {
    m_status = eStatus::ChangePresentNearMax;
    AppFilterControl::HideFrontFilter(Front::Normal);
    // The box has a single button, so the callback ignores which one was pressed.
    ShowChoiceBox(AppLocalize::GetMsg(TEXT_PRESENT_NEAR_MAX_TITLE), AppLocalize::GetMsg(TEXT_PRESENT_NEAR_MAX),
                  {AppMessageBoxButton::eButtonID::Yes},
                  Bind(this, [this](AppMessageBoxButton::eButtonID) { ReversMenu(); }));
}

// The common return from the login bonus, the news and the present warning. The Change state tells
// which one closed and so where to continue; a call in any other state does nothing.
void AppMenuHome::ReversMenu() {
    switch (m_status) {
        case eStatus::ChangeLoginBonus:
            SetActive(true);
            AppFilterControl::HideBackFilter(Back::Normal);
            AppFilterControl::ShowFrontFilter(eFilterType::Clear, Front::Normal);
            m_status = eStatus::CheckGachaBoard;
            return;
        case eStatus::ChangeNotice: m_status = eStatus::CheckPresentNearMax; return;
        case eStatus::ChangePresentNearMax: m_status = eStatus::Home; return;
        default: return;
    }
}

// The buttons

void AppMenuHome::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Taps that arrive during the checks or after leaving has begun are dropped.
    if (m_status != eStatus::Home || !info.button) return;
    TransMode(static_cast<eButtonID>(info.priority));
}

// The tests run in order: a known button, an unlocked mode, then room for support cards. The first
// that fails ends the call, so at most one box opens and the room stays the same.
void AppMenuHome::TransMode(eButtonID button) {
    using AppMenuConst::eMenuMode;
    struct Mode {
        bool (*is_unlocked)(bool, AppMessageBoxButton::OnSelect);
        eRoomId room;
        eMenuMode menu_mode;
    };
    // It captures nothing and so converts to the plain function pointer in Mode, which lets the
    // championship share the path of the other modes.
    const auto without_check = [](bool, AppMessageBoxButton::OnSelect) { return true; };
    const Mode mode = [&]() -> Mode {
        switch (button) {
            case eButtonID::Convention:
                return {&AppUserDataHelper::IsUnlockConvention, eRoomId::Convention, eMenuMode::Convention};
            case eButtonID::Training:
                return {&AppUserDataHelper::IsUnlockFreeMatch, eRoomId::Training, eMenuMode::Training};
            case eButtonID::Stadium:
                return {&AppUserDataHelper::IsUnlockRankStadium, eRoomId::RankStadium, eMenuMode::RankStadium};
            case eButtonID::ChampionShip: return {without_check, eRoomId::Championship, eMenuMode::ChampionShip};
        }
        // RoomMax marks a value outside eButtonID, which the cast from the priority could produce.
        return {without_check, eRoomId::RoomMax, eMenuMode::Invalid};
    }();
    if (mode.room == eRoomId::RoomMax) return;

    // The box is the only one on the screen.
    if (!mode.is_unlocked(true, Bind(this, [](AppMessageBoxButton::eButtonID) { AppMessageBox::HideAll(); }))) return;
    if (AppUserDataHelper::IsOverMaxSupportCard(0)) {
        return AppMemoryLimitOverWindow::GetInstance().Show(AppMemoryLimitOverWindow::eType::Battle);
    }
    // Stored before the event, because the parent control changes the room while handling it.
    AppMenuStatusInfo::Instance().m_menu_mode = mode.menu_mode;
    // The number must match AppMenuHomeControl::eEventID::TransMenu, and the data must be exactly
    // an eRoomId, or the control's any_cast fails and nothing happens.
    CallTransMenuEvent(EVENT_TRANS_MENU, mode.room);
}

// Returns false outside Home, so the key counts as not handled while a check or window is in
// progress. In Home it pauses the panel and sets MenuEnd before asking for the title, so a second
// press or a tap has no effect; InitFirst lifts the pause.
bool AppMenuHome::OnBackMenu() {
    if (m_status != eStatus::Home) return false;
    m_is_pause = true;
    m_status = eStatus::MenuEnd;
    CallTransMenuEvent(EVENT_TRANS_MENU, eRoomId::Title);
    return true;
}

// Reached by nothing in the game's flow

void AppMenuHome::HideTutorialPopupWindow() {
    // Posts the key of the main tutorial, whereas CheckTutorial posts that of the home help, and
    // resumes the chain one step after it.
    AppUserTutorialProgDataContainer::GetInstance().PostEndStatus(AppTutorialKey::KEY_C_TUTORIAL,
                                                                  ToInt(AppDataConst::eTutorialDone::Cleared));
    m_status = eStatus::CheckLoginBonus;
}

void AppMenuHome::RequestMasterDownload() {
    const auto flow = Make<AppMenuReqHttpMasterDL>();
    // The lambda holds the flow, as no member does, and reads the error string from it. Only the
    // two results that call for the title change the room; after any other the panel stays as it
    // is.
    const auto on_error = [flow](auto&&...) {
        using eCtrlType = AppHttpResult::eCtrlType;
        const auto state = AppHttpResult::GetLocalState(flow->GetErrorStr());
        if (state == eCtrlType::ComReqErrToTitle || state == eCtrlType::InnerResToTitle)
            AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
    };
    flow->RequestMasterDownload(std::string(AppTableNameDef::MASTER_CONSTANT),
                                Bind(this, [this](auto&&...) { ShowNews(); }), Bind(this, on_error), true);
}

// Invalid stops OnFrame and taps. The members are emptied as they are released, so a second call
// finds null and the next visit builds new flows. A null login bonus flow is also what tells
// IsGetLoginBonus that nothing was received.
void AppMenuHome::MenuEndRelease() {
    SetMenuStatusID(eMenuStatusID::Invalid);
    m_status = eStatus::Invalid;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppUserDataHelper::UnloadUserPresentDataList();
    if (const auto flow = std::exchange(m_request_login_bonus, nullptr)) flow->Release();
    if (const auto window = std::exchange(m_login_bonus_window, nullptr)) window->Release();
    if (const auto flow = std::exchange(m_http_req_gacha_list, nullptr)) flow->Release();
    AppScriptBaseMenuExtend::MenuEndRelease();
}
