/*
 * Declares a purchase history that is loaded in batches and read in pages, with two popups on top
 * of it. The request flow keeps the rows and the list of months, while the history window and the
 * filter window each present one of these through a table view. Both windows hold the flow by
 * shared_ptr, so they can read the same data without copying it. A chosen month travels back as an
 * index through a delegate, and results arrive through callbacks, so a caller has to wait for its
 * callback before it reads a new page.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/container/vqList.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/requests/ShopRequests.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"

class AppButton;
class AppMenuPager;
namespace vqGui {
class AppTextComponent;
}

namespace Shop {

/// One purchase's gems, as the history lists them.
class AppGemShopPurchaseHistoryListData : public vqBase {
public:
    // The date arrives here only as text. m_date keeps its default value until SetDate is called,
    // so code that reads GetDate has to set it first.
    AppGemShopPurchaseHistoryListData(std::string date_string, int add_num, int num, AppDataConst::eGemKind type)
        : m_date_string(std::move(date_string)), m_add_num(add_num), m_num(num), m_type(type) {}

    const std::string& GetDateString() const { return m_date_string; }
    int GetAddNum() const { return m_add_num; }
    int GetNum() const { return m_num; }
    AppDataConst::eGemKind GetType() const { return m_type; }
    DateTime GetDate() const { return m_date; }
    void SetDate(DateTime date) { m_date = date; }

private:
    std::string m_date_string;
    int m_add_num = 0;
    int m_num = 0;
    AppDataConst::eGemKind m_type = AppDataConst::eGemKind::PaidGem;
    DateTime m_date;
};

/// Loads the history of the months asked, 250 records at a time, and cuts the pages of 50 from what is loaded, asking
/// for more only when a page lies beyond it. It also lists the months to filter by.
class AppMenuHttpRequestGemShopPurchaseHistory : public AppMenuReqHttpFlow<AppHttpRequestPurchaseGemsHistory> {
public:
    // A load holds a whole number of pages: 250 / 50 = 5. Counting pages from 0, page 4 covers
    // rows 200 to 249 and page 5 starts at row 250, the first one beyond a single load. Keep the
    // load size a multiple of the page size, or a page could straddle two loads.
    static constexpr int SHOP_HISTORY_PAGE_LIST_MAX = 50;
    static constexpr int SHOP_HISTORY_LOAD_MAX = 250;
    static constexpr int FILTER_MONTHS = 12;
    // The count includes the current month. Asked in January, three months are January, December
    // and November, so the year has to change along with the month.
    static constexpr int FIRST_MONTHS = 3;
    static constexpr int TEXT_ALL = 3054;
    static constexpr int TEXT_YEAR = 3055;
    static constexpr int TEXT_MONTH = 3056;

    using Row = std::shared_ptr<AppGemShopPurchaseHistoryListData>;
    using Month = AppHttpRequestPurchaseGemsHistory::stTargetDateData;

    /// A month to filter by; year 0 is every month.
    struct stHistoryFilter {
        // Both members default to 0, so a default-built filter already stands for every month, and
        // its month carries no meaning.
        int month = 0;
        int year = 0;

        std::string GetDateString() const;
    };

    /// This month and the two before.
    bool RequestFirst(Callback success_method, Callback error_method);
    // The year comes before the month here, while stHistoryFilter and the filter row's SetData put
    // the month first. All of them are plain ints, so swapped arguments still compile.
    bool Request(Callback success_method, Callback error_method, int year, int month);
    bool Request(Callback success_method, Callback error_method, vqList<Month> date_list);
    bool AddRequest(int offset);

    // The callback, not the return, tells that the page is ready, because a page beyond the loaded
    // rows needs another request first.
    void SetPage(int page, Delegate<void()> callback) { CreatePageData(page, std::move(callback)); }
    void CreatePageData(int page, Delegate<void()> callback);
    void CreateHistoryData(int start);
    void CreateFilter();
    void SetFilter(int) {}

    // This total is stored on its own and isn't the size of a vector, so it can be larger than the
    // number of rows held. GetHistoryDataCount counts m_history_filtering_data alone; use the one
    // that fits, as they are not interchangeable.
    int GetHistoryDataAllCount() const { return m_all_count; }
    int GetHistoryDataCount() const { return int(m_history_filtering_data.size()); }
    Row GetHistoryData(int index) const;
    int GetFilterDataCount() const { return int(m_history_filter_data.size()); }
    stHistoryFilter GetFilterData(int index) const;
    std::string GetFilterString(int index) const { return GetFilterData(index).GetDateString(); }

    void Release() override;

private:
    void OnSuccess() override;
    void OnAddSuccess(const std::string& error, const std::any& data);
    /// Every failure that isn't common shows its code, and leads to the title.
    bool CheckApplicationError() override { return ShowErrorBox(); }
    void SendLoad(int offset, bool is_first);
    std::vector<Row> ReadRows() const;

    Callback m_success_callback;
    Callback m_error_callback;
    // Rows are shared pointers, so the same row can sit in both vectors without a copy. Clearing
    // one vector leaves alive the rows that the other still holds, and a change made through one
    // is seen through the other.
    std::vector<Row> m_history_data;
    std::vector<Row> m_history_filtering_data;
    int m_all_count = 0;
    std::vector<stHistoryFilter> m_history_filter_data;
    vqList<Month> m_date_list;
    Delegate<void()> m_add_req_callback;
    int m_start = 0;
    bool m_is_adding = false;
};

/// A month of the filter list, with the cursor on the chosen one.
class AppGemShopPurchaseHistoryFilterList : public vqScriptBase {
public:
    static void Describe(Fields<AppGemShopPurchaseHistoryFilterList>& fields);

    void SetData(int data_month, int data_year, int index, bool filter_flag);
    Ref<SceneObject> GetFilterObject() const { return FILTER; }

    Ref<vqGui::AppTextComponent> TEXT;
    Ref<AppButton> BUTTON;
    Ref<SceneObject> FILTER;
};

/// One row of the history: when, how many gems came, how many were then held, and of which kind.
class AppGemShopPurchaseHistoryList : public vqScriptBase {
public:
    static constexpr int TEXT_FREE = 3052;
    static constexpr int TEXT_PAID = 3053;

    static void Describe(Fields<AppGemShopPurchaseHistoryList>& fields);

    void SetData(const AppGemShopPurchaseHistoryListData& data);
    void SetLineObjActive(bool active);

    Ref<vqGui::AppTextComponent> DAY_TEXT;
    Ref<vqGui::AppTextComponent> ADD_TEXT;
    Ref<vqGui::AppTextComponent> REMAINING_TEXT;
    Ref<vqGui::AppTextComponent> TYPE_TEXT;
    Ref<SceneObject> LINE_OBJ;
};

/// The months that the history can be filtered by.
class AppGemShopPurchaseHistoryFilterWindow : public AppPopupBase, public AppTableViewLayoutDataInterface {
public:
    // The window's buttons, its rows and the history window use 332, 333 and 331. In the popups of
    // AppGemShopWindows.cpp such a number also names the button group to delete, so groups that
    // are to be removed separately need different numbers.
    static constexpr int FILTER_WINDOW_BUTTON_PRIORITY = 332;
    static constexpr int FILTER_WINDOW_LIST_BUTTON_PRIORITY = 333;
    static constexpr char LIST_ITEM[] = "Blueprints/Shop/GemShop/HistoryWindowFilterItem";

    enum class eButtonID { Cancel, Decide };

    static void Describe(Fields<AppGemShopPurchaseHistoryFilterWindow>& fields);

    // The int that method receives is a position in the list of filters, as GetFilterData takes
    // it, and not a month number.
    void Initialize(Delegate<void(int)> method, Ref<vqGui::AppTextComponent> button_text, Callback on_close);
    // Stores a share in the flow, which keeps it alive for as long as this window holds it. No row
    // is built or refreshed here; InitTableView is a separate call.
    void SetData(std::shared_ptr<AppMenuHttpRequestGemShopPurchaseHistory> flow) { m_history_data = std::move(flow); }
    void InitTableView();
    /// Over the history, without a dimming of its own.
    void Open();
    using AppPopupBase::Show;
    void Hide(Callback callback = {}) override;
    void SetListFilterCursor(int filter_index);
    // Only the number changes here: no cursor moves, which is what SetListFilterCursor is for, and
    // the range isn't checked, so pass an index below GetFilterDataCount.
    void SetChoiceFilterIndex(int index) { m_choice_filter_index = index; }
    int GetChoiceFilterIndex() const { return m_choice_filter_index; }
    void UnRegistButton();
    void DeleteButtonGroup();
    void Release() override;

    // The same blueprint is named for each index, so rows differ only in what is written into them
    // when they are set up.
    std::string GetTableItemResourceName(int, View) override { return LIST_ITEM; }
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int, Ref<SceneObject>, View) override {}

    Ref<AppButton> CANCEL_BUTTON;
    Ref<AppButton> DECIDE_BUTTON;
    Ref<SceneObject> TABLE_VIEW;

private:
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void OnSelectRow(AppButtonEvent::stEventInfo info);
    void InitListItem(int index, Ref<SceneObject> obj);

    Ref<SceneObject> m_list_obj;
    Delegate<void(int)> m_on_select_filter;
    Callback m_on_close_button;
    int m_choice_filter_index = 0;
    Ref<AppTableViewLayout> m_tableview_layout;
    std::shared_ptr<AppMenuHttpRequestGemShopPurchaseHistory> m_history_data;
    Ref<vqGui::AppTextComponent> m_button_text;
};

/// The gem purchases of the last months, fifty to a page, with a month filter.
class AppGemShopPurchaseHistoryWindow : public AppPopupBase, public AppTableViewLayoutDataInterface {
public:
    static constexpr int BUTTON_PRIORITY = 331;
    static constexpr char LIST_ITEM[] = "Blueprints/Shop/GemShop/HistoryWindowItem";

    enum class eButtonID { Close, Next, Prev, Filter };

    static void Describe(Fields<AppGemShopPurchaseHistoryWindow>& fields);

    void Initialize(Callback on_close);
    // An override hides the base class's other Show overloads, which the using declaration below
    // brings back. Default arguments follow the static type of the caller's pointer, so a call
    // through AppPopupBase doesn't use the ones written here.
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    using AppPopupBase::Show;
    void Hide(Callback callback = {}) override;
    void Release() override;
    void TableViewActive(bool active);

    int GetPageMax() const { return m_page_max; }
    int GetNowPage() const { return m_now_page; }
    const std::shared_ptr<AppMenuHttpRequestGemShopPurchaseHistory>& GetHistoryData() const { return m_history_data; }

    std::string GetTableItemResourceName(int, View) override { return LIST_ITEM; }
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    // A history row has no button among its fields, unlike a filter row, so there is nothing to
    // undo when one is cached or deleted.
    void OnDeleteTableItemObjectToCache(int, Ref<SceneObject>, View) override {}
    void OnDeleteTableItemObject(int, Ref<SceneObject>, View) override {}

    Ref<AppButton> BUTTON_CLOSE;
    Ref<AppButton> BUTTON_FILTER;
    Ref<vqGui::AppTextComponent> BUTTON_FILTER_TEXT;
    Ref<SceneObject> TABLE_VIEW;
    Ref<SceneObject> FILTER_WINDOW;
    Ref<AppMenuPager> PAGER_COM;
    Ref<SceneObject> NO_DATA_MESSAGE;

private:
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void OnGetDataSuccess(const std::string& error, const std::any& data);
    void OnGetDataError(const std::string& error, const std::any& data);
    void OnAddEnded();
    void OnFilterSelected(int index);
    void OnCloseFilter();
    void InitTableView();
    void ShowPage();

    std::shared_ptr<AppMenuHttpRequestGemShopPurchaseHistory> m_history_data;
    Ref<SceneObject> m_list_obj;
    Ref<AppGemShopPurchaseHistoryFilterWindow> m_filter_window;
    Ref<AppTableViewLayout> m_tableview_layout;
    int m_page_max = 0;
    int m_now_page = 0;
    Callback m_on_close_button;
};

} // namespace Shop
