// A lobby's panel of one team, drawn on its own.

#include "engine/assets/Resources.h"
#include "menus/training/AppMenuLobbyTeamInfoPanel.h"
#include "support/UiTest.h"
#include "ui/text/AppTextComponent.h"

namespace {

using Panel = AppMenuLobbyTeamInfoPanel;
using LobbyTeamPanelTest = UiTest;

TEST_F(LobbyTeamPanelTest, TheHostMarkFacesTheMiddleOfAFullRoomFromItsFirstDraw) {
    // In a room of four the middle lies between positions 1 and 2, so 0 and 1 have the mark on
    // their right and 2 and 3 on their left. Smaller rooms keep it on the right even for their
    // last member, as does a position of -1.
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
        // Given before InitTagPanel, because the side is checked after that one draw, with no
        // second to correct it.
        panel->SetIndexDispSort(each.position);
        Panel::stDispInfo info{.is_host = true, .max_team = each.max_team};
        // A slot can't be negative, so the case of -1 reaches the panel through SetIndexDispSort
        // alone.
        info.team_info.slot = each.position < 0 ? 0 : each.position;
        panel->InitTagPanel(true, info);

        EXPECT_TRUE(object->FindDescendant("Host")->IsActive());
        EXPECT_EQ(object->FindDescendant("Host")->FindChild("Left")->IsActive(), each.on_the_left);
        EXPECT_EQ(object->FindDescendant("Host")->FindChild("Right")->IsActive(), !each.on_the_left);
        Destroy(object);
        // Runs a frame after the removal, so that the next case starts without this panel on the
        // screen.
        Run(1);
    }
}

TEST_F(LobbyTeamPanelTest, ALongNameAndTeamNameKeepToTheOneLineOfTheirLabelsInBothLobbies) {
    // Ten of the widest letters, as many as a name may have.
    const std::string name = "WWWWWWWWWW";
    // The two lobbies build the panel from different blueprints, so the label widths of one say
    // nothing about the other.
    const struct {
        const char* blueprint;
        Panel::eType type;
    } panels[] = {{"Blueprints/Training/TrainingRoomTeamPanel", Panel::eType::Single},
                  {"Blueprints/Lobby/MultiRoomTeamPanel", Panel::eType::Multi}};
    for (const auto& each : panels) {
        SCOPED_TRACE(each.blueprint);
        const Ref<SceneObject> object = AddToScreen(Clone(Resources::Load<SceneObject>(each.blueprint)));
        const Ref<Panel> panel = object->GetComponent<Panel>();
        panel->Setting(each.type, 221, 100);
        Panel::stDispInfo info{.is_self = true, .max_team = 4};
        info.team_info.gym_name = name;
        info.team_info.deck_name = name;
        panel->InitTagPanel(true, info);
        // The labels are measured after a frame with the new texts, not straight after they are
        // set.
        Run(1);

        for (const char* path : {"User/Name", "User/Tag/Deck"}) {
            const auto label = object->FindChild(path)->GetComponent<vqGui::AppTextComponent>();
            // The text has to be whole as well as narrow enough: a name cut short would pass the
            // width check alone.
            EXPECT_EQ(label->GetText(), name) << path;
            EXPECT_LE(label->GetPreferredWidth(), label->GetTextRectWidth()) << path;
        }
        Destroy(object);
        Run(1);
    }
}

} // namespace
