/*
 * Runs a paged list of missions with one tab for those to collect and one for those collected.
 * Initialize requests the list; its answer loads the master data and reward icons, then ChangePage
 * counts the matching missions, settles the page number and has the table and the surrounding
 * parts rebuilt. Tabs, paging and collecting all end in ChangePage again. While a request, window
 * or message is open the table takes no input, and each way out of these must call
 * SetTableViewActive(true).
 */
#include "menus/home/mission/AppMissionMenuBase.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/widgets/AppMenuPager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "base/Format.h"
#include "base/Text.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/home/mission/AppMenuMissionManager.h"
#include "menus/home/mission/AppMissionMenuControl.h"
#include "net/http/requests/MissionRequests.h"
#include "storage/AppConfigDataContainer.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMissionMenuBase);

using namespace AppDbTable;
using AppDataConst::eMissionReceiveResult;
using AppDataConst::eMissionState;
using eNote = AppPresentReceiveWindow::eMessageType;
using eButtonID = AppMissionMenuBase::eButtonID;

namespace {

constexpr int TEXT_UPDATE_TIME = 2012;
constexpr int TEXT_RESETS_AT = 2050;
constexpr int TEXT_TITLE_MAIN = 5040;
constexpr int LIST_CAPACITY = 32;

} // namespace

// Set-up

void AppMissionMenuBase::Describe(Fields<AppMissionMenuBase>& fields) {
    using W = AppMissionMenuBase;
    fields.Add("TITLE_TEXT_COM", &W::TITLE_TEXT_COM);
    fields.Add("TABLE_VIEW_COM", &W::TABLE_VIEW_COM);
    fields.Add("NON_ACHIEVE_BTN_COM", &W::NON_ACHIEVE_BTN_COM);
    fields.Add("RECEIVED_BTN_COM", &W::RECEIVED_BTN_COM);
    fields.Add("ALL_RECEIVE_BTN_COM", &W::ALL_RECEIVE_BTN_COM);
    fields.Add("PAGER_COM", &W::PAGER_COM);
    fields.Add("BG_OBJ", &W::BG_OBJ);
    fields.Add("NO_DATA_BG_OBJ", &W::NO_DATA_BG_OBJ);
    fields.Add("NO_DATA_MESSAGE", &W::NO_DATA_MESSAGE);
    fields.Add("UPDATE_DATE_OBJ", &W::UPDATE_DATE_OBJ);
    fields.Add("UPDATE_DATE_TEXT_COM", &W::UPDATE_DATE_TEXT_COM);
}

void AppMissionMenuBase::InitFirst(const std::any& data) {
    using enum AppDataConst::eMissionType;
    // Other data is ignored and the menu keeps its present settings.
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    if (!m_request_user_mission_list) m_request_user_mission_list = Make<AppMenuHttpReqUserMissionListFlow>();
    if (!m_request_user_mission_reward_receive) {
        m_request_user_mission_reward_receive = Make<AppMenuHttpReqUserMissionRewardReceiveFlow>();
    }
    // Maps the menu's own mission type to the one the server and the master data use;
    // GetServerType reads it, so it must be filled before a list is requested.
    m_mission_type_list = {
        {eMissionType::Main, Main}, {eMissionType::Weekly, Weekly}, {eMissionType::Limited, Limited}};
    if (!m_message_dialog_list) m_message_dialog_list = std::make_unique<vqList<std::string>>();
    if (!m_mission_master_util) m_mission_master_util = Make<AppMissionMasterUtil>();

    // The received-items window comes only with the detail window.
    auto& cache = AppShareCacheObject::Instance();
    // The windows are fetched from the shared cache and kept hidden until needed. Either may be
    // null, which is why their later uses check first; MenuEndRelease gives them back.
    m_mission_detail_window_obj = cache.GetObject(AppMissionDetailWindow::BLUEPRINT_PATH);
    if (m_mission_detail_window_obj) {
        m_mission_detail_window_com = m_mission_detail_window_obj->GetComponent<AppMissionDetailWindow>();
        m_mission_detail_window_obj->SetActive(false);
        m_present_receive_window_obj = cache.GetObject(AppPresentReceiveWindow::BLUEPRINT_PATH);
        if (m_present_receive_window_obj) {
            m_present_receive_window_com = m_present_receive_window_obj->GetComponent<AppPresentReceiveWindow>();
            m_present_receive_window_obj->SetActive(false);
        }
    }

    // The buttons have to exist before ChangeButtonActive below, which addresses them by group and
    // id.
    CreateButtons();
    m_select_mission = eMissionType::Main;
    m_current_page = m_max_page = START_PAGE;
    InitComponent();
    m_current_state = eStateID::NonAchieve;
    ChangeButtonActive(true);
    CallOnStandby(this);
}

