/*
 * Runs the room where medals are traded for support cards and items. Initialize prepares the
 * windows and the long press group and sends the list request; OnSucces turns the reply into
 * m_item_data and starts the table with this control as the source of its rows. A row's index in
 * m_item_data doubles as its button priority, which is how a tap or long press finds its good
 * again. A finished exchange sends the request once more, while a cancelled one only enables the
 * table. MenuEndRelease takes down what Initialize and OnSucces set up.
 */
#include "menus/shop/AppMenuMedalExchangeRoomControl.h"

#include <algorithm>
#include <set>

#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "menus/gacha/ShopTexts.h"
#include "menus/home/etc/AppEtcItemMenuDetailWindow.h"
#include "menus/shop/AppMedalExchangeWindows.h"
#include "menus/supportcard/AppMenuSupportCardDetail.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "menus/supportcard/AppSupportCardIconTableViewLayout.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(Shop::AppMedalExchangeListItem);
REGISTER_TYPE(Shop::AppMenuMedalExchangeRoomControl);

namespace Shop {

namespace {

using AppDataConst::eItemKind;
using AppDataConst::eTradeType;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using eMenuID = AppMenuMedalExchangeRoomControl::eMenuID;
using eRoomId = AppRoomManager::eRoomId;

constexpr int NORMAL_MEDAL = 6001;
constexpr int RARE_MEDAL = 6002;
constexpr int TEXT_TITLE = 5100;
constexpr int TEXT_CURRENCY_CAPTION = 5101;

constexpr char CARD_DETAIL_MENU[] = "Blueprints/SupportCardList/SupportCardDetail";
constexpr char COUNT_WINDOW[] = "Blueprints/Shop/Medal/MedalExchangeChoiceCountWindow";

using ShopTexts::Comma;
using ShopTexts::SetLabel;

} // namespace

// A good

AppMedalExchangeListData::AppMedalExchangeListData(const AppExchangeItemData& good)
    : m_trade_id(good.trade_id),
      m_trade_item_id(good.trade_tem_id),
      m_item_id(good.item_id),
      m_item_kind(good.item_kind),
      m_item_amount(good.item_amount),
      m_sort_no(good.sort_no),
      m_item_price(good.price),
      m_exchange_count(good.exchange_count),
      m_exchange_count_max(good.exchange_count_max),
      m_is_card(good.item_kind == ToInt(eItemKind::SupportCard)) {
    // The kind decides which alternative is read, and get_if gives null when master holds another
    // one. A mismatch therefore throws nothing: it leaves m_card and m_item both empty, and
    // GetItemText then returns an empty string.
    if (m_is_card) {
        if (const auto* card = std::get_if<AppExchangeItemData::CardMaster>(&good.master)) m_card = *card;
    } else if (const auto* item = std::get_if<AppExchangeItemData::ItemMaster>(&good.master)) {
        m_item = *item;
    }
}

std::string AppMedalExchangeListData::GetItemText() const {
    if (m_is_card) return m_card ? m_card->name : std::string();
    return m_item ? m_item->name : std::string();
}

std::string AppMedalExchangeListData::GetItemPriceText() const {
    return Comma(m_item_price);
}

std::shared_ptr<AppSupportCardDetailData> AppMedalExchangeListData::GetCardDetailData() const {
    // Makes a new object on each call. An item, or a card without its master row, gives null.
    return m_card ? Make<AppSupportCardDetailData>(*m_card) : nullptr;
}

// The list's request

bool AppMenuHttpRequestMedalExchangeData::Request(Callback success_method, Callback error_method,
                                                  eTradeType trade_type) {
    // The type has to be in the request before SendInFront sends it.
    m_request->SetTradeType(trade_type);
    return SendInFront(std::move(success_method), std::move(error_method));
}

// A row

void AppMedalExchangeListItem::Describe(Fields<AppMedalExchangeListItem>& fields) {
    using I = AppMedalExchangeListItem;
    // Ties names to member pointers and assigns nothing itself. The names are plain strings that
    // the compiler can't check against the members, so a renamed member needs its string looked at
    // as well.
    fields.Add("ITEM_IMAGE_OBJ", &I::ITEM_IMAGE_OBJ);
    fields.Add("CARD_IMAGE_OBJ", &I::CARD_IMAGE_OBJ);
    fields.Add("ITEM_TEXT_OBJ", &I::ITEM_TEXT_OBJ);
    fields.Add("ITEM_NUM", &I::ITEM_NUM);
    fields.Add("BUTTON_OBJ", &I::BUTTON_OBJ);
    fields.Add("DETAIL_BUTTON_OBJ", &I::DETAIL_BUTTON_OBJ);
    fields.Add("BUTTON_TEXT_OBJ", &I::BUTTON_TEXT_OBJ);
    fields.Add("REMAINING_TEXT_OBJ", &I::REMAINING_TEXT_OBJ);
    fields.Add("REMAINING_TEXT_ROOT_OBJ", &I::REMAINING_TEXT_ROOT_OBJ);
    fields.Add("LINE_OBJ", &I::LINE_OBJ);
    fields.Add("CURRENCY_IMAGE", &I::CURRENCY_IMAGE);
    fields.Add("REQ_CURRENCY_NUM", &I::REQ_CURRENCY_NUM);
}

// SetExchangeCurrency must come before this call, because InitTradeType at the end picks the
// sprite by m_exchange_trade_type. Both images are switched every time, so a row object that
// showed a card and is filled again with an item doesn't keep the card's picture.
void AppMedalExchangeListItem::SetData(const AppMedalExchangeListData& data, int button_group, int button_priority,
                                       const std::string& currency_text) {
    SetShown(CARD_IMAGE_OBJ ? CARD_IMAGE_OBJ->GetSceneObject() : nullptr, data.IsCard());
    SetShown(ITEM_IMAGE_OBJ ? ITEM_IMAGE_OBJ->GetSceneObject() : nullptr, !data.IsCard());
    if (data.IsCard()) {
        SetCardImage(data.GetCardDetailData(), button_group, button_priority);
    } else if (data.GetItem()) {
        SetItemImage(*data.GetItem());
    }
    SetItemText(data.GetItemText());
    SetPriceText(data.GetItemPriceText());
    SetItemNum(data.GetItemAmount());
    SetRemainingText(data.GetRemainingExchangeCount());
    InitTradeType(currency_text);
}

void AppMedalExchangeListItem::SetCardImage(std::shared_ptr<AppSupportCardDetailData> data, int button_group,
                                            int button_priority) {
    if (!CARD_IMAGE_OBJ) return;
    // The cell's button is the row's detail button: its taps do nothing in the exchange, its long press shows the card.
    AppSupportCardIconTableViewLayout::stSettingInfo info;
    // The group and priority are those of the long press list, with the row's index as priority.
    // OnLongPresseList can then look up a card exactly as it does an item.
    info.btn_group_pri = button_group;
    info.btn_pri = button_priority;
    info.support_card_detail_data = std::move(data);
    info.works_id = 0;
    info.mode = AppMenuConst::eSupportCardMenuMode::Medal;
    CARD_IMAGE_OBJ->Initialize(AppSupportCardIconTableViewLayout::eViewMode::Shop, info, false);
}

void AppMedalExchangeListItem::SetItemImage(const AppDbTable::AppMasterItemData& data) {
    if (ITEM_IMAGE_OBJ)
        ITEM_IMAGE_OBJ->SetSprite(
            AppMenuIcon::GetItemIcon(static_cast<eItemKind>(data.item_kind), data.id, eIconSize::M));
}

void AppMedalExchangeListItem::SetItemText(const std::string& text) {
    SetLabel(ITEM_TEXT_OBJ, text);
}

void AppMedalExchangeListItem::SetPriceText(const std::string& price) {
    SetLabel(BUTTON_TEXT_OBJ, price);
}

void AppMedalExchangeListItem::SetItemNum(int num) {
    SetLabel(ITEM_NUM, "×" + Comma(num));
}

void AppMedalExchangeListItem::SetRemainingText(int remaining_count) {
    // The number goes in first, so that ReflectSetting on the root already works with the new
    // text.
    SetLabel(REMAINING_TEXT_OBJ, std::to_string(remaining_count));
    if (REMAINING_TEXT_ROOT_OBJ) REMAINING_TEXT_ROOT_OBJ->ReflectSetting();
}

void AppMedalExchangeListItem::InitTradeType(const std::string& currency_text) {
    // The sprite is taken only when none is held. However often the row is filled, there is one
    // GetCurrencySprite to match the one release in DeleteTradeTyoe.
    if (!m_currency_sprite)
        m_currency_sprite = AppMenuMedalExchangeRoomControl::GetCurrencySprite(m_exchange_trade_type, eIconSize::S);
    if (CURRENCY_IMAGE) CURRENCY_IMAGE->SetSprite(m_currency_sprite);
    SetLabel(REQ_CURRENCY_NUM, Format(AppLocalize::GetMsg(TEXT_CURRENCY_CAPTION), currency_text));
}

void AppMedalExchangeListItem::SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void AppMedalExchangeListItem::ReleaseData(const AppMedalExchangeListData& data) {
    // Only a card row had its cell initialized, so only a card row releases it. The currency
    // sprite is given back for both kinds.
    if (data.IsCard() && CARD_IMAGE_OBJ) CARD_IMAGE_OBJ->Release();
    DeleteTradeTyoe();
}

void AppMedalExchangeListItem::DeleteTradeTyoe() {
    // The exchange empties the member and tells whether a sprite was held, so a second call
    // returns here and releases nothing twice. The type must still be the one the sprite was taken
    // with, since it forms the name passed to the cache.
    if (!std::exchange(m_currency_sprite, nullptr)) return;
    AppMenuMedalExchangeRoomControl::DeleteCurrencySprite(m_exchange_trade_type, eIconSize::S);
}

void AppMedalExchangeListItem::SetButtonID(int button_id) {
    // Both buttons of a row carry the same id. An object that is missing or has no AppButton is
    // passed over.
    for (const Ref<SceneObject>& object : {BUTTON_OBJ, DETAIL_BUTTON_OBJ}) {
        if (const auto button = object ? object->GetComponent<AppButton>() : nullptr) button->SetID(button_id);
    }
}

void AppMedalExchangeListItem::SetLineObjActive(bool active) {
    if (LINE_OBJ) LINE_OBJ->SetActive(active);
}

// The room

void AppMenuMedalExchangeRoomControl::Describe(Fields<AppMenuMedalExchangeRoomControl>& fields) {
    using C = AppMenuMedalExchangeRoomControl;
    fields.Add("TABLE_VIEW", &C::TABLE_VIEW);
    fields.Add("MEDAL", &C::MEDAL);
    fields.Add("CURRENCY_IMAGE", &C::CURRENCY_IMAGE);
    fields.Add("TITLE_TEXT", &C::TITLE_TEXT);
    fields.Add("BG_OBJ", &C::BG_OBJ);
    fields.Add("NO_DATA_MESSAGE", &C::NO_DATA_MESSAGE);
}

int AppMenuMedalExchangeRoomControl::GetCurrencyItemId(eTradeType trade_type) {
    // Every type other than Normal falls to the rare medal, so a new trade type would need its own
    // case here.
    return trade_type == eTradeType::Normal ? NORMAL_MEDAL : RARE_MEDAL;
}

std::string AppMenuMedalExchangeRoomControl::GetCurrencyImageAssetName(eTradeType trade_type) {
    // The icon is named after the item id written in decimal: Normal gives 6001 and so the name
    // "6001".
    return std::to_string(GetCurrencyItemId(trade_type));
}

Ref<Sprite> AppMenuMedalExchangeRoomControl::GetCurrencySprite(eTradeType trade_type, eIconSize icon_size) {
    return AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::ItemImage,
                                                              GetCurrencyImageAssetName(trade_type), icon_size);
}

