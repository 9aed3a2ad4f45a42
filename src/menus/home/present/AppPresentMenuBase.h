/*
 * Declares a paged menu over the user's present rows, with one request flow for receiving a single
 * present and another for receiving collectively. The rows, their display settings, the page
 * numbers and the receive window are members, so they last from one call to the next. SetDefault
 * goes straight to Disp, and OnCloseButton turns the table view back on.
 */
#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/home/present/AppPresentItem.h"
#include "storage/AppItemData.h"
#include "storage/rows/RowsFwd.h"

class AppButton;
class AppMenuHttpReqUserPresentCollectivelyReceiveFlow;
class AppMenuHttpReqUserPresentReceiveFlow;
class AppMenuPager;
class AppPresentReceiveWindow;
namespace vqGui {
class vqTextComponent;
}

/// The present box's list: the presents that can still be received, newest first, fifty to a page. Each can be
/// received alone, or the page at once.
class AppPresentMenuBase : public AppScriptBaseDateLineMenuExtend {
public:
    // Differs from the receive window's 240, because that window deletes and recreates the button
    // group under its own number each time it is filled.
    static constexpr int MENU_BUTTON_PRI = 238;
    // Pages count from 1, so a page number has to be lowered by one before it is multiplied by
    // DISP_PRESENT_MAX: page 3 begins at row index 100.
    static constexpr int START_PAGE = 1;
    static constexpr int DISP_PRESENT_MAX = 50;
    static constexpr int LIMIT_DAY = 3;

    enum class eButtonID { AllReceive, NextPage, PrevPage, Back };

    static void Describe(Fields<AppPresentMenuBase>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    // Setting the default also displays the menu, so a caller that wants it prepared but unseen
    // has to call Hide afterwards, as the control does on standby.
    void SetDefault() override { Disp(); }
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void InitializeDateLine() override { AppScriptBaseDateLineMenuExtend::InitializeDateLine(); }

    void ChangePage();
    void InitPage();
    static Rows<AppDbTable::AppUserPresentData> GetUserPresentDataList();
    void TableViewActive(bool is_active);

    /// Whether the date lies no more than `LIMIT_DAY` days ahead. False for a text that is no date.
    static bool IsUnderFixedTime(const std::string& end_time);

    // For tests and the drive.
    int GetCurrentPage() const { return m_current_page; }
    int GetMaxPage() const { return m_max_page; }
    // Lends the menu's own list. The pointer is null until a list has been made and must not be
    // kept beyond the life of m_list.
    const vqList<AppPresentItem::sSettingInfo>* GetRows() const { return m_list.get(); }

private:
    void InitComponent();
    void InitTableView();
    void CheckItemNearTheDeadline();
    void RequestPresentReceive(const std::shared_ptr<AppDbTable::AppUserPresentData>& present);
    void RequestPresentAllReceive();
    void OnReceiveError();
    void OpenMenuWindow(const AppItemList& success_list, bool success);
    void OpenMessageBoxYes(const std::string& title, const std::string& message);
    void OnCloseButton() { TableViewActive(true); }
    Ref<AppPresentItem> FindRow(Ref<SceneObject> pressed) const;

    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<AppButton> ALL_RECEIVE_BTN_COM;
    Ref<AppMenuPager> PAGER_COM;
    Ref<SceneObject> BG_OBJ;
    Ref<SceneObject> NO_PRESENT_MESSAGE_OBJ;
    Ref<vqGui::vqTextComponent> NO_PRESENT_MESSAGE;
    Ref<vqGui::vqTextComponent> NON_RECEIVE_NUM_TEXT;
    Ref<vqGui::vqTextComponent> MESSAGE_TEXT;

    int m_current_page = START_PAGE;
    int m_max_page = 1;
    Rows<AppDbTable::AppUserPresentData> m_present_data_list;
    std::shared_ptr<AppPresentItemInterface> m_interface;
    std::unique_ptr<vqList<AppPresentItem::sSettingInfo>> m_list;
    std::shared_ptr<AppMenuHttpReqUserPresentReceiveFlow> m_request_user_present_receive_flow;
    std::shared_ptr<AppMenuHttpReqUserPresentCollectivelyReceiveFlow> m_request_user_present_all_receive_flow;
    Ref<SceneObject> m_present_receive_window_obj;
    Ref<AppPresentReceiveWindow> m_present_receive_window_com;
    int m_handle_image = 0;
    int m_message_box_handle = -1;
};
