/*
 * Checks that a JSON description becomes a blueprint whose copies are complete in themselves, and
 * that a faulty description is refused with the path to the faulty field. The Describe functions
 * tell the loader which keys exist and where their values go, and registration makes a component
 * usable under "type". The first test follows one board through loading, two rounds of cloning and
 * a message; the second tries one broken component after another.
 */
#include "engine/scene/Blueprint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scene/Fields.h"

namespace {

struct Palette : Asset {};

struct Lamp : Component {
    static void Describe(Fields<Lamp>& fields) {
        fields.Add("TINT", &Lamp::TINT);
        fields.Method("Dim", &Lamp::Dim);
    }

    void Dim(float alpha) { TINT.a = alpha; }

    Color TINT;
};

struct Switchboard : Lamp {
    enum class Mode { Off, Blink };

    struct Wire {
        static void Describe(Fields<Wire>& fields) {
            fields.Add("lamp", &Wire::lamp);
            fields.Add("mode", &Wire::mode);
        }

        Ref<Lamp> lamp;
        Mode mode = Mode::Off;
    };

    static void Describe(Fields<Switchboard>& fields) {
        fields.Inherit<Lamp>();
        fields.Add("WIRES", &Switchboard::WIRES);
        fields.Add("PALETTE", &Switchboard::PALETTE);
    }

    // The count shows whether the fields are filled before this hook runs: it is 2 in a copy and
    // stays -1 in the blueprint, where the hook does not run.
    void OnCreate() override { wires_at_creation = WIRES.Length(); }

    Array<Wire> WIRES;
    Ref<Palette> PALETTE;
    int wires_at_creation = -1;
};

REGISTER_TYPE(Lamp);
REGISTER_TYPE(Switchboard);

constexpr const char* BOARD = R"({
    "name": "Board",
    "components": [{"type": "Switchboard", "TINT": "#ff0000", "PALETTE": {"$asset": "Warm"},
                    "WIRES": [{"lamp": {"$node": "Row/Bulb"}, "mode": "Blink"}, {"lamp": {"$node": []}}]}],
    "children": [{"name": "Row", "children": [
        {"name": "Bulb", "components": [{"type": "Transform", "position": [1, 2, 3]}, {"type": "Lamp"}]}]}]
})";

TEST(Blueprint, ACopyPointsIntoItselfAndSharesAssets) {
    const auto palette = CreateAsset<Palette>();
    const auto blueprint = LoadBlueprint(*Json::Parse(BOARD), "Board.yaml", [&](auto&) { return palette; });
    EXPECT_EQ(blueprint->GetComponent<Switchboard>()->wires_at_creation, -1);

    // Copying a copy redirects the inner references twice. One left pointing into the blueprint or
    // the first copy would fail the comparisons below.
    const auto copy = Clone(Clone(blueprint));
    const auto board = copy->GetComponent<Switchboard>();
    EXPECT_EQ(copy->GetName(), "Board(Clone)(Clone)");
    EXPECT_EQ(board->wires_at_creation, 2);
    EXPECT_EQ(board->WIRES[0].lamp, copy->FindChild("Row/Bulb")->GetComponent<Lamp>());
    EXPECT_EQ(board->WIRES[0].lamp->GetTransform()->GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(board->WIRES[0].mode, Switchboard::Mode::Blink);
    // An empty "$node" list names the top object, and a Switchboard is a Lamp, so this reference
    // finds the board itself.
    EXPECT_EQ(board->WIRES[1].lamp, board);
    EXPECT_EQ(board->PALETTE, palette);
    EXPECT_EQ(board->TINT.g, 0);

    EXPECT_TRUE(copy->SendMessage("Dim", 0.25f));
    const FieldRef alpha = board->FindField("TINT.a");
    EXPECT_EQ(alpha.type->GetNumber(alpha.address), 0.25f);
}

TEST(Blueprint, ErrorsNameTheFileAndTheFieldAndLeaveNothingBehind) {
    // Each first string is put between the braces of Root's only component. In the last row
    // "$node" finds Root, which exists but has no Palette.
    const std::pair<std::string, std::string> cases[] = {
        {R"("type": "Torch")", "Bad.yaml: Root.components: unknown component Torch"},
        {R"("type": "Lamp", "TNIT": 1)", "Bad.yaml: Root.Lamp.TNIT: unknown field"},
        {R"("type": "Lamp", "TINT": true)", "Bad.yaml: Root.Lamp.TINT: expected a list of 4 numbers"},
        {R"("type": "Switchboard", "WIRES": [{"mode": "On"}])", "Root.Switchboard.WIRES.0.mode: \"On\" is none"},
        {R"("type": "Switchboard", "WIRES": [{"lamp": {"$node": "Gone"}}])", "WIRES.0.lamp: nothing is at"},
        {R"("type": "Switchboard", "PALETTE": {"$node": []})", "PALETTE: Root is or has no Palette"},
    };
    for (const auto& [component, message] : cases) {
        const Json json = *Json::Parse(R"({"name": "Root", "components": [{)" + component + "}]}");
        EXPECT_THAT([&] { LoadBlueprint(json, "Bad.yaml"); },
                    testing::ThrowsMessage<ContentError>(testing::HasSubstr(message)));
        // Checked after each case, so whatever was built before the error has to be gone once the
        // exception arrives.
        EXPECT_EQ(CountObjects(), 0);
    }
}

} // namespace
