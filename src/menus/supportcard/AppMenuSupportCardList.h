#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/AppMenuConst.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/supportcard/AppMenuSortFilterWindow.h"
#include "menus/supportcard/AppSupportCardIconTableViewLayout.h"
#include "ui/table/AppTableViewLayout.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
}

/// What a grid of support-card cells shows: one cell per record of its owner's list.
class AppMenuSupportCardListTableViewLayoutInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    using Records = std::shared_ptr<vqList<AppSupportCardIconTableViewLayout::stSettingInfo>>;

    static constexpr char ITEM_PATH[] = "Blueprints/SupportCardList/SupportCardIcon";

    /// The label that the cells show for a list's order; none for an order without one.
    static std::optional<AppSupportCardIconTableViewLayout::eViewMode> GetViewMode(int condition_type);

    /// The cell on the object, or under it.
    static Ref<AppSupportCardIconTableViewLayout> FindCell(const Ref<SceneObject>& obj);
    /// The cell that a pressed button belongs to; null for a button outside the grid.
    static Ref<AppSupportCardIconTableViewLayout> FindCellOfButton(const Ref<SceneObject>& button);

    /// Back from a card's detail, which may have made it a favourite or not: the record at `index` takes the flag of
    /// the player's row with its id, and its cell, if the grid shows it, is drawn again.
    static void RefreshFavorite(AppTableViewLayout* table, const Records& records, int index,
                                const Rows<AppDbTable::AppUserSupportCardData>& cards);

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    Records m_support_card_list;
    AppSupportCardIconTableViewLayout::eViewMode m_view_mode = AppSupportCardIconTableViewLayout::eViewMode::Normal;
    int m_select_index = -1; ///< That cell is drawn selected.
};

/// How a grid of support cards is sorted and filtered: the setting that its menu hands in, with the word stored for
/// its list type, said on the grid's filter button, and the sort and filter window that changes it.
class AppSupportCardListFilter {
public:
    using stSettingInfo = AppMenuSortFilterWindow::stSettingInfo;

    AppSupportCardListFilter();

    /// Takes the setting, with the stored word of its list type, and says it on `label`.
    void Init(const stSettingInfo& setting, const Ref<vqGui::AppTextComponent>& label);
    const stSettingInfo& GetSetting() const { return m_setting; }

    /// The cards that the setting lets through, in its order.
    std::vector<std::shared_ptr<AppDbTable::AppUserSupportCardData>> Apply(
        const Rows<AppDbTable::AppUserSupportCardData>& cards) const;

    /// Opens the window on the setting; false when there is none to show.
    bool Open(AppMenuSortFilterWindow::OnClose on_close);
    /// Closes the window with what the player chose there. Another setting than the one held is stored for its list
    /// type and taken; whether it was.
    bool Close(const stSettingInfo& chosen);
    void Release() { m_window.Release(); }

private:
    AppMenuSortFilterWindowHolder m_window;
    Ref<vqGui::AppTextComponent> m_label;
    stSettingInfo m_setting;
};

/// The scrolling grid of the player's support cards, in the mode of the room that opens it: to browse, to pick the
/// card to strengthen, or to pick the kind to limit-break. It sorts and filters by its list's setting, and reports a
/// tap and a long press on a card to its control.
class AppMenuSupportCardList : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 266;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/SupportCardList/SupportCardList";
    static constexpr char FILTER_WINDOW_PATH[] = "Blueprints/SupportCardList/SupportCardFilterWindow";

    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        TutorialPopup,
        FilterWindow,
        RebuildTableView,
        TransDetail,
        NextMenu
    };
    enum class eButtonID { Filter = 0, TableViewIcon = 100 };
    enum class eSendMessageID {
        SelectReturn,
        SelectDecision,
        SelectLongPress,
        OnCloseFilterWindow,
        OnSelectIcon,
        OnSelectUserSupportCardData,
    };

    /// What the control hands in.
    struct stWorkInfo {
        AppMenuConst::eSupportCardMenuMode mode = AppMenuConst::eSupportCardMenuMode::List;
        AppMenuSortFilterWindow::stSettingInfo filter_setting;
        int works_id = -1;
        Array<int> main_support_card_id_list;
        Array<int> partner_support_card_id_list;
        std::optional<std::string> title;
    };

    /// The work record of a room's list, by its mode and title.
    static stWorkInfo MakeWorkInfo(AppMenuConst::eSupportCardMenuMode mode,
                                   AppMenuSortFilterWindow::eMenuType menu_type, int title_text_id);

    /// One card of each kind that has a spare copy to feed it, the most advanced copy, unless that one is fully broken.
    /// In ascending kind; null with none.
    static Rows<AppDbTable::AppUserSupportCardData> GetLimitBreakEnableList(
        const Rows<AppDbTable::AppUserSupportCardData>& cards);

    static void Describe(Fields<AppMenuSupportCardList>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    void OnSelectButtonLongPress(AppButtonEvent::stEventInfo info);
    void OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting);

    bool IsDetailMenu() const { return GetStatus() == eStatusID::TransDetail; }
    AppSupportCardIconTableViewLayout::stSettingInfo GetNowSelectPanelInfo() const;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    const AppMenuSortFilterWindow::stSettingInfo& GetFilterSettingInfo() const { return m_filter.GetSetting(); }
    int GetCellCount() const { return m_icon_setting_list ? m_icon_setting_list->GetCount() : 0; }
    const AppSupportCardIconTableViewLayout::stSettingInfo& GetCellSetting(int index) const {
        return (*m_icon_setting_list)[index];
    }

    /// Leaves the list in `Active`, as after a tap that the control answered by staying.
    void SetActiveStatus() { SetStatus(eStatusID::Active); }

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitButton();
    void GetUserSupportCardList();
    bool InitTableView();
    void OpenFilterWindow();
    void TransFromDetailMenu();
    void ChooseNextStatus();
    void OnEndTutorialPopup();

    Ref<AppButton> FILTER_BUTTON;
    Ref<vqGui::AppTextComponent> FILTER_BTN_LABEL;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<vqGui::AppTextComponent> TITLE;
    Ref<SceneObject> MEMORY_NONE_MESSAGE_OBJ;
    Ref<vqGui::AppTextComponent> MEMORY_NONE_MESSAGE;

    stWorkInfo m_work_info;
    AppMenuSupportCardListTableViewLayoutInterface::Records m_icon_setting_list;
    std::shared_ptr<AppMenuSupportCardListTableViewLayoutInterface> m_table_view_interface;
    Rows<AppDbTable::AppUserSupportCardData> m_user_support_card_data_list;
    AppSupportCardListFilter m_filter;
    int m_select_index = -1;
};
