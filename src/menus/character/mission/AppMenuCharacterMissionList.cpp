/*
 * Shows one fighter's missions on two tabs, page by page, and collects their rewards. Initialize
 * takes the fighter's summaries from the shared helper, prepares master rows and reward images,
 * and calls ChangePage, which clamps the page and rebuilds table, pager and button styles. A
 * change of tab or page and a successful collection end in ChangePage too. A collect request locks
 * the rows first; the receive window's button, the last message or the error handler unlocks them.
 * MenuEndRelease gives back what InitFirst and Initialize took.
 */
#include "menus/character/mission/AppMenuCharacterMissionList.h"

#include <algorithm>
#include <utility>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/widgets/AppMenuPager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/MenuButtons.h"
#include "menus/character/mission/AppMenuCharacterMissionHelper.h"
#include "menus/home/mission/AppMenuMissionManager.h"
#include "menus/home/mission/AppMissionMenuBase.h"
#include "net/http/requests/MissionRequests.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuCharacterMissionList);

namespace {

using List = AppMenuCharacterMissionList;
using eButtonID = List::eButtonID;
using eStateID = List::eStateID;
using AppDataConst::eMissionReceiveResult;
using AppDataConst::eMissionState;
using AppDataConst::eMissionType;
using AppDbTable::AppMasterMissionCharaData;
using AppDbTable::AppMasterPresentTplData;
using eNote = AppPresentReceiveWindow::eMessageType;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr int LIST_CAPACITY = 32;

constexpr int TEXT_TITLE_FIGHTER = 2004;
constexpr int TEXT_TITLE_MISSIONS = 2000;

void RegistButton(int group, eButtonID id, const Ref<AppButton>& button) {
    // A layout without the button is let pass. The id registered here is what
    // OnSelectButtonProcess later reads from info.priority.
    if (!button) return;
    AppButtonEventManager::Instance().RegistButton(group, ToInt(id), button->GetSceneObject(),
                                                   AppButtonEventManager::eButtonActionType::Button, LONG_PRESS_TIME,
                                                   LONG_PRESS_BLUR);
}

} // namespace

// Set-up

void List::Describe(Fields<List>& fields) {
    // The methods below test the text, table, pager, button and icon members for null before they
    // use them, so a layout may leave one of these out.
    fields.Add("TITLE_TEXT_COM", &List::TITLE_TEXT_COM);
    fields.Add("CHARA_TEXT_COM", &List::CHARA_TEXT_COM);
    fields.Add("TABLE_VIEW_COM", &List::TABLE_VIEW_COM);
    fields.Add("NON_ACHIEVE_BTN_COM", &List::NON_ACHIEVE_BTN_COM);
    fields.Add("RECEIVED_BTN_COM", &List::RECEIVED_BTN_COM);
    fields.Add("ALL_RECEIVE_BTN_COM", &List::ALL_RECEIVE_BTN_COM);
    fields.Add("PAGER_COM", &List::PAGER_COM);
    fields.Add("CHARA_ICON", &List::CHARA_ICON);
    fields.Add("BG_OBJ", &List::BG_OBJ);
    fields.Add("NO_DATA_BG_OBJ", &List::NO_DATA_BG_OBJ);
    fields.Add("NO_DATA_MESSAGE", &List::NO_DATA_MESSAGE);
}

