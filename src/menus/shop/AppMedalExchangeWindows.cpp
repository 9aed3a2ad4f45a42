/*
 * Exchanges medals or another trade currency for a good in two stacked popups. The count window
 * keeps a copy of the good, lets the player choose how many, and hands the good, the count and the
 * currency to the confirmation, whose two callbacks either send the request or just close the
 * confirmation. SetExchangeCurrency has to run before Initialize, which writes the currency's name
 * into labels and fetches its sprite. Show and Hide then frame each good: Show fills the window,
 * and Hide drops the copy and the pictures. A successful exchange closes both windows, while a
 * refusal with its own message leaves them standing.
 */
#include "menus/shop/AppMedalExchangeWindows.h"

#include <algorithm>
#include <cmath>

#include "app/AppApplicationManager.h"
#include "app/AppMenuHelper.h"
#include "app/cache/AppShareCacheObject.h"
#include "app/hierarchy/AppHierarchy.h"
#include "app/room/AppRoomManager.h"
#include "base/Format.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/controls/Slider.h"
#include "framework/gui/vqComponents.h"
#include "menus/gacha/ShopTexts.h"
#include "menus/shop/AppMenuMedalExchangeRoomControl.h"
#include "menus/supportcard/AppSupportCardIconTableViewLayout.h"
#include "storage/AppLocalize.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/user/AppUserDataHelper.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/icon/AppMenuIcon.h"
#include "ui/icon/AppMenuItemManager.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(Shop::AppMedalExchangeConfirmWindow);
REGISTER_TYPE(Shop::AppMedalExchangeChoiceCountWindow);

