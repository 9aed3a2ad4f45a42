/*
 * Declares a help row that can hold a further list of such rows, and the data source that feeds
 * those lists. The two lean on each other: a row owns a source and the settings it reads, while
 * the source creates rows and hands them their settings. The height a row stretches to is
 * m_base_height plus m_move_length, and the motion flags tell when both it and its moving child
 * have come to rest.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/container/vqList.h"
#include "menus/home/etc/help/AppHelpMenuDataTable.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppImageStyleComponent;
class AppHelpMenuItemInterface;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One help topic of a list at any depth. A topic with sub-topics opens in place into its own list of them, the rows
/// below moving down with it; one with pictures only opens the help window.
class AppHelpMenuItem : public AppTableViewLayoutItem {
public:
    static constexpr int BUTTON_PRI = 285;
    // Starting value of the closed height, until InitItem reads the real one.
    static constexpr float BUTTON_SIZE = 100.0f;
    static constexpr float DETAIL_SIZE = 400.0f;
    static constexpr float STRETCH_TIME = 0.2f;

    enum class eButtonID { Decide, Tab, Max };
    enum class eDispType { List, Detail };

    // What a parent list gives one row. The row keeps its own copy, callbacks included, so the
    // list may be emptied without taking them away.
    struct stSettingInfo {
        AppHelpMenuDataTable::stHelpData help_data;
        int hierarchy = 0; ///< 0 for the top.
        Delegate<void(Ref<AppHelpMenuItem> row, float size)> tableview_resize_callback;
        Delegate<void(Ref<AppHelpMenuItem> row)> tableview_resize_completed;
    };
    struct stDetailInfo {
        std::string title;
        std::vector<std::string> resource_str_list;
    };

    static void Describe(Fields<AppHelpMenuItem>& fields);

    /// The button id of a topic's row.
    static int GetButtonPriority(int entry_id) { return 2 * entry_id + 1; }

    void InitItem(const stSettingInfo& info);
    void ChangeChildListDisp();
    void ChangeDetailDisp();
    void OnResizeTableView(Ref<AppHelpMenuItem> row, float size);
    void OnCompletedStretch(Ref<AppTableViewLayoutItem> row);
    void OnEndResizeTableView(Ref<AppHelpMenuItem> row);
    /// Back to a row that shows nothing: closed, at its closed height, without its list and its button.
    void DeleteItem();
    // Clears the picture flag alone; DeleteItem does the full reset.
    void ReleaseItem() { m_has_detail = false; }

    bool HasChildList() const { return m_has_list; }
    bool HasDetail() const { return m_has_detail; }
    // One flag serves both kinds of opening, the nested list and the detail.
    bool IsOpen() const { return m_detail_disp; }
    const stDetailInfo& GetDetailInfo() const { return m_detail_info; }
    const stSettingInfo& GetSettingInfo() const { return m_info; }
    eButtonID GetButtonId(Ref<SceneObject>) const { return eButtonID::Decide; }

protected:
    void OnDeactivate() override;

private:
    void InitTableView();
    void ReleaseTableView();
    void Stretch();
    void SetOpenLook(bool open);
    float GetListHeight() const;

    Ref<SceneObject> PARENT_OBJ;
    Ref<SceneObject> BUTTON_OBJ;
    Ref<RectTransform> ARROW_IMAGE_RECT;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT_COM;
    Ref<vqGui::AppTextComponent> TEXT_COM;
    Ref<SceneObject> DETAIL_MENU_OBJ;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT_COM;
    Ref<vqGui::vqImageComponent> DETAIL_IMAGE_COM;
    Ref<AppImageStyleComponent> MENU_SPRITE;

    stSettingInfo m_info;
    stDetailInfo m_detail_info;
    float m_base_height = BUTTON_SIZE;
    // Height gained beyond the closed one, summed over this row's own list and the changes its
    // children report.
    float m_move_length = 0;
    // This row's own last change with its sign: negative when closing.
    float m_move_offset = 0;
    bool m_move_ended = true;
    // The child whose motion this row waits for; null when there is none.
    Ref<AppHelpMenuItem> m_child_item;
    bool m_has_list = false;
    bool m_init_first = false;
    bool m_detail_disp = false;
    std::shared_ptr<AppHelpMenuItemInterface> m_interface;
    std::unique_ptr<vqList<stSettingInfo>> m_list;
    bool m_has_detail = false;
    // -1 while no button is registered; DeleteItem tests it before touching the hub.
    int m_registered_priority = -1;
};

/// The rows of one list of topics: the top one, or a topic's own.
class AppHelpMenuItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    enum class eItemType { HelpItemBase, HelpItemChild };

    static constexpr char BASE_ROW_PATH[] = "Blueprints/Etc/Help/HelpMenuButtonItem";
    static constexpr char CHILD_ROW_PATH[] = "Blueprints/Etc/Help/HelpManualButtonItem";

    // Borrowed, not owned: the list must outlive its use here or be replaced with null.
    void SetList(const vqList<AppHelpMenuItem::stSettingInfo>* list) { m_list = list; }
    void SetItemType(eItemType type) { m_item_type = type; }
    void SetMaxNum(int count) { m_max_num = count; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    // The count is set apart from the list, so SetMaxNum has to follow its size: left at 10 with 3
    // topics, seven rows would get no settings.
    int GetTableItemCount(View) override { return m_list ? m_max_num : 0; }
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    int m_max_num = 10;
    eItemType m_item_type = eItemType::HelpItemBase;
    const vqList<AppHelpMenuItem::stSettingInfo>* m_list = nullptr;
};
