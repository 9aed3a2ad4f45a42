#pragma once

#include "menus/character/AppMenuCharacterControlBase.h"

class AppMenuCharacterStrengthLauncher;

/// The control of the fighters menu's hub. Its one menu is part of its own blueprint; each of the hub's buttons
/// changes to its room, and back leads home.
class AppMenuCharacterStrengthLauncherControl : public AppMenuCharacterControlBase {
public:
    enum class eMenuID { CharacterStrengthLauncher, MaxMenu };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };
    enum class eEventID { TransMenu };

    static void Describe(Fields<AppMenuCharacterStrengthLauncherControl>& fields);

    void SetDefault() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int menu_id, Ref<AppScriptBaseMenuBaseExtend> menu_com) override;
    void OnReceiveMessage(Ref<Component>, int, const std::any&) override {}

private:
    static constexpr int LAUNCHER_BIT = 1;

    bool InitFirstLauncherMenu();
    CallbackInfo MakeMenuCallbacks();
    void OnStandbyMenu(Ref<Component> obj);
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> obj, const std::any& data);

    Ref<AppMenuCharacterStrengthLauncher> LAUNCHER_MENU;

    int m_is_first_init = 0;
};