namespace Shop {

namespace {

using AppDataConst::eItemKind;
using eButtonMode = AppButtonStyleEvent::eButtonMode;
using eCode = AppHttpResult::eCode;

constexpr char CONFIRM_WINDOW[] = "Blueprints/Shop/GemShop/MedalExchangeConfirmationWindow";
constexpr auto CURRENCY_ICON_SIZE = AppAssetBundleSpriteCache::eIconSize::S;

// TEXT_COST to TEXT_LEFT and TEXT_CAUTION are filled with the currency's name through MsgWith.
// TEXT_REMAINING is a pattern into which SetRemaining puts a number, and TEXT_MEDALS_SHORT and
// TEXT_GOOD_GONE explain refusals by the server.
constexpr int TEXT_COST = 5102;
constexpr int TEXT_HELD = 5103;
constexpr int TEXT_EXCHANGE = 5104;
constexpr int TEXT_LEFT = 5105;
constexpr int TEXT_MEDALS_SHORT = 5106;
constexpr int TEXT_CAUTION = 5107;
constexpr int TEXT_GOOD_GONE = 5108;
constexpr int TEXT_DONE_TITLE = 3066;
constexpr int TEXT_DONE = 3067;
constexpr int TEXT_REMAINING = 3078;

// The two colors of the held amount, switched by AlertMedalShort: the first while the chosen count
// costs more than is held, the second otherwise.
constexpr Color SHORT_COLOR{0.77f, 0.14f, 0.34f, 1};
constexpr Color HELD_COLOR{0.11f, 0.09f, 0.25f, 1};

using ShopTexts::Msg;
using ShopTexts::MsgWith;
using ShopTexts::SetLabel;

// For components, which are switched through their scene object; the overload below takes the
// scene object itself. Both ignore a null reference.
template <class Part>
void SetShown(const Ref<Part>& part, bool shown) {
    if (part) part->GetSceneObject()->SetActive(shown);
}

void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

/// The good's picture: a card in its cell, without a button, or an item's icon.
Ref<AppSupportCardIconTableViewLayout> ShowGood(const AppMedalExchangeListData& data,
                                                const Ref<AppSupportCardIconTableViewLayout>& card_image,
                                                const Ref<vqGui::vqImageComponent>& item_image) {
    // Both pictures are switched every time, so a window that showed a card before and now shows
    // an item doesn't keep the old card.
    SetShown(card_image, data.IsCard());
    SetShown(item_image, !data.IsCard());
    if (data.IsCard() && card_image) {
        AppSupportCardIconTableViewLayout::stSettingInfo info;
        info.btn_group_pri = -1;
        info.support_card_detail_data = data.GetCardDetailData();
        card_image->Initialize(AppSupportCardIconTableViewLayout::eViewMode::Normal, info, false);
        // Only a filled card cell is returned, because it has to be released later. For an item
        // the result is null, and the caller has nothing to release.
        return card_image;
    }
    if (item_image) {
        item_image->SetSprite(AppMenuIcon::GetItemIcon(static_cast<eItemKind>(data.GetItemKind()), data.GetItemID(),
                                                       AppMenuIcon::eIconSize::M));
    }
    return nullptr;
}

} // namespace

// The exchange's request

bool AppMenuHttpRequestMedalExchange::Request(Callback success_method, Callback error_method) {
    // The three numbers are copied into the request only on sending, so their setters have to be
    // called before Request.
    m_request->SetTradeId(m_trade_id);
    m_request->SetTradeItemId(m_trade_item_id);
    m_request->SetTradeNum(m_trade_num);
    return SendInFront(std::move(success_method), std::move(error_method));
}

bool AppMenuHttpRequestMedalExchange::CheckApplicationError() {
    // A refusal that the exchange has no words for leaves both windows as they were, so that the player may cancel or
    // try again; one that leads elsewhere has been dealt with by the sequencer.
    if (!IsMenuError()) return EndWithoutCallback(m_error_type);
    // Two refusals have words of their own: too few medals, and a good that is gone. Both are
    // shown as Normal errors, whereas OnError changes to the title only for ChangeTitleRoom.
    if (m_error_str == eCode::E1128) return ShowErrorBox(eErrTypeID::Normal, TEXT_MEDALS_SHORT);
    if (m_error_str == eCode::E1130) return ShowErrorBox(eErrTypeID::Normal, TEXT_GOOD_GONE);
    return EndWithoutCallback(eErrTypeID::Normal);
}

// The confirmation

void AppMedalExchangeConfirmWindow::Describe(Fields<AppMedalExchangeConfirmWindow>& fields) {
    using W = AppMedalExchangeConfirmWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("CANCEL_BUTTON", &W::CANCEL_BUTTON);
    fields.Add("OK_BUTTON", &W::OK_BUTTON);
    fields.Add("CHANGE_COUNT", &W::CHANGE_COUNT);
    fields.Add("COUNT_PER_PIECE", &W::COUNT_PER_PIECE);
    fields.Add("USE_MEDAL", &W::USE_MEDAL);
    fields.Add("MEDAL", &W::MEDAL);
    fields.Add("ITEM_NAME", &W::ITEM_NAME);
    fields.Add("ITEM_IMAGE", &W::ITEM_IMAGE);
    fields.Add("CARD_IMAGE", &W::CARD_IMAGE);
    fields.Add("EXCHG_TEXT", &W::EXCHG_TEXT);
    fields.Add("EXCHG_COST_TEXT", &W::EXCHG_COST_TEXT);
    fields.Add("EXCHG_REMAIN_POSSESION_TEXT", &W::EXCHG_REMAIN_POSSESION_TEXT);
    fields.Add("EXCHG_COST_IMAGE", &W::EXCHG_COST_IMAGE);
    fields.Add("EXCHG_REMAIN_POSSESION_IMAGE", &W::EXCHG_REMAIN_POSSESION_IMAGE);
}

void AppMedalExchangeConfirmWindow::Initialize() {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    // Clears what an earlier Initialize may have registered. This window has a group of its own,
    // apart from that of the count window beneath it.
    hub.DeleteGroup(BUTTON_PRIORITY);
    hub.CreateGroup(BUTTON_PRIORITY, Bind(this, &AppMedalExchangeConfirmWindow::OnSelectedButton));
    if (CANCEL_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtonType::Cancel), CANCEL_BUTTON);
    if (OK_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtonType::OK), OK_BUTTON);
}

