/*
 * Declares the reward pop-up that a login-bonus window opens, with its settings passed through a
 * std::any.
 */
#pragma once

#include <memory>

#include "schema/AppDataConst.h"
#include "ui/dialog/AppPopupBase.h"

class AppLoginBonusDayIconComponent;
struct AppUserLogboFrameSummaryData;
namespace vqGui {
class AppTextComponent;
}

/// Tells the player which reward today's login brought. Its close button, or the back key, closes it.
class AppLoginBonusConfirmWindow : public AppPopupBase {
public:
    enum class eButtonID { Close };

    // What Show expects inside the std::any. A null data still gives a title, but the message text
    // is not set.
    struct stSettingInfo {
        AppDataConst::eLogboType type = AppDataConst::eLogboType::Cat101;
        std::shared_ptr<AppUserLogboFrameSummaryData> data;
    };

    // Differs from the 217 of the login-bonus window, whose group stays registered while this
    // pop-up is open.
    static constexpr int BUTTON_GROUP = 216;

    static void Describe(Fields<AppLoginBonusConfirmWindow>& fields);

    using AppPopupBase::Show;
    // This override would hide the base's other Show overloads without the using-declaration above
    // it.
    void Show(std::any data, Callback on_close, eFilterType filter_type = eFilterType::Alpha,
              eRectTransformType trans_type = eRectTransformType::Center) override;
    void Release() override;

private:
    void InitCloseButton();
    void SetContent();
    void OnSelectButtonEvent(AppButtonEvent::stEventInfo info);

    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<AppLoginBonusDayIconComponent> ICON_COM;
    Ref<vqGui::AppTextComponent> MESSAGE_TEXT;
    Ref<AppButton> CLOSE_BTN;

    stSettingInfo m_setting_info;
};
