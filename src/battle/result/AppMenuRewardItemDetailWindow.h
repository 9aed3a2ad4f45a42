#pragma once

#include <memory>
#include <vector>

#include "base/Delegate.h"
#include "framework/vqBase.h"
#include "schema/AppDataConst.h"
#include "ui/screen/AppBGComponent.h"

class AppEtcItemMenuDetailWindow;
class AppMenuSupportCardDetail;
class Component;
class Routine;
class SceneObject;
namespace AppDbTable {
class AppMasterItemData;
class AppUserSupportCardData;
} // namespace AppDbTable

/// Shows one reward item at large wherever rewards are listed: the results of ranked and championship battles, and the
/// mission and championship menus. Its owner makes it once, calls `Initialize`, `Show` for each item and `Release`.
class AppMenuRewardItemDetailWindow : public vqBase {
public:
    using Callback = Delegate<void()>;

    /// Over a menu screen, or over the battle's scene.
    enum class eType { Menu, Battle };

    struct stSettingInfo {
        eType type = eType::Menu;
        AppDataConst::eItemKind item_kind = AppDataConst::eItemKind::None;
        int item_id = 0;
        std::vector<Ref<SceneObject>> hide_menu_list; ///< Hidden while a card's own menu is open.
        Callback hide_end_callback;
        Callback after_menu_show_callback;
    };

    void Initialize();
    void Show(const stSettingInfo& info);
    void Show(eType type, AppDataConst::eItemKind item_kind, int item_id, std::vector<Ref<SceneObject>> hide_menu_list,
              Callback hide_end_callback, Callback after_menu_show_callback);
    /// Over a battle's result, as a page asked for it: what is active of the result's own `hide_list` and of the
    /// request's list is hidden meanwhile, and comes back as it was.
    void ShowOverResult(const stSettingInfo& request, const std::vector<Ref<SceneObject>>& hide_list);
    void Release();
    void Dispose() override { Release(); }

    /// The item's pop-up, once `Initialize` has found it.
    Ref<AppEtcItemMenuDetailWindow> GetDetailWindow() const { return m_detail_window_com; }

private:
    void InitializeItemDetailWindow();
    void InitializeMemoryDetailWindow();
    Routine ChangeDisp(bool active);
    void InitSetting();
    void ReleaseSetting();
    void SetSupportCardDetailMenuActive(bool active);
    void SetMenuActive(bool active);
    bool OnSelectReturnButton();
    bool OnSelectReturnEnd(Ref<Component> sender, const std::any& data);
    void ShowDetailWindow(AppDataConst::eItemKind kind, int id);
    void CreateItemMaster(int id);
    void DestroyItemMaster();
    void CreateUserSupportCardData(int id);
    void DestroyUserSupportCardData();

    Ref<AppEtcItemMenuDetailWindow> m_detail_window_com;
    Ref<AppMenuSupportCardDetail> m_support_card_detail_menu_com;
    AppBGComponent::eBgId m_bg_id = AppBGComponent::eBgId::Home;
    AppBGComponent::eImageType m_bg_image_type = AppBGComponent::eImageType::BlueSky;
    std::shared_ptr<AppDbTable::AppMasterItemData> m_master_item_data;
    std::shared_ptr<AppDbTable::AppUserSupportCardData> m_card_detail_data;
    eType m_type = eType::Menu;
    Callback m_hide_end_callback;
    Callback m_after_menu_show_callback;
    std::vector<Ref<SceneObject>> m_hide_menu_list;
};
