/*
 * Drives the championship lobby through the status set by SetStatus: buttons act only while it is
 * Active, and each window or request moves it on. CreateTeamMember fills slot 0 from the player's
 * deck and the other slots from the battle selection in AppMenuStatusInfo, then refreshes the
 * panel. A start saves the deck first if the player stepped to another one, and OnCurrentDeckSaved
 * leads into RequestIngameStart. That request carries a resume record, and its answer raises the
 * start event, reopens the room or sends the player to the title.
 */
#include "menus/championship/AppChampionshipLobbyMenu.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/AppVersion.h"
#include "app/room/AppMenuRooms.h"
#include "app/room/AppRoomBaseExtend.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "battle/core/AppBattleResumeData.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuButtons.h"
#include "menus/championship/AppMenuChampionshipHelper.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "net/http/ingame/IngameRequests.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMemoryLimitOverWindow.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppChampionshipLobbyMenu);

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;
using eRoomId = AppRoomManager::eRoomId;

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

// Without user data the first deck, index 0, is taken.
int GetUserDeckIndex() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->cur_deck_idx : 0;
}

} // namespace

void AppChampionshipLobbyMenu::Describe(Fields<AppChampionshipLobbyMenu>& fields) {
    using L = AppChampionshipLobbyMenu;
    fields.Inherit<AppSoloLobbyMenuBase>();
    fields.Add("HEADER_TITLE", &L::HEADER_TITLE);
    fields.Add("CHAPTER_NAME", &L::CHAPTER_NAME);
    fields.Add("SECTION_NAME", &L::SECTION_NAME);
}

bool AppChampionshipLobbyMenu::CreateTeamPanels() {
    using eType = AppMenuLobbyTeamInfoPanel::eType;
    // The order must match CreateTeamMember: slot 0 is the player, and slots 1 to 3 show entries 0
    // to 2 of the battle selection.
    return CreateTeamPanelsOf({eType::Single, eType::ChampionshipNPC, eType::ChampionshipNPC, eType::ChampionshipNPC});
}

void AppChampionshipLobbyMenu::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    // Data of another type, an empty std::any included, keeps the titles of the last opening; they
    // last until MenuEndRelease clears them.
    if (const auto* title = std::any_cast<stChampionshipTitleInfo>(&data)) m_championship_title_info = *title;
    PlaceTeamPanels();
    if (HEADER_TITLE && CHAPTER_NAME && SECTION_NAME) {
        SetText(HEADER_TITLE, m_championship_title_info.type_name);
        SetText(CHAPTER_NAME, m_championship_title_info.chapter_name);
        SetText(SECTION_NAME, m_championship_title_info.section_name);
    }
    InitRuleTexts();

    // Back from the team editor counts as a fresh opening; back from a window of its own does not.
    const eStatusID from = GetStatus();
    // This relies on the order of eStatusID: ChangeRegulation to ChangeCharacterSlot3 are the
    // values 4 to 8. Coming from ChangeStage (5) keeps the deck the player had stepped to, while
    // ChangeTag (3) or Invalid (0) reads the indexes again. The test has to come before the status
    // becomes Active below, and the read before slot 0 is built from the index.
    if (from < eStatusID::ChangeRegulation || from > eStatusID::ChangeCharacterSlot3) ReadDeckIndexes();
    for (int k = 0; k < TEAM_MAX; ++k) CreateTeamMember(k);
    InitStageName();

    ShowChampionshipHideList(HandOver().m_battle_info.battle_mode == AppConst::eBattleMode::ChanpionShip);
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

