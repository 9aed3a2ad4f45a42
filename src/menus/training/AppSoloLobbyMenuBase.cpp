/*
 * Runs the steps that solo lobbies share, using the state numbers that the derived lobby passes in
 * m_status_ids. InitFirst registers the buttons, has the panels made and stands by; later OnFrame
 * acts on the state in m_rno0 and the step in m_rno1. The callbacks of the deck request change
 * just those numbers, and the next frame does the visible work. Rules and stage are read from
 * AppMenuStatusInfo, and a slot index means the same team in m_team_info_list and in the panel
 * list. ReleaseLobby ends it all.
 */
#include "menus/training/AppSoloLobbyMenuBase.h"

#include <utility>

#include "app/cache/AppShareCacheObject.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "menus/training/AppMenuTrainingSingleLobbyRegulationWindow.h"
#include "net/http/requests/DeckRequests.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Back = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;

constexpr char REGULATION_WINDOW_PATH[] = "Blueprints/Training/TrainingSettingWindow";

constexpr int TEXT_STAGE_RANDOM = 1308;

AppMenuStatusInfo& HandOver() {
    return AppMenuStatusInfo::Instance();
}

void SetText(const Ref<vqGui::AppTextComponent>& text, const std::string& value) {
    if (text) text->SetText(value);
}

} // namespace

void AppSoloLobbyMenuBase::Describe(Fields<AppSoloLobbyMenuBase>& fields) {
    using L = AppSoloLobbyMenuBase;
    fields.Add("STAGE_NAME", &L::STAGE_NAME);
    fields.Add("BATTLE_TIME", &L::BATTLE_TIME);
    fields.Add("BATTLE_TIME_TEXT", &L::BATTLE_TIME_TEXT);
    fields.Add("BATTLE_ITEM", &L::BATTLE_ITEM);
    fields.Add("CPU_MODE", &L::CPU_MODE);
    fields.Add("BATTLE_LIFE_NUM_TEXT", &L::BATTLE_LIFE_NUM_TEXT);
    fields.Add("BATTLE_LIFE_TEXT", &L::BATTLE_LIFE_TEXT);
    fields.Add("TEAM_LAYOUT_AREA", &L::TEAM_LAYOUT_AREA);
    fields.Add("BATTLE_START_BUTTON", &L::BATTLE_START_BUTTON);
    fields.Add("CHANGE_REGULATION_BUTTON", &L::CHANGE_REGULATION_BUTTON);
    fields.Add("CHANGE_STAGE_BUTTON", &L::CHANGE_STAGE_BUTTON);
    fields.Add("CHAMPIONSHIP_HIDE_LIST", &L::CHAMPIONSHIP_HIDE_LIST);
}

void AppSoloLobbyMenuBase::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void AppSoloLobbyMenuBase::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

void AppSoloLobbyMenuBase::InitLobbyButtons() {
    InitButtonEvent(BUTTON_GROUP, false);
    // Keep this order in step with eButtonID: OnFrame styles the start button by the id
    // StartBattle, which is 0.
    RegistButtonsInOrder(BUTTON_GROUP, {BATTLE_START_BUTTON, CHANGE_REGULATION_BUTTON, CHANGE_STAGE_BUTTON});
}

bool AppSoloLobbyMenuBase::CreateTeamPanelsOf(const SoloLobbyParts::PanelTypes& types) {
    // Panel buttons share the lobby's group. Their ids start at 100, and the slots of eButtonID
    // lie 50 apart (100, 150, 200, 250), clear of the lobby's own 0 to 2.
    return SoloLobbyParts::CreateTeamPanels(m_team_info_panel_obj, m_team_info_panel_com_list, types, BUTTON_GROUP,
                                            ToInt(eButtonID::TeamPanelSlot0));
}

void AppSoloLobbyMenuBase::ReleaseTeamPanels() {
    SoloLobbyParts::ReleaseTeamPanels(m_team_info_panel_obj, m_team_info_panel_com_list);
}

void AppSoloLobbyMenuBase::PlaceTeamPanels() {
    SoloLobbyParts::PlaceTeamPanels(TEAM_LAYOUT_AREA, m_team_info_panel_com_list);
}

void AppSoloLobbyMenuBase::RefreshTeamPanel(int slot) {
    // The list can be shorter than the four teams, for instance before the panels are made; such a
    // slot has nothing to refresh.
    if (slot >= std::ssize(m_team_info_panel_com_list)) return;
    const auto& panel = m_team_info_panel_com_list[slot];
    // A panel that hangs under no parent isn't in the layout, so it is skipped and needs another
    // refresh once it is placed.
    if (!panel || !panel->GetSceneObject()->GetParent()) return;

    AppMenuLobbyTeamInfoPanel::stDispInfo info;
    // Slot 0 is the player's own team; the others are opponents.
    info.is_self = slot == 0;
    info.team_info = m_team_info_list[slot];
    panel->InitTagPanel(true, info);
}

