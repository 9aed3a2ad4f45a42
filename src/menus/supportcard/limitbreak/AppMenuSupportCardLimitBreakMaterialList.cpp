/*
 * Shows the other copies of the card being broken and reports which one the player taps or holds.
 * Initialize takes the card and filter settings, BuildCells turns the matching rows into cell
 * records, and InitTableView hands those to the table through a data source that shares the same
 * record list. The status ties the steps together: Detail, set by a long press, makes Hide keep
 * the cells and the next Initialize refresh them instead of starting over.
 */
#include "menus/supportcard/limitbreak/AppMenuSupportCardLimitBreakMaterialList.h"

#include "app/AppUIHelper.h"
#include "app/helper/MenuLists.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardLimitBreakMaterialList);

namespace {

using MaterialList = AppMenuSupportCardLimitBreakMaterialList;
using eStatusID = MaterialList::eStatusID;
using CardCell = AppSupportCardIconTableViewLayout;
using Card = std::shared_ptr<AppDbTable::AppUserSupportCardData>;
using DataSource = AppMenuSupportCardListTableViewLayoutInterface;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

} // namespace

void MaterialList::Describe(Fields<MaterialList>& fields) {
    fields.Add("FILTER_BUTTON", &MaterialList::FILTER_BUTTON);
    fields.Add("FILTER_BTN_LABEL", &MaterialList::FILTER_BTN_LABEL);
    fields.Add("TABLE_VIEW", &MaterialList::TABLE_VIEW);
    fields.Add("NO_DATA_MESSAGE_OBJECT", &MaterialList::NO_DATA_MESSAGE_OBJECT);
}

// Setting info is optional here, and an existing data source is kept. The button group is set up
// before the filter button is registered in it. The menu ends in Standby, with no cells until
// Initialize.
void MaterialList::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (!m_table_view_interface) m_table_view_interface = Make<DataSource>();
    if (NO_DATA_MESSAGE_OBJECT) NO_DATA_MESSAGE_OBJECT->SetActive(false);
    InitButtonEvent(BUTTON_GROUP, false, Bind(this, &MaterialList::OnSelectButtonLongPress));
    if (FILTER_BUTTON) {
        AppButtonEventManager::Instance().RegistButton(
            BUTTON_GROUP, ToInt(eButtonID::Filter), FILTER_BUTTON->GetSceneObject(),
            AppButtonEvent::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
    }
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

// A return from the detail does not read data and keeps the work info, filter and cells of the
// earlier visit. Otherwise data must hold a stWorkInfo; without it, without the player's cards or
// when the table fails to build, the method returns early, so the menu does not become Active and
// CallOnInitialized is not reached.
void MaterialList::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    if (GetStatus() == eStatusID::Detail) {
        TransFromDetailMenu();
    } else {
        const auto* work = std::any_cast<stWorkInfo>(&data);
        if (!work) return;
        m_work_info = *work;
        // The filter must be ready before InitTableView, since BuildCells applies it to the
        // player's cards.
        m_filter.Init(m_work_info.filter_setting, FILTER_BTN_LABEL);
        m_user_support_card_data_list = AppUserDataHelper::GetUserSupportCardDataList();
        if (!m_user_support_card_data_list) return;
        if (!AppUIHelper::CheckResultFunction(Bind(this, &MaterialList::InitTableView))) return;
    }
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
}

// Runs on opening, after a changed filter and for a requested rebuild. It gives false without a
// table, and otherwise the result of the table's own initialization.
bool MaterialList::InitTableView() {
    if (NO_DATA_MESSAGE_OBJECT) NO_DATA_MESSAGE_OBJECT->SetActive(false);
    if (!TABLE_VIEW) return false;
    TABLE_VIEW->Clear(false);
    BuildCells();
    if (NO_DATA_MESSAGE_OBJECT && GetCellCount() == 0) NO_DATA_MESSAGE_OBJECT->SetActive(true);

    // The source has to hold the new records and a cleared selection before the table is
    // initialized from it. When the sort condition has no view mode of its own, the previous one
    // stays.
    m_table_view_interface->m_support_card_list = m_icon_setting_list;
    m_table_view_interface->m_select_index = -1;
    if (const auto view_mode = DataSource::GetViewMode(m_filter.GetSetting().condition_type))
        m_table_view_interface->m_view_mode = *view_mode;
    return TABLE_VIEW->Initialize(m_table_view_interface.get());
}

