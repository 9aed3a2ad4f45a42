/*
 * Paints a button's images and labels, applies its styles, switches its touch handling and plays
 * its sounds. Colour takes two routes. The plain images and labels are painted from the colours
 * that Initialize stored, scaled by a rate, so they stay unchanged before Initialize and after
 * Release, when nothing is stored. The style components instead receive a style index and a rate
 * that GetConditionRate derives from the linked button, so that button must be set before a
 * disabled state can dim them.
 */
#include "ui/button/AppButtonStyleComponent.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/scene/Fields.h"
#include "ui/button/AppButton.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppButtonStyleComponent);

namespace {

// A missing graphic still yields a default Color, so that each stored colour keeps the same index
// as its graphic. Skipping it would shift later colours onto the wrong graphics.
template <class T>
std::vector<Color> GetColors(const std::vector<Ref<T>>& graphics) {
    std::vector<Color> colors;
    colors.reserve(graphics.size());
    for (const Ref<T> graphic : graphics) colors.push_back(graphic ? graphic->color : Color());
    return colors;
}

// Starts from the stored defaults and not from the present colour, so repeated calls don't add up:
// rate 0.5 applied twice still gives half, and rate 1.0 afterwards brings the default back.
template <class T>
void SetColors(const std::vector<Ref<T>>& graphics, const std::vector<Color>& defaults, float rate, bool is_alpha) {
    // The lists can differ in length, for instance when no defaults are stored yet; only indexes
    // present in both are painted.
    for (size_t i = 0; i < std::min(graphics.size(), defaults.size()); ++i) {
        if (graphics[i]) graphics[i]->color = DimColor(defaults[i], rate, is_alpha);
    }
}

// Either component may be absent; whichever the object has is switched.
void SetTouchable(const SceneObject& object, bool state) {
    if (const auto collider = object.GetComponent<Collider>()) collider->SetEnabled(state);
    if (const auto button = object.GetComponent<AppButton>()) button->SetEnabled(state);
}

} // namespace

void AppButtonStyleComponent::stSEInfo::Describe(Fields<stSEInfo>& fields) {
    fields.Add("tap_id", &stSEInfo::tap_id);
    fields.Add("long_tap_id", &stSEInfo::long_tap_id);
}

void AppButtonStyleComponent::Describe(Fields<AppButtonStyleComponent>& fields) {
    fields.Add("IMAGE_STYLE_LIST", &AppButtonStyleComponent::IMAGE_STYLE_LIST);
    fields.Add("LABEL_STYLE_LIST", &AppButtonStyleComponent::LABEL_STYLE_LIST);
    fields.Add("SPRITE_LIST", &AppButtonStyleComponent::SPRITE_LIST);
    fields.Add("LABEL_LIST", &AppButtonStyleComponent::LABEL_LIST);
    fields.Add("SOUND_DELAY", &AppButtonStyleComponent::SOUND_DELAY);
    fields.Add("SE_INFO_LIST", &AppButtonStyleComponent::SE_INFO_LIST);
}

void AppButtonStyleComponent::Initialize() {
    // Sets the flag and tests its old value in one step. A second pass would store colours that
    // may already be dimmed, and later rates would then apply on top of them.
    if (std::exchange(m_isInitialized, true)) return;
    m_def_sp_col_list = GetColors(SPRITE_LIST);
    m_def_label_col_list = GetColors(LABEL_LIST);
}

void AppButtonStyleComponent::Release() {
    // With the flag down, the next Initialize stores whatever colours the graphics show at that
    // moment.
    m_isInitialized = false;
    m_def_sp_col_list.clear();
    m_def_label_col_list.clear();
}

// Empty lists count as valid, and the two style lists are not looked at.
bool AppButtonStyleComponent::CheckValid() const {
    const auto exists = [](const auto& graphic) { return graphic != nullptr; };
    return std::ranges::all_of(SPRITE_LIST, exists) && std::ranges::all_of(LABEL_LIST, exists);
}

void AppButtonStyleComponent::SetActiveButton(bool active) {
    if (m_button_com) m_button_com->SetEnabled(active);
}

void AppButtonStyleComponent::SetEnableButton(bool state) {
    // A collider on the component's own object takes precedence: the images' objects are then left
    // alone.
    if (GetSceneObject()->GetComponent<Collider>()) return SetTouchable(*GetSceneObject(), state);
    for (const Ref<Image> image : SPRITE_LIST) {
        if (image) SetTouchable(*image->GetSceneObject(), state);
    }
}

bool AppButtonStyleComponent::IsRegistSceneObject(Ref<SceneObject> object) const {
    const auto holds = [&](const auto& list) {
        // Null entries are skipped before their object is asked for.
        return std::ranges::any_of(list, [&](const auto& each) { return each && each->GetSceneObject() == object; });
    };
    return holds(SPRITE_LIST) || holds(LABEL_LIST) || holds(IMAGE_STYLE_LIST) || holds(LABEL_STYLE_LIST);
}

