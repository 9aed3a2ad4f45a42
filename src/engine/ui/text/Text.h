#pragma once

#include <optional>
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/text/TextLayout.h"

/// A label. It has one quad for every character of its text, an empty one for those that show nothing, so that a
/// QuadModifier can move each. Its sizes can be asked for at any time, also while it is inactive.
class Text : public Graphic, public LayoutSource {
public:
    static void Describe(Fields<Text>& fields);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { Change(m_text, std::move(text)); }

    int GetFontSize() const { return m_font_size; }
    void SetFontSize(int size) { Change(m_font_size, size); }

    Alignment GetAlignment() const { return m_alignment; }
    void SetAlignment(Alignment alignment) { Change(m_alignment, alignment); }

    /// Whether lines wrap at its width, and whether lines below its height are left out. Otherwise they overflow.
    bool Wraps() const { return m_wraps; }
    void SetWraps(bool wraps) { Change(m_wraps, wraps); }
    bool Truncates() const { return m_truncates; }
    void SetTruncates(bool truncates) { Change(m_truncates, truncates); }

    void SetTagsEnabled(bool tags) { Change(m_tags, tags); }

    /// Unwrapped.
    float GetPreferredWidth();

    /// The size of one character alone, in its font and size.
    Vector2 MeasureCharacter(char32_t character) const;

    /// At its present width.
    float GetPreferredHeight() { return GetLayout().size.y; }

    LayoutSize GetLayoutSize(int axis) override {
        return {.preferred = axis == 0 ? GetPreferredWidth() : GetPreferredHeight()};
    }

    Ref<Texture> GetTexture() const override;
    void OnFieldsChanged() override;

    Color outline_color = Color::BLACK;

protected:
    void BuildQuads(std::vector<Vertex>& quads) override;
    void SubmitBackdrop(DrawList& list, const DrawList::Place& place, const DrawList::Look& look, float alpha) override;
    bool IsOutdated() const override;

    /// The colour is in the quads already, since a tag replaces it.
    Color GetTint() const override { return Color::WHITE; }

private:
    template <class Value>
    void Change(Value& field, Value value) {
        if (field == value) return;
        field = std::move(value);
        Text::OnFieldsChanged();
    }

    TextLayout MakeLayout(std::optional<float> wrap_width) const;
    const TextLayout& GetLayout();
    void AppendCharacter(std::vector<Vertex>& quads, const TextLayout::Character& character, Vector2 pen) const;

    std::string m_text;
    int m_font_size = 32;
    bool m_bold = false;
    bool m_italic = false;
    Alignment m_alignment = Alignment::TopLeft;
    bool m_wraps = true;
    bool m_truncates = false;
    bool m_tags = true;
    float m_line_spacing = 1;
    float m_outline = 0; ///< Its width.

    std::optional<TextLayout> m_layout;
    float m_layout_width = 0;
    std::optional<float> m_preferred_width;
    int m_font_generation = 0;
    Color m_built_color;
};
