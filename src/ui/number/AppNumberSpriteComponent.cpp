/*
 * Shows a number as a row of child images, one for each digit, and switches labels between a
 * number and a bar. SetNumber is the centre of the sprite part: it loads the sprites and builds
 * the images when their counts are off, then gives the images their sprites and places, from the
 * units leftwards. The images stay in m_create_list and are reused for the next number. The bar
 * mark works apart from this and only drives its labels.
 */
#include "ui/number/AppNumberSpriteComponent.h"

#include <algorithm>

#include "base/Format.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "ui/text/AppGraphicStyleComponent.h"

REGISTER_TYPE(AppNumberSpriteComponent);
REGISTER_TYPE(AppNumberSpriteColorAnimationComponent);
REGISTER_TYPE(AppNumberFormatBarMark);

namespace {

constexpr int DIGIT_SPRITES = 10;

// The bar mark passes these to SetColorStyle of its labels, so the labels' styles have to keep
// this order.
constexpr int NUMBER_COLOR_STYLE = 0;
constexpr int BAR_COLOR_STYLE = 1;

} // namespace

void AppNumberSpriteComponent::Describe(Fields<AppNumberSpriteComponent>& fields) {
    using Self = AppNumberSpriteComponent;
    fields.Add("FilePath", &Self::FilePath);
    fields.Add("SpriteName", &Self::SpriteName);
    fields.Add("Sprites", &Self::Sprites);
    fields.Add("VerticalAlliment", &Self::VerticalAlliment);
    fields.Add("HorizonalAlliment", &Self::HorizonalAlliment);
    fields.Add("FontColor", &Self::FontColor);
    fields.Add("FontSize", &Self::FontSize);
    fields.Add("Spacing", &Self::Spacing);
    fields.Add("ZeroFill", &Self::ZeroFill);
    fields.Add("MaxDigit", &Self::MaxDigit);
    fields.Add("Number", &Self::Number);
    fields.Add("digits", &Self::m_create_list); // So that a copy of a live one takes over its digits.
}

// A MaxDigit below 1 is refused like a negative number, and Number then keeps its old value.
void AppNumberSpriteComponent::SetNumber(int number) {
    if (number < 0 || MaxDigit < 1) return;
    if (std::ssize(Sprites) != DIGIT_SPRITES) LoadSprites();
    if (std::ssize(m_create_list) != MaxDigit) CreateDigits();

    std::string digits = std::to_string(number);
    // With MaxDigit 3, 1234 becomes "999", and Number stores 999 too. An int has at most ten
    // digits, so this happens only for a MaxDigit of nine or less, and stoi cannot overflow.
    if (std::ssize(digits) > MaxDigit) digits.assign(MaxDigit, '9');
    Number = std::stoi(digits);
    std::ranges::reverse(digits);
    // The zeros come after the reversal, which puts them in the highest places: 42 with MaxDigit 4
    // goes from "24" to "2400" and reads 0042.
    if (ZeroFill) digits.resize(MaxDigit, '0');

    Vector2 position = GetLastDigitPosition(static_cast<int>(digits.size()));
    for (size_t place = 0; place < m_create_list.size(); ++place) {
        Image& image = *m_create_list[place];
        image.GetSceneObject()->SetActive(place < digits.size());
        if (place >= digits.size()) continue;

        image.SetName(SpriteName + digits[place]);
        image.SetSprite(Sprites[digits[place] - '0']);
        image.GetRectTransform()->SetAnchoredPosition(position);
        position.x -= image.GetRectTransform()->GetRect().width + Spacing;
    }
}

