#pragma once

#include <any>

#include "app/menu/AppScriptBaseMenuControlBase.h"

/// What the controls of the fighter rooms do alike: the return button reaches the current menu, a menu's event 0
/// with a room id changes to that room, and a finished menu lets go of the back key.
class AppMenuCharacterControlBase : public AppScriptBaseMenuControlExtend {
protected:
    /// Event 0, "TransMenu", of every one of these controls.
    static constexpr int TRANS_MENU_EVENT = 0;

    /// Passes the press to the current menu when its input is on, or when it is one of `always_ids`, which hear it
    /// whatever their input.
    bool PassReturnButton(std::initializer_list<int> always_ids);

public:
    void OnEventMenu(const std::any& data);
    void OnSelectEndMenu(const std::any& data);
};
