#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/home/etc/setting/AppEtcSettingMenuBase.h"

class AppEtcGeneralSettingMenu;
class AppEtcBattleSettingMenu;
class AppEtcButtonSettingMenu;
namespace vqGui {
class AppTextComponent;
}

/// The settings as pages: the general page, and the battle or the button page over it. What a page changes stays; the
/// settings are saved when the last page is left.
class AppEtcSettingMenu : public AppScriptBaseMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 286;

    enum class eMenuID { GeneralSetting, BattleSetting, ButtonSetting };
    enum class eButtonID { Back, Cancel, Decide };

    static void Describe(Fields<AppEtcSettingMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    void TransNextMenu(int menu_id);
    void TransBackMenu(bool save);
    void OnTransMenu(int menu_id);

    // For tests.
    int GetPageCount() const { return m_stock_menu ? m_stock_menu->GetCount() : 0; }

private:
    Ref<AppEtcSettingMenuBase> GetPage(int menu_id) const;

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<SceneObject> CANCEL_BTN_OBJ;
    Ref<SceneObject> DECIDE_BTN_OBJ;
    Ref<AppEtcGeneralSettingMenu> GENERAL_SETTING_MENU_COM;
    Ref<AppEtcBattleSettingMenu> BATTLE_SETTING_MENU_COM;
    Ref<AppEtcButtonSettingMenu> BUTTON_SETTING_MENU_COM;

    std::unique_ptr<vqList<Ref<AppEtcSettingMenuBase>>> m_stock_menu;
};
