/*
 * Builds a grid of fighter icons from the user's rows and turns taps on it into a detail page or a
 * message to the owner. Rows are filtered and sorted, wrapped into a list of cell settings, and
 * drawn by a data source that shares this list with the panel. Changing the list therefore calls
 * for rebuilding the table right after. InitFirst has to come before Initialize, since it makes
 * the data source. The status steers what follows: Hide reads it to decide whether the table
 * survives, OnBackMenu to decide whether a press counts, and OnFrame to run the tutorial popup.
 */
#include "menus/character/AppMenuCharacterList.h"

#include <algorithm>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/character/AppCharaDetailData.h"
#include "menus/character/AppMenuCharacterListFilterWindow.h"
#include "menus/character/detail/AppMenuCharacterDetail.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuCharacterList);

namespace {

using eMode = AppMenuCharacterList::eMode;
using eStatusID = AppMenuCharacterList::eStatusID;
using eViewMode = AppCharacterIconTableViewLayout::eViewMode;
using eFilterType = AppCharacterIconTableViewLayout::eFilterType;
using AppMenuConst::eConditionType;
using AppMenuConst::eSortType;
using Help = AppMenuTutorialHelpPopup;
using SortFilter = AppMenuSortFilterWindow;

constexpr float LONG_PRESS_TIME = 0.4f;
constexpr float LONG_PRESS_BLUR = 10;

constexpr int TEXT_EDIT_TITLE = 2004;
constexpr int TEXT_EDIT_HINT = 1321;
constexpr int TEXT_CHANGE_TITLE = 1701;
constexpr int TEXT_STRENGTH_TITLE = 2401;

/// Computer teams fight at the level of the rules' computer mode.
int GetComputerLevel(AppMenuConst::eCPUMode mode, int level) {
    // The level is replaced, not capped: under Hard a fighter of level 12 and one of level 80 both
    // come out at 50. A mode without a case here keeps the level passed in.
    switch (mode) {
        case AppMenuConst::eCPUMode::NotMove:
        case AppMenuConst::eCPUMode::Easy: return 1;
        case AppMenuConst::eCPUMode::Normal: return 30;
        case AppMenuConst::eCPUMode::Hard: return 50;
    }
    return level;
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Gives 0 for a setting without a fighter, the same id the remove button stores for an empty
// choice.
int ChosenId(const AppMenuCharacterList::IconSetting& setting) {
    return setting.chara_data ? setting.chara_data->chara_id : 0;
}

} // namespace

// The data source

std::string AppMenuCharacterListTableViewLayoutInterface::GetTableItemResourceName(int, View) {
    return ICON_PATH;
}

Ref<SceneObject> AppMenuCharacterListTableViewLayoutInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ICON_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppMenuCharacterListTableViewLayoutInterface::GetTableItemCount(View) {
    return m_character_list ? m_character_list->GetCount() : 0;
}

// Runs for new cells and for reused ones alike, so it sets each property again, including those
// that go back to "none". The button's priority carries the row: with a top priority of 100, row 3
// registers as 103, and the panel's tap handler subtracts 100 to get the row back.
void AppMenuCharacterListTableViewLayoutInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    if (index < 0 || index >= GetTableItemCount(nullptr)) return;
    const auto cell = obj ? obj->GetComponent<AppCharacterIconTableViewLayout>() : nullptr;
    if (!cell) return;

    const AppMenuCharacterList::IconSetting& setting = (*m_character_list)[index];
    const int id = ChosenId(setting);
    const auto label = std::ranges::find(m_chara_label_id_list, id);
    // The label is the zero-based place of the fighter's first match: in the list 7, 12, 30, id 12
    // gets 1. An id that isn't listed gets -1. The test for data keeps an empty cell, whose id is
    // 0, from matching a 0 in the list.
    const int label_index =
        setting.chara_data && label != m_chara_label_id_list.end() ? int(label - m_chara_label_id_list.begin()) : -1;
    // Named after its fighter, since the view hands the object on to other rows.
    if (setting.chara_data) obj->SetName("Chara" + std::to_string(setting.chara_data->chara_id));
    // Only listed fighters are marked; the flag then decides for the whole list whether the mark
    // blocks the choice or merely shows.
    eFilterType filter = eFilterType::Non;
    if (setting.chara_data && Contains(m_filter_id_list, id)) {
        filter = m_is_filter_unsel ? eFilterType::UnSelectable : eFilterType::Selectable;
    }
    cell->Initialize(m_view_mode, setting, Contains(m_frame_id_list, id), label_index, filter, m_button_group_priority,
                     m_button_top_priority + index);
}

void AppMenuCharacterListTableViewLayoutInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    if (const auto cell = obj ? obj->GetComponent<AppCharacterIconTableViewLayout>() : nullptr) cell->Release();
}

void AppMenuCharacterListTableViewLayoutInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj,
                                                                           View table_view) {
    OnDeleteTableItemObjectToCache(index, obj, table_view);
}

void AppMenuCharacterListTableViewLayoutInterface::SetViewMode(eConditionType condition) {
    switch (condition) {
        case eConditionType::Get: m_view_mode = eViewMode::Obtain; return;
        case eConditionType::Level: m_view_mode = eViewMode::Level; return;
        case eConditionType::Attack: m_view_mode = eViewMode::Attack; return;
        case eConditionType::Defence: m_view_mode = eViewMode::Defence; return;
        default: return;
    }
}

// The panel

void AppMenuCharacterList::Describe(Fields<AppMenuCharacterList>& fields) {
    fields.Add("FILTER_BUTTON", &AppMenuCharacterList::FILTER_BUTTON);
    fields.Add("FILTER_BTN_LABEL", &AppMenuCharacterList::FILTER_BTN_LABEL);
    fields.Add("TABLE_VIEW", &AppMenuCharacterList::TABLE_VIEW);
    fields.Add("TITLE", &AppMenuCharacterList::TITLE);
    fields.Add("REMOVE_BUTTON", &AppMenuCharacterList::REMOVE_BUTTON);
    fields.Add("TITLE_NUM_TEXT", &AppMenuCharacterList::TITLE_NUM_TEXT);
    fields.Add("TITLE_SELECT_TEXT", &AppMenuCharacterList::TITLE_SELECT_TEXT);
}

// Sets up what outlives a single showing: the data source, the button group and the stocked detail
// page. When the detail page can't be stocked, the panel doesn't enter Standby and the owner gets
// no standby call.
void AppMenuCharacterList::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (!m_table_view_interface) m_table_view_interface = Make<AppMenuCharacterListTableViewLayoutInterface>();

    InitButtonEvent(BUTTON_GROUP, false, Bind(this, &AppMenuCharacterList::OnSelectButtonLongPress));
    auto& buttons = AppButtonEventManager::Instance();
    // Ids inside the group are the enum values, 0 for the filter and 1 for remove. They must stay
    // below 100, where the priorities of the icons begin.
    const auto regist = [&](const Ref<AppButton>& button, eButtonID id) {
        if (button) {
            buttons.RegistButton(BUTTON_GROUP, ToInt(id), button->GetSceneObject(),
                                 AppButtonEventManager::eButtonActionType::Button, LONG_PRESS_TIME, LONG_PRESS_BLUR);
        }
    };
    regist(FILTER_BUTTON, eButtonID::Filter);
    regist(REMOVE_BUTTON, eButtonID::Remove);

    if (!InitCharacterDetail()) return;
    SetMenuStatusID(eMenuStatusID::Standby);
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

bool AppMenuCharacterList::InitCharacterDetail() {
    return AppMenuCharacterDetail::Stock(this, Bind(this, &AppMenuCharacterList::OnSelectReturnEnd),
                                         m_character_detail_obj, m_character_detail_com);
}

