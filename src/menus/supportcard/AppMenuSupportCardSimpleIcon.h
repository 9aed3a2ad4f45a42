#pragma once

#include <memory>
#include <string>

#include "base/Shared.h"
#include "framework/container/vqList.h"
#include "ui/icon/AppIconComponents.h"
#include "ui/table/AppTableViewLayout.h"

class AppBatchComponent;
class AppButton;
class AppImageStyleComponent;
class AppLabelStyleComponent;
class AppSupportCardDetailData;
class ClipPlayer;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// A support card's small picture outside the big grids: in the sale's and the strengthening's windows, beside a limit
/// break and in the slots of a team. It shows the card, its limit breaks, a "new" mark and a flashing frame.
class AppMenuSupportCardSimpleIcon : public AppIconObjectBaseTableViewLayout {
public:
    static constexpr char PATH[] = "Blueprints/SupportCard/SupportCardSimpleIcon";

    struct stSettingInfo {
        std::shared_ptr<AppSupportCardDetailData> support_card_data;
        bool disp_limit_break = false;
    };

    static void Describe(Fields<AppMenuSupportCardSimpleIcon>& fields);

    /// With its limit breaks shown.
    void InitItem(std::shared_ptr<AppSupportCardDetailData> card);
    void InitItem(stSettingInfo info);
    void InitComponent();
    void SetIsNew(bool is_new);
    void SetIconFrameActive(bool active);

    /// Gives the picture back; it stays on the image until the next one.
    void ReleaseIcon();
    void ReleaseItem() { ReleaseIcon(); }

    Ref<Image> IMAGE;
    Ref<Image> NEW_ICON;
    Ref<AppBatchComponent> LIMIT_BREAK_NUM;
    Ref<ClipPlayer> FLASH_ANIMATION;

private:
    void InitIcon();
    void InitNewIcon();
    void InitLimitBreakIcon();

    Ref<Sprite> m_icon_image;
    stSettingInfo m_setting_info;
};

/// Fills the items of a table view with simple card icons.
class AppMenuSupportCardSimpleIconInterface : public Shared, public AppTableViewLayoutDataInterface {
public:
    std::string GetTableItemResourceName(int index, View table_view) override;
    Ref<SceneObject> GetTableItemObject(int index, View table_view) override;
    int GetTableItemCount(View table_view) override;
    void InitTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;
    void InitTableItemCacheObject(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObjectToCache(int index, Ref<SceneObject> obj, View table_view) override;
    void OnDeleteTableItemObject(int index, Ref<SceneObject> obj, View table_view) override;

    std::shared_ptr<vqList<AppMenuSupportCardSimpleIcon::stSettingInfo>> m_support_card_list;
};

/// One support-card slot of a tag in team editing: the card's icon, and a label with its skill name, coloured by
/// whether the card's works is its fighter's, or with its attack and defence.
class AppCardSlotComponent : public vqScriptBase {
public:
    struct stItemInfo {
        int index = 0;
        bool edit = false;
        bool work_match = false;
        int id = 0; ///< 0 for an empty slot.
        std::string skill_name;
        int attack = 0;
        int defence = 0;
        std::shared_ptr<AppSupportCardDetailData> support_card_detail_data;
    };

    static void Describe(Fields<AppCardSlotComponent>& fields);

    void Create();
    void InitItem(stItemInfo info, bool is_skill_name);
    void ChangeSkillNameText(bool is_skill_name);
    void SetActiveFrame(bool active);
    void ReleaseItem();
    void Destroy();

    const stItemInfo& GetItemInfo() const { return m_info; }

    Ref<AppButton> ICON_BUTTON;
    Ref<SceneObject> ICON_PARENT;
    Ref<Image> SKILL_NAME_BG_COM;
    Ref<vqGui::AppTextComponent> SKILL_NAME_COM;
    Ref<SceneObject> MATCH_ICON_COM;
    Ref<AppImageStyleComponent> IMAGE_STYLE_COM;
    Ref<AppLabelStyleComponent> LABEL_STYLE_COM;
    Ref<AppImageStyleComponent> BG_RIGHT_IMAGE_STYLE;
    Ref<AppImageStyleComponent> BG_LEFT_IMAGE_STYLE;

private:
    void InitComponent();
    void SetSkillNameTextAndColor();
    void SetSkillNameBGColor();

    stItemInfo m_info;
    bool m_is_skill_name = false;
    Ref<SceneObject> m_icon_obj;
    Ref<AppMenuSupportCardSimpleIcon> m_icon_com;
};
