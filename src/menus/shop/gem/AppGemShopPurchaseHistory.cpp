/*
 * Shows the gem history page by page, with a second window to narrow it to one month. The flow
 * object loads rows from the server in batches, keeps all those loaded so far and cuts the current
 * page out of them. The history window owns the paging and shares its flow with the filter window,
 * which lists the months and reports the chosen index back. Each opening makes a new flow, and
 * both the first load and a filter change end in OnGetDataSuccess, which rebuilds the month list,
 * the page count and the rows.
 */
#include "menus/shop/gem/AppGemShopPurchaseHistory.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/widgets/AppMenuPager.h"
#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "menus/MenuButtons.h"
#include "menus/gacha/ShopTexts.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "net/realtime/AppNetContainer.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(Shop::AppGemShopPurchaseHistoryFilterList);
REGISTER_TYPE(Shop::AppGemShopPurchaseHistoryList);
REGISTER_TYPE(Shop::AppGemShopPurchaseHistoryFilterWindow);
REGISTER_TYPE(Shop::AppGemShopPurchaseHistoryWindow);

namespace Shop {

namespace {

using Flow = AppMenuHttpRequestGemShopPurchaseHistory;
using eButtonMode = AppButtonStyleEvent::eButtonMode;
using ShopTexts::Msg;
using ShopTexts::SetLabel;

/// The month `back` months before the server's own, as its calendar has it.
Flow::Month MonthsBefore(int back) {
    const DateTime now = AppNetContainer::GetInstance().GetPresumedServerTime(true);
    const int months = now.Year() * 12 + (now.Month() - 1) - back;
    return {.year = months / 12, .month = months % 12 + 1};
}

} // namespace

// The flow

std::string Flow::stHistoryFilter::GetDateString() const {
    if (year == 0) return Msg(TEXT_ALL);
    return Format("{0}{1}{2}{3}", year, Msg(TEXT_YEAR), month, Msg(TEXT_MONTH));
}

// Asks for the server's current month and the ones before it, FIRST_MONTHS in all, newest first.
// This is also what the entry for all months loads, so it reaches no further back than that.
bool Flow::RequestFirst(Callback success_method, Callback error_method) {
    vqList<Month> months(FIRST_MONTHS);
    for (int back = 0; back < FIRST_MONTHS; ++back) months.Add(MonthsBefore(back));
    return Request(std::move(success_method), std::move(error_method), std::move(months));
}

bool Flow::Request(Callback success_method, Callback error_method, int year, int month) {
    vqList<Month> months(1);
    months.Add({.year = year, .month = month});
    return Request(std::move(success_method), std::move(error_method), std::move(months));
}

// The other request methods end here. Callbacks and months are stored because AddRequest later
// sends the same months again with a higher offset.
bool Flow::Request(Callback success_method, Callback error_method, vqList<Month> date_list) {
    m_success_callback = std::move(success_method);
    m_error_callback = std::move(error_method);
    m_date_list = std::move(date_list);
    SendLoad(0, true);
    return true;
}

// Loads more rows for the months of the last Request. The offset counts rows from the start of
// that result, not pages.
bool Flow::AddRequest(int offset) {
    SendLoad(offset, false);
    return true;
}

// Sends both kinds of load. m_is_adding tells OnSuccess which one is out: a first load answers to
// the caller's success callback, a further one to OnAddSuccess. Errors go to the caller's error
// callback in both cases.
void Flow::SendLoad(int offset, bool is_first) {
    std::vector<Month> months;
    for (int i = 0; i < m_date_list.GetCount(); ++i) months.push_back(m_date_list[i]);
    m_request->SetTargetDateList(months);
    m_request->SetOffset(offset);
    m_request->SetRequestCount(SHOP_HISTORY_LOAD_MAX);
    m_is_adding = !is_first;
    Send(is_first ? m_success_callback : Bind(this, &Flow::OnAddSuccess), m_error_callback, true, true);
}

// Turns the server's records into display rows in the order received. Without a result it returns
// an empty list, so callers needn't test for one.
std::vector<Flow::Row> Flow::ReadRows() const {
    std::vector<Row> rows;
    const auto& result = m_request->GetResultData();
    if (!result) return rows;
    for (const auto& record : result->m_records) {
        rows.push_back(std::make_shared<AppGemShopPurchaseHistoryListData>(
            AppMenuHelper::GetDateText(record.gain_date), record.gain_gem_num, record.remain_gem_num, record.gem_kind));
    }
    return rows;
}

// A first load replaces the rows, the month list and the total. They are set before the base class
// goes on, because the window's OnGetDataSuccess reads them. A further load leaves them alone here
// and is handled in OnAddSuccess.
void Flow::OnSuccess() {
    if (!m_is_adding) {
        CreateFilter();
        m_history_data = ReadRows();
        const auto& result = m_request->GetResultData();
        m_all_count = result ? result->m_total_count : 0;
    }
    AppMenuReqHttpFlow::OnSuccess();
}

// Appends the new rows behind those already loaded and then cuts the page that was waiting, from
// m_start. With no new records the page stays empty, as CreatePageData cleared it, but the waiting
// callback still runs.
void Flow::OnAddSuccess(const std::string&, const std::any&) {
    const auto& result = m_request->GetResultData();
    if (result && !result->m_records.empty()) {
        m_all_count = result->m_total_count;
        for (Row& row : ReadRows()) m_history_data.push_back(std::move(row));
        CreateHistoryData(m_start);
    }
    // Taken out of the member before the call, so it runs once and a callback that asks for
    // another page can set a new one without losing it.
    if (const auto callback = std::exchange(m_add_req_callback, nullptr); callback.IsAlive()) callback();
}

// Makes the rows of a page, counted from 0, the current ones. If a page held 10 rows and 30 were
// loaded, page 2 would start at row 20 and be ready at once, while page 3 would start at 30 and be
// requested from that offset. The callback therefore runs either before this returns or after the
// answer arrives.
void Flow::CreatePageData(int page, Delegate<void()> callback) {
    m_history_filtering_data.clear();
    const int start = page * SHOP_HISTORY_PAGE_LIST_MAX;
    // Looks only at the page's first row. If that one is loaded, the page is shown with the rows
    // at hand and nothing is requested.
    if (start >= int(m_history_data.size())) {
        m_add_req_callback = std::move(callback);
        m_start = start;
        AddRequest(start);
        return;
    }
    CreateHistoryData(start);
    if (callback.IsAlive()) callback();
}

// Copies the page out of the loaded rows. The end is capped at the number loaded, so the last page
// may be shorter. Rows are shared pointers, and both lists refer to the same objects.
void Flow::CreateHistoryData(int start) {
    m_history_filtering_data.clear();
    const int end = std::min(start + SHOP_HISTORY_PAGE_LIST_MAX, int(m_history_data.size()));
    for (int i = start; i < end; ++i) m_history_filtering_data.push_back(m_history_data[size_t(i)]);
}

// Entry 0 stands for all months and entry n for the month n - 1 before the current one. The
// history window depends on this order when it sets the choice to 0 on opening.
void Flow::CreateFilter() {
    m_history_filter_data = {{.month = 0, .year = 0}};
    for (int back = 0; back < FILTER_MONTHS; ++back) {
        const Month month = MonthsBefore(back);
        m_history_filter_data.push_back({.month = month.month, .year = month.year});
    }
}

// The index counts within the current page, not the whole history. Outside the page the result is
// null.
Flow::Row Flow::GetHistoryData(int index) const {
    return index >= 0 && index < GetHistoryDataCount() ? m_history_filtering_data[size_t(index)] : nullptr;
}

// An index outside the list gives a default entry, so callers get a value they can read without a
// check.
Flow::stHistoryFilter Flow::GetFilterData(int index) const {
    return index >= 0 && index < GetFilterDataCount() ? m_history_filter_data[size_t(index)] : stHistoryFilter{};
}

// Drops the callbacks along with the rows, so an OnAddSuccess that still arrives finds no page
// callback to run.
void Flow::Release() {
    m_success_callback = nullptr;
    m_error_callback = nullptr;
    m_add_req_callback = nullptr;
    m_history_data.clear();
    m_history_filtering_data.clear();
    m_history_filter_data.clear();
    AppMenuReqHttpFlow::Release();
}

// The rows

void AppGemShopPurchaseHistoryFilterList::Describe(Fields<AppGemShopPurchaseHistoryFilterList>& fields) {
    fields.Add("TEXT", &AppGemShopPurchaseHistoryFilterList::TEXT);
    fields.Add("BUTTON", &AppGemShopPurchaseHistoryFilterList::BUTTON);
    fields.Add("FILTER", &AppGemShopPurchaseHistoryFilterList::FILTER);
}

// The index becomes the button's ID, which OnSelectRow reads back as the chosen filter.
// `filter_flag` shows the mark on the row that is the current choice.
void AppGemShopPurchaseHistoryFilterList::SetData(int data_month, int data_year, int index, bool filter_flag) {
    SetLabel(TEXT, Flow::stHistoryFilter{.month = data_month, .year = data_year}.GetDateString());
    if (BUTTON) BUTTON->SetID(index);
    if (FILTER) FILTER->SetActive(filter_flag);
}

void AppGemShopPurchaseHistoryList::Describe(Fields<AppGemShopPurchaseHistoryList>& fields) {
    using R = AppGemShopPurchaseHistoryList;
    fields.Add("DAY_TEXT", &R::DAY_TEXT);
    fields.Add("ADD_TEXT", &R::ADD_TEXT);
    fields.Add("REMAINING_TEXT", &R::REMAINING_TEXT);
    fields.Add("TYPE_TEXT", &R::TYPE_TEXT);
    fields.Add("LINE_OBJ", &R::LINE_OBJ);
}

void AppGemShopPurchaseHistoryList::SetData(const AppGemShopPurchaseHistoryListData& data) {
    SetLabel(DAY_TEXT, data.GetDateString());
    SetLabel(ADD_TEXT, std::to_string(data.GetAddNum()));
    SetLabel(REMAINING_TEXT, std::to_string(data.GetNum()));
    // Anything other than FreeGem is labelled as paid, so a new gem kind would show up under that
    // label until it gets a case here.
    SetLabel(TYPE_TEXT, Msg(data.GetType() == AppDataConst::eGemKind::FreeGem ? TEXT_FREE : TEXT_PAID));
}

void AppGemShopPurchaseHistoryList::SetLineObjActive(bool active) {
    if (LINE_OBJ) LINE_OBJ->SetActive(active);
}

// The filter window

void AppGemShopPurchaseHistoryFilterWindow::Describe(Fields<AppGemShopPurchaseHistoryFilterWindow>& fields) {
    using W = AppGemShopPurchaseHistoryFilterWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("CANCEL_BUTTON", &W::CANCEL_BUTTON);
    fields.Add("DECIDE_BUTTON", &W::DECIDE_BUTTON);
    fields.Add("TABLE_VIEW", &W::TABLE_VIEW);
}

// `method` receives the chosen index, and `on_close` tells the owner that its list may move again.
// `button_text` is a label of the history window: this window writes the chosen month to it in
// OnSelectRow.
void AppGemShopPurchaseHistoryFilterWindow::Initialize(Delegate<void(int)> method,
                                                       Ref<vqGui::AppTextComponent> button_text, Callback on_close) {
    CreateButtonGroup(FILTER_WINDOW_BUTTON_PRIORITY, Bind(this, &AppGemShopPurchaseHistoryFilterWindow::OnSelectButton),
                      {});
    RegistButtonAs(FILTER_WINDOW_BUTTON_PRIORITY, 0, ToInt(eButtonID::Cancel), CANCEL_BUTTON);
    RegistButtonAs(FILTER_WINDOW_BUTTON_PRIORITY, 1, ToInt(eButtonID::Decide), DECIDE_BUTTON);
    // The months have a group apart from Cancel and Decide, so a row index can't be taken for one
    // of those button IDs.
    CreateButtonGroup(FILTER_WINDOW_LIST_BUTTON_PRIORITY,
                      Bind(this, &AppGemShopPurchaseHistoryFilterWindow::OnSelectRow), {});
    m_list_obj = Resources::Load<SceneObject>(LIST_ITEM);
    m_tableview_layout = TABLE_VIEW ? TABLE_VIEW->GetComponent<AppTableViewLayout>() : nullptr;
    m_on_select_filter = std::move(method);
    m_button_text = std::move(button_text);
    m_on_close_button = std::move(on_close);
}

// Builds the month rows. SetData must have handed over the flow before, because GetTableItemCount
// reports no rows without one. It also enables the list again after OnSelectRow switched it off.
void AppGemShopPurchaseHistoryFilterWindow::InitTableView() {
    if (!m_tableview_layout) return;
    m_tableview_layout->Clear(true);
    m_tableview_layout->inertia = true;
    m_tableview_layout->Initialize(this);
    m_tableview_layout->SetEnabled(true);
}

void AppGemShopPurchaseHistoryFilterWindow::Open() {
    // The back key acts as Decide while this window is open. It is registered under MessageBox, a
    // different process from the history window's MostPopup, so both registrations can exist side
    // by side and Hide lets go of its own.
    if (DECIDE_BUTTON) {
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::MessageBox,
                                                           FILTER_WINDOW_BUTTON_PRIORITY,
                                                           DECIDE_BUTTON->GetSceneObject(), false);
    }
    AppPopupBase::Show(true);
}

