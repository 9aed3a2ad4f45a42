/*
 * Implements the gem shop's product row and the popups around a purchase: gems held, age band,
 * confirmation, result and refusal. In each popup, Initialize stores any callbacks and creates a
 * button group under BUTTON_PRIORITY, OnSelect answers a press in that group, and Release deletes
 * it, so Initialize has to come before the first Show. The gem detail, age and error popups also
 * tie the back key to their close button when shown and untie it in Hide. They share one back key
 * priority, so their Show and Hide calls need to stay paired.
 */
#include "menus/shop/gem/AppGemShopWindows.h"

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "engine/device/Services.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "menus/MenuButtons.h"
#include "menus/gacha/ShopTexts.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/button/AppButtonStyleComponent.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFilterControl.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(Shop::AppGemShopList);
REGISTER_TYPE(Shop::AppGemDetailWindow);
REGISTER_TYPE(Shop::AppGemShopAgeWindow);
REGISTER_TYPE(Shop::AppGemShopConfirmationWindow);
REGISTER_TYPE(Shop::AppGemShopBuyCompleteWindow);
REGISTER_TYPE(Shop::AppGemShopErrorWindow);

namespace Shop {

namespace {

using AppDataConst::eAgeConfirmType;
using AppDataConst::eItemKind;
using eCategory = AppAssetBundleSpriteCache::eCategory;
using eIconSize = AppAssetBundleSpriteCache::eIconSize;
using ShopTexts::Msg;
using ShopTexts::SetLabel;

// Makes the back key act as a press of the button, so it takes the same path through OnSelect. An
// unset button registers nothing. The matching release names only the priority and not the button,
// so each popup that calls this on showing must release it on hiding.
void LetBackKeyPress(AppBackKey::eProcessPriId priority, int group, const Ref<AppButton>& button) {
    if (button) AppApplicationManager::RegistBackKeyCallbackButton(priority, group, button->GetSceneObject(), false);
}

std::string Gems(eItemKind kind, int count) {
    return AppMenuHelper::NumFormatItem(kind, count);
}

// Accepts an unset reference, so a layout that lacks an optional object needs no check at the
// call.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

} // namespace

// A product's row

void AppGemShopList::Describe(Fields<AppGemShopList>& fields) {
    using R = AppGemShopList;
    // The string is what gets registered, paired with a pointer to the member. Renaming the member
    // alone leaves the registered name as it was.
    fields.Add("ITEM_TEXT_OBJ", &R::ITEM_TEXT_OBJ);
    fields.Add("PRICE_TEXT_OBJ", &R::PRICE_TEXT_OBJ);
    fields.Add("IMAGE_OBJ", &R::IMAGE_OBJ);
    fields.Add("SALE_OBJ", &R::SALE_OBJ);
    fields.Add("SALE_TEXT_OBJ", &R::SALE_TEXT_OBJ);
    fields.Add("LIMITED_OBJ", &R::LIMITED_OBJ);
    fields.Add("LIMITED_TEXT_OBJ", &R::LIMITED_TEXT_OBJ);
    fields.Add("LIMITED_TEXT_UNIT_OBJ", &R::LIMITED_TEXT_UNIT_OBJ);
    fields.Add("REMAINING_COUNT_OBJ", &R::REMAINING_COUNT_OBJ);
    fields.Add("REMAINING_COUNT_TEXT", &R::REMAINING_COUNT_TEXT);
    fields.Add("BUY_BUTTON", &R::BUY_BUTTON);
    fields.Add("LINE_OBJ", &R::LINE_OBJ);
}

// Swaps the sprite while keeping the cache's references balanced. Setting the same name again
// returns early, since a second GetSprite would take a reference that the single release in
// ReleaseImage wouldn't give back. For example, "a", "a", "b" gets a once, releases a once and
// then gets b.
void AppGemShopList::SetItemImage(const std::string& name) {
    if (!IMAGE_OBJ || name == m_image_name) return;
    ReleaseImage();
    m_image_name = name;
    IMAGE_OBJ->SetSprite(AppAssetBundleSpriteCache::GetInstance().GetSprite(eCategory::GemShop, name, eIconSize::M));
}

void AppGemShopList::ReleaseImage() {
    if (m_image_name.empty()) return;
    // The exchange clears the name as it hands it over, so a second call finds it empty and
    // releases nothing. Category and size have to be the same as in the GetSprite call, or a
    // different entry would be released.
    AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(eCategory::GemShop, std::exchange(m_image_name, {}),
                                                              eIconSize::M);
}

void AppGemShopList::OnDeleted() {
    // The row gives back its sprite before the base class handles the deletion; otherwise the
    // cache would go on counting a reference for a row that is gone.
    ReleaseImage();
    vqScriptBase::OnDeleted();
}

void AppGemShopList::SetItemText(const std::string& text) {
    SetLabel(ITEM_TEXT_OBJ, text);
}

void AppGemShopList::SetPriceText(int price) {
    // A price is an amount of no item, hence the kind None. No currency sign is added here.
    SetLabel(PRICE_TEXT_OBJ, AppMenuHelper::NumFormatItem(eItemKind::None, price));
}

void AppGemShopList::SetSaleLabelActive(bool active) {
    SetShown(SALE_OBJ, active);
}

void AppGemShopList::SetSaleText(const std::string& text) {
    SetLabel(SALE_TEXT_OBJ, text);
}

void AppGemShopList::SetLabelActive(const Ref<SceneObject>& label, bool active) {
    SetShown(label, active);
    // The text binding applies its setting after the switch, so it works on the label's new state.
    // Labels without such a component are only switched. The sale label goes through SetShown
    // directly and gets no such refresh.
    if (const auto bound = vqSceneObject::GetComponent<vqGui::AppTextBindComponent>(label)) bound->ReflectSetting();
}

void AppGemShopList::SetLimitLabelActive(bool active) {
    SetLabelActive(LIMITED_OBJ, active);
}

void AppGemShopList::SetLimitText(const std::string& text) {
    SetLabel(LIMITED_TEXT_OBJ, text);
}

void AppGemShopList::SetLimitUnitText(const std::string& text) {
    SetLabel(LIMITED_TEXT_UNIT_OBJ, text);
}

void AppGemShopList::SetRemainingCountActive(bool active) {
    SetLabelActive(REMAINING_COUNT_OBJ, active);
}

void AppGemShopList::SetRemainingCount(int count) {
    // Plain digits, without the formatting that prices get: 1200 becomes "1200".
    SetLabel(REMAINING_COUNT_TEXT, std::to_string(count));
}

void AppGemShopList::SetButtonID(int id) {
    if (BUY_BUTTON) BUY_BUTTON->SetID(id);
}

Ref<SceneObject> AppGemShopList::GetButtonObject() const {
    // The result is null when the row has no button, so callers have to check it.
    return BUY_BUTTON ? BUY_BUTTON->GetSceneObject() : nullptr;
}

void AppGemShopList::SetLineObjActive(bool active) {
    SetShown(LINE_OBJ, active);
}

// The gems held

void AppGemDetailWindow::Describe(Fields<AppGemDetailWindow>& fields) {
    // Brings in the fields that AppPopupBase registers for itself; the lines after it add only
    // this window's own.
    fields.Inherit<AppPopupBase>();
    fields.Add("BUY_STONE", &AppGemDetailWindow::BUY_STONE);
    fields.Add("FREE_STONE", &AppGemDetailWindow::FREE_STONE);
    fields.Add("CLOSE_BUTTON", &AppGemDetailWindow::CLOSE_BUTTON);
}

void AppGemDetailWindow::Initialize(Callback on_close) {
    m_on_close_button = std::move(on_close);
    // The group has to exist before a button can be registered into it.
    CreateButtonGroup(BUTTON_PRIORITY, Bind(this, &AppGemDetailWindow::OnSelect), {});
    RegistButtonAs(BUTTON_PRIORITY, 0, 0, CLOSE_BUTTON);
}

void AppGemDetailWindow::Show(eFilterType filter_type, eRectTransformType trans_type) {
    AppPopupBase::Show(filter_type, trans_type);
    // The counts are read anew at each Show, so a window that is reused shows the current
    // holdings. Without user data both read as zero.
    const auto user = AppUserDataHelper::GetUserData();
    SetLabel(BUY_STONE, Gems(eItemKind::PaidGem, user ? user->paid_gem_num : 0));
    SetLabel(FREE_STONE, Gems(eItemKind::FreeGem, user ? user->free_gem_num : 0));
    LetBackKeyPress(AppBackKey::eProcessPriId::MostPopup, BUTTON_PRIORITY, CLOSE_BUTTON);
}

void AppGemDetailWindow::OnSelect(AppButtonEvent::stEventInfo) {
    // The close callback is handed to Hide and not called here. Code that calls Hide with a
    // different callback therefore bypasses m_on_close_button.
    Hide(m_on_close_button);
}

void AppGemDetailWindow::Hide(Callback callback) {
    // The back key is let go before the popup starts to close, so it can't press the close button
    // a second time meanwhile.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MostPopup);
    AppPopupBase::Hide(std::move(callback));
}

void AppGemDetailWindow::Release() {
    AppPopupBase::Release();
    // The group's handler is bound to this window, so the group must not outlive it.
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
}

// The age band

void AppGemShopAgeWindow::Describe(Fields<AppGemShopAgeWindow>& fields) {
    using W = AppGemShopAgeWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("BUTTON_CLOSE", &W::BUTTON_CLOSE);
    fields.Add("BUTTON_UNDER_16", &W::BUTTON_UNDER_16);
    fields.Add("BUTTON_UNDER_20", &W::BUTTON_UNDER_20);
    fields.Add("BUTTON_OVER_20", &W::BUTTON_OVER_20);
}

void AppGemShopAgeWindow::Initialize() {
    CreateButtonGroup(BUTTON_PRIORITY, Bind(this, &AppGemShopAgeWindow::OnSelect), {});
    // The third argument is the ID that OnSelect reads back. Close takes 0 and the bands take
    // their enum values, so no band may have the value 0.
    RegistButtonAs(BUTTON_PRIORITY, 0, 0, BUTTON_CLOSE);
    RegistButtonAs(BUTTON_PRIORITY, 1, ToInt(eAgeConfirmType::Under16), BUTTON_UNDER_16);
    RegistButtonAs(BUTTON_PRIORITY, 2, ToInt(eAgeConfirmType::Under20), BUTTON_UNDER_20);
    RegistButtonAs(BUTTON_PRIORITY, 3, ToInt(eAgeConfirmType::AndOver20), BUTTON_OVER_20);
}

void AppGemShopAgeWindow::Show(Callback callback) {
    // The callback is kept until Hide, which runs it whether a band was confirmed or the window
    // was closed. The receiver has to look at the chosen type to tell the two apart.
    m_callbak = std::move(callback);
    Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppGemShopAgeWindow::Show(eFilterType filter_type, eRectTransformType trans_type) {
    SetActive(true);
    AppFilterControl::AttachMenu(GetSceneObject(), trans_type);
    LetBackKeyPress(AppBackKey::eProcessPriId::MostPopup, BUTTON_PRIORITY, BUTTON_CLOSE);
    AppPopupBase::Show(filter_type, trans_type);
}

void AppGemShopAgeWindow::OnSelect(AppButtonEvent::stEventInfo info) {
    const int id = info.button_com ? info.button_com->GetID() : info.priority;
    if (id == 0) {
        // Closing wipes a band chosen at an earlier showing, so the callback doesn't mistake it
        // for a new answer.
        m_choice_type = eAgeConfirmType::None;
        return Hide();
    }
    const auto band = static_cast<eAgeConfirmType>(id);
    // The question repeats the text of the pressed button, so the player sees which band is being
    // confirmed. Without a style component the question stands alone.
    const std::string label = info.style_com ? info.style_com->GetLabelStyleText() : std::string();
    // The band is captured by value because the answer comes after OnSelect has returned, when its
    // locals are gone.
    const auto on_answer = [this, band](AppMessageBoxButton::eButtonID answer) {
        AppMessageBox::HideAll();
        // Any answer but Yes closes only the message box. The age window stays open with its
        // earlier choice untouched, and another band can be picked.
        if (answer != AppMessageBoxButton::eButtonID::Yes) return;
        // The choice is stored before Hide, since Hide passes on the callback that will want to
        // read it.
        m_choice_type = band;
        Hide();
    };
    AppMessageBox::ShowConfirm(Msg(TEXT_TITLE), label + Msg(TEXT_CONFIRM), Bind(this, on_answer),
                               AppMenuConst::eSEID::Non, false);
}

void AppGemShopAgeWindow::Hide(Callback) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MostPopup);
    // The argument is ignored in favour of the callback given to Show, so whoever opened the
    // window is told however it gets closed.
    AppPopupBase::Hide(m_callbak);
}

void AppGemShopAgeWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
}

// The confirmation

void AppGemShopConfirmationWindow::Describe(Fields<AppGemShopConfirmationWindow>& fields) {
    using W = AppGemShopConfirmationWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("PRICE", &W::PRICE);
    fields.Add("COUNT", &W::COUNT);
    fields.Add("NOTICE", &W::NOTICE);
    fields.Add("CANCEL_BUTTON", &W::CANCEL_BUTTON);
    fields.Add("BUY_BUTTON", &W::BUY_BUTTON);
}

void AppGemShopConfirmationWindow::Initialize(Callback buy_callback, Callback on_close) {
    m_buy_button_callback = std::move(buy_callback);
    m_on_close_button = std::move(on_close);
    CreateButtonGroup(BUTTON_PRIORITY, Bind(this, &AppGemShopConfirmationWindow::OnSelect), {});
    RegistButtonAs(BUTTON_PRIORITY, 0, ToInt(eButtonID::Cancel), CANCEL_BUTTON);
    RegistButtonAs(BUTTON_PRIORITY, 1, ToInt(eButtonID::Buy), BUY_BUTTON);
}

void AppGemShopConfirmationWindow::SetData(int price, int count) {
    // Only stores the numbers. The labels are filled in Show, so call this first; a window already
    // open keeps its old text.
    m_price = price;
    m_count = count;
}

