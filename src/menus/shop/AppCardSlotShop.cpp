/*
 * Sells card slots for gems in a popup that one static opener holds. AppCardSlotShop::Show takes
 * the window from the shared cache, initializes it and opens it; its Hidden closes it, and the
 * object is released and destroyed in the callback of that hide. In between, the buttons and the
 * slider all work on m_now_slider_value, from which the labels, the cost and the request are
 * derived. Buy leads either to a confirmation and then the server request, or to the notice that
 * the gems are short, from which the gem shop can be opened.
 */
#include "menus/shop/AppCardSlotShop.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/room/AppRoomManager.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Slider.h"
#include "menus/gacha/AppMenuGachaWindow.h"
#include "menus/gacha/ShopTexts.h"
#include "menus/shop/gem/AppGemShopPopup.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(Shop::AppBuyCardSlotWindow);

namespace Shop {

namespace {

using eButtontype = AppBuyCardSlotWindow::eButtontype;
using eButtonMode = AppButtonStyleEvent::eButtonMode;
using AppDataConst::eItemKind;

constexpr char CONFIRM_WINDOW[] = "Blueprints/Gacha/GachaMain/GachaConfirmWindow";
constexpr char NOTHING_WINDOW[] = "Blueprints/Gacha/GachaMain/GachaGemNothingWindow";

// Ids of the texts, looked up through Msg, or through MsgWith where the text takes a value such as
// the price or the new limit.
constexpr int TEXT_ALL_BOUGHT_TITLE = 3057;
constexpr int TEXT_ALL_BOUGHT = 3058;
constexpr int TEXT_BOUGHT_TITLE = 3062;
constexpr int TEXT_BOUGHT = 3063;
constexpr int TEXT_PRICE = 3074;
constexpr int TEXT_LIMIT = 3092;
constexpr int TEXT_CONFIRM = 3305;
constexpr int TEXT_GEMS_SHORT = 3306;
constexpr int TEXT_HELD = 3309;
constexpr int TEXT_GEMS = 3800;
constexpr int TEXT_PAID_GEMS = 3801;
constexpr int TEXT_FREE_GEMS = 3808;

using ShopTexts::Comma;
using ShopTexts::Msg;
using ShopTexts::MsgWith;

// Finds the text component on a scene object and leaves the writing to the ShopTexts version. A
// missing object is handed on as a null component.
void SetLabel(const Ref<SceneObject>& object, const std::string& text) {
    ShopTexts::SetLabel(object ? object->GetComponent<vqGui::AppTextComponent>() : nullptr, text);
}

int GetConstant(std::string_view key) {
    return AppConstantContainer::GetInstance().GetConstIntValue(key);
}

// Zero while there is no user data, as with the paid gems, so nothing can then be afforded.
int GetFreeGems() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->free_gem_num : 0;
}

int GetPaidGems() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->paid_gem_num : 0;
}

} // namespace

// The request

bool AppMenuHttpRequestExtendCardSlot::Request(Callback success_method, Callback error_method) {
    // The count reaches the request only at the moment of sending, so SetExpansionNum has to be
    // called before Request.
    m_request->SetExpansionNum(m_expansion_num);
    return SendInFront(std::move(success_method), std::move(error_method));
}

// The opener

void AppCardSlotShop::Show() {
    const Ref<SceneObject> object = AppShareCacheObject::Instance().GetObject(BLUEPRINT);
    const auto window = object ? object->GetComponent<AppBuyCardSlotWindow>() : nullptr;
    if (!window) return;
    // Kept only once the window has been found, so IsShow stays false when the blueprint or its
    // component is missing.
    m_shop_obj = object;
    // Initialize comes first because it registers the close button under the group that Open then
    // names for the back key.
    window->Initialize();
    window->Open();
}

void AppCardSlotShop::Hidden() {
    const auto window = m_shop_obj ? m_shop_obj->GetComponent<AppBuyCardSlotWindow>() : nullptr;
    if (window) window->Hide(&AppCardSlotShop::OnClosed);
}

void AppCardSlotShop::OnClosed() {
    // The static reference is emptied before the window is released, so IsShow is already false
    // during the teardown and a second call returns at once.
    const Ref<SceneObject> object = std::exchange(m_shop_obj, nullptr);
    if (!object) return;
    if (const auto window = object->GetComponent<AppBuyCardSlotWindow>()) window->Release();
    Destroy(object);
}