// Writes into the kept entry of m_team_info_list, so whatever a path does not set survives from
// the last call. The player's names are set before the deck is checked, and the early return also
// skips the panel refresh.
void AppChampionshipLobbyMenu::CreateTeamMember(int slot) {
    AppMenuStatusInfo::stTeamLobbyInfo& team = m_team_info_list[slot];
    team.slot = slot;

    if (slot == 0) {
        const auto user = AppUserDataHelper::GetUserData();
        team.gym_name = user ? user->player_name : "";
        team.deck_name = AppMenuHelper::GetUserDeckName(m_now_current_deck_index, true);
        team.group = 0;
        const auto deck = AppUserDataHelper::GetUserCharaDataListByDeckIndex(m_now_current_deck_index);
        const auto slots = AppUserDataHelper::GetUserDeckSetDataList(m_now_current_deck_index);
        // A deck that can't fight leaves the team and its panel as they were.
        if (!AppMenuHelper::IsValidDeckData(deck) || !slots || slots.Length() < 2) return;
        for (int member = 0; member < AppMenuConst::TAG_CHARACTER_MAX; ++member) {
            // Rows are matched by deck_slot_idx, not by position: if the rows hold slots 1 and 0
            // in that order, member 0 takes its attack and defence from the second row. If no row
            // carries the index, the row at the member's own position serves.
            const auto found = std::ranges::find(slots, member, &AppDbTable::AppUserDeckSetData::deck_slot_idx);
            const auto& row = found != slots.end() ? *found : slots[member];
            team.SetMember(member, deck[member]->chara_id, deck[member]->level, row->btl_attack, row->btl_defence);
        }
    } else {
        // The selection holds opponents only, hence the shift by one: slot 1 reads entry 0.
        const AppMenuStatusInfo::stBattleSelectInfo& entry = HandOver().m_battle_select_info[slot - 1];
        team.gym_name.clear();
        if (entry.chara_id >= 1) {
            const auto master = AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(AppTableNameDef::MASTER_CHARA,
                                                                                          entry.chara_id);
            // A character missing from the master table is shown by its number. An id below 1
            // leaves the name cleared.
            team.gym_name = master ? master->short_name : std::to_string(entry.chara_id);
        }
        team.group = entry.group;
        if (entry.is_select) {
            // The id is raised to at least 1 on a copy, so the shared selection keeps its own
            // value.
            AppMenuStatusInfo::stBattleSelectInfo member = entry;
            member.chara_id = std::max(member.chara_id, 1);
            team.SetMember(0, member);
        } else {
            // An opponent that is not selected still writes its member, with -1 as id and level,
            // so that the fighter of an earlier section does not stay in the slot.
            team.SetMember(0, -1, -1, 0, 0);
        }
    }
    RefreshTeamPanel(slot);
}

void AppChampionshipLobbyMenu::Disp() {
    SetActive(true);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::Desert);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

// One selected opponent is enough; the player's own deck is not looked at here.
bool AppChampionshipLobbyMenu::CanStartBattle() const {
    return std::ranges::any_of(HandOver().m_battle_select_info, &AppMenuStatusInfo::stBattleSelectInfo::is_select);
}

void AppChampionshipLobbyMenu::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // This check is what stops a second press during a request or under a window, since both set
    // another status.
    if (!info.button || GetStatus() != eStatusID::Active) return;

    const int priority = info.priority;
    // Ids from TeamPanelSlot0 upwards belong to the team panels and carry a slot as well as a
    // button, so they are split off before the switch on single ids.
    if (priority >= ToInt(eButtonID::TeamPanelSlot0)) return OnTeamPanelButton(priority);
    switch (static_cast<eButtonID>(priority)) {
        case eButtonID::StartBattle:
            // The limit is tested before anything is sent. The status stays Active, so the player
            // can press start again later.
            if (AppUserDataHelper::IsOverMaxSupportCard(0)) {
                return AppMemoryLimitOverWindow::GetInstance().Show(AppMemoryLimitOverWindow::eType::Battle);
            }
            // Equal indexes mean the deck in use is the one the lobby opened with, so the save is
            // skipped. Otherwise the save has to finish first, because the start request takes the
            // deck index from the user data.
            if (m_first_current_deck_index == m_now_current_deck_index) return RequestIngameStart();
            AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
            SetStatus(eStatusID::TransBattleCurrentDeck);
            return RequestChangeCurrentDeck();
        case eButtonID::ChangeStage:
            SetStatus(eStatusID::ChangeStage);
            return CallOnSendMessage(this, ToInt(eSendMessageID::SelectStageChange), {});
        case eButtonID::ChangeRegulation:
            // The status moves only if the window did open; otherwise the lobby would wait for a
            // close callback that never comes.
            if (ShowRegulationWindow()) SetStatus(eStatusID::ChangeRegulation);
            return;
        default: return;
    }
}

void AppChampionshipLobbyMenu::OnTeamPanelButton(int priority) {
    using ePanelButton = AppMenuLobbyTeamInfoPanel::eButtonID;
    // Each panel's buttons lie PANEL_BUTTON_STRIDE apart, and the remainder drops the slot: the
    // offsets 1 and PANEL_BUTTON_STRIDE + 1 name the same button on the first and second panel.
    switch (static_cast<ePanelButton>((priority - ToInt(eButtonID::TeamPanelSlot0)) % PANEL_BUTTON_STRIDE)) {
        case ePanelButton::Deck_L: return StepDeck(-1);
        case ePanelButton::Deck_R: return StepDeck(+1);
        case ePanelButton::TagEdit: return OnTagEditButton();
        default: return;
    }
}

