#pragma once

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "framework/object/vqScriptBase.h"

class AppLabelStyleComponent;
class Image;
class Sprite;

/// Draws a number that is not negative with ten digit sprites. One that has too many digits shows as all nines.
class AppNumberSpriteComponent : public vqScriptBase {
public:
    enum class eVerticalAlliment { Top, Center, Bottom };
    enum class eHorizonalAlliment { Left, Center, Right };

    static void Describe(Fields<AppNumberSpriteComponent>& fields);

    /// A negative one changes nothing.
    void SetNumber(int number);
    void SetColor(Color color);
    void SetFontSize(Vector2 size);

    /// Without ten `Sprites`, they are those of this resource folder or atlas named `SpriteName` and a digit.
    std::string FilePath;
    std::string SpriteName;
    std::vector<Ref<Sprite>> Sprites;

    eVerticalAlliment VerticalAlliment = eVerticalAlliment::Top;
    eHorizonalAlliment HorizonalAlliment = eHorizonalAlliment::Left;
    Color FontColor = Color::WHITE;
    Vector2 FontSize;
    float Spacing = 0;
    bool ZeroFill = false;
    int MaxDigit = 1;
    int Number = 0;

protected:
    void OnCreate() override { SetNumber(Number); }
    void OnDeleted() override;

private:
    void LoadSprites();
    void CreateDigits();
    void DeleteDigits();
    Vector2 GetLastDigitPosition(int count) const;

    std::vector<Ref<Image>> m_create_list; ///< The least significant first.
};

/// Digits that follow a clip's changes of `FontColor`.
class AppNumberSpriteColorAnimationComponent : public AppNumberSpriteComponent {
protected:
    void OnAfterFrame() override { SetColor(FontColor); }
};

/// Shows a number from 1 up, and a bar in place of any other.
class AppNumberFormatBarMark : public Component {
public:
    static void Describe(Fields<AppNumberFormatBarMark>& fields);

    void SetNumber(int num);
    void SetNumberStyle(bool active, int num);
    void SetActiveBar(bool active);
    void SetColorLabel(int col_index);

private:
    Ref<AppLabelStyleComponent> NUM_LABEL_STYLE;
    Ref<AppLabelStyleComponent> BAR_LABEL_STYLE;
    std::vector<Ref<AppLabelStyleComponent>> COLOR_LABEL_LIST;
};
