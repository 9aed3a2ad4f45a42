/*
 * Lets the player pick cards in a grid, by tap or by an automatic choice within one rarity, and
 * sell them. m_icon_setting_list holds one record per card that the filter lets through;
 * m_select_support_card_id_list holds the pick as pairs of card and grid index, in the order
 * picked. Totals, batch numbers, buttons and dimming are refreshed from these two by UpdateSetting
 * and CheckSelectLimit. Initialize builds the grid or resumes after a detail, and taps count only
 * in Active. A sale runs through confirmation, request and message box, and the sold records leave
 * the grid when that box is answered.
 */
#include "menus/supportcard/AppMenuSupportCardSell.h"

#include <algorithm>

#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/helper/MenuDates.h"
#include "app/helper/MenuLists.h"
#include "app/helper/MenuServices.h"
#include "app/helper/MenuTexts.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/supportcard/AppMenuSupportCardSellWindows.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "net/http/requests/UpgradeRequests.h"
#include "storage/AppLocalize.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/button/AppButtonStyleComponent.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppMenuSupportCardSell);

namespace {

using Sell = AppMenuSupportCardSell;
using CardCell = AppSupportCardIconTableViewLayout;
using eViewMode = CardCell::eViewMode;
using eAutoButton = AppMenuSupportCardSellAutoSelectWindow::eButtonID;
using eButtonMode = AppButtonStyleComponent::eButtonMode;

constexpr int TEXT_SOLD = 3217;
constexpr int TEXT_SOLD_TITLE = 3218;

// Searches upwards first, so that a button inside a cell finds the cell it belongs to, and only
// then downwards, for an object that contains one. Null when neither search finds a cell.
Ref<CardCell> CellOf(const Ref<SceneObject>& obj) {
    if (!obj) return nullptr;
    if (const Ref<CardCell> own = obj->GetComponentInParent<CardCell>()) return own;
    return obj->GetComponentInChildren<CardCell>();
}

void PlayTapSound(const AppButtonEvent::stEventInfo& info, Sell::eTapSEId sound) {
    if (info.style_com) info.style_com->PlaySound(ToInt(sound), false);
}

/// Weaker first, and among the equally strong the older.
int CompareAttackAndDate(const Sell::CardRecord& a, const Sell::CardRecord& b) {
    // A positive result puts a after b. Attack 500 against 700 gives -1 whatever the dates; the
    // dates are parsed only when the attacks are equal.
    if (a->m_btl_attack != b->m_btl_attack) return a->m_btl_attack > b->m_btl_attack ? 1 : -1;
    const DateTime a_date = AppMenuHelper::GetDateTime(a->insert_date);
    const DateTime b_date = AppMenuHelper::GetDateTime(b->insert_date);
    if (a_date == b_date) return 0;
    return a_date > b_date ? 1 : -1;
}

} // namespace

void Sell::Describe(Fields<Sell>& fields) {
    fields.Add("FILTER_BUTTON", &Sell::FILTER_BUTTON);
    fields.Add("AUTO_SELECT_BUTTON", &Sell::AUTO_SELECT_BUTTON);
    fields.Add("CLEAR_SELECT_BUTTON", &Sell::CLEAR_SELECT_BUTTON);
    fields.Add("SELL_BUTTON", &Sell::SELL_BUTTON);
    fields.Add("FILTER_BTN_LABEL", &Sell::FILTER_BTN_LABEL);
    fields.Add("TABLE_VIEW", &Sell::TABLE_VIEW);
    fields.Add("MEMORY_NUM_TEXT", &Sell::MEMORY_NUM_TEXT);
    fields.Add("MEMORY_MAX_TEXT", &Sell::MEMORY_MAX_TEXT);
    fields.Add("ALL_GOLD_NUM_TEXT", &Sell::ALL_GOLD_NUM_TEXT);
    fields.Add("ALL_RARE_MEDAL_NUM_TEXT", &Sell::ALL_RARE_MEDAL_NUM_TEXT);
    fields.Add("MEMORY_NONE_MESSAGE_OBJ", &Sell::MEMORY_NONE_MESSAGE_OBJ);
    fields.Add("MEMORY_NONE_MESSAGE", &Sell::MEMORY_NONE_MESSAGE);
}

