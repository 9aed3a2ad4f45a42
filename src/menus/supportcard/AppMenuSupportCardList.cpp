/*
 * Shows the player's support cards in a scrolling grid and reports taps and long presses on them
 * to the screen's owner. Initialize fetches the cards, and InitTableView filters and sorts them
 * into records, which the data source hands to the cells as the grid asks for rows. The status
 * steers the rest: it decides whether back is accepted, whether Hide keeps the grid, and whether
 * Initialize builds anew or only refreshes the card seen in the detail. The filter class holds the
 * chosen setting, and a changed one rebuilds the grid.
 */
#include "menus/supportcard/AppMenuSupportCardList.h"

#include <algorithm>
#include <vector>

#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuDates.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuServices.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/title/tutorial/AppMenuTutorialHelpPopup.h"
#include "storage/AppLocalize.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardList);

namespace {

using List = AppMenuSupportCardList;
using CardCell = AppSupportCardIconTableViewLayout;
using Card = std::shared_ptr<AppDbTable::AppUserSupportCardData>;
using eMode = AppMenuConst::eSupportCardMenuMode;
using eViewMode = CardCell::eViewMode;
using eHelp = AppMenuTutorialHelpPopup::Id;
using AppMenuConst::eConditionType;

// Flag words with one bit per button: 7 sets the lowest three bits and 63 the lowest six.
constexpr int ALL_RARITY_BUTTONS = 7;
constexpr int ALL_CONDITION_BUTTONS = 63;

/// The help that the list of a mode opens the first time.
std::optional<eHelp> HelpOf(eMode mode) {
    if (mode == eMode::LimitBreak) return eHelp::MemoryLimitBreak;
    if (mode == eMode::Strength) return eHelp::MemoryStrength;
    return std::nullopt;
}

/// The best copy of a kind first: the most broken, then the highest, then the oldest, then the smallest id.
bool SortLimitBreak(const Card& a, const Card& b) {
    // The kind comes first so that copies of one card stand side by side, which
    // GetLimitBreakEnableList relies on when it looks only at neighbours.
    if (a->support_card_id != b->support_card_id) return a->support_card_id < b->support_card_id;
    // Limit breaks outweigh the level: a copy with 3 breaks at level 10 stands before one with 2
    // breaks at level 50.
    if (a->lb_num != b->lb_num) return a->lb_num > b->lb_num;
    if (a->level != b->level) return a->level > b->level;
    const DateTime a_date = AppMenuHelper::GetDateTime(a->insert_date);
    const DateTime b_date = AppMenuHelper::GetDateTime(b->insert_date);
    if (a_date != b_date) return a_date < b_date;
    return static_cast<int32_t>(a->id) < static_cast<int32_t>(b->id);
}

} // namespace

// The grid's data source

std::optional<eViewMode> AppMenuSupportCardListTableViewLayoutInterface::GetViewMode(int condition_type) {
    switch (static_cast<eConditionType>(condition_type)) {
        case eConditionType::Get: return eViewMode::Obtain;
        case eConditionType::Level: return eViewMode::Level;
        case eConditionType::Rare: return eViewMode::Rare;
        case eConditionType::Attack: return eViewMode::Attack;
        case eConditionType::Defence: return eViewMode::Defence;
        case eConditionType::LimitBreak: return eViewMode::LimitBreak;
        // Works has no view of its own; the empty result makes InitTableView keep the view mode it
        // had.
        case eConditionType::Works: break;
    }
    return std::nullopt;
}

Ref<CardCell> AppMenuSupportCardListTableViewLayoutInterface::FindCell(const Ref<SceneObject>& obj) {
    if (!obj) return nullptr;
    // The cell may sit on the row's object itself or somewhere below it, so both places are tried.
    if (const Ref<CardCell> own = obj->GetComponent<CardCell>()) return own;
    return obj->GetComponentInChildren<CardCell>();
}

Ref<CardCell> AppMenuSupportCardListTableViewLayoutInterface::FindCellOfButton(const Ref<SceneObject>& button) {
    // Searches upwards, as the pressed button lies on or within the cell. A button outside the
    // grid, such as the filter's, gives null.
    return button ? button->GetComponentInParent<CardCell>() : nullptr;
}

std::string AppMenuSupportCardListTableViewLayoutInterface::GetTableItemResourceName(int, View) {
    return ITEM_PATH;
}