void List::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    // Each helper object is made only if it is not there yet, so a repeated InitFirst reuses the
    // first one; what must start fresh, such as the messages, is cleared instead.
    if (!m_request_user_mission_reward_receive) {
        m_request_user_mission_reward_receive = Make<AppMenuHttpReqUserMissionRewardReceiveFlow>();
    }
    if (!m_message_dialog_list) m_message_dialog_list = std::make_unique<vqList<std::string>>(LIST_CAPACITY);
    m_message_dialog_list->Clear();
    if (!m_mission_master_util) m_mission_master_util = Make<AppMissionCharaMasterUtil>();
    m_mission_summary_data_list = nullptr;

    auto& cache = AppShareCacheObject::Instance();
    // Both windows come from the shared cache and are kept inactive until needed. The object is
    // held beside its component because the cache wants the object back in MenuEndRelease.
    if (!m_mission_detail_window_obj) {
        m_mission_detail_window_obj = cache.GetObject(AppMissionDetailWindow::BLUEPRINT_PATH);
        if (m_mission_detail_window_obj) {
            m_mission_detail_window_com = m_mission_detail_window_obj->GetComponent<AppMissionDetailWindow>();
            m_mission_detail_window_obj->SetActive(false);
        }
    }
    if (!m_present_receive_window_obj) {
        m_present_receive_window_obj = cache.GetObject(AppPresentReceiveWindow::BLUEPRINT_PATH);
        if (m_present_receive_window_obj) {
            m_present_receive_window_com = m_present_receive_window_obj->GetComponent<AppPresentReceiveWindow>();
            m_present_receive_window_obj->SetActive(false);
        }
    }

    // The page's own buttons and those in the rows form two groups, so SetTableViewActive can
    // switch off the rows alone. Only the rows' group is given a long press handler.
    InitButtonEvent(MENU_BUTTON_PRI, false);
    RegistButton(MENU_BUTTON_PRI, eButtonID::NonAchieve, NON_ACHIEVE_BTN_COM);
    RegistButton(MENU_BUTTON_PRI, eButtonID::Received, RECEIVED_BTN_COM);
    RegistButton(MENU_BUTTON_PRI, eButtonID::AllReceive, ALL_RECEIVE_BTN_COM);
    if (PAGER_COM) {
        PAGER_COM->Initialize(MENU_BUTTON_PRI, ToInt(eButtonID::PrevPage), ToInt(eButtonID::NextPage));
        RegistButton(MENU_BUTTON_PRI, eButtonID::NextPage, PAGER_COM->GetNextButton());
        RegistButton(MENU_BUTTON_PRI, eButtonID::PrevPage, PAGER_COM->GetPrevButton());
    }
    InitButtonEvent(ITEM_BUTTON_PRI, false, Bind(this, &List::OnLongPressIcon));

    m_current_state = eStateID::NonAchieve;
    ChangeButtonActive(true);
    CallOnStandby(this);
}

void List::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::VolcanoDiffer);
    m_current_state = eStateID::NonAchieve;
    // Cleared before ChangeButtonActive, which styles the buttons with it; otherwise the flag of
    // the fighter shown before would count. CreateItemList works it out anew for the page.
    m_has_reward = false;
    ChangeButtonActive(true);
    m_mission_summary_data_list = nullptr;
    if (const auto* info = std::any_cast<stInitializeInfo>(&data)) {
        m_init_info = *info;
        const int chara_id = info->user_chara_data ? info->user_chara_data->chara_id : 0;
        m_mission_summary_data_list = AppMenuCharacterMissionHelper::GetInstance().GetMissionSummaryDataList(chara_id);
        // A helper without summaries leaves an empty list here, so the steps that follow have a
        // list to work on and the page shows its empty state.
        if (!m_mission_summary_data_list) m_mission_summary_data_list = SummaryList(0);
        // The order matters: the rows of the last fighter go, those of this one are read, and only
        // then can InitializeImage ask the utility for the reward items. The images must be there
        // before ChangePage, since each row is given their handle.
        m_mission_master_util->Destroy();
        m_mission_master_util->Create(m_mission_summary_data_list);
        InitializeImage();
    }
    // The page is the one of the last fighter shown, as far as this one has as many.
    ChangePage();
    SetTableViewActive(true);
}

// What the page shows

bool List::IsOnTab(const AppUserMissionSummaryData& summary) const {
    const bool received = summary.m_mission_state == eMissionState::ReceivesAlready;
    // Comparing the two truths covers both tabs: a collected mission belongs to Achieve, and one
    // in another state, cleared ones included, to NonAchieve.
    return received == (m_current_state == eStateID::Achieve);
}

