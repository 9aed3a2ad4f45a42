/*
 * Runs the gem shop window from opening to teardown. AppGemShop keeps one shared window object:
 * its Show takes the object from the cache, then calls Initialize and Show on the popup, and
 * Hidden takes all of that back. The popup requests the product list, fills table rows from the
 * answer and leads a chosen row through the monthly limit check, confirmation, store payment and
 * server grant before it requests the list again. The side windows report their end through a
 * mailbox that OnFrame empties, which switches the list on or off. m_select_index,
 * m_select_product_id and m_total_price carry the choice from one callback to the next.
 */
#include "menus/shop/gem/AppGemShopPopup.h"

#include <limits>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/AppUIHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "app/widgets/AppMenuReturnButton.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/assets/Resources.h"
#include "engine/device/Services.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "framework/gui/vqComponents.h"
#include "framework/vqSendMessage.h"
#include "menus/MenuButtons.h"
#include "menus/gacha/ShopTexts.h"
#include "menus/shop/gem/AppGemShopData.h"
#include "menus/shop/gem/AppGemShopPurchaseHistory.h"
#include "menus/shop/gem/AppGemShopWindows.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppItemData.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/screen/AppBGComponent.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(Shop::AppGemShopPopup);

namespace Shop {

namespace {

using AppDataConst::eAgeConfirmType;
using eButtonMode = AppButtonStyleEvent::eButtonMode;
using eFrontFilterFlgID = AppFilterControl::eFrontFilterFlgID;
using eRectType = AppUIHelper::eRectTransformType;
using ShopTexts::Msg;
using ShopTexts::SetLabel;

constexpr char AGE_WINDOW[] = "Blueprints/Shop/GemShop/AgeWindow";
constexpr char GEM_WINDOW[] = "Blueprints/Shop/GemShop/GemWindow";
constexpr char HISTORY_WINDOW[] = "Blueprints/Shop/GemShop/HistoryWindow";
constexpr char CONFIRMATION_WINDOW[] = "Blueprints/Shop/GemShop/GemPurchaseConfirmation";
constexpr char COMPLETE_WINDOW[] = "Blueprints/Shop/GemShop/GemPurchaseDoneWindow";
constexpr char ETC_POPUP[] = "Blueprints/Etc/EtcPopup";
/// Past this a month's purchases want the player's age band.
constexpr int UNASKED_PAY_LIMIT = 5000;

AppShareCacheObject& Cache() {
    return AppShareCacheObject::Instance();
}

// Empties the caller's reference before the object goes back to the cache, so a second call on the
// same reference does nothing.
void GiveBack(Ref<SceneObject>& object) {
    if (object) Cache().DeleteObject(std::exchange(object, nullptr));
}

} // namespace

void AppGemShopPopup::Describe(Fields<AppGemShopPopup>& fields) {
    using W = AppGemShopPopup;
    fields.Inherit<AppPopupBase>();
    fields.Add("BG_IMAGE", &W::BG_IMAGE);
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("RULE_BUTTON", &W::RULE_BUTTON);
    fields.Add("HISTORY_BUTTON", &W::HISTORY_BUTTON);
    fields.Add("GEM_BUTTON", &W::GEM_BUTTON);
    fields.Add("TABLE_VIEW", &W::TABLE_VIEW);
    fields.Add("GEM_NUM", &W::GEM_NUM);
}

// The None entry doubles as the threshold for asking: GetPayStep reads it first, whatever the band
// is. Under16 has the same figure, so a total past the threshold is refused for that band without
// a further range.
AppGemShopPopup::AppGemShopPopup()
    : PAY_LIMIT_DIC{{eAgeConfirmType::None, UNASKED_PAY_LIMIT},
                    {eAgeConfirmType::Under16, UNASKED_PAY_LIMIT},
                    {eAgeConfirmType::Under20, 20000},
                    {eAgeConfirmType::AndOver20, std::numeric_limits<int>::max()}} {}

// A band missing from the table gets the 5,000 limit, the lowest one held, instead of going
// unlimited.
int AppGemShopPopup::GetPayLimit(eAgeConfirmType age_type) const {
    const auto found = PAY_LIMIT_DIC.find(age_type);
    return found != PAY_LIMIT_DIC.end() ? found->second : UNASKED_PAY_LIMIT;
}

bool AppGemShopPopup::CanPayment() {
    return AppNetContainer::GetInstance().GetPurchaseApiStatus() == AppDataConst::ePurchaseApiStatus::OperationIn;
}

int AppGemShopPopup::GetUserStoneCount() {
    return AppMenuHelper::GetTotalGemValue();
}

// `total` already includes the product about to be bought. The first test lets its limit through
// and the band's test does not: 5000 is confirmed without a band, 5001 asks when the band is None
// and is refused for Under16, while Under20 is confirmed at 19999 and refused at 20000. For
// AndOver20 the limit is the largest int, so ordinary totals pass.
AppGemShopPopup::ePayStep AppGemShopPopup::GetPayStep(int total, eAgeConfirmType band) const {
    if (total <= GetPayLimit(eAgeConfirmType::None)) return ePayStep::Confirm;
    if (band == eAgeConfirmType::None) return ePayStep::AskAge;
    return total >= GetPayLimit(band) ? ePayStep::Refuse : ePayStep::Confirm;
}

// Building and showing

void AppGemShopPopup::Initialize(OnRequestError req_err_callback) {
    m_req_err_callback = std::move(req_err_callback);
    m_ignore_room_change_check = false;
    // With purchases closed nothing is built or requested. Show makes the same check and puts up
    // the message, so the two must agree on the condition.
    if (!CanPayment()) return;

    CreateButtonGroup(SHOP_GEM_BUTTON_PRI, Bind(this, &AppGemShopPopup::OnSelectButton), {});
    // The enum value is stored as the button's ID and OnSelectButton casts it back, so the IDs
    // must stay in step with eButtonID. A button missing from the blueprint is skipped and the
    // others still work.
    for (const auto& [button, id] :
         {std::pair{CLOSE_BUTTON, eButtonID::Close}, std::pair{RULE_BUTTON, eButtonID::Rule},
          std::pair{HISTORY_BUTTON, eButtonID::History}, std::pair{GEM_BUTTON, eButtonID::Gem}}) {
        if (!button) continue;
        button->SetID(ToInt(id));
        AppButtonEventManager::Instance().RegistButton(SHOP_GEM_BUTTON_PRI, ToInt(id), button->GetSceneObject());
    }
    SetLabel(GEM_NUM, std::to_string(GetUserStoneCount()));
    // Rows have a group of their own, so a press on a product reaches OnSelectListButton with a
    // row index that can't be mistaken for an eButtonID.
    CreateButtonGroup(SHOP_GEM_LIST_BUTTON_PRI, Bind(this, &AppGemShopPopup::OnSelectListButton), {});
    if (BG_IMAGE) {
        BG_IMAGE->SetSprite(AppAssetBundleSpriteCache::GetInstance().GetSprite(
            AppAssetBundleSpriteCache::eCategory::BGSprite,
            AppBGComponent::GetAssetBundleResourceStr(AppBGComponent::eImageType::NightView),
            AppAssetBundleSpriteCache::eIconSize::M));
    }
    InitSideWindows();

    // The table object stays hidden until OnGetDataSuccess shows it, so no empty list is seen
    // while the request is out. The layout component is taken here because the later steps reach
    // the list through it.
    m_tableview_layout = TABLE_VIEW ? TABLE_VIEW->GetComponent<AppTableViewLayout>() : nullptr;
    if (TABLE_VIEW) TABLE_VIEW->SetActive(false);
    TableViewActive(true);
    m_list_obj = Resources::Load<SceneObject>(LIST_ITEM);
    if (!m_shop_data) m_shop_data = Make<AppMenuHttpRequestGemShopData>();
    m_shop_data->Request(Bind(this, &AppGemShopPopup::OnGetDataSuccess), Bind(this, &AppGemShopPopup::OnGetDataError));
    // Close is disabled until the product list arrives. OnGetDataSuccess enables it again, and a
    // failed request closes the shop or goes to the title instead.
    SetCloseButtonEnable(false);
}

// Fetches a side window once and keeps its object in the caller's member, so a later call finds it
// there and skips both the cache and the hierarchy. The object starts inactive. If it lacks the
// wanted component the result is null, but the member still holds the object and Release gives it
// back.
template <class Window>
Ref<Window> AppGemShopPopup::TakeWindow(Ref<SceneObject>& object, std::string_view path, bool on_safe_area) {
    if (!object) {
        object = Cache().GetMenuObject(path);
        if (!object) return nullptr;
        if (on_safe_area) {
            AppHierarchy::RegistMenuSafe(object, eRectType::StretchFill, false);
        } else {
            AppHierarchy::RegistMenu(object, eRectType::StretchFill, false);
        }
        object->SetActive(false);
    }
    return object->GetComponent<Window>();
}

// Each window gets the callback that brings control back here. A blueprint that can't be had
// leaves its pointer null, and the code that opens the window tests for that.
void AppGemShopPopup::InitSideWindows() {
    if ((m_gem_age_window = TakeWindow<AppGemShopAgeWindow>(m_gem_age_window_obj, AGE_WINDOW, true)))
        m_gem_age_window->Initialize();
    if ((m_gem_detail_window = TakeWindow<AppGemDetailWindow>(m_gem_detail_window_obj, GEM_WINDOW, true)))
        m_gem_detail_window->Initialize(Bind(this, &AppGemShopPopup::OnEndGemPopup));
    if ((m_history_window = TakeWindow<AppGemShopPurchaseHistoryWindow>(m_history_window_obj, HISTORY_WINDOW, true)))
        m_history_window->Initialize(Bind(this, &AppGemShopPopup::OnEndHistoryPopup));
    if ((m_confirmation_window =
             TakeWindow<AppGemShopConfirmationWindow>(m_confirmation_window_obj, CONFIRMATION_WINDOW, false))) {
        m_confirmation_window->Initialize(Bind(this, &AppGemShopPopup::OnPayConfirmSelect),
                                          Bind(this, &AppGemShopPopup::OnEndConfirmationPopup));
    }
    if ((m_complete_window = TakeWindow<AppGemShopBuyCompleteWindow>(m_complete_window_obj, COMPLETE_WINDOW, false)))
        m_complete_window->Initialize(Bind(this, &AppGemShopPopup::OnEndCompletePopup));
    // This popup is only fetched and hidden here. It joins the screen in Show through
    // AppFilterControl::AttachMenu, which Release undoes with DetachMenu.
    if (!m_agreement_popup_obj) {
        m_agreement_popup_obj = Cache().GetObject(ETC_POPUP);
        m_agreement_popup_com = m_agreement_popup_obj ? m_agreement_popup_obj->GetComponent<AppEtcPopup>() : nullptr;
        if (m_agreement_popup_obj) m_agreement_popup_obj->SetActive(false);
    }
}

void AppGemShopPopup::Show(eFilterType, eRectTransformType) {
    if (!CanPayment()) {
        // Nothing of the side menu has been changed yet, so closing through AppGemShop::Hidden is
        // enough. Passing true brings back the return button that AppGemShop::Show hid before it
        // got here.
        AppMessageBox::ShowYes("", Msg(TEXT_UNAVAILABLE), Bind(this, [](AppMessageBoxButton::eButtonID) {
                                   AppMessageBox::HideAll();
                                   AppGemShop::Hidden(true);
                               }));
        return;
    }
    m_present_button_delete_flag = false;
    AppHierarchy::RegistMenuSafe(GetSceneObject(), eRectType::StretchFill, true);
    SetActive(false);
    AppSideMenu::HeaderLeftHide();
    AppSideMenu::SetEnableAllButton(true);
    // While the shop is open the home button takes the place of an active present button. The flag
    // remembers that swap, so CleanupGemShop undoes it only if it was made here.
    if (AppSideMenu::GetPresentButtonActive()) {
        AppSideMenu::SetActiveHomeButton(true);
        AppSideMenu::SetActivePresentButton(false);
        m_present_button_delete_flag = true;
    }
    AppPopupBase::Show(true);
    if (m_agreement_popup_obj) AppFilterControl::AttachMenu(m_agreement_popup_obj, eRectType::StretchFill);
    // The back key is tied to the Close button, so both end in the same closing path. Hide lets
    // this registration go.
    if (CLOSE_BUTTON) {
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::PopupMenu, SHOP_GEM_BUTTON_PRI,
                                                           CLOSE_BUTTON->GetSceneObject(), false);
    }
}