Ref<SceneObject> AppMenuSupportCardListTableViewLayoutInterface::GetTableItemObject(int, View) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(ITEM_PATH);
    return blueprint ? Clone(blueprint) : nullptr;
}

int AppMenuSupportCardListTableViewLayoutInterface::GetTableItemCount(View) {
    return m_support_card_list ? m_support_card_list->GetCount() : 0;
}

void AppMenuSupportCardListTableViewLayoutInterface::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const Ref<CardCell> cell = FindCell(obj);
    // Covers a request for a row past the end of the current records; such an object is left as it
    // is.
    if (!cell || !m_support_card_list || index >= m_support_card_list->GetCount()) return;
    const CardCell::stSettingInfo& record = (*m_support_card_list)[index];
    // Named after its card, since the view hands the object on to other rows.
    if (record.support_card_detail_data) obj->SetName("Card" + std::to_string(record.support_card_detail_data->id));
    cell->Initialize(m_view_mode, record, index == m_select_index);
}

void AppMenuSupportCardListTableViewLayoutInterface::InitTableItemCacheObject(int index, Ref<SceneObject> obj,
                                                                              View view) {
    // A reused object still carries its former card, so it goes through the same full setup as a
    // new one.
    InitTableItemObject(index, obj, view);
}

void AppMenuSupportCardListTableViewLayoutInterface::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    // The cell lets go of its card here, before the object waits in the cache for another row.
    if (const Ref<CardCell> cell = FindCell(obj)) cell->Release();
}

void AppMenuSupportCardListTableViewLayoutInterface::OnDeleteTableItemObject(int index, Ref<SceneObject> obj,
                                                                             View view) {
    OnDeleteTableItemObjectToCache(index, obj, view);
}

// The list

List::stWorkInfo List::MakeWorkInfo(eMode mode, AppMenuSortFilterWindow::eMenuType menu_type, int title_text_id) {
    // A starting point for Initialize, where the filter may replace these settings with the ones
    // saved for the same menu type.
    return {.mode = mode,
            .filter_setting = {.menu_type = ToInt(menu_type),
                               .filter_button_flag = ALL_RARITY_BUTTONS,
                               .condition_button_flag = ALL_CONDITION_BUTTONS},
            .works_id = -1,
            .title = AppLocalize::GetMsg(title_text_id)};
}

void List::Describe(Fields<List>& fields) {
    fields.Add("FILTER_BUTTON", &List::FILTER_BUTTON);
    fields.Add("FILTER_BTN_LABEL", &List::FILTER_BTN_LABEL);
    fields.Add("TABLE_VIEW", &List::TABLE_VIEW);
    fields.Add("TITLE", &List::TITLE);
    fields.Add("MEMORY_NONE_MESSAGE_OBJ", &List::MEMORY_NONE_MESSAGE_OBJ);
    fields.Add("MEMORY_NONE_MESSAGE", &List::MEMORY_NONE_MESSAGE);
}

void List::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    if (!m_table_view_interface) m_table_view_interface = Make<AppMenuSupportCardListTableViewLayoutInterface>();
    InitButton();
    // The status is set before the owner is told, so a callback that asks for it already finds
    // Standby.
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void List::InitButton() {
    // Long presses have a handler of their own for the whole group; the cells join the group
    // through the numbers in their records.
    InitButtonEvent(BUTTON_GROUP, false, Bind(this, &List::OnSelectButtonLongPress));
    if (FILTER_BUTTON) {
        AppButtonEventManager::Instance().RegistButton(BUTTON_GROUP, ToInt(eButtonID::Filter),
                                                       FILTER_BUTTON->GetSceneObject());
    }
}

void List::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::SunsetSkyDiffer);

    // The long press set this status and Hide leaves it alone, so it marks the way back from the
    // detail. The data passed in isn't read then.
    if (GetStatus() == eStatusID::TransDetail) {
        // Back from the detail: the grid stays where it was, and only the card shown there may have changed.
        GetUserSupportCardList();
        TransFromDetailMenu();
    } else {
        const auto* work = std::any_cast<stWorkInfo>(&data);
        // Without work info the list stays in its present status and doesn't report itself
        // initialized.
        if (!work) return;
        m_work_info = *work;
        // Must come before the grid is built, since InitTableView applies this setting to the
        // cards.
        m_filter.Init(m_work_info.filter_setting, FILTER_BTN_LABEL);
        GetUserSupportCardList();
        if (!AppUIHelper::CheckResultFunction(Bind(this, &List::InitTableView))) return;
        if (TITLE && m_work_info.title) TITLE->SetText(*m_work_info.title);
    }
    ChooseNextStatus();
    m_is_initialized = true;
    CallOnInitialized(this);
}

