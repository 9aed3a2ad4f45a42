#pragma once

#include "app/menu/AppScriptBaseMenuControlBase.h"

class AppMenuTitle;

/// The control of the title room. It runs the one menu, and turns that menu's events into changes of room.
class AppMenuTitleControl : public AppScriptBaseMenuControlExtend {
public:
    enum class eMenuID { TitleMenu, MaxMenu };
    enum class eEventID { TransHomeMenu, TransBattle, TransTutorial, MaxEvent };

    static void Describe(Fields<AppMenuTitleControl>& fields);

    void SetDefault() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void MenuEndRelease() override;
    Ref<AppScriptBaseMenuBaseExtend> GetMenuComponent(int id) override;
    bool InitFirstStockMenu(int, Ref<AppScriptBaseMenuBaseExtend>) override { return false; }

private:
    void OnStandbyMenu(Ref<Component> sender);
    void OnEventMenu(const std::any& data);
    bool OnBackKey() { return m_current_menu_com && m_current_menu_com->OnBackMenu(); }

    Ref<AppMenuTitle> TITLE_MENU;
};
