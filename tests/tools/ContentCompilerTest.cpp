/*
 * Runs the content compiler over small sources in a temporary folder and checks the files it puts
 * out or the errors it reports. Each test writes its sources, calls the fixture's Compile, and
 * then reads the output or matches the list of errors, where an empty list means success. Sources
 * and output stay for the whole test, so a second compile meets what the first one left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/AssetSet.h"

namespace {

namespace fs = std::filesystem;

class ContentCompiler : public testing::Test {
protected:
    // A failed write marks the test as failed but returns only from this helper, so the test's
    // next lines still run.
    void Write(const std::string& path, std::string_view text, const std::string& sources = "source") {
        ASSERT_TRUE(WriteFile(folder.GetPath() / sources / path, text));
    }

    /// With the base's resources too, as the tests' content is compiled over the game's.
    std::vector<std::string> Compile(bool has_base = false) {
        Build build({folder.GetPath() / "source", folder.GetPath() / "output",
                     has_base ? folder.GetPath() / "base" : fs::path()});
        AssetSet assets;
        assets.AddSources(build, build.GetFolders().source / "resources");
        if (has_base) assets.AddSources(build, build.GetFolders().base / "resources");
        assets.CheckReferences(build, assets);
        for (const auto& [file, bytes] : assets.GetFiles()) build.Emit(file, bytes);
        return build.Finish();
    }

    fs::path Output(const std::string& path) const { return folder.GetPath() / "output" / path; }

    TemporaryFolder folder;
};

TEST_F(ContentCompiler, AWidgetUsedTwiceKeepsItsReferencesToItself) {
    Write("theme.yaml", "color: {ink: '#112233'}");
    Write("widgets/Box.yaml",
          "params: {text: none}\nBox: {inner: !node Lid, text: 'a ${text}', color: $color.ink}\nchildren: {Lid: {}}");
    Write("resources/Two.yaml",
          "children:\n  A: {use: Box}\n  B: {use: Box, with: {text: b}, Box: {other: !node A/Lid}}");
    ASSERT_THAT(Compile(), testing::IsEmpty());

    const Json root = Json::Parse(ReadFile(Output("Two.blueprint")).value()).value();
    // Lid is the first child of either use, so B's inner becomes [1,0], its own Lid, while A/Lid,
    // written at the node itself, becomes [0,0]. B's parameter turns 'a ${text}' into "a b".
    EXPECT_EQ(root["children"].Items()[1]["components"].Items()[1].Dump(),
              R"({"inner":{"$node":[1,0]},"text":"a b","color":"#112233","other":{"$node":[0,0]},"type":"Box"})");
}

TEST_F(ContentCompiler, ASwappedComponentTakesWhatTheNodeWritesUnderItsOldName) {
    Write("widgets/Caption.yaml", "Text: {size: 30, bold: false}\nchildren: {Shadow: {Text: {size: 10}}}");
    Write("resources/Swapped.yaml", "use: Caption\nswap: {Text: FancyText}\nText: {bold: true}");
    ASSERT_THAT(Compile(), testing::IsEmpty());

    const Json root = Json::Parse(ReadFile(Output("Swapped.blueprint")).value()).value();
    // The size comes from the widget and bold from the node, which still writes it under Text;
    // both end in one FancyText.
    EXPECT_EQ(root["components"].Items()[1].Dump(), R"({"size":30,"bold":true,"type":"FancyText"})");
    EXPECT_EQ(root["components"].Items().size(), 2u) << "no second text beside it";
    EXPECT_EQ(root["children"].Items()[0]["components"].Items()[1].Dump(), R"({"size":10,"type":"FancyText"})");
}

TEST_F(ContentCompiler, NamesTheFileAndLineOfEachMistake) {
    // A source that opens with a line break moves its mistake down a line, so a constant 1 would
    // not pass. The channels 8 and -1 lie just outside 0 to 7. Broken YAML is matched by file and
    // line alone, without the parser's words.
    const std::pair<const char*, const char*> cases[] = {
        {"\nImage: {sprite: !asset Nowhere}", "Bad.yaml:2: there is no asset Nowhere"},
        {"\n\nLamp: {bulb: !node Nobody}", "Bad.yaml:3: there is no node Nobody"},
        {"children:\n  A: {use: Nothing}", "Bad.yaml:2: there is no widget or blueprint Nothing"},
        {"use: Bad", "Bad.yaml:1: the widgets use each other in a circle"},
        {"Image: {color: $color.none}", "Bad.yaml:1: neither the theme nor a parameter has $color.none"},
        {"rect: {anchor: middle}", "Bad.yaml:1: there is no anchor middle"},
        {"a: 1\n  b: [", "Bad.yaml:2: "},
        {"type: App3DAnimationSequenceScriptable\nSEQUENCES:\n  - {COMMAND: Athit, i_prm1: 8}",
         "Bad.yaml:3: a hit box's channel (i_prm1) is 0 to 7"},
        {"type: App3DAnimationSequenceScriptable\nSEQUENCES:\n  - {COMMAND: AthitOff, i_prm1: -1}",
         "Bad.yaml:3: a hit box's channel"},
        {"type: App3DAnimationSequenceScriptable\nSEQUENCES:\n  - {COMMAND: Move, f_prm1: 5}",
         "Bad.yaml:3: a move needs a time (f_prm2) above 0"},
    };
    // The cases share one path, so each compile sees a single mistake, and ElementsAre fails if a
    // second error comes with it.
    for (const auto& [source, message] : cases) {
        Write("resources/Bad.yaml", source);
        EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr(message)));
    }
}

TEST_F(ContentCompiler, AStageCameraRecordGetsTheFarLimitAndTheFullSpreadFromItsFrame) {
    Write("theme.yaml", "battle: {fight_area: [1590, 760]}");
    const std::string layout = "type: AppStageObjectParamScriptable\nbattle_camera_param:\n";
    Write("resources/Stage.yaml", layout + "  POS_LIMIT_F: -5.5\n  FRAME_RECT: [0, 3.5, 16, 10]");
    ASSERT_THAT(Compile(), testing::IsEmpty());

    // The far limit follows from the frame's width, 16 / 0.519 = 30.8, and is negative like
    // POS_LIMIT_F. DIV_DIST is the depth between the limits over the depth for one unit of spread:
    // (30.818 - 5.5) / 4.62 = 5.48.
    const Json record = Json::Parse(ReadFile(Output("Stage.asset")).value()).value()["battle_camera_param"];
    // The fight area, 1590 of 1920 wide, shows 0.519 of the depth at 20 degrees: 16 wide at 30.8.
    EXPECT_NEAR(record["POS_LIMIT_B"].AsReal(), -30.818, 1e-3);
    // 1.2 x 2 / 0.519 = 4.62 units of depth for each unit of spread.
    EXPECT_NEAR(record["DIV_DIST"].AsReal(), 5.477, 1e-3);

    // The first two records are refused for naming a derived value at all. In the third, the view
    // at 40 units is already 40 x 0.519 = 20.8 wide, more than the frame's 16.
    const std::pair<const char*, const char*> mistakes[] = {
        {"  POS_LIMIT_B: -50", "POS_LIMIT_B follows from FRAME_RECT and POS_LIMIT_F; leave it out"},
        {"  DIV_DIST: 12", "DIV_DIST follows from FRAME_RECT and POS_LIMIT_F; leave it out"},
        {"  POS_LIMIT_F: -40\n  FRAME_RECT: [0, 3.5, 16, 10]", "narrower than the fight area's view at POS_LIMIT_F"},
    };
    for (const auto& [record_text, message] : mistakes) {
        Write("resources/Stage.yaml", layout + record_text);
        EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr(message))) << record_text;
    }
    Write("theme.yaml", "color: {ink: '#112233'}");
    Write("resources/Stage.yaml", layout + "  POS_LIMIT_F: -5.5");
    EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr("the theme has no battle.fight_area")));
}

// The picture's path starts from the base's folder, where the solid lies. The source has no
// Back.svg, so a lookup there would find nothing.
TEST_F(ContentCompiler, ASolidOfTheBaseFindsItsPictureInTheBase) {
    Write("resources/Back.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)", "base");
    Write("resources/Card.solid.yaml",
          "shader: Unlit\nparts:\n  - {shape: panel, node: Face, at: [0, 0, 0], size: [1, 1, 1], picture: "
          "resources/Back.svg}",
          "base");
    Write("resources/Own.yaml", "{}");
    EXPECT_THAT(Compile(true), testing::IsEmpty());
    EXPECT_TRUE(fs::exists(Output("Card.gltf")) || fs::exists(Output("Card.glb")));
}

TEST_F(ContentCompiler, TouchesOnlyWhatChangedAndRemovesWhatIsGone) {
    Write("resources/Dot.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    Write("resources/Old.yaml", "{}");
    Compile();
    // Set back by an hour, the picture's time can't pass for that of a fresh write, so finding it
    // unchanged proves that the second compile left the file alone.
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    fs::last_write_time(Output("Dot.png"), long_ago);

    fs::remove(folder.GetPath() / "source/resources/Old.yaml");
    Compile();
    EXPECT_EQ(fs::last_write_time(Output("Dot.png")), long_ago);
    EXPECT_FALSE(fs::exists(Output("Old.blueprint")));
}

} // namespace
