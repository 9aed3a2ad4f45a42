/*
 * Runs the fighter unlock screen as a state machine: m_rno0 holds the status, m_rno1 the step
 * within it, and OnFrame does the current step's work while request, production and dialog
 * callbacks move it on. The first load joins the server's mission summaries with their master rows
 * into sorted records, which the table reads through a shared interface. Collecting a mission
 * sends the entry request, plays the production and reloads the list meanwhile; when both are
 * done, the walk goes through the opened missions. InitFirst must run before any of this, as it
 * makes the interface and the flags. Failed requests lead to the title.
 */
#include "menus/character/unlock/AppMenuCharacterUnlock.h"

#include <algorithm>
#include <utility>

#include "anim/seq2d/AppRootObjectCache.h"
#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/AppUIHelper.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/unlock/AppCharacterUnlockProductionController.h"
#include "menus/character/unlock/AppCharacterUnlockTableViewLayoutItem.h"
#include "menus/character/unlock/AppMenuCharacterUnlockControl.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "net/http/requests/MissionRequests.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/RewardRows.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayout.h"

REGISTER_TYPE(AppMenuCharacterUnlock);

namespace {

using U = AppMenuCharacterUnlock;
using eStatusID = U::eStatusID;
using eFlag = U::eFlag;
using Item = AppCharacterUnlockTableViewLayoutItem;
using Help = AppMenuTutorialHelpPopup;
using AppDataConst::eMissionState;
using AppDataConst::eMissionType;
using eBackFilterFlgID = AppFilterControl::eBackFilterFlgID;
using eFilterType = AppFilterControl::eFilterType;

constexpr int TEXT_ENTRY_FAILED = 105;

/// The reward step's sub-states.
enum eRewardStep {
    SendEntry = 0,
    // UpdateReward has no case for this step: the entry request's callbacks are what leave it.
    WaitEntry = 1,
    WaitLoaded = 10,
    ReloadList = 11,
    // Also without a case of its own. The list reply and the production's end can come in either
    // order, and the later one moves on to StartWalk.
    WaitBoth = 12,
    StartWalk = 40,
    // Tries run from 50 to LastTry, one a frame. The first mission of a walk starts at 51 and gets
    // two tries, later ones start at 50 and get three.
    TryAnimate = 50,
    LastTry = 52,
    WaitAnimation = 60,
};

/// The first list's sub-states.
enum eListStep { SendList = 0, WaitList = 1, ShowList = 10 };

const MessageBoxSounds OPENED_SOUNDS{"se_s_slide2", "se_s_r_itemget", "se_s_slide2_out", AppMenuConst::eSEID::Non};

// Looks for an opening brace, the sign that a master text has placeholders and must go through
// Format before it is shown.
bool Contains(const std::string& text) {
    return text.find('{') != std::string::npos;
}

} // namespace

// The record

void U::stUnlockInfo::Clear() {
    user_mission_id = 0;
    id = -1;
    entry_chara_id = 0;
    // The pointer is emptied before the reference goes back, so a second Clear on the same record
    // gives back nothing more. Calling this on a borrowed copy would give back a reference that
    // belongs to another record.
    if (const auto row = std::exchange(entry_chara_master, nullptr)) AppMasterCharaDataHelper::Delete(row->id);
    str.reset();
    description_str.reset();
    is_unlock = false;
    reward_list = nullptr;
    comp_num = 0;
    comp_max = 0;
    mission_state = eMissionState::NotCleared;
}

// The screen

void U::Describe(Fields<U>& fields) {
    fields.Add("TABLE_VIEW", &U::TABLE_VIEW);
    fields.Add("SCREEN_FILTER", &U::SCREEN_FILTER);
}

void U::InitFirst(const std::any& data) {
    m_flag = Make<vqFlag>();
    // Data of another type, or none, gives a null pointer here and leaves the settings as they
    // are.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (!m_table_view_interface) m_table_view_interface = Make<AppCharacterUnlockTableViewLayoutInterface>();
    ClearUnlockInfoList();
    InitButtonEvent(BUTTON_GROUP, false);
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void U::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::SunsetSkyDiffer);
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    // MenuEndRelease releases the flows but keeps the objects, so a later Initialize uses them
    // again.
    if (!m_mission_list_flow) m_mission_list_flow = Make<AppMenuHttpReqUserMissionListFlow>();
    if (!m_chara_entry_flow) m_chara_entry_flow = Make<AppMenuHttpReqUserMissionCharaEntryFlow>();
    AppFilterControl::ShowBackFilter(eFilterType::Alpha, eBackFilterFlgID::Http, {}, true);
    SetMenuStatusID(eMenuStatusID::Active);
    // The sub-state starts at 0, which is SendList, so the request goes out from the next OnFrame
    // in this status and not from here.
    SetStatus(eStatusID::ReqMissionList);
    // Holds the back key until the first list is shown; UpdateFirstList lifts the limit.
    AppApplicationManager::SetLimitBackKeyMenu(true);
    CallOnInitialized(this);
}

