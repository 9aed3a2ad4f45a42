#pragma once

#include <optional>

#include "app/AppMenuConst.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "menus/supportcard/AppMenuSortFilterWindow.h"
#include "menus/supportcard/AppMenuSupportCardList.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
}

/// The grid of the other copies of a card that a limit break could use up, sorted and filtered as the limit-break
/// lists are: a tap picks one, a long press shows it in full. Favourites and cards in a team are locked.
class AppMenuSupportCardLimitBreakMaterialList : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 271;

    enum class eStatusID { Invalid, Standby, Active, FilterWindow, RebuildTableView, Detail };
    enum class eButtonID { Filter = 0, TableViewIcon = 100 };
    enum class eSendMessageID { SelectDecision, SelectLongPress };

    /// What the limit break opens the list with.
    struct stWorkInfo {
        AppMenuConst::eSupportCardMenuMode mode = AppMenuConst::eSupportCardMenuMode::LimitBreak;
        std::shared_ptr<AppDbTable::AppUserSupportCardData> support_card;
        AppMenuSortFilterWindow::stSettingInfo filter_setting;
        int works_id = -1;
    };

    static void Describe(Fields<AppMenuSupportCardLimitBreakMaterialList>& fields);

    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void MenuEndRelease() override;

    void OnSelectButtonLongPress(AppButtonEvent::stEventInfo info);
    void OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting);

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    int GetCellCount() const { return m_icon_setting_list ? m_icon_setting_list->GetCount() : 0; }
    const AppSupportCardIconTableViewLayout::stSettingInfo& GetCellSetting(int index) const {
        return (*m_icon_setting_list)[index];
    }

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    bool InitTableView();
    void BuildCells();
    void OpenFilterWindow();
    void TransFromDetailMenu();

    Ref<AppButton> FILTER_BUTTON;
    Ref<vqGui::AppTextComponent> FILTER_BTN_LABEL;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<SceneObject> NO_DATA_MESSAGE_OBJECT;

    stWorkInfo m_work_info;
    AppMenuSupportCardListTableViewLayoutInterface::Records m_icon_setting_list;
    std::shared_ptr<AppMenuSupportCardListTableViewLayoutInterface> m_table_view_interface;
    Rows<AppDbTable::AppUserSupportCardData> m_user_support_card_data_list;
    AppSupportCardListFilter m_filter;
    int m_select_index = -1;
};