// Starts the panel afresh or wakes it up again. A fresh start needs work info, and it marks the
// panel initialized only once the rows are there and the table is built. A null callback keeps the
// one set before.
void AppMenuCharacterList::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    SetMenuStatusID(eMenuStatusID::Active);
    SetStatus(eStatusID::Active);

    const auto* work = std::any_cast<stWorkInfo>(&data);
    // Empty data continues only after a completed start; on a first call it ends at the next
    // check. When work info asks to continue, its other fields are ignored and the stored ones
    // stay in force.
    const bool continues = m_is_initialized && (!data.has_value() || (work && work->is_continue));
    if (!continues) {
        if (!work) return;
        m_work_info = *work;
        m_user_char_data_list = TakeCharacters();
        InitFilterWindowParam(m_work_info.filter_setting);
        if (!m_user_char_data_list) return;

        if (REMOVE_BUTTON) REMOVE_BUTTON->GetSceneObject()->SetActive(GetMode() == eMode::Change);
        CreateIconSettingList();
        // Frame mode starts with the first icon chosen, the other modes with -1 for no choice.
        if (!CreateTableView(GetMode() == eMode::Frame ? 0 : -1)) return;
        SetTitle();
        // Replaces the Active status set above, so OnFrame takes over until the popup has closed
        // or proves not to be needed.
        if (GetMode() == eMode::Strength && Help::IsDispYet(Help::Id::CharaStrength))
            SetStatus(eStatusID::TutorialPopup);
    }
    m_is_initialized = true;
    CallOnInitialized(this);
}

// Outside Change mode the user's rows are handed on as they are. In Change mode each row is copied
// first, because the level is overwritten below.
Rows<AppDbTable::AppUserCharaData> AppMenuCharacterList::TakeCharacters() const {
    const Rows<AppDbTable::AppUserCharaData> rows = AppUserDataHelper::GetUserCharaDataList();
    if (GetMode() != eMode::Change || !rows) return rows;

    // The lobbies show the computer's level; the player's own rows stay as they are.
    std::vector<std::shared_ptr<AppDbTable::AppUserCharaData>> copies;
    const AppMenuConst::eCPUMode cpu = AppMenuStatusInfo::Instance().m_battle_info.rule_info.cpu;
    for (const auto& row : rows) {
        if (!row) continue;
        auto copy = Make<AppDbTable::AppUserCharaData>();
        if (const auto& master = row->GetCharaMaster()) copy->CacheCharaMaster(*master);
        copy->CopyFrom(*row);
        // The level has to change before the parameters are calculated, so that the calculation
        // sees the computer's level and not the player's.
        copy->level = GetComputerLevel(cpu, copy->level);
        AppUserDataUtil::CalculateUserDeckSetParam(nullptr, copy, nullptr);
        copies.push_back(std::move(copy));
    }
    return Rows<AppDbTable::AppUserCharaData>(copies);
}

void AppMenuCharacterList::InitFilterWindowParam(const SortFilter::stSettingInfo& setting) {
    m_filter_setting_info = setting;
    // Loading works on the member, and the button label is then read from the member too. The
    // label thus names the same order that GetOrderedCharacters sorts by.
    SortFilter::LoadSettingData(static_cast<SortFilter::eMenuType>(setting.menu_type), m_filter_setting_info);
    if (FILTER_BTN_LABEL) {
        FILTER_BTN_LABEL->SetText(AppMenuCharacterListFilterWindow::GetFilterString(
            eConditionType(m_filter_setting_info.condition_type), eSortType(m_filter_setting_info.sort_type)));
    }
}

// The place of a row in this result is its index everywhere else: in the setting list, in the
// table and in m_select_index. Filtering comes first, so rows that are filtered out take up no
// index.
std::vector<std::shared_ptr<AppDbTable::AppUserCharaData>> AppMenuCharacterList::GetOrderedCharacters() const {
    auto list = AppMenuHelper::GetFilterCharacterList(m_user_char_data_list, m_filter_setting_info.filter_flag);
    AppMenuHelper::SortCharacterDataList(list, eSortType(m_filter_setting_info.sort_type),
                                         eConditionType(m_filter_setting_info.condition_type));
    return list;
}

// Settings are cleared one by one before the list is emptied, since afterwards they can't be
// reached through it.
void AppMenuCharacterList::ClearIconSettingList() {
    if (!m_icon_setting_list) return;
    for (int i = 0; i < m_icon_setting_list->GetCount(); ++i) (*m_icon_setting_list)[i].Clear(true);
    m_icon_setting_list->Clear();
}