void AppGemShopPurchaseHistoryFilterWindow::Hide(Callback callback) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MessageBox);
    AppPopupBase::Hide(std::move(callback));
}

// Decide does no more than Cancel, because a month takes effect as soon as its row is pressed.
void AppGemShopPurchaseHistoryFilterWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    const int id = info.button_com ? info.button_com->GetID() : -1;
    // Cancel closes the window and leaves the choice as it was.
    if (id == ToInt(eButtonID::Decide) || id == ToInt(eButtonID::Cancel)) Hide(m_on_close_button);
}

// Applies the month at once: the mark moves, the owner starts its request, the filter button takes
// the new name and the window closes. The index is stored first, since rows built later compare
// themselves with it in InitListItem.
void AppGemShopPurchaseHistoryFilterWindow::OnSelectRow(AppButtonEvent::stEventInfo info) {
    m_choice_filter_index = info.button_com ? info.button_com->GetID() : info.priority;
    SetListFilterCursor(m_choice_filter_index);
    if (m_tableview_layout) m_tableview_layout->SetEnabled(true);
    // Leads to OnFilterSelected, which sends the request on the same flow that this window reads
    // its month names from.
    if (m_on_select_filter.IsAlive()) m_on_select_filter(m_choice_filter_index);
    if (m_history_data) SetLabel(m_button_text, m_history_data->GetFilterString(m_choice_filter_index));
    Hide();
    // Called directly here, because Hide got no callback. OnSelectButton hands the same one to
    // Hide instead.
    if (m_on_close_button.IsAlive()) m_on_close_button();
    // The month list stays off until the answer to the new request runs InitTableView, which
    // builds it afresh and enables it.
    if (m_tableview_layout) m_tableview_layout->SetEnabled(false);
}

