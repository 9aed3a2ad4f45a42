/*
 * Declares a paged menu that shows one fighter's missions on two tabs and lets the player collect
 * their rewards. The opener hands in the fighter and its mission summaries, and the menu turns the
 * summaries of the current tab and page into row settings with the help of the master rows it
 * holds. Collecting goes through a request flow, with one pair of success and error handlers for a
 * single reward and another for a whole page. The current tab, the page and the row list are state
 * shared by the display, the buttons and these handlers, so they have to change together.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/home/mission/AppMissionDetailWindow.h"
#include "menus/home/mission/AppMissionItem.h"
#include "menus/home/mission/AppMissionListPage.h"
#include "menus/home/mission/AppMissionRewardRows.h"
#include "menus/home/present/AppPresentReceiveWindow.h"
#include "storage/AppItemData.h"
#include "storage/rows/RowsFwd.h"
#include "ui/dialog/AppMessageBox.h"

class AppButton;
class AppMenuHttpReqUserMissionRewardReceiveFlow;
class AppMenuPager;
class AppTableViewLayout;
class Image;
struct AppUserMissionSummaryData;
namespace vqGui {
class AppTextComponent;
}

/// The missions of one fighter, those to collect and those collected, fifty to a page. A row's button collects its
/// reward, and the page's button every reward that it shows; what came is shown in the received-items window, or a
/// message says where it went.
class AppMenuCharacterMissionList : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 247;
    static constexpr int ITEM_BUTTON_PRI = 248;
    // Taken from AppMissionListPage, so a change of the page size or first page there reaches this
    // menu too. At fifty to a page, 120 missions on a tab take three pages, the last with twenty
    // rows.
    static constexpr int START_PAGE = AppMissionListPage::START_PAGE;
    static constexpr int DISP_MISSION_MAX = AppMissionListPage::DISP_MISSION_MAX;

    using eStateID = AppMissionListPage::eStateID;
    using eButtonID = AppMissionListPage::eButtonID;

    using SummaryList = Rows<AppUserMissionSummaryData>;

    // What the opener supplies. The menu keeps one in m_init_info, whose shared pointer holds the
    // fighter's row alive for as long as the menu needs it.
    struct stInitializeInfo {
        std::shared_ptr<AppDbTable::AppUserCharaData> user_chara_data;
        SummaryList summary_list;
    };

    /// The master rows of the listed missions and of their rewards, which it owns.
    class AppMissionCharaMasterUtil : public AppMissionRewardRows<AppDbTable::AppMasterMissionCharaData> {
    public:
        std::shared_ptr<AppDbTable::AppMasterMissionCharaData> GetMissionCharaMaster(int mission_id) const {
            return FindMission(mission_id);
        }
        std::shared_ptr<AppDbTable::AppMasterPresentTplData> GetPresentTplMaster(int template_id) const {
            return FindPresentTpl(template_id);
        }
    };

    // Static, because it describes the fields of the type and not the values of one menu.
    static void Describe(Fields<AppMenuCharacterMissionList>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    // Goes straight to Disp: nothing here puts the tab or the page back to its start.
    void SetDefault() override { Disp(); }
    void Disp() override;
    void Hide() override;
    // Leaves with an empty result, and passes on what CallOnSelBackEnd answers.
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void InitializeDateLine() override { AppScriptBaseDateLineMenuExtend::InitializeDateLine(); }

    // For tests and the drive.
    int GetCurrentPage() const { return m_current_page; }
    int GetMaxPage() const { return m_max_page; }
    eStateID GetCurrentState() const { return m_current_state; }
    // The menu keeps ownership. The pointer is null while no list has been made, and must not be
    // kept by the caller, since replacing the list destroys the old one.
    const vqList<AppMissionItem::stSettingInfo>* GetRows() const { return m_list.get(); }
    bool IsTableViewActive() const { return m_is_table_view_active; }

private:
    // Gets the summary alone, so the tab it is judged against comes from the menu's own state and
    // not from the caller.
    bool IsOnTab(const AppUserMissionSummaryData& summary) const;
    int GetMissionNum() const;
    void ChangeTab(eStateID tab);
    void ChangeButtonActive(bool active);
    void ChangePage();
    void InitTableView();
    void CreateItemList();
    // Builds the settings as a value and, being const, leaves the menu's members as they are.
    AppMissionItem::stSettingInfo CreateItem(const AppUserMissionSummaryData& summary, int index) const;
    void InitComponent();
    void InitializeImage();
    void ReleaseImage();
    void SetCharacterIcon();
    void ReleaseCharacterIcon();
    void SetTableViewActive(bool active);

    // Takes the 64-bit id of the user's own mission entry, not the int mission id by which the
    // master rows are looked up.
    void RequestReceiveReward(int64_t user_mission_id);
    void RequestReceiveAllReward();
    // The four result handlers share this signature, a code and an untyped payload, so the success
    // and error handlers of the two requests are easily swapped without the compiler noticing.
    void OnSuccessRequestReceiveReward(const std::string& code, const std::any& data);
    void OnSuccessRequestReceiveAllReward(const std::string& code, const std::any& data);
    void OnErrorRequestReceiveReward(const std::string& code, const std::any& data);
    void OnErrorRequestReceiveAllReward(const std::string& code, const std::any& data);
    void OnRequestError();
    /// The flags of what could not be collected, and the count that went to the present box.
    int ConstructMissionList(int& present_count);
    AppItemList GetUserMissionItemDataList() const;
    void AfterReceive();
    // The notes are a list because more than one can go with the same items.
    void OpenReceiveWindow(const AppItemList& items, std::vector<AppPresentReceiveWindow::eMessageType> notes);

    void OnLongPressIcon(const AppButtonEvent::stEventInfo& info);
    void OnClickWindowButton(AppMissionDetailWindow::eButtonID id);
    void OnClickReceiveWindowButton();
    void ShowLastMessage();
    void OnClickMessageDialog(AppMessageBoxButton::eButtonID button);

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<vqGui::AppTextComponent> CHARA_TEXT_COM;
    Ref<AppTableViewLayout> TABLE_VIEW_COM;
    Ref<AppButton> NON_ACHIEVE_BTN_COM;
    Ref<AppButton> RECEIVED_BTN_COM;
    Ref<AppButton> ALL_RECEIVE_BTN_COM;
    Ref<AppMenuPager> PAGER_COM;
    Ref<Image> CHARA_ICON;
    Ref<SceneObject> BG_OBJ;
    Ref<SceneObject> NO_DATA_BG_OBJ;
    Ref<vqGui::AppTextComponent> NO_DATA_MESSAGE;

    int m_current_page = START_PAGE;
    // One page even before missions have been counted, so the pager does not start from a range of
    // zero pages.
    int m_max_page = 1;
    eStateID m_current_state = eStateID::NonAchieve;
    std::shared_ptr<AppMissionItemInterface> m_interface;
    // Null means that no list has been made yet, which is not the same as a list without rows.
    std::unique_ptr<vqList<AppMissionItem::stSettingInfo>> m_list;
    Ref<SceneObject> m_mission_detail_window_obj;
    Ref<AppMissionDetailWindow> m_mission_detail_window_com;
    // Has the same type as the summary list inside m_init_info, so mind which of the two a change
    // is meant for.
    SummaryList m_mission_summary_data_list;
    std::shared_ptr<AppMissionCharaMasterUtil> m_mission_master_util;
    // Held as a member so that the flow outlives the function that starts the request.
    std::shared_ptr<AppMenuHttpReqUserMissionRewardReceiveFlow> m_request_user_mission_reward_receive;
    std::unique_ptr<vqList<std::string>> m_message_dialog_list;
    stInitializeInfo m_init_info;
    std::map<int, std::shared_ptr<AppDbTable::AppUserCharaData>> m_user_chara_data_table;
    bool m_has_reward = false;
    Ref<SceneObject> m_present_receive_window_obj;
    Ref<AppPresentReceiveWindow> m_present_receive_window_com;
    int m_handle_image = 0;
    /// The icon sprite that the panel holds a reference of, once.
    std::string m_chara_icon_resource;
    // Starts as true before SetTableViewActive has run, so it describes a table view that is
    // active from the beginning.
    bool m_is_table_view_active = true;
};