bool Sell::IsUseDeck(const AppDbTable::AppUserSupportCardData& card) {
    return AppUserDataHelper::IsSetSupportCardInDeck(card.id);
}

bool Sell::IsFavorite(const AppDbTable::AppUserSupportCardData& card) {
    return AppUserDataHelper::IsSetSupportCardFavorite(card.favorite_flg);
}

// An lb_num of 1 does not count as limit-broken, just as level 1 does not count as strengthened in
// IsStrength; 2 is the first value that does. SelectCardAuto tests the same bounds inline, so a
// change here has to be made there too.
bool Sell::IsLimitBreak(const AppDbTable::AppUserSupportCardData& card) {
    return card.lb_num > 1;
}

bool Sell::IsStrength(const AppDbTable::AppUserSupportCardData& card) {
    return card.level > 1;
}

// Setting up

void Sell::InitFirst(const std::any& data) {
    if (const auto* setting = std::any_cast<stSettingInfo>(&data)) SetSettingInfo(*setting);
    InitializeDateLine();
    // The helpers below are made only when absent, so a repeated InitFirst keeps the existing
    // ones; MenuEndRelease sets them to null, and the next InitFirst makes them anew.
    if (!m_table_view_interface) m_table_view_interface = Make<AppMenuSupportCardListTableViewLayoutInterface>();
    m_select_support_card_id_list.clear();
    if (!m_sell_check) {
        m_sell_check = Make<AppMenuSupportCardSellCheck>();
        m_sell_check->Initialize();
    }
    if (!m_http_req_user_support_card_sell_flow)
        m_http_req_user_support_card_sell_flow = Make<AppMenuHttpReqUserSupportCardSellFlow>();
    AppMenuIcon::GetInstance().LoadCommonIcon();
    InitButton();
    // The window comes from the shared cache and stays inactive until it is opened; MenuEndRelease
    // gives it back. If it cannot be had, the component stays null and OpenAutoSelectWindow does
    // nothing.
    if (!m_auto_select_window_obj) {
        m_auto_select_window_obj = AppShareCacheObject::Instance().GetObject(AUTO_SELECT_WINDOW_PATH);
        m_auto_select_window_com =
            m_auto_select_window_obj ? m_auto_select_window_obj->GetComponent<AppMenuSupportCardSellAutoSelectWindow>()
                                     : nullptr;
        if (m_auto_select_window_obj) m_auto_select_window_obj->SetActive(false);
    }
    SetStatus(eStatusID::Standby);
    CallOnStandby(this);
}

void Sell::InitButton() {
    InitButtonEvent(MENU_BUTTON_PRI, false, Bind(this, &Sell::OnSelectButtonLongPress));
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Registers a button under its eButtonID, the same key by which SetButtonEnable addresses it
    // later; hence that call comes after the registrations. A field without a button is skipped.
    const auto regist = [&](eButtonID id, const Ref<AppButton>& button) {
        if (button) hub.RegistButton(MENU_BUTTON_PRI, ToInt(id), button->GetSceneObject());
    };
    regist(eButtonID::Filter, FILTER_BUTTON);
    regist(eButtonID::AutoSelect, AUTO_SELECT_BUTTON);
    regist(eButtonID::ClearSelect, CLEAR_SELECT_BUTTON);
    regist(eButtonID::Sell, SELL_BUTTON);
    SetButtonEnable();
}