// The counterpart of GetCurrencySprite. Type and size must be the same as in that call, because
// together they say which sprite is given back.
void AppMenuMedalExchangeRoomControl::DeleteCurrencySprite(eTradeType trade_type, eIconSize icon_size) {
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::ItemImage,
                                                              GetCurrencyImageAssetName(trade_type), icon_size);
}

void AppMenuMedalExchangeRoomControl::InitFirst(const std::any& data) {
    // The pointer form of any_cast gives null for an empty value or another type, so a room opened
    // without a trade type keeps the one it has.
    if (const auto* type = std::any_cast<eTradeType>(&data)) m_exchange_trade_type = *type;
    Initialize();
}

void AppMenuMedalExchangeRoomControl::Initialize() {
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);
    AppUserDataHelper::LoadUserItemDataList();
    // Comes before the count window is set up, because it fills m_currency_text, which is handed
    // to that window below.
    InitTradeType();

    m_count_choice_window_obj = AppShareCacheObject::Instance().GetObject(COUNT_WINDOW);
    if (m_count_choice_window_obj) {
        AppHierarchy::RegistMenu(m_count_choice_window_obj, AppUIHelper::eRectTransformType::StretchFill, false);
        m_medal_exchange_choice_window = m_count_choice_window_obj->GetComponent<AppMedalExchangeChoiceCountWindow>();
        if (m_medal_exchange_choice_window) {
            // The window gets its currency before Initialize, so the type and name are already in
            // place when it sets itself up.
            m_medal_exchange_choice_window->SetExchangeCurrency(m_exchange_trade_type, m_currency_text);
            m_medal_exchange_choice_window->Initialize(Bind(this, &AppMenuMedalExchangeRoomControl::OnChangeEnded),
                                                       Bind(this, &AppMenuMedalExchangeRoomControl::OnChangeCancel));
        }
    }

    m_item_data.clear();
    m_table_view = TABLE_VIEW ? TABLE_VIEW->GetComponent<AppTableViewLayout>() : nullptr;
    // The table's object stays hidden until OnSucces has rows for it. This is apart from
    // TableViewActive, which only enables or disables the component.
    if (TABLE_VIEW) TABLE_VIEW->SetActive(false);
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Any group left under this number is dropped before a new one is made. The handler is the
    // third argument here, while the tap group in OnSucces passes its handler as the second.
    hub.DeleteGroup(BUTTON_PRIORITY_LIST_LONG_PUSH);
    hub.CreateGroup(BUTTON_PRIORITY_LIST_LONG_PUSH, {}, Bind(this, &AppMenuMedalExchangeRoomControl::OnLongPresseList));
    UserMedalUpdate();

    // The control is its own list menu, so it starts as the current one. OnBackButtonTaped reads
    // the id to tell the list from the card detail.
    m_current_menu_com = this;
    m_current_menu_id = ToInt(eMenuID::SupportCardList);
    // The result is dropped on purpose: the call gets the detail menu's object now, ahead of the
    // first long press on a card.
    GetMenuComponent(ToInt(eMenuID::SupportCardDetail));
    AppMenuReturnButton::Show(Bind(this, &AppMenuMedalExchangeRoomControl::OnBackButtonTaped),
                              AppBackKey::eProcessPriId::Menu);

    m_detail_window_obj = AppShareCacheObject::Instance().GetObject(AppEtcItemMenuDetailWindow::BLUEPRINT_PATH);
    if (m_detail_window_obj) {
        // The item detail window is kept inactive until a long press on an item row shows it.
        m_detail_window_obj->SetActive(false);
        m_detail_window_com = m_detail_window_obj->GetComponent<AppEtcItemMenuDetailWindow>();
        if (m_detail_window_com) m_detail_window_com->Initialize({});
    }

    // The request object is made once and used again for each fetch, until MenuEndRelease lets go
    // of it.
    if (!m_data_request) m_data_request = Make<AppMenuHttpRequestMedalExchangeData>();
    SendListRequest();
    // Set as soon as the request has been sent, so it doesn't mean that the list has arrived.
    m_is_initialized = true;
    TableViewActive(true);
}