void AppGemShopPopup::Hide(Callback) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::PopupMenu);
}

void AppGemShopPopup::SetCloseButtonEnable(bool enable) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, SHOP_GEM_BUTTON_PRI, ToInt(eButtonID::Close), eButtonMode::Positive, enable, true, true, true);
}

// Takes effect at once, unlike SendListMessage, which waits for the next OnFrame.
void AppGemShopPopup::TableViewActive(bool active) {
    if (m_tableview_layout) m_tableview_layout->SetEnabled(active);
}

// Posts to the window's own mailbox: On goes out as request 0 and Off as 1, the two values OnFrame
// tells apart. A change to either number must be made in both places.
void AppGemShopPopup::SendListMessage(eListMessage message) {
    vqSendMessage::GetInstance().Add(MAILBOX, MAILBOX, message == eListMessage::On ? 0 : 1, {});
}

// Empties the whole mailbox each frame, so when On and Off are both waiting, the one read last
// decides the state of the list.
void AppGemShopPopup::OnFrame() {
    vqSendMessage::stRequestInfo message;
    while (vqSendMessage::GetInstance().Get(MAILBOX, message)) {
        if (message.detail.req_id == 1) TableViewActive(false);
        if (message.detail.req_id == 0) TableViewActive(true);
    }
    // A room change that starts under the open shop closes it. Passing false leaves the return
    // button as it is, and SetIgnoreRoomChangeCheck can hold this off for the current opening.
    if (!m_ignore_room_change_check &&
        AppRoomManager::GetInstance().GetStatus() == AppRoomManager::eStatusID::NowChangeNext)
        AppGemShop::Hidden(false);
}

