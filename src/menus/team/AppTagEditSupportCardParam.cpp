/*
 * Fills one slot's labels, colours and arrows from a stItemInfo that InitItem takes over and keeps
 * in m_info. The icon is separate: CreateIcon clones it from a blueprint and puts it under
 * ICON_PARENT, and InitItem fills it only if it is already there, so Create has to come before
 * InitItem. Widget references are tested before use, so a layout may leave some of them out.
 * Destroy gives the card and the cloned icon back.
 */
#include "menus/team/AppTagEditSupportCardParam.h"

#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/object/vqSceneObject.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "ui/button/AppButton.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

REGISTER_TYPE(AppTagEditSupportCardParam);

namespace {

using Param = AppTagEditSupportCardParam;

/// The first colour of a list for a card of the fighter's works, the second for another; none with fewer than two.
std::optional<Color> WorksColor(const std::vector<Color>& colors, bool work_match) {
    // The caller leaves the image's colour as it is when it gets nothing, so a style with an
    // incomplete list changes nothing.
    if (colors.size() < 2) return std::nullopt;
    return colors[work_match ? 0 : 1];
}

} // namespace

void Param::AppUpDownIcon::Describe(Fields<AppUpDownIcon>& fields) {
    fields.Add("PARAM_UP_ICON", &AppUpDownIcon::PARAM_UP_ICON);
    fields.Add("PARAM_DOWN_ICON", &AppUpDownIcon::PARAM_DOWN_ICON);
}

void Param::AppUpDownIcon::Set(eParamInfoType type) const {
    // Equal matches neither test, so both arrows go dark when the values are the same.
    if (PARAM_UP_ICON) PARAM_UP_ICON->GetSceneObject()->SetActive(type == eParamInfoType::Up);
    if (PARAM_DOWN_ICON) PARAM_DOWN_ICON->GetSceneObject()->SetActive(type == eParamInfoType::Down);
}

void Param::Describe(Fields<Param>& fields) {
    fields.Add("ICON_BUTTON", &Param::ICON_BUTTON);
    fields.Add("BEFORE_ATK_PARAM_LABEL_STYLE", &Param::BEFORE_ATK_PARAM_LABEL_STYLE);
    fields.Add("AFTER_ATK_PARAM_LABEL_STYLE", &Param::AFTER_ATK_PARAM_LABEL_STYLE);
    fields.Add("ATK_PARAM_UP_DOWN_ICON", &Param::ATK_PARAM_UP_DOWN_ICON);
    fields.Add("BEFORE_DEF_PARAM_LABEL_STYLE", &Param::BEFORE_DEF_PARAM_LABEL_STYLE);
    fields.Add("AFTER_DEF_PARAM_LABEL_STYLE", &Param::AFTER_DEF_PARAM_LABEL_STYLE);
    fields.Add("DEF_PARAM_UP_DOWN_ICON", &Param::DEF_PARAM_UP_DOWN_ICON);
    fields.Add("ICON_PARENT", &Param::ICON_PARENT);
    fields.Add("SKILL_NAME_BG_COM", &Param::SKILL_NAME_BG_COM);
    fields.Add("SKILL_NAME_COM", &Param::SKILL_NAME_COM);
    fields.Add("MATCH_ICON_IMAGE_STYLE", &Param::MATCH_ICON_IMAGE_STYLE);
    fields.Add("IMAGE_STYLE_COM", &Param::IMAGE_STYLE_COM);
    fields.Add("LABEL_STYLE_COM", &Param::LABEL_STYLE_COM);
}

void Param::CreateIcon() {
    // A second call keeps the icon that is there. Without a parent, no icon is made and HasIcon
    // stays false.
    if (!ICON_PARENT || m_icon_obj) return;
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>(AppMenuSupportCardSimpleIcon::PATH);
    if (!blueprint) return;
    m_icon_obj = Clone(blueprint);
    vqSceneObject::AddChild(ICON_PARENT, m_icon_obj);
    m_icon_com = m_icon_obj->GetComponent<AppMenuSupportCardSimpleIcon>();
}