void AppMenuCharacterList::CreateIconSettingList() {
    // The list object is made once and then refilled. The data source holds the same object, so
    // its item count changes at once, and CreateTableView has to follow before the grid is used
    // again.
    if (!m_icon_setting_list) m_icon_setting_list = std::make_shared<vqList<IconSetting>>(32);
    ClearIconSettingList();
    for (const auto& row : GetOrderedCharacters()) {
        m_icon_setting_list->Add({.icon_type = AppCharacterIconTableViewLayout::eIconType::Icon,
                                  .chara_data = Make<AppCharaDetailData>(row.get())});
    }
}

// Connects the data source to the current list and work info, then builds the grid. It returns
// false when there is no table view or the view fails to initialize.
bool AppMenuCharacterList::CreateTableView(int select_index) {
    if (!TABLE_VIEW) return false;
    TABLE_VIEW->Clear(false);

    AppMenuCharacterListTableViewLayoutInterface& source = *m_table_view_interface;
    source.m_button_group_priority = BUTTON_GROUP;
    source.m_button_top_priority = ToInt(eButtonID::TableViewIcon);
    source.m_character_list = m_icon_setting_list;
    source.m_is_filter_unsel = m_work_info.is_filterUnSel;
    source.m_filter_id_list = m_work_info.icon_filter_id_list;
    source.m_frame_id_list = m_work_info.icon_frame_id_list;
    source.m_chara_label_id_list = m_work_info.chara_label_id_list;

    const int count = m_icon_setting_list ? m_icon_setting_list->GetCount() : 0;
    // An index of -1 passes through as "no choice", while one past the end falls back to 0: with
    // 12 rows, 11 stays and 12 becomes 0. An empty list can therefore leave index 0 without a row
    // behind it, which is why users of the index compare it with the count.
    m_select_index = select_index < count ? select_index : 0;
    source.m_select_index = GetMode() == eMode::SelectFilter ? m_select_index : -1;
    m_select_chara_id = m_select_index >= 0 && count > 0 ? ChosenId((*m_icon_setting_list)[m_select_index]) : 0;

    // Must come before the view is initialized, because the cells read the view mode while they
    // are being set up.
    source.SetViewMode(eConditionType(m_filter_setting_info.condition_type));
    return TABLE_VIEW->Initialize(&source);
}

void AppMenuCharacterList::SetTitle() {
    std::string title;
    std::string number;
    std::string hint;
    // Modes without a case keep the title that is already on the label, but hide the number and
    // the hint. The number comes from SetSelectCharacterIndex, so the owner has to call that
    // before a fresh Initialize; continuing doesn't set the title again.
    switch (GetMode()) {
        case eMode::Edit:
            title = AppLocalize::GetMsg(TEXT_EDIT_TITLE);
            number = m_select_character_index == 1 ? "1" : "2";
            hint = AppLocalize::GetMsg(TEXT_EDIT_HINT);
            break;
        case eMode::Change: title = AppLocalize::GetMsg(TEXT_CHANGE_TITLE); break;
        case eMode::Strength: title = AppLocalize::GetMsg(TEXT_STRENGTH_TITLE); break;
        default: break;
    }
    if (TITLE && !title.empty()) TITLE->SetText(title);
    const auto show = [](const Ref<vqGui::AppTextComponent>& label, const std::string& text) {
        if (!label) return;
        label->GetSceneObject()->SetActive(!text.empty());
        if (!text.empty()) label->SetText(text);
    };
    show(TITLE_NUM_TEXT, number);
    show(TITLE_SELECT_TEXT, hint);
}

// Searches the whole setting list, so a fighter is found even if no cell shows it. The result is
// only valid until the next filter or sort change.
int AppMenuCharacterList::GetTableViewIndex(int chara_id) const {
    if (!m_is_initialized || !TABLE_VIEW || chara_id < 0 || !m_icon_setting_list) return -1;
    for (int i = 0; i < m_icon_setting_list->GetCount(); ++i) {
        if (ChosenId((*m_icon_setting_list)[i]) == chara_id) return i;
    }
    return -1;
}