// Fills the window for one good and count. SetExchangeCurrency has to come first, since the trade
// type decides which currency sprite is fetched.
void AppMedalExchangeConfirmWindow::SetData(const AppMedalExchangeListData& data, int count, int user_rare_medal,
                                            const std::string& currency_text) {
    constexpr auto comma = &AppMedalExchangeChoiceCountWindow::GetCommaNumberString;
    // The card cell is kept so that ReleaseImage can release it on hiding; for an item m_icon is
    // null.
    m_icon = ShowGood(data, CARD_IMAGE, ITEM_IMAGE);
    SetLabel(ITEM_NAME, data.GetItemText());
    SetLabel(CHANGE_COUNT, comma(count));
    SetLabel(COUNT_PER_PIECE, std::to_string(data.GetItemAmount()));
    SetLabel(USE_MEDAL, comma(count * data.GetItemPrice()));
    // What would be left after the exchange: with 1,000 medals, a price of 200 and a count of 3,
    // the cost is 600 and 400 remain.
    SetLabel(MEDAL, comma(user_rare_medal - count * data.GetItemPrice()));
    // Fetched once for each showing. Hide empties the sprite, so the next SetData fetches the one
    // for the trade type set by then.
    if (!m_currency_sprite) {
        m_currency_sprite =
            AppMenuMedalExchangeRoomControl::GetCurrencySprite(m_exchange_trade_type, CURRENCY_ICON_SIZE);
        for (const auto& image : {EXCHG_COST_IMAGE, EXCHG_REMAIN_POSSESION_IMAGE}) {
            if (image) image->SetSprite(m_currency_sprite);
        }
    }
    SetLabel(EXCHG_TEXT, MsgWith(TEXT_EXCHANGE, currency_text));
    SetLabel(EXCHG_COST_TEXT, MsgWith(TEXT_COST, currency_text));
    SetLabel(EXCHG_REMAIN_POSSESION_TEXT, MsgWith(TEXT_LEFT, currency_text));
}

void AppMedalExchangeConfirmWindow::Show(Callback on_buy, Callback on_cancel) {
    // Replaced on every showing, so OK and Cancel act for the good that is shown now. Both must be
    // callable, as OnSelectedButton calls them without a test.
    m_on_buy = std::move(on_buy);
    m_on_cancel = std::move(on_cancel);
    if (CANCEL_BUTTON) {
        // MostPopup is a different slot from the Popup one that the count window uses, so that
        // window's own back key registration stays in place beneath this one.
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::MostPopup, BUTTON_PRIORITY,
                                                           CANCEL_BUTTON, false);
    }
    SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

void AppMedalExchangeConfirmWindow::OnSelectedButton(AppButtonEvent::stEventInfo info) {
    // Neither button closes the window by itself. The count window's callbacks decide: cancel
    // hides it at once, while buy leaves it open until the exchange has succeeded.
    if (info.priority == ToInt(eButtonType::OK)) m_on_buy();
    if (info.priority == ToInt(eButtonType::Cancel)) m_on_cancel();
}

void AppMedalExchangeConfirmWindow::Hide(Callback callback) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::MostPopup);
    AppPopupBase::Hide(std::move(callback));
    // The pictures are released right after the hide has been started, not in its callback.
    ReleaseImage();
}

void AppMedalExchangeConfirmWindow::ReleaseImage() {
    // The exchange empties m_icon first, so a second hide doesn't release the same card cell
    // again.
    if (const auto icon = std::exchange(m_icon, nullptr)) icon->Release();
    DeleteCurrencyImage();
}

void AppMedalExchangeConfirmWindow::DeleteCurrencyImage() {
    // Each fetched sprite is given back once, since the member is null afterwards. The type and
    // size must be those it was fetched with, so the trade type may not change between SetData and
    // Hide.
    if (std::exchange(m_currency_sprite, nullptr))
        AppMenuMedalExchangeRoomControl::DeleteCurrencySprite(m_exchange_trade_type, CURRENCY_ICON_SIZE);
}

// Ends the popup and its buttons only; the object that carries it belongs to the count window,
// which gives it back to the cache.
void AppMedalExchangeConfirmWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
}

// The count

