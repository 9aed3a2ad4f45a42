/*
 * Declares a popup that shows one support card under a warning or a confirmation text and hands
 * the player's answer to a callback.
 */
#pragma once

#include "menus/supportcard/AppMenuSupportCardCopyWindow.h"

/// Warns, before a limit break, that the copy it uses up has been strengthened.
class AppMenuSupportCardLimitBreakWindow : public AppMenuSupportCardCopyWindow {
public:
    static constexpr int BUTTON_GROUP = 274;
    static constexpr char PATH[] = "Blueprints/SupportCardLimitBreak/SupportCardLimitBreakWindow";

    enum class eType { Warning, Confirm };
    enum class eButtonID { No, Yes, Max };

    struct stSettingInfo {
        std::shared_ptr<AppDbTable::AppUserSupportCardData> support_card;
        eType type = eType::Warning;
    };

    static void Describe(Fields<AppMenuSupportCardLimitBreakWindow>& fields);

    using AppPopupBase::Show;
    // Declaring Show here would hide the overloads of the base, hence the using line above.
    void Show(stSettingInfo info, OnAnswer callback);

private:
    stSettingInfo m_info;
};