// Moves the mark among the rows that exist now. An index without an item is skipped, and
// InitListItem sets the mark when that row is built.
void AppGemShopPurchaseHistoryFilterWindow::SetListFilterCursor(int filter_index) {
    if (!m_tableview_layout) return;
    for (int i = 0; i < GetTableItemCount({}); ++i) {
        const auto item = m_tableview_layout->GetItemComponent(i);
        const auto row = item ? item->GetSceneObject()->GetComponent<AppGemShopPurchaseHistoryFilterList>() : nullptr;
        if (row && row->GetFilterObject()) row->GetFilterObject()->SetActive(i == filter_index);
    }
}

Ref<SceneObject> AppGemShopPurchaseHistoryFilterWindow::GetTableItemObject(int, View) {
    return m_list_obj ? Clone(m_list_obj) : nullptr;
}

int AppGemShopPurchaseHistoryFilterWindow::GetTableItemCount(View) {
    return m_history_data ? m_history_data->GetFilterDataCount() : 0;
}

void AppGemShopPurchaseHistoryFilterWindow::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    InitListItem(index, obj);
}

void AppGemShopPurchaseHistoryFilterWindow::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View) {
    InitListItem(index, obj);
}

// Serves new and reused rows alike, so the mark is set or cleared each time. The button is
// registered only if it isn't yet, to keep a row from being entered twice.
void AppGemShopPurchaseHistoryFilterWindow::InitListItem(int index, Ref<SceneObject> obj) {
    const auto row = obj ? obj->GetComponent<AppGemShopPurchaseHistoryFilterList>() : nullptr;
    if (!row || !m_history_data) return;
    const auto filter = m_history_data->GetFilterData(index);
    row->SetData(filter.month, filter.year, index, index == m_choice_filter_index);
    if (!AppButtonEventManager::Instance().IsRegistButton(FILTER_WINDOW_LIST_BUTTON_PRIORITY, obj))
        AppButtonEventManager::Instance().RegistButton(FILTER_WINDOW_LIST_BUTTON_PRIORITY, index, obj);
}