// The products

void AppGemShopPopup::OnGetDataSuccess(const std::string&, const std::any&) {
    SetCloseButtonEnable(true);
    if (TABLE_VIEW) TABLE_VIEW->SetActive(true);
    if (!m_tableview_layout) return;
    m_tableview_layout->Clear(true);
    m_tableview_layout->inertia = true;
    m_tableview_layout->Initialize(this);
}

// A ChangeTitleRoom error leads to the title screen. After any other error there is nothing to
// sell, so the shop closes as if Close had been pressed.
void AppGemShopPopup::OnGetDataError(const std::string&, const std::any&) {
    if (m_shop_data && m_shop_data->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        return AppGemShop::GotoTitle();
    CleanupGemShop();
}

Ref<SceneObject> AppGemShopPopup::GetTableItemObject(int, View) {
    return m_list_obj ? Clone(m_list_obj) : nullptr;
}

int AppGemShopPopup::GetTableItemCount(View) {
    return m_shop_data ? m_shop_data->GetDataCount() : 0;
}

// Does nothing unless the index has a product and the object carries an AppGemShopList, so a stale
// index leaves the row untouched.
void AppGemShopPopup::InitTableItemObject(int index, Ref<SceneObject> obj, View) {
    const auto row = m_shop_data ? m_shop_data->GetGemShopListData(index) : nullptr;
    const auto item = obj ? obj->GetComponent<AppGemShopList>() : nullptr;
    if (row && item) ListItemInit(index, *row, *item);
}

// A row reused from the table's cache is filled like a new one, so ListItemInit has to set or hide
// every optional label and can't count on a fresh state.
void AppGemShopPopup::InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) {
    InitTableItemObject(index, obj, table_view);
}

