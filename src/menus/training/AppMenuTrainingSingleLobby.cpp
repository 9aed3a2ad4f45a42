/*
 * Runs the lobby around the hand-over state in AppMenuStatusInfo, where the opponents and rules
 * are kept while other menus are open. A button press sets a status that names the sub-menu and
 * sends a message or opens a window. On the way back, OnEvent uses that status to find the
 * opponent slot to fill, and Initialize uses it to decide what to keep and what to build anew. The
 * start button first saves a changed deck if there is one, and both ways end in TransBattleStart.
 */
#include "menus/training/AppMenuTrainingSingleLobby.h"

#include "app/AppMenuHelper.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Format.h"
#include "battle/core/AppBattleManager.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/AppCharacterIconTableViewLayout.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "menus/training/AppMenuTrainingStageSelect.h"
#include "storage/AppLocalSetting.h"
#include "storage/AppLocalize.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuTrainingSingleLobby);

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;
using AppMenuConst::eLifeMode;

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

bool IsChampionship() {
    return HandOver().m_battle_info.battle_mode == AppConst::eBattleMode::ChanpionShip;
}

} // namespace

void AppMenuTrainingSingleLobby::Describe(Fields<AppMenuTrainingSingleLobby>& fields) {
    fields.Inherit<AppSoloLobbyMenuBase>();
}

bool AppMenuTrainingSingleLobby::CreateTeamPanels() {
    using eType = AppMenuLobbyTeamInfoPanel::eType;
    // The order fixes the panel indexes used elsewhere: panel 0 is the player, as CanStartBattle
    // and OnTeamPanelButton assume, and panels 1 to 3 are the computer teams.
    return CreateTeamPanelsOf({eType::Single, eType::SingleNPC, eType::SingleNPC, eType::SingleNPC});
}

void AppMenuTrainingSingleLobby::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    PlaceTeamPanels();
    InitRuleTexts();

    // Read before SetStatus below overwrites it: the old status is the only sign here of where the
    // player comes from.
    const eStatusID from = GetStatus();
    // A range test, so these statuses have to stay next to each other in eStatusID, from
    // ChangeRegulation over ChangeStage to the three character slots. Coming from one of them, the
    // teams, the stage and the deck indexes are kept.
    const bool from_sub_menu = from >= eStatusID::ChangeRegulation && from <= eStatusID::ChangeCharacterSlot3;
    if (from == eStatusID::ChangeTag) {
        // The tag edit can have changed the decks, so their indexes are read again, while the
        // chosen opponents and the stage stay.
        ReadDeckIndexes();
    } else if (!from_sub_menu) {
        // In a championship the first team and stage aren't created here, and what the hand-over
        // state already holds is used.
        if (!IsChampionship()) {
            CreateFirstTeamInfo();
            CreateFirstStageInfo();
        }
        ReadDeckIndexes();
    }

    InitAllTeamMember();
    InitStageName();
    ShowChampionshipHideList(IsChampionship());
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    CallOnInitialized(this);
}

void AppMenuTrainingSingleLobby::Disp() {
    SetActive(true);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Home, AppBGComponent::eImageType::Forest);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuTrainingSingleLobby::MenuEndRelease() {
    ReleaseLobby();
    SetMenuStatusID(eMenuStatusID::Invalid);
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// One selected opponent is enough. The player's deck is judged by its first member alone, whose id
// has to be above 0.
bool AppMenuTrainingSingleLobby::CanStartBattle() const {
    const auto& select = HandOver().m_battle_select_info;
    const bool has_opponent = std::ranges::any_of(select, &AppMenuStatusInfo::stBattleSelectInfo::is_select);
    // A deck that can't fight would start a battle without the player.
    return has_opponent && m_team_info_list[0].member_list[0].character_id > 0;
}

void AppMenuTrainingSingleLobby::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active) return;

    const int priority = info.priority;
    // Ids from TeamPanelSlot0 upwards belong to the panels, so this test has to come before the
    // cast to the lobby's own buttons.
    if (priority >= ToInt(eButtonID::TeamPanelSlot0)) return OnTeamPanelButton(priority);
    switch (static_cast<eButtonID>(priority)) {
        case eButtonID::StartBattle:
            if (!CanStartBattle()) return;
            // With the deck unchanged the battle starts at once. Otherwise the deck is saved
            // first, behind a filter and in a status that ignores presses, and OnCurrentDeckSaved
            // then calls TransBattleStart.
            if (m_first_current_deck_index == m_now_current_deck_index) return TransBattleStart();
            AppFilterControl::ShowBackFilter(eFilterType::Clear, Back::Normal);
            SetStatus(eStatusID::TransBattleCurrentDeck);
            return RequestDeckChange();
        case eButtonID::ChangeStage: {
            SetStatus(eStatusID::ChangeStage);
            const AppMenuTrainingStageSelect::stInitializeInfo start{AppLocalSetting::GetSingleStageId(),
                                                                     AppLocalSetting::GetSingleUseRandom()};
            return CallOnSendMessage(this, ToInt(eSendMessageID::SelectStageChange), start);
        }
        case eButtonID::ChangeRegulation:
            // The status changes only if the window did open. OnCloseRegulationWindow is what sets
            // it back to Active, so without a window the lobby would go on ignoring every press.
            if (ShowRegulationWindow()) SetStatus(eStatusID::ChangeRegulation);
            return;
        default: return;
    }
}

