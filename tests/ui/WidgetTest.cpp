/*
 * Runs the number displays, the slider with a text field and the animation queue in small scenes,
 * mostly built from blueprint JSON. A test sets a value, advances the frame loop where time
 * matters, and then reads the texts, sprites or states that came out. About 30 frames make a
 * second: 15 of them bring a one-second count to its middle.
 */
#include <gmock/gmock.h>

#include "base/Json.h"
#include "engine/FrameLoop.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Clip.h"
#include "engine/scene/Blueprint.h"
#include "engine/ui/Image.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/text/Text.h"
#include "ui/number/AppNumberAnimation.h"
#include "ui/number/AppNumberSpriteComponent.h"
#include "ui/widgets/AppMenuAnimatorPlay.h"
#include "ui/widgets/AppMenuControls.h"

namespace {

Ref<SceneObject> Build(std::string_view json) {
    return Clone(LoadBlueprint(*Json::Parse(json), "test"));
}

class NumberAnimation : public testing::Test {
protected:
    std::string TextOf(std::string_view name) const { return root->FindChild(name)->GetComponent<Text>()->GetText(); }

    Ref<SceneObject> root = Build(R"({"name": "Root", "components": [{"type": "AppLevelNumberAnimation",
        "NumberText": {"$node": "Number"}, "NextText": {"$node": "Next"}, "LevelText": {"$node": "Level"},
        "Slider": {"$node": "Gauge"}, "LevelUp": {"$node": "Up"}}], "children": [
        {"name": "Number", "components": [{"type": "Text"}]}, {"name": "Next", "components": [{"type": "Text"}]},
        {"name": "Level", "components": [{"type": "Text"}]}, {"name": "Gauge", "components": [{"type": "Slider"}]},
        {"name": "Up"}]})");
    // Stands after root, as members are initialised in the order of their declaration and this one
    // is read out of it.
    Ref<AppNumberAnimation> number = root->GetComponent<AppNumberAnimation>();
};

TEST_F(NumberAnimation, WritesEachPattern) {
    using enum AppNumberAnimation::eDispPattern;
    // The percentage of 1,000,000,000 must come out right although 100 times that exceeds a 32-bit
    // int, and a maximum of 0 gives 0 %. A KB is 1024 bytes, so 1536 reads 1.50.
    const struct {
        AppNumberAnimation::eDispPattern pattern;
        int value;
        int max;
        const char* text;
    } cases[] = {
        {Fraction, 3, 10, "3 / 10"},
        {Percentage, 1'000'000'000, 2'000'000'000, "50 %"},
        {Percentage, 5, 0, "0 %"},
        {FileSizeKB, 1536, 4096, "1.50 KB / 4.00 KB"},
        {FileSizeMB, 1 << 19, 1 << 21, "0.50 MB / 2.00 MB"},
        {Numeric2, 0, 0, "+0"},
        {Numeric2, -4, 0, "-4"},
        // A rating, points or a place: written as the homes and the rankings write them.
        {Numeric, 1030, 0, "1,030"},
        {Numeric2, 1200, 0, "+1,200"},
        {Numeric2, -1200, 0, "-1,200"},
    };
    for (const auto& [pattern, value, max, text] : cases) {
        number->SetDispPattern(pattern);
        number->SetMaxNumber(max);
        number->SetNumber(value, 0);
        EXPECT_EQ(TextOf("Number"), text);
    }
}

TEST_F(NumberAnimation, CountsEvenlyThroughALevelAndCallsBackOnce) {
    int ends = 0;
    // The table holds the totals at which levels start. At 150 the level is 2, 300 - 150 = 150 are
    // left, and the gauge stands at (150 - 100) / (300 - 100) = 0.25.
    number->SetMaxNumberTable({0, 100, 300});
    number->SetNumber(0, 150, 1, Bind(root, [&ends] { ++ends; }));
    FrameLoop::Run(15);
    // Half of 150, give or take about one frame, which adds 5.
    EXPECT_NEAR(number->GetNowNumber(), 75, 6);
    EXPECT_FALSE(root->FindChild("Up")->IsActive());

    FrameLoop::Run(20);
    EXPECT_EQ(TextOf("Level") + " " + TextOf("Next"), "2 150");
    EXPECT_FLOAT_EQ(root->GetComponentInChildren<Slider>()->GetValue(), 0.25f);
    EXPECT_TRUE(root->FindChild("Up")->IsActive());
    EXPECT_EQ(ends, 1);

    number->SetToNumber(200, 1);
    FrameLoop::Run(5);
    // A new target after 5 frames takes over from the running count. Neither call brings back the
    // callback of the first count, so ends stays 1.
    number->SetToNumber(260, 1);
    FrameLoop::Run(35);
    EXPECT_EQ(TextOf("Number"), "260");
    EXPECT_FALSE(number->IsPlaying());
    EXPECT_EQ(ends, 1);
}