// Null means that there is no view or no item at this index, so callers have to check before they
// touch the cell.
Ref<AppCharacterIconTableViewLayout> AppMenuCharacterList::GetCellOnScreen(int index) const {
    const auto item = TABLE_VIEW ? TABLE_VIEW->GetItemComponent(index) : nullptr;
    return item ? item->GetSceneObject()->GetComponent<AppCharacterIconTableViewLayout>() : nullptr;
}

// Reads the chosen cell, not the setting list. If the chosen row has no cell at the moment, or
// nothing is chosen, the result is an empty setting.
AppMenuCharacterList::IconSetting AppMenuCharacterList::GetNowSelectPanelInfo() const {
    const auto cell = GetCellOnScreen(m_select_index);
    return cell ? cell->GetSettingInfo() : IconSetting{};
}

// Compares button objects, so a press that came from something other than an icon, such as the
// filter button, gives null.
Ref<AppCharacterIconTableViewLayout> AppMenuCharacterList::FindCell(Ref<SceneObject> button) const {
    if (!TABLE_VIEW || !button) return nullptr;
    for (int i = 0; i < TABLE_VIEW->GetTableViewItemLength(); ++i) {
        const auto cell = GetCellOnScreen(i);
        if (cell && cell->BUTTON == button) return cell;
    }
    return nullptr;
}

// Sorts a tap by its priority: remove and filter are handled first, and what is left must belong
// to an icon. For icons the row is the priority minus 100, so 103 chooses row 3.
void AppMenuCharacterList::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    if (info.priority == ToInt(eButtonID::Remove)) {
        if (GetMode() != eMode::Change) return;
        // Reports an empty choice: id 0 and a message without a cell tell the owner that the place
        // is to be vacated.
        m_select_chara_id = 0;
        SetStatus(eStatusID::SelectIcon);
        return SendMessage(eSendMessageID::SelectDecision, {});
    }
    if (info.priority == ToInt(eButtonID::Filter)) return OpenFilterWindow();

    const auto cell = FindCell(info.button);
    if (!cell) return;
    const int previous = m_select_index;
    m_select_index = info.priority - ToInt(eButtonID::TableViewIcon);
    m_select_chara_id = ChosenId(cell->GetSettingInfo());
    switch (GetMode()) {
        case eMode::List: return ShowCharacterDetail(cell->GetSettingInfo());
        case eMode::Edit:
        case eMode::Change:
            // The status is set before the message, because the owner may hide the panel in answer
            // and Hide decides by the status. SelectIconBack lets Hide clear the table, whereas
            // the SelectIcon of training keeps it for the return.
            SetStatus(eStatusID::SelectIconBack);
            return SendMessage(eSendMessageID::SelectDecision, cell);
        case eMode::Strength:
            SetStatus(eStatusID::SelectIcon);
            return SendMessage(eSendMessageID::SelectDecision, cell);
        case eMode::Frame: {
            SetStatus(eStatusID::SelectIcon);
            // The old frame goes off before the new one comes on. Tapping the chosen icon again
            // makes both the same cell, and the reverse order would leave it without a frame.
            if (const auto before = GetCellOnScreen(previous)) before->SetActiveFrameImage(false);
            cell->SetActiveFrameImage(true);
            SendMessage(eSendMessageID::OnSelectIcon, cell);
            m_table_view_interface->m_select_index = m_select_index;
            return;
        }
        case eMode::SelectFilter: return;
    }
}

void AppMenuCharacterList::OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info) {
    // In these modes a tap makes the choice, so the long press is the way to the detail page. List
    // mode already opens it with a tap.
    if (GetMode() != eMode::Edit && GetMode() != eMode::Change && GetMode() != eMode::Strength) return;
    const auto cell = FindCell(info.button);
    if (!cell) return;
    m_select_index = info.priority - ToInt(eButtonID::TableViewIcon);
    ShowCharacterDetail(cell->GetSettingInfo());
}