void U::SetDefault() {
    AppScriptBaseMenuExtend::SetDefault();
    SetActive(false);
}

void U::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void U::Hide() {
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    SetActive(false);
    if (TABLE_VIEW) TABLE_VIEW->Clear(false);
    if (SCREEN_FILTER) SCREEN_FILTER->SetActive(false);
    SetScreenInputDisableMode(false);
    AppMenuReturnButton::Hide({});
}

bool U::OnBackMenu() {
    // Going back is refused outside Active, so a running request, production or walk can't be left
    // halfway.
    return GetStatus() == eStatusID::Active && CallOnSelBackEnd(this, {});
}

bool U::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans, const std::type_info&, const std::any&) {
    return true;
}

void U::OnFrame() {
    switch (GetStatus()) {
        case eStatusID::TutorialPopup: return UpdateTutorialPopup();
        case eStatusID::Reward: return UpdateReward();
        case eStatusID::ReqMissionList: return UpdateFirstList();
        // The remaining statuses have no work per frame; they wait for a tap, a dialog or the
        // menu's own calls.
        default: return;
    }
}

void U::MenuEndRelease() {
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    // The table goes first: it was given a raw pointer to the interface, which in turn points at
    // m_unlock_info_list, so both must outlive its panels.
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    m_table_view_interface = nullptr;
    ClearUnlockInfoList();
    if (m_mission_list_flow) m_mission_list_flow->Release();
    if (m_chara_entry_flow) m_chara_entry_flow->Release();
    m_summary_list = nullptr;
    DisposeAll(m_master_chara_entry_list);
    m_master_chara_entry_list = nullptr;
    SetScreenInputDisableMode(false);
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    SetMenuStatusID(eMenuStatusID::Invalid);
    // Back to status 0, Invalid, in which OnFrame does nothing.
    SetRno(0, 0, 0);
    if (const auto production = std::exchange(m_production_controller, nullptr)) production->Release();
    m_flag = nullptr;
    AppScriptBaseMenuExtend::MenuEndRelease();
}

// The list

void U::RequestCharaEntryList(bool is_filter) {
    // Drops what the flow still holds from an earlier request before it is used again. The flow is
    // made in Initialize, so this can't be called sooner.
    m_mission_list_flow->Release();
    m_mission_list_flow->Request(Bind(this, &U::OnEndSuccessMissionList), Bind(this, &U::OnEndErrorMissionList),
                                 {ToInt(eMissionType::CharaEntry)}, is_filter);
}

void U::UpdateFirstList() {
    switch (m_rno1) {
        case SendList:
            RequestCharaEntryList(true);
            SetSubState(WaitList);
            return;
        case ShowList:
            AppUIHelper::CheckResultFunction(Bind(this, &U::InitUnlockTableView));
            AppFilterControl::HideBackFilter(eBackFilterFlgID::Normal);
            AppApplicationManager::SetLimitBackKeyMenu(false);
            // The tutorial comes between the first list and normal use, and taps on panels are
            // ignored until the status is Active.
            SetStatus(Help::IsDispYet(Help::Id::CharaEntry) ? eStatusID::TutorialPopup : eStatusID::Active);
            return;
        default: return;
    }
}

void U::UpdateTutorialPopup() {
    // 0 means the popup is still to open, and a failed attempt leaves it at 0 so that the next
    // frame tries again. 1 means it is up, and OnEndTutorialPopup ends the status.
    if (m_rno1 != 0) return;
    if (Help::GetInstance().OpenTutorialHelpPopupIfEnabled(Help::Id::CharaEntry, Bind(this, &U::OnEndTutorialPopup),
                                                           false)) {
        m_rno1 = 1;
    } else if (!Help::IsDispYet(Help::Id::CharaEntry) || Help::IsFindAllHelpPopup()) {
        // Nothing is left to show, which would otherwise keep the screen waiting for good.
        SetStatus(eStatusID::Active);
    }
}