int List::GetMissionNum() const {
    // These tests must stay the same as the filter in CreateItemList, or the number of pages would
    // not fit the rows that are laid out on them.
    return static_cast<int>(std::ranges::count_if(m_mission_summary_data_list, [&](const auto& summary) {
        return summary && summary->m_mission_type == eMissionType::Character && IsOnTab(*summary);
    }));
}

void List::ChangeTab(eStateID tab) {
    // The state changes first, because counting and filtering read it through IsOnTab. The page
    // number carries over and is clamped: page 3 becomes page 1 on a tab that has only one.
    m_current_state = tab;
    ChangeButtonActive(tab == eStateID::NonAchieve);
    ChangePage();
}

void List::ChangePage() {
    // m_current_page counts from one, last_page from zero. With 25 missions at 10 a page,
    // last_page is 24 / 10 = 2 and m_max_page 3. Next on page 3 asks for 4, which is above 2 and
    // becomes 3 again; page 3 itself takes the same branch unchanged, and page 2 is left alone.
    // Previous on page 1 asks for 0 and gets START_PAGE. With no missions, -1 / 10 truncates to 0,
    // so one empty page remains.
    const int last_page = (GetMissionNum() - 1) / DISP_MISSION_MAX;
    m_max_page = last_page + 1;
    if (m_current_page > last_page) {
        m_current_page = m_max_page;
    } else if (m_current_page <= 0) {
        m_current_page = START_PAGE;
    }
    InitTableView();
    InitComponent();
}

void List::InitTableView() {
    if (!m_interface) m_interface = Make<AppMissionItemInterface>();
    if (!m_list) m_list = std::make_unique<vqList<AppMissionItem::stSettingInfo>>(LIST_CAPACITY);
    // The interface keeps a plain pointer to m_list, so the list must outlive its use. The table
    // is cleared before the rows are replaced and set up again only after SetMaxNum knows the new
    // count.
    m_interface->SetList(m_list.get());
    m_list->Clear();
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Clear(true);
    CreateItemList();
    m_interface->SetMaxNum(m_list->GetCount());
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Initialize(m_interface.get());
}

void List::CreateItemList() {
    if (!m_mission_summary_data_list) return;
    // Rebuilt with every page, so CreateItem finds a fighter by id without a walk through the user
    // data and sees the rows as they are now.
    m_user_chara_data_table.clear();
    for (const auto& row : AppUserDataHelper::GetUserCharaDataList()) {
        if (row) m_user_chara_data_table[row->chara_id] = row;
    }
    m_has_reward = false;

    // Sorting works on a copy of the pointers: the order of the fighter's summary list stays as it
    // was, while the summaries themselves are still the shared ones.
    std::vector<std::shared_ptr<AppUserMissionSummaryData>> sorted(m_mission_summary_data_list.begin(),
                                                                   m_mission_summary_data_list.end());
    AppMenuHelper::SortMissionAcheivementList(sorted);

    // The range is half open. At 10 a page, page 2 runs from 10 up to but not including 20, so the
    // missions at positions 10 to 19 are shown.
    const int first = (m_current_page - 1) * DISP_MISSION_MAX;
    const int end = m_current_page * DISP_MISSION_MAX;
    std::vector<std::string> shown_ids;
    int position = 0;
    for (const auto& summary : sorted) {
        if (!summary || summary->m_mission_type != eMissionType::Character || !IsOnTab(*summary)) continue;
        if (position >= first && position < end) {
            // The index is the count before the row is added, so it starts at 0 on each page:
            // position 10 on page 2 gets index 0. position counts only missions that passed the
            // filter, which makes it a place on the tab, not in the summaries.
            m_list->Add(CreateItem(*summary, m_list->GetCount()));
            // The flag speaks for the rows of this page alone, as does the button for collecting
            // all, which takes its ids from the same list.
            if (summary->m_mission_state == eMissionState::Cleared) m_has_reward = true;
            shown_ids.push_back(std::to_string(summary->m_user_mission_id));
        }
        ++position;
    }
    // The missions on the page count as seen.
    AppMissionMenuBase::RemoveUnconfirmedUserMissionIdList(shown_ids);
}