void Sell::Initialize(const std::any& data, CallbackInfo callback) {
    if (callback) SetSettingInfoCallback(callback);
    AppMenuHelper::ChangeMenuBG(AppBGComponent::eBgId::Pattern, AppBGComponent::eImageType::SunsetSkyDiffer);
    // A status of Detail means the player is coming back from a card's detail: the grid, the pick
    // and the work record are kept, and `data` is not read. Any other status is a fresh start that
    // needs an stWorkInfo; without one, or without a grid, the method returns before it reaches
    // Active and reports itself initialized.
    if (GetStatus() == eStatusID::Detail) {
        TransFromDetailMenu();
    } else {
        m_select_support_card_id_list.clear();
        const auto* work = std::any_cast<stWorkInfo>(&data);
        if (!work) return;
        m_work_info = *work;
        // The grid is built from the filter's setting and the loaded rows, so both come before
        // InitTableView; the totals and buttons follow once the records exist.
        m_filter.Init(m_work_info.filter_setting, FILTER_BTN_LABEL);
        ReloadUserSupportCard();
        if (!InitTableView()) return;
        UpdateSetting();
    }
    SetStatus(eStatusID::Active);
    m_is_initialized = true;
    CallOnInitialized(this);
}

void Sell::ReloadUserSupportCard() {
    m_user_support_card_data_list = AppUserDataHelper::GetUserSupportCardDataList();
}

// Rebuilds the records and the grid from the current rows and filter. Indexes held in the pick
// refer to the previous order and would point at other cards afterwards, so both callers clear the
// pick first.
bool Sell::InitTableView() {
    if (!TABLE_VIEW) return false;
    TABLE_VIEW->Clear(false);
    if (!m_icon_setting_list) m_icon_setting_list = std::make_shared<vqList<CardCell::stSettingInfo>>(32);
    m_icon_setting_list->Clear();

    const auto shown = m_filter.Apply(m_user_support_card_data_list);
    for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
        CardCell::stSettingInfo record;
        record.btn_group_pri = MENU_BUTTON_PRI;
        // Gives the cell its own id within the menu's button group, counted up from TableViewIcon:
        // the cell at index 3 gets TableViewIcon + 3.
        record.btn_pri = ToInt(eButtonID::TableViewIcon) + i;
        record.support_card_detail_data = std::make_shared<AppSupportCardDetailData>(*shown[i]);
        record.works_id = m_work_info.works_id;
        record.mode = m_work_info.mode;
        record.main_support_card_id_list = m_work_info.main_support_card_id_list;
        record.partner_support_card_id_list = m_work_info.partner_support_card_id_list;
        record.silent = true;
        // Worked out once per rebuild and kept in the record, where SelectCardAuto reads it.
        record.use_deck = IsUseDeck(*shown[i]);
        m_icon_setting_list->Add(std::move(record));
    }

    const bool none = m_icon_setting_list->GetCount() == 0;
    if (MEMORY_NONE_MESSAGE_OBJ) MEMORY_NONE_MESSAGE_OBJ->SetActive(none);
    if (MEMORY_NONE_MESSAGE) MEMORY_NONE_MESSAGE->GetSceneObject()->SetActive(none);

    m_table_view_interface->m_support_card_list = m_icon_setting_list;
    m_table_view_interface->m_select_index = -1;
    // An order without a label yields no mode, and the cells keep the previous one.
    if (const auto view_mode =
            AppMenuSupportCardListTableViewLayoutInterface::GetViewMode(m_filter.GetSetting().condition_type))
        m_table_view_interface->m_view_mode = *view_mode;
    // The grid is given a raw pointer, so the interface has to live as long as the grid uses it;
    // MenuEndRelease clears the grid before letting the interface go.
    return TABLE_VIEW->Initialize(m_table_view_interface.get());
}

// What the pick shows

std::vector<Sell::CardRecord> Sell::GetPickedCards() const {
    std::vector<CardRecord> cards;
    for (const auto& [card, index] : m_select_support_card_id_list) cards.push_back(card);
    return cards;
}

