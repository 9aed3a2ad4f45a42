// A fighter that the camera doesn't show has a marker at the edge of the fight area: its face in a ring of its team's
// colour, upright whichever way the arrow points.

#include <gtest/gtest.h>

#include "app/AppUIHelper.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/hud/AppInvisibleObject.h"
#include "engine/ui/Image.h"
#include "storage/AppLocalSetting.h"
#include "support/FightTest.h"
#include "support/Roster.h"

namespace {

using namespace Roster;

class OffScreenMarkerTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // The faces come with the download.
        InstallDownloaded(BundleLayout::eCategory::CharacterIcon, "CharacterIcon");
        AppLocalSetting::SetAutoMode(false);
        Team(setting, 0, {.chara_1 = KAIRO});
        Team(setting, 1, {.chara_1 = SURI});
        Team(setting, 2, {.chara_1 = ZEPHI});
        EnterBattle();
        WaitForFight();
    }

    /// The markers that show.
    static std::vector<Ref<AppCharacterInvisibleObjectComponent>> Shown() {
        std::vector<Ref<AppCharacterInvisibleObjectComponent>> shown;
        const Ref<SceneObject> indicators = Driver::Find("Hud/Indicators");
        if (!indicators) return shown;
        for (const auto& marker : indicators->GetComponentsInChildren<AppCharacterInvisibleObjectComponent>()) {
            if (marker->IsShow()) shown.push_back(marker);
        }
        return shown;
    }
};

TEST_F(OffScreenMarkerTest, EachMarkerHoldsItsOwnFightersFaceUprightInItsTeamsColour) {
    // Suri thrown far to the right, Zephi far to the left: their arrows point opposite ways.
    const struct {
        int team;
        int chara;
        Vector3 at;
    } out_of_view[] = {{1, SURI, {30, 2, 0}}, {2, ZEPHI, {-30, 2, 0}}};
    for (const auto& each : out_of_view) Fighter(each.team)->SetLocalPosition(each.at, true);
    Step(3);
    for (const auto& each : out_of_view) Fighter(each.team)->SetLocalPosition(each.at, true);
    Step(1);

    const auto shown = Shown();
    ASSERT_EQ(shown.size(), 2u);
    Screenshot("fight-markers-with-faces");
    for (const auto& each : out_of_view) {
        SCOPED_TRACE(each.chara);
        const Ref<Sprite> face = AppBattleUIController::GetIconSprite(each.chara);
        ASSERT_TRUE(face);
        const auto marker = std::ranges::find_if(shown, [&](const auto& m) { return m->Icon->GetSprite() == face; });
        ASSERT_NE(marker, shown.end()) << "no marker holds the fighter's face";
        EXPECT_EQ((*marker)->Circle->color, AppUIHelper::GetPlayerColor(each.team));
        const Quaternion upright = (*marker)->Icon->GetTransform()->GetRotation();
        EXPECT_NEAR(std::abs(upright.w), 1, 1e-4f) << "the face turns with the arrow";
        EXPECT_NEAR(std::abs((*marker)->GetCurrentRotation()), each.at.x > 0 ? 0 : 180, 30);
    }
}

} // namespace