void U::OnEndTutorialPopup() {
    SetStatus(eStatusID::Active);
}

void U::OnEndSuccessMissionList(const std::string&, const std::any&) {
    // Serves both the first load and the reload after a collection. The records are rebuilt before
    // the sub-state changes, because ShowList and StartWalk build the table from them.
    CreateUnlockInfoList();
    AppSideMenu::UpdateCharaEntryBatch();
    switch (GetStatus()) {
        case eStatusID::ReqMissionList:
            SetSubState(ShowList);
            AppFilterControl::ShowBackFilter(eFilterType::Alpha, eBackFilterFlgID::Normal, {}, true);
            return;
        case eStatusID::Reward:
            m_flag->On(eFlag::EndUpdateMissionList);
            // One half of a meeting with OnProductionEnded: each sets its own flag and then tests
            // the other's, so only the second to arrive starts the walk.
            if (m_flag->Check(eFlag::EndProduction)) SetSubState(StartWalk);
            SetBackKeyLimit();
            return;
        default: return;
    }
}

void U::OnEndErrorMissionList(const std::string&, const std::any&) {
    // Whatever the flow made of it, including a reply that it left unanswered, the screen can't go on without its
    // list: it leads to the title, as the other failures do.
    TransTitle();
}

void U::CreateUnlockInfoList() {
    m_summary_list = m_mission_list_flow->GetUserMissionSummaryList();
    // Needs the new summaries, whose ids it queries, and must be done before the loop below, where
    // each record looks up its master row.
    CreateMasterCharaEntryDataList();
    const auto sorted = SortSummaryData(m_summary_list);
    ClearUnlockInfoList();
    for (const auto& summary : sorted) {
        stUnlockInfo info;
        // The result isn't read: a summary without a master row still takes a place in the list,
        // as an empty record with id -1.
        CreateUnlockInfo(summary, info);
        // The reference of the fighter's row passes to the list with the record. The local one is
        // not cleared, as that would give the reference back.
        m_unlock_info_list.Add(std::move(info));
    }
}

void U::CreateMasterCharaEntryDataList() {
    std::vector<int64_t> ids;
    for (const auto& summary : m_summary_list) {
        if (summary) ids.push_back(summary->m_mission_id);
    }
    // The old rows are disposed of before the list is replaced. With no ids there is no query and
    // the list stays null, which makes CreateUnlockInfo return false.
    DisposeAll(m_master_chara_entry_list);
    m_master_chara_entry_list = nullptr;
    if (!ids.empty()) {
        m_master_chara_entry_list = AppLocalDbUtil::QueryDataList<AppDbTable::AppMasterMissionCharaEntryData>(
            AppDbTable::AppMasterMissionCharaEntryData::TABLE_NAME, ids);
    }
}

// Splits by state, sorts each group and joins them. Say mission 8 is cleared, while 5, 2 and 9 are
// not, with progress 3, 1 and 0: the order is 8, 2, 5, 9, since begun missions go by rising
// progress and equal progress by id. Null summaries are dropped.
std::vector<std::shared_ptr<U::Summary>> U::SortSummaryData(const SummaryList& summaries) {
    using Group = std::vector<std::shared_ptr<Summary>>;
    Group cleared, begun, not_begun, others;
    for (int i = summaries.Length() - 1; i >= 0; --i) {
        const auto& summary = summaries[i];
        if (!summary) continue;
        if (summary->m_mission_state == eMissionState::Cleared) {
            cleared.push_back(summary);
        } else if (summary->m_mission_state == eMissionState::NotCleared) {
            (summary->m_mission_progress > 0 ? begun : not_begun).push_back(summary);
        } else {
            // Takes each state that is neither Cleared nor NotCleared, collected missions among
            // them.
            others.push_back(summary);
        }
    }
    const auto by_id = [](const auto& a, const auto& b) { return a->m_mission_id < b->m_mission_id; };
    const auto by_progress = [](const auto& a, const auto& b) {
        return a->m_mission_progress != b->m_mission_progress ? a->m_mission_progress < b->m_mission_progress
                                                              : a->m_mission_id < b->m_mission_id;
    };
    std::ranges::stable_sort(cleared, by_id);
    std::ranges::stable_sort(begun, by_progress);
    std::ranges::stable_sort(not_begun, by_id);
    std::ranges::stable_sort(others, by_id);

    Group sorted;
    for (Group* group : {&cleared, &begun, &not_begun, &others})
        sorted.insert(sorted.end(), group->begin(), group->end());
    return sorted;
}