void AppMenuMedalExchangeRoomControl::SendListRequest() {
    m_data_request->Request(Bind(this, &AppMenuMedalExchangeRoomControl::OnSucces),
                            Bind(this, &AppMenuMedalExchangeRoomControl::OnError), m_exchange_trade_type);
}

void AppMenuMedalExchangeRoomControl::InitTradeType() {
    const auto item =
        AppLocalDbUtil::QueryData<AppDbTable::AppMasterItemData>(GetCurrencyItemId(m_exchange_trade_type));
    // Without a master row for the medal the name stays as it was, and the title is formatted with
    // that.
    if (item) m_currency_text = item->name;
    if (!m_currency_sprite) m_currency_sprite = GetCurrencySprite(m_exchange_trade_type, eIconSize::S);
    if (CURRENCY_IMAGE) CURRENCY_IMAGE->SetSprite(m_currency_sprite);
    SetLabel(TITLE_TEXT, Format(AppLocalize::GetMsg(TEXT_TITLE), m_currency_text));
}

void AppMenuMedalExchangeRoomControl::Initialize(const std::any&, CallbackInfo) {
    // Unlike the Initialize without arguments, this one loads and requests nothing. It shows the
    // control again and sets the return button back to this room's handler, with the rows left as
    // they are.
    SetActive(true);
    AppMenuReturnButton::Show(Bind(this, &AppMenuMedalExchangeRoomControl::OnBackButtonTaped),
                              AppBackKey::eProcessPriId::Menu);
}