// Unregisters the button of a row that leaves the table. ListItemInit registers a button only if
// it isn't registered yet, so without this a reused row would keep the index of its former product
// as its priority.
void AppGemShopPopup::OnDeleteTableItemObjectToCache(int, Ref<SceneObject> obj, View) {
    const auto item = obj ? obj->GetComponent<AppGemShopList>() : nullptr;
    if (item && item->GetButtonObject())
        AppButtonEventManager::Instance().DeleteButton(SHOP_GEM_LIST_BUTTON_PRI, item->GetButtonObject());
}

// Fills one row. The index is used both as the button's ID and as its registration priority, and
// OnSelectListButton reads either of them back as the row number.
void AppGemShopPopup::ListItemInit(int index, const AppSaleItemData& row, AppGemShopList& item) {
    item.SetItemImage(row.m_resource_idstr);
    item.SetItemText(row.m_name);
    item.SetPriceText(row.m_price);
    item.SetButtonID(index);
    // The separator is left off below the last row: with five products, indexes 0 to 3 show it and
    // index 4 does not.
    item.SetLineObjActive(index < GetTableItemCount({}) - 1);
    if (item.GetButtonObject() &&
        !AppButtonEventManager::Instance().IsRegistButton(SHOP_GEM_LIST_BUTTON_PRI, item.GetButtonObject()))
        AppButtonEventManager::Instance().RegistButton(SHOP_GEM_LIST_BUTTON_PRI, index, item.GetButtonObject());

    item.SetSaleLabelActive(!row.m_ad_txt.empty());
    if (!row.m_ad_txt.empty()) item.SetSaleText(row.m_ad_txt);

    // The time left is measured against the presumed server time, not the device clock. A sale
    // that ends exactly now no longer counts as limited.
    const DateTime end = AppMenuHelper::GetDateTime(row.m_end_date);
    const DateTime now = AppNetContainer::GetInstance().GetPresumedServerTime(true);
    const bool limited = end > now;
    if (limited) {
        const std::vector<std::string> rest = AppMenuHelper::GetRestTimeTextList(end - now);
        // Entries 1 and 2 of the list are read, hence the need for at least three.
        if (rest.size() >= 3) {
            item.SetLimitText(rest[1]);
            item.SetLimitUnitText(rest[2]);
        }
    }
    item.SetLimitLabelActive(limited);

    // No value means the product has no count to show and hides the label. A remaining count of
    // zero is a value and is shown.
    const std::optional<int> remaining = row.GetRemainingCount();
    if (remaining) item.SetRemainingCount(*remaining);
    item.SetRemainingCountActive(remaining.has_value());
}

