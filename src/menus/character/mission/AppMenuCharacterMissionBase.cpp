/*
 * Shows the player's fighters as a grid of icons, each with a badge that counts its cleared
 * missions. Initialize requests the mission list; the answer fills the shared mission helper, and
 * from it and the user's fighters come the icon settings and then the table. A tap sends the
 * fighter and the summaries to the owner, and a long press opens the stocked detail screen. The
 * status set before leaving decides what happens on return: a full reload, new badge numbers only,
 * or nothing. One index serves as list position, table row and offset of the button priority, so
 * these have to stay in step.
 */
#include "menus/character/mission/AppMenuCharacterMissionBase.h"

#include <utility>

#include "app/AppMenuHelper.h"
#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/AppMenuCharacterList.h"
#include "menus/character/AppMenuCharacterListFilterWindow.h"
#include "menus/character/detail/AppMenuCharacterDetail.h"
#include "menus/character/mission/AppMenuCharacterMissionHelper.h"
#include "net/http/requests/MissionRequests.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuCharacterMissionBase);

namespace {

using Base = AppMenuCharacterMissionBase;
using eStatusID = Base::eStatusID;
using AppMenuConst::eConditionType;
using AppMenuConst::eSortType;
using SortFilter = AppMenuSortFilterWindow;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;
constexpr int TEXT_TITLE = 2016;
/// Obtained, level, attack and defence.
constexpr int CONDITION_BUTTONS = 27;
constexpr int LIST_CAPACITY = 32;

AppMenuCharacterMissionHelper& Missions() {
    return AppMenuCharacterMissionHelper::GetInstance();
}

} // namespace

void Base::Describe(Fields<Base>& fields) {
    fields.Add("FILTER_BUTTON", &Base::FILTER_BUTTON);
    fields.Add("FILTER_BTN_LABEL", &Base::FILTER_BTN_LABEL);
    fields.Add("TABLE_VIEW", &Base::TABLE_VIEW);
    fields.Add("TITLE", &Base::TITLE);
}