Rows<AppSupportCardDetailData> Sell::GetPickedRows() const {
    return Rows<AppSupportCardDetailData>(GetPickedCards());
}

// Call this after the pick has changed: all three steps read it as it stands.
void Sell::UpdateSetting() {
    SetTextComponent();
    SetButtonEnable();
    SetBatch();
}

void Sell::SetTextComponent() {
    // Counts the player's whole stock, not the filtered records, so a filter that hides cards does
    // not lower the number.
    if (MEMORY_NUM_TEXT)
        MEMORY_NUM_TEXT->SetText(std::to_string(AppUserDataHelper::GetUserSupportCardDataList().Length()));
    if (MEMORY_MAX_TEXT) {
        const auto user = AppUserDataHelper::GetUserData();
        MEMORY_MAX_TEXT->SetText(std::to_string(user ? user->support_card_num_max : 0));
    }
    // Both amounts come from the pick alone: the gold as a ready sum, the rare medals added up
    // from the item list.
    const auto sale = AppUserDataHelper::GetSellInfo(GetPickedRows());
    if (ALL_GOLD_NUM_TEXT)
        ALL_GOLD_NUM_TEXT->SetText(AppMenuHelper::NumFormat(AppMenuConst::eNumType::Gold, sale.m_total_gold));
    if (ALL_RARE_MEDAL_NUM_TEXT) {
        ALL_RARE_MEDAL_NUM_TEXT->SetText(AppMenuHelper::NumFormat(AppMenuConst::eNumType::RareMedal,
                                                                  AppMenuHelper::GetTotalRareMedal(sale.m_item_list)));
    }
}

void Sell::SetButtonEnable() {
    const bool picked = !m_select_support_card_id_list.empty();
    for (const eButtonID id : {eButtonID::ClearSelect, eButtonID::Sell}) {
        AppMenuHelper::SetButtonEnable(MENU_BUTTON_PRI, ToInt(id), picked);
    }
}

// Null when the grid has no cell object for the index. That is why callers also store a change in
// the record and touch the cell only if there is one.
Ref<CardCell> Sell::GetShownCell(int index) const {
    if (!TABLE_VIEW) return nullptr;
    const auto item = TABLE_VIEW->GetItemComponent(index);
    return item ? item->GetSceneObject()->GetComponent<CardCell>() : nullptr;
}

// Numbers the pick 1, 2, 3 in the order picked. When the first of three is dropped, the former
// second becomes 1 and the third 2. A pick whose index lies past the list is skipped without using
// up a number. Numbers of dropped cards are not cleared here; whoever removes a pick sets its
// record and cell to 0.
void Sell::SetBatch() {
    int number = 1;
    for (const auto& [card, index] : m_select_support_card_id_list) {
        if (!m_icon_setting_list || index >= m_icon_setting_list->GetCount()) continue;
        (*m_icon_setting_list)[index].batch_number = number;
        if (const Ref<CardCell> cell = GetShownCell(index)) cell->SetBatchNumber(number);
        ++number;
    }
}

// Gives the position within the pick, not the grid index, or -1 for a card that is not picked. It
// compares pointers, so it finds the very object held by the record, not another object with the
// same card id.
int Sell::FindPick(const CardRecord& card) const {
    const auto found =
        std::ranges::find_if(m_select_support_card_id_list, [&](const auto& pick) { return pick.first == card; });
    return found == m_select_support_card_id_list.end()
               ? -1
               : static_cast<int>(found - m_select_support_card_id_list.begin());
}

// Picking