void AppMenuTrainingSingleLobby::OnTeamPanelButton(int priority) {
    using ePanelButton = AppMenuLobbyTeamInfoPanel::eButtonID;
    // Each panel owns a block of PANEL_BUTTON_STRIDE ids. An offset of two strides plus 1 is
    // button 1 of panel 2.
    const int panel = (priority - ToInt(eButtonID::TeamPanelSlot0)) / PANEL_BUTTON_STRIDE;
    const int button = (priority - ToInt(eButtonID::TeamPanelSlot0)) % PANEL_BUTTON_STRIDE;
    // Keeps the index into m_team_info_list below within its bounds.
    if (panel >= TEAM_MAX) return;

    switch (static_cast<ePanelButton>(button)) {
        case ePanelButton::Deck_L: return StepDeck(-1);
        case ePanelButton::Deck_R: return StepDeck(+1);
        case ePanelButton::TagEdit: return OnTagEditButton();
        case ePanelButton::NPCChange: {
            // Panel 0 is the player's own team and has no opponent to change.
            if (panel < 1) return;
            const auto work = GetCharacterSelectInfo({m_team_info_list[panel].member_list[0].character_id});
            // Panel 1 gives ChangeCharacterSlot1 and panel 3 gives ChangeCharacterSlot3. OnEvent
            // turns the status back into a slot, so the two calculations must change together.
            SetStatus(static_cast<eStatusID>(ToInt(eStatusID::ChangeCharacterSlot1) + panel - 1));
            return CallOnSendMessage(this, ToInt(eSendMessageID::SelectMemberChange), work);
        }
        default: return;
    }
}

// In spite of the parameter's name, the ids don't go into the filter setting: they become the
// list's icon_frame_id_list.
AppMenuCharacterList::stWorkInfo AppMenuTrainingSingleLobby::GetCharacterSelectInfo(std::vector<int> filter_id_list) {
    constexpr int TEXT_TITLE = 1312;
    constexpr int CONDITION_BUTTONS = 25;
    AppMenuCharacterList::stWorkInfo work;
    work.mode = AppMenuCharacterList::eMode::Change;
    work.filter_setting.menu_type = ToInt(AppMenuSortFilterWindow::eMenuType::CharacterChange);
    work.filter_setting.condition_button_flag = CONDITION_BUTTONS;
    work.title = AppLocalize::GetMsg(TEXT_TITLE);
    work.icon_frame_id_list = std::move(filter_id_list);
    return work;
}

void AppMenuTrainingSingleLobby::RequestDeckChange() {
    RequestDeckEdit();
}

bool AppMenuTrainingSingleLobby::ShowRegulationWindow() {
    return OpenRegulationWindow(Bind(this, &AppMenuTrainingSingleLobby::OnCloseRegulationWindow));
}

void AppMenuTrainingSingleLobby::OnCloseRegulationWindow() {
    CloseRegulationWindow();
    // The levels follow the computer strength in the rules, so they are updated before the members
    // are built again from them.
    UpdateCpuLevels();
    InitAllTeamMember();
    SetStatus(eStatusID::Active);
}

void AppMenuTrainingSingleLobby::OnEvent(const std::any& data) {
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event || event->eventId != ToInt(eEventID::ChangeCharacter)) return;
    // ChangeCharacterSlot2 gives slot 1. Any status outside the three slots falls out of the
    // range, as Active does with 2 - 6 = -4, and the event is ignored.
    const int slot = ToInt(GetStatus()) - ToInt(eStatusID::ChangeCharacterSlot1);
    if (slot < 0 || slot >= AppMenuConst::BATTLE_SELECT_INFO_MAX) return;
    AppMenuStatusInfo::stBattleSelectInfo& entry = HandOver().m_battle_select_info[slot];

    const auto* cell = std::any_cast<Ref<AppCharacterIconTableViewLayout>>(&event->data);
    // An event without a cell empties the slot, so that opponent no longer counts in
    // CanStartBattle. The two returns below differ: they leave the slot as it was when the
    // character can't be found.
    if (!cell || !*cell) return entry.Clear();
    const auto& detail = (*cell)->GetSettingInfo().chara_data;
    if (!detail) return;
    const auto chara = AppUserDataHelper::GetUserCharaData(detail->chara_id);
    if (!chara) return;

    const auto& master = chara->GetCharaMaster();
    entry.chara_id = chara->chara_id;
    entry.chara_name = master ? master->short_name : "";
    entry.is_select = true;
    // The level comes from the computer strength in the rules, not from the player's own copy of
    // the character. Attack and defence are then looked up for that level.
    entry.chara_level = GetCPULevel(HandOver().m_battle_info.rule_info.cpu);
    if (const auto param = AppLocalDbUtil::QueryCharaParamMasterData(entry.chara_id, entry.chara_level)) {
        entry.atk_num = param->btl_attack;
        entry.def_num = param->btl_defence;
    }
}

// The event goes out last, when the setting is filled, the opponents are stored and the status
// already blocks further presses.
void AppMenuTrainingSingleLobby::TransBattleStart() {
    if (const auto setting = AppBattleManager::GetSetting()) SetBattleSetting(*setting);
    SaveCPUTeamInfo();
    SetStatus(eStatusID::TransBattleEnd);
    CallOnEvent(stEventInfo{EVENT_BATTLE_START, nullptr, {}});
}

// Slots 0 to 2 are the computer teams of panels 1 to 3. The setters come first, so that the one
// save at the end covers all three.
void AppMenuTrainingSingleLobby::SaveCPUTeamInfo() const {
    const auto& select = HandOver().m_battle_select_info;
    AppLocalSetting::SetSingleCharaId10(select[0].chara_id);
    AppLocalSetting::SetSingleCharaId20(select[1].chara_id);
    AppLocalSetting::SetSingleCharaId30(select[2].chara_id);
    AppLocalSetting::GetInstance().SaveLocalSetting();
}