// Gives the centre of the units digit, measured from the centre of the component's area. For three
// digits 20 wide, without spacing, in an area 100 wide, Left gives 60 - 60 = 0, so the row runs
// from -50 to 10; Center gives 20 and Right 40.
Vector2 AppNumberSpriteComponent::GetLastDigitPosition(int count) const {
    const Ref<RectTransform> own_rect = RectTransform::Of(GetSceneObject());
    const Vector2 area = own_rect ? own_rect->GetRect().Size() : Vector2();
    const float width = count * FontSize.x + (count - 1) * Spacing;

    Vector2 position;
    switch (HorizonalAlliment) {
        case eHorizonalAlliment::Left: position.x = width - (FontSize.x + area.x) / 2; break;
        case eHorizonalAlliment::Center: position.x = (width - FontSize.x) / 2; break;
        case eHorizonalAlliment::Right: position.x = (area.x - FontSize.x) / 2; break;
    }
    if (VerticalAlliment == eVerticalAlliment::Top) position.y = (area.y - FontSize.y) / 2;
    if (VerticalAlliment == eVerticalAlliment::Bottom) position.y = (FontSize.y - area.y) / 2;
    return position;
}

void AppNumberSpriteComponent::SetColor(Color color) {
    FontColor = color;
    for (const Ref<Image> digit : m_create_list) digit->color = color;
}

void AppNumberSpriteComponent::SetFontSize(Vector2 size) {
    FontSize = size;
    SetNumber(Number);
}

void AppNumberSpriteComponent::LoadSprites() {
    // With "a" as FilePath, "n" as SpriteName and the digit 7, the name is "a#n7" if the library
    // contains "a", and "a/n7" if not.
    const char* separator = Resources::GetLibrary().Contains(FilePath) ? "#" : "/";
    Sprites.clear();
    for (int digit = 0; digit < DIGIT_SPRITES; ++digit) {
        Sprites.push_back(Resources::Load<Sprite>(Format("{0}{1}{2}{3}", FilePath, separator, SpriteName, digit)));
    }
}

void AppNumberSpriteComponent::CreateDigits() {
    // Clearing first means that a changed MaxDigit rebuilds the whole row.
    DeleteDigits();
    for (int place = 0; place < MaxDigit; ++place) {
        const Ref<Image> digit = GetSceneObject()->CreateChild(SpriteName + "0")->AddComponent<Image>();
        digit->GetRectTransform()->SetSizeDelta(FontSize);
        digit->color = FontColor;
        digit->takes_pointer = false;
        m_create_list.push_back(digit);
    }
}

void AppNumberSpriteComponent::DeleteDigits() {
    for (const Ref<Image> digit : std::exchange(m_create_list, {})) {
        if (digit) Destroy(digit->GetSceneObject());
    }
}

void AppNumberSpriteComponent::OnDeleted() {
    vqScriptBase::OnDeleted();
    DeleteDigits();
}

void AppNumberFormatBarMark::Describe(Fields<AppNumberFormatBarMark>& fields) {
    fields.Add("NUM_LABEL_STYLE", &AppNumberFormatBarMark::NUM_LABEL_STYLE);
    fields.Add("BAR_LABEL_STYLE", &AppNumberFormatBarMark::BAR_LABEL_STYLE);
    fields.Add("COLOR_LABEL_LIST", &AppNumberFormatBarMark::COLOR_LABEL_LIST);
}

void AppNumberFormatBarMark::SetNumber(int num) {
    const bool has_number = num >= 1;
    SetNumberStyle(has_number, num);
    SetActiveBar(!has_number);
    SetColorLabel(has_number ? NUMBER_COLOR_STYLE : BAR_COLOR_STYLE);
}

void AppNumberFormatBarMark::SetNumberStyle(bool active, int num) {
    if (!NUM_LABEL_STYLE) return;
    NUM_LABEL_STYLE->SetActive(active);
    // A hidden label keeps its last text.
    if (active) NUM_LABEL_STYLE->SetText(std::to_string(num));
}

void AppNumberFormatBarMark::SetActiveBar(bool active) {
    if (BAR_LABEL_STYLE) BAR_LABEL_STYLE->SetActive(active);
}

void AppNumberFormatBarMark::SetColorLabel(int col_index) {
    for (const Ref<AppLabelStyleComponent> label : COLOR_LABEL_LIST) {
        if (label) label->SetColorStyle(col_index);
    }
}