void Sell::CheckClickTableViewItem(const AppButtonEvent::stEventInfo& info) {
    const Ref<CardCell> cell = CellOf(info.button);
    if (!cell || !m_icon_setting_list) return;
    const int index = cell->GetIndex();
    if (index < 0 || index >= m_icon_setting_list->GetCount()) return;
    CardCell::stSettingInfo& record = (*m_icon_setting_list)[index];
    const CardRecord& card = record.support_card_detail_data;

    // A tap on a picked card drops it, a tap on another adds it at the end. Once AUTO_SELECT_MAX
    // cards are picked, a tap on an unpicked one adds nothing and plays no sound.
    if (const int pick = FindPick(card); pick >= 0) {
        m_select_support_card_id_list.erase(m_select_support_card_id_list.begin() + pick);
        record.batch_number = 0;
        cell->SetBatchNumber(0);
        PlayTapSound(info, eTapSEId::Cancel);
        CheckSelectLimit();
    } else if (static_cast<int>(m_select_support_card_id_list.size()) < AUTO_SELECT_MAX) {
        m_select_support_card_id_list.emplace_back(card, index);
        PlayTapSound(info, eTapSEId::Decide);
        CheckSelectLimit();
    }
    // Closes the gap in the batch numbers after a dropped pick and brings the totals into line.
    UpdateSetting();
}

// Dims the unpicked cells while the pick is full. Each pass writes the flag both ways, so dropping
// one card from a full pick lights the others again.
void Sell::CheckSelectLimit() {
    // Records and cells are matched by index, which holds only while both sides have the same
    // length.
    if (!m_icon_setting_list || !TABLE_VIEW || m_icon_setting_list->GetCount() != TABLE_VIEW->GetTableViewItemLength())
        return;
    const bool full = static_cast<int>(m_select_support_card_id_list.size()) >= AUTO_SELECT_MAX;
    for (int i = 0; i < m_icon_setting_list->GetCount(); ++i) {
        const bool picked =
            std::ranges::any_of(m_select_support_card_id_list, [&](const auto& pick) { return pick.second == i; });
        const bool dim = full && !picked;
        (*m_icon_setting_list)[i].disable_sell_select = dim;
        if (const Ref<CardCell> cell = GetShownCell(i)) cell->SetActiveFilterImageForSellLimit(dim);
    }
}

// Resets the numbers in all records, then empties the pick. Totals and buttons are left to a later
// UpdateSetting.
void Sell::ClearAllSelect() {
    if (m_select_support_card_id_list.empty()) return;
    for (int i = 0; m_icon_setting_list && i < m_icon_setting_list->GetCount(); ++i) {
        (*m_icon_setting_list)[i].batch_number = 0;
        if (const Ref<CardCell> cell = GetShownCell(i)) cell->SetBatchNumber(0);
    }
    // Emptied before CheckSelectLimit, which reads the pick's size to lift the dimming.
    m_select_support_card_id_list.clear();
    CheckSelectLimit();
}

// Replaces the pick with cards of one rarity, taken from the filtered records. Candidates are kept
// as grid indexes, so each pick knows its cell, and they are sorted weakest first, so the cap
// leaves out the strongest. With attacks 900, 300 and 500 at indexes 0, 1 and 2, the pick order is
// 1, 2, 0.
void Sell::SelectCardAuto(int rarity_index) {
    ClearAllSelect();
    if (!m_icon_setting_list) return;
    vqList<int> candidates(32);
    for (int i = 0; i < m_icon_setting_list->GetCount(); ++i) {
        const CardCell::stSettingInfo& record = (*m_icon_setting_list)[i];
        const CardRecord& card = record.support_card_detail_data;
        if (!card) continue;
        // Favourites and limit-broken, strengthened or deck cards are left out of the automatic
        // choice; CheckClickTableViewItem applies no such test to a tap.
        const bool plain = card->favorite_flg == 0 && card->lb_num <= 1 && card->level <= 1 && !record.use_deck;
        if (plain &&
            AppMenuHelper::ConvRarityTypeToNum(static_cast<AppDataConst::eRarity>(card->rarity)) == rarity_index)
            candidates.Add(i);
    }
    // The list's own sort keeps cards that are equal in both in the grid's order.
    candidates.Sort([&](int a, int b) {
        return CompareAttackAndDate((*m_icon_setting_list)[a].support_card_detail_data,
                                    (*m_icon_setting_list)[b].support_card_detail_data);
    });
    for (const int index : candidates) {
        if (static_cast<int>(m_select_support_card_id_list.size()) >= AUTO_SELECT_MAX) break;
        m_select_support_card_id_list.emplace_back((*m_icon_setting_list)[index].support_card_detail_data, index);
    }
    SetBatch();
    CheckSelectLimit();
}