void AppSoloLobbyMenuBase::InitRuleTexts() {
    SoloLobbyParts::ShowRules(
        {CPU_MODE, BATTLE_TIME, BATTLE_TIME_TEXT, BATTLE_LIFE_NUM_TEXT, BATTLE_LIFE_TEXT, BATTLE_ITEM},
        HandOver().m_battle_info.rule_info);
}

void AppSoloLobbyMenuBase::InitStageName() {
    const AppMenuStatusInfo::stBattleInfo& info = HandOver().m_battle_info;
    // A random stage wins over stage_id, whatever id is still set, and the table isn't asked.
    if (info.is_stage_random) return SetText(STAGE_NAME, AppLocalize::GetMsg(TEXT_STAGE_RANDOM));
    const auto stage =
        AppLocalDbUtil::QueryData<AppDbTable::AppMasterStageData>(AppTableNameDef::MASTER_STAGE, info.stage_id);
    // An id that the table lacks empties the label, so the name of an earlier stage doesn't stay.
    SetText(STAGE_NAME, stage ? stage->name : "");
}

void AppSoloLobbyMenuBase::ShowChampionshipHideList(bool is_championship) {
    for (const Ref<SceneObject>& object : CHAMPIONSHIP_HIDE_LIST) {
        if (object) object->SetActive(!is_championship);
    }
}

void AppSoloLobbyMenuBase::ReadDeckIndexes() {
    const auto user = AppUserDataHelper::GetUserData();
    // Both indexes start equal, which OnTagEditButton reads as nothing to save. Without user data
    // both are 0.
    m_first_current_deck_index = m_now_current_deck_index = user ? user->cur_deck_idx : 0;
}

void AppSoloLobbyMenuBase::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for data of another type or none, so the settings
    // then stay as they are and nothing is thrown.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitLobbyButtons();
    // Without panels the lobby doesn't reach standby, and CallOnStandby isn't called.
    if (!CreateTeamPanels()) return;

    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(m_status_ids.standby);
    CallOnStandby(this);
}

void AppSoloLobbyMenuBase::StepDeck(int step) {
    // DECK_MAX is added first because the remainder of a negative number is negative in C++: from
    // deck 0 a step of -1 gives DECK_MAX - 1, the last deck, and from the last deck a step of 1
    // gives 0.
    m_now_current_deck_index = (m_now_current_deck_index + step + AppMenuConst::DECK_MAX) % AppMenuConst::DECK_MAX;
    CreateTeamMember(0);
}

bool AppSoloLobbyMenuBase::OnBackMenu() {
    // In the other states, such as a wait for the deck's save, the back press is turned down, so
    // the teams aren't cleared under a running request.
    if (m_rno0 != m_status_ids.active) return false;
    for (auto& team : m_team_info_list) team.Clear();
    SetStatus(m_status_ids.close_menu);
    return CallOnSelBackEnd(this, {});
}

void AppSoloLobbyMenuBase::RequestDeckEdit() {
    // The request object is made at the first save and used again until ReleaseLobby.
    if (!m_http_req_user_deck_edit) m_http_req_user_deck_edit = Make<AppMenuHttpReqUserDeckEdit>();
    const stStatusIds ids = m_status_ids;
    const auto on_success = [this, ids](const std::string&, const std::any&) {
        // The state is checked when the answer comes, so an answer that arrives after the lobby
        // has moved on changes nothing. The editor's wait uses step 1 for a request already sent,
        // hence 2 for its success, while the battle's wait looks for 1.
        if (m_rno0 == ids.change_tag_request) m_rno1 = 2;
        if (m_rno0 == ids.trans_battle_current_deck) m_rno1 = 1;
    };
    const auto on_error = [this, ids](const std::string&, const std::any&) {
        if (m_rno0 == ids.change_tag_request || m_rno0 == ids.trans_battle_current_deck) SetStatus(ids.trans_title);
    };
    m_http_req_user_deck_edit->Request(Bind(this, on_success), Bind(this, on_error), {}, m_now_current_deck_index);
}

void AppSoloLobbyMenuBase::OnTagEditButton() {
    // Equal indexes mean that the deck shown is the one read at the start. With 2 and 2 the editor
    // opens at once; with 2 and 3 deck 3 is saved first.
    if (m_first_current_deck_index == m_now_current_deck_index) {
        SetStatus(m_status_ids.change_tag);
        return CallOnSendMessage(this, ToInt(eSendMessageID::SelectTagChange), {});
    }
    // Stays up during the wait; UpdateChangeTagRequest lowers it after a success and
    // UpdateTransTitle after a failure.
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::Normal);
    SetStatus(m_status_ids.change_tag_request);
}