// The window's buttons

void AppGemShopPopup::OnSelectButton(AppButtonEvent::stEventInfo info) {
    switch (static_cast<eButtonID>(info.button_com ? info.button_com->GetID() : -1)) {
        case eButtonID::Close: return CleanupGemShop();
        case eButtonID::Rule:
            if (m_agreement_popup_com) {
                m_agreement_popup_com->Show(AppEtcPopup::eType::Contract, Bind(this, &AppGemShopPopup::OnEndPopup),
                                            Bind(this, &AppGemShopPopup::OnReqErrCallback));
            }
            return SendListMessage(eListMessage::Off);
        case eButtonID::History:
            if (m_history_window) m_history_window->Show(eFilterType::Alpha, eRectTransformType::Center);
            return SendListMessage(eListMessage::Off);
        case eButtonID::Gem:
            if (m_gem_detail_window) m_gem_detail_window->Show(eFilterType::Alpha, eRectTransformType::Center);
            return SendListMessage(eListMessage::Off);
    }
}

void AppGemShopPopup::OnEndPopup(AppEtcPopup::eButtonID) {
    if (m_agreement_popup_com) m_agreement_popup_com->Hide({});
    SendListMessage(eListMessage::On);
}

// Passes a failed request of the agreement popup to the callback given to Initialize.
// AppGemShop::Show hands in GotoTitle there.
void AppGemShopPopup::OnReqErrCallback(const std::string&, const std::any&) {
    if (m_req_err_callback.IsAlive()) m_req_err_callback();
}