void AppGemShopConfirmationWindow::Show(eFilterType filter_type, eRectTransformType trans_type) {
    AppPopupBase::Show(filter_type, trans_type);
    SetLabel(PRICE, AppMenuHelper::NumFormatItem(eItemKind::None, m_price));
    SetLabel(COUNT, AppMenuHelper::NumFormatItem(eItemKind::None, m_count));
    // Outside a test store the notice is set to an empty text, which also clears one left from an
    // earlier showing.
    SetLabel(NOTICE, StoreService::Get().IsTestStore() ? Msg(TEXT_TEST_STORE) : std::string());
}

void AppGemShopConfirmationWindow::OnSelect(AppButtonEvent::stEventInfo info) {
    // An event without a button gives -1, which matches neither ID, so the window just hides and
    // no callback runs.
    const int id = info.button_com ? info.button_com->GetID() : -1;
    // The buy callback is called unchecked, so Initialize must be given a live one. The close
    // callback is tested first and may be left empty. Both run before Hide, while the window is
    // still up.
    if (id == ToInt(eButtonID::Buy)) m_buy_button_callback();
    if (id == ToInt(eButtonID::Cancel) && m_on_close_button.IsAlive()) m_on_close_button();
    Hide();
}

void AppGemShopConfirmationWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
}