void AppMissionMenuBase::CreateButtons() {
    InitButtonEvent(MENU_BUTTON_PRI, false);
    // The order must follow eButtonID, as OnSelectButtonProcess reads the priority as one of its
    // values.
    RegistButtonsInOrder(MENU_BUTTON_PRI, {NON_ACHIEVE_BTN_COM, RECEIVED_BTN_COM, ALL_RECEIVE_BTN_COM});
    // The pager gets the ids and its two buttons are registered under the same ones, so a press on
    // either arrives in OnSelectButtonProcess like any other.
    if (PAGER_COM) {
        PAGER_COM->Initialize(MENU_BUTTON_PRI, ToInt(eButtonID::PrevPage), ToInt(eButtonID::NextPage));
        auto& hub = AppButtonEventManager::Instance();
        if (const auto next = PAGER_COM->GetNextButton())
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::NextPage), next->GetSceneObject());
        if (const auto prev = PAGER_COM->GetPrevButton())
            hub.RegistButton(MENU_BUTTON_PRI, ToInt(eButtonID::PrevPage), prev->GetSceneObject());
    }
    // The rows have a group of their own so that SetTableViewActive can switch them off while the
    // menu's buttons stay as they are. It is also the group with a long-press handler.
    InitButtonEvent(ITEM_BUTTON_PRI, false, Bind(this, &AppMissionMenuBase::OnLongPressIcon));
}

void AppMissionMenuBase::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::VolcanoDiffer);
    // Cleared before the buttons are styled, so collect-all is off until a list with something to
    // collect has been built.
    m_has_reward = false;
    m_current_state = eStateID::NonAchieve;
    ChangeButtonActive(true);
    // The type is set before the request, which sends it. Without an stInitializeInfo nothing is
    // requested and the earlier type stays selected.
    if (const auto* info = std::any_cast<stInitializeInfo>(&data)) {
        m_select_mission = info->mission_type;
        RequestMissionList();
    }
    m_current_page = m_max_page = START_PAGE;
    InitComponent();
    // InitComponent has just switched one of the two backgrounds on; hiding both afterwards keeps
    // an empty frame from showing before the list is there.
    InitializeBG(false);
    SetTableViewActive(true);
    CallOnInitialized(this);
}