// Removes the row's button as the row goes to the cache. Otherwise InitListItem would find it
// registered and leave the old index as its priority when the row comes back for another month.
void AppGemShopPurchaseHistoryFilterWindow::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    AppButtonEventManager::Instance().DeleteButton(FILTER_WINDOW_LIST_BUTTON_PRIORITY, obj);
}

// Empties the group but keeps it, so new rows can register again. The history window calls this
// before it rebuilds the months and when it closes. Release deletes the group itself.
void AppGemShopPurchaseHistoryFilterWindow::UnRegistButton() {
    AppButtonEventManager::Instance().DeleteAllButtonInGroup(FILTER_WINDOW_LIST_BUTTON_PRIORITY);
}

void AppGemShopPurchaseHistoryFilterWindow::DeleteButtonGroup() {
    UnRegistButton();
}

// Lets go of the shared flow without releasing it, as that is left to the history window, which
// created it.
void AppGemShopPurchaseHistoryFilterWindow::Release() {
    AppPopupBase::Release();
    m_history_data = nullptr;
    m_on_select_filter = nullptr;
    m_list_obj = nullptr;
    m_tableview_layout = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(FILTER_WINDOW_BUTTON_PRIORITY);
    AppButtonEventManager::Instance().DeleteGroup(FILTER_WINDOW_LIST_BUTTON_PRIORITY);
}