// What a purchase brought

void AppGemShopBuyCompleteWindow::Describe(Fields<AppGemShopBuyCompleteWindow>& fields) {
    using W = AppGemShopBuyCompleteWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("GET_PAY_GEM_COUNT", &W::GET_PAY_GEM_COUNT);
    fields.Add("GET_FREE_GEM_OBJ", &W::GET_FREE_GEM_OBJ);
    fields.Add("GET_FREE_GEM_COUNT", &W::GET_FREE_GEM_COUNT);
    fields.Add("GET_ITEM_OBJ", &W::GET_ITEM_OBJ);
    fields.Add("GET_ITEM_NAME", &W::GET_ITEM_NAME);
    fields.Add("GET_ITEM_COUNT", &W::GET_ITEM_COUNT);
    fields.Add("PAY_GEM_COUNT", &W::PAY_GEM_COUNT);
    fields.Add("FREE_GEM_COUNT", &W::FREE_GEM_COUNT);
    fields.Add("OK_BUTTON", &W::OK_BUTTON);
}

void AppGemShopBuyCompleteWindow::Initialize(Callback on_ok) {
    m_on_ok = std::move(on_ok);
    CreateButtonGroup(BUTTON_PRIORITY, Bind(this, &AppGemShopBuyCompleteWindow::OnSelect), {});
    RegistButtonAs(BUTTON_PRIORITY, 0, 0, OK_BUTTON);
}