bool AppButtonStyleComponent::SetSpriteColor(eButtonMode mode, bool isAlpha) {
    SetColors(SPRITE_LIST, m_def_sp_col_list, GetButtonModeColorRate(mode), isAlpha);
    // The constant result lets SetButtonModeColor, which joins both setters with &&, go on to the
    // labels.
    return true;
}

void AppButtonStyleComponent::SetSpriteColorRGBList(float rate) {
    SetColors(SPRITE_LIST, m_def_sp_col_list, rate, false);
}

void AppButtonStyleComponent::SetSpriteColorARGBList(float rate) {
    SetColors(SPRITE_LIST, m_def_sp_col_list, rate, true);
}

bool AppButtonStyleComponent::SetLabelColor(eButtonMode mode, bool isAlpha) {
    SetColors(LABEL_LIST, m_def_label_col_list, GetButtonModeColorRate(mode), isAlpha);
    return true;
}

void AppButtonStyleComponent::SetLabelColorRGBList(float rate) {
    SetColors(LABEL_LIST, m_def_label_col_list, rate, false);
}

void AppButtonStyleComponent::SetLabelColorARGBList(float rate) {
    SetColors(LABEL_LIST, m_def_label_col_list, rate, true);
}

// Gives 0.5 only if a button is linked, it is disabled and `disableRate` is false. With no linked
// button the rate is 1.0.
float AppButtonStyleComponent::GetConditionRate(bool disableRate) const {
    const bool is_dimmed = !disableRate && m_button_com && !m_button_com->IsEnabled();
    return GetButtonModeColorRate(is_dimmed ? eButtonMode::Negative : eButtonMode::Positive);
}

void AppButtonStyleComponent::ChangeImageStyleAll(int index, bool disableRate) {
    for (const auto style : IMAGE_STYLE_LIST) {
        if (!style) continue;
        // The sprite and its colour are chosen with the same index, so both belong to one style.
        style->SetSpriteStyle(index);
        style->SetColorStyleRate(index, GetConditionRate(disableRate), false);
    }
}

void AppButtonStyleComponent::ChangeLabelStyleAll(int index, bool disableRate) {
    for (const auto style : LABEL_STYLE_LIST) {
        if (style) style->SetColorStyleRate(index, GetConditionRate(disableRate), false);
    }
}

// Keeps the current style and only reapplies its colour, which suits a call after the button's
// enabled state has changed.
void AppButtonStyleComponent::ChangeImageStyleColorAllButtonCondition(bool disableRate) {
    for (const auto style : IMAGE_STYLE_LIST) {
        if (style) style->SetNowColorStyleRate(GetConditionRate(disableRate), false);
    }
}

void AppButtonStyleComponent::ChangeLabelStyleColorAllButtonCondition(bool disableRate) {
    for (const auto style : LABEL_STYLE_LIST) {
        if (style) style->SetNowColorStyleRate(GetConditionRate(disableRate), false);
    }
}

void AppButtonStyleComponent::SetStyleButtonModeRate(eButtonMode mode, bool disableRate, bool is_sp, bool is_label) {
    if (is_sp) ChangeImageStyleAll(ToInt(mode), disableRate);
    if (is_label) ChangeLabelStyleAll(ToInt(mode), disableRate);
}

bool AppButtonStyleComponent::SetLabelText(int index, const std::string& text) {
    if (index < 0) return false;
    Ref<Text> label;
    // The index is not offset between the lists. With two entries in LABEL_LIST and three in
    // LABEL_STYLE_LIST, index 1 reaches the former and index 2 the last entry of the latter. A
    // null entry in LABEL_LIST doesn't fall through to the other list.
    if (index < std::ssize(LABEL_LIST)) {
        label = LABEL_LIST[index];
    } else if (index >= std::ssize(LABEL_STYLE_LIST)) {
        return true;
    } else if (LABEL_STYLE_LIST[index]) {
        label = LABEL_STYLE_LIST[index]->GetGraphic();
    }
    if (label) label->SetText(text);
    return label != nullptr;
}

std::string AppButtonStyleComponent::GetLabelStyleText() const {
    std::string text;
    // Texts are joined in list order without a separator; a missing label adds nothing.
    for (int i = 0; i < std::ssize(LABEL_STYLE_LIST); ++i) text += GetLabelStyleText(i);
    return text;
}

std::string AppButtonStyleComponent::GetLabelStyleText(int index) const {
    if (index < 0 || index >= std::ssize(LABEL_STYLE_LIST) || !LABEL_STYLE_LIST[index]) return {};
    const auto label = LABEL_STYLE_LIST[index]->GetGraphic();
    return label ? label->GetText() : std::string();
}

void AppButtonStyleComponent::PlaySound(int index, bool is_long_tap) const {
    // An index outside the list plays nothing.
    if (index < 0 || index >= std::ssize(SE_INFO_LIST)) return;
    Vexa::AudioManager::PlaySE(is_long_tap ? SE_INFO_LIST[index].long_tap_id : SE_INFO_LIST[index].tap_id, SOUND_DELAY);
}
