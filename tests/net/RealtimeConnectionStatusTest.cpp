/*
 * Clones two lobby blueprints onto the test screen and drives their components by direct calls:
 * one test checks which antenna sprite each level picks, the other that hiding may come before
 * showing or be repeated, on the component itself and through the screen filter.
 */
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "net/realtime/AppConnectionStatusComponent.h"
#include "support/UiTest.h"
#include "ui/text/AppGraphicStyleComponent.h"
#include "ui/text/AppTextComponent.h"

namespace {

class RealtimeConnectionStatusTest : public UiTest {};

TEST_F(RealtimeConnectionStatusTest, APanelShowsItsPlayerAndTheLinkAsAnAntenna) {
    const Ref<SceneObject> object =
        AddToScreen(Clone(Resources::Load<SceneObject>("Blueprints/Lobby/ConnectionStatusPanel")));
    const Ref<AppConnectionStatusPanelComponent> panel = object->GetComponent<AppConnectionStatusPanelComponent>();
    ASSERT_TRUE(panel);
    const Ref<Image> antenna = object->FindChild("Antenna")->GetComponent<Image>();
    const auto& patterns = object->FindChild("Antenna")->GetComponent<AppImageStyleComponent>()->GetSpriteList();
    // Stops the test here unless there are four sprites, since the loop below indexes them with 3
    // - level.
    ASSERT_EQ(patterns.size(), 4u);

    panel->SetPlayerName("Aster");
    const Color team = AppUIHelper::GetPlayerColor(1);
    panel->SetIconsColor(team.r, team.g, team.b, team.a);
    // The sprites run from the highest level down: level 3 shows patterns[0] and level 0
    // patterns[3]. Level 2 comes last, so patterns[1] is what the out-of-range check below must
    // still find.
    for (const int level : {3, 0, 2}) {
        panel->SetAntennaLevel(level);
        EXPECT_EQ(antenna->GetSprite(), patterns[3 - level]) << "level " << level;
    }
    panel->SetAntennaLevel(7);
    EXPECT_EQ(antenna->GetSprite(), patterns[1]) << "a level out of range keeps the last pattern";
    Run(2);
    Screenshot("connection-status-panel");
}

TEST_F(RealtimeConnectionStatusTest, HidingTwiceOrBeforeShowingDoesNothing) {
    const Ref<SceneObject> object =
        AddToScreen(Clone(Resources::Load<SceneObject>("Blueprints/Lobby/ConnectionStatus")));
    const Ref<AppConnectionStatusComponent> display = object->GetComponent<AppConnectionStatusComponent>();
    ASSERT_TRUE(display);
    display->Hide();
    display->Show({});
    EXPECT_EQ(object->FindChild("Panels")->GetChildCount(), 0) << "without a battle there are no teams";
    // The first call follows a Show that made no panels, the second follows a Hide.
    display->Hide();
    display->Hide();

    // The screen filter holds it while a battle loads, and gives it back.
    AppFilterControl::ShowConnectionStatus({});
    AppFilterControl::HideConnectionStatus();
    AppFilterControl::HideConnectionStatus();
    Run(2);
}

} // namespace