void AppMenuMedalExchangeRoomControl::Hide() {
    SetActive(false);
    AppScriptBaseMenuControlExtend::Hide();
}

Ref<AppScriptBaseMenuBaseExtend> AppMenuMedalExchangeRoomControl::GetMenuComponent(int id) {
    // The list is the control's own object.
    if (id == ToInt(eMenuID::SupportCardList)) return Ref<AppScriptBaseMenuBaseExtend>(this);
    // Ids other than the list and the card detail have no menu here and give null.
    if (id != ToInt(eMenuID::SupportCardDetail)) return nullptr;
    const Ref<SceneObject> object = GetStockMenuObject(id, CARD_DETAIL_MENU, false);
    return object ? object->GetComponent<AppScriptBaseMenuBaseExtend>() : nullptr;
}

int AppMenuMedalExchangeRoomControl::GetUserRareMedal() const {
    // In spite of its name this counts whichever medal the room trades in: the normal one for the
    // Normal type, the rare one otherwise.
    return AppMenuItemHelper::GetPossessionItemNum(GetCurrencyItemId(m_exchange_trade_type));
}

void AppMenuMedalExchangeRoomControl::UserMedalUpdate() {
    SetLabel(MEDAL, Comma(GetUserRareMedal()));
}

std::vector<AppMedalExchangeListData> AppMenuMedalExchangeRoomControl::CreateData(
    const Rows<AppTradeListData>& trades) {
    // Works in two passes. The first gathers the goods with the card ids and item kinds they need,
    // so that the tables are asked once for cards and once for items instead of once per good. The
    // second joins each good to its row and drops those that can't be shown.
    std::vector<AppExchangeItemData> goods;
    std::vector<int64_t> card_ids;
    std::set<int> item_kinds;
    for (const auto& trade : trades) {
        // The reply may hold null entries or a trade without a list; these add no goods and don't
        // stop the rest.
        if (!trade || !trade->m_trade_item_list) continue;
        for (const auto& good : trade->m_trade_item_list) {
            const auto master = good ? good->GetMasterData() : nullptr;
            // A good that the tables don't know can't be shown.
            if (!master) continue;
            if (master->item_kind == ToInt(eItemKind::SupportCard)) {
                card_ids.push_back(master->item_id);
            } else {
                // Items are fetched by kind, not by id, and the set keeps a kind shared by many
                // goods from being asked for more than once.
                item_kinds.insert(master->item_kind);
            }
            goods.push_back({.trade_id = trade->m_trade_id,
                             .trade_tem_id = good->m_trade_item_id,
                             .item_id = master->item_id,
                             .item_kind = master->item_kind,
                             .item_amount = master->item_amount,
                             .sort_no = master->sort_no,
                             .price = master->consume_item_amount,
                             .exchange_count = good->m_user_traded_times,
                             .exchange_count_max = master->trade_item_num_max});
        }
    }

    const auto cards = AppLocalDbUtil::QueryDataList<AppDbTable::AppMasterSupportCardData>(
        AppDbTable::AppMasterSupportCardData::TABLE_NAME, card_ids);
    const auto items = AppLocalDbUtil::QueryItemMasterData(std::vector<int>(item_kinds.begin(), item_kinds.end()));
    // Gives null when no row has the id, which leaves the good's master unset. Null rows are
    // skipped before their id is read.
    const auto first_with_id = [](const auto& rows, int id) {
        const auto found =
            std::find_if(rows.begin(), rows.end(), [id](const auto& row) { return row && row->id == id; });
        return found != rows.end() ? *found : nullptr;
    };
    std::vector<AppMedalExchangeListData> shown;
    for (AppExchangeItemData& good : goods) {
        if (good.item_kind == ToInt(eItemKind::SupportCard)) {
            if (auto card = first_with_id(cards, good.item_id)) good.master = std::move(card);
        } else if (auto item = first_with_id(items, good.item_id)) {
            good.master = std::move(item);
        }
        // The good has an entry in the trade tables but no card or item row, so there would be no
        // name or picture to show.
        if (std::holds_alternative<std::monostate>(good.master)) continue;
        // A good exchanged as often as allowed is left out: with a maximum of 3, a count of 3
        // drops it and a count of 2 keeps it. The row is built only now because its constructor
        // copies from master, which was filled just above.
        if (good.exchange_count != good.exchange_count_max) shown.emplace_back(good);
    }
    // Higher sort numbers come first, so 10, 30, 20 becomes 30, 20, 10. The sort is stable, so
    // goods with equal numbers keep the order of the reply.
    std::ranges::stable_sort(shown, std::greater{}, &AppMedalExchangeListData::m_sort_no);
    return shown;
}