bool U::IsUnlockMission(int id, const SummaryList& summaries) {
    // Without summaries nothing counts as open, not even a mission without a condition.
    if (!summaries) return false;
    // 0 stands for no opening condition.
    if (id == 0) return true;
    for (const auto& summary : summaries) {
        // The earlier mission has to be collected; one that is merely cleared keeps the next
        // closed. A condition that isn't among the summaries also counts as closed.
        if (summary && summary->m_mission_id == id) return summary->m_mission_state == eMissionState::ReceivesAlready;
    }
    return false;
}

bool U::CreateUnlockInfo(const std::shared_ptr<Summary>& summary, stUnlockInfo& info) const {
    // Gives back any row that the record already holds, so the caller must pass an empty record or
    // one that owns its reference.
    info.Clear();
    if (!summary || !m_master_chara_entry_list) return false;
    const auto found = std::ranges::find_if(m_master_chara_entry_list,
                                            [&](const auto& row) { return row && row->id == summary->m_mission_id; });
    if (found == m_master_chara_entry_list.end()) return false;
    const AppDbTable::AppMasterMissionCharaEntryData& master = **found;

    const auto own_chara = AppMasterCharaDataHelper::Get(master.chara_id);
    // This reference stays with the record until its Clear, while the one for own_chara serves
    // only the texts below and is given back at the end.
    const auto entry_chara = AppMasterCharaDataHelper::Get(master.entry_chara_id);
    info.user_mission_id = summary->m_user_mission_id;
    info.id = master.id;
    info.entry_chara_id = master.entry_chara_id;
    info.entry_chara_master = entry_chara;

    if (!Contains(master.name)) {
        info.str = master.name;
    } else if (own_chara) {
        // The row supplies the short name. Without it, a text with placeholders is left unset
        // rather than shown raw.
        info.str = Format(master.name, master.accomplish_num, own_chara->short_name);
    }
    if (!Contains(master.description)) {
        info.description_str = master.description;
    } else if (own_chara && entry_chara) {
        info.description_str =
            Format(master.description, master.accomplish_num, own_chara->short_name, entry_chara->short_name);
    }
    info.is_unlock = IsUnlockMission(master.open_cond_mission_id1, m_summary_list);

    // Follows the opening conditions backwards: if rows 11 and 12 both name mission 10 as their
    // condition, the record of 10 gets 11 and 12. Only the missions of the current summaries are
    // searched. The walk visits them in this order.
    std::vector<int> opened;
    for (const auto& row : m_master_chara_entry_list) {
        if (row && row->open_cond_mission_id1 == master.id) opened.push_back(row->id);
    }
    info.reward_list = Array<int>(opened);
    info.comp_num = summary->m_mission_progress;
    info.comp_max = master.accomplish_num;
    info.mission_state = summary->m_mission_state;

    if (own_chara) AppMasterCharaDataHelper::Delete(own_chara->id);
    return true;
}

void U::ClearUnlockInfoList() {
    // Dropping the records alone would not give back their row references, as the record has no
    // destructor that does so.
    for (int i = 0; i < m_unlock_info_list.GetCount(); ++i) m_unlock_info_list.Item(i).Clear();
    m_unlock_info_list.Clear();
}

bool U::InitUnlockTableView() {
    if (!TABLE_VIEW) return false;
    TABLE_VIEW->Clear(false);
    // The interface gets the address of the member list, not a copy, so it sees later rebuilds.
    // The table has to be initialized again for its panels to follow.
    m_table_view_interface->m_unlock_info_list = &m_unlock_info_list;
    m_table_view_interface->m_button_group_priority = BUTTON_GROUP;
    // Panel buttons count up from this priority, which OnSelectButtonProcess subtracts again to
    // find the panel.
    m_table_view_interface->m_button_top_priority = ToInt(eButtonID::TableViewIcon);
    return TABLE_VIEW->Initialize(m_table_view_interface.get());
}

int U::GetIndexUnlockInfoList(int mission_id) const {
    for (int i = 0; i < m_unlock_info_list.GetCount(); ++i) {
        if (m_unlock_info_list.Item(i).id == mission_id) return i;
    }
    // The index is also the panel's place in the table, as both follow the list's order; -1 means
    // that the mission isn't shown.
    return -1;
}

// Unlocking

void U::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (GetStatus() != eStatusID::Active || !info.button || !TABLE_VIEW) return;
    // With TableViewIcon at 100, a button of priority 103 belongs to the panel at index 3.
    const auto item = TABLE_VIEW->GetItemComponent(info.priority - ToInt(eButtonID::TableViewIcon)).As<Item>();
    if (item && item->GetSelectAction() == Item::eSelectActionID::Reward) UpdateUnlockInfo(item);
}