void AppGemShopPopup::OnEndGemPopup() {
    SendListMessage(eListMessage::On);
}

void AppGemShopPopup::OnEndHistoryPopup() {
    SendListMessage(eListMessage::On);
}

void AppGemShopPopup::OnEndConfirmationPopup() {
    SendListMessage(eListMessage::On);
}

void AppGemShopPopup::OnEndCompletePopup() {
    SendListMessage(eListMessage::On);
}

void AppGemShopPopup::OnPayLimitErrorSelect() {
    SendListMessage(eListMessage::On);
}

// Buying

void AppGemShopPopup::OnSelectListButton(AppButtonEvent::stEventInfo info) {
    m_select_index = info.button_com ? info.button_com->GetID() : info.priority;
    const auto row = m_shop_data ? m_shop_data->GetGemShopListData(m_select_index) : nullptr;
    if (!row) return;
    // Switches the list off directly, so that no other row can be scrolled to or chosen through it
    // while the purchase steps run.
    TableViewActive(false);
    m_select_product_id = row->m_product_id;
    PayProcess();
}

// Relies on OnSelectListButton having just checked that the row exists. With 4,500 paid this month
// and a price of 600 the total is 5,100: a None band is asked, Under16 is refused and Under20 goes
// on to the confirmation.
void AppGemShopPopup::PayProcess() {
    const auto row = m_shop_data->GetGemShopListData(m_select_index);
    m_total_price = m_shop_data->GetThisMonthTotalPaid() + row->m_price;
    switch (GetPayStep(m_total_price, m_shop_data->GetAgeConfirm())) {
        case ePayStep::Confirm: return PayConfirmation();
        case ePayStep::Refuse: return PayLimitError();
        case ePayStep::AskAge:
            if (m_gem_age_window) m_gem_age_window->Show(Bind(this, &AppGemShopPopup::OnAgeConfirmation));
            return;
    }
}

// Runs when the age window answers. The total was kept by PayProcess, so the same sum is checked
// again with the new band. None means no band was chosen, and the purchase ends there with the
// list switched on.
void AppGemShopPopup::OnAgeConfirmation() {
    SendListMessage(eListMessage::On);
    const eAgeConfirmType band = m_gem_age_window ? m_gem_age_window->GetAgeType() : eAgeConfirmType::None;
    if (band == eAgeConfirmType::None) return;
    // The band just chosen holds as one known before would.
    if (GetPayStep(m_total_price, band) == ePayStep::Refuse) return PayLimitError();
    PayConfirmation();
}

void AppGemShopPopup::PayLimitError() {
    AppMessageBox::ShowYes(Msg(TEXT_FAILURE_TITLE), Msg(TEXT_PAY_LIMIT),
                           Bind(this, [this](AppMessageBoxButton::eButtonID) {
                               OnPayLimitErrorSelect();
                               AppMessageBox::HideAll();
                           }));
}

// Looks the row up again from the stored index, as this is reached both straight from PayProcess
// and later from the age window.
void AppGemShopPopup::PayConfirmation() {
    const auto row = m_shop_data->GetGemShopListData(m_select_index);
    if (!row || !m_confirmation_window) return;
    m_confirmation_window->SetData(row->m_price, row->m_paid_gem_num);
    m_confirmation_window->Show(eFilterType::Alpha, eRectTransformType::Center);
}