void AppMenuMedalExchangeRoomControl::OnSucces(const std::string&, const std::any&) {
    // Runs for the first list and again after each exchange, so the medals shown here are brought
    // up to date along with the rows.
    UserMedalUpdate();
    if (TABLE_VIEW) TABLE_VIEW->SetActive(true);
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // The tap group is made anew for each reply, so no button of the former list remains under an
    // index that now means another good.
    hub.DeleteGroup(BUTTON_PRIORITY_LIST);
    hub.CreateGroup(BUTTON_PRIORITY_LIST, Bind(this, &AppMenuMedalExchangeRoomControl::OnSelectedList));
    // The table is cleared while m_item_data still holds the old rows. ListRelease looks its row
    // up there by index, and after the next line it would find a different good or none.
    if (m_table_view) m_table_view->Clear(true);
    m_item_data = CreateData(m_data_request->GetTradeList());
    // The background and the message are opposites: an empty list shows only the message, any
    // other only the background.
    if (BG_OBJ) BG_OBJ->SetActive(!m_item_data.empty());
    if (NO_DATA_MESSAGE) NO_DATA_MESSAGE->SetActive(m_item_data.empty());
    // Comes last, since the table starts on rows that are read from m_item_data.
    if (m_table_view) m_table_view->Initialize(this);
}