void AppMenuCharacterList::ShowCharacterDetail(const IconSetting& setting) {
    if (!setting.chara_data || !m_character_detail_com) return;
    // The status must be set before Hide, which keeps the table for it. Hide may also hide the
    // detail page in this status, so the page is opened only afterwards.
    SetStatus(eStatusID::TransCharacterDetail);
    Hide();
    SetActiveInput(false);
    m_character_detail_com->SetParentComponent(this);
    m_character_detail_com->Open({setting.chara_data, true}, Bind(this, &AppMenuCharacterList::OnSelectReturnEnd));
}

bool AppMenuCharacterList::OnSelectReturnEnd(Ref<Component>, const std::any&) {
    if (m_character_detail_com) m_character_detail_com->Close();
    // Empty data and a null callback take the continuing path: the list, the choice and the
    // owner's callback stay, and the status goes back to Active.
    Initialize({}, nullptr);
    SetActiveInput(true);
    Disp();
    return true;
}

void AppMenuCharacterList::OpenFilterWindow() {
    // The status changes only if the window really opened; otherwise the panel stays Active and
    // keeps answering the return button.
    if (m_filter_window.Open(m_filter_setting_info, Bind(this, &AppMenuCharacterList::OnCloseFilterWindow))) {
        SetStatus(eStatusID::FilterWindow);
    }
}

// Frame mode tells its owner about the closing even when nothing was changed. The grid is rebuilt
// only for a changed setting, and this drops the earlier choice: Frame mode goes to the first
// icon, the others to none.
void AppMenuCharacterList::OnCloseFilterWindow(SortFilter::stSettingInfo setting) {
    m_filter_window.Close();
    if (GetMode() == eMode::Frame) SendMessage(eSendMessageID::OnCloseFilterWindow, {});
    if (SortFilter::SaveChangedSetting(setting, m_filter_setting_info)) {
        InitFilterWindowParam(setting);
        CreateIconSettingList();
        CreateTableView(GetMode() == eMode::Frame ? 0 : -1);
        // If the new filter leaves no rows, the index is 0 and so is the count, and no fighter is
        // reported.
        if (GetMode() == eMode::Frame && m_select_index < m_icon_setting_list->GetCount()) {
            SendMessage(eSendMessageID::OnSelectUserCharaData, (*m_icon_setting_list)[m_select_index].chara_data);
        }
    }
    SetStatus(eStatusID::Active);
}

void AppMenuCharacterList::OnEvent(const std::any& data) {
    // Two types have to match, the event itself and the work info inside it. Anything else is
    // ignored without a message.
    const auto* event = std::any_cast<stEventInfo>(&data);
    if (!event || event->eventId != ToInt(eEventID::UpdateTableViewSelectIcon)) return;
    if (const auto* work = std::any_cast<stWorkInfo>(&event->data)) UpdateSelectIcon(*work);
}

// Brings the chosen icon up to date after its fighter has changed, and redraws as little as it
// can. The setting list still holds the old state when the fresh rows are compared with it.
void AppMenuCharacterList::UpdateSelectIcon(const stWorkInfo& work) {
    // Without a chosen icon there is nothing to bring up to date.
    if (m_select_index < 0 || !m_icon_setting_list) return;
    m_user_char_data_list = AppUserDataHelper::GetUserCharaDataList();
    if (!m_user_char_data_list) return;
    const int old_index = m_select_index;
    const int old_id = m_select_chara_id;
    m_work_info = work;

    const auto fresh = GetOrderedCharacters();
    // Say fighter 12 was chosen at index 4. If it is still at 4 in the fresh order, only that cell
    // is renewed. If it moved to 2, the grid is rebuilt and centred on 2. If the filter now drops
    // it, the index becomes -1 and the owner gets no message.
    const bool kept_place = old_index < std::ssize(fresh) && fresh[size_t(old_index)]->chara_id == old_id;
    if (kept_place) {
        if (old_index >= m_icon_setting_list->GetCount()) return;
        // A reference into the shared list, so the data source sees the new fighter data too. The
        // old data is disposed of before the pointer to it is replaced.
        IconSetting& setting = (*m_icon_setting_list)[old_index];
        if (setting.chara_data) setting.chara_data->Dispose();
        setting.chara_data = Make<AppCharaDetailData>(fresh[size_t(old_index)].get());
        // A fighter at its highest level, such as 50 of 50, can change the set of filtered icons.
        // Only then does the source take the new filter ids, and the cell is told so.
        const bool capped = setting.chara_data->level >= setting.chara_data->avail_level_max;
        if (capped) m_table_view_interface->m_filter_id_list = m_work_info.icon_filter_id_list;
        if (const auto cell = GetCellOnScreen(old_index)) cell->Reinitialize(setting, capped);
    } else {
        const auto found = std::ranges::find_if(fresh, [&](const auto& row) { return row->chara_id == old_id; });
        const int index = found == fresh.end() ? -1 : int(found - fresh.begin());
        CreateIconSettingList();
        // The rebuild runs first and the index is checked after it, so a fighter that dropped out
        // still leaves a current grid behind, with nothing chosen.
        if (!CreateTableView(index) || index < 0 || index >= m_icon_setting_list->GetCount()) return;
        m_select_index = index;
        TABLE_VIEW->SetCenterPositionItemIndex(index);
    }
    SendMessage(eSendMessageID::OnSelectUserCharaData, (*m_icon_setting_list)[m_select_index].chara_data);
}