// The history window

void AppGemShopPurchaseHistoryWindow::Describe(Fields<AppGemShopPurchaseHistoryWindow>& fields) {
    using W = AppGemShopPurchaseHistoryWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("BUTTON_CLOSE", &W::BUTTON_CLOSE);
    fields.Add("BUTTON_FILTER", &W::BUTTON_FILTER);
    fields.Add("BUTTON_FILTER_TEXT", &W::BUTTON_FILTER_TEXT);
    fields.Add("TABLE_VIEW", &W::TABLE_VIEW);
    fields.Add("FILTER_WINDOW", &W::FILTER_WINDOW);
    fields.Add("PAGER_COM", &W::PAGER_COM);
    fields.Add("NO_DATA_MESSAGE", &W::NO_DATA_MESSAGE);
}

// Prepares the window once and loads nothing. The history is requested on each Show.
void AppGemShopPurchaseHistoryWindow::Initialize(Callback on_close) {
    m_on_close_button = std::move(on_close);
    CreateButtonGroup(BUTTON_PRIORITY, Bind(this, &AppGemShopPurchaseHistoryWindow::OnSelectButton), {});
    // Within the group Close has number 0, Next 1, Prev 2 and Filter 3. The pager's two are
    // registered further down and only if there is a pager, so their numbers stay unused without
    // one.
    RegistButtonAs(BUTTON_PRIORITY, 0, ToInt(eButtonID::Close), BUTTON_CLOSE);
    RegistButtonAs(BUTTON_PRIORITY, 3, ToInt(eButtonID::Filter), BUTTON_FILTER);
    m_list_obj = Resources::Load<SceneObject>(LIST_ITEM);
    m_tableview_layout = TABLE_VIEW ? TABLE_VIEW->GetComponent<AppTableViewLayout>() : nullptr;
    m_filter_window = FILTER_WINDOW ? FILTER_WINDOW->GetComponent<AppGemShopPurchaseHistoryFilterWindow>() : nullptr;
    if (m_filter_window) {
        // The filter window gets this window's own label to write to and two callbacks: one for a
        // chosen month, one for closing.
        m_filter_window->Initialize(Bind(this, &AppGemShopPurchaseHistoryWindow::OnFilterSelected), BUTTON_FILTER_TEXT,
                                    Bind(this, &AppGemShopPurchaseHistoryWindow::OnCloseFilter));
    }
    SetLabel(BUTTON_FILTER_TEXT, Msg(Flow::TEXT_ALL));
    if (PAGER_COM) {
        PAGER_COM->Initialize(BUTTON_PRIORITY, 2, 1);
        RegistButtonAs(BUTTON_PRIORITY, 1, ToInt(eButtonID::Next), PAGER_COM->GetNextButton());
        RegistButtonAs(BUTTON_PRIORITY, 2, ToInt(eButtonID::Prev), PAGER_COM->GetPrevButton());
        PAGER_COM->SetPage(1, 1);
    }
    TableViewActive(true);
}