void List::ChooseNextStatus() {
    const auto help = HelpOf(m_work_info.mode);
    // Also ends TransDetail after a return, so the next Initialize builds the grid anew unless
    // another long press comes first.
    SetStatus(help && AppMenuTutorialHelpPopup::IsDispYet(*help) ? eStatusID::TutorialPopup : eStatusID::Active);
}

void List::OnEndTutorialPopup() {
    SetStatus(eStatusID::Active);
}

void List::OnFrame() {
    AppScriptBaseMenuExtend::OnFrame();
    switch (GetStatus()) {
        case eStatusID::TutorialPopup:
            // Asked again on each frame while this status lasts; the popup's end callback moves
            // the list on to Active.
            if (const auto help = HelpOf(m_work_info.mode)) {
                AppMenuTutorialHelpPopup::GetInstance().OpenTutorialHelpPopupIfEnabled(
                    *help, Bind(this, &List::OnEndTutorialPopup), false);
            }
            break;
        case eStatusID::RebuildTableView:
            if (m_rno1 == 0) {
                InitTableView();
                SetStatus(eStatusID::Active);
            }
            break;
        default: break;
    }
}

void List::GetUserSupportCardList() {
    const auto owned = AppUserDataHelper::GetUserSupportCardDataList();
    // Every mode but LimitBreak shows all owned cards, subject to the filter.
    m_user_support_card_data_list = m_work_info.mode == eMode::LimitBreak ? GetLimitBreakEnableList(owned) : owned;
}

Rows<AppDbTable::AppUserSupportCardData> List::GetLimitBreakEnableList(
    const Rows<AppDbTable::AppUserSupportCardData>& cards) {
    std::vector<Card> sorted;
    for (const Card& card : cards) {
        // Empty rows are dropped first because the sort reads through each pointer.
        if (card) sorted.push_back(card);
    }
    std::ranges::stable_sort(sorted, &SortLimitBreak);

    std::vector<Card> candidates;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Only the best copy of a kind is a candidate; the next one feeds it.
        if (i > 0 && sorted[i]->support_card_id == sorted[i - 1]->support_card_id) continue;
        // A card can be broken further only if another copy is there to be used up. With copies of
        // one kind at 2, 1 and 0 breaks, the first is the candidate, the other two are skipped,
        // and a kind with a single copy gives none.
        const bool has_spare = i + 1 < sorted.size() && sorted[i + 1]->support_card_id == sorted[i]->support_card_id;
        const auto master = sorted[i]->GetSupportCardMaster();
        // Only the best copy is tested against the cap: once it is fully broken the whole kind
        // drops out, even if lesser copies could still grow.
        if (has_spare && master && sorted[i]->lb_num < master->lb_num_max) candidates.push_back(sorted[i]);
    }
    return candidates.empty() ? nullptr : Rows<AppDbTable::AppUserSupportCardData>(candidates);
}