void AppSoloLobbyMenuBase::OnFrame() {
    const int status = m_rno0;
    if (status == m_status_ids.active) {
        // Asked anew each frame, so the button follows changes to the teams without a call from
        // whoever made them.
        const bool can_start = CanStartBattle();
        AppButtonEventManager::Instance().ButtonStyleEvent().SetButtonModeColorEnable(
            BUTTON_GROUP, ToInt(eButtonID::StartBattle), can_start,
            can_start ? m_start_mode : AppButtonStyleComponent::eButtonMode::Negative, false);
    } else if (status == m_status_ids.trans_battle_current_deck) {
        // Holds until the success callback of RequestDeckEdit sets the step to 1.
        // OnCurrentDeckSaved has to leave this state, or it would run again in the next frame.
        if (m_rno1 != 1) return;
        AppFilterControl::HideBackFilter(Back::Normal);
        OnCurrentDeckSaved();
    } else if (status == m_status_ids.change_tag_request) {
        UpdateChangeTagRequest();
    } else if (status == m_status_ids.trans_title) {
        UpdateTransTitle();
    }
}

void AppSoloLobbyMenuBase::UpdateChangeTagRequest() {
    if (m_rno1 == 0) {
        // Marks the request as sent before it goes out, so the frames of the wait don't repeat it;
        // step 1 matches neither branch.
        m_rno1 = 1;
        RequestDeckEdit();
    } else if (m_rno1 == 2) {
        AppFilterControl::HideBackFilter(Back::Normal);
        // Leaving the wait makes this branch run once, so the editor isn't asked for again in the
        // next frame.
        SetStatus(m_status_ids.change_tag);
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectTagChange), {});
    }
}

void AppSoloLobbyMenuBase::UpdateTransTitle() {
    AppFilterControl::HideBackFilter(Back::Normal);
    // The state changes before the event goes out, so the next frame doesn't ask for the title a
    // second time.
    SetStatus(m_status_ids.close_menu);
    CallOnEvent(stEventInfo{EVENT_TRANS_MENU, nullptr, AppRoomManager::eRoomId::Title});
}

bool AppSoloLobbyMenuBase::OpenRegulationWindow(Delegate<void()> on_close) {
    // The window is built and attached at the first opening and kept for later ones; ReleaseLobby
    // gives it back.
    if (!m_regulation_window_obj) {
        m_regulation_window_obj = AppShareCacheObject::Instance().GetObject(REGULATION_WINDOW_PATH);
        if (!m_regulation_window_obj) return false;
        m_regulation_window_com = m_regulation_window_obj->GetComponent<AppMenuTrainingSingleLobbyRegulationWindow>();
        if (!m_regulation_window_com) {
            // The member is emptied along with the object. Otherwise the next call would find an
            // object, skip this block and call Show through a null component.
            AppShareCacheObject::Instance().DeleteObject(std::exchange(m_regulation_window_obj, nullptr));
            return false;
        }
        AppFilterControl::AttachMenu(m_regulation_window_obj, AppUIHelper::eRectTransformType::StretchFill);
    }
    m_regulation_window_com->Show(std::move(on_close));
    // This filter has a flag other than the Normal one of the deck waits, so CloseRegulationWindow
    // lowers it without touching theirs.
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, Back::NormalMost);
    return true;
}

void AppSoloLobbyMenuBase::CloseRegulationWindow() {
    AppFilterControl::HideBackFilter(Back::NormalMost);
    if (m_regulation_window_com) m_regulation_window_com->Hide();
    // The window writes into the shared rules, so the labels are stale until they are drawn again
    // from there.
    InitRuleTexts();
}

void AppSoloLobbyMenuBase::ReleaseLobby() {
    // The group goes before the panels, whose buttons are registered in it too.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    for (auto& team : m_team_info_list) team.Clear();
    ReleaseTeamPanels();
    // The member is empty before Release runs, so nothing reached from that call can use the old
    // request through it.
    if (m_http_req_user_deck_edit) std::exchange(m_http_req_user_deck_edit, nullptr)->Release();
    // The component is released while its object still exists. Both pointers are then cleared, so
    // a second call passes over the window and a later opening builds it anew.
    if (m_regulation_window_com) m_regulation_window_com->Release();
    m_regulation_window_com = nullptr;
    if (m_regulation_window_obj) AppShareCacheObject::Instance().DeleteObject(m_regulation_window_obj);
    m_regulation_window_obj = nullptr;
}
