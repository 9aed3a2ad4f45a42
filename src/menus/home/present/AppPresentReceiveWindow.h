#pragma once

#include <memory>
#include <string>

#include "framework/container/vqDictionary.h"
#include "framework/container/vqList.h"
#include "storage/AppItemData.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
class vqTextComponent;
} // namespace vqGui

/// One merged item of the received-items window: its icon, name and the whole amount.
class AppPresentReceiveWindowItem : public AppTableViewLayoutItem {
public:
    struct stSettingInfo {
        int item_kind = 0;
        int item_id = 0;
        std::string item_name;
        int item_num = 0;
    };

    static void Describe(Fields<AppPresentReceiveWindowItem>& fields);

    void InitItem(const stSettingInfo& info);
    void InitComponent();
    void InitLine();
    void ReleaseItem() {}
    void ReleaseComponent();

private:
    Ref<vqGui::vqImageComponent> ICON_IMAGE;
    Ref<vqGui::AppTextComponent> ITEM_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_NUM_TEXT;
    Ref<SceneObject> LINE_OBJ;

    stSettingInfo m_info;
};

/// The received-items window's rows, over the window's own list.
class AppPresentReceiveWindowItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Present/PresentReceiveWindowItem";

    void SetList(vqList<AppPresentReceiveWindowItem::stSettingInfo>* list) { m_list = list; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    vqList<AppPresentReceiveWindowItem::stSettingInfo>* m_list = nullptr;
};

/// Tells the player what has just been received: a title, a message, notes on what could not come, and the items with
/// the same ones added up. The present box, the mission lists and the draw's bonus notice each fill one through
/// `Initialize`.
class AppPresentReceiveWindow : public AppPopupBase {
public:
    static constexpr int MENU_BUTTON_PRI = 240;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Present/PresentReceiveWindow";

    enum class eMessageType { None, AllRecieveError, RecieveLimitOver, PossessionOver, PresentOver };
    enum class eButtonID { Close };

    struct stSettingInfo {
        AppItemList item_data_list; ///< Null entries are skipped.
        std::string title;
        std::string message;
        Array<eMessageType> message_type_list;
        std::string close_msg; ///< Empty for the usual "Close".
        Callback on_closed;
    };

    struct stItemInfo {
        int item_kind = 0;
        int item_id = 0;
        std::string item_name;
        int item_num = 0;
    };

    static void Describe(Fields<AppPresentReceiveWindow>& fields);

    void Initialize(stSettingInfo info);
    void Release() override;

protected:
    void HideEndCallback() override;

private:
    void InitComponent();
    void SetMiddleMessage(const Array<eMessageType>& message_type_list);
    void InitButtonEvent();
    void ReleaseButtonEvent();
    void CreateItemList();
    void InitTableView();
    void ReleaseTableView();
    void Disp();
    void OnSelectButton(const AppButtonEvent::stEventInfo& info);

    Ref<vqGui::AppTextComponent> RECEIVE_TITLE_TEXT;
    Ref<vqGui::AppTextComponent> RECEIVE_MESSAGE_TEXT;
    Ref<vqGui::AppTextComponent> MIDDLE_MESSAGE;
    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<AppButton> CLOSE_BUTTON;
    Ref<vqGui::vqTextComponent> CLOSE_TEXT;

    std::shared_ptr<AppPresentReceiveWindowItemInterface> m_interface;
    std::unique_ptr<vqList<AppPresentReceiveWindowItem::stSettingInfo>> m_list;
    std::unique_ptr<vqDictionary<int, vqDictionary<int, stItemInfo>>> m_item_list;
    stSettingInfo m_setting_info;
};