// The windows

void Sell::OpenFilterWindow() {
    // The status changes only if the window really opened; otherwise the menu would leave Active
    // with no window to bring it back, and taps would be ignored.
    if (m_filter.Open(Bind(this, &Sell::OnCloseFilterWindow))) SetStatus(eStatusID::FilterWindow);
}

void Sell::OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting) {
    if (m_filter.Close(setting)) {
        // The pick is cleared while the old records still match its indexes, and the totals are
        // refreshed after the rebuild. A setting that did not change keeps both grid and pick.
        ClearAllSelect();
        InitTableView();
        UpdateSetting();
    }
    SetStatus(eStatusID::Active);
}

void Sell::OpenAutoSelectWindow() {
    if (!m_auto_select_window_com) return;
    m_auto_select_window_com->Show(Bind(this, &Sell::CloseAutoSelectWindow));
    AppFilterControl::ShowBackFilter(AppFilterControl::eFilterType::Alpha, AppFilterControl::eBackFilterFlgID::Normal);
    SetStatus(eStatusID::AutoSellWindow);
}

// Serves the window's own buttons and, with Cancel, the back key in OnBackMenu. Rare1Select
// chooses rarity index 0 and Rare2Select index 1; another id closes the window and leaves the pick
// alone.
void Sell::CloseAutoSelectWindow(int button_id) {
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Normal);
    if (m_auto_select_window_com) m_auto_select_window_com->Hide();
    if (button_id == ToInt(eAutoButton::Rare1Select) || button_id == ToInt(eAutoButton::Rare2Select)) {
        SelectCardAuto(button_id == ToInt(eAutoButton::Rare1Select) ? 0 : 1);
        UpdateSetting();
    }
    SetStatus(eStatusID::Active);
}

// Taps

void Sell::OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) {
    // Taps that arrive while a window, the confirmation or a detail is up are dropped here.
    if (!info.button || GetStatus() != eStatusID::Active) return;
    const auto is = [&](const Ref<AppButton>& button) { return button && info.button == button->GetSceneObject(); };
    if (is(FILTER_BUTTON)) return OpenFilterWindow();
    if (is(AUTO_SELECT_BUTTON)) return OpenAutoSelectWindow();
    if (is(CLEAR_SELECT_BUTTON)) {
        ClearAllSelect();
        return UpdateSetting();
    }
    if (is(SELL_BUTTON)) {
        if (m_select_support_card_id_list.empty() || !m_sell_check) return;
        // Set before Start, so that if EndSell were called from within it, the Active set there
        // would stand.
        SetStatus(eStatusID::ConfirmSell);
        m_sell_check->Start(GetPickedCards(), Bind(this, &Sell::StartSell), Bind(this, &Sell::EndSell));
        return;
    }
    // What none of the four buttons claims is tried as a cell; CellOf gives null for anything
    // else.
    CheckClickTableViewItem(info);
}

void Sell::OnSelectButtonLongPress(AppButtonEvent::stEventInfo info) {
    const Ref<CardCell> cell = CellOf(info.button);
    if (!cell || !m_icon_setting_list) return;
    const int index = cell->GetIndex();
    if (index < 0 || index >= m_icon_setting_list->GetCount()) return;
    if (info.style_com) info.style_com->PlaySound(ToInt(eLongTapId::LongTap), true);
    // Remembered for the way back: TransFromDetailMenu refreshes this cell.
    m_select_index = index;
    const auto& card = (*m_icon_setting_list)[index].support_card_detail_data;
    // The status has to be Detail before the message goes out, since the receiver may change menus
    // at once and Initialize recognises the return by this status.
    SetStatus(eStatusID::Detail);
    CallOnSendMessage(this, ToInt(eSendMessageID::SelectLongPress),
                      card ? AppUserDataHelper::ConvertUserSupportCardData(*card) : nullptr);
}

