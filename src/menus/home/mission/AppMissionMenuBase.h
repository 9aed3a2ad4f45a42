/*
 * Declares a paged menu that shows one mission type and one state at a time. AppMissionMenuControl
 * opens it with an stInitializeInfo naming the type, and hears back through callbacks such as the
 * one behind OnBackMenu. Talk with the server is split into Request methods and On methods, the
 * latter taking an error text and a std::any result. The chosen type, state and page live in
 * members that outlast a single call, so a change to one leaves the others as they were unless
 * they are reset too.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "framework/vqBase.h"
#include "menus/home/mission/AppMissionDetailWindow.h"
#include "menus/home/mission/AppMissionItem.h"
#include "menus/home/mission/AppMissionListPage.h"
#include "menus/home/mission/AppMissionRewardRows.h"
#include "menus/home/present/AppPresentReceiveWindow.h"
#include "storage/AppItemData.h"
#include "storage/rows/RowsFwd.h"
#include "ui/dialog/AppMessageBox.h"

class AppButton;
class AppMenuHttpReqUserMissionListFlow;
class AppMenuHttpReqUserMissionRewardReceiveFlow;
class AppMenuPager;
class AppTableViewLayout;
struct AppUserMissionReceiveResultData;
struct AppUserMissionSummaryData;
namespace vqGui {
class AppTextComponent;
}

/// The list of the main, weekly or limited missions: those still to be received, cleared ones first, and those already
/// received, fifty to a page. A reward can be collected one at a time or for the whole page at once.
class AppMissionMenuBase : public AppScriptBaseDateLineMenuExtend {
public:
    // Differs by one from ITEM_BUTTON_PRI, so the menu's own buttons and those of the list items
    // do not tie.
    static constexpr int MENU_BUTTON_PRI = 242;
    static constexpr int ITEM_BUTTON_PRI = 243;
    // Taken from AppMissionListPage, as is the page size below, so that the menu and the page
    // class cannot disagree on where pages start or how many rows they hold.
    static constexpr int START_PAGE = AppMissionListPage::START_PAGE;
    static constexpr int DISP_MISSION_MAX = AppMissionListPage::DISP_MISSION_MAX;
    static constexpr double ALREADY_GET_ITEM_LIMIT_ADD_DAYS = 8.0;

    // The screen's own set of types. m_mission_type_list maps it to AppDataConst::eMissionType, so
    // the two enums need not share values or order.
    enum class eMissionType { Main, Weekly, Limited };
    using eStateID = AppMissionListPage::eStateID;
    using eButtonID = AppMissionListPage::eButtonID;

    using SummaryList = Rows<AppUserMissionSummaryData>;

    // Travels inside a std::any, so a reader has to cast to exactly this type; a similar struct or
    // a bare mission type would not match.
    struct stInitializeInfo {
        eMissionType mission_type = eMissionType::Main;
        SummaryList summary_list; ///< Not used here.
    };

    /// The master rows of the listed missions and of their rewards.
    class AppMissionMasterUtil : public AppMissionRewardRows<AppDbTable::AppMasterMissionData> {
    public:
        std::shared_ptr<AppDbTable::AppMasterMissionData> GetMissionMaster(int id) const { return FindMission(id); }
        std::shared_ptr<AppDbTable::AppMasterPresentTplData> GetPresentTplMaster(int id) const {
            return FindPresentTpl(id);
        }
    };

    static void Describe(Fields<AppMissionMenuBase>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    // Nothing is reset before Disp: the type, state and page in the members stay as they are at
    // this point.
    void SetDefault() override { Disp(); }
    void Disp() override;
    void Hide() override;
    // Changes no screen itself. The report reaches AppMissionMenuControl::OnSelectReturnEnd, which
    // turns this menu's input off and goes back to the launcher.
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void InitializeDateLine() override { AppScriptBaseDateLineMenuExtend::InitializeDateLine(); }

    // Puts back only the type. m_current_state and m_current_page keep their values, so a full
    // restart needs them set separately.
    void InitTab() { m_select_mission = eMissionType::Main; }
    void InitPage();
    void InitBatch();
    static bool HasMission(const AppDbTable::AppMasterMissionData* mission_master, AppDataConst::eMissionState state);

    /// Takes these ids, as decimal texts, off the list of cleared missions that the player has not seen yet.
    static void RemoveUnconfirmedUserMissionIdList(const std::vector<std::string>& ids);

    // For tests and the drive.
    int GetCurrentPage() const { return m_current_page; }
    int GetMaxPage() const { return m_max_page; }
    eStateID GetCurrentState() const { return m_current_state; }
    // Borrowed from m_list, which stays the owner: null while no list exists, and dangling once
    // the list is replaced or the menu destroyed.
    const vqList<AppMissionItem::stSettingInfo>* GetRows() const { return m_list.get(); }

private:
    int GetServerType() const;
    bool IsListed(const AppUserMissionSummaryData& summary, const AppDbTable::AppMasterMissionData* master) const;
    std::string GetCollectLimitText(const AppDbTable::AppMasterMissionData& master) const;

    void CreateButtons();
    void InitComponent();
    void InitializeBG(bool shown);
    void ChangeButtonActive(bool active);
    void ChangePage();
    void InitTableView();
    void SetTableViewActive(bool active);

    void RequestMissionList();
    void OnMissionList(const std::string& error, const std::any& data);
    // Takes the 64-bit id of the player's mission, not the int id that GetMissionMaster expects;
    // passing one through an int could cut it short.
    void RequestReceiveReward(int64_t user_mission_id);
    void RequestReceiveAllReward();
    void OnReceiveReward(const std::string& error, const std::any& data);
    void OnReceiveAllReward(const std::string& error, const std::any& data);
    void OnRequestError();
    // Hands back two results: the return value and present_get_count, which is written through the
    // reference.
    int ConstructMissionList(int& present_get_count);
    AppItemList GetUserMissionItemDataList() const;
    void OpenReceiveWindow(const AppItemList& items, std::vector<AppPresentReceiveWindow::eMessageType> notes);

    void OnLongPressIcon(const AppButtonEvent::stEventInfo& info);
    void OnClickWindowButton(AppMissionDetailWindow::eButtonID id);
    void OnMissionDetail();
    void ShowNextMessage();
    void OnClickMessageDialog(AppMessageBoxButton::eButtonID button);

    Ref<vqGui::AppTextComponent> TITLE_TEXT_COM;
    Ref<AppTableViewLayout> TABLE_VIEW_COM;
    Ref<AppButton> NON_ACHIEVE_BTN_COM;
    Ref<AppButton> RECEIVED_BTN_COM;
    Ref<AppButton> ALL_RECEIVE_BTN_COM;
    Ref<AppMenuPager> PAGER_COM;
    Ref<SceneObject> BG_OBJ;
    Ref<SceneObject> NO_DATA_BG_OBJ;
    Ref<vqGui::AppTextComponent> NO_DATA_MESSAGE;
    Ref<SceneObject> UPDATE_DATE_OBJ;
    Ref<vqGui::AppTextComponent> UPDATE_DATE_TEXT_COM;

    eMissionType m_select_mission = eMissionType::Main;
    std::map<eMissionType, AppDataConst::eMissionType> m_mission_type_list;
    eStateID m_current_state = eStateID::NonAchieve;
    int m_current_page = START_PAGE;
    int m_max_page = 1;
    SummaryList m_mission_summary_data_list;
    std::shared_ptr<AppMissionMasterUtil> m_mission_master_util;
    std::unique_ptr<vqList<AppMissionItem::stSettingInfo>> m_list;
    std::shared_ptr<AppMissionItemInterface> m_interface;
    bool m_has_reward = false;
    int m_handle_image = 0;
    std::unique_ptr<vqList<std::string>> m_message_dialog_list;
    // Starts at -1 whereas m_handle_image starts at 0, so the two have no common initial value to
    // test against.
    int m_message_dialog_handle = -1;
    // A shared_ptr keeps its deleter from the moment it is made, so both flow types can stay
    // forward-declared here. A unique_ptr would need the complete type wherever the menu is
    // destroyed.
    std::shared_ptr<AppMenuHttpReqUserMissionListFlow> m_request_user_mission_list;
    std::shared_ptr<AppMenuHttpReqUserMissionRewardReceiveFlow> m_request_user_mission_reward_receive;
    Ref<SceneObject> m_mission_detail_window_obj;
    Ref<AppMissionDetailWindow> m_mission_detail_window_com;
    Ref<SceneObject> m_present_receive_window_obj;
    Ref<AppPresentReceiveWindow> m_present_receive_window_com;
};