// Without a card to break, the record list is left as it was. Otherwise it is emptied and refilled
// in place, so the order of the filter's result is the order of the cells.
void MaterialList::BuildCells() {
    const Card& broken = m_work_info.support_card;
    if (!broken) return;
    if (!m_icon_setting_list) m_icon_setting_list = std::make_shared<vqList<CardCell::stSettingInfo>>(32);
    m_icon_setting_list->Clear();

    const auto shown = m_filter.Apply(m_user_support_card_data_list);
    std::vector<Card> copies;
    for (const Card& card : shown) {
        // support_card_id tells the kind of card, while id tells one owned copy from another; the
        // first collects the copies, the second leaves out the card being broken.
        if (card && card->support_card_id == broken->support_card_id) copies.push_back(card);
    }
    // The priorities keep the places in the list of copies, so the card being broken leaves a gap.
    for (size_t i = 0; i < copies.size(); ++i) {
        // With copies whose ids are 11, 12 and 13 and card 12 being broken, two records are added,
        // with priorities TableViewIcon + 0 and TableViewIcon + 2.
        if (copies[i]->id == broken->id) continue;
        CardCell::stSettingInfo record;
        record.btn_group_pri = BUTTON_GROUP;
        record.btn_pri = ToInt(eButtonID::TableViewIcon) + static_cast<int>(i);
        record.support_card_detail_data = std::make_shared<AppSupportCardDetailData>(*copies[i]);
        record.works_id = m_work_info.works_id;
        record.mode = AppMenuConst::eSupportCardMenuMode::MaterialSelect;
        m_icon_setting_list->Add(std::move(record));
    }
}

void MaterialList::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    // Going back to Active right after the rebuild makes one request rebuild the table once,
    // whatever InitTableView returns.
    if (GetStatus() == eStatusID::RebuildTableView && m_rno1 == 0) {
        InitTableView();
        SetStatus(eStatusID::Active);
    }
}

// The sort and filter window

void MaterialList::OpenFilterWindow() {
    if (m_filter.Open(Bind(this, &MaterialList::OnCloseFilterWindow))) SetStatus(eStatusID::FilterWindow);
}

// The table is rebuilt only when the filter's Close reports true; input returns to Active either
// way.
void MaterialList::OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting) {
    if (m_filter.Close(setting)) InitTableView();
    SetStatus(eStatusID::Active);
}

// Taps, long presses and back

void MaterialList::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    if (FILTER_BUTTON && info.button == FILTER_BUTTON->GetSceneObject()) OpenFilterWindow();
    if (const Ref<CardCell> cell = DataSource::FindCellOfButton(info.button)) {
        // The status stays as it is on a tap, unlike on a long press, so Hide clears the table
        // when the menu changes.
        m_select_index = cell->GetIndex();
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), cell);
    }
}

void MaterialList::OnSelectButtonLongPress(AppButtonEvent::stEventInfo info) {
    if (const Ref<CardCell> cell = DataSource::FindCellOfButton(info.button)) {
        // Detail must be set before the message goes out, because the receiver may change menus at
        // once. Hide would otherwise clear the cells, and the next Initialize would look for a
        // stWorkInfo.
        SetStatus(eStatusID::Detail);
        m_select_index = cell->GetIndex();
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectLongPress), cell);
    }
}

// The player's rows are fetched again, then the favourite mark is refreshed using the remembered
// index; the filter is not applied again and no records are added or removed.
void MaterialList::TransFromDetailMenu() {
    m_user_support_card_data_list = AppUserDataHelper::GetUserSupportCardDataList();
    DataSource::RefreshFavorite(TABLE_VIEW.Get(), m_icon_setting_list, m_select_index, m_user_support_card_data_list);
}

// Refused while input is not active. Otherwise it reports the return with empty data, which stands
// for no copy chosen.
bool MaterialList::OnBackMenu() {
    if (!IsActiveInput()) return false;
    return CallOnSelBackEnd(this, {});
}

// The screen

void MaterialList::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void MaterialList::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
    // The cells outlast a visit to the detail.
    if (GetStatus() != eStatusID::Detail && TABLE_VIEW) TABLE_VIEW->Clear(false);
}

void MaterialList::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    // The table was given a plain pointer to this source, so it is cleared above before the source
    // is let go.
    m_table_view_interface = nullptr;
    m_filter.Release();
    if (m_icon_setting_list) {
        for (int i = 0; i < m_icon_setting_list->GetCount(); ++i) (*m_icon_setting_list)[i].Clear();
    }
    m_icon_setting_list = nullptr;
    m_user_support_card_data_list = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
    m_is_initialized = false;
}
