#pragma once

#include <memory>
#include <string>

#include "app/menu/AppScriptBaseMenuBase.h"
#include "framework/container/vqList.h"
#include "storage/rows/ShopRows.h"
#include "ui/table/AppSlideAnimationItemComponent.h"
#include "ui/table/AppTableViewLayout.h"

class AppMenuHttpReqGachaListFlow;
class AppSlideAnimationComponent;
class Sprite;
namespace vqGui {
class AppTextBindComponent;
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One category of the gacha list: its banner, a badge while one of its gachas is new, and the time its sale or the
/// gacha itself has left.
class AppMenuGachaBaseItem : public AppSlideAnimationItemComponent {
public:
    static constexpr int ITEM_BUTTON_PRI = 279;
    static constexpr int NEW_GACHA_LIMIT_DAY = 3;

    struct stSettingInfo {
        int button_id = 0; ///< The category's index in the gacha list, and the button's priority.
        std::string text;
        std::string url;
        std::string resource_str;
        int group_id = 0;
        int execute_max_num = 0;
        std::shared_ptr<vqList<std::shared_ptr<AppDbTable::AppMasterGachaData>>> gacha_master_list;
    };

    static void Describe(Fields<AppMenuGachaBaseItem>& fields);

    void InitItem(const stSettingInfo& info);
    void ReleaseItem();

    /// Whether the gacha shown has ended, or its sale has started or ended, since the row was set up.
    bool IsLimitOver() const;
    stSettingInfo GetSettingInfo() const { return m_info; }

    void StartInAnimation(int index) override;
    void StartOutAnimation(int index) override;

private:
    bool IsNewGacha() const;
    void InitSalePlate();

    Ref<SceneObject> BUTTON_OBJ;
    Ref<vqGui::AppTextComponent> TEXT_COM;
    Ref<vqGui::vqImageComponent> IMAGE_COM;
    Ref<SceneObject> SALE_LIMIT_OBJ;
    Ref<vqGui::AppTextBindComponent> SALE_LIMIT_TEXT;
    Ref<SceneObject> SALE_ICON;
    Ref<SceneObject> GACHA_BATCH;

    stSettingInfo m_info;
    std::string m_resource_str;
    bool m_sale = false;
    bool m_has_button = false;
};

/// The gacha list's rows, over the menu's own list.
class AppMenuGachaBaseItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Gacha/GachaBase/GachaBaseMenuItem";

    void SetList(const vqList<AppMenuGachaBaseItem::stSettingInfo>* list) { m_list = list; }

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View) override { return m_list ? m_list->GetCount() : 0; }
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    const vqList<AppMenuGachaBaseItem::stSettingInfo>* m_list = nullptr;
};

/// A gacha's banner in a list of banners, without a button.
class AppMenuGachaBannerItem : public AppTableViewLayoutItem {
public:
    struct stSettingInfo {
        std::string url;
        std::string resource_str;
        int group_id = 0;
    };

    static void Describe(Fields<AppMenuGachaBannerItem>& fields);

    void InitItem(const stSettingInfo& info);
    void ReleaseItem();

private:
    Ref<vqGui::vqImageComponent> IMAGE;

    stSettingInfo m_info;
    std::string m_resource_str; ///< The banner whose sprite is held.
};

/// A list of banners: it reports as many rows as it is told, and reads each from its list.
class AppMenuGachaBannerItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    static constexpr char ROW_PATH[] = "Blueprints/Gacha/GachaMain/GachaBannerItem";

    void SetList(const vqList<AppMenuGachaBannerItem::stSettingInfo>* list) { m_list = list; }
    void SetMaxNum(int count) { m_max_num = count; }

    std::string GetTableItemResourceName(int, View) override { return ROW_PATH; }
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View) override { return m_max_num; }
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

private:
    int m_max_num = 10;
    const vqList<AppMenuGachaBannerItem::stSettingInfo>* m_list = nullptr;
};

/// The first menu of the gacha room: a banner for each category that the player may still draw from. A row whose
/// gacha has changed since the list came is refused, and the room is entered again for a new list.
class AppMenuGachaBase : public AppScriptBaseDateLineMenuExtend {
public:
    static constexpr int MENU_BUTTON_PRI = 278;
    static constexpr int ITEM_BUTTON_PRI = AppMenuGachaBaseItem::ITEM_BUTTON_PRI;

    enum class eStatusID { Invalid, Standby, Active, GachaExec, TutorialPopup };
    enum class eButtonID { Item };
    enum class eSendMessageID { SelectItem };

    struct stInitializeInfo {
        int select_index = 0;                                         ///< The row to scroll to the top.
        std::shared_ptr<AppMenuHttpReqGachaListFlow> gacha_list_flow; ///< Builds the list when it is there.
    };

    static void Describe(Fields<AppMenuGachaBase>& fields);

    void MenuEndRelease() override;
    void InitFirst(const std::any& data) override;
    void Initialize(const std::any& data, CallbackInfo callback) override;
    void SetDefault() override;
    void Disp() override;
    void Hide() override;
    bool OnBackMenu() override;
    void OnSelectButtonProcess(const AppButtonEvent::stEventInfo& info) override;
    void InitializeDateLine() override;

    eStatusID GetStatus() const { return static_cast<eStatusID>(m_rno0); }

    /// Whether a gacha has ended, or its limited sale has started or ended, against what a screen shows of it.
    static bool IsChangeGachaState(const AppDbTable::AppMasterGachaData& gacha_master, bool sale);

    /// Whether the gacha's limited sale runs now.
    static bool IsSaleRunning(const AppDbTable::AppMasterGachaData& gacha_master);

protected:
    void OnFrame() override;

private:
    void SetStatus(eStatusID status) { SetRno(ToInt(status), 0, 0); }
    void InitTableView();
    void ReleaseTableView();
    void OnSlideOutEnd(std::any data);
    void OnEndTutorialPopup();
    static void ReenterRoom();

    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<AppSlideAnimationComponent> SLIDE_ANIMATION_COM;

    std::shared_ptr<AppMenuGachaBaseItemInterface> m_interface;
    std::unique_ptr<vqList<AppMenuGachaBaseItem::stSettingInfo>> m_list;
    std::shared_ptr<AppMenuHttpReqGachaListFlow> m_http_request_gacha_list_flow;
    bool m_req_in_animation = false;
    int m_select_index = 0;
};