void AppMedalExchangeChoiceCountWindow::Describe(Fields<AppMedalExchangeChoiceCountWindow>& fields) {
    using W = AppMedalExchangeChoiceCountWindow;
    fields.Inherit<AppPopupBase>();
    fields.Add("CLOSE_BUTTON", &W::CLOSE_BUTTON);
    fields.Add("CHANGE_BUTTON", &W::CHANGE_BUTTON);
    fields.Add("MAX_BUTTON", &W::MAX_BUTTON);
    fields.Add("MINUS_BUTTON", &W::MINUS_BUTTON);
    fields.Add("PLUS_BUTTON", &W::PLUS_BUTTON);
    fields.Add("CARD_NAME", &W::CARD_NAME);
    fields.Add("SLIDER", &W::SLIDER);
    fields.Add("BUY_COUNT_NUMBER_TEXT", &W::BUY_COUNT_NUMBER_TEXT);
    fields.Add("BUY_COUNT_PER_PIECE", &W::BUY_COUNT_PER_PIECE);
    fields.Add("USE_COUNT_NUMBER_TEXT", &W::USE_COUNT_NUMBER_TEXT);
    fields.Add("HAVE_COUNT_NUMBER_TEXT", &W::HAVE_COUNT_NUMBER_TEXT);
    fields.Add("MAX_NUM", &W::MAX_NUM);
    fields.Add("PRICE", &W::PRICE);
    fields.Add("ITEM_IMAGE", &W::ITEM_IMAGE);
    fields.Add("CARD_IMAGE", &W::CARD_IMAGE);
    fields.Add("ALERT", &W::ALERT);
    fields.Add("EXCHG_CAUTION_TEXT", &W::EXCHG_CAUTION_TEXT);
    fields.Add("EXCHG_COST_TEXT", &W::EXCHG_COST_TEXT);
    fields.Add("EXCHG_POSSESION_TEXT", &W::EXCHG_POSSESION_TEXT);
    fields.Add("EXCHG_COST_IMAGE", &W::EXCHG_COST_IMAGE);
    fields.Add("EXCHG_POSSESION_IMAGE", &W::EXCHG_POSSESION_IMAGE);
}

// To be called before Initialize: the caution, cost and held labels get the currency's name there
// and are not written again by Show.
void AppMedalExchangeChoiceCountWindow::SetExchangeCurrency(AppDataConst::eTradeType trade_type,
                                                            std::string currency_text) {
    m_exchange_trade_type = trade_type;
    m_currency_text = std::move(currency_text);
}

std::string AppMedalExchangeChoiceCountWindow::GetCommaNumberString(int num) {
    return ShopTexts::Comma(num);
}

// Asks for the held amount anew on each call, so the labels and the comparison with the cost use
// the present number.
int AppMedalExchangeChoiceCountWindow::GetUserRareMedal() const {
    return AppMenuItemHelper::GetPossessionItemNum(
        AppMenuMedalExchangeRoomControl::GetCurrencyItemId(m_exchange_trade_type));
}

void AppMedalExchangeChoiceCountWindow::Initialize(Callback on_change_ended, Callback on_change_cancel) {
    // Both callbacks are kept for all later showings: one follows a finished exchange, the other a
    // closing without one.
    m_on_change_ended = std::move(on_change_ended);
    m_on_change_cancel = std::move(on_change_cancel);
    AppUserDataHelper::LoadUserSupportCardDataList(true, true);

    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    hub.DeleteGroup(BUTTON_PRIORITY);
    hub.CreateGroup(BUTTON_PRIORITY, Bind(this, &AppMedalExchangeChoiceCountWindow::OnSelectedButton), {},
                    Bind(this, &AppMedalExchangeChoiceCountWindow::OnButtonStateChange),
                    Bind(this, &AppMedalExchangeChoiceCountWindow::OnRepeatButton));
    if (CLOSE_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtontype::Close), CLOSE_BUTTON);
    if (MAX_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtontype::Max), MAX_BUTTON);
    // Looked up once and kept, because SetRemaining fills the pattern again at every change of the
    // count.
    m_remining_cnt_text = Msg(TEXT_REMAINING);
    for (const auto& [button, id] :
         {std::pair{MINUS_BUTTON, eButtontype::Minus}, std::pair{PLUS_BUTTON, eButtontype::Plus}}) {
        if (!button) continue;
        // Minus and Plus repeat at an even pace and are handled in OnRepeatButton;
        // OnSelectedButton returns at its default for them.
        hub.RegistButton({BUTTON_PRIORITY,
                          {.btn_pri = ToInt(id),
                           .button = button,
                           .act_type = AppButtonEvent::eButtonActionType::State,
                           .is_key_repeat = true,
                           .repeatType = AppButtonEvent::RepeatType::NORMAL}});
    }
    if (CHANGE_BUTTON) hub.RegistButton(BUTTON_PRIORITY, ToInt(eButtontype::Change), CHANGE_BUTTON);
    SetLabel(EXCHG_CAUTION_TEXT, MsgWith(TEXT_CAUTION, m_currency_text));
    SetLabel(EXCHG_COST_TEXT, MsgWith(TEXT_COST, m_currency_text));
    SetLabel(EXCHG_POSSESION_TEXT, MsgWith(TEXT_HELD, m_currency_text));
    InitCurrencyImage();

    m_confirmation_window_obj = AppShareCacheObject::Instance().GetObject(CONFIRM_WINDOW);
    if (m_confirmation_window_obj) {
        // The confirmation is loaded along with this window and stays inactive until Change is
        // pressed. If it can't be loaded, m_confirmation_window stays null and Change does
        // nothing.
        AppHierarchy::RegistMenu(m_confirmation_window_obj, AppUIHelper::eRectTransformType::StretchFill, false);
        m_confirmation_window_obj->SetActive(false);
        m_confirmation_window = m_confirmation_window_obj->GetComponent<AppMedalExchangeConfirmWindow>();
        if (m_confirmation_window) m_confirmation_window->Initialize();
    }
    m_request = Make<AppMenuHttpRequestMedalExchange>();
    m_slider = SLIDER ? SLIDER->GetComponentInChildren<Slider>() : nullptr;
    // The window has no good yet, so it stays inactive until Show brings one.
    SetActive(false);
}