void AppGemShopBuyCompleteWindow::Show(int paid_gems, int free_gems, const std::string& item_name, int item_amount,
                                       Callback callback) {
    m_callback = std::move(callback);
    SetLabel(GET_PAY_GEM_COUNT, Gems(eItemKind::PaidGem, paid_gems));
    // A purchase without free gems hides that part, whereas the paid count has no such switch and
    // is shown even at zero.
    SetShown(GET_FREE_GEM_OBJ, free_gems != 0);
    SetLabel(GET_FREE_GEM_COUNT, Gems(eItemKind::FreeGem, free_gems));
    // The item part needs both a name and an amount: a name with amount 0 stays hidden, and so
    // does an amount of 3 without a name.
    SetShown(GET_ITEM_OBJ, !item_name.empty() && item_amount != 0);
    SetLabel(GET_ITEM_NAME, item_name);
    SetLabel(GET_ITEM_COUNT, std::to_string(item_amount));
    // The totals come from the user data and not from adding up the arguments, so the purchase
    // must already be booked there. With 100 paid gems held and 50 bought, the window reads 150
    // only if the user data says 150.
    const auto user = AppUserDataHelper::GetUserData();
    SetLabel(PAY_GEM_COUNT, Gems(eItemKind::PaidGem, user ? user->paid_gem_num : 0));
    SetLabel(FREE_GEM_COUNT, Gems(eItemKind::FreeGem, user ? user->free_gem_num : 0));
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppGemShopBuyCompleteWindow::OnSelect(AppButtonEvent::stEventInfo) {
    // The callback from Initialize serves every showing and is left to Hide, while the one from
    // Show belongs to this purchase and is called directly. Their order thus depends on when the
    // base class runs the first. Show has to be given a callable one, as it isn't tested.
    Hide(m_on_ok);
    m_callback();
}

void AppGemShopBuyCompleteWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
}

// Why a product can't be bought

void AppGemShopErrorWindow::Describe(Fields<AppGemShopErrorWindow>& fields) {
    using W = AppGemShopErrorWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("TIME_LIMIT_ERROR_OBJ", &W::TIME_LIMIT_ERROR_OBJ);
    fields.Add("PAY_LIMIT_ERROR_OBJ", &W::PAY_LIMIT_ERROR_OBJ);
    fields.Add("POSSESSION_OVER_ERROR_OBJ", &W::POSSESSION_OVER_ERROR_OBJ);
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
}

void AppGemShopErrorWindow::Initialize() {
    CreateButtonGroup(BUTTON_PRIORITY, Bind(this, &AppGemShopErrorWindow::OnSelect), {});
    RegistButtonAs(BUTTON_PRIORITY, 0, 0, CLOSE_BUTTON);
}

void AppGemShopErrorWindow::Show(eErrorType type) {
    // Each reason is switched on or off at every call, so the one from the previous showing
    // disappears and a single reason remains.
    SetShown(TIME_LIMIT_ERROR_OBJ, type == eErrorType::TimeLimit);
    SetShown(PAY_LIMIT_ERROR_OBJ, type == eErrorType::PayLimit);
    SetShown(POSSESSION_OVER_ERROR_OBJ, type == eErrorType::PossessionOver);
    LetBackKeyPress(AppBackKey::eProcessPriId::MostPopup, BUTTON_PRIORITY, CLOSE_BUTTON);
    // The qualified name picks the base class's version; an unqualified call with these arguments
    // would reach the override below.
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppGemShopErrorWindow::Show(eFilterType, eRectTransformType trans_type) {
    // This form selects no reason and registers no back key, so the reason objects stay as they
    // were last set. Use the overload with an error type to report a refusal.
    SetActive(true);
    AppFilterControl::AttachMenu(GetSceneObject(), trans_type);
}

void AppGemShopErrorWindow::OnSelect(AppButtonEvent::stEventInfo) {
    Hide();
}

void AppGemShopErrorWindow::Hide(Callback) {
    // Closes at once by undoing the activation and the attachment directly. The callback passed in
    // isn't run, so work that has to follow the closing can't be handed over here.
    SetActive(false);
    AppFilterControl::DetachMenu(GetSceneObject());
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MostPopup);
}

void AppGemShopErrorWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
}

} // namespace Shop
