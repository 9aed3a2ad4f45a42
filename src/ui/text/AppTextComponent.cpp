/*
 * Fits a label's text by writing line feeds into it, then moves its glyph quads to add the
 * spacing, and packs several such labels into a row. ReflectSetting splits the text, may change
 * the font size, wraps each line through LineBreaker and records the widths of the lines to be
 * spread. ModifyQuads later reads those widths by row, so the text and the records must come from
 * the same pass. AppTextBindComponent refits each active label first, because its layout needs the
 * width which that pass leaves behind.
 */
#include "ui/text/AppTextComponent.h"

#include <algorithm>

#include "app/AppUIHelper.h"
#include "base/Text.h"
#include "engine/scene/Fields.h"
#include "storage/AppLocalize.h"
#include "ui/text/LineBreaker.h"

namespace vqGui {

REGISTER_TYPE(AppTextComponent);
REGISTER_TYPE(AppTextBindComponent);

namespace {

// Works in whole characters rather than bytes, because ModifyQuads finds a character's quad by its
// position in the text.
std::vector<std::u32string> SplitLines(std::string_view text) {
    std::vector<std::u32string> lines;
    for (const std::string& line : Split(text, "\n")) lines.push_back(ToCharacters(line));
    return lines;
}

} // namespace

void AppTextComponent::Describe(Fields<AppTextComponent>& fields) {
    fields.Inherit<vqTextComponent>();
    fields.Add("HYPHENATION_FRONT_COUNT", &AppTextComponent::HYPHENATION_FRONT_COUNT);
    fields.Add("HYPHENATION_BACK_COUNT", &AppTextComponent::HYPHENATION_BACK_COUNT);
    fields.Add("LOCALIZE_ID", &AppTextComponent::LOCALIZE_ID);
    fields.Add("SPACING", &AppTextComponent::SPACING);
    fields.Add("RESIZE_BEST_FIT", &AppTextComponent::RESIZE_BEST_FIT);
    fields.Add("USE_HYPHENATION", &AppTextComponent::USE_HYPHENATION);
}

void AppTextComponent::OnCreate() {
    // An id of 0, the default, keeps the text that the label already has. Nothing is wrapped here;
    // that waits for a ReflectSetting.
    if (LOCALIZE_ID > 0) SetText(AppLocalize::GetMsg(LOCALIZE_ID));
}

void AppTextComponent::SetText(std::string text, bool reflect) {
    SetText(std::move(text));
    if (reflect) ReflectSetting();
}

void AppTextComponent::SetSpacing(Vector2 spacing) {
    SPACING = spacing;
    InvalidateQuads();
}

void AppTextComponent::ReflectSetting(std::string text, bool best_fit, bool hyphenation, float spacing_x,
                                      float spacing_y) {
    // The settings go in before the text, since the last call fits and wraps at once with whatever
    // is set by then.
    SetSpacing({spacing_x, spacing_y});
    RESIZE_BEST_FIT = best_fit;
    USE_HYPHENATION = hyphenation;
    SetText(std::move(text), true);
}

void AppTextComponent::ReflectSetting() {
    PRE_EDIT_TEXT = GetText();
    SetWraps(false);
    m_hyphenation_line_length.clear();
    // MakeHyphenationText only adds to these totals and to the list above, so each pass has to
    // start them from nothing.
    m_line_height = m_text_longest_width = 0;

    const Lines lines = SplitLines(ReplaceAll(PRE_EDIT_TEXT, "\r\n", "\n"));
    m_reflect_setting_enable = true;
    // The size has to be settled before wrapping, because the breaks depend on character widths
    // measured at the current font size.
    if (RESIZE_BEST_FIT) ResizeBestFitFontSize(lines);
    FitText(lines);
    m_reflect_setting_enable = false;
}

// The wraps' added height leaves out the first line, so one character height is taken off the area
// instead. With an area of 100 and characters 20 high, an added height of 80 or more counts as
// overflow.
bool AppTextComponent::IsTextHeightAreaOverflow(float area_height, float max_char_height) const {
    return Truncates() && m_line_height >= area_height - max_char_height;
}

void AppTextComponent::FitText(const Lines& lines) {
    std::vector<std::string> wrapped;
    for (const std::u32string& source : lines)
        wrapped.push_back(MakeHyphenationText(GetTextRectWidth(), GetTextRectHeight(), source));
    m_all_spacing_y = SPACING.y * float(m_hyphenation_line_length.size() - 1);
    SetText(Join(wrapped, "\n"));
    InvalidateQuads();
}

std::string AppTextComponent::MakeHyphenationText(float area_width, float, std::u32string_view text) {
    const LineBreaker breaker{[this](char32_t character) { return MeasureCharacter(character).x; },
                              area_width,
                              SPACING.x,
                              USE_HYPHENATION,
                              HYPHENATION_FRONT_COUNT,
                              HYPHENATION_BACK_COUNT};
    // The lines that it gives look into the source.
    const std::u32string source(text);
    const LineBreaker::Result result = breaker.Wrap(source);
    m_text_longest_width = std::max(m_text_longest_width, result.longest_width);
    // Only the breaks made here add height. A source line that becomes three, with characters 20
    // high and a y spacing of 2, adds 2 * 22 = 44.
    m_line_height += float(result.lines.size() - 1) * (SPACING.y + MeasureCharacter(U' ').y);

    std::vector<std::string> lines;
    for (const LineBreaker::Line& line : result.lines) {
        lines.push_back(FromCharacters(line.text));
        m_hyphenation_line_length.push_back(line.spread_width);
    }
    return Join(lines, "\n");
}

float AppTextComponent::GetMostLongestTextWidth(const Lines& lines) const {
    float longest = 0;
    for (const std::u32string& line : lines) {
        float width = 0;
        for (const size_t position : GetVisiblePositions(line)) width += MeasureCharacter(line[position]).x;
        longest = std::max(longest, width);
    }
    return longest;
}

float AppTextComponent::GetMostLongestSpacingWidth(const Lines& lines) const {
    float longest = 0;
    for (const std::u32string& line : lines) {
        // Counts the gaps between characters, so "abc" has two and an x spacing of 4 gives 8.
        const auto gaps =
            std::ranges::count_if(GetVisiblePositions(line), [&](size_t at) { return at + 1 < line.size(); });
        longest = std::max(longest, SPACING.x * float(gaps));
    }
    return longest;
}

void AppTextComponent::ResizeBestFitFontSize(const Lines& lines) {
    // The widest spacing and the widest text may come from different lines, so the room can turn
    // out smaller than a single line would need, but not larger.
    const float room = GetTextRectWidth() - GetMostLongestSpacingWidth(lines);
    const float width = GetMostLongestTextWidth(lines);
    if (room <= 0 || width <= 0) return;

    // A text that would grow too high for the label before it fills the width keeps its size.
    const float growth = room / width;
    if (growth > GetTextRectHeight() / MeasureCharacter(U' ').y) return;

    // Widths are proportional to the size, apart from rounding.
    SetFontSize(static_cast<int>(growth * float(GetFontSize())) + 1);
    while (GetFontSize() > 1 && GetMostLongestTextWidth(lines) > room) SetFontSize(GetFontSize() - 1);
}

// Quads are counted over the whole text, tags and line feeds included, hence the extra 1 per row
// in `line_start`. Columns count visible characters only, so a tag takes no spacing.
void AppTextComponent::ModifyQuads(std::vector<Vertex>& quads) {
    const Lines lines = SplitLines(GetText());
    const float alignment = GetLeadingShare(GetAlignment()).x;
    size_t line_start = 0;
    for (size_t row = 0; row < lines.size(); line_start += lines[row++].size() + 1) {
        const std::vector<size_t> positions = GetVisiblePositions(lines[row]);
        const float gaps = float(positions.size()) - 1;
        // Spacing pushes characters to the right, and this takes back the alignment's share of it.
        // With a share of 0.5, a spacing of 4 and five characters, the shift is 8, so the first
        // moves by -8 and the last by 8.
        const float shift = alignment * SPACING.x * gaps;
        const float length = row < m_hyphenation_line_length.size() ? m_hyphenation_line_length[row] : 0;
        // Shares the width left over among the gaps. An unshifted line of 180 in an area of 200
        // with four gaps gets 5 more in each. The test on `gaps` also keeps a single character
        // from dividing by zero.
        const float spread = length > 0 && gaps >= 1 ? (GetTextRectWidth() - length - shift) / gaps : 0;

        for (size_t column = 0; column < positions.size(); ++column) {
            const size_t first = (line_start + positions[column]) * QUAD_CORNERS.size();
            // Fewer quads than characters ends the pass, as later characters would lie further
            // beyond the end.
            if (first + QUAD_CORNERS.size() > quads.size()) return;
            const Vector3 offset{(SPACING.x + spread) * float(column) - shift, -SPACING.y * float(row), 0};
            for (Vertex& vertex : std::span(quads).subspan(first, QUAD_CORNERS.size())) vertex.position += offset;
        }
    }
}

void AppTextBindComponent::Describe(Fields<AppTextBindComponent>& fields) {
    fields.Add("TEXT_COMPONENT_LIST", &AppTextBindComponent::TEXT_COMPONENT_LIST);
    fields.Add("ALIGNMENT", &AppTextBindComponent::ALIGNMENT);
}

Ref<AppTextComponent> AppTextBindComponent::FindLabel(int index) const {
    return index >= 0 && index < std::ssize(TEXT_COMPONENT_LIST) ? TEXT_COMPONENT_LIST[index] : nullptr;
}

void AppTextBindComponent::SetText(int index, std::string text) {
    const auto label = FindLabel(index);
    if (!label) return;
    label->SetText(std::move(text));
    // A new width moves the labels that follow, so the whole row is packed again.
    ReflectSetting();
}

// Strings beyond the last label are dropped, and labels beyond the last string keep their text.
// The row is packed once, after all of them are set.
void AppTextBindComponent::SetText(const std::vector<std::string>& text_list) {
    for (int i = 0; i < std::ssize(text_list); ++i) {
        if (const auto label = FindLabel(i)) label->SetText(text_list[i]);
    }
    ReflectSetting();
}

void AppTextBindComponent::ClearText() {
    SetText(std::vector<std::string>(TEXT_COMPONENT_LIST.size()));
}

void AppTextBindComponent::SetTextComponentActive(int index, bool active) {
    // Hiding or showing a label does not move the others; that takes a ReflectSetting.
    if (const auto label = FindLabel(index)) label->GetSceneObject()->SetActive(active);
}

void AppTextBindComponent::ReflectSetting() {
    if (ALIGNMENT == eAlignment::Left) AlignLeft();
    if (ALIGNMENT == eAlignment::Right) AlignRight();
}

// Walks from the chosen edge inwards, reversing a copy so that the list keeps its order. Widths of
// 50 and 30 put the labels at 0 and 50 from the left; from the right, the last is at 0 and the
// first at -30. Inactive labels take no room.
void AppTextBindComponent::Align(bool from_left) {
    auto labels = TEXT_COMPONENT_LIST;
    if (!from_left) std::ranges::reverse(labels);

    float x = 0;
    for (const auto label : labels) {
        if (!label || !label->GetSceneObject()->IsActive()) continue;
        const Ref<RectTransform> rect = label->GetRectTransform();
        label->SetAlignment(from_left ? Alignment::Left : Alignment::Right);
        AppUIHelper::SetRectTransformParam(
            rect, from_left ? AppUIHelper::eRectTransformType::Left : AppUIHelper::eRectTransformType::Right);
        // This must come before GetTextWidth below, which returns the width found by the last fit.
        label->ReflectSetting();
        rect->SetAnchoredPosition({x, rect->GetAnchoredPosition().y});
        x += from_left ? label->GetTextWidth() : -label->GetTextWidth();
    }
}

} // namespace vqGui