void Base::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    // Made only when missing. MenuEndRelease drops the table source but keeps the request object,
    // so a later InitFirst makes the first anew and uses the second again.
    if (!m_table_view_interface) m_table_view_interface = Make<AppMenuCharacterListTableViewLayoutInterface>();
    if (!m_request_user_mission_list) m_request_user_mission_list = Make<AppMenuHttpReqUserMissionListFlow>();

    InitButtonEvent(MENU_BUTTON_PRI, false, Bind(this, &Base::OnSelectButtonLongPress));
    if (FILTER_BUTTON) {
        AppButtonEventManager::Instance().RegistButton(
            MENU_BUTTON_PRI, ToInt(eButtonID::Filter), FILTER_BUTTON->GetSceneObject(),
            AppButtonEventManager::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    // If the detail screen is not stocked, the method ends here, before the Standby status and the
    // standby call.
    if (!AppMenuCharacterDetail::Stock(this, Bind(this, &Base::OnSelectReturnEnd), m_character_detail_obj,
                                       m_character_detail_com)) {
        return;
    }
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Base::Initialize(const std::any&, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::VolcanoDiffer);
    // The status still tells how the menu was left, so it is read before SetStatus(Active) below
    // overwrites it. After InitFirst it is Standby, which requests the missions; after the mission
    // list only the badges are renewed; after the detail screen the grid stays as it is.
    if (IsMenuReset()) {
        RequestMissionList();
    } else if (GetStatus() == eStatusID::TransMissionListMenu) {
        InitializeBatchNumber();
    }
    SetTitle();
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
}

// True unless the player left for the detail screen or the mission list. Initialize uses it to
// choose between a reload and the kept grid, and Hide to decide whether the table is emptied, so
// both have to see the same status.
bool Base::IsMenuReset() const {
    return GetStatus() != eStatusID::TransCharacterDetail && GetStatus() != eStatusID::TransMissionListMenu;
}

void Base::SetTitle() {
    if (TITLE) TITLE->SetText(AppLocalize::GetMsg(TEXT_TITLE));
}

// The missions

void Base::RequestMissionList() {
    // The grid is built in the success callback, so the menu may already be Active while no icon
    // list exists. The tap and long-press handlers check for that.
    m_request_user_mission_list->Request(Bind(this, &Base::OnSuccessRequestMissionList),
                                         Bind(this, &Base::OnErrorRequestMissionList),
                                         {ToInt(AppDataConst::eMissionType::Character)}, true);
}

void Base::OnSuccessRequestMissionList(const std::string&, const std::any&) {
    m_mission_summary_data_list = m_request_user_mission_list->GetUserMissionSummaryList();
    // The helper is emptied and filled again before CreateIconSettingList runs, because the badge
    // counts are read from it there.
    Missions().Release();
    Missions().Initialize(m_mission_summary_data_list);

    // Starts again from default values. The mode has to be Edit, as OnSelectButtonLongPress
    // ignores presses in another mode.
    m_work_info = {};
    m_work_info.mode = eMode::Edit;
    m_work_info.filter_setting.menu_type = ToInt(SortFilter::eMenuType::CharacterStrength);
    // 27 is 11011 in binary, so four bits are set, one for each condition named at the constant.
    m_work_info.filter_setting.condition_button_flag = CONDITION_BUTTONS;
    m_work_info.filter_setting.condition_type = ToInt(eConditionType::Get);
    m_work_info.filter_setting.sort_type = ToInt(eSortType::Up);
    m_select_index = 0;
    InitFilterWindowParam(m_work_info.filter_setting);

    m_user_char_data_list = AppUserDataHelper::GetUserCharaDataList();
    CreateIconSettingList();
    if (CreateTableView()) SetTitle();
}

void Base::OnErrorRequestMissionList(const std::string&, const std::any&) {
    // Only this error type leads to the title room; for others nothing more is done here.
    if (m_request_user_mission_list->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom) {
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
    }
}

// The grid

void Base::InitFilterWindowParam(const SortFilter::stSettingInfo& setting) {
    // The same word as the training list's, so that a choice made here is in force there too.
    m_filter_setting_info = setting;
    // The given setting is the starting point and the stored choice is loaded over it. That is why
    // OnCloseFilterWindow saves a new choice before it calls this method: otherwise the load would
    // bring the old one back.
    SortFilter::LoadSettingData(SortFilter::eMenuType::CharacterStrength, m_filter_setting_info);
    if (FILTER_BTN_LABEL) {
        FILTER_BTN_LABEL->SetText(AppMenuCharacterListFilterWindow::GetConditionTypeString(
            eConditionType(m_filter_setting_info.condition_type)));
    }
}

void Base::ClearIconSettingList() {
    if (!m_icon_setting_list) return;
    // Each setting is cleared before the list lets go of it. The list object itself stays, and the
    // table source shares it, so a rebuild has to be followed by CreateTableView.
    for (int i = 0; i < m_icon_setting_list->GetCount(); ++i) (*m_icon_setting_list)[i].Clear(true);
    m_icon_setting_list->Clear();
}

void Base::CreateIconSettingList() {
    if (!m_icon_setting_list) m_icon_setting_list = std::make_shared<vqList<IconSetting>>(LIST_CAPACITY);
    ClearIconSettingList();
    // Always in the order of the works, whichever way the window points.
    auto characters = AppMenuHelper::GetFilterCharacterList(m_user_char_data_list, 0);
    AppMenuHelper::SortCharacterDataList(characters, eSortType::Up, eConditionType::Works);
    for (const auto& row : characters) {
        // The place in this list is also the table row and the offset of the row's button
        // priority, so a row must not be skipped or moved later without building the table again.
        m_icon_setting_list->Add({.icon_type = AppCharacterIconTableViewLayout::eIconType::Icon,
                                  .chara_data = Make<AppCharaDetailData>(row.get()),
                                  .batch_number = Missions().GetCleardMissionCount(row->chara_id),
                                  .silent = false,
                                  .hide_sort_text = true});
    }
}

bool Base::CreateTableView() {
    if (!TABLE_VIEW) return false;
    TABLE_VIEW->Clear(false);
    AppMenuCharacterListTableViewLayoutInterface& source = *m_table_view_interface;
    source.m_button_group_priority = MENU_BUTTON_PRI;
    // Rows count their priorities up from here. The tap handlers subtract the same value, so the
    // row with priority TableViewIcon + 3 is entry 3 of the icon list.
    source.m_button_top_priority = ToInt(eButtonID::TableViewIcon);
    source.m_character_list = m_icon_setting_list;
    source.m_filter_id_list = m_work_info.icon_filter_id_list;
    // No row has the index -1, so no icon starts out as the selected one.
    source.m_select_index = -1;
    // The chosen condition affects the view mode and the filter button's label, not the order of
    // the icons.
    source.SetViewMode(eConditionType(m_filter_setting_info.condition_type));
    // The table gets a plain pointer to the source, which therefore has to outlive its use by the
    // table.
    return TABLE_VIEW->Initialize(&source);
}

void Base::InitializeBatchNumber() {
    // The mission list has marked what it collected in the shared summaries, so no request is needed.
    const int rows = TABLE_VIEW ? TABLE_VIEW->GetTableViewItemLength() : 0;
    // Rows and settings are matched by index alone, so nothing is touched when the counts differ.
    // With 20 rows and 18 settings, for example, a number could land on the wrong fighter.
    if (!m_icon_setting_list || rows == 0 || rows != m_icon_setting_list->GetCount()) return;
    for (int i = 0; i < rows; ++i) {
        IconSetting& setting = (*m_icon_setting_list)[i];
        if (!setting.chara_data) continue;
        setting.batch_number = Missions().GetCleardMissionCount(setting.chara_data->chara_id);
        // The setting is updated for each fighter, but a cell only where one exists at the moment.
        // For the other rows the new number waits in the setting.
        if (const auto cell = GetCellOnScreen(i)) cell->SetBatchNumber(setting.batch_number);
    }
}

// Gives null when there is no table, when the row has no item at present, or when the item lacks
// the icon component.
Ref<AppCharacterIconTableViewLayout> Base::GetCellOnScreen(int index) const {
    const auto item = TABLE_VIEW ? TABLE_VIEW->GetItemComponent(index) : nullptr;
    return item ? item->GetSceneObject()->GetComponent<AppCharacterIconTableViewLayout>() : nullptr;
}

// Returns the row of the first entry with this fighter, or -1 if there is no list or no match.
// Entries without data are passed over.
int Base::GetTableViewIndex(int chara_id) const {
    if (!m_icon_setting_list) return -1;
    for (int i = 0; i < m_icon_setting_list->GetCount(); ++i) {
        const auto& data = (*m_icon_setting_list)[i].chara_data;
        if (data && data->chara_id == chara_id) return i;
    }
    return -1;
}

// The setting is read from the cell, not from the list, so a selected row without a cell gives a
// default setting.
Base::IconSetting Base::GetNowSelectPanelInfo() const {
    const auto cell = GetCellOnScreen(m_select_index);
    return cell ? cell->GetSettingInfo() : IconSetting{};
}

// Taps

void Base::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button || GetStatus() != eStatusID::Active) return;
    // Handled before the subtraction below, as the filter button shares the group with the icons
    // but has no row.
    if (info.priority == ToInt(eButtonID::Filter)) return OpenFilterWindow();

    const int index = info.priority - ToInt(eButtonID::TableViewIcon);
    // Rejects priorities below the first icon and past the last one. With 5 entries only offsets 0
    // to 4 pass.
    if (!m_icon_setting_list || index < 0 || index >= m_icon_setting_list->GetCount()) return;
    m_select_index = index;
    // Set before the message goes out, since the owner may hide this menu in answer to it. Hide
    // then keeps the table, and the next Initialize renews only the badges.
    SetStatus(eStatusID::TransMissionListMenu);
    CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision),
                      stSendInfo{(*m_icon_setting_list)[index], Missions().GetSummaryList()});
}