void U::UpdateUnlockInfo(const Ref<Item>& item) {
    // A copy is needed because the reload clears the list while the production and the walk still
    // use this record's ids and reward_list.
    m_reward_info = item->GetUnlockInfo();
    SetStatus(eStatusID::Reward, SendEntry);
    if (m_production_controller) m_production_controller->Release();
    m_production_controller = App2DAnimSeq::AppRootObjectCache::GetController<AppCharacterUnlockProductionController>();
    m_production_controller->Initialize();
    // Input is closed in three places: side menu and return button here, then the back key and the
    // table. StartWalk reopens the first, EndRewardWalk the other two.
    SetScreenInputDisableMode(true);
    AppApplicationManager::SetLimitBackKeyMenu(true);
    TABLE_VIEW->SetActiveInput(false);
}

void U::UpdateReward() {
    switch (m_rno1) {
        case SendEntry:
            m_chara_entry_flow->Request(Bind(this, &U::OnEndSuccessCharaEntry), Bind(this, &U::OnEndErrorCharaEntry),
                                        Array<int64_t>{m_reward_info.user_mission_id}, eFilterType::Clear);
            // Has to come before Start, whose callbacks raise these flags. Flags left from an
            // earlier collection would let WaitLoaded pass at once and start the walk too soon.
            m_flag->Clear();
            m_production_controller->Start(Bind(this, &U::OnProductionLoaded), Bind(this, &U::OnProductionEnded),
                                           m_reward_info);
            SetSubState(WaitEntry);
            return;
        case WaitLoaded:
            // Reached only after the server accepted the entry, so the main section waits for both
            // that and the loaded character. The flag keeps its value if loading finished first.
            if (!m_flag->Check(eFlag::CharacterLoaded)) return;
            m_production_controller->RequestMainSection();
            SetSubState(ReloadList);
            return;
        case ReloadList:
            // The list is fetched while the production plays, so that it may be ready by the end.
            RequestCharaEntryList(false);
            SetSubState(WaitBoth);
            return;
        case StartWalk:
            SetScreenInputDisableMode(false);
            m_reward_event_index = 0;
            InitUnlockTableView();
            // Ends the walk at once if the mission opens nothing, which is why the status is
            // tested before the sub-state is raised.
            StartRewardTableViewScroll(0);
            // The walk's first try comes a frame on, one sub-state above where the start left it.
            if (GetStatus() == eStatusID::Reward) ++m_rno1;
            return;
        case TryAnimate:
        case TryAnimate + 1:
        case LastTry:
            if (EndRewardTableViewScrollSetup()) {
                SetSubState(WaitAnimation);
            } else if (m_rno1 == LastTry) {
                // The panel never turned up within the tries: the walk stops here, without
                // visiting the missions that remain, and hands input back.
                EndRewardWalk();
            } else {
                ++m_rno1;
            }
            return;
        default: return;
    }
}

void U::OnEndSuccessCharaEntry(const std::string&, const std::any&) {
    AppHttpResult::eCode code = AppHttpResult::eCode::J1003;
    // A successful reply doesn't mean that this mission was collected, so its own result is
    // checked too. The message shows J1003 unless the check puts another code in its place.
    if (m_chara_entry_flow->IsSuccessUserMissionResult(m_reward_info.user_mission_id, code)) {
        SetSubState(WaitLoaded);
        return;
    }
    SetStatus(eStatusID::ErrorEntryChara);
    AppMessageBox::ShowYes("", Format(AppLocalize::GetMsg(TEXT_ENTRY_FAILED), ToString(code)),
                           Bind(this, &U::OnEndMessageBoxEntryCharaError));
}

void U::OnEndMessageBoxEntryCharaError(AppMessageBoxButton::eButtonID) {
    // The box is found by its callback, so this Bind must name the same object and method as the
    // one that opened it.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &U::OnEndMessageBoxEntryCharaError)));
    TransTitle();
}

void U::OnEndErrorCharaEntry(const std::string&, const std::any&) {
    TransTitle();
}

void U::OnProductionLoaded() {
    GetSceneObject()->SetAsFirstSibling();
    m_flag->On(eFlag::CharacterLoaded);
}