void AppMenuMedalExchangeRoomControl::OnError(const std::string&, const std::any&) {
    // Only this error type leaves the room. After any other the rows and the table's object stay
    // as they were before the request.
    if (m_data_request->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Title);
}

Ref<SceneObject> AppMenuMedalExchangeRoomControl::GetTableItemObject(int, View) {
    // All rows are clones of one blueprint, so index and view play no part. ListInitialize accepts
    // the null that a failed load gives.
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(LIST_ITEM);
    return blueprint ? Clone(blueprint) : nullptr;
}

void AppMenuMedalExchangeRoomControl::ListInitialize(int index, Ref<SceneObject> obj) {
    const auto item = obj ? obj->GetComponent<AppMedalExchangeListItem>() : nullptr;
    // The index is checked against the present data before use. ssize is signed, so the comparison
    // with an int holds without conversion to unsigned.
    if (!item || index < 0 || index >= std::ssize(m_item_data)) return;
    const AppMedalExchangeListData& row = m_item_data[index];
    // The type has to be set before SetData, which takes the currency sprite for it.
    item->SetExchangeCurrency(m_exchange_trade_type);
    item->SetButtonID(index);
    item->SetData(row, BUTTON_PRIORITY_LIST_LONG_PUSH, index, m_currency_text);
    // The line separates a row from the next, so the last has none: of three rows, 0 and 1 show it
    // and 2 doesn't.
    item->SetLineObjActive(index < std::ssize(m_item_data) - 1);

    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    if (const Ref<SceneObject> button = item->GetButtonObject()) {
        hub.RegistButton(BUTTON_PRIORITY_LIST, index, button, AppButtonEvent::eButtonActionType::ButtonState);
        // Holding exactly the price is enough: with a price of 300, 300 medals pass and 299 don't.
        // The result is worked out when the row is filled, so it follows a change in medals only
        // when the row is filled again.
        const bool payable = GetUserRareMedal() >= row.GetItemPrice() && row.GetRemainingExchangeCount() != 0;
        hub.ButtonStyleEvent().SetStyleButtonModeEnable(false, BUTTON_PRIORITY_LIST, index, payable, true, true);
    }
    // An item's detail button reaches the long press as a card's does.
    if (!row.IsCard()) {
        if (const Ref<SceneObject> detail = item->GetDetailButtonObject())
            hub.RegistButton(BUTTON_PRIORITY_LIST_LONG_PUSH, index, detail);
    }
}