AppMissionItem::stSettingInfo List::CreateItem(const AppUserMissionSummaryData& summary, int index) const {
    // The mission's master row leads to the reward through present_tpl_id. If either is missing
    // the row is still made, with empty texts, a goal of 0 or no item, so the mission keeps its
    // place and the paging stays right. The fighter's name is filled in only when the player owns
    // the fighter the mission names.
    const auto master = m_mission_master_util->GetMissionCharaMaster(summary.m_mission_id);
    const auto reward = master ? m_mission_master_util->GetPresentTplMaster(master->present_tpl_id) : nullptr;
    std::string chara_name;
    if (master) {
        const auto owned = m_user_chara_data_table.find(master->chara_id);
        const auto& chara_master = owned == m_user_chara_data_table.end() ? nullptr : owned->second->GetCharaMaster();
        if (chara_master) chara_name = chara_master->short_name;
    }
    return {
        .gp_pri = ITEM_BUTTON_PRI,
        .btn_pri = ToInt(eButtonID::ItemButton),
        .category = AppMissionItem::eMissionCategory::Character,
        .index = index,
        .chara_name = chara_name,
        .title = master ? master->name : "",
        .detail = master ? master->description : "",
        .user_mission_id = summary.m_user_mission_id,
        .mission_type = ToInt(summary.m_mission_type),
        .mission_state = summary.m_mission_state,
        .resource_str = master ? master->resource_idstr : "",
        .clear_count = summary.m_mission_progress,
        .max_count = master ? master->accomplish_num : 0,
        .mission_end_date = "",
        .reward_get_end_date = "",
        .item_kind = reward ? static_cast<AppDataConst::eItemKind>(reward->item_kind) : AppDataConst::eItemKind::None,
        .item_id = reward ? reward->item_id : 0,
        .item_count = reward ? reward->item_amount : 0,
        .handle_image = m_handle_image};
}

// Runs after InitTableView, because the style of the collect button and the empty state read
// m_has_reward and m_list, which have just been filled there.
void List::InitComponent() {
    if (TITLE_TEXT_COM) {
        TITLE_TEXT_COM->SetText(AppLocalize::GetMsg(TEXT_TITLE_FIGHTER) + AppLocalize::GetMsg(TEXT_TITLE_MISSIONS));
    }
    const auto& user_chara = m_init_info.user_chara_data;
    const auto& chara_master = user_chara ? user_chara->GetCharaMaster() : nullptr;
    if (CHARA_TEXT_COM) CHARA_TEXT_COM->SetText(chara_master ? chara_master->short_name : "");
    if (PAGER_COM) PAGER_COM->SetPage(m_current_page, m_max_page);
    AppMissionListPage::StyleCollectAll(MENU_BUTTON_PRI, m_has_reward);
    SetCharacterIcon();
    AppMissionListPage::ShowEmptiness(BG_OBJ, NO_DATA_BG_OBJ, NO_DATA_MESSAGE, m_list && m_list->GetCount() == 0,
                                      m_current_state == eStateID::NonAchieve);
}

void List::ChangeButtonActive(bool active) {
    AppMissionListPage::StyleButtons(MENU_BUTTON_PRI, m_has_reward, active);
}

void List::InitializeImage() {
    // The old handle goes before a new one is stored, or the sprites behind it could no longer be
    // destroyed. The images cover the fighter's whole mission list, so a change of tab or page
    // loads none.
    ReleaseImage();
    m_handle_image = AppMenuItemManager::GetInstance().CreateSprites(
        m_mission_master_util->GetRewardItems(m_mission_summary_data_list));
}