// The window

void AppBuyCardSlotWindow::Describe(Fields<AppBuyCardSlotWindow>& fields) {
    using W = AppBuyCardSlotWindow;
    // The buttons, labels and slider are made known by name here and are assigned nowhere else in
    // this class, so the code that uses them allows for a null reference.
    fields.Inherit<AppPopupBase>();
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("MAX_BUTTON", &W::MAX_BUTTON);
    fields.Add("MINUS_BUTTON", &W::MINUS_BUTTON);
    fields.Add("PLUS_BUTTON", &W::PLUS_BUTTON);
    fields.Add("BUY_BUTTON", &W::BUY_BUTTON);
    fields.Add("BUY_COUNT_NUMBER_TEXT", &W::BUY_COUNT_NUMBER_TEXT);
    fields.Add("USE_COUNT_NUMBER_TEXT", &W::USE_COUNT_NUMBER_TEXT);
    fields.Add("SLIDER", &W::SLIDER);
    fields.Add("SLIDER_MAX_NUM", &W::SLIDER_MAX_NUM);
    fields.Add("TEXT", &W::TEXT);
    fields.Add("CURRENT_COUNT_NUMBER_TEXT", &W::CURRENT_COUNT_NUMBER_TEXT);
}

int AppBuyCardSlotWindow::GetNeedGemCount() {
    return GetConstant("sc_num_expansion_need_gem");
}

int AppBuyCardSlotWindow::GetMaxExpansionCount() {
    return GetConstant("sc_num_expansion_cnt_max");
}

// Counts the expansions already bought, not the cards that fit. Its distance from
// GetMaxExpansionCount is what can still be bought, and that becomes the upper end of the slider.
int AppBuyCardSlotWindow::GetNowExpansionCount() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->sc_num_expansion_cnt : 0;
}

int AppBuyCardSlotWindow::GetSupportCardNumMax() {
    const auto user = AppUserDataHelper::GetUserData();
    return user ? user->support_card_num_max : 0;
}

int AppBuyCardSlotWindow::GetCanByCount() {
    // Without a price per slot nothing can be reckoned, and so nothing bought.
    const int price = GetNeedGemCount();
    // Free and paid gems count together, and the division drops the rest. With 120 free and 90
    // paid gems at a price of 50, for example, 210 / 50 gives 4, and 10 gems are left over.
    return price > 0 ? (GetFreeGems() + GetPaidGems()) / price : 0;
}

void AppBuyCardSlotWindow::Initialize() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // A group still registered under this priority is dropped first, so that a repeated Initialize
    // starts from an empty one.
    hub.DeleteGroup(BUTTON_PRIORITY);
    hub.CreateGroup(BUTTON_PRIORITY, Bind(this, &AppBuyCardSlotWindow::OnSelectedButton), {},
                    Bind(this, &AppBuyCardSlotWindow::OnButtonStateChange),
                    Bind(this, &AppBuyCardSlotWindow::OnRepeatButton));
    if (CLOSE_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtontype::Close), CLOSE_BUTTON);
    if (MAX_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtontype::Max), MAX_BUTTON);
    for (const auto& [button, id] :
         {std::pair{MINUS_BUTTON, eButtontype::Minus}, std::pair{PLUS_BUTTON, eButtontype::Plus}}) {
        if (!button) continue;
        // Minus and Plus are registered with key repeat, and OnRepeatButton moves the count for
        // them. OnSelectedButton has no case for these two and returns at its default.
        hub.RegistButton({BUTTON_PRIORITY,
                          {.btn_pri = ToInt(id),
                           .button = button,
                           .act_type = AppButtonEvent::eButtonActionType::State,
                           .is_key_repeat = true,
                           .repeatType = AppButtonEvent::RepeatType::ACCELERATE}});
    }
    if (BUY_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtontype::Buy), BUY_BUTTON);

    m_slider = SLIDER ? SLIDER->GetComponentInChildren<Slider>() : nullptr;
    // Moving the slider by hand reaches the same method that SetSliderValue calls, so both ways
    // write the count and the labels alike.
    if (m_slider) m_slider->on_changed.Add(Bind(this, &AppBuyCardSlotWindow::OnSliderChanged));
    SetSupportCardNumMax();
    SetButtonActive(BUTTON_PRIORITY, ToInt(eButtontype::Minus), false);
    // What is left to buy: with a maximum of 20 and 15 already bought, the slider runs from 1 to
    // 5. At 20 bought this value is 0, and the range below is held at 1 to 1 so that its end never
    // lies under its start.
    m_slider_max_value = GetExpansionCount();
    if (m_slider)
        m_slider->SetRange(SLIDER_MIN_VALUE, static_cast<float>(std::max(m_slider_max_value, SLIDER_MIN_VALUE)));
    SetLabel(SLIDER_MAX_NUM, std::to_string(m_slider_max_value));
    SetLabel(TEXT, MsgWith(TEXT_PRICE, std::to_string(GetNeedGemCount())));
    // Kept over a repeated Initialize; Release is what drops it, and the next Initialize then
    // makes a new one.
    if (!m_request) m_request = Make<AppMenuHttpRequestExtendCardSlot>();
    m_now_slider_value = SLIDER_MIN_VALUE;
    // Writes the count and cost labels for the starting count of 1, so that they are filled before
    // the window opens. CountButtonUpDate follows because it reads the count set here.
    SetSliderValue(m_now_slider_value);
    CountButtonUpDate();
}