// From here until OnPurchaseEnded the front filter covers the screen and the back key is off, so
// the player can't leave between paying and the grant. Each way out of the purchase has to reach
// OnPurchaseEnded, or the screen stays locked.
void AppGemShopPopup::OnPayConfirmSelect() {
    AppFilterControl::ShowFrontFilter(eFilterType::Alpha, eFrontFilterFlgID::Http, {}, true);
    AppApplicationManager::SetActiveBackKey(false);
    StoreService::Get().Purchase(m_select_product_id, Bind(this, &AppGemShopPopup::OnStoreAnswer));
}

// A purchase that didn't go through unlocks the screen and the list without asking the server.
// After a paid one the lock stays on while the receipt goes to the server, and OnPurchaseSuccess
// or OnPurchaseError lifts it.
void AppGemShopPopup::OnStoreAnswer(const StorePurchase& purchase) {
    if (!purchase.is_bought) {
        OnPurchaseEnded();
        TableViewActive(true);
        return;
    }
    if (!m_purchase) m_purchase = Make<AppMenuHttpRequestGemShopPurchase>();
    const eAgeConfirmType band = m_gem_age_window ? m_gem_age_window->GetAgeType() : eAgeConfirmType::None;
    m_purchase->Request(m_select_product_id, band, purchase.receipt, Bind(this, &AppGemShopPopup::OnPurchaseSuccess),
                        Bind(this, &AppGemShopPopup::OnPurchaseError));
}

void AppGemShopPopup::OnPurchaseEnded() {
    AppFilterControl::HideFrontFilter(eFrontFilterFlgID::Http);
    AppApplicationManager::SetActiveBackKey(true);
}

// The row is read from the list as it was before the purchase, since ListReGet comes later, either
// from the complete window or at once when there is nothing to show. A product without a bonus, or
// with one of kind None, gets an empty bonus name.
void AppGemShopPopup::OnPurchaseSuccess(const std::string&, const std::any&) {
    OnPurchaseEnded();
    const auto row = m_shop_data ? m_shop_data->GetGemShopListData(m_select_index) : nullptr;
    if (!row || !m_complete_window) return ListReGet();
    const auto& bonus = row->m_bonus_item_data;
    const std::string name = bonus && bonus->GetItemKind() != AppDataConst::eItemKind::None
                                 ? AppMenuItemHelper::GetItemName(bonus)
                                 : std::string();
    m_complete_window->Show(row->m_paid_gem_num, row->m_free_gem_num, name, bonus ? bonus->GetItemAmount() : 0,
                            Bind(this, &AppGemShopPopup::ListReGet));
}

