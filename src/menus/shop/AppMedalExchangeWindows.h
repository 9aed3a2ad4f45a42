/*
 * Declares the two popups and the request that carry a good from choosing a count to sending the
 * exchange. The choice window is shown for one good and holds the count, the confirm window and
 * the request as members, so the whole flow hangs on it. The confirm window answers through one of
 * two callbacks, buy or cancel, and the choice window answers its owner in the same way, through
 * the pair given to Initialize. Each window is told its medal through SetExchangeCurrency, and
 * both start out with the Normal type.
 */
#pragma once

#include <memory>
#include <string>

#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/requests/ShopRequests.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"

class AppSupportCardIconTableViewLayout;
class Slider;
class Sprite;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

namespace Shop {

class AppMedalExchangeListData;

/// Sends one exchange. A refusal that the player can answer, medals short or the good gone, says so and keeps the
/// windows; any other shows its code and follows where it leads.
class AppMenuHttpRequestMedalExchange : public AppMenuReqHttpFlow<AppHttpRequestTradeExecute> {
public:
    // The two ids and the number all start at 0, which names no chosen good, so they have to be
    // set before Request is called.
    void SetTradeId(int trade_id) { m_trade_id = trade_id; }
    void SetTradeItemId(int trade_item_id) { m_trade_item_id = trade_item_id; }
    void SetTradeNum(int trade_num) { m_trade_num = trade_num; }
    bool Request(Callback success_method, Callback error_method);

private:
    bool CheckApplicationError() override;

    int m_trade_id = 0;
    int m_trade_item_id = 0;
    int m_trade_num = 0;
};

/// Shows an exchange before it is sent: the good and how many, the medals it spends and those left.
class AppMedalExchangeConfirmWindow : public AppPopupBase {
public:
    // A different number from the choice window's 335, so that buttons registered under the two
    // constants don't mix.
    static constexpr int BUTTON_PRIORITY = 338;

    enum class eButtonType { OK, Cancel };

    static void Describe(Fields<AppMedalExchangeConfirmWindow>& fields);

    void Initialize();
    void SetExchangeCurrency(AppDataConst::eTradeType trade_type) { m_exchange_trade_type = trade_type; }
    void SetData(const AppMedalExchangeListData& data, int count, int user_rare_medal,
                 const std::string& currency_text);
    using AppPopupBase::Show;
    // A Show declared here would hide every overload of the base under C++ name lookup. The using
    // line above keeps them callable on this class too.
    void Show(Callback on_buy, Callback on_cancel);
    void Hide(Callback callback = {}) override;
    void Release() override;

private:
    void OnSelectedButton(AppButtonEvent::stEventInfo info);
    void ReleaseImage();
    void DeleteCurrencyImage();

    Ref<SceneObject> CANCEL_BUTTON;
    Ref<SceneObject> OK_BUTTON;
    Ref<vqGui::AppTextComponent> CHANGE_COUNT;
    Ref<vqGui::AppTextComponent> COUNT_PER_PIECE;
    Ref<vqGui::AppTextComponent> USE_MEDAL;
    Ref<vqGui::AppTextComponent> MEDAL;
    Ref<vqGui::AppTextComponent> ITEM_NAME;
    Ref<vqGui::vqImageComponent> ITEM_IMAGE;
    Ref<AppSupportCardIconTableViewLayout> CARD_IMAGE;
    Ref<vqGui::AppTextComponent> EXCHG_TEXT;
    Ref<vqGui::AppTextComponent> EXCHG_COST_TEXT;
    Ref<vqGui::AppTextComponent> EXCHG_REMAIN_POSSESION_TEXT;
    Ref<vqGui::vqImageComponent> EXCHG_COST_IMAGE;
    Ref<vqGui::vqImageComponent> EXCHG_REMAIN_POSSESION_IMAGE;

    AppDataConst::eTradeType m_exchange_trade_type = AppDataConst::eTradeType::Normal;
    Ref<Sprite> m_currency_sprite;
    Ref<AppSupportCardIconTableViewLayout> m_icon;
    Callback m_on_buy;
    Callback m_on_cancel;
};

/// Chooses how many times to exchange a good, within the exchanges left and against the medals held.
class AppMedalExchangeChoiceCountWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRIORITY = 335;
    static constexpr int SLIDER_MIN_VALUE = 1;