void Sell::TransFromDetailMenu() {
    ReloadUserSupportCard();
    if (!m_icon_setting_list || m_select_index < 0 || m_select_index >= m_icon_setting_list->GetCount()) return;
    CardCell::stSettingInfo& record = (*m_icon_setting_list)[m_select_index];
    const CardRecord& card = record.support_card_detail_data;
    if (!card) return;
    const auto found = std::ranges::find_if(m_user_support_card_data_list,
                                            [&](const auto& row) { return row && row->id == card->id; });
    // Only the favourite flag is taken over from the reloaded row, and a card without a row keeps
    // its flag. A pick of this card shares the object and so sees the new flag too.
    if (found != m_user_support_card_data_list.end()) card->favorite_flg = (*found)->favorite_flg;
    const Ref<CardCell> cell = GetShownCell(m_select_index);
    if (!cell) return;
    cell->ReInitialize(record, false);
    // A card that became a favourite is the player's to keep.
    if (const int pick = FindPick(card); card->favorite_flg != 0 && pick >= 0) {
        m_select_support_card_id_list.erase(m_select_support_card_id_list.begin() + pick);
        record.batch_number = 0;
        cell->SetBatchNumber(0);
        UpdateSetting();
        CheckSelectLimit();
    }
}

// Selling

void Sell::StartSell() {
    RequestSupportCardSell();
}

void Sell::RequestSupportCardSell() {
    std::vector<int64_t> ids;
    // The pick itself stays untouched during the request, because DeleteListItem needs its indexes
    // after the sale.
    for (const auto& [card, index] : m_select_support_card_id_list) ids.push_back(card->id);
    if (ids.empty()) return;
    m_http_req_user_support_card_sell_flow->Request(Bind(this, &Sell::RequestSupportCardSellSuccess),
                                                    Bind(this, &Sell::RequestSupportCardSellError), ids);
}

void Sell::EndSell() {
    SetStatus(eStatusID::Active);
}

void Sell::RequestSupportCardSellSuccess(const std::string&, const std::any&) {
    AppMessageBox::ShowYes(AppLocalize::GetMsg(TEXT_SOLD_TITLE), AppLocalize::GetMsg(TEXT_SOLD),
                           Bind(this, &Sell::OnClickSellEndMessageBox));
}

void Sell::OnClickSellEndMessageBox(AppMessageBoxButton::eButtonID) {
    // The box's handle is looked up with the same object and method that ShowYes was given, so the
    // two must stay alike.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &Sell::OnClickSellEndMessageBox)));
    SetStatus(eStatusID::Active);
    ReloadUserSupportCard();
    // Reads the sold indexes from the pick, so it runs before the clear; CheckSelectLimit and
    // UpdateSetting then work on the empty pick and the shortened list.
    DeleteListItem();
    m_select_support_card_id_list.clear();
    CheckSelectLimit();
    UpdateSetting();
    // The sale may have emptied the grid, so the message for an empty list is decided again, as in
    // InitTableView.
    const bool none = !m_icon_setting_list || m_icon_setting_list->GetCount() == 0;
    if (MEMORY_NONE_MESSAGE_OBJ) MEMORY_NONE_MESSAGE_OBJ->SetActive(none);
    if (MEMORY_NONE_MESSAGE) MEMORY_NONE_MESSAGE->GetSceneObject()->SetActive(none);
}

