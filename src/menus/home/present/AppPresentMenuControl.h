#pragma once

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppPresentMenuBase;

/// The present room's control. Its one menu, the list, is part of the room's own blueprint.
class AppPresentMenuControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { PresentBaseMenu, MaxMenu };
    enum class eStatusID { Invalid, Standby, Action, EndMenu };

    static void Describe(Fields<AppPresentMenuControl>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend>) override { return false; }
    void OnReceiveMessage(Ref<Component>, int, const std::any&) override {}

private:
    bool InitFirstBaseMenu();
    void OnStandbyMenu(Ref<Component> menu);
    void OnInitializedMenu(Ref<Component> menu) { CallOnInitialized(menu); }
    bool OnSelectReturnButton();

    Ref<AppPresentMenuBase> m_present_base_menu_com;
    int m_is_first_init = 0; ///< A bit for each menu that has stood by.
};