void AppMissionMenuBase::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMissionMenuBase::Hide() {
    // The rows go with the table's content, and Disp does not bring them back; that takes a new
    // ChangePage.
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Clear(true);
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

// Takes down what InitFirst and the requests built. Handles and pointers are exchanged for 0 or
// null as they are released, so a second call finds nothing to release twice.
void AppMissionMenuBase::MenuEndRelease() {
    m_has_reward = false;
    AppMenuItemManager::GetInstance().DestroySprites(std::exchange(m_handle_image, 0));
    auto& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(ITEM_BUTTON_PRI);
    hub.DeleteGroup(MENU_BUTTON_PRI);
    if (m_list) m_list->Clear();

    auto& cache = AppShareCacheObject::Instance();
    if (m_mission_detail_window_obj) cache.DeleteObject(std::exchange(m_mission_detail_window_obj, nullptr));
    // The window's component is released while its object still exists, and the object is deleted
    // after that.
    if (const auto window = std::exchange(m_present_receive_window_com, nullptr)) window->Release();
    if (m_present_receive_window_obj) cache.DeleteObject(std::exchange(m_present_receive_window_obj, nullptr));
    m_mission_detail_window_com = nullptr;

    // The table was given a raw pointer to m_interface, which in turn holds one to m_list, so it
    // is emptied before either is reset further down.
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Clear(true);
    // Undoes a lock left by a request or window that was still open when the menu ended.
    SetTableViewActive(true);
    if (const auto util = std::exchange(m_mission_master_util, nullptr)) util->Dispose();
    m_message_dialog_list.reset();
    m_mission_type_list.clear();
    // Both flows are cast to their common base so that one loop can release them.
    for (const auto& flow : {std::static_pointer_cast<AppMenuReqHttpFlowBase>(m_request_user_mission_list),
                             std::static_pointer_cast<AppMenuReqHttpFlowBase>(m_request_user_mission_reward_receive)}) {
        if (flow) flow->Release();
    }
    m_request_user_mission_list = nullptr;
    m_request_user_mission_reward_receive = nullptr;
    m_list.reset();
    m_interface.reset();
    Hide();
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}

void AppMissionMenuBase::InitPage() {
    m_current_page = m_max_page = START_PAGE;
    InitComponent();
}

void AppMissionMenuBase::InitBatch() {
    AppSideMenu::SetMissionBatch(AppMenuMissionManager::GetInstance().GetMissionNum().Total());
}

bool AppMissionMenuBase::HasMission(const AppMasterMissionData* mission_master, eMissionState state) {
    return AppMenuMissionManager::HasMission(mission_master, state);
}

// Takes the ids that a list has now shown out of the stored text. With "12,15,18" stored and "15"
// shown, "12,18" remains.
void AppMissionMenuBase::RemoveUnconfirmedUserMissionIdList(const std::vector<std::string>& ids) {
    using eConfigKey = AppConfigDataContainer::eConfigKey;
    AppConfigDataContainer& config = AppConfigDataContainer::GetInstance();
    const auto stored = config.GetConfig<std::string>(eConfigKey::Ogcmn_unconfirmed_mission_ids);
    if (stored.empty()) return;

    std::vector<std::string> kept;
    for (std::string& piece : Split(stored, ",")) {
        // Ids are compared as text, so the caller must write them as std::to_string does, the form
        // in which they were stored.
        if (std::ranges::find(ids, piece) == ids.end()) kept.push_back(std::move(piece));
    }
    config.SetConfig(eConfigKey::Ogcmn_unconfirmed_mission_ids, Join(kept, ","));
    config.SaveDbConfigData();
}

// What the page shows

int AppMissionMenuBase::GetServerType() const {
    const auto type = m_mission_type_list.find(m_select_mission);
    // A type outside the map gives 0, so the lookup adds no entry and does not fail.
    return type == m_mission_type_list.end() ? 0 : ToInt(type->second);
}

std::string AppMissionMenuBase::GetCollectLimitText(const AppMasterMissionData& master) const {
    // An empty text stands for a reward without a collect limit, which is what an expiration type
    // below 1 means.
    return master.reward_expiration_type < 1 ? "" : master.GetRewardExpirationDate().ToString();
}

// The one test of what belongs in the present tab. ChangePage counts with it and InitTableView
// fills with it, so the number of pages and the rows agree. True also guarantees that master is
// not null.
bool AppMissionMenuBase::IsListed(const AppUserMissionSummaryData& summary, const AppMasterMissionData* master) const {
    const int type = ToInt(summary.m_mission_type);
    if (type != GetServerType() || !master) return false;
    if (type == ToInt(AppDataConst::eMissionType::Limited) && !HasMission(master, summary.m_mission_state))
        return false;

    const bool is_received = summary.m_mission_state == eMissionState::ReceivesAlready;
    // Listed when both sides agree: received missions in the Achieve tab, all other states in
    // NonAchieve.
    if (is_received != (m_current_state == eStateID::Achieve)) return false;

    // A received weekly or limited mission stays listed for a while after its collect limit, and is then gone; it
    // takes no place on the pages either, which would otherwise end in empty ones.
    const bool has_limit =
        type == ToInt(AppDataConst::eMissionType::Weekly) || type == ToInt(AppDataConst::eMissionType::Limited);
    if (is_received && has_limit && master->reward_expiration_type >= 1) {
        const auto shown_until = master->GetRewardExpirationDate() +
                                 TimeSpan::FromHours(static_cast<int>(ALREADY_GET_ITEM_LIMIT_ADD_DAYS * 24));
        if (AppMenuHelper::GetServerNow() > shown_until) return false;
    }
    return true;
}

// Settles the page number after any change of tab, page or data, then rebuilds. The callers may
// leave m_current_page out of range, as this brings it back.
void AppMissionMenuBase::ChangePage() {
    // Before the first answer there is no list, and the call does nothing.
    if (!m_mission_summary_data_list || !m_mission_master_util) return;
    const auto count = std::ranges::count_if(m_mission_summary_data_list, [&](const auto& summary) {
        return summary && IsListed(*summary, m_mission_master_util->GetMissionMaster(summary->m_mission_id).get());
    });
    // Rounds up to whole pages: with 50 to a page, 50 missions give 49 / 50 + 1 = 1 page, 51 give
    // 2 and 120 give 3.
    m_max_page = static_cast<int>((count - 1) / DISP_MISSION_MAX + 1);
    if (count == 0) m_max_page = 1;
    // A page at or past the end becomes the last one. If page 3 loses its final row and 2 pages
    // are left, page 2 is shown; a switch to a shorter tab works the same way.
    if (m_current_page > m_max_page - 1) {
        m_current_page = std::max(m_max_page, 1);
    } else if (m_current_page <= 0) {
        m_current_page = 1;
    }
    // The table comes first because InitComponent reads m_has_reward and the row count that it
    // sets.
    InitTableView();
    InitComponent();
}

void AppMissionMenuBase::InitTableView() {
    if (!m_mission_summary_data_list || !m_mission_master_util) return;

    std::vector<std::shared_ptr<AppUserMissionSummaryData>> sorted;
    for (const auto& summary : m_mission_summary_data_list) {
        // Null entries are dropped here, so the sort and the loop below can dereference freely.
        if (summary) sorted.push_back(summary);
    }
    // Cleared missions lead, so rewards to collect are on the first pages; within each part the
    // mission id decides. The stable sort keeps entries with equal ids in the order received.
    std::ranges::stable_sort(sorted, [](const auto& a, const auto& b) {
        const bool a_cleared = a->m_mission_state == eMissionState::Cleared;
        const bool b_cleared = b->m_mission_state == eMissionState::Cleared;
        if (a_cleared != b_cleared) return a_cleared;
        return a->m_mission_id < b->m_mission_id;
    });

    if (!m_list) m_list = std::make_unique<vqList<AppMissionItem::stSettingInfo>>(LIST_CAPACITY);
    if (!m_interface) m_interface = Make<AppMissionItemInterface>();
    m_interface->SetList(m_list.get());
    // The old rows are removed before the list they were made from is emptied.
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Clear(true);
    m_has_reward = false;
    m_list->Clear();

    // Positions count from 0 over all listed missions: page 1 covers 0 to 49, page 2 covers 50 to
    // 99.
    const int first = DISP_MISSION_MAX * (m_current_page - 1);
    const int last = DISP_MISSION_MAX * m_current_page - 1;
    int position = 0;
    std::vector<std::string> shown_ids;
    for (const auto& summary : sorted) {
        const auto master = m_mission_master_util->GetMissionMaster(summary->m_mission_id);
        if (!IsListed(*summary, master.get())) continue;

        if (position >= first && position <= last) {
            // A mission may have no reward template; its row then gets item kind None with id and
            // count 0.
            const auto reward = m_mission_master_util->GetPresentTplMaster(master->present_tpl_id);
            // Set for rows of this page alone, which matches collect-all, as that sends the ids of
            // this page's rows.
            if (summary->m_mission_state == eMissionState::Cleared) m_has_reward = true;
            // Designated initializers must follow the order in which stSettingInfo declares its
            // fields. The index is the row's place on this page, from which the row derives its
            // button priority: 20 for index 0, 23 for index 1, 26 for index 2.
            m_list->Add({.gp_pri = ITEM_BUTTON_PRI,
                         .btn_pri = ToInt(eButtonID::ItemButton),
                         .category = AppMissionItem::eMissionCategory::Normal,
                         .index = m_list->GetCount(),
                         .title = master->name,
                         .detail = master->description,
                         .user_mission_id = summary->m_user_mission_id,
                         .mission_type = ToInt(summary->m_mission_type),
                         .mission_state = summary->m_mission_state,
                         .resource_str = master->resource_idstr,
                         .clear_count = summary->m_mission_progress,
                         .max_count = master->accomplish_num,
                         .mission_end_date = master->end_date,
                         .reward_get_end_date = GetCollectLimitText(*master),
                         .item_kind = reward ? static_cast<AppDataConst::eItemKind>(reward->item_kind)
                                             : AppDataConst::eItemKind::None,
                         .item_id = reward ? reward->item_id : 0,
                         .item_count = reward ? reward->item_amount : 0,
                         .handle_image = m_handle_image});
            shown_ids.push_back(std::to_string(summary->m_user_mission_id));
        }
        // Counts listed missions on other pages too, since the range test above needs the position
        // in the whole list.
        ++position;
    }
    // Only the missions on the page just built stop being unconfirmed; those on other pages stay
    // stored until their page is opened.
    RemoveUnconfirmedUserMissionIdList(shown_ids);

    // The interface starts with a maximum of 10, so the real number of rows has to be set before
    // the table reads it.
    m_interface->SetMaxNum(m_list->GetCount());
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Initialize(m_interface.get());
}

void AppMissionMenuBase::InitComponent() {
    using enum eMissionType;
    // The title's number is the first one plus the value of the selected type, so the title texts
    // must be numbered in the order of that enum.
    if (TITLE_TEXT_COM) TITLE_TEXT_COM->SetText(AppLocalize::GetMsg(TEXT_TITLE_MAIN + ToInt(m_select_mission)));

    // The reset time concerns weekly missions still to be done, so the Achieve tab hides it. An
    // hour of 5, for example, is shown as "5:00".
    const bool shows_reset = m_select_mission == Weekly && m_current_state == eStateID::NonAchieve;
    if (UPDATE_DATE_OBJ) UPDATE_DATE_OBJ->SetActive(shows_reset);
    if (UPDATE_DATE_TEXT_COM && shows_reset) {
        const int hour = AppConstantContainer::GetInstance().GetConstIntValue("day_origin_hour");
        UPDATE_DATE_TEXT_COM->SetText(
            Format(AppLocalize::GetMsg(TEXT_UPDATE_TIME), AppLocalize::GetMsg(TEXT_RESETS_AT), Format("{0}:00", hour)));
    }

    if (PAGER_COM) PAGER_COM->SetPage(m_current_page, m_max_page);
    AppMissionListPage::StyleCollectAll(MENU_BUTTON_PRI, m_has_reward);
    // A list that has not been built yet does not count as empty, so the no-data background
    // appears only once a built list turns out to have no rows.
    AppMissionListPage::ShowEmptiness(BG_OBJ, NO_DATA_BG_OBJ, NO_DATA_MESSAGE, m_list && m_list->GetCount() == 0,
                                      m_current_state == eStateID::NonAchieve);
}

void AppMissionMenuBase::InitializeBG(bool shown) {
    if (BG_OBJ) BG_OBJ->SetActive(shown);
    if (NO_DATA_BG_OBJ) NO_DATA_BG_OBJ->SetActive(shown);
}

// True means the tab of missions to collect is the one shown, not that the buttons are on.
void AppMissionMenuBase::ChangeButtonActive(bool active) {
    AppMissionListPage::StyleButtons(MENU_BUTTON_PRI, m_has_reward, active);
}

// Locks or frees the table's own input and the row buttons together, as one without the other
// would still let the player act on the rows. The tabs, pager and collect-all are not touched.
void AppMissionMenuBase::SetTableViewActive(bool active) {
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->SetActiveInput(active);
    AppButtonEventManager::Instance().SetEnableGroup(ITEM_BUTTON_PRI, active);
}

// Buttons

void AppMissionMenuBase::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::NonAchieve:
            // A press on the tab already shown is ignored. Otherwise the state changes before
            // ChangePage, because IsListed picks the missions by it.
            if (m_current_state != eStateID::Achieve) return;
            m_current_state = eStateID::NonAchieve;
            ChangeButtonActive(true);
            return ChangePage();
        case eButtonID::Received:
            if (m_current_state != eStateID::NonAchieve) return;
            m_current_state = eStateID::Achieve;
            ChangeButtonActive(false);
            return ChangePage();
        case eButtonID::AllReceive:
            if (!m_list || m_list->GetCount() == 0) return;
            RequestReceiveAllReward();
            return SetTableViewActive(false);
        // May step past either end, such as from page 1 to 0; ChangePage corrects it.
        case eButtonID::NextPage: ++m_current_page; return ChangePage();
        case eButtonID::PrevPage: --m_current_page; return ChangePage();
        default: break;
    }
    // What remains at or above Back is looked for among the rows, and a button that belongs to
    // none of them ends at the null check.
    if (info.priority < ToInt(eButtonID::Back)) return;

    const Ref<AppMissionItem> row = AppMissionItem::FindOwner(info.button);
    if (!row) return;
    const AppMissionItem::stSettingInfo setting = row->GetSettingInfo();
    switch (row->GetButtonID(info.button)) {
        case AppMissionItem::eButtonID::GetReward:
            // The list comes back when the request fails, when the received-items window closes or
            // after the last message.
            RequestReceiveReward(setting.user_mission_id);
            return SetTableViewActive(false);
        case AppMissionItem::eButtonID::MenuItem:
            // Without the detail window the press is dropped before the table is locked, since
            // nothing would unlock it.
            if (!m_mission_detail_window_com) return;
            m_mission_detail_window_com->Show({.reward_get_limit = setting.reward_get_end_date,
                                               .mission_end_limit = setting.mission_end_date,
                                               .detail = AppMissionItem::FormatDetail(setting),
                                               .recieved = setting.mission_state == eMissionState::ReceivesAlready},
                                              Bind(this, &AppMissionMenuBase::OnClickWindowButton));
            return SetTableViewActive(false);
        default: return;
    }
}