void Sell::DeleteListItem() {
    std::vector<int> places;
    for (const auto& [card, index] : m_select_support_card_id_list) places.push_back(index);
    // Highest index first, because each RemoveAt moves the later records down by one. For picks at
    // 2, 5 and 3 the order is 5, 3, 2, and each index is still right when its turn comes; removing
    // 2 first would shift the record at 3 to 2.
    std::ranges::sort(places, std::greater());
    std::vector<int> removed;
    for (const int index : places) {
        if (!m_icon_setting_list || index < 0 || index >= m_icon_setting_list->GetCount()) continue;
        m_icon_setting_list->RemoveAt(index);
        removed.push_back(index);
    }
    // The grid receives the indexes as they were before the removal, in descending order, and only
    // those whose record was really removed.
    if (TABLE_VIEW && !removed.empty()) TABLE_VIEW->DeleteItem(removed);
}

void Sell::RequestSupportCardSellError(const std::string&, const std::any&) {
    if (m_http_req_user_support_card_sell_flow->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        CallTransMenuEvent(0, AppRoomManager::eRoomId::Title);
}

// Showing, back and release

void Sell::Disp() {
    SetActive(true);
    AppMenuReturnButton::Show({}, AppBackKey::eProcessPriId::Menu);
}

void Sell::Hide() {
    SetActive(false);
    AppMenuReturnButton::Hide({});
}

// Back undoes the step the player is in: it leaves the menu from Active if input is on, ends the
// confirmation, or cancels the automatic choice. In the other statuses, such as FilterWindow and
// Detail, it returns false.
bool Sell::OnBackMenu() {
    switch (GetStatus()) {
        case eStatusID::Active: return IsActiveInput() && CallOnSelBackEnd(this, {});
        case eStatusID::ConfirmSell:
            if (m_sell_check) m_sell_check->End();
            SetStatus(eStatusID::Active);
            return true;
        case eStatusID::AutoSellWindow: CloseAutoSelectWindow(ToInt(eAutoButton::Cancel)); return true;
        default: return false;
    }
}

// Concerns the card last long-pressed, not the pick. Before initialization, or when the grid has
// no cell for that index, the result is a default record.
CardCell::stSettingInfo Sell::GetNowSelectPanelInfo() const {
    if (!m_is_initialized) return {};
    const Ref<CardCell> cell = GetShownCell(m_select_index);
    return cell ? cell->GetSettingInfo() : CardCell::stSettingInfo{};
}

void Sell::MenuEndRelease() {
    AppScriptBaseDateLineMenuExtend::MenuEndRelease();
    if (m_http_req_user_support_card_sell_flow) m_http_req_user_support_card_sell_flow->Release();
    m_http_req_user_support_card_sell_flow = nullptr;
    if (m_sell_check) m_sell_check->Release();
    m_sell_check = nullptr;
    m_select_support_card_id_list.clear();
    // Cleared while the interface still exists, as the grid holds only a raw pointer to it.
    if (TABLE_VIEW) TABLE_VIEW->Clear(true);
    m_table_view_interface = nullptr;
    // The component lives on the cached object, so it is released before that object is given
    // back, and both pointers are then dropped.
    if (m_auto_select_window_com) m_auto_select_window_com->Release();
    if (m_auto_select_window_obj) AppShareCacheObject::Instance().DeleteObject(m_auto_select_window_obj);
    m_auto_select_window_obj = nullptr;
    m_auto_select_window_com = nullptr;
    m_filter.Release();
    m_icon_setting_list = nullptr;
    m_user_support_card_data_list = nullptr;
    // Removes the group as a whole, the four fixed buttons included; InitButton registers them
    // again.
    AppButtonEventManager::Instance().DeleteGroup(MENU_BUTTON_PRI);
    // Pairs with LoadCommonIcon in InitFirst.
    AppMenuIcon::GetInstance().ReleaseCommonIcon();
    SetRno(0, 0, 0);
    SetMenuStatusID(eMenuStatusID::Invalid);
    m_is_initialized = false;
}