void AppGemShopPopup::OnPurchaseError(const std::string&, const std::any&) {
    OnPurchaseEnded();
    if (m_purchase && m_purchase->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        return AppGemShop::GotoTitle();
    // The flow has said why: the list comes again with what the server knows now.
    TableViewActive(true);
    ListReGet();
}

// The row group is made anew before the request, so the rows built from the answer register into a
// group bound to OnSelectListButton. The request object is reused if there is one.
void AppGemShopPopup::ListReGet() {
    CreateButtonGroup(SHOP_GEM_LIST_BUTTON_PRI, Bind(this, &AppGemShopPopup::OnSelectListButton), {});
    if (!m_shop_data) m_shop_data = Make<AppMenuHttpRequestGemShopData>();
    m_shop_data->Request(Bind(this, &AppGemShopPopup::OnGetDataSuccess), Bind(this, &AppGemShopPopup::OnGetDataError));
}

// Closing

void AppGemShopPopup::CleanupGemShop() {
    AppSideMenu::RestoreAllButton();
    AppSideMenu::RestoreHeaderLeft();
    if (m_present_button_delete_flag) {
        AppSideMenu::SetActiveHomeButton(false);
        AppSideMenu::SetActivePresentButton(true);
    }
    AppGemShop::Hidden(true);
}

// Takes apart what Initialize and Show built. Each member is null-checked, so it also works after
// an Initialize that stopped early because purchases were closed.
void AppGemShopPopup::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(SHOP_GEM_BUTTON_PRI);
    AppButtonEventManager::Instance().DeleteGroup(SHOP_GEM_LIST_BUTTON_PRI);
    if (const auto data = std::exchange(m_shop_data, nullptr)) data->Release();
    if (const auto purchase = std::exchange(m_purchase, nullptr)) purchase->Release();
    if (m_tableview_layout) m_tableview_layout->Clear(true);
    // The window is released and its pointer dropped before the object goes back to the cache,
    // because the window is a component of that object.
    const auto release = [](auto& window, Ref<SceneObject>& object) {
        if (window) window->Release();
        window = nullptr;
        GiveBack(object);
    };
    release(m_gem_detail_window, m_gem_detail_window_obj);
    release(m_gem_age_window, m_gem_age_window_obj);
    m_gem_error_window = nullptr;
    release(m_history_window, m_history_window_obj);
    release(m_confirmation_window, m_confirmation_window_obj);
    release(m_complete_window, m_complete_window_obj);
    if (m_agreement_popup_com) m_agreement_popup_com->Release();
    // Detached first, so the object is no longer attached to the filter control when the cache
    // takes it back.
    if (m_agreement_popup_obj) AppFilterControl::DetachMenu(m_agreement_popup_obj);
    m_agreement_popup_com = nullptr;
    GiveBack(m_agreement_popup_obj);
    // The mailbox name is a constant shared by every opening, so an On or Off left unread here
    // would otherwise reach the next window.
    vqSendMessage::GetInstance().Delete(MAILBOX);
}

// The opener

void AppGemShop::Show(Delegate<void()> on_closed) {
    if (m_is_show) return;
    m_shop_obj = AppShareCacheObject::Instance().GetObject(BLUEPRINT);
    const auto window = GetWindow();
    if (!window) {
        GiveBack(m_shop_obj);
        return;
    }
    // The state has to be read before Hide on the next lines, or Hidden would later restore a
    // return button that looks hidden.
    m_back_button_active = AppMenuReturnButton::GetActive();
    m_back_button_pri_id = AppMenuReturnButton::GetNowProcessPriorityId();
    AppMenuReturnButton::Hide({});
    m_is_show = true;
    window->Initialize(&AppGemShop::GotoTitle);
    window->Show(AppPopupBase::eFilterType::Alpha, AppPopupBase::eRectTransformType::Center);
    m_on_closed = std::move(on_closed);
}

Ref<AppGemShopPopup> AppGemShop::GetWindow() {
    return m_shop_obj ? m_shop_obj->GetComponent<AppGemShopPopup>() : nullptr;
}

// The callback runs while m_is_show is still true, so a call to Show from inside it does nothing.
// GetWindow reads m_shop_obj, which is why the object is given back last, after the window's own
// Hide and Release.
void AppGemShop::Hidden(bool back_button_active_set) {
    if (m_on_closed.IsAlive()) m_on_closed();
    if (back_button_active_set) {
        if (m_back_button_active) {
            AppMenuReturnButton::Show({}, m_back_button_pri_id);
        } else {
            AppMenuReturnButton::Hide({});
        }
    }
    m_is_show = false;
    if (const auto window = GetWindow()) {
        window->Hide();
        window->Release();
    }
    m_on_closed = nullptr;
    GiveBack(m_shop_obj);
}

// Closes the shop before the room changes, leaving the return button alone. It is static, so it
// can serve directly as the popup's error callback.
void AppGemShop::GotoTitle() {
    Hidden(false);
    AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
}

// Acts on the open window only. Initialize resets the flag, so this has to be called after Show
// and holds for that one opening.
void AppGemShop::SetIgnoreRoomChangeCheck(bool ignore) {
    if (const auto window = GetWindow()) window->SetIgnoreRoomChangeCheck(ignore);
}

} // namespace Shop