// Lower priorities belong to the menu's own buttons. Of a row's buttons only the reward icon
// yields a value, so a long press on the others sends no event.
void AppMissionMenuBase::OnLongPressIcon(const AppButtonEvent::stEventInfo& info) {
    if (info.priority < ToInt(eButtonID::ItemButton)) return;
    const std::any reward = AppMissionItem::GetPressedRewardDetail(info.button);
    if (reward.has_value()) {
        CallOnEvent(stEventInfo{ToInt(AppMissionMenuControl::eEventID::LongPressRewardItem), nullptr, reward});
    }
}

void AppMissionMenuBase::OnClickWindowButton(AppMissionDetailWindow::eButtonID id) {
    if (id != AppMissionDetailWindow::eButtonID::Close) return;
    if (m_mission_detail_window_com) m_mission_detail_window_com->Hide();
    SetTableViewActive(true);
}

// Bound by OpenReceiveWindow as the closing callback of the received-items window, and gives the
// list its input back.
void AppMissionMenuBase::OnMissionDetail() {
    SetTableViewActive(true);
}

// Requests

void AppMissionMenuBase::RequestMissionList() {
    if (!m_request_user_mission_list) return;
    m_request_user_mission_list->Request(Bind(this, &AppMissionMenuBase::OnMissionList),
                                         Bind(this, [this](const std::string&, const std::any&) { OnRequestError(); }),
                                         {GetServerType()}, true);
}

