#pragma once

#include <string>
#include <vector>

#include "framework/gui/vqComponents.h"
#include "framework/object/vqScriptBase.h"
#include "ui/text/AppTextComponent.h"

/// The colour at `rate` of its brightness, and of its opacity if asked.
constexpr Color DimColor(Color color, float rate, bool is_alpha) {
    return is_alpha ? color * rate : (color * rate).WithAlpha(color.a);
}

/// Switches the graphic beside it between colours that its blueprint has prepared. An unknown index changes nothing.
template <class T>
class AppGraphicStyleComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppGraphicStyleComponent>& fields);

    Ref<T> GetGraphic() const { return GetSceneObject()->template GetComponent<T>(); }
    const std::vector<Color>& GetColorList() const { return COLOR_PATTERN; }

    void SetColorStyle(int index) { SetColorStyleRate(index, 1, false); }
    void SetColorStyleRate(int index, float rate, bool is_alpha);

    // The style that was set last, again.
    void SetNowColorStyle() { SetColorStyle(m_style_index); }
    void SetNowColorStyleRate(float rate, bool is_alpha) { SetColorStyleRate(m_style_index, rate, is_alpha); }

    /// Back to how the graphic looked at creation.
    virtual void SetFirstStyle();

    std::vector<Color> COLOR_PATTERN;

protected:
    void OnCreate() override;

private:
    int m_style_index = -1;
    Color m_first_color;
};

extern template class AppGraphicStyleComponent<Image>;
extern template class AppGraphicStyleComponent<vqGui::AppTextComponent>;

/// The styles of an image, which may each have a sprite too.
class AppImageStyleComponent : public AppGraphicStyleComponent<Image> {
public:
    static void Describe(Fields<AppImageStyleComponent>& fields);

    const std::vector<Ref<Sprite>>& GetSpriteList() const { return SPRITE_PATTERN; }
    void SetSpriteStyle(int index);
    void SetFirstStyle() override;

    std::vector<Ref<Sprite>> SPRITE_PATTERN;

protected:
    void OnCreate() override;

private:
    Ref<Sprite> m_first_sprite;
};

/// The styles of a label.
class AppLabelStyleComponent : public AppGraphicStyleComponent<vqGui::AppTextComponent> {
public:
    void SetText(std::string text);
};