// Starts from a clean state on each opening: first page, all months, and a new flow in place of
// any old one, which is released. The table stays hidden until the answer arrives, so rows from
// the last opening don't show.
void AppGemShopPurchaseHistoryWindow::Show(eFilterType filter_type, eRectTransformType trans_type) {
    AppPopupBase::Show(filter_type, trans_type);
    if (m_tableview_layout) m_tableview_layout->Clear(true);
    if (TABLE_VIEW) TABLE_VIEW->SetActive(false);
    m_now_page = 0;
    if (const auto old = std::exchange(m_history_data, Make<Flow>())) old->Release();
    SetLabel(BUTTON_FILTER_TEXT, Msg(Flow::TEXT_ALL));
    // Index 0 is the entry for all months and so matches both the label set above and the request
    // below.
    if (m_filter_window) m_filter_window->SetChoiceFilterIndex(0);
    m_history_data->RequestFirst(Bind(this, &AppGemShopPurchaseHistoryWindow::OnGetDataSuccess),
                                 Bind(this, &AppGemShopPurchaseHistoryWindow::OnGetDataError));
    if (BUTTON_CLOSE) {
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::MostPopup, BUTTON_PRIORITY,
                                                           BUTTON_CLOSE->GetSceneObject(), false);
    }
    // The real number of pages isn't known until the answer comes, so the pager stands at 1 of 1
    // meanwhile.
    if (PAGER_COM) PAGER_COM->SetPage(1, 1);
}

// Runs after the first load and after each filter change. Hide sets the flow to null, so an answer
// that arrives after closing is ignored.
void AppGemShopPurchaseHistoryWindow::OnGetDataSuccess(const std::string&, const std::any&) {
    if (!m_history_data) return;
    if (m_filter_window) {
        // The order matters: old row buttons go first, then the flow is handed over, and only then
        // are the months built from it.
        m_filter_window->UnRegistButton();
        m_filter_window->SetData(m_history_data);
        m_filter_window->InitTableView();
    }
    m_history_data->CreatePageData(0, {});
    const int all = m_history_data->GetHistoryDataAllCount();
    const int page = Flow::SHOP_HISTORY_PAGE_LIST_MAX;
    // Rounds up, so a partly filled last page counts. If a page held 10 rows, 21 rows would give 3
    // pages, 20 would give 2 and none would give 0, which keeps Next from moving.
    m_page_max = all / page + (all % page != 0 ? 1 : 0);
    if (PAGER_COM) PAGER_COM->SetPage(1, m_page_max);
    if (NO_DATA_MESSAGE) NO_DATA_MESSAGE->SetActive(all < 1);
    InitTableView();
    if (TABLE_VIEW) TABLE_VIEW->SetActive(true);
}

