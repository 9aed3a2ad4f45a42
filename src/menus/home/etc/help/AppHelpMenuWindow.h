/*
 * Declares the picture window with its paging state, and a table row with a source that can list
 * single pictures. The window's working state runs from Show to HideEndCallback: between them it
 * holds the sprites, the names they came from and the current page. The row and its source share
 * no state with the window.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/container/vqList.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class AppMenuPager;
class Sprite;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// A help topic's pictures, a pair to a page: the title, the two pictures side by side, and the page indicator.
class AppHelpMenuWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_PRI = 275;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Etc/Help/HelpMenuWindow";

    // These double as button ids: they are registered as numbers and cast back from the event's
    // priority.
    enum class eButtonID { Close, Next, Back };

    struct stSettingInfo {
        std::string title;
        std::vector<std::string> resource_str_list;
    };
    // Filled by position, right before left, so the order of the members matters.
    struct stSpriteSet {
        Ref<Sprite> right_sprite;
        Ref<Sprite> left_sprite;
    };

    using OnClose = Delegate<void(AppMessageBoxButton::eButtonID id)>;

    static void Describe(Fields<AppHelpMenuWindow>& fields);

    using AppPopupBase::Show;
    // The using line above keeps the base's Show visible, which this overload would otherwise
    // hide.
    void Show(const std::string& title, const std::vector<std::string>& resources, OnClose callback);
    void Release() override;

    // For tests.
    int GetCurrentPage() const { return m_current_page; }
    int GetPageCount() const { return m_sprite_set_list ? m_sprite_set_list->GetCount() : 0; }

protected:
    void HideEndCallback() override;

private:
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);
    void ShowPage();

    Ref<vqGui::AppTextComponent> TITLE_TEXT;
    Ref<vqGui::vqImageComponent> IMAGE_COM;
    Ref<vqGui::vqImageComponent> LEFT_IMAGE;
    Ref<vqGui::vqImageComponent> RIGHT_IMAGE;
    Ref<AppMenuPager> PAGER_COM;
    Ref<AppButton> CLOSE_BUTTON;

    OnClose m_callback;
    stSettingInfo m_info;
    // Null until a Show that names pictures, and again after hiding.
    std::unique_ptr<vqList<stSpriteSet>> m_sprite_set_list;
    // Counted from 0; the pager is given one more.
    int m_current_page = 0;
};

/// One picture of a help topic as a row of a list. The window shows its pages with its two images instead.
class AppHelpMenuWindowItem : public AppTableViewLayoutItem {
public:
    struct stSettingInfo {
        Vector2 size;
        Ref<Sprite> sprite;
        std::string resource_str;
    };

    static void Describe(Fields<AppHelpMenuWindowItem>& fields);

    void InitItem(const stSettingInfo& info);
    void ReleaseItem() {}

private:
    Ref<vqGui::vqImageComponent> IMAGE_COM;
    stSettingInfo m_info;
};

// Rows are filled as they are created, which is why the later init hook does nothing.
class AppHelpMenuWindowItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Etc/Help/HelpMenuWindowItem";

    void SetList(const vqList<AppHelpMenuWindowItem::stSettingInfo>* list) { m_list = list; }

    std::string GetTableItemResourceName(int, View) override { return ROW_PATH; }
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View) override { return m_max_num; }
    void InitTableItemObject(int, Ref<SceneObject>, View) override {}

private:
    int m_max_num = 10;
    // Borrowed; a null list gives rows without settings.
    const vqList<AppHelpMenuWindowItem::stSettingInfo>* m_list = nullptr;
};