void AppMissionMenuBase::OnMissionList(const std::string&, const std::any&) {
    m_mission_summary_data_list = m_request_user_mission_list->GetUserMissionSummaryList();
    // The master data is loaded first because both the reward items below and the rows in
    // ChangePage are looked up in it.
    m_mission_master_util->Create(m_mission_summary_data_list);

    // The old icons are released before their handle is overwritten. The new handle must be set
    // before ChangePage, which copies it into each row.
    AppMenuItemManager::GetInstance().DestroySprites(m_handle_image);
    m_handle_image = AppMenuItemManager::GetInstance().CreateSprites(
        m_mission_master_util->GetRewardItems(m_mission_summary_data_list));
    ChangePage();
    InitBatch();
}

void AppMissionMenuBase::OnRequestError() {
    // A failure that the flow has explained leaves the list as it was, and usable.
    SetTableViewActive(true);
    // One handler serves both flows: the list flow is asked for its error if it is the one
    // requesting, otherwise the reward flow. With neither there is no error type and the room
    // stays.
    const auto error_type = m_request_user_mission_list && m_request_user_mission_list->IsRequest()
                                ? m_request_user_mission_list->GetErrorType()
                            : m_request_user_mission_reward_receive
                                ? m_request_user_mission_reward_receive->GetErrorType()
                                : AppMenuReqHttpFlowBase::eErrTypeID::Non;
    if (error_type == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    }
}