TEST(NumberSprites, StandFromRightToLeftAndStopAtAllNines) {
    const Ref<SceneObject> root = Build(R"({"name": "Root", "components": [{"type": "RectTransform"},
        {"type": "AppNumberSpriteComponent", "FilePath": "Ui/Digits", "SpriteName": "digit", "MaxDigit": 3,
         "FontSize": [20, 30], "Spacing": 2, "HorizonalAlliment": "Right"}]})");
    const auto show = [&](int number) {
        root->GetComponent<AppNumberSpriteComponent>()->SetNumber(number);
        std::string shown;
        for (const Ref<Image> digit : root->GetComponentsInChildren<Image>()) {
            shown += digit->GetSprite()->GetName() + "@" +
                     std::to_string(int(digit->GetRectTransform()->GetAnchoredPosition().x)) + " ";
        }
        return shown;
    };
    // Each digit stands 20 + 2 = 22 to the left of the one before, units first. A negative number
    // leaves 42 on show, and 1234, too long for three digits, becomes 999.
    EXPECT_EQ(show(42), "digit2@40 digit4@18 ");
    EXPECT_EQ(show(-1), "digit2@40 digit4@18 ");
    EXPECT_EQ(show(1234), "digit9@40 digit9@18 digit9@-4 ");
}

TEST(InputSlider, TheFieldAndTheSliderAlwaysAgree) {
    const Ref<SceneObject> root = Build(R"({"name": "Root", "components": [{"type": "TextField"},
        {"type": "AppUIInputSliderComponent", "max": 50, "value": 5, "whole_numbers": true, "Input": {"$node": []}}]})");
    const Ref<Slider> slider = root->GetComponent<Slider>();
    const Ref<TextField> field = root->GetComponent<TextField>();
    EXPECT_EQ(field->GetText(), "5");

    // The order matters, as "x" is no number and falls back to the 12 before it. "999" finds the
    // slider already at 50, so the field must be put right even when the value does not change.
    for (const auto& [typed, value] : {std::pair("12", 12), {"x", 12}, {"99", 50}, {"999", 50}}) {
        field->SetText(typed);
        EXPECT_EQ(slider->GetValue(), value) << typed;
        EXPECT_EQ(field->GetText(), std::to_string(value)) << typed;
    }
}

TEST(AnimatorPlay, QueuedStatesPlayInTurnAndThenTheAnimatorRests) {
    const Ref<SceneObject> root = SceneObject::Create();
    const Ref<Animator> animator = root->AddComponent<Animator>();
    const Ref<Clip> clip = CreateAsset<Clip>();
    clip->length = 0.2f;
    for (const char* name : {"In", "Out"}) animator->AddState(name, {.clip = clip});

    const Ref<AppMenuAnimatorPlay> player = root->AddComponent<AppMenuAnimatorPlay>();
    EXPECT_FALSE(player->Play("In"));
    player->ANIMATOR = animator;
    std::string ended;
    // Notes the state that the animator is in when the callback comes, so the string shows both
    // order and timing.
    const auto note = Bind(root, [&](auto) { ended += animator->GetStateName(); });
    player->RequestNextAnimation("In", note);
    // Although the clip lasts only 0.2 seconds, this request with its 1 has not ended after 30
    // frames, but has after 60.
    player->RequestNextAnimation("Out", note, 1);
    FrameLoop::Run(30);
    EXPECT_EQ(ended, "In");
    FrameLoop::Run(30);
    EXPECT_EQ(ended, "InOut");
    EXPECT_FALSE(animator->IsEnabled());
}

} // namespace