void AppChampionshipLobbyMenu::RequestChangeCurrentDeck() {
    RequestDeckEdit();
}

void AppChampionshipLobbyMenu::RequestIngameStart() {
    AppMenuChampionshipHelper::SetChampionshipBattleSetting();
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);

    // The record names the section, the deck, the app version and the presumed server time. It
    // travels as JSON inside the start request.
    AppBattleResumeData resume;
    resume.m_save_time = AppNetContainer::GetInstance().GetPresumedServerTickTime(false);
    resume.m_app_version = AppVersion::GetVersionInt();
    resume.m_champ_section_id = HandOver().m_championship_info.section_id;
    // Read from the user data and not from m_now_current_deck_index, so the record names the saved
    // deck.
    resume.m_cur_deck_idx = GetUserDeckIndex();

    const auto param = Make<AppChampionshipStartRequestParam>();
    param->m_championship_id = resume.m_champ_section_id;
    param->m_setting_param = resume.SerializeToJson();

    // The flow is made on the first start and used again for later ones until MenuEndRelease gives
    // it up.
    if (!m_http_req_ingame_start_flow) m_http_req_ingame_start_flow = Make<AppMenuHttpReqIngameStartFlow>();
    const auto on_success = [this](const std::string&, const std::any&) {
        AppFilterControl::HideBackFilter(Back::Normal);
        SetStatus(eStatusID::TransBattleEnd);
        CallOnEvent(stEventInfo{EVENT_BATTLE_START, nullptr, {}});
    };
    m_http_req_ingame_start_flow->RequestChampionship(
        Bind(this, on_success), Bind(this, [this](const std::string&, const std::any&) { OnIngameStartError(); }),
        param);
    SetStatus(eStatusID::RequestIngameStart);
}

void AppChampionshipLobbyMenu::OnIngameStartError() {
    AppFilterControl::HideBackFilter(Back::Normal);
    // Normal reopens the room, ProcessMove goes on into the battle just as a success does, and any
    // other error leads to the title. The filter raised by the request is taken down before the
    // choice, so no branch leaves it over the screen.
    switch (m_http_req_ingame_start_flow->GetErrorType()) {
        case eErrTypeID::Normal:
            // The room opens again from its start, with the lists as the server now has them.
            vqSendMessage::GetInstance().Add(AppRoomChampionship::MAILBOX, AppRoomTransAnyRoom::MAILBOX,
                                             ToInt(AppRoomTransAnyRoom::eRequestID::TransRoom), eRoomId::Championship);
            SetStatus(eStatusID::CloseMenu);
            // The message naming the Championship room is posted before this change, so it is
            // already waiting when TransAnyRoom opens.
            AppRoomManager::GetInstance().ChangeRoom(eRoomId::TransAnyRoom);
            return;
        case eErrTypeID::ProcessMove:
            SetStatus(eStatusID::TransBattleEnd);
            return CallOnEvent(stEventInfo{EVENT_BATTLE_START, nullptr, {}});
        default: SetStatus(eStatusID::TransTitle); return;
    }
}

bool AppChampionshipLobbyMenu::ShowRegulationWindow() {
    return OpenRegulationWindow(Bind(this, &AppChampionshipLobbyMenu::OnCloseRegulationWindow));
}

// The counterpart of ShowRegulationWindow: without the return to Active, every lobby button would
// stay dead.
void AppChampionshipLobbyMenu::OnCloseRegulationWindow() {
    CloseRegulationWindow();
    SetStatus(eStatusID::Active);
}

void AppChampionshipLobbyMenu::OnEvent(const std::any&) {
    // A section fixes its opponents: the character list that would change one is never opened here.
}

void AppChampionshipLobbyMenu::MenuEndRelease() {
    ReleaseLobby();
    // The member is emptied before Release runs, so code reached from the release finds no flow.
    if (m_http_req_ingame_start_flow) std::exchange(m_http_req_ingame_start_flow, nullptr)->Release();
    // Needed because Initialize keeps the old titles when it gets none.
    m_championship_title_info.Clear();
    SetStatus(eStatusID::Invalid);
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}
