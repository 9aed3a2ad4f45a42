#pragma once

#include <string>

#include "schema/AppDataConst.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppPopupBase.h"

class AppButton;
class Image;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
} // namespace vqGui

// The gem shop's row and its side windows.

namespace Shop {

/// One product of the gem shop: its picture, name and price, a sale text, the time a limited product has left, the
/// purchases left and its buy button.
class AppGemShopList : public vqScriptBase {
public:
    static void Describe(Fields<AppGemShopList>& fields);

    void SetItemImage(const std::string& name);
    void SetItemText(const std::string& text);
    void SetPriceText(int price);
    void SetSaleLabelActive(bool active);
    void SetSaleText(const std::string& text);
    void SetLimitLabelActive(bool active);
    void SetLimitText(const std::string& text);
    void SetLimitUnitText(const std::string& text);
    void SetRemainingCountActive(bool active);
    void SetRemainingCount(int count);
    void SetButtonID(int id);
    Ref<SceneObject> GetButtonObject() const;
    void SetLineObjActive(bool active);
    /// Gives the picture back to its cache.
    void ReleaseImage();

    Ref<vqGui::AppTextComponent> ITEM_TEXT_OBJ;
    Ref<vqGui::AppTextComponent> PRICE_TEXT_OBJ;
    Ref<Image> IMAGE_OBJ;
    Ref<SceneObject> SALE_OBJ;
    Ref<vqGui::AppTextComponent> SALE_TEXT_OBJ;
    Ref<SceneObject> LIMITED_OBJ;
    Ref<vqGui::AppTextComponent> LIMITED_TEXT_OBJ;
    Ref<vqGui::AppTextComponent> LIMITED_TEXT_UNIT_OBJ;
    Ref<SceneObject> REMAINING_COUNT_OBJ;
    Ref<vqGui::AppTextComponent> REMAINING_COUNT_TEXT;
    Ref<AppButton> BUY_BUTTON;
    Ref<SceneObject> LINE_OBJ;

protected:
    void OnDeleted() override;

private:
    /// Shows or hides a label, and lines up the texts bound under it.
    static void SetLabelActive(const Ref<SceneObject>& label, bool active);

    std::string m_image_name;
};

/// The player's paid and free gems.
class AppGemDetailWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRIORITY = 328;

    static void Describe(Fields<AppGemDetailWindow>& fields);

    void Initialize(Callback on_close);
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    using AppPopupBase::Show;
    void Hide(Callback callback = {}) override;
    void Release() override;

    Ref<vqGui::AppTextComponent> BUY_STONE;
    Ref<vqGui::AppTextComponent> FREE_STONE;
    Ref<AppButton> CLOSE_BUTTON;

private:
    void OnSelect(AppButtonEvent::stEventInfo info);

    Callback m_on_close_button;
};

/// Asks the player's age band, which decides how much may be spent in a month. Each band is asked again before it is
/// taken.
class AppGemShopAgeWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRIORITY = 326;
    static constexpr int TEXT_TITLE = 2702;
    static constexpr int TEXT_CONFIRM = 3001;

    static void Describe(Fields<AppGemShopAgeWindow>& fields);

    void Initialize();
    void Show(Callback callback);
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    using AppPopupBase::Show;
    /// Runs the callback that `Show` was given, whatever this one is given.
    void Hide(Callback callback = {}) override;
    AppDataConst::eAgeConfirmType GetAgeType() const { return m_choice_type; }
    void Release() override;

    Ref<AppButton> BUTTON_CLOSE;
    Ref<AppButton> BUTTON_UNDER_16;
    Ref<AppButton> BUTTON_UNDER_20;
    Ref<AppButton> BUTTON_OVER_20;

private:
    void OnSelect(AppButtonEvent::stEventInfo info);

    Callback m_callbak;
    AppDataConst::eAgeConfirmType m_choice_type = AppDataConst::eAgeConfirmType::None;
};

/// What a product costs and gives, before it is bought; a test store says that no money moves.
class AppGemShopConfirmationWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRIORITY = 329;
    static constexpr int TEXT_TEST_STORE = 3047;

    enum class eButtonID { Buy, Cancel };

    static void Describe(Fields<AppGemShopConfirmationWindow>& fields);

    void Initialize(Callback buy_callback, Callback on_close);
    void SetData(int price, int count);
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    using AppPopupBase::Show;
    void Release() override;

    Ref<vqGui::AppTextComponent> PRICE;
    Ref<vqGui::AppTextComponent> COUNT;
    Ref<vqGui::AppTextComponent> NOTICE;
    Ref<AppButton> CANCEL_BUTTON;
    Ref<AppButton> BUY_BUTTON;

private:
    void OnSelect(AppButtonEvent::stEventInfo info);

    Callback m_buy_button_callback;
    Callback m_on_close_button;
    int m_price = 0;
    int m_count = 0;
};

/// What a purchase brought, and the gems held now.
class AppGemShopBuyCompleteWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRIORITY = 330;

    static void Describe(Fields<AppGemShopBuyCompleteWindow>& fields);

    void Initialize(Callback on_ok);
    void Show(int paid_gems, int free_gems, const std::string& item_name, int item_amount, Callback callback);
    using AppPopupBase::Show;
    void Release() override;

    Ref<vqGui::AppTextComponent> GET_PAY_GEM_COUNT;
    Ref<SceneObject> GET_FREE_GEM_OBJ;
    Ref<vqGui::AppTextComponent> GET_FREE_GEM_COUNT;
    Ref<SceneObject> GET_ITEM_OBJ;
    Ref<vqGui::AppTextComponent> GET_ITEM_NAME;
    Ref<vqGui::AppTextComponent> GET_ITEM_COUNT;
    Ref<vqGui::AppTextComponent> PAY_GEM_COUNT;
    Ref<vqGui::AppTextComponent> FREE_GEM_COUNT;
    Ref<AppButton> OK_BUTTON;

private:
    void OnSelect(AppButtonEvent::stEventInfo info);

    Callback m_on_ok;
    Callback m_callback;
};

/// Why a product can't be bought: out of its time, past the month's limit, or more gems than may be held. No step of
/// the shop opens it.
class AppGemShopErrorWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRIORITY = 327;

    enum class eErrorType { TimeLimit, PayLimit, PossessionOver };

    static void Describe(Fields<AppGemShopErrorWindow>& fields);

    void Initialize();
    void Show(eErrorType type);
    /// Only puts the window up, without opening it.
    void Show(eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    using AppPopupBase::Show;
    void Hide(Callback callback = {}) override;
    void Release() override;

    Ref<SceneObject> TIME_LIMIT_ERROR_OBJ;
    Ref<SceneObject> PAY_LIMIT_ERROR_OBJ;
    Ref<SceneObject> POSSESSION_OVER_ERROR_OBJ;
    Ref<AppButton> CLOSE_BUTTON;

private:
    void OnSelect(AppButtonEvent::stEventInfo info);
};

} // namespace Shop
