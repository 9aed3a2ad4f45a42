#pragma once

#include "menus/supportcard/AppMenuSupportCardCopyWindow.h"

/// Warns, before a card is strengthened, that another copy of it is strengthened or broken already, which
/// strengthening this one may make a waste.
class AppMenuSupportCardStrengthWarningWindow : public AppMenuSupportCardCopyWindow {
public:
    static constexpr int BUTTON_GROUP = 273;
    static constexpr char PATH[] = "Blueprints/SupportCardStrength/SupportCardStrengthWarningWindow";

    enum class eType { Strength, LimitBreak };

    struct stSettingInfo {
        std::shared_ptr<AppDbTable::AppUserSupportCardData> support_card;
        eType type = eType::Strength;
    };

    static void Describe(Fields<AppMenuSupportCardStrengthWarningWindow>& fields);

    using AppPopupBase::Show;
    void Show(stSettingInfo info, OnAnswer callback);

    const stSettingInfo& GetInfo() const { return m_info; }

private:
    stSettingInfo m_info;
};
