// The result pages' panels of the day's plays and an event's points, drawn on their own.

#include "battle/result/AppCompetitionRewardComponent.h"
#include "engine/assets/Resources.h"
#include "engine/ui/text/Text.h"
#include "support/UiTest.h"

namespace {

using RewardPanelsTest = UiTest;

TEST_F(RewardPanelsTest, TheMarkOfAReachedRewardKeepsItsWordsInsideItsPill) {
    const struct {
        const char* blueprint;
        const char* shot;
    } panels[] = {{AppPlayTimePanelComponent::BLUEPRINT_PATH, "reward-panel-plays-reached"},
                  {AppTotalPointPanelComponent::BLUEPRINT_PATH, "reward-panel-points-reached"}};
    for (const auto& [blueprint, shot] : panels) {
        SCOPED_TRACE(blueprint);
        const Ref<SceneObject> panel = AddToScreen(Clone(Resources::Load<SceneObject>(blueprint)));
        const Ref<SceneObject> pill = panel->FindChild("Got");
        pill->SetActive(true);
        Run(1);

        // The pill's ends are round, half its height each: the words stay on its straight middle.
        const Rect& shape = RectTransform::Of(pill)->GetRect();
        const Ref<Text> words = pill->FindChild("Text")->GetComponent<Text>();
        EXPECT_LE(words->GetPreferredWidth(), shape.width - shape.height) << words->GetText();
        Screenshot(shot);
        Destroy(panel);
        Run(1);
    }
}

} // namespace
