#pragma once

#include <memory>
#include <string>

#include "framework/object/vqScriptBase.h"

class AppButton;
class AppImageStyleComponent;
class AppLabelStyleComponent;
class AppMenuSupportCardSimpleIcon;
class AppSupportCardDetailData;
class Image;
namespace vqGui {
class AppTextComponent;
}

/// One slot of the card selection: the card's icon and skill, whether it is of its fighter's works, and its attack and
/// defence against those of the card that sat there when the screen opened, each with an arrow up or down. A fourth
/// one, without icon or skill, shows the sums of the three.
class AppTagEditSupportCardParam : public vqScriptBase {
public:
    enum class eParamInfoType { Equal, Up, Down };

    struct stItemInfo {
        int index = 0;
        bool edit = false;
        bool work_match = false;
        int id = 0; ///< The player's card; 0 for an empty slot and for the sums.
        std::string skill_name;
        int before_attack = 0;
        int before_defence = 0;
        int after_attack = 0;
        int after_defence = 0;
        std::shared_ptr<AppSupportCardDetailData> support_card_detail_data;
    };

    struct AppUpDownIcon {
        static void Describe(Fields<AppUpDownIcon>& fields);
        void Set(eParamInfoType type) const;

        Ref<Image> PARAM_UP_ICON;
        Ref<Image> PARAM_DOWN_ICON;
    };

    static void Describe(Fields<AppTagEditSupportCardParam>& fields);

    void CreateIcon();
    void Create() { CreateIcon(); }
    void DestroyIcon();
    void ReleaseItem();
    void Destroy();
    void SetActiveFrame(bool active);
    void InitItem(stItemInfo info);
    void ChangeSkillNameText();

    static eParamInfoType GetParamInfoType(int differ);

    const stItemInfo& GetItemInfo() const { return m_info; }
    bool HasIcon() const { return m_icon_com != nullptr; }

    Ref<AppButton> ICON_BUTTON;
    Ref<AppLabelStyleComponent> BEFORE_ATK_PARAM_LABEL_STYLE;
    Ref<AppLabelStyleComponent> AFTER_ATK_PARAM_LABEL_STYLE;
    AppUpDownIcon ATK_PARAM_UP_DOWN_ICON;
    Ref<AppLabelStyleComponent> BEFORE_DEF_PARAM_LABEL_STYLE;
    Ref<AppLabelStyleComponent> AFTER_DEF_PARAM_LABEL_STYLE;
    AppUpDownIcon DEF_PARAM_UP_DOWN_ICON;
    Ref<SceneObject> ICON_PARENT;
    Ref<Image> SKILL_NAME_BG_COM;
    Ref<vqGui::AppTextComponent> SKILL_NAME_COM;
    Ref<AppImageStyleComponent> MATCH_ICON_IMAGE_STYLE;
    Ref<AppImageStyleComponent> IMAGE_STYLE_COM;
    Ref<AppLabelStyleComponent> LABEL_STYLE_COM;

private:
    void ShowValues(const Ref<AppLabelStyleComponent>& before_label, const Ref<AppLabelStyleComponent>& after_label,
                    const AppUpDownIcon& arrows, int before, int after) const;

    stItemInfo m_info;
    Ref<SceneObject> m_icon_obj;
    Ref<AppMenuSupportCardSimpleIcon> m_icon_com;
};
