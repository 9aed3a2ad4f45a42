#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/requests/ShopRequests.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/rows/UserRows.h"
#include "ui/table/AppTableViewLayout.h"

class AppEtcItemMenuDetailWindow;
class AppSupportCardDetailData;
class AppSupportCardIconTableViewLayout;
class Sprite;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

namespace Shop {

class AppMedalExchangeChoiceCountWindow;

/// One good of an answer while the list is built, with the row of the tables that says what it gives: a support
/// card's row for a card, an item's row for anything else.
struct AppExchangeItemData {
    using CardMaster = std::shared_ptr<AppDbTable::AppMasterSupportCardData>;
    using ItemMaster = std::shared_ptr<AppDbTable::AppMasterItemData>;

    std::variant<std::monostate, CardMaster, ItemMaster> master;
    int trade_id = 0;
    int trade_tem_id = 0;
    int item_id = 0;
    int item_kind = 0;
    int item_amount = 0;
    int sort_no = 0;
    int price = 0;
    int exchange_count = 0;
    int exchange_count_max = 0;
};

/// One good of an exchange as the list shows it: what it gives, its price in medals, and how often it may still be had.
class AppMedalExchangeListData {
public:
    AppMedalExchangeListData() = default;
    /// A good of the answer as its row: what it gives, its price and its exchanges.
    explicit AppMedalExchangeListData(const AppExchangeItemData& good);

    int GetTradeID() const { return m_trade_id; }
    int GetTradeItemID() const { return m_trade_item_id; }
    int GetItemID() const { return m_item_id; }
    int GetItemKind() const { return m_item_kind; }
    int GetItemAmount() const { return m_item_amount; }
    int GetSortNo() const { return m_sort_no; }
    int GetItemPrice() const { return m_item_price; }
    int GetExchangeCount() const { return m_exchange_count; }
    int GetRemainingExchangeCount() const { return m_exchange_count_max - m_exchange_count; }
    bool IsCard() const { return m_is_card; }
    const std::shared_ptr<AppDbTable::AppMasterSupportCardData>& GetCard() const { return m_card; }
    const std::shared_ptr<AppDbTable::AppMasterItemData>& GetItem() const { return m_item; }
    const std::shared_ptr<AppDbTable::AppMasterItemData>& GeItemDetailData() const { return m_item; }
    std::string GetItemText() const;
    std::string GetItemPriceText() const;
    std::shared_ptr<AppSupportCardDetailData> GetCardDetailData() const;

    int m_trade_id = 0;
    int m_trade_item_id = 0;
    int m_item_id = 0;
    int m_item_kind = 0;
    int m_item_amount = 0;
    int m_sort_no = 0;
    int m_item_price = 0;
    int m_exchange_count = 0;
    int m_exchange_count_max = 0;
    std::shared_ptr<AppDbTable::AppMasterSupportCardData> m_card;
    std::shared_ptr<AppDbTable::AppMasterItemData> m_item;
    bool m_is_card = false;
};

/// Asks the server for the goods of one exchange.
class AppMenuHttpRequestMedalExchangeData : public AppMenuReqHttpFlow<AppHttpRequestTradeItemList> {
public:
    bool Request(Callback success_method, Callback error_method, AppDataConst::eTradeType trade_type);
    const Rows<AppTradeListData>& GetTradeList() const { return m_request->GetTradeList(); }

private:
    bool CheckApplicationError() override { return ShowErrorBox(); }
};

/// One row of the exchange's list: the good, its amount, its price on the exchange button and the exchanges left.
class AppMedalExchangeListItem : public vqScriptBase {
public:
    static void Describe(Fields<AppMedalExchangeListItem>& fields);

    void SetData(const AppMedalExchangeListData& data, int button_group, int button_priority,
                 const std::string& currency_text);
    void ReleaseData(const AppMedalExchangeListData& data);
    void SetExchangeCurrency(AppDataConst::eTradeType trade_type) { m_exchange_trade_type = trade_type; }
    void SetButtonID(int button_id);
    void SetLineObjActive(bool active);
    Ref<SceneObject> GetButtonObject() const { return BUTTON_OBJ; }
    Ref<SceneObject> GetDetailButtonObject() const { return DETAIL_BUTTON_OBJ; }

    // The steps of `SetData`
    void SetCardImage(std::shared_ptr<AppSupportCardDetailData> data, int button_group, int button_priority);
    void SetItemImage(const AppDbTable::AppMasterItemData& data);
    void SetItemText(const std::string& text);
    void SetPriceText(const std::string& price);
    void SetItemNum(int num);
    void SetRemainingText(int remaining_count);
    void InitTradeType(const std::string& currency_text);

private:
    static void SetShown(const Ref<SceneObject>& object, bool shown);
    void DeleteTradeTyoe();