void AppMedalExchangeChoiceCountWindow::InitCurrencyImage() {
    // Initialize and Show both come here. The first Show finds the sprite already fetched, while a
    // Show after a Hide, which gave it back, fetches it again.
    if (m_currency_sprite) return;
    m_currency_sprite = AppMenuMedalExchangeRoomControl::GetCurrencySprite(m_exchange_trade_type, CURRENCY_ICON_SIZE);
    for (const auto& image : {EXCHG_COST_IMAGE, EXCHG_POSSESION_IMAGE}) {
        if (image) image->SetSprite(m_currency_sprite);
    }
}

void AppMedalExchangeChoiceCountWindow::Show(const AppMedalExchangeListData& data) {
    // A copy, because the buttons and the request need the good long after this call has returned.
    m_medal_data = std::make_unique<AppMedalExchangeListData>(data);
    InitCurrencyImage();
    SetLabel(CARD_NAME, data.GetItemText());
    // A member in spite of its spelling: it is set for each good to the number of exchanges still
    // open, and it bounds Plus and Max.
    SLIDER_MAX_VALUE = data.GetRemainingExchangeCount();
    m_now_slider_value = SLIDER_MIN_VALUE;
    if (m_slider) {
        // The count follows the buttons alone; the slider shows it.
        m_slider->SetRange(SLIDER_MIN_VALUE, static_cast<float>(std::max(SLIDER_MAX_VALUE, SLIDER_MIN_VALUE)));
        m_slider->SetValue(SLIDER_MIN_VALUE);
        m_slider->SetEnabled(false);
    }
    // The remaining number already leaves out the chosen count: with 5 exchanges open and the
    // starting count of 1 it shows 4.
    SetRemaining(SLIDER_MAX_VALUE - m_now_slider_value);
    const int medals = GetUserRareMedal();
    SetLabel(HAVE_COUNT_NUMBER_TEXT, GetCommaNumberString(medals));
    // The count starts at 1, so the price of a single exchange is enough for this comparison;
    // Refresh later multiplies it by the count.
    SetShown(ALERT, medals < data.GetItemPrice());
    SetLabel(PRICE, GetCommaNumberString(data.GetItemPrice()));
    ShowGood(data, CARD_IMAGE, ITEM_IMAGE);
    SetLabel(BUY_COUNT_NUMBER_TEXT, GetCommaNumberString(1));
    SetLabel(USE_COUNT_NUMBER_TEXT, GetCommaNumberString(data.GetItemPrice()));
    SetLabel(BUY_COUNT_PER_PIECE, std::to_string(data.GetItemAmount()));
    // The count starts at its lower bound, so Minus is off from the beginning, and with a single
    // exchange left Plus is off too.
    SetButtonActive(ToInt(eButtontype::Minus), false);
    SetButtonActive(ToInt(eButtontype::Plus), SLIDER_MAX_VALUE != 1);
    if (CLOSE_BUTTON) {
        AppApplicationManager::RegistBackKeyCallbackButton(AppBackKey::eProcessPriId::Popup, BUTTON_PRIORITY,
                                                           CLOSE_BUTTON, false);
    }
    SetActive(true);
    AppPopupBase::Show(eFilterType::Alpha, eRectTransformType::Center);
}

