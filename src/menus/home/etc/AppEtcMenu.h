/*
 * Declares the list screen that AppEtcMenuControl runs as the root of its room. The control
 * supplies the rows as a ButtonTable and reacts to eSendMessageID values by opening the help,
 * setting, name, title and item pages, which it holds itself. Windows and popups laid over the
 * list are held here, as a scene object with its component. The current state is one eStatusID
 * stored in the inherited step numbers, and the rows are drawn through
 * AppEtcMenuButtonItemInterface.
 */
#pragma once

#include <memory>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/Array.h"
#include "framework/container/vqList.h"
#include "menus/home/etc/AppEtcDataInheritMenu.h"
#include "menus/home/etc/AppEtcInquiryMenu.h"
#include "menus/home/etc/AppEtcMenuButtonItem.h"
#include "menus/home/etc/AppEtcMenuWindow.h"
#include "menus/home/etc/AppEtcPopup.h"

// Forward declarations are enough because these types appear below just as Ref or shared_ptr. Code
// that calls into them has to include their own headers.
class AppDataMigrationByQIDController;
class AppDataTransitInfoSetWindow;
class AppEtcSettingWindow;
class AppMenuHttpReqNativeidAttachFlow;
class AppMenuHttpReqQidAttachFlow;
class AppMenuHttpReqTransitInfoFlow;
class AppMenuReqHttpMasterDL;
class AppSlideAnimationComponent;

/// The More menu: a list of buttons for the news, the shop, friends, help, settings, the player's name, items,
/// achievements, inquiries, moving the account, the terms, the credits and the way back to the title.
class AppEtcMenu : public AppScriptBaseMenuExtend {
public:
    // Button group of the list. AppEtcMenuButtonItem registers and deletes its row buttons under
    // this same number, so the group and the rows must change together.
    static constexpr int MENU_BUTTON_PRI = 283;
    static constexpr char MAILBOX[] = "AppEtcMenu";

    // The numeric values travel as plain ints in stSettingInfo::button_id, and the control picks
    // which of them become rows. Close, CacheClear and OfficialSite have no row in its table.
    enum class eButtonID {
        Close,
        Information,
        Shop,
        Friend,
        Help,
        Setting,
        UserNameChange,
        Item,
        Achievement,
        Inquiry,
        DataInherit,
        Contract,
        Copyright,
        CacheClear,
        OfficialSite,
        TransTitle
    };
    // Sent to the control as an int. It switches pages for SelectHelp, SelectSetting,
    // SelectUserNameChange, SelectUserTitleChange and SelectItem and ignores the rest, so a new
    // page needs a case there too.
    enum class eSendMessageID {
        SelectClose,
        SelectHelp,
        SelectFriend,
        SelectSetting,
        SelectDataInherit,
        SelectInquiry,
        SelectCredit,
        SelectLicense,
        SelectContract,
        SelectSCTL,
        SelectAttention,
        SelectAchievement,
        SelectUserNameChange,
        SelectUserTitleChange,
        SelectItem,
        SelectCacheClear,
        SelectOfficialSite,
        SelectShop,
        SelectTransTitle
    };
    // Separate from eSendMessageID despite the similar name: PostToSelf takes these, and both
    // enums start at 0, so a bare number doesn't tell which one is meant.
    enum class eSendMesID { TableViewEnable, TableViewDesable };
    enum class eStatusID {
        Invalid,
        Standby,
        WaitRequest,
        Active,
        Help,
        Setting,
        Window,
        UserNameChange,
        UserTitleChange,
        Shop,
        Item
    };

    using ButtonTable = Array<AppEtcMenuButtonItem::stSettingInfo>;

    static void Describe(Fields<AppEtcMenu>& fields);

    void MenuEndRelease() override;
    // The control passes callbacks that include onStandby and stays uninitialized until that
    // callback arrives with this menu as its argument.
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    // Reached from the return button while this menu is current and its input is active. The
    // control ignores the result and treats the press as handled.
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    /// The chooser in a layout. The menu's rows ask for the terms and the copyright; another sender may ask for the
    /// player's name and title. False when it can't be shown.
    bool ShowPopup(AppEtcPopup::eType type);