void AppMissionMenuBase::RequestReceiveReward(int64_t user_mission_id) {
    if (!m_request_user_mission_reward_receive) return;
    m_request_user_mission_reward_receive->Request(
        Bind(this, &AppMissionMenuBase::OnReceiveReward),
        Bind(this, [this](const std::string&, const std::any&) { OnRequestError(); }), {user_mission_id});
}

// Reads the result, refreshes the badge and page, and then tells the player. Items open the
// window; without items a message explains the cause, if there is one.
void AppMissionMenuBase::OnReceiveReward(const std::string&, const std::any&) {
    int presents = 0;
    const int flags = ConstructMissionList(presents);
    InitBatch();
    ChangePage();

    if (const AppItemList items = GetUserMissionItemDataList(); items && items.Length() > 0) {
        return OpenReceiveWindow(items, {});
    }
    if (const auto message = AppMissionListPage::GetSingleCollectMessage(flags, presents))
        m_message_dialog_list->Add(*message);
    // Without a window to close, the list comes back with the last message, or at once.
    if (m_message_dialog_list->GetCount() == 0) return SetTableViewActive(true);
    ShowNextMessage();
}

// Works through the queue one dialog at a time: each click closes its dialog and calls this again,
// until the empty queue frees the table.
void AppMissionMenuBase::ShowNextMessage() {
    if (!m_message_dialog_list || m_message_dialog_list->GetCount() == 0) return SetTableViewActive(true);
    const std::string message = m_message_dialog_list->Item(0);
    // Taken off before the dialog opens, so the click that closes it finds the next message.
    m_message_dialog_list->RemoveAt(0);
    m_message_dialog_handle =
        AppMessageBox::ShowYes("", message, Bind(this, &AppMissionMenuBase::OnClickMessageDialog));
}