    Ref<vqGui::vqImageComponent> ITEM_IMAGE_OBJ;
    Ref<AppSupportCardIconTableViewLayout> CARD_IMAGE_OBJ;
    Ref<vqGui::AppTextComponent> ITEM_TEXT_OBJ;
    Ref<vqGui::AppTextComponent> ITEM_NUM;
    Ref<SceneObject> BUTTON_OBJ;
    Ref<SceneObject> DETAIL_BUTTON_OBJ;
    Ref<vqGui::AppTextComponent> BUTTON_TEXT_OBJ;
    Ref<vqGui::AppTextComponent> REMAINING_TEXT_OBJ;
    Ref<vqGui::AppTextBindComponent> REMAINING_TEXT_ROOT_OBJ;
    Ref<SceneObject> LINE_OBJ;
    Ref<vqGui::vqImageComponent> CURRENCY_IMAGE;
    Ref<vqGui::AppTextComponent> REQ_CURRENCY_NUM;

    AppDataConst::eTradeType m_exchange_trade_type = AppDataConst::eTradeType::Normal;
    Ref<Sprite> m_currency_sprite;
};

/// The medal exchange of one trade type: the goods that the server lists, the player's medals, and the windows that
/// choose how many and exchange them.
class AppMenuMedalExchangeRoomControl : public AppScriptBaseMenuControlExtend, public AppTableViewLayoutDataInterface {
public:
    static constexpr int BUTTON_PRIORITY_LIST = 337;
    static constexpr int BUTTON_PRIORITY_LIST_LONG_PUSH = 339;
    static constexpr char LIST_ITEM[] = "Blueprints/Shop/Medal/MedalExchangeListItem";

    enum class eMenuID { SupportCardList, SupportCardDetail, MaxMenu };

    using AppExchangeItemData = Shop::AppExchangeItemData;

    static void Describe(Fields<AppMenuMedalExchangeRoomControl>& fields);

    void MenuEndRelease() override;
    /// The room ends the control through this: it runs `MenuEndRelease`.
    void Release() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Hide() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend> menu_com) override { return menu_com != nullptr; }

    // The list's data
    std::string GetTableItemResourceName(int, View) override { return LIST_ITEM; }
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View) override { return static_cast<int>(m_item_data.size()); }
    void InitTableItemObject(int index, Ref<SceneObject> obj, View) override { ListInitialize(index, obj); }
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View) override { ListInitialize(index, obj); }
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View) override { ListRelease(index, obj); }
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View) override { ListRelease(index, obj); }

    /// The player's medals of the room's currency.
    int GetUserRareMedal() const;

    // The currency of a trade type: Star Medals for the normal exchange, Crown Medals for every other.
    static int GetCurrencyItemId(AppDataConst::eTradeType trade_type);
    static std::string GetCurrencyImageAssetName(AppDataConst::eTradeType trade_type);
    /// One reference to the currency's icon in that size, which `DeleteCurrencySprite` gives back.
    static Ref<Sprite> GetCurrencySprite(AppDataConst::eTradeType trade_type,
                                         AppAssetBundleSpriteCache::eIconSize icon_size);
    static void DeleteCurrencySprite(AppDataConst::eTradeType trade_type,
                                     AppAssetBundleSpriteCache::eIconSize icon_size);
    /// A trade type has no name of its own: its currency names it.
    static std::string GetTradeTypeString(AppDataConst::eTradeType) { return {}; }

    /// The rows of the goods of an answer: by `sort_no`, highest first, without those at their limit.
    static std::vector<AppMedalExchangeListData> CreateData(const Rows<AppTradeListData>& trades);

private:
    void Initialize();
    void InitTradeType();
    void UserMedalUpdate();
    void ListInitialize(int index, Ref<SceneObject> obj);
    void ListRelease(int index, Ref<SceneObject> obj);
    void OnSucces(const std::string& error, const std::any& data);
    void OnError(const std::string& error, const std::any& data);
    void OnSelectedList(AppButtonEvent::stEventInfo info);
    void OnLongPresseList(AppButtonEvent::stEventInfo info);
    void OnChangeEnded();
    void OnChangeCancel();
    bool OnBackButtonTaped();
    void TableViewActive(bool active);
    void SendListRequest();

    Ref<SceneObject> TABLE_VIEW;
    Ref<vqGui::AppTextComponent> MEDAL;
    Ref<vqGui::vqImageComponent> CURRENCY_IMAGE;
    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<SceneObject> BG_OBJ;
    Ref<SceneObject> NO_DATA_MESSAGE;

    AppDataConst::eTradeType m_exchange_trade_type = AppDataConst::eTradeType::Normal;
    Ref<Sprite> m_currency_sprite;
    std::string m_currency_text;
    std::shared_ptr<AppMenuHttpRequestMedalExchangeData> m_data_request;
    std::vector<AppMedalExchangeListData> m_item_data;
    Ref<AppTableViewLayout> m_table_view;
    Ref<SceneObject> m_count_choice_window_obj;
    Ref<AppMedalExchangeChoiceCountWindow> m_medal_exchange_choice_window;
    Ref<SceneObject> m_detail_window_obj;
    Ref<AppEtcItemMenuDetailWindow> m_detail_window_com;
    std::shared_ptr<AppDbTable::AppUserSupportCardData> m_card_detail_data;
};

} // namespace Shop