void AppBuyCardSlotWindow::SetSupportCardNumMax() {
    SetLabel(CURRENT_COUNT_NUMBER_TEXT, MsgWith(TEXT_LIMIT, std::to_string(GetSupportCardNumMax())));
}

void AppBuyCardSlotWindow::Open() {
    if (CLOSE_BUTTON) {
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Popup, BUTTON_PRIORITY,
                                                           CLOSE_BUTTON, false);
    }
    // Equal counts mean that no expansion is left to buy. The window itself is then made inactive,
    // and only a message box appears.
    if (GetNowExpansionCount() != GetMaxExpansionCount()) {
        AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
        return;
    }
    SetActive(false);
    const auto close = [](AppMessageBoxButton::eButtonID) {
        AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
        AppMessageBox::HideAll();
    };
    AppMessageBox::ShowYes(Msg(TEXT_ALL_BOUGHT_TITLE), Msg(TEXT_ALL_BOUGHT), Bind(this, close));
}

void AppBuyCardSlotWindow::Hide(Callback callback) {
    // The back key taken in Open is given back as soon as hiding starts, without waiting for the
    // callback.
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
    AppPopupBase::Hide(std::move(callback));
}

void AppBuyCardSlotWindow::SetButtonActive(int group_priority, int priority, bool active) {
    // The flag goes in twice, once as the button mode and once as itself, so a caller cannot set
    // the look and the enabled state apart.
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, group_priority, priority, active ? eButtonMode::Positive : eButtonMode::Negative, active, true, true,
        true);
}

void AppBuyCardSlotWindow::CountButtonUpDate() {
    // Plays the release animation on a button that is being switched off. Plus, for example, can
    // reach the end of its range while the finger is still on it.
    const auto release_look = [](const Ref<SceneObject>& button) {
        if (const auto com = button ? button->GetComponent<AppButton>() : nullptr) com->StartReleaseAnimation();
    };
    const bool minus = m_now_slider_value != SLIDER_MIN_VALUE;
    SetButtonActive(BUTTON_PRIORITY, ToInt(eButtontype::Minus), minus);
    if (!minus) release_look(MINUS_BUTTON);
    const bool plus = m_now_slider_value != m_slider_max_value;
    SetButtonActive(BUTTON_PRIORITY, ToInt(eButtontype::Plus), plus);
    if (!plus) release_look(PLUS_BUTTON);
    // Max needs gems for at least one slot. Buy, below, depends on the price alone and stays
    // active when the gems are short, because pressing it then is what opens the notice with the
    // way to the gem shop.
    const bool max = GetCanByCount() >= 1;
    SetButtonActive(BUTTON_PRIORITY, ToInt(eButtontype::Max), max);
    if (!max) release_look(MAX_BUTTON);
    // Nothing is sold at an unknown price.
    SetButtonActive(BUTTON_PRIORITY, ToInt(eButtontype::Buy), GetNeedGemCount() > 0);
}

