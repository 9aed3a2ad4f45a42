#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/character/AppCharacterIconTableViewLayout.h"
#include "menus/character/AppMenuCharacterList.h"
#include "menus/supportcard/AppMenuSortFilterWindow.h"
#include "storage/rows/RowsFwd.h"

class AppButton;
class AppMenuCharacterDetail;
class AppMenuCharacterListTableViewLayoutInterface;
class AppMenuHttpReqUserMissionListFlow;
class AppTableViewLayout;
struct AppUserMissionSummaryData;
namespace vqGui {
class AppTextComponent;
}

/// The first screen of the fighters' missions: the player's fighters, each with a badge that counts its missions ready
/// to collect. A tap opens the fighter's missions, a long press the fighter in full; the sort window changes what the
/// icons show, while their order stays that of the works.
class AppMenuCharacterMissionBase : public AppScriptBaseMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 245;

    enum class eStatusID { Invalid, Standby, Active, FilterWindow, TransCharacterDetail, TransMissionListMenu };
    enum class eMode { List, Edit, Frame, Change };
    enum class eButtonID { Filter, TableViewIcon = 100 };
    enum class eSendMessageID { SelectDecision, OnCloseFilterWindow, OnSelectIcon, OnSelectUserCharaData };

    using IconSetting = AppCharacterIconTableViewLayout::stSettingInfo;
    using SummaryList = Rows<AppUserMissionSummaryData>;

    struct stWorkInfo {
        eMode mode = eMode::List;
        AppMenuSortFilterWindow::stSettingInfo filter_setting;
        std::string title;
        std::vector<int> icon_filter_id_list;
    };

    /// What a chosen fighter hands on to its mission list.
    struct stSendInfo {
        IconSetting setting_info;
        SummaryList summary_list;
    };

    struct stInitializeInfo {
        SummaryList summary_list;
    };

    static void Describe(Fields<AppMenuCharacterMissionBase>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override { AppScriptBaseMenuExtend::SetDefault(); }
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    /// Whether a start is a fresh one, which asks the server again.
    bool IsMenuReset() const;
    /// -1 when there is none.
    int GetTableViewIndex(int chara_id) const;
    IconSetting GetNowSelectPanelInfo() const;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    const AppMenuSortFilterWindow::stSettingInfo& GetFilterSettingInfo() const { return m_filter_setting_info; }
    /// The cells in the grid's order.
    const vqList<IconSetting>* GetIconSettingList() const { return m_icon_setting_list.get(); }

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void RequestMissionList();
    void OnSuccessRequestMissionList(const std::string& code, const std::any& data);
    void OnErrorRequestMissionList(const std::string& code, const std::any& data);
    void InitFilterWindowParam(const AppMenuSortFilterWindow::stSettingInfo& setting);
    void CreateIconSettingList();
    void ClearIconSettingList();
    bool CreateTableView();
    void InitializeBatchNumber();
    void SetTitle();
    Ref<AppCharacterIconTableViewLayout> GetCellOnScreen(int index) const;

    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);
    void OpenFilterWindow();
    void OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting);
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);

    Ref<AppButton> FILTER_BUTTON;
    Ref<vqGui::AppTextComponent> FILTER_BTN_LABEL;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<vqGui::AppTextComponent> TITLE;

    stWorkInfo m_work_info;
    std::shared_ptr<vqList<IconSetting>> m_icon_setting_list;
    std::shared_ptr<AppMenuCharacterListTableViewLayoutInterface> m_table_view_interface;
    Rows<AppDbTable::AppUserCharaData> m_user_char_data_list;
    AppMenuSortFilterWindowHolder m_filter_window{AppMenuCharacterList::FILTER_WINDOW_PATH};
    AppMenuSortFilterWindow::stSettingInfo m_filter_setting_info;
    Ref<SceneObject> m_character_detail_obj;
    Ref<AppMenuCharacterDetail> m_character_detail_com;
    SummaryList m_mission_summary_data_list;
    std::shared_ptr<AppMenuHttpReqUserMissionListFlow> m_request_user_mission_list;
    int m_select_index = 0;
};