/// What remains after the chosen count.
void AppMedalExchangeChoiceCountWindow::SetRemaining(int remaining) {
    SetLabel(MAX_NUM, Format(m_remining_cnt_text, std::to_string(remaining)));
}

void AppMedalExchangeChoiceCountWindow::SetButtonActive(int priority, bool active) {
    AppButtonEventManager::Instance().ButtonStyleEvent().SetStyleButtonModeEnableRate(
        false, BUTTON_PRIORITY, priority, active ? eButtonMode::Positive : eButtonMode::Negative, active, true, true,
        true);
}

void AppMedalExchangeChoiceCountWindow::OnSelectedButton(AppButtonEvent::stEventInfo info) {
    // ReleaseImage drops the good on hiding, so a press that still arrives afterwards ends here
    // instead of reaching an empty pointer.
    if (!m_medal_data) return;
    switch (static_cast<eButtontype>(info.priority)) {
        // The callback is passed as a copy, so the member is still there for the next good.
        case eButtontype::Close: Hide(m_on_change_cancel); return;
        case eButtontype::Max:
            // All the good has left; a count that the medals don't cover is told by the refresh, and Change waits.
            m_now_slider_value = SLIDER_MAX_VALUE;
            Refresh();
            return;
        case eButtontype::Change: {
            if (!m_confirmation_window) return;
            // Set before SetData, which picks the currency sprite by this trade type.
            m_confirmation_window->SetExchangeCurrency(m_exchange_trade_type);
            m_confirmation_window->SetData(*m_medal_data, m_now_slider_value, GetUserRareMedal(), m_currency_text);
            // The buy step runs only when OK is pressed. It reads the good and the count from this
            // window, which stays open beneath the confirmation and keeps both until Hide.
            const auto buy = [this] {
                m_request->SetTradeId(m_medal_data->GetTradeID());
                m_request->SetTradeItemId(m_medal_data->GetTradeItemID());
                m_request->SetTradeNum(m_now_slider_value);
                m_request->Request(Bind(this, &AppMedalExchangeChoiceCountWindow::OnSucces),
                                   Bind(this, &AppMedalExchangeChoiceCountWindow::OnError));
            };
            const auto cancel = [this] { m_confirmation_window->Hide(); };
            // Closing the confirmation by cancel leaves this window with its good and count, so
            // the player can choose again.
            m_confirmation_window->Show(Callback(Bind(this, buy)), Callback(Bind(this, cancel)));
            return;
        }
        default: return;
    }
}

void AppMedalExchangeChoiceCountWindow::OnRepeatButton(AppButtonEvent::stEventInfo info) {
    // The release of a button isn't a step, and without a good there is nothing to count.
    if (info.button_state == AppButtonEvent::eButtonState::Release || !m_medal_data) return;
    const auto id = static_cast<eButtontype>(info.priority);
    // With 5 exchanges open, Plus stops at 5 and Minus at 1. Refresh runs even when the count
    // didn't move, which only writes the same values again.
    if (id == eButtontype::Minus && m_now_slider_value > SLIDER_MIN_VALUE) --m_now_slider_value;
    if (id == eButtontype::Plus && m_now_slider_value < SLIDER_MAX_VALUE) ++m_now_slider_value;
    Refresh();
}

// Brings everything that depends on the count up to date. It reads m_medal_data without a test, so
// callers have to make sure that a good is held, as both button handlers do.
void AppMedalExchangeChoiceCountWindow::Refresh() {
    SetRemaining(SLIDER_MAX_VALUE - m_now_slider_value);
    if (m_slider) m_slider->SetValue(static_cast<float>(m_now_slider_value));
    SetLabel(BUY_COUNT_NUMBER_TEXT, GetCommaNumberString(m_now_slider_value));
    SetLabel(USE_COUNT_NUMBER_TEXT, GetCommaNumberString(m_medal_data->GetItemPrice() * m_now_slider_value));
    // With 900 medals at a price of 200, a count of 4 costs 800 and is covered; a count of 5 costs
    // 1,000 and raises the alert. Going back to 4 clears it again.
    AlertMedalShort(GetUserRareMedal() < m_medal_data->GetItemPrice() * m_now_slider_value);
    // Gives a button its release animation when the count reaches the end that it moves towards,
    // which may happen while it is still held.
    const auto release_look = [](const Ref<SceneObject>& button) {
        if (const auto com = button ? button->GetComponent<AppButton>() : nullptr) com->StartReleaseAnimation();
    };
    if (m_now_slider_value == SLIDER_MIN_VALUE) release_look(MINUS_BUTTON);
    SetButtonActive(ToInt(eButtontype::Minus), m_now_slider_value != SLIDER_MIN_VALUE);
    if (m_now_slider_value == SLIDER_MAX_VALUE) release_look(PLUS_BUTTON);
    SetButtonActive(ToInt(eButtontype::Plus), m_now_slider_value != SLIDER_MAX_VALUE);
}