void AppBuyCardSlotWindow::OnRepeatButton(AppButtonEvent::stEventInfo info) {
    // Letting go is reported as well, and without this test it would count as one more step.
    if (info.button_state == AppButtonEvent::eButtonState::Release) return;
    const auto id = static_cast<eButtontype>(info.priority);
    // Both steps are checked against their bound first, so the count stays within 1 and
    // m_slider_max_value however long a button is held.
    if (id == eButtontype::Minus && m_now_slider_value > SLIDER_MIN_VALUE) --m_now_slider_value;
    if (id == eButtontype::Plus && m_now_slider_value < m_slider_max_value) ++m_now_slider_value;
    SetSliderValue(m_now_slider_value);
    CountButtonUpDate();
}

void AppBuyCardSlotWindow::SetSliderValue(int value) {
    if (m_slider) m_slider->SetValue(static_cast<float>(value));
    // Called directly as well, so the count and the labels follow even when the window has no
    // slider.
    OnSliderChanged(static_cast<float>(value));
}

void AppBuyCardSlotWindow::OnSliderChanged(float value) {
    // The slider works in floats, so the value is rounded to the nearest whole count: 3.6 becomes
    // 4, and 0.4 becomes 0, which the lower bound lifts to 1.
    const int count = std::max(SLIDER_MIN_VALUE, static_cast<int>(std::lround(value)));
    SetLabel(BUY_COUNT_NUMBER_TEXT, Comma(count));
    SetLabel(USE_COUNT_NUMBER_TEXT, Comma(count * GetNeedGemCount()));
    // The rounded count is stored, so the number on the label is the one that Buy multiplies and
    // sends.
    m_now_slider_value = count;
}

void AppBuyCardSlotWindow::OnSelectedButton(AppButtonEvent::stEventInfo info) {
    switch (static_cast<eButtontype>(info.priority)) {
        case eButtontype::Buy: {
            if (GetNeedGemCount() <= 0) return;
            const int cost = m_now_slider_value * GetNeedGemCount();
            // Both kinds of gems count towards the cost. Three slots at 50 cost 150; with 100 free
            // and 40 paid gems that is more than 140, so the notice appears instead of the
            // confirmation.
            if (cost > GetFreeGems() + GetPaidGems()) return ShowNotEnoughGems();
            ShowBuyMessage(cost, m_now_slider_value);
            break;
        }
        case eButtontype::Max:
            if (GetNeedGemCount() <= 0) return;
            // Takes the smaller of what is left and what the gems pay for: with 12 left and gems
            // for 4 it gives 4. The outer bound keeps the count at 1 even if the gems pay for
            // none. The slider and the labels follow after the switch.
            m_now_slider_value = std::max(SLIDER_MIN_VALUE, std::min(m_slider_max_value, GetCanByCount()));
            CountButtonUpDate();
            break;
        case eButtontype::Close: AppCardSlotShop::Hidden(); break;
        default: return;
    }
    SetSliderValue(m_now_slider_value);
}

Ref<AppMenuGachaWindow> AppBuyCardSlotWindow::TakeWindow(Ref<SceneObject>& object, std::string_view path) {
    // The caller's member is passed by reference, so the window is loaded on its first use and
    // used again until Release gives it back. It stays inactive until it is shown.
    if (!object) {
        object = AppShareCacheObject::Instance().GetObject(path);
        if (object) object->SetActive(false);
    }
    return object ? object->GetComponent<AppMenuGachaWindow>() : nullptr;
}

