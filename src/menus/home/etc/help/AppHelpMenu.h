/*
 * Keeps what the help screen needs while it is up: a list of rows with its data source, the
 * picture window as an object and as a component, and a stack of ids. The screen's phase has no
 * field of its own: SetStatus hands it to SetRno, and GetStatus casts m_rno0 back to the enum.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/home/etc/help/AppHelpMenuItem.h"
#include "ui/dialog/AppMessageBox.h"

class AppHelpMenuWindow;
namespace vqGui {
class AppTextComponent;
}

/// The game's help as a tree of topics that open in place, and the window that pages through a topic's pictures.
class AppHelpMenu : public AppScriptBaseMenuExtend {
public:
    // The rows register their buttons under this same number (285), so the alias keeps both in
    // step; the picture window uses 275 for a group of its own.
    static constexpr int MENU_BUTTON_PRI = AppHelpMenuItem::BUTTON_PRI;

    enum class eStatusID { Invalid, Standby, Active, HelpWindow };
    enum class eButtonID { Back, Item };
    enum class eSendMessageID { SelectReturn };

    static void Describe(Fields<AppHelpMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    void OpenHelpWindow(const std::string& title, const std::vector<std::string>& resources);
    void CloseHelpWindow();
    void OnCloseHelpWindow(AppMessageBoxButton::eButtonID button_id);

    // A stack of menu ids that the help's navigation doesn't use.
    void PushMenuId(int id);
    void PopMenuId();
    int GetCurrentMenuId() const;
    // -1 stands for no id, so 0 counts as a real one.
    bool HasMenuId() const { return GetCurrentMenuId() != -1; }
    void ChangeHierarchy() {}

    eStatusID GetStatus() const { return eStatusID(m_rno0); }
    // For tests.
    Ref<AppHelpMenuWindow> GetHelpWindow() const { return m_help_window_com; }

private:
    // A change of status also puts the other two numbers back to 0.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitTableView();
    void ReleaseTableView();

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT_COM;

    std::shared_ptr<AppHelpMenuItemInterface> m_interface;
    std::unique_ptr<vqList<AppHelpMenuItem::stSettingInfo>> m_list;
    std::unique_ptr<vqList<int>> m_stock_menu_id;
    Ref<SceneObject> m_help_window_obj;
    Ref<AppHelpMenuWindow> m_help_window_com;
};