// The alert, the color of the held amount and the Change button move together, so an amount shown
// as too small can't be sent on by Change.
void AppMedalExchangeChoiceCountWindow::AlertMedalShort(bool short_of_medals) {
    SetShown(ALERT, short_of_medals);
    if (HAVE_COUNT_NUMBER_TEXT) HAVE_COUNT_NUMBER_TEXT->color = short_of_medals ? SHORT_COLOR : HELD_COLOR;
    SetButtonActive(ToInt(eButtontype::Change), !short_of_medals);
}

void AppMedalExchangeChoiceCountWindow::OnSucces(const std::string&, const std::any&) {
    AppMessageBox::HideAll();
    // Both windows stay until the message is answered. This window then closes with the callback
    // for a finished exchange, and the confirmation closes without one.
    const auto close = [this](AppMessageBoxButton::eButtonID) {
        AppMessageBox::HideAll();
        Hide(m_on_change_ended);
        if (m_confirmation_window) m_confirmation_window->Hide();
    };
    AppMessageBox::ShowYes(Msg(TEXT_DONE_TITLE), Msg(TEXT_DONE), Bind(this, close));
}

void AppMedalExchangeChoiceCountWindow::OnError(const std::string&, const std::any&) {
    // Only an error that leads to the title changes the room; otherwise both windows stay as they
    // are.
    if (m_request && m_request->GetErrorType() == AppMenuReqHttpFlowBase::eErrTypeID::ChangeTitleRoom)
        AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title);
}

void AppMedalExchangeChoiceCountWindow::Hide(Callback callback) {
    AppApplicationManager::ReleaseBackKeyCallback(AppBackKey::eProcessPriId::Popup);
    AppPopupBase::Hide(std::move(callback));
    // Runs straight after the hide has been started, so the callback must not count on the good
    // still being held here.
    ReleaseImage();
}

void AppMedalExchangeChoiceCountWindow::ReleaseImage() {
    // Comes first so that the next good doesn't inherit the alert color or an inactive Change
    // button from this one.
    AlertMedalShort(false);
    // The good itself tells whether the card cell was filled, so this test has to come before the
    // copy is dropped.
    if (m_medal_data && m_medal_data->IsCard() && CARD_IMAGE) CARD_IMAGE->Release();
    m_medal_data = nullptr;
    DeleteCurrencyImage();
}

void AppMedalExchangeChoiceCountWindow::DeleteCurrencyImage() {
    // Does nothing when the sprite has already been given back. The trade type must still be the
    // one it was fetched for, so a new currency may be set only while no sprite is held.
    if (std::exchange(m_currency_sprite, nullptr))
        AppMenuMedalExchangeRoomControl::DeleteCurrencySprite(m_exchange_trade_type, CURRENCY_ICON_SIZE);
}

void AppMedalExchangeChoiceCountWindow::Release() {
    AppPopupBase::Release();
    AppButtonEventManager::Instance().DeleteGroup(BUTTON_PRIORITY);
    // The confirmation is released while its object still exists; the object then goes back to the
    // cache, and the menu reference is cleared last.
    if (m_confirmation_window) m_confirmation_window->Release();
    if (m_confirmation_window_obj)
        AppShareCacheObject::Instance().DeleteObject(std::exchange(m_confirmation_window_obj, nullptr));
    m_confirmation_window = nullptr;
    // The member is emptied before the request is released, so OnError, which tests m_request,
    // would find null from here on.
    if (const auto request = std::exchange(m_request, nullptr)) request->Release();
}

} // namespace Shop