void AppBuyCardSlotWindow::ShowBuyMessage(int gem_count, int cnt) {
    m_confirm_window = TakeWindow(m_confirm_window_obj, CONFIRM_WINDOW);
    if (!m_confirm_window) return;
    const int free = GetFreeGems();
    const int paid = GetPaidGems();
    // Free gems are reckoned first, and paid ones cover the rest. At a cost of 150 with 100 free
    // and 80 paid, from_paid is 50: the paid gems go from 80 to 30 and the free ones from 100 to
    // 0. The four cost texts show these pairs, paid before free. The split is for display; what is
    // set on the request is the count.
    const int from_paid = std::max(0, gem_count - free);
    const Ref<Sprite> gem = AppMenuIcon::GetGemIcon(AppMenuIcon::eIconSize::M);
    AppMenuGachaWindow::stSettingInfo info{
        .message = MsgWith(TEXT_CONFIRM, Msg(TEXT_GEMS)),
        .title_list = {MsgWith(TEXT_HELD, Msg(TEXT_PAID_GEMS)), MsgWith(TEXT_HELD, Msg(TEXT_FREE_GEMS))},
        .cost_icon_list = {gem, gem, gem, gem},
        .cost_text_list = {Comma(paid), Comma(paid - from_paid), Comma(free), Comma(std::max(0, free - gem_count))},
        .button_enable = true,
        .hide = false,
        .disp_sub_item = false,
        .sub_item_num = cnt,
    };
    m_confirm_window->Show(std::move(info), Bind(this, [this, cnt](int id) {
                               // The confirmation closes on every answer, but only BtnList goes on
                               // to the purchase. The count was captured when the window was
                               // shown, so the request carries the number that the player
                               // confirmed.
                               m_confirm_window->Hide();
                               if (id != ToInt(AppMenuGachaWindow::eButtonID::BtnList)) return;
                               m_request->SetExpansionNum(cnt);
                               m_request->Request(Bind(this, &AppBuyCardSlotWindow::OnSucces),
                                                  Bind(this, &AppBuyCardSlotWindow::OnError));
                           }));
}

void AppBuyCardSlotWindow::ShowNotEnoughGems() {
    m_not_enough_window = TakeWindow(m_not_enough_window_obj, NOTHING_WINDOW);
    if (!m_not_enough_window) return;
    const Ref<Sprite> gem = AppMenuIcon::GetGemIcon(AppMenuIcon::eIconSize::M);
    AppMenuGachaWindow::stSettingInfo info{
        .message = Msg(TEXT_GEMS_SHORT),
        .title_list = {MsgWith(TEXT_HELD, Msg(TEXT_PAID_GEMS)), MsgWith(TEXT_HELD, Msg(TEXT_FREE_GEMS))},
        .cost_icon_list = {gem, gem},
        .cost_text_list = {Comma(GetPaidGems()), Comma(GetFreeGems())},
        .button_enable = true,
    };
    m_not_enough_window->Show(std::move(info), Bind(this, [this](int id) {
                                  // Every other answer closes just this notice and leaves the slot
                                  // window with its count. BtnList closes the slot window too, and
                                  // the gem shop opens from the callback of the notice's hide.
                                  if (id != ToInt(AppMenuGachaWindow::eButtonID::BtnList))
                                      return m_not_enough_window->Hide();
                                  AppCardSlotShop::Hidden();
                                  m_not_enough_window->Hide(Bind(this, [] { AppGemShop::Show(); }));
                              }));
}

void AppBuyCardSlotWindow::OnSucces(const std::string&, const std::any&) {
    // Reads the limit from the user data again. The slider's range stays as Initialize set it,
    // because the slot window closes once the message is answered.
    SetSupportCardNumMax();
    AppMessageBox::HideAll();
    const auto close = [](AppMessageBoxButton::eButtonID) {
        AppMessageBox::HideAll();
        AppCardSlotShop::Hidden();
    };
    AppMessageBox::ShowYes(Msg(TEXT_BOUGHT_TITLE), MsgWith(TEXT_BOUGHT, std::to_string(m_now_slider_value)),
                           Bind(this, close));
}

void AppBuyCardSlotWindow::OnError(const std::string&, const std::any&) {
    // Only an error that leads to the title is acted on here; after any other the window stays
    // open with its count.
    if (m_request && m_request->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
}

void AppBuyCardSlotWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
    AppShareCacheObject& cache = AppShareCacheObject::Instance();
    // The menus are released while the objects that carry them still exist, and only then do the
    // objects go back to the cache. Windows that were never opened are null and are passed over.
    for (auto* pair : {&m_not_enough_window, &m_confirm_window}) {
        if (*pair) (*pair)->Release();
    }
    if (m_not_enough_window_obj) cache.DeleteObject(std::exchange(m_not_enough_window_obj, nullptr));
    if (m_confirm_window_obj) cache.DeleteObject(std::exchange(m_confirm_window_obj, nullptr));
    m_not_enough_window = nullptr;
    m_confirm_window = nullptr;
    if (const auto request = std::exchange(m_request, nullptr)) request->Release();
}

} // namespace Shop