void Base::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    const int index = info.priority - ToInt(eButtonID::TableViewIcon);
    if (m_work_info.mode != eMode::Edit || GetStatus() != eStatusID::Active || !m_character_detail_com ||
        !m_icon_setting_list || index < 0 || index >= m_icon_setting_list->GetCount()) {
        return;
    }
    m_select_index = index;
    // Has to come before Hide, which would otherwise find the status Active and clear the table
    // that the return from the detail screen relies on.
    SetStatus(eStatusID::TransCharacterDetail);
    Hide();
    // Input stays off behind the detail screen until OnSelectReturnEnd turns it on again.
    SetActiveInput(false);
    m_character_detail_com->Open({(*m_icon_setting_list)[index].chara_data, true},
                                 Bind(this, &Base::OnSelectReturnEnd));
}

bool Base::OnSelectReturnEnd(Ref<Component>, const std::any&) {
    if (m_character_detail_com) m_character_detail_com->Close();
    // The status is still TransCharacterDetail here, so this makes no request and only brings the
    // menu back to Active. The null callback keeps the owner's callbacks.
    Initialize({}, nullptr);
    SetActiveInput(true);
    Disp();
    return true;
}

void Base::OpenFilterWindow() {
    // The status changes only if the window really opened; otherwise the menu stays Active and
    // goes on taking taps.
    if (m_filter_window.Open(m_filter_setting_info, Bind(this, &Base::OnCloseFilterWindow))) {
        SetStatus(eStatusID::FilterWindow);
    }
}