void List::ReleaseImage() {
    // Zero means that no sprites are held. The handle is set to zero as it is handed over, so a
    // second call does nothing.
    if (m_handle_image != 0) AppMenuItemManager::GetInstance().DestroySprites(std::exchange(m_handle_image, 0));
}

void List::SetCharacterIcon() {
    const auto& user_chara = m_init_info.user_chara_data;
    const auto& chara_master = user_chara ? user_chara->GetCharaMaster() : nullptr;
    if (!CHARA_ICON || !chara_master) return;
    // A redraw keeps the sprite it has; only another fighter's takes a reference, and gives the old one back.
    if (chara_master->resource_idstr == m_chara_icon_resource) return;
    ReleaseCharacterIcon();
    auto& sprites = AppAssetBundleSpriteCache::GetInstance();
    // m_chara_icon_resource names the sprite whose reference is held, and is set only once the
    // sprite has been found. If it was not, the name stays empty, nothing is released later, and
    // the next redraw tries again.
    if (const Ref<Sprite> sprite =
            sprites.GetSprite(eCategory::CharacterIcon, chara_master->resource_idstr, eIconSize::M)) {
        m_chara_icon_resource = chara_master->resource_idstr;
        CHARA_ICON->SetSprite(sprite);
    }
}

void List::ReleaseCharacterIcon() {
    if (m_chara_icon_resource.empty()) return;
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::CharacterIcon,
                                                              std::exchange(m_chara_icon_resource, {}), eIconSize::M);
}

void List::SetTableViewActive(bool active) {
    // Table input and the rows' buttons are switched together. The page's own buttons are in the
    // other group and keep their state.
    m_is_table_view_active = active;
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->SetActiveInput(active);
    AppButtonEventManager::Instance().SetEnableGroup(ITEM_BUTTON_PRI, active);
}

// Buttons

void List::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    switch (static_cast<eButtonID>(info.priority)) {
        case eButtonID::NonAchieve:
            // A tap on the tab already open does nothing, which spares a rebuild of the page.
            if (m_current_state == eStateID::Achieve) ChangeTab(eStateID::NonAchieve);
            return;
        case eButtonID::Received:
            if (m_current_state == eStateID::NonAchieve) ChangeTab(eStateID::Achieve);
            return;
        case eButtonID::AllReceive:
            // An empty page sends no request, so the rows need no lock here.
            if (!m_list || m_list->GetCount() == 0) return;
            SetTableViewActive(false);
            return RequestReceiveAllReward();
        case eButtonID::NextPage: ++m_current_page; return ChangePage();
        case eButtonID::PrevPage: --m_current_page; return ChangePage();
        default: break;
    }
    // What is left is a button inside a row. The row is found from the button itself and then
    // tells which of its buttons was pressed.
    const Ref<AppMissionItem> row = AppMissionItem::FindOwner(info.button);
    if (!row) return;
    // A copy, so the values stay valid whatever happens to the row while a request or window is
    // under way.
    const AppMissionItem::stSettingInfo setting = row->GetSettingInfo();
    switch (row->GetButtonID(info.button)) {
        case AppMissionItem::eButtonID::GetReward:
            // Locked before the request, so a second tap cannot ask for the same reward again; the
            // success or error handler sees to the unlocking.
            SetTableViewActive(false);
            return RequestReceiveReward(setting.user_mission_id);
        case AppMissionItem::eButtonID::MenuItem:
            if (!m_mission_detail_window_com) return;
            m_mission_detail_window_com->Show({.reward_get_limit = setting.reward_get_end_date,
                                               .mission_end_limit = setting.mission_end_date,
                                               .detail = AppMissionItem::FormatDetail(setting),
                                               .recieved = false},
                                              Bind(this, &List::OnClickWindowButton));
            return SetTableViewActive(false);
        default: return;
    }
}

