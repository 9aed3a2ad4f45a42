#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/gui/vqComponents.h"
#include "framework/object/vqScriptBase.h"

namespace vqGui {

/// The game's label: a text with a localized id, spacing, a best-fit size and line breaking of its own.
class AppTextComponent : public vqTextComponent, public QuadModifier {
public:
    static void Describe(Fields<AppTextComponent>& fields);

    using Text::SetText;

    /// With `reflect`, the usual way for a screen to set a label.
    void SetText(std::string text, bool reflect);

    /// Fits and wraps the present text, by writing line feeds into it.
    void ReflectSetting();
    void ReflectSetting(std::string text, bool best_fit, bool hyphenation, float spacing_x, float spacing_y);

    // These wait for the next ReflectSetting.
    void SetSpacing(Vector2 spacing);
    void SetSpacingX(float x) { SetSpacing({x, SPACING.y}); }
    void SetSpacingY(float y) { SetSpacing({SPACING.x, y}); }
    void SetBestFit(bool best_fit) { RESIZE_BEST_FIT = best_fit; }
    void SetHyphenation(bool hyphenation) { USE_HYPHENATION = hyphenation; }

    float GetSpacingX() const { return SPACING.x; }
    float GetSpacingY() const { return SPACING.y; }
    int GetLocalizeID() const { return LOCALIZE_ID; }
    float GetTextRectWidth() const { return GetRectTransform()->GetRect().width; }
    float GetTextRectHeight() const { return GetRectTransform()->GetRect().height; }

    // Of the last ReflectSetting.
    float GetTextWidth() const { return m_text_longest_width; }
    float GetAllSpacingY() const { return m_all_spacing_y; }
    bool IsTextHeightAreaOverflow(float area_height, float max_char_height) const;

    // Whether a setting is at work: true only during ReflectSetting.
    bool IsEnableResizeBestFit() const { return m_reflect_setting_enable && RESIZE_BEST_FIT; }
    bool IsEnableHyphenation() const { return m_reflect_setting_enable && USE_HYPHENATION; }

    /// Wraps one line of the source, which has no line feeds, into the area's width. The area's height sets no limit.
    virtual std::string MakeHyphenationText(float area_width, float area_height, std::u32string_view text);

    void ModifyQuads(std::vector<Vertex>& quads) override;

    int HYPHENATION_FRONT_COUNT = 1;
    int HYPHENATION_BACK_COUNT = 1;
    int LOCALIZE_ID = 0;
    std::string PRE_EDIT_TEXT; ///< The text as it was before the last ReflectSetting.
    Vector2 SPACING;           ///< After each character, and between lines.
    bool RESIZE_BEST_FIT = false;
    bool USE_HYPHENATION = false;

protected:
    void OnCreate() override;

private:
    using Lines = std::vector<std::u32string>;

    void FitText(const Lines& lines);
    void ResizeBestFitFontSize(const Lines& lines);
    float GetMostLongestTextWidth(const Lines& lines) const;
    float GetMostLongestSpacingWidth(const Lines& lines) const;

    std::vector<float> m_hyphenation_line_length; ///< Per line: its width if it is to be spread, else 0.
    bool m_reflect_setting_enable = false;
    float m_line_height = 0; ///< What the wraps have added.
    float m_text_longest_width = 0;
    float m_all_spacing_y = 0;
};

/// Sets several labels in a row, packed from the left or the right edge.
class AppTextBindComponent : public vqScriptBase {
public:
    enum class eAlignment { Left, Center, Right };

    static void Describe(Fields<AppTextBindComponent>& fields);

    void SetText(int index, std::string text);
    void SetText(const std::vector<std::string>& text_list);
    void ClearText();
    void SetTextComponentActive(int index, bool active);
    void SetAlignment(eAlignment alignment) { ALIGNMENT = alignment; }

    /// Packs the active labels. Centred ones stay where they are.
    void ReflectSetting();

    std::vector<Ref<AppTextComponent>> TEXT_COMPONENT_LIST;
    eAlignment ALIGNMENT = eAlignment::Left;

protected:
    void OnActivate() override { ReflectSetting(); }

private:
    Ref<AppTextComponent> FindLabel(int index) const;
    void AlignLeft() { Align(true); }
    void AlignRight() { Align(false); }
    void Align(bool from_left);
};

} // namespace vqGui
