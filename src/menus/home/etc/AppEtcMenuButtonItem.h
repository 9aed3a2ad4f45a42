/*
 * Declares one list row and the data source that feeds such rows to a table view. The source reads
 * entries from a list it does not own and copies them into rows, which keep their own
 * stSettingInfo. The list and the row count are set separately and should be updated together.
 */
#pragma once

#include <string>

#include "framework/container/vqList.h"
#include "ui/table/AppSlideAnimationItemComponent.h"
#include "ui/table/AppTableViewLayout.h"

class Image;
namespace vqGui {
class AppTextComponent;
}

/// One button of the More menu's list, which slides in and out with the others.
class AppEtcMenuButtonItem : public AppSlideAnimationItemComponent {
public:
    enum class eType { Etc, Title };

    struct stSettingInfo {
        // Stored as an int, which keeps this header independent of AppEtcMenu.h, the header that
        // includes it.
        int button_id = 0; ///< An `AppEtcMenu::eButtonID`.
        std::string text;
        eType type = eType::Etc;
        // Decides whether BATCH_IMAGE is shown on the row.
        bool disp_batch = false;
    };

    static void Describe(Fields<AppEtcMenuButtonItem>& fields);

    void InitItem(const stSettingInfo& info);
    void ReleaseItem();
    const stSettingInfo& GetSettingInfo() const { return m_info; }

    void StartInAnimation(int index) override;
    void StartOutAnimation(int index) override;

private:
    Ref<RectTransform> ITEM_RECT;
    Ref<SceneObject> BUTTON_OBJ;
    Ref<vqGui::AppTextComponent> TEXT_COM;
    Ref<Image> BATCH_IMAGE;

    stSettingInfo m_info;
    // True while the row's button is registered, so that ReleaseItem deletes nothing that InitItem
    // did not register.
    bool m_has_button = false;
};

/// The More menu's rows, over the menu's own list.
class AppEtcMenuButtonItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Etc/EtcButtonItem";

    // Borrows the list without taking ownership; null is accepted and leaves rows unfilled.
    void SetList(const vqList<AppEtcMenuButtonItem::stSettingInfo>* list) { m_list = list; }
    void SetMaxNum(int count) { m_max_num = count; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View) override { return m_max_num; }
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    // Returned as the row count until SetMaxNum is called, whatever the list holds.
    int m_max_num = 10;
    const vqList<AppEtcMenuButtonItem::stSettingInfo>* m_list = nullptr;
};