void AppMissionMenuBase::OnClickMessageDialog(AppMessageBoxButton::eButtonID) {
    // The handle is reset before the next message is shown, which stores a new one in the same
    // field.
    AppMessageBox::Hide(std::exchange(m_message_dialog_handle, -1));
    ShowNextMessage();
}

// Sends the cleared missions of the page at hand in one request; those on other pages need a press
// of their own.
void AppMissionMenuBase::RequestReceiveAllReward() {
    if (!m_request_user_mission_reward_receive || !m_mission_summary_data_list || !m_list) return;
    // A page holds no more than a request may collect.
    const std::vector<int64_t> ids = AppMissionListPage::GetCollectableIds(*m_list);
    if (ids.empty()) return SetTableViewActive(true);
    m_request_user_mission_reward_receive->Request(
        Bind(this, &AppMissionMenuBase::OnReceiveAllReward),
        Bind(this, [this](const std::string&, const std::any&) { OnRequestError(); }), ids);
}

void AppMissionMenuBase::OnReceiveAllReward(const std::string&, const std::any&) {
    int presents = 0;
    const int flags = ConstructMissionList(presents);
    InitBatch();
    ChangePage();

    // Opens even when no item arrived, as the notes then say what became of the rewards.
    OpenReceiveWindow(GetUserMissionItemDataList(), AppMissionListPage::GetCollectAllNotes(flags, presents));
}

void AppMissionMenuBase::OpenReceiveWindow(const AppItemList& items, std::vector<eNote> notes) {
    if (!AppMissionListPage::OpenReceiveWindow(m_present_receive_window_com, items, std::move(notes),
                                               Bind(this, &AppMissionMenuBase::OnMissionDetail))) {
        // No window means no closing callback, so the table is freed here.
        SetTableViewActive(true);
    }
}

// Returns the flags of what could not be collected and sets present_get_count through the
// reference, so one reading of the results serves both the notes and the single message.
int AppMissionMenuBase::ConstructMissionList(int& present_get_count) {
    return AppMissionReceiveResult::Classify(
        m_request_user_mission_reward_receive->GetUserMissionReceiveResultList(), m_mission_summary_data_list,
        static_cast<AppDataConst::eMissionType>(GetServerType()), present_get_count);
}

// Dereferences the master data, which exists from InitFirst until MenuEndRelease, so it may be
// called only between the two.
AppItemList AppMissionMenuBase::GetUserMissionItemDataList() const {
    return AppMissionReceiveResult::GetReceivedItems(
        m_request_user_mission_reward_receive->GetUserMissionReceiveResultList(), *m_mission_master_util);
}
