/*
 * Switches the colour of an image or text, and the sprite of an image, between numbered patterns
 * and the look it had at creation. OnCreate records that look and so has to run first;
 * SetColorStyleRate and SetSpriteStyle apply a pattern, and SetFirstStyle restores the record.
 * Without a graphic, the appearance is left alone.
 */
#include "ui/text/AppGraphicStyleComponent.h"

#include "engine/scene/Fields.h"

template <class T>
void AppGraphicStyleComponent<T>::Describe(Fields<AppGraphicStyleComponent>& fields) {
    fields.Add("COLOR_PATTERN", &AppGraphicStyleComponent::COLOR_PATTERN);
}

template <class T>
void AppGraphicStyleComponent<T>::OnCreate() {
    if (const Ref<T> graphic = GetGraphic()) m_first_color = graphic->color;
}

template <class T>
void AppGraphicStyleComponent<T>::SetColorStyleRate(int index, float rate, bool is_alpha) {
    const Ref<T> graphic = GetGraphic();
    // An index outside the patterns leaves both the colour and m_style_index as they were.
    if (!graphic || index < 0 || index >= std::ssize(COLOR_PATTERN)) return;
    graphic->color = DimColor(COLOR_PATTERN[index], rate, is_alpha);
    m_style_index = index;
}

template <class T>
void AppGraphicStyleComponent<T>::SetFirstStyle() {
    if (const Ref<T> graphic = GetGraphic()) graphic->color = m_first_color;
    // -1 stands for no colour pattern in use.
    m_style_index = -1;
}

// The member bodies are in a .cpp, so each graphic type used elsewhere needs its instantiation
// here.
template class AppGraphicStyleComponent<Image>;
template class AppGraphicStyleComponent<vqGui::AppTextComponent>;

REGISTER_TYPE(AppImageStyleComponent);
REGISTER_TYPE(AppLabelStyleComponent);

void AppImageStyleComponent::Describe(Fields<AppImageStyleComponent>& fields) {
    fields.Inherit<AppGraphicStyleComponent>();
    fields.Add("SPRITE_PATTERN", &AppImageStyleComponent::SPRITE_PATTERN);
}

void AppImageStyleComponent::OnCreate() {
    AppGraphicStyleComponent::OnCreate();
    if (const auto image = GetGraphic()) m_first_sprite = image->GetSprite();
}

void AppImageStyleComponent::SetSpriteStyle(int index) {
    const auto image = GetGraphic();
    // Sprite and colour are chosen separately; m_style_index follows the colour alone.
    if (image && index >= 0 && index < std::ssize(SPRITE_PATTERN)) image->SetSprite(SPRITE_PATTERN[index]);
}

void AppImageStyleComponent::SetFirstStyle() {
    AppGraphicStyleComponent::SetFirstStyle();
    if (const auto image = GetGraphic()) image->SetSprite(m_first_sprite);
}

void AppLabelStyleComponent::SetText(std::string text) {
    if (const auto label = GetGraphic()) label->SetText(std::move(text), true);
}