    enum class eButtontype { Close, Max, Minus, Plus, Change, Icon };

    static void Describe(Fields<AppMedalExchangeChoiceCountWindow>& fields);

    // The room disables its table after it shows this window, and enables it again in both of
    // these callbacks. A way out of the window that calls neither would leave the list disabled.
    // The first also makes the room fetch the list again, so it belongs to a finished exchange and
    // the second to one given up.
    void Initialize(Callback on_change_ended, Callback on_change_cancel);
    void SetExchangeCurrency(AppDataConst::eTradeType trade_type, std::string currency_text);
    using AppPopupBase::Show;
    void Show(const AppMedalExchangeListData& data);
    void Hide(Callback callback = {}) override;
    void Release() override;

    int GetCount() const { return m_now_slider_value; }
    int GetUserRareMedal() const;
    /// How both windows write medals and counts: with thousands separators.
    static std::string GetCommaNumberString(int num);

private:
    void OnSelectedButton(AppButtonEvent::stEventInfo info);
    void OnRepeatButton(AppButtonEvent::stEventInfo info);
    // This handler and the next ignore their events, so the count doesn't change through either of
    // them.
    void OnButtonStateChange(AppButtonEvent::stEventInfo) {}
    void OnSliderChanged(float) {}
    void Refresh();
    void SetRemaining(int remaining);
    void AlertMedalShort(bool short_of_medals);
    void InitCurrencyImage();
    void ReleaseImage();
    void DeleteCurrencyImage();
    void SetButtonActive(int priority, bool active);
    void OnSucces(const std::string& error, const std::any& data);
    void OnError(const std::string& error, const std::any& data);

    Ref<SceneObject> CLOSE_BUTTON;
    Ref<SceneObject> CHANGE_BUTTON;
    Ref<SceneObject> MAX_BUTTON;
    Ref<SceneObject> MINUS_BUTTON;
    Ref<SceneObject> PLUS_BUTTON;
    Ref<vqGui::AppTextComponent> CARD_NAME;
    Ref<SceneObject> SLIDER;
    Ref<vqGui::AppTextComponent> BUY_COUNT_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> BUY_COUNT_PER_PIECE;
    Ref<vqGui::AppTextComponent> USE_COUNT_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> HAVE_COUNT_NUMBER_TEXT;
    Ref<vqGui::AppTextComponent> MAX_NUM;
    Ref<vqGui::AppTextComponent> PRICE;
    Ref<vqGui::vqImageComponent> ITEM_IMAGE;
    Ref<AppSupportCardIconTableViewLayout> CARD_IMAGE;
    Ref<SceneObject> ALERT;
    Ref<vqGui::AppTextComponent> EXCHG_CAUTION_TEXT;
    Ref<vqGui::AppTextComponent> EXCHG_COST_TEXT;
    Ref<vqGui::AppTextComponent> EXCHG_POSSESION_TEXT;
    Ref<vqGui::vqImageComponent> EXCHG_COST_IMAGE;
    Ref<vqGui::vqImageComponent> EXCHG_POSSESION_IMAGE;

    AppDataConst::eTradeType m_exchange_trade_type = AppDataConst::eTradeType::Normal;
    Ref<Sprite> m_currency_sprite;
    std::string m_currency_text;
    // An ordinary member in spite of its capitals: 6 is only the starting value, while
    // SLIDER_MIN_VALUE is a true constant.
    int SLIDER_MAX_VALUE = 6;
    int m_now_slider_value = SLIDER_MIN_VALUE;
    Ref<Slider> m_slider;
    // The window owns this object, so it doesn't depend on the room's rows, which are replaced
    // when the list is fetched again. The type is only forward declared here, and unique_ptr needs
    // the full type to delete it, so code that destroys the window must include the type's
    // definition.
    std::unique_ptr<AppMedalExchangeListData> m_medal_data;
    std::shared_ptr<AppMenuHttpRequestMedalExchange> m_request;
    Ref<SceneObject> m_confirmation_window_obj;
    Ref<AppMedalExchangeConfirmWindow> m_confirmation_window;
    std::string m_remining_cnt_text;
    Callback m_on_change_ended;
    Callback m_on_change_cancel;
};

} // namespace Shop
