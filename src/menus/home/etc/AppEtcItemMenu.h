/*
 * Declares the item list screen in two parts: a row component that only shows what it is told, and
 * a menu that owns the data and serves as the table's data source. The menu fills the rows and
 * listens to their buttons, and the row carries its index so that the two can be matched again
 * later. The entries are a snapshot taken in Initialize and do not follow later changes to the
 * player's items.
 */
#pragma once

#include <memory>
#include <vector>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "schema/AppDataConst.h"
#include "ui/table/AppTableViewLayout.h"

class AppEtcItemMenuDetailWindow;
namespace AppDbTable {
// A name is enough here, as shared_ptr may point to an incomplete type; code that reads the
// master's fields needs its full definition.
class AppMasterItemData;
}
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One owned item of the item list: its icon, name, count and, for an item that ends, its last day.
class AppEtcItemList : public vqScriptBase {
public:
    static void Describe(Fields<AppEtcItemList>& fields);

    void SetIcon(AppDataConst::eItemKind item_kind, const std::string& resource_idstr);
    // Clears the sprite only; neither argument affects the result.
    void Release(AppDataConst::eItemKind item_kind, const std::string& resource_idstr);
    void SetItemText(const std::string& name, int count, AppDataConst::eItemKind item_kind);
    void SetExpirationDate(const std::string& date);
    void SetExpirationActive(bool active);
    void SetLineObjActive(bool active);
    // Holds the index into the menu's item list, which is also the button's priority.
    void SetButtonID(int id) { m_button_id = id; }
    int GetButtonID() const { return m_button_id; }
    Ref<SceneObject> GetButtonObject() const { return DETAIL_BUTTON; }

private:
    Ref<vqGui::vqImageComponent> ITEM_ICON_COM;
    Ref<SceneObject> EXPIRATION_DATE_OBJ;
    Ref<vqGui::AppTextComponent> EXPIRATION_DATE_TEXT;
    Ref<SceneObject> DETAIL_BUTTON;
    Ref<vqGui::AppTextComponent> ITEM_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_NUM;
    Ref<SceneObject> LINE_OBJ;

    // -1 means that the row has not been filled yet.
    int m_button_id = -1;
};

/// The items that the player owns among rare medals, upgrade materials and draw tickets, largest sort number first. A
/// tap opens an item's detail.
class AppEtcItemMenu : public AppScriptBaseMenuExtend, public AppTableViewLayoutDataInterface {
public:
    // One group for the buttons of all rows. The detail window has its own, 295, so its close
    // button never reaches OnSelectedList.
    static constexpr int BUTTON_PRI = 294;
    static constexpr char ROW_PATH[] = "Blueprints/Etc/Item/ItemMenuPanel";

    // Compared as an integer with the master's item_start_end_date_type, so the order matters:
    // None is 0, Start 1, End 2 and StartEnd 3.
    enum class TimeLimit { None, Start, End, StartEnd };

    // Entries are made only from a master that was found, so master_data is not null in the menu's
    // list.
    struct sItemData {
        int count = 0;
        std::shared_ptr<AppDbTable::AppMasterItemData> master_data;
    };

    static void Describe(Fields<AppEtcItemMenu>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override { return CallOnSelBackEnd(this, {}); }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    // The reference stays valid as long as the menu, but its contents are replaced by the next
    // Initialize.
    const std::vector<sItemData>& GetItemDataList() const { return m_item_data_list; }

private:
    static constexpr AppDataConst::eItemKind ITEM_KIND_LIST[] = {
        AppDataConst::eItemKind::RareMedal, AppDataConst::eItemKind::ForUpgrade, AppDataConst::eItemKind::GachaTicket};

    // Shared by the callbacks for new and for reused rows, which therefore can't drift apart.
    void ListItemInit(int index, Ref<SceneObject> obj);
    void OnSelectedList(AppButtonEvent::stEventInfo info);
    void PressCloseButton();

    Ref<SceneObject> TABLE_VIEW;
    Ref<SceneObject> BG_OBJ;
    Ref<SceneObject> NO_ITEM_TEXT_OBJ;

    Ref<AppTableViewLayout> m_tableview_layout;
    // The pattern for the rows, borrowed from the shared cache along with the detail window below.
    Ref<SceneObject> m_list_obj;
    Ref<SceneObject> m_detail_window_obj;
    // A component of m_detail_window_obj, and null when that object or the component is missing;
    // taps then do nothing.
    Ref<AppEtcItemMenuDetailWindow> m_detail_window_com;
    std::vector<sItemData> m_item_data_list;
};