void Param::DestroyIcon() {
    // The icon lets go of its card while its object still exists. Both references are then
    // cleared, so CreateIcon can build a new one.
    if (m_icon_com) m_icon_com->ReleaseItem();
    m_icon_com = nullptr;
    if (m_icon_obj) {
        vqSceneObject::RemoveParent(m_icon_obj);
        vqSceneObject::Delete(m_icon_obj);
    }
    m_icon_obj = nullptr;
}

void Param::ReleaseItem() {
    if (m_icon_com) m_icon_com->ReleaseItem();
}

void Param::Destroy() {
    // DestroyIcon releases the item again while the icon exists, so the icon's ReleaseItem runs
    // twice on this path.
    ReleaseItem();
    DestroyIcon();
}

void Param::SetActiveFrame(bool active) {
    if (m_icon_com) m_icon_com->SetIconFrameActive(active);
}

Param::eParamInfoType Param::GetParamInfoType(int differ) {
    // The sign alone decides: a difference of 150 gives Up, -20 gives Down and 0 gives Equal.
    if (differ > 0) return eParamInfoType::Up;
    if (differ < 0) return eParamInfoType::Down;
    return eParamInfoType::Equal;
}

void Param::InitItem(stItemInfo info) {
    // This must come first, as ChangeSkillNameText and the lines below read m_info, not the
    // argument, which is empty once moved from.
    m_info = std::move(info);
    if (ICON_BUTTON) ICON_BUTTON->SetEnabled(m_info.edit);
    if (m_icon_com) m_icon_com->InitItem(m_info.support_card_detail_data);
    ChangeSkillNameText();
    // Style 0 stands for a card of the fighter's works and style 1 for another, the same order
    // that WorksColor uses.
    if (MATCH_ICON_IMAGE_STYLE) MATCH_ICON_IMAGE_STYLE->SetColorStyle(m_info.work_match ? 0 : 1);
    ShowValues(BEFORE_ATK_PARAM_LABEL_STYLE, AFTER_ATK_PARAM_LABEL_STYLE, ATK_PARAM_UP_DOWN_ICON, m_info.before_attack,
               m_info.after_attack);
    ShowValues(BEFORE_DEF_PARAM_LABEL_STYLE, AFTER_DEF_PARAM_LABEL_STYLE, DEF_PARAM_UP_DOWN_ICON, m_info.before_defence,
               m_info.after_defence);
}

void Param::ChangeSkillNameText() {
    if (SKILL_NAME_COM) {
        // An empty slot has its text cleared, so the name of the card shown before does not
        // linger.
        if (m_info.id == 0) {
            SKILL_NAME_COM->SetText("");
        } else if (LABEL_STYLE_COM && LABEL_STYLE_COM->GetColorList().size() >= 2) {
            LABEL_STYLE_COM->SetColorStyle(m_info.work_match ? 0 : 1);
            SKILL_NAME_COM->SetText(m_info.skill_name);
        }
    }
    if (SKILL_NAME_BG_COM && IMAGE_STYLE_COM) {
        if (const auto color = WorksColor(IMAGE_STYLE_COM->GetColorList(), m_info.work_match)) {
            SKILL_NAME_BG_COM->color = *color;
        }
    }
}

void Param::ShowValues(const Ref<AppLabelStyleComponent>& before_label, const Ref<AppLabelStyleComponent>& after_label,
                       const AppUpDownIcon& arrows, int before, int after) const {
    // The difference is after minus before, so a gain is positive: from 1200 to 1350 is 150, which
    // gives Up.
    const eParamInfoType type = GetParamInfoType(after - before);
    if (before_label) before_label->SetText(std::to_string(before));
    if (after_label) {
        // The enum's value serves as the style index, so the label's colours must be in the order
        // Equal 0, Up 1, Down 2. Reordering eParamInfoType would change the colours.
        after_label->SetColorStyle(ToInt(type));
        after_label->SetText(std::to_string(after));
    }
    arrows.Set(type);
}