void AppMenuMedalExchangeRoomControl::ListRelease(int index, Ref<SceneObject> obj) {
    const auto item = obj ? obj->GetComponent<AppMedalExchangeListItem>() : nullptr;
    if (!item || index < 0 || index >= std::ssize(m_item_data)) return;
    // The row's data is needed to know whether a card cell has to be released, so it must still be
    // in m_item_data at this point.
    item->ReleaseData(m_item_data[index]);
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    if (const Ref<SceneObject> button = item->GetButtonObject()) hub.DeleteButton(BUTTON_PRIORITY_LIST, button);
    // Done for cards as well as items, although ListInitialize registers this button itself only
    // for items.
    if (const Ref<SceneObject> detail = item->GetDetailButtonObject())
        hub.DeleteButton(BUTTON_PRIORITY_LIST_LONG_PUSH, detail);
}

void AppMenuMedalExchangeRoomControl::OnSelectedList(AppButtonEvent::stEventInfo info) {
    // The priority is the index given at registration. Without the window nothing happens, and the
    // table isn't disabled either, as no callback would come to enable it.
    if (!m_medal_exchange_choice_window || info.priority < 0 || info.priority >= std::ssize(m_item_data)) return;
    m_medal_exchange_choice_window->Show(m_item_data[info.priority]);
    // Stays off while the window is open, until OnChangeEnded or OnChangeCancel turns it on.
    TableViewActive(false);
}

void AppMenuMedalExchangeRoomControl::OnChangeEnded() {
    // The exchange changed the medals and the times left, so the list is fetched again. The old
    // rows stay until OnSucces replaces them.
    SendListRequest();
    TableViewActive(true);
}

void AppMenuMedalExchangeRoomControl::OnChangeCancel() {
    // Nothing was spent, so the rows are still right and no request is sent.
    TableViewActive(true);
}

