#pragma once

#include <memory>

#include "framework/container/vqList.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

namespace AppDbTable {
class AppUserPresentData;
}
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One present of the box: what it holds, its message, how long it lasts and the button that receives it.
class AppPresentItem : public AppTableViewLayoutItem {
public:
    static constexpr int BUTTON_GROUP = 239;

    enum class eButtonID { MenuItem };

    struct sSettingInfo {
        int index = 0; ///< In the whole box, newest first; also the receive button's priority.
        std::shared_ptr<AppDbTable::AppUserPresentData> user_present;
        int handle_image = 0;
    };

    static void Describe(Fields<AppPresentItem>& fields);

    /// Anything but an `sSettingInfo` leaves the row as it was.
    void InitItem(const std::any& data);
    void ReleaseItem() { ReleaseButtonEvent(); }
    void ReleaseComponent() {}
    const sSettingInfo& GetSettingInfo() const { return m_info; }

private:
    void InitComponent();
    void InitButtonEvent();
    void ReleaseButtonEvent();
    void InitLine();

    Ref<vqGui::vqImageComponent> ICON_IMAGE;
    Ref<SceneObject> RECIEVE_BTN_OBJ;
    Ref<vqGui::AppTextComponent> ITEM_TEXT_COM;
    Ref<vqGui::AppTextComponent> DETAIL_TEXT_COM;
    Ref<vqGui::AppTextComponent> ITEM_NUM_TEXT;
    Ref<vqGui::vqImageComponent> LIMIT_IMAGE_COM;
    Ref<vqGui::AppTextBindComponent> LIMIT_TEXT_BIND_COM;
    Ref<SceneObject> LINE_OBJ;

    sSettingInfo m_info;
    bool m_has_button = false;
};

/// The box's rows, over the list menu's own list.
class AppPresentItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Present/PresentItem";

    void SetList(const vqList<AppPresentItem::sSettingInfo>* list) { m_list = list; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    const vqList<AppPresentItem::sSettingInfo>* m_list = nullptr;
};