bool List::InitTableView() {
    if (!TABLE_VIEW) return false;
    // The grid lets go of its rows before the records change, because on a rebuild the data source
    // still points at this same list.
    TABLE_VIEW->Clear(false);

    if (!m_icon_setting_list) m_icon_setting_list = std::make_shared<vqList<CardCell::stSettingInfo>>(32);
    m_icon_setting_list->Clear();
    const auto shown = m_filter.Apply(m_user_support_card_data_list);
    // With no cards to show, the cell for removing a card is left out too, so the count stays at 0
    // and the message appears.
    if (!shown.empty()) {
        int priority = ToInt(eButtonID::TableViewIcon);
        // The remove cell takes row 0 and the first button number, which moves the cards down by
        // one: three cards give four records with four numbers in a row.
        if (m_work_info.mode == eMode::Edit) {
            CardCell::stSettingInfo remove_cell;
            remove_cell.btn_group_pri = BUTTON_GROUP;
            remove_cell.btn_pri = priority++;
            remove_cell.icon_type = CardCell::eIconType::Remove;
            remove_cell.works_id = 0;
            m_icon_setting_list->Add(std::move(remove_cell));
        }
        for (const Card& card : shown) {
            CardCell::stSettingInfo record;
            record.btn_group_pri = BUTTON_GROUP;
            record.btn_pri = priority++;
            // The record holds a detail object of its own, so a later change to the player's row
            // reaches it only through RefreshFavorite.
            record.support_card_detail_data = std::make_shared<AppSupportCardDetailData>(*card);
            record.works_id = m_work_info.works_id;
            record.mode = m_work_info.mode;
            record.main_support_card_id_list = m_work_info.main_support_card_id_list;
            record.partner_support_card_id_list = m_work_info.partner_support_card_id_list;
            m_icon_setting_list->Add(std::move(record));
        }
    }

    const bool none = m_icon_setting_list->GetCount() == 0;
    if (MEMORY_NONE_MESSAGE_OBJ) MEMORY_NONE_MESSAGE_OBJ->SetActive(none);
    if (MEMORY_NONE_MESSAGE) MEMORY_NONE_MESSAGE->GetSceneObject()->SetActive(none);

    m_table_view_interface->m_support_card_list = m_icon_setting_list;
    // No row matches -1, so no cell is drawn as selected, while the list's own index of 0 serves
    // to centre the grid on the first row.
    m_table_view_interface->m_select_index = -1;
    m_select_index = 0;
    if (const auto view_mode =
            AppMenuSupportCardListTableViewLayoutInterface::GetViewMode(m_filter.GetSetting().condition_type))
        m_table_view_interface->m_view_mode = *view_mode;

    // The grid gets a plain pointer, so the data source has to live until the grid is cleared;
    // MenuEndRelease keeps that order.
    const bool built = TABLE_VIEW->Initialize(m_table_view_interface.get());
    TABLE_VIEW->SetCenterPositionItemIndex(m_select_index);
    return built;
}

// The sort and filter of the grids

AppSupportCardListFilter::AppSupportCardListFilter() : m_window(List::FILTER_WINDOW_PATH) {}

void AppSupportCardListFilter::Init(const stSettingInfo& setting, const Ref<vqGui::AppTextComponent>& label) {
    m_label = label;
    m_setting = setting;
    // The passed setting is the fallback and supplies the menu type under which a saved one is
    // looked up.
    AppMenuSortFilterWindow::LoadSettingData(static_cast<AppMenuSortFilterWindow::eMenuType>(setting.menu_type),
                                             m_setting);
    if (m_label) {
        m_label->SetText(
            AppMenuSortFilterWindow::GetFilterString(static_cast<eConditionType>(m_setting.condition_type),
                                                     static_cast<AppMenuConst::eSortType>(m_setting.sort_type)));
    }
}

std::vector<Card> AppSupportCardListFilter::Apply(const Rows<AppDbTable::AppUserSupportCardData>& cards) const {
    // Filters first, so only the cards that remain are sorted. The result is a list of its own,
    // and the order of the player's rows stays as it was.
    auto shown = AppMenuHelper::GetFilterSupportCardList(cards, m_setting.filter_flag, m_setting.works_id);
    AppMenuHelper::SortSupportCardDataList(shown, static_cast<AppMenuConst::eSortType>(m_setting.sort_type),
                                           static_cast<eConditionType>(m_setting.condition_type));
    return shown;
}

bool AppSupportCardListFilter::Open(AppMenuSortFilterWindow::OnClose on_close) {
    return m_window.Open(m_setting, std::move(on_close));
}

bool AppSupportCardListFilter::Close(const stSettingInfo& chosen) {
    m_window.Close();
    // Saved before Init runs, because Init loads the stored setting again and would otherwise
    // bring the former one back. False means nothing changed, and the caller can leave its grid
    // alone.
    if (!AppMenuSortFilterWindow::SaveChangedSetting(chosen, m_setting)) return false;
    Init(chosen, m_label);
    return true;
}

void List::OpenFilterWindow() {
    // If the window doesn't open, the status stays and the list remains usable.
    if (m_filter.Open(Bind(this, &List::OnCloseFilterWindow))) SetStatus(eStatusID::FilterWindow);
}

