#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "menus/character/AppCharacterIconTableViewLayout.h"
#include "menus/supportcard/AppMenuSortFilterWindow.h"
#include "storage/rows/RowsFwd.h"
#include "ui/table/AppTableViewLayout.h"

class AppButton;
class AppMenuCharacterDetail;
class AppMenuCharacterListTableViewLayoutInterface;
class AppTableViewLayout;
namespace vqGui {
class AppTextComponent;
}

/// The player's fighters as a grid of icons, in the order the player picks in the sort and filter window. It serves
/// the fighter list, team editing, the lobbies' computer teams and training, each its own mode: a tap opens the
/// fighter's detail or reports the choice to the panel's owner.
class AppMenuCharacterList : public AppScriptBaseMenuExtend {
public:
    static constexpr int BUTTON_GROUP = 260;
    static constexpr char FILTER_WINDOW_PATH[] = "Blueprints/CharacterList/CharacterFilterWindow";

    enum class eMode { List, Edit, Frame, Change, SelectFilter, Strength };
    enum class eStatusID {
        Invalid,
        Standby,
        Active,
        EndMenu,
        FilterWindow,
        TransCharacterDetail,
        SelectIcon,
        SelectIconBack,
        TutorialPopup,
    };
    enum class eButtonID { Filter, Remove, TableViewIcon = 100 };
    enum class eSendMessageID { SelectDecision, OnCloseFilterWindow, OnSelectIcon, OnSelectUserCharaData };
    enum class eEventID { UpdateTableViewSelectIcon };

    /// How the owner starts the panel.
    struct stWorkInfo {
        eMode mode = eMode::List;
        AppMenuSortFilterWindow::stSettingInfo filter_setting;
        std::string title; ///< The panel titles itself by its mode.
        std::vector<int> icon_filter_id_list;
        bool is_filterUnSel = false; ///< Filtered icons can't be chosen.
        std::vector<int> icon_frame_id_list;
        std::vector<int> chara_label_id_list; ///< The label is the place in this list.
        bool is_continue = false;             ///< Keeps the list as it is when started again.
    };

    using IconSetting = AppCharacterIconTableViewLayout::stSettingInfo;

    static void Describe(Fields<AppMenuCharacterList>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnEvent(const std::any& data) override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;

    void SetSelectCharacterIndex(int index) { m_select_character_index = index; }
    /// -1 when there is none.
    int GetTableViewIndex(int chara_id) const;
    IconSetting GetNowSelectPanelInfo() const;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }
    eMode GetMode() const { return m_work_info.mode; }
    const AppMenuSortFilterWindow::stSettingInfo& GetFilterSettingInfo() const { return m_filter_setting_info; }
    int GetSelectCharaId() const { return m_select_chara_id; }

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    bool InitCharacterDetail();
    void InitFilterWindowParam(const AppMenuSortFilterWindow::stSettingInfo& setting);
    Rows<AppDbTable::AppUserCharaData> TakeCharacters() const;
    std::vector<std::shared_ptr<AppDbTable::AppUserCharaData>> GetOrderedCharacters() const;
    void CreateIconSettingList();
    void ClearIconSettingList();
    bool CreateTableView(int select_index);
    void SetTitle();
    Ref<AppCharacterIconTableViewLayout> FindCell(Ref<SceneObject> button) const;
    Ref<AppCharacterIconTableViewLayout> GetCellOnScreen(int index) const;
    void SendMessage(eSendMessageID id, const std::any& data) { CallOnSendMessage(this, ToInt(id), data); }

    void OnSelectButtonLongPress(const AppButtonEvent::stEventInfo& info);
    void ShowCharacterDetail(const IconSetting& setting);
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void OpenFilterWindow();
    void OnCloseFilterWindow(AppMenuSortFilterWindow::stSettingInfo setting);
    void UpdateSelectIcon(const stWorkInfo& work);
    void OnEndTutorialPopup() { SetStatus(eStatusID::Active); }

    Ref<AppButton> FILTER_BUTTON;
    Ref<vqGui::AppTextComponent> FILTER_BTN_LABEL;
    Ref<AppTableViewLayout> TABLE_VIEW;
    Ref<vqGui::AppTextComponent> TITLE;
    Ref<AppButton> REMOVE_BUTTON;
    Ref<vqGui::AppTextComponent> TITLE_NUM_TEXT;
    Ref<vqGui::AppTextComponent> TITLE_SELECT_TEXT;

    stWorkInfo m_work_info;
    std::shared_ptr<vqList<IconSetting>> m_icon_setting_list;
    std::shared_ptr<AppMenuCharacterListTableViewLayoutInterface> m_table_view_interface;
    Rows<AppDbTable::AppUserCharaData> m_user_char_data_list;
    AppMenuSortFilterWindowHolder m_filter_window{FILTER_WINDOW_PATH};
    AppMenuSortFilterWindow::stSettingInfo m_filter_setting_info;
    Ref<SceneObject> m_character_detail_obj;
    Ref<AppMenuCharacterDetail> m_character_detail_com;
    int m_select_index = -1;
    int m_select_chara_id = 0;
    int m_select_character_index = 0;
};

/// The grid's data: the panel's cell settings, drawn as icon cells with their frames, labels and filters.
class AppMenuCharacterListTableViewLayoutInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ICON_PATH[] = "Blueprints/CharacterList/CharacterIcon";

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override {
        InitTableItemObject(index, obj, table_view);
    }
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    /// The cells show the value of the order; another order leaves them as they were.
    void SetViewMode(AppMenuConst::eConditionType condition);

    int m_button_group_priority = AppMenuCharacterList::BUTTON_GROUP;
    int m_button_top_priority = ToInt(AppMenuCharacterList::eButtonID::TableViewIcon);
    /// The panel's own list, not a copy.
    std::shared_ptr<const vqList<AppMenuCharacterList::IconSetting>> m_character_list;
    AppCharacterIconTableViewLayout::eViewMode m_view_mode = AppCharacterIconTableViewLayout::eViewMode::Normal;
    int m_select_index = -1;
    bool m_is_filter_unsel = false;
    std::vector<int> m_filter_id_list;
    std::vector<int> m_frame_id_list;
    std::vector<int> m_chara_label_id_list;
};