void List::OnLongPressIcon(const AppButtonEvent::stEventInfo& info) {
    // Ids below ItemButton belong to the page's own buttons, which show no reward.
    if (info.priority < ToInt(eButtonID::ItemButton)) return;
    // The owner's event 0: the mission room opens the reward item window with it, the fighters' room does not.
    const std::any reward = AppMissionItem::GetPressedRewardDetail(info.button);
    if (reward.has_value()) CallOnEvent(stEventInfo{0, nullptr, reward});
}

void List::OnClickWindowButton(AppMissionDetailWindow::eButtonID id) {
    if (id != AppMissionDetailWindow::eButtonID::Close) return;
    if (m_mission_detail_window_com) m_mission_detail_window_com->Hide();
    SetTableViewActive(true);
}

void List::OnClickReceiveWindowButton() {
    SetTableViewActive(true);
}

// Collecting

void List::RequestReceiveReward(int64_t user_mission_id) {
    m_request_user_mission_reward_receive->Request(Bind(this, &List::OnSuccessRequestReceiveReward),
                                                   Bind(this, &List::OnErrorRequestReceiveReward), {user_mission_id});
}

void List::RequestReceiveAllReward() {
    std::vector<int64_t> ids;
    if (m_request_user_mission_reward_receive && m_mission_summary_data_list && m_list)
        ids = AppMissionListPage::GetCollectableIds(*m_list);
    // Nothing to collect leaves the page as it was, and usable.
    if (ids.empty()) return SetTableViewActive(true);
    m_request_user_mission_reward_receive->Request(Bind(this, &List::OnSuccessRequestReceiveAllReward),
                                                   Bind(this, &List::OnErrorRequestReceiveAllReward), ids);
}

// Called once the results are worked in. ChangePage counts again: if the last missions of page 3
// have gone over to the other tab, the clamp leads to page 2.
void List::AfterReceive() {
    AppSideMenu::SetMissionBatch(AppMenuMissionManager::GetInstance().GetMissionNum().Total());
    ChangePage();
}

void List::OnSuccessRequestReceiveAllReward(const std::string&, const std::any&) {
    int presents = 0;
    // The results are classified before AfterReceive redraws, so that the page is built from the
    // new states. The flags and the number of presents then choose the notes under the items.
    const int flags = ConstructMissionList(presents);
    AfterReceive();
    OpenReceiveWindow(GetUserMissionItemDataList(), AppMissionListPage::GetCollectAllNotes(flags, presents));
}

void List::OnSuccessRequestReceiveReward(const std::string&, const std::any&) {
    int presents = 0;
    const int flags = ConstructMissionList(presents);
    AfterReceive();
    // Items go to the receive window without notes. Only when there are none does a message tell
    // the outcome, and with no message either, ShowLastMessage simply unlocks the rows.
    if (const AppItemList items = GetUserMissionItemDataList(); items && items.Length() > 0) {
        return OpenReceiveWindow(items, {});
    }
    if (const auto message = AppMissionListPage::GetSingleCollectMessage(flags, presents))
        m_message_dialog_list->Add(*message);
    ShowLastMessage();
}

void List::ShowLastMessage() {
    // Once nothing is left to read, the list is the player's again.
    if (!m_message_dialog_list || m_message_dialog_list->GetCount() == 0) return SetTableViewActive(true);
    // Messages are taken from the end: with A and B waiting, B is shown first, then A. Each leaves
    // the list before its dialog opens, so the click handler, which calls back here, moves on to
    // the next and comes to an end.
    const int last = m_message_dialog_list->GetCount() - 1;
    const std::string message = m_message_dialog_list->Item(last);
    m_message_dialog_list->RemoveAt(last);
    AppMessageBox::ShowYes("", message, Bind(this, &List::OnClickMessageDialog));
}

void List::OnClickMessageDialog(AppMessageBoxButton::eButtonID) {
    // The dialog is found by the callback it was opened with, so this Bind must name the same
    // method as the one in ShowLastMessage.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &List::OnClickMessageDialog)));
    ShowLastMessage();
}

