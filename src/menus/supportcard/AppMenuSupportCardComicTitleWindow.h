#pragma once

#include <memory>
#include <string>

#include "base/Shared.h"
#include "framework/container/vqList.h"
#include "storage/rows/CharacterRows.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One works button of the works window: the works' title picture, or its name where it has none.
class AppMenuSupportCardComicTitleWindowItem : public AppTableViewLayoutItem {
public:
    struct stSettingInfo {
        int btn_group = 0;
        int btn_priority = 0;
        std::string resource_str; ///< Of the title picture; empty for none.
        int works_id = 0;
        bool select = false; ///< The works chosen so far.
    };

    static void Describe(Fields<AppMenuSupportCardComicTitleWindowItem>& fields);

    /// Takes a boxed `stSettingInfo`.
    void InitItem(const std::any& data);
    void ReleaseItem();
    void ReleaseComponent();
    void ReleaseButtonEvent();

    stSettingInfo GetSettingInfo() const { return m_info; }

private:
    void InitButtonEvent();
    void InitComponent();

    Ref<AppButton> BUTTON;
    Ref<vqGui::vqImageComponent> IMAGE;
    Ref<vqGui::AppTextComponent> TEXT;

    stSettingInfo m_info;
};

/// What the works window's list shows: one button per record of the window's list.
class AppMenuSupportCardComickTitleWindowItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    using Records = std::shared_ptr<vqList<AppMenuSupportCardComicTitleWindowItem::stSettingInfo>>;

    static constexpr char ITEM_NAME[] = "SupportCardFilterWindowItem";
    static constexpr char ITEM_PATH[] = "Blueprints/SupportCardList/SupportCardFilterWindowItem";

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    Records m_list;
};

/// The window in which a list's works filter is chosen: one button per works in the works' order, one that removes
/// the filter and one that keeps the choice as it was. It answers through its callback and leaves closing to it.
class AppMenuSupportCardComicTitleWindow : public vqScriptBase {
public:
    static constexpr int MENU_BUTTON_PRI = 277;

    enum class eButtonID { Close = 0, NoSetting = 1, WorksNone = 20, WorksButton = 21 };

    struct stSettingInfo {
        int select_works_id = 0; ///< 0 for none.
        Delegate<void(int works_id)> end_callback;
    };

    static void Describe(Fields<AppMenuSupportCardComicTitleWindow>& fields);

    void Show(stSettingInfo setting);
    void Hide();

    /// By the works' priority; 0 when either is missing.
    static int ComparePriority(const std::shared_ptr<AppDbTable::AppMasterWorksData>& front,
                               const std::shared_ptr<AppDbTable::AppMasterWorksData>& back);

    int GetItemCount() const { return m_list ? m_list->GetCount() : 0; }

private:
    void InitButtonEvent();
    void ReleaseButtonEvent();
    void InitTableView();
    void ReleaseTableView();
    void OnClickButtonCallback(AppButtonEvent::stEventInfo info);

    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<AppButton> CLOSE_BUTTON;
    Ref<AppButton> NO_SETTING_BUTTON;

    std::shared_ptr<AppMenuSupportCardComickTitleWindowItemInterface> m_interface;
    AppMenuSupportCardComickTitleWindowItemInterface::Records m_list;
    stSettingInfo m_info;
};
