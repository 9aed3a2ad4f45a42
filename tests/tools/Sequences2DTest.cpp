/*
 * Compiles small YAML command lists of a 2D sequence and checks the JSON that comes out, or the
 * message that a wrong command gives. Compile writes the list into a temporary folder, runs it
 * through AssetSet and Build and returns the messages; Command then reads the asset back from the
 * output folder. So a test has to call Compile before it asks for a command.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/AssetSet.h"

namespace {

/// Compiles one command list of a 2D sequence.
class SequenceCommands : public testing::Test {
protected:
    std::vector<std::string> Compile(std::string_view commands) {
        EXPECT_TRUE(WriteFile(folder.GetPath() / "source/resources/List.yaml",
                              "type: App2DAnimSeqCommandScriptable\ncommand:\n" + std::string(commands)));
        Build build({folder.GetPath() / "source", folder.GetPath() / "output"});
        AssetSet assets;
        assets.AddSources(build, build.GetFolders().source / "resources");
        for (const auto& [file, bytes] : assets.GetFiles()) build.Emit(file, bytes);
        return build.Finish();
    }

    Json Command(int index) const {
        return Json::Parse(ReadFile(folder.GetPath() / "output/List.asset").value()).value()["command"].Items()[index];
    }

    TemporaryFolder folder;
};

TEST_F(SequenceCommands, RolesBecomeTheirFixedPlaces) {
    ASSERT_THAT(Compile("  - {at: 0.5, do: StartAnim, object: 2D/Card_Anim, animation: Open, pos: [1, 2, 3],"
                        " flags: [StartAnim_SetPos]}\n"
                        "  - {at: 1, do: SE, object: 2D/Card, labels: [se_a, se_b], flags: [PlayOnSkip]}\n"
                        "  - {at: 2, do: TriggerFunc, trigger: SEGachaGet, ints: [null, 7], animation: free}\n"
                        "  - {at: 3, do: ChangeImageStyle, object: 2D/Card/Card, color_style: 2}\n"),
                testing::IsEmpty());
    EXPECT_EQ(Command(0).Dump(),
              R"({"id":"StartAnim","time":0.5,"prm_i":[0,0,0,0,0,0,0,0],)"
              R"("prm_f":[0.0,0.0,0.0,0.0,0.0,0.0,0.0,0.0],"prm_s":["2D/Card_Anim","Open","","",""],)"
              R"("prm_v":[[1.0,2.0,3.0],[0.0,0.0,0.0],[1.0,1.0,1.0],[0.0,0.0,0.0]],"flag":1})");
    // Slot 0 holds the number of labels. The labels themselves follow the object in prm_s, so se_b
    // is at index 2.
    EXPECT_EQ(Command(1)["prm_i"].Items()[0].Dump(), "2");
    EXPECT_EQ(Command(1)["prm_s"].Items()[2].Dump(), R"("se_b")");
    // The trigger's number takes slot 0, and the null in ints leaves that slot alone, so the list
    // adds just the 7 in slot 1. A number in place of the null is the clash tested below.
    EXPECT_EQ(Command(2)["prm_i"].Dump(), "[12,7,0,0,0,0,0,0]");
    EXPECT_EQ(Command(3)["prm_i"].Dump(), "[-1,2,0,0,0,0,0,0]") << "an unnamed style stays as it is";
}

TEST_F(SequenceCommands, AMistakeNamesItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"  - {at: 0, do: Jump}", "List.yaml:3: the command needs a do"},
        {"  - {do: Active}", "List.yaml:3: the command needs an at"},
        {"  - {at: 0, do: Active, flags: [PlayOnSkip]}", "List.yaml:3: Active has no flag PlayOnSkip"},
        {"  - {at: 0, do: SE, labels: []}", "List.yaml:3: labels are a list of 1 to 4"},
        {"  - {at: 0, do: SetScale, animation: Open}", "List.yaml:3: SetScale does not read this"},
        {"  - {at: 0, do: TriggerFunc, trigger: 1, ints: [2]}", "List.yaml:3: this writes prm_i[0]"},
        {"  - {at: 0, do: Active, colour: red}", "List.yaml:3: a command has no colour"},
    };
    for (const auto& [source, message] : cases) {
        // One matcher in ElementsAre also demands that a single mistake gives a single message.
        EXPECT_THAT(Compile(source), testing::ElementsAre(testing::HasSubstr(message)));
    }
}

} // namespace