// Only a ChangeTitleRoom error leads away from the window. Other errors change nothing here, and
// Close still works.
void AppGemShopPurchaseHistoryWindow::OnGetDataError(const std::string&, const std::any&) {
    if (m_history_data && m_history_data->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        AppGemShop::GotoTitle();
}

void AppGemShopPurchaseHistoryWindow::InitTableView() {
    if (!m_tableview_layout) return;
    m_tableview_layout->Clear(true);
    m_tableview_layout->inertia = true;
    m_tableview_layout->Initialize(this);
}

// Expects CreatePageData to have set the page's rows already. Pages count from 0 in the code and
// from 1 in the pager.
void AppGemShopPurchaseHistoryWindow::ShowPage() {
    InitTableView();
    if (PAGER_COM) PAGER_COM->SetPage(m_now_page + 1, m_page_max);
}

void AppGemShopPurchaseHistoryWindow::OnAddEnded() {
    ShowPage();
}

void AppGemShopPurchaseHistoryWindow::OnSelectButton(AppButtonEvent::stEventInfo info) {
    switch (static_cast<eButtonID>(info.button_com ? info.button_com->GetID() : -1)) {
        case eButtonID::Close:
            Hide(m_on_close_button);
            if (m_filter_window) m_filter_window->UnRegistButton();
            return;
        case eButtonID::Next:
            // Compared as a position from 1: on page index 2 of 3 pages, 2 + 1 >= 3 holds and the
            // press is ignored.
            if (!m_history_data || m_now_page + 1 >= m_page_max) return;
            ++m_now_page;
            // The page may have to be loaded first, so it is shown from OnAddEnded. That runs at
            // once if the rows are at hand, otherwise when the answer arrives.
            m_history_data->CreatePageData(m_now_page, Bind(this, &AppGemShopPurchaseHistoryWindow::OnAddEnded));
            return;
        case eButtonID::Prev:
            if (!m_history_data || m_now_page <= 0) return;
            --m_now_page;
            // Earlier pages were loaded on the way forward, so the rows are ready when this
            // returns and ShowPage can follow directly without a callback.
            m_history_data->CreatePageData(m_now_page, {});
            return ShowPage();
        case eButtonID::Filter:
            if (!m_filter_window) return;
            FILTER_WINDOW->SetActive(true);
            m_filter_window->Open();
            // Keeps the history from scrolling behind the filter window. OnCloseFilter switches it
            // on again for each way of closing: Cancel, Decide or a chosen month.
            TableViewActive(false);
            return;
    }
}

void AppGemShopPurchaseHistoryWindow::OnCloseFilter() {
    TableViewActive(true);
}

// A real month is requested alone, while year 0 goes back to the range of the first load. Both
// replace the rows loaded so far, so the page index returns to 0.
void AppGemShopPurchaseHistoryWindow::OnFilterSelected(int index) {
    if (!m_history_data) return;
    const auto filter = m_history_data->GetFilterData(index);
    const auto on_success = Bind(this, &AppGemShopPurchaseHistoryWindow::OnGetDataSuccess);
    const auto on_error = Bind(this, &AppGemShopPurchaseHistoryWindow::OnGetDataError);
    if (filter.year != 0) {
        m_history_data->Request(on_success, on_error, filter.year, filter.month);
    } else {
        m_history_data->RequestFirst(on_success, on_error);
    }
    m_now_page = 0;
}

// Releases the flow on closing, and the next Show makes a new one. The member is null before the
// flow's Release runs, so callbacks that check it stop there.
void AppGemShopPurchaseHistoryWindow::Hide(Callback callback) {
    AppPopupBase::Hide(std::move(callback));
    if (const auto flow = std::exchange(m_history_data, nullptr)) flow->Release();
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MostPopup);
}

void AppGemShopPurchaseHistoryWindow::TableViewActive(bool active) {
    if (m_tableview_layout) m_tableview_layout->SetEnabled(active);
}

Ref<SceneObject> AppGemShopPurchaseHistoryWindow::GetTableItemObject(int, View) {
    return m_list_obj ? Clone(m_list_obj) : nullptr;
}

int AppGemShopPurchaseHistoryWindow::GetTableItemCount(View) {
    return m_history_data ? m_history_data->GetHistoryDataCount() : 0;
}

// Fills a row from the current page; the index is a position on that page. The line is left off
// below the page's last row, even when more pages follow.
void AppGemShopPurchaseHistoryWindow::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto row = obj ? obj->GetComponent<AppGemShopPurchaseHistoryList>() : nullptr;
    const auto data = m_history_data ? m_history_data->GetHistoryData(index) : nullptr;
    if (!row || !data) return;
    row->SetData(*data);
    row->SetLineObjActive(index < GetTableItemCount({}) - 1);
}

void AppGemShopPurchaseHistoryWindow::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) {
    InitTableItemObject(index, obj, table_view);
}

// Hide may already have released the flow, in which case the member is null and is skipped. The
// filter window is released here too, because this window initialized it.
void AppGemShopPurchaseHistoryWindow::Release() {
    AppPopupBase::Release();
    if (const auto flow = std::exchange(m_history_data, nullptr)) flow->Release();
    m_list_obj = nullptr;
    if (m_filter_window) m_filter_window->Release();
    m_filter_window = nullptr;
    m_tableview_layout = nullptr;
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
}

} // namespace Shop
