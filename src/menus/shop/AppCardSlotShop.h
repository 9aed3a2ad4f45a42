#pragma once

#include <memory>

#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/requests/ShopRequests.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"

class AppMenuGachaWindow;
class Slider;

namespace Shop {

/// Buys more room for support cards: the server spends the gems and raises the limit.
class AppMenuHttpRequestExtendCardSlot : public AppMenuReqHttpFlow<AppHttpRequestPurchaseScNumExpansion> {
public:
    void SetExpansionNum(int expansion_num) { m_expansion_num = expansion_num; }
    bool Request(Callback success_method, Callback error_method);

private:
    /// Every error that isn't common shows its code, and then leads to the title.
    bool CheckApplicationError() override { return ShowErrorBox(); }

    int m_expansion_num = 0;
};

/// The window in which the player buys card slots with gems: how many, what they cost, and the confirmation or the
/// way to the gem shop when the gems don't reach.
class AppBuyCardSlotWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRIORITY = 335;
    static constexpr int SLIDER_MIN_VALUE = 1;

    enum class eButtontype { Close, Max, Minus, Plus, Buy };

    static void Describe(Fields<AppBuyCardSlotWindow>& fields);

    void Initialize();
    using AppPopupBase::Show;
    /// The window, or the word that every slot has been bought.
    void Open();
    void Hide(Callback callback) override;
    void Release() override;

    static int GetNeedGemCount();
    static int GetMaxExpansionCount();
    static int GetNowExpansionCount();
    static int GetExpansionCount() { return GetMaxExpansionCount() - GetNowExpansionCount(); }
    static int GetSupportCardNumMax();
    /// How many the gems pay for; none while the price is not known.
    static int GetCanByCount();

    int GetCount() const { return m_now_slider_value; }

private:
    void SetSupportCardNumMax();
    void SetButtonActive(int group_priority, int priority, bool active);
    void CountButtonUpDate();
    void OnSelectedButton(AppButtonEvent::stEventInfo info);
    void OnRepeatButton(AppButtonEvent::stEventInfo info);
    void OnButtonStateChange(AppButtonEvent::stEventInfo) {}
    void OnSliderChanged(float value);
    void SetSliderValue(int value);
    void ShowBuyMessage(int gem_count, int cnt);
    void ShowNotEnoughGems();
    void OnSucces(const std::string& error, const std::any& data);
    void OnError(const std::string& error, const std::any& data);
    Ref<AppMenuGachaWindow> TakeWindow(Ref<SceneObject>& object, std::string_view path);

    Ref<SceneObject> CLOSE_BUTTON;
    Ref<SceneObject> MAX_BUTTON;
    Ref<SceneObject> MINUS_BUTTON;
    Ref<SceneObject> PLUS_BUTTON;
    Ref<SceneObject> BUY_BUTTON;
    Ref<SceneObject> BUY_COUNT_NUMBER_TEXT;
    Ref<SceneObject> USE_COUNT_NUMBER_TEXT;
    Ref<SceneObject> SLIDER;
    Ref<SceneObject> SLIDER_MAX_NUM;
    Ref<SceneObject> TEXT;
    Ref<SceneObject> CURRENT_COUNT_NUMBER_TEXT;

    int m_slider_max_value = 0;
    int m_now_slider_value = SLIDER_MIN_VALUE;
    Ref<Slider> m_slider;
    std::shared_ptr<AppMenuHttpRequestExtendCardSlot> m_request;
    Ref<SceneObject> m_confirm_window_obj;
    Ref<AppMenuGachaWindow> m_confirm_window;
    Ref<SceneObject> m_not_enough_window_obj;
    Ref<AppMenuGachaWindow> m_not_enough_window;
};

/// Opens the card-slot window over any screen.
class AppCardSlotShop {
public:
    static constexpr char BLUEPRINT[] = "Blueprints/Shop/CardSlot/BuyCardSlotWindow";

    static void Show();
    static void Hidden();
    static bool IsShow() { return static_cast<bool>(m_shop_obj); }

private:
    static void OnClosed();

    static inline Ref<SceneObject> m_shop_obj;
};

} // namespace Shop