void U::OnProductionEnded() {
    m_flag->On(eFlag::EndProduction);
    if (m_flag->Check(eFlag::EndUpdateMissionList)) {
        SetSubState(StartWalk);
    } else {
        // The production finished before the list reply, so a filter covers the wait.
        AppFilterControl::ShowBackFilter(eFilterType::Alpha, eBackFilterFlgID::Http, {}, true);
    }
    SetBackKeyLimit();
    // This filter stays up during the walk, and EndRewardWalk takes it down.
    AppFilterControl::ShowBackFilter(eFilterType::Clear, eBackFilterFlgID::Normal, {}, false);
}

void U::SetBackKeyLimit() {
    if (!AppApplicationManager::IsActiveLimitBackKey()) AppApplicationManager::SetLimitBackKeyMenu(true);
}

// The walk through the opened missions

void U::StartRewardTableViewScroll(int position) {
    const Array<int>& opened = m_reward_info.reward_list;
    // A position past the end and a mission missing from the list both give -1, and either one
    // ends the walk. With two opened missions, positions 0 and 1 are visited and 2 ends it.
    const int index = position < opened.Length() ? GetIndexUnlockInfoList(opened[position]) : -1;
    if (index < 0) return EndRewardWalk();
    TABLE_VIEW->SetActiveInput(false);
    TABLE_VIEW->SetTopPositionItemIndex(index, false);
    SetSubState(TryAnimate);
}

bool U::EndRewardTableViewScrollSetup() {
    const Array<int>& opened = m_reward_info.reward_list;
    if (m_reward_event_index >= opened.Length()) return false;
    const int index = GetIndexUnlockInfoList(opened[m_reward_event_index]);
    const auto item = TABLE_VIEW->GetItemComponent(index).As<Item>();
    // The panel may not exist yet just after the scroll. False makes UpdateReward try again on the
    // next frame, up to LastTry.
    if (!item) return false;
    item->PlayRewardAnimation(Bind(this, &U::OnEndRewardAnimation));
    return true;
}

// The walk's one way out, whether it is finished, had nothing to show or ran out of tries. It
// undoes the filter, back key and table limits together.
void U::EndRewardWalk() {
    AppFilterControl::HideBackFilter(eBackFilterFlgID::Normal);
    AppApplicationManager::SetLimitBackKeyMenu(false);
    if (TABLE_VIEW) TABLE_VIEW->SetActiveInput(true);
    SetStatus(eStatusID::Active);
}

void U::OnEndRewardAnimation() {
    const Array<int>& opened = m_reward_info.reward_list;
    const int index =
        m_reward_event_index < opened.Length() ? GetIndexUnlockInfoList(opened[m_reward_event_index]) : -1;
    // The text belongs to the mission just opened, not to the one collected. It is empty if the
    // record is missing or has no description.
    const std::string text = index >= 0 ? m_unlock_info_list.Item(index).description_str.value_or("") : "";
    AppMessageBox::ShowYes("", text, Bind(this, &U::OnEndMessageBoxUnlock), OPENED_SOUNDS);
}

void U::OnEndMessageBoxUnlock(AppMessageBoxButton::eButtonID) {
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &U::OnEndMessageBoxUnlock)));
    // The member is raised first and its new value passed on, so the scroll and the later search
    // for the panel mean the same mission.
    StartRewardTableViewScroll(++m_reward_event_index);
}

// Input and errors

void U::SetScreenInputDisableMode(bool disable) {
    // Covers the side menu, the return button and the screen filter only; the back key and the
    // table's input are switched separately by the callers.
    AppSideMenu::SetInputDisable(disable, AppSideMenu::ePanelType::SideWindow);
    AppMenuReturnButton::Enable(!disable);
    if (SCREEN_FILTER) SCREEN_FILTER->SetActive(disable);
}

void U::SetErrorTransTitleMode() {
    AppFilterControl::HideBackFilter(eBackFilterFlgID::Normal);
    SetScreenInputDisableMode(false);
    if (SCREEN_FILTER) SCREEN_FILTER->SetActive(false);
    AppApplicationManager::SetLimitBackKeyMenu(false);
}

void U::TransTitle() {
    // Set first, so that OnFrame stops working and a late list reply only rebuilds the records
    // without moving the screen on.
    SetStatus(eStatusID::MenuEnd);
    // Lifts the filter and the input and back key limits, since a failure can come while they are
    // still on.
    SetErrorTransTitleMode();
    CallTransMenuEvent(ToInt(AppMenuCharacterUnlockControl::eEventID::TransMenu), AppRoomManager::eRoomId::Title);
}