void AppMenuMedalExchangeRoomControl::OnLongPresseList(AppButtonEvent::stEventInfo info) {
    if (info.priority < 0 || info.priority >= std::ssize(m_item_data)) return;
    const AppMedalExchangeListData& row = m_item_data[info.priority];
    // Items open a popup over the list and end here, while cards go on to a change of menu.
    if (!row.IsCard()) {
        if (!m_detail_window_com || !row.GetItem()) return;
        m_detail_window_com->SetData(row.GetItem(), -1);
        m_detail_window_com->Show(AppPopupBase::eFilterType::Alpha, AppPopupBase::eRectTransformType::Center);
        return;
    }
    if (!row.GetCard()) return;
    // One card's data is held at a time: the one from the last long press is disposed of before
    // its place is taken.
    if (m_card_detail_data) m_card_detail_data->Dispose();
    // The detail menu takes a user's card, so one is made up from the master row. It belongs to
    // this room and not to the user's cards.
    m_card_detail_data = std::make_shared<AppDbTable::AppUserSupportCardData>();
    m_card_detail_data->support_card_id = row.GetCard()->id;
    m_card_detail_data->CacheSupportCardMaster(*row.GetCard());
    m_card_detail_data->level = row.GetCard()->level_max_lb0;
    m_card_detail_data->lb_num = 1;
    // Comes after the master row, level and lb_num are set, as the parameters are worked out on
    // this object.
    AppUserDataUtil::CalculateUserSupportCardParam(m_card_detail_data);
    const auto menu = GetMenuComponent(ToInt(eMenuID::SupportCardDetail));
    if (!menu) return;
    // The menu is initialized before ChangeMenu brings it up with the card, and its display type
    // is set only after that.
    menu->InitFirst({});
    ChangeMenu(ToInt(eMenuID::SupportCardDetail), m_card_detail_data, nullptr);
    if (const auto detail = menu.As<AppMenuSupportCardDetail>()) detail->ChangeDispType(false);
}

bool AppMenuMedalExchangeRoomControl::OnBackButtonTaped() {
    // From a card's detail, back leads to the list; from the list it leaves for the shop. Both
    // count as handled, so the result is true either way.
    if (m_current_menu_id == ToInt(eMenuID::SupportCardDetail)) {
        ChangeMenu(ToInt(eMenuID::SupportCardList), {}, nullptr);
    } else {
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Shop);
    }
    return true;
}

void AppMenuMedalExchangeRoomControl::TableViewActive(bool active) {
    // Acts on the component and leaves the object visible, so the rows can still be seen behind a
    // window.
    if (m_table_view) m_table_view->SetEnabled(active);
}

void AppMenuMedalExchangeRoomControl::Release() {
    // The room's own parts are taken down before the base releases its share.
    MenuEndRelease();
    AppScriptBaseMenuControlExtend::Release();
}

void AppMenuMedalExchangeRoomControl::MenuEndRelease() {
    m_is_initialized = false;
    AppMenuReturnButton::RemoveCallback(Bind(this, &AppMenuMedalExchangeRoomControl::OnBackButtonTaped));
    AppMenuReturnButton::Hide({});
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY_LIST_LONG_PUSH);
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY_LIST);
    // Cleared before m_item_data is emptied further down, for ListRelease needs the rows to
    // release their cards and sprites.
    if (m_table_view) m_table_view->Clear(true);
    m_table_view = nullptr;
    // The member is emptied before the request is released, so a second pass through here finds
    // null and skips it.
    if (const auto request = std::exchange(m_data_request, nullptr)) request->Release();
    m_item_data.clear();
    // The type is still the one InitTradeType took the sprite with, as the cache needs it to find
    // the same sprite.
    if (std::exchange(m_currency_sprite, nullptr)) DeleteCurrencySprite(m_exchange_trade_type, eIconSize::S);
    AppShareCacheObject& cache = AppShareCacheObject::Instance();
    // The component is released while its object still exists, and only then does the object go
    // back to the cache. The detail window below follows the same order.
    if (m_medal_exchange_choice_window) m_medal_exchange_choice_window->Release();
    if (m_count_choice_window_obj) cache.DeleteObject(std::exchange(m_count_choice_window_obj, nullptr));
    m_medal_exchange_choice_window = nullptr;
    if (m_detail_window_com) m_detail_window_com->Release();
    if (m_detail_window_obj) cache.DeleteObject(std::exchange(m_detail_window_obj, nullptr));
    m_detail_window_com = nullptr;
    AppScriptBaseMenuControlExtend::MenuEndRelease();
}

} // namespace Shop