void List::OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting) {
    // An unchanged setting skips the rebuild, which would throw the scroll position back to the
    // first row.
    if (m_filter.Close(setting)) InitTableView();
    SetStatus(eStatusID::Active);
}

void List::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void List::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
    // On the way to the detail the grid is kept, so the return finds the same rows at the same
    // place.
    if (GetStatus() != eStatusID::TransDetail && TABLE_VIEW) TABLE_VIEW->Clear(false);
}

bool List::OnBackMenu() {
    // Back is refused while the help, the filter window or a change of menu is under way.
    if (GetStatus() != eStatusID::Active || !IsActiveInput()) return false;
    return CallOnSelBackEnd(this, {});
}

void List::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    if (!info.button) return;
    if (FILTER_BUTTON && info.button == FILTER_BUTTON->GetSceneObject()) OpenFilterWindow();
    if (const Ref<CardCell> cell = AppMenuSupportCardListTableViewLayoutInterface::FindCellOfButton(info.button)) {
        m_select_index = cell->GetIndex();
        // Status and index are set before the message, so the owner's handler finds them ready and
        // a status it sets itself isn't overwritten.
        SetStatus(eStatusID::NextMenu);
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectDecision), cell);
    }
}

void List::OnSelectButtonLongPress(AppButtonEvent::stEventInfo info) {
    if (const Ref<CardCell> cell = AppMenuSupportCardListTableViewLayoutInterface::FindCellOfButton(info.button)) {
        // Has to precede the message: if the owner hides the list in answer to it, Hide must
        // already see TransDetail to spare the grid.
        SetStatus(eStatusID::TransDetail);
        m_select_index = cell->GetIndex();
        CallOnSendMessage(this, ToInt(eSendMessageID::SelectLongPress), cell);
    }
}

void List::TransFromDetailMenu() {
    AppMenuSupportCardListTableViewLayoutInterface::RefreshFavorite(TABLE_VIEW.Get(), m_icon_setting_list,
                                                                    m_select_index, m_user_support_card_data_list);
}

void AppMenuSupportCardListTableViewLayoutInterface::RefreshFavorite(
    AppTableViewLayout* table, const Records& records, int index,
    const Rows<AppDbTable::AppUserSupportCardData>& cards) {
    // An index outside the records changes nothing, for example when the list is empty.
    if (index < 0 || !records || index >= records->GetCount()) return;
    CardCell::stSettingInfo& record = (*records)[index];
    // The remove cell has no card behind it and so no favourite mark to refresh.
    if (!record.support_card_detail_data) return;
    const int64_t id = record.support_card_detail_data->id;
    if (cards) {
        // Looks the card up by id, since the fresh rows are neither sorted nor filtered like the
        // records. If it isn't among them, the record keeps its flag.
        const auto found = std::ranges::find_if(cards, [&](const Card& card) { return card && card->id == id; });
        if (found != cards.end()) record.support_card_detail_data->favorite_flg = (*found)->favorite_flg;
    }
    if (!table) return;
    const auto item = table->GetItemComponent(index);
    // The grid may have no object for this row; the record is already updated by then and is what
    // the cell gets when the row is next filled.
    const Ref<CardCell> cell = item ? FindCell(item->GetSceneObject()) : nullptr;
    if (cell) cell->ReInitialize(record, false);
}

CardCell::stSettingInfo List::GetNowSelectPanelInfo() const {
    // Before initialization, or when the selected row has no cell, the caller gets an empty record
    // instead of a card.
    if (!m_is_initialized || !TABLE_VIEW || m_select_index < 0) return {};
    const auto item = TABLE_VIEW->GetItemComponent(m_select_index);
    const Ref<CardCell> cell =
        item ? AppMenuSupportCardListTableViewLayoutInterface::FindCell(item->GetSceneObject()) : nullptr;
    return cell ? cell->GetSettingInfo() : CardCell::stSettingInfo{};
}

void List::MenuEndRelease() {
    AppScriptBaseMenuExtend::MenuEndRelease();
    // Clears the grid before its data source goes, as it still holds a plain pointer to it.
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    // InitFirst makes the data source again and has to run before the list is used once more,
    // since InitTableView doesn't test for it.
    m_table_view_interface = nullptr;
    m_filter.Release();
    m_icon_setting_list = nullptr;
    m_user_support_card_data_list = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_GROUP);
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
    m_is_initialized = false;
}