void AppMenuCharacterList::OnFrame() {
    // The second counter is the step: 0 waits for the fade to end, 1 asks for the popup once, and
    // 2 waits for OnEndTutorialPopup. SetStatus passes 0 for it, so each entry into this status
    // begins with the wait.
    if (GetStatus() != eStatusID::TutorialPopup) return;
    switch (m_rno1) {
        case 0:
            if (!AppFadeControl::IsNowFade()) m_rno1 = 1;
            return;
        case 1:
            if (Help::GetInstance().OpenTutorialHelpPopupIfEnabled(
                    Help::Id::CharaStrength, Bind(this, &AppMenuCharacterList::OnEndTutorialPopup), false)) {
                m_rno1 = 2;
            } else {
                SetStatus(eStatusID::Active);
            }
            return;
        default: return;
    }
}

// Counterpart of Hide: the return button shown here is taken away there.
void AppMenuCharacterList::Disp() {
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::SunsetSkyDiffer);
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void AppMenuCharacterList::Hide() {
    SetActive(false);
    // The table is kept while the detail page is open or after SelectIcon, because the panel then
    // comes back by continuing, which doesn't rebuild it. In any other status the cells are
    // released.
    const eStatusID status = GetStatus();
    if (status != eStatusID::TransCharacterDetail && status != eStatusID::SelectIcon && TABLE_VIEW) {
        TABLE_VIEW->Clear(false);
    }
    if (status == eStatusID::TransCharacterDetail && m_character_detail_com && GetSceneObject()->IsActive()) {
        m_character_detail_com->Hide();
    }
    m_filter_window.HideForce();
    AppMenuReturnButton::Hide({});
}

// Returns whether the press was used. With the detail page open it goes to that page. Moving to
// EndMenu before the owner is called means that a second press finds no Active status and can't
// report the end twice.
bool AppMenuCharacterList::OnBackMenu() {
    switch (GetStatus()) {
        case eStatusID::TransCharacterDetail: return m_character_detail_com && m_character_detail_com->OnBackMenu();
        case eStatusID::Active:
            SetStatus(eStatusID::EndMenu);
            CallOnSelBackEnd(this, {});
            return true;
        default: return false;
    }
}

void AppMenuCharacterList::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    // The view was given a plain pointer to the data source, so it is cleared before the source is
    // let go.
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    m_table_view_interface = nullptr;
    m_filter_window.Release();
    ClearIconSettingList();
    m_icon_setting_list = nullptr;
    m_user_char_data_list = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    AppMenuCharacterDetail::Unstock(m_character_detail_obj, m_character_detail_com);
    // From here on empty data no longer continues. InitFirst has to run again before the next
    // fresh start, since CreateTableView needs the source it makes.
    m_is_initialized = false;
    SetMenuStatusID(eMenuStatusID::Invalid);
    SetStatus(eStatusID::Invalid);
}
