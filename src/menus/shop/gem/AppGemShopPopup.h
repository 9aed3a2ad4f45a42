#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/AppBackKey.h"
#include "menus/home/etc/AppEtcPopup.h"
#include "schema/AppDataConst.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"

class AppButton;
class AppSaleItemData;
struct StorePurchase;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

namespace Shop {

class AppGemDetailWindow;
class AppGemShopAgeWindow;
class AppGemShopBuyCompleteWindow;
class AppGemShopConfirmationWindow;
class AppGemShopErrorWindow;
class AppGemShopList;
class AppGemShopPurchaseHistoryWindow;
class AppMenuHttpRequestGemShopData;
class AppMenuHttpRequestGemShopPurchase;

/// The gem shop over whatever screen opened it: the player's gems, the products with their sales, limits and times
/// left, and the rules, the purchase history and the gems held beside. A purchase keeps to the month's limit of the
/// player's age band, asking the band past 5,000; it is confirmed, paid in the store and granted by the server.
class AppGemShopPopup : public AppPopupBase, public AppTableViewLayoutDataInterface {
public:
    static constexpr int SHOP_GEM_BUTTON_PRI = 324;
    static constexpr int SHOP_GEM_LIST_BUTTON_PRI = 325;
    static constexpr char MAILBOX[] = "AppGemShop";
    static constexpr char LIST_ITEM[] = "Blueprints/Shop/GemShop/ShopMenuWindowItem";
    static constexpr int TEXT_UNAVAILABLE = 3046;
    static constexpr int TEXT_PAY_LIMIT = 3048;
    static constexpr int TEXT_FAILURE_TITLE = 2702;

    enum class eButtonID { Close, Rule, History, Gem };
    /// What the mailbox tells the list.
    enum class eListMessage { On, Off };

    using OnRequestError = Delegate<void()>;

    static void Describe(Fields<AppGemShopPopup>& fields);

    AppGemShopPopup();

    void Initialize(OnRequestError req_err_callback);
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    using AppPopupBase::Show;
    /// Lets the back key go; the window stays until the shop gives it back.
    void Hide(Callback callback = {}) override;
    void Release() override;

    void SetIgnoreRoomChangeCheck(bool ignore) { m_ignore_room_change_check = ignore; }
    int GetPayLimit(AppDataConst::eAgeConfirmType age_type) const;
    static bool CanPayment();
    static int GetUserStoneCount();
    void TableViewActive(bool active);

    /// Where a product may be bought as the month stands: straight to the confirmation, the age question first, or
    /// refused. What the age window chose is checked the same way.
    enum class ePayStep { Confirm, AskAge, Refuse };
    ePayStep GetPayStep(int total, AppDataConst::eAgeConfirmType band) const;

    std::string GetTableItemResourceName(int, View) override { return LIST_ITEM; }
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int, Ref<SceneObject>, View) override {}

    Ref<vqGui::vqImageComponent> BG_IMAGE;
    Ref<AppButton> CLOSE_BUTTON;
    Ref<AppButton> RULE_BUTTON;
    Ref<AppButton> HISTORY_BUTTON;
    Ref<AppButton> GEM_BUTTON;
    Ref<SceneObject> TABLE_VIEW;
    Ref<vqGui::AppTextComponent> GEM_NUM;

protected:
    void OnFrame() override;

private:
    void InitSideWindows();
    template <class Window>
    Ref<Window> TakeWindow(Ref<SceneObject>& object, std::string_view path, bool on_safe_area);
    void SendListMessage(eListMessage message);
    void ListItemInit(int index, const AppSaleItemData& row, AppGemShopList& item);
    void SetCloseButtonEnable(bool enable);

    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void OnSelectListButton(AppButtonEvent::stEventInfo info);
    void OnGetDataSuccess(const std::string& error, const std::any& data);
    void OnGetDataError(const std::string& error, const std::any& data);

    void PayProcess();
    void PayLimitError();
    void PayConfirmation();
    void OnAgeConfirmation();
    void OnPayConfirmSelect();
    void OnStoreAnswer(const StorePurchase& purchase);
    void OnPurchaseSuccess(const std::string& error, const std::any& data);
    void OnPurchaseError(const std::string& error, const std::any& data);
    void OnPurchaseEnded();
    void ListReGet();

    void OnEndPopup(AppEtcPopup::eButtonID id);
    void OnReqErrCallback(const std::string& code, const std::any& data);
    void OnEndGemPopup();
    void OnEndHistoryPopup();
    void OnEndConfirmationPopup();
    void OnEndCompletePopup();
    void OnPayLimitErrorSelect();
    void CleanupGemShop();

    std::map<AppDataConst::eAgeConfirmType, int> PAY_LIMIT_DIC;

    Ref<SceneObject> m_gem_detail_window_obj, m_gem_age_window_obj, m_history_window_obj;
    Ref<SceneObject> m_confirmation_window_obj, m_complete_window_obj;
    Ref<AppGemDetailWindow> m_gem_detail_window;
    Ref<AppGemShopAgeWindow> m_gem_age_window;
    Ref<AppGemShopErrorWindow> m_gem_error_window;
    Ref<AppGemShopPurchaseHistoryWindow> m_history_window;
    Ref<AppGemShopConfirmationWindow> m_confirmation_window;
    Ref<AppGemShopBuyCompleteWindow> m_complete_window;
    Ref<SceneObject> m_list_obj;
    Ref<AppTableViewLayout> m_tableview_layout;
    std::shared_ptr<AppMenuHttpRequestGemShopData> m_shop_data;
    std::shared_ptr<AppMenuHttpRequestGemShopPurchase> m_purchase;
    Ref<SceneObject> m_agreement_popup_obj;
    Ref<AppEtcPopup> m_agreement_popup_com;
    bool m_present_button_delete_flag = false;
    bool m_ignore_room_change_check = false;
    OnRequestError m_req_err_callback;
    int m_select_index = -1;
    int m_total_price = 0;
    std::string m_select_product_id;
};

/// Opens the gem shop over any screen, and closes it.
class AppGemShop {
public:
    static constexpr char BLUEPRINT[] = "Blueprints/Shop/GemShop/ShopMenuWindow";

    /// Nothing while the shop is open: the earlier callback stays.
    static void Show(Delegate<void()> on_closed = {});
    /// With `back_button_active_set`, the return button comes back as it was when the shop opened.
    static void Hidden(bool back_button_active_set);
    static void GotoTitle();
    static bool IsShow() { return m_is_show; }
    static void SetIgnoreRoomChangeCheck(bool ignore);
    static Ref<AppGemShopPopup> GetWindow();

private:
    static inline Ref<SceneObject> m_shop_obj;
    static inline Delegate<void()> m_on_closed;
    static inline bool m_is_show = false;
    static inline bool m_back_button_active = false;
    static inline AppBackKey::eProcessPriId m_back_button_pri_id = AppBackKey::eProcessPriId::MaxSize;
};

} // namespace Shop
