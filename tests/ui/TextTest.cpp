/*
 * Checks how text is broken into lines, measured and laid out. The line breaker runs on a made-up
 * measure that gives each character one unit, so the expected breaks can be counted by hand. The
 * font and label tests ask Fonts and the label component for their own measures.
 */
#include <gtest/gtest.h>

#include "base/Text.h"
#include "engine/ui/text/Fonts.h"
#include "ui/text/AppTextComponent.h"
#include "ui/text/LineBreaker.h"

namespace {

TEST(LineBreakerTest, BreaksByCharactersWordsAndTheJapaneseRules) {
    struct Case {
        const char* what;
        float width;
        bool hyphenation;
        std::string_view text;
        std::string_view wrapped;
    };
    // A "|" in the expected text marks a line break. At width 7 "one two" fills the line, and the
    // space after it stays there without counting, so "three" starts the next line.
    const Case cases[] = {
        {"plain", 3, false, "あいう。えお", "あいう|。えお"},
        {"a full stop takes a character down", 3, true, "あいう。え", "あい|う。え"},
        {"an opening bracket goes down", 3, true, "あい「うえ", "あい|「うえ"},
        {"two forbidden in a row are left", 3, true, "あいっ。え", "あいっ|。え"},
        {"tags take no room and stay whole", 3, true, "あい<b>う</b>。え", "あい|<b>う</b>。え"},
        {"words stay whole", 7, true, "one two three", "one two |three"},
        {"a word wider than the line is cut", 3, false, "abcde", "abc|de"},
        {"too narrow for the rules", 0, true, "「「。。", "「|「|。|。"},
        {"empty", 3, true, "", ""},
    };
    for (const Case& each : cases) {
        const std::u32string source = ToCharacters(each.text);
        std::vector<std::string> lines;
        for (const auto& line :
             LineBreaker{[](char32_t) { return 1.0f; }, each.width, 0, each.hyphenation}.Wrap(source).lines) {
            lines.push_back(FromCharacters(line.text));
        }
        EXPECT_EQ(Join(lines, "|"), each.wrapped) << each.what;
    }
}

TEST(FontsTest, AFullWidthSignThatNeitherFaceHasIsDrawnInItsOrdinaryForm) {
    for (const bool bold : {false, true}) {
        EXPECT_EQ(Fonts::GetAdvance(U'\uFF0B', bold), Fonts::GetAdvance(U'+', bold)) << bold;
        // One that the face has keeps its own, wider, form.
        EXPECT_GT(Fonts::GetAdvance(U'\uFF11', bold), Fonts::GetAdvance(U'1', bold)) << bold;
    }
}

TEST(LabelTest, BestFitChoosesTheLargestSizeThatFitsOneLine) {
    const auto label = SceneObject::Create()->AddComponent<vqGui::AppTextComponent>();
    label->GetRectTransform()->SetSizeDelta({200, 60});
    label->ReflectSetting("", true, false, 0, 0);
    EXPECT_EQ(label->GetFontSize(), 32);

    label->SetText("A rather long name", true);
    EXPECT_EQ(label->GetText(), "A rather long name");
    // The size is pinned from both sides: as chosen, the text fits the 200 units, and one size
    // more no longer does.
    EXPECT_LE(label->GetPreferredWidth(), 200);
    label->SetFontSize(label->GetFontSize() + 1);
    EXPECT_GT(label->GetPreferredWidth(), 200);
}

TEST(LabelTest, SpacingMovesEachVisibleCharacterAndLine) {
    const auto label = SceneObject::Create()->AddComponent<vqGui::AppTextComponent>();
    label->SetText("a<b>b</b>\nc");
    const std::vector<Vertex> plain = label->GetQuads();
    label->SetSpacing({5, 7});
    // The quads hold four vertices for each source character, with tags and the line break
    // counted, so the letters a, b and c are characters 0, 4 and 10. The copy in plain keeps the
    // positions from before the spacing.
    const auto shift_of = [&](size_t character) {
        return (label->GetQuads()[character * 4].position - plain[character * 4].position).XY();
    };
    EXPECT_NEAR(shift_of(0).x, 0, 0.01);
    EXPECT_NEAR(shift_of(4).x, 5, 0.01);
    EXPECT_NEAR(shift_of(10).x, 0, 0.01);
    EXPECT_NEAR(shift_of(10).y, -7, 0.01);
}

} // namespace