void Base::OnCloseFilterWindow(SortFilter::stSettingInfo setting) {
    m_filter_window.Close();
    // Closing the window without a change keeps the grid, so neither the icons nor the table are
    // built again.
    if (!setting.IsEquals(m_filter_setting_info)) {
        SortFilter::SaveSettingData(SortFilter::eMenuType::CharacterStrength, setting);
        InitFilterWindowParam(setting);
        CreateIconSettingList();
        CreateTableView();
    }
    SetStatus(eStatusID::Active);
}

// Showing and leaving

void Base::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Base::Hide() {
    SetActive(false);
    if (IsMenuReset() && TABLE_VIEW) TABLE_VIEW->Clear(false);
    AppMenuReturnButton::Hide({});
}

bool Base::OnBackMenu() {
    // Back ends this menu only when it is Active. While the detail screen is open the press goes
    // to that screen, and in other states, such as the open filter window, it is refused.
    switch (GetStatus()) {
        case eStatusID::Active: return CallOnSelBackEnd(this, {});
        case eStatusID::TransCharacterDetail: return m_character_detail_com && m_character_detail_com->OnBackMenu();
        default: return false;
    }
}

void Base::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    // The table is cleared while its source still exists, because it was given only a plain
    // pointer to it; the source is dropped afterwards.
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    m_table_view_interface = nullptr;
    m_filter_window.Release();
    if (m_request_user_mission_list) m_request_user_mission_list->Release();
    // Runs before the pointer is dropped, as it returns at once without a list and the settings
    // would not be cleared one by one.
    ClearIconSettingList();
    m_icon_setting_list = nullptr;
    m_user_char_data_list = nullptr;
    m_mission_summary_data_list = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    AppMenuCharacterDetail::Unstock(m_character_detail_obj, m_character_detail_com);
    // The helper is shared, so its summaries are emptied here and do not outlast the menu.
    Missions().Release();
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
}
