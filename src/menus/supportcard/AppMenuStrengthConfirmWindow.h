#pragma once

#include <memory>
#include <string>

#include "base/Shared.h"
#include "framework/container/vqList.h"
#include "schema/AppDataConst.h"
#include "ui/button/AppButtonEvent.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/dialog/AppPopupBase.h"
#include "ui/table/AppTableViewLayout.h"
#include "ui/table/AppTableViewLayoutItem.h"

class AppButton;
class Sprite;
namespace vqGui {
class AppTextComponent;
class vqImageComponent;
} // namespace vqGui

/// One line of the strength confirm window: a material or the gold, with how many are spent.
class AppMenuStrengthConfirmWindowItem : public AppTableViewLayoutItem {
public:
    struct stSettingInfo {
        std::string resource_str;
        std::string name;
        int num = 0;
        AppDataConst::eItemKind item_kind = AppDataConst::eItemKind::None;
    };

    static void Describe(Fields<AppMenuStrengthConfirmWindowItem>& fields);

    void SetSettingInfo(stSettingInfo info) { m_info = std::move(info); }
    void InitComponent();
    void ReleaseComponent();

private:
    Ref<vqGui::vqImageComponent> ITEM_IMAGE;
    Ref<vqGui::AppTextComponent> ITEM_NAME_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_NUM_TEXT;
    Ref<vqGui::AppTextComponent> ITEM_DETAIL_TEXT;
    Ref<SceneObject> LINE_OBJ;
    Ref<SceneObject> CARD_PANEL_OBJ; ///< The panel that a card's picture sits in, as in the card lists.

    stSettingInfo m_info;
    Ref<Sprite> m_sprite;
};

/// The lines of the strength confirm window.
class AppMenuStrengthConfirmWindowItemInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    using Lines = std::shared_ptr<vqList<AppMenuStrengthConfirmWindowItem::stSettingInfo>>;

    static constexpr char ITEM_NAME[] = "StrengthConfirmItem";
    static constexpr char ITEM_PATH[] = "Blueprints/Common/StrengthConfirmItem";

    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    Lines m_list;
};

/// The one confirm pop-up of strengthening and limit break: what will be spent, the gold that will be left, and No
/// and Yes. Menus borrow the single window; it answers through the callback and leaves closing to the caller.
class AppMenuStrengthConfirmWindow : public AppPopupBase {
public:
    static constexpr int BUTTON_GROUP = 272;
    static constexpr char BLUEPRINT_PATH[] = "Blueprints/Common/StrengthConfirmWindow";

    enum class eType { Strength, LimitBreak };
    enum class eButtonID { No, Yes };

    struct stCostMaterialParamInfo {
        int num = 0;
        std::string name;
        std::string resource_str;
        AppDataConst::eItemKind item_kind = AppDataConst::eItemKind::None;
    };

    struct stStrengthMaterialInfo {
        /// Adds the gold as the last line, when any is spent.
        void AddGoldLine();

        int cost_gold = 0;
        vqList<stCostMaterialParamInfo> material_list;
    };

    using OnAnswer = Delegate<void(AppMessageBoxButton::eButtonID)>;

    static void Describe(Fields<AppMenuStrengthConfirmWindow>& fields);

    /// Null if the window's blueprint can't be copied.
    static Ref<AppMenuStrengthConfirmWindow> GetInstance();

    using AppPopupBase::Show;
    void Show(stStrengthMaterialInfo material_info, eType type, OnAnswer callback);
    void Release() override;

    const stStrengthMaterialInfo& GetMaterialInfo() const { return m_material_info; }

protected:
    void OnCreate() override;
    void OnDeleted() override;
    void HideEndCallback() override;

private:
    void OnSelectButton(AppButtonEvent::stEventInfo info);
    void InitTable();
    void ClearTable();

    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<vqGui::AppTextComponent> REST_GOLD_NUM_TEXT;
    Ref<AppButton> NO_BUTTON;
    Ref<AppButton> YES_BUTTON;
    Ref<vqGui::AppTextComponent> BUTTON_EXECUTE_TEXT;

    static inline Ref<AppMenuStrengthConfirmWindow> m_instance;

    stStrengthMaterialInfo m_material_info;
    std::shared_ptr<AppMenuStrengthConfirmWindowItemInterface> m_interface;
    AppMenuStrengthConfirmWindowItemInterface::Lines m_list;
    OnAnswer m_callback;
};
