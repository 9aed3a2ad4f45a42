// A lobby's panel of one team, drawn on its own.

#include "engine/assets/Resources.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "support/UiTest.h"

namespace {

using Panel = AppMenuLobbyTeamInfoPanel;
using LobbyTeamPanelTest = UiTest;

TEST_F(LobbyTeamPanelTest, TheHostMarkFacesTheMiddleOfAFullRoomFromItsFirstDraw) {
    const struct {
        int max_team;
        int position;
        bool on_the_left;
    } cases[] = {{4, 0, false},  {4, 1, false}, {4, 2, true}, {4, 3, true},
                 {4, -1, false}, {3, 2, false}, {2, 1, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.max_team << " members, at " << each.position);
        const Ref<SceneObject> object =
            AddToScreen(Clone(Resources::Load<SceneObject>("Blueprints/Lobby/MultiRoomTeamPanel")));
        const Ref<Panel> panel = object->GetComponent<Panel>();
        panel->Setting(Panel::eType::Multi, 221, 100);
        panel->SetIndexDispSort(each.position);
        Panel::stDispInfo info{.is_host = true, .max_team = each.max_team};
        info.team_info.slot = each.position < 0 ? 0 : each.position;
        panel->InitTagPanel(true, info);

        EXPECT_TRUE(object->FindDescendant("Host")->IsActive());
        EXPECT_EQ(object->FindDescendant("Host")->FindChild("Left")->IsActive(), each.on_the_left);
        EXPECT_EQ(object->FindDescendant("Host")->FindChild("Right")->IsActive(), !each.on_the_left);
        Destroy(object);
        Run(1);
    }
}

} // namespace