void List::OpenReceiveWindow(const AppItemList& items, std::vector<eNote> notes) {
    // When the window does not open, its button can never unlock the rows, so that is done here.
    if (!AppMissionListPage::OpenReceiveWindow(m_present_receive_window_com, items, std::move(notes),
                                               Bind(this, &List::OnClickReceiveWindowButton))) {
        SetTableViewActive(true);
    }
}

int List::ConstructMissionList(int& present_count) {
    // The summaries are the helper's, so that the fighters' badges count what was collected here.
    return AppMissionReceiveResult::Classify(m_request_user_mission_reward_receive->GetUserMissionReceiveResultList(),
                                             AppMenuCharacterMissionHelper::GetInstance().GetSummaryList(),
                                             eMissionType::Character, present_count);
}

AppItemList List::GetUserMissionItemDataList() const {
    return AppMissionReceiveResult::GetReceivedItems(
        m_request_user_mission_reward_receive->GetUserMissionReceiveResultList(), *m_mission_master_util);
}

void List::OnErrorRequestReceiveReward(const std::string&, const std::any&) {
    OnRequestError();
}

void List::OnErrorRequestReceiveAllReward(const std::string&, const std::any&) {
    OnRequestError();
}

void List::OnRequestError() {
    // The flow has told the player why; the page stays as it was, and usable.
    SetTableViewActive(true);
    // The error type is read from the flow, which keeps it after the request. Only this type
    // leaves for the title; after others the player can try again on the same page.
    if (m_request_user_mission_reward_receive->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    }
}

// Showing and leaving

void List::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void List::Hide() {
    // The icon's reference is held only while the menu is in use. Its name is emptied too, so the
    // next Initialize takes the sprite again, even for the same fighter.
    ReleaseCharacterIcon();
    AppMenuReturnButton::Hide({});
    SetActive(false);
}

void List::MenuEndRelease() {
    m_has_reward = false;
    // These releases can be repeated, as handle and name are emptied with them; Hide below
    // releases the icon once more without effect.
    ReleaseImage();
    ReleaseCharacterIcon();
    auto& buttons = AppButtonEventManager::Instance();
    buttons.DeleteGroup(ITEM_BUTTON_PRI);
    buttons.DeleteGroup(MENU_BUTTON_PRI);
    if (m_list) m_list->Clear();

    auto& cache = AppShareCacheObject::Instance();
    if (m_mission_detail_window_obj) cache.DeleteObject(std::exchange(m_mission_detail_window_obj, nullptr));
    m_mission_detail_window_com = nullptr;
    // The component is released while its object still exists; only afterwards does the object go
    // back to the cache.
    if (const auto window = std::exchange(m_present_receive_window_com, nullptr)) window->Release();
    if (m_present_receive_window_obj) cache.DeleteObject(std::exchange(m_present_receive_window_obj, nullptr));

    // The table goes first, since it was given a plain pointer to m_interface, which in turn
    // points to m_list. Both may be dropped only after it has let go of its rows.
    if (TABLE_VIEW_COM) TABLE_VIEW_COM->Clear(true);
    m_message_dialog_list.reset();
    if (m_request_user_mission_reward_receive) m_request_user_mission_reward_receive->Release();
    m_request_user_mission_reward_receive = nullptr;
    if (const auto util = std::exchange(m_mission_master_util, nullptr)) util->Dispose();
    m_list.reset();
    // The interface is told to forget the list just destroyed, so no stale pointer is left in it
    // should someone else still hold it.
    if (m_interface) m_interface->SetList(nullptr);
    m_interface = nullptr;
    m_mission_summary_data_list = nullptr;
    m_user_chara_data_table.clear();
    m_init_info = {};
    // Hide also takes the return button away and makes the menu inactive. The base class is
    // released last, after everything built on it.
    Hide();
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
}