    // Valid as long as the first step number is written through SetStatus or with an eStatusID
    // value; a step of 0 reads as Invalid.
    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

protected:
    void OnFrame() override;

private:
    // Also puts the two lower step numbers back to 0, so a new state starts from its first step.
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitTableView();
    void TakeMailbox();
    static void PostToSelf(eSendMesID id);
    void ShowWebPage(const std::string& address);
    void ShowHelp();
    void ShowAchievements();
    void ReportAchievements();
    void SlideOutTo(eSendMessageID message, eStatusID status);
    void OnSlideOutEnd(std::any data);
    void ShowSettingWindow();
    void OnEndSettingWindow();
    void InitMenuWindow();
    void ShowInquiry();
    void OnClickInquiryWindowButton(AppEtcInquiryMenu::eButtonID id);
    void ShowDataInherit();
    void CloseDataInheritWindow();
    // Going back from either data window and succeeding in the second share one way out,
    // CloseDataInheritWindow; moving on and the errors have handlers of their own.
    void OnEndDataInheritWindowBack() { CloseDataInheritWindow(); }
    void OnEndDataInheritWindowNext();
    void OnEndDataTransitInfoSetWinBack() { CloseDataInheritWindow(); }
    void OnEndDataTransitInfoSetWinSuccess() { CloseDataInheritWindow(); }
    void OnEndDataTransitInfoSetWinError();
    void OnEndDataInheritWindowError();
    void OnEndPopup(AppEtcPopup::eButtonID id);
    void EndHidePopup();
    void OpenMenuWindow(AppEtcMenuWindow::eType type);
    void CloseMenuWindow();
    // AppEtcMenuWindow reports its close button and does not hide itself, so the hiding has to be
    // started by the receiver of this callback.
    void OnClickMenuWindowButton(AppEtcMenuWindow::eButtonID id);
    bool IsMenuWindowOpen() const;
    void OnErrEndRequestMasterDL(const std::string& code, const std::any& data);

    Ref<SceneObject> CLOSE_BTN_OBJ;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT_COM;
    Ref<AppSlideAnimationComponent> SLIDE_ANIMATION_COM;

    std::shared_ptr<AppEtcMenuButtonItemInterface> m_interface;
    // The row interface keeps a raw pointer to the list it is given, so that list must outlive its
    // use by the table view.
    std::unique_ptr<vqList<AppEtcMenuButtonItem::stSettingInfo>> m_list;
    // The control hands over a table when the room is entered, but an empty value when it switches
    // back from a page.
    ButtonTable m_button_info_table;
    std::shared_ptr<AppMenuReqHttpMasterDL> m_req_master_dl;
    Ref<SceneObject> m_etc_menu_wnd_obj;
    Ref<AppEtcMenuWindow> m_etc_menu_wnd_com;
    Ref<SceneObject> m_etc_inquiry_wnd_obj;
    Ref<AppEtcInquiryMenu> m_etc_inquiry_wnd_com;
    Ref<SceneObject> m_etc_data_inherit_wnd_obj;
    Ref<AppEtcDataInheritMenu> m_etc_data_inherit_wnd_com;
    std::shared_ptr<AppMenuHttpReqTransitInfoFlow> m_req_transit_info_flow;
    Ref<SceneObject> m_data_transit_set_obj;
    Ref<AppDataTransitInfoSetWindow> m_data_transit_set_com;
    std::shared_ptr<AppMenuHttpReqNativeidAttachFlow> m_req_nativeid_attach_flow;
    std::shared_ptr<AppMenuHttpReqQidAttachFlow> m_req_qid_attach_flow;
    std::shared_ptr<AppDataMigrationByQIDController> m_qid_controller;
    Ref<SceneObject> m_etc_popup_obj;
    Ref<AppEtcPopup> m_etc_popup_com;
    Ref<SceneObject> m_etc_setting_win_obj;
    Ref<AppEtcSettingWindow> m_etc_setting_win_com;
    bool m_req_in_animation = false;
    int m_select_index = 0;
};
