/*
 * Compiles small figure and clip descriptions into binary glTF and checks the JSON part of the
 * result, or the errors. The fixture's constructor writes the poses and clips that the tests
 * share, each test adds its own files under hero, and Compile hands back both the errors and the
 * compiled files in memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Zip.h"
#include "content/AssetSet.h"

namespace {

namespace fs = std::filesystem;

/// Reads the JSON part of a binary glTF file.
Json ReadGltfJson(const Bytes& glb) {
    const auto word = [&](size_t at) {
        return size_t(uint8_t(glb[at])) | size_t(uint8_t(glb[at + 1])) << 8 | size_t(uint8_t(glb[at + 2])) << 16 |
               size_t(uint8_t(glb[at + 3])) << 24;
    };
    // A binary glTF file has a 12-byte header, then the first chunk's length at 12, its type at 16
    // and its JSON from 20 on. The length is little-endian: the bytes 10 01 00 00 in hex give 272.
    return Json::Parse(glb.substr(20, word(12))).value();
}

class FigureBuilder : public testing::Test {
protected:
    FigureBuilder() {
        Write("figures/Poses.yaml", "stand: {bn_arm_R: [0, 0, 9]}\nwave: {bn_arm_R: [0, 0, 150], bn_head: [0, 10, 0]}");
        Write("figures/Clips.yaml", "idle: {loop: true, keys: [[0, stand], [1, wave]]}");
    }

    void Write(const std::string& path, std::string_view text) {
        ASSERT_TRUE(WriteFile(folder.GetPath() / "source" / path, text));
    }

    /// The errors, and the compiled files of the folder.
    std::vector<std::string> Compile(const std::string& folder_name, std::map<std::string, Bytes>& files) {
        // The files are taken straight from the asset set and none is emitted, so the tests look
        // them up by name in the map and not in the output folder.
        Build build({folder.GetPath() / "source", folder.GetPath() / "output"});
        AssetSet assets;
        assets.AddSources(build, build.GetFolders().source / folder_name);
        files = assets.GetFiles();
        return build.Finish();
    }

    TemporaryFolder folder;
};

} // namespace

TEST_F(FigureBuilder, AFigureIsASkinnedModelOnTheCharacterSkeletonWithAFace) {
    Write("hero/hero.figure.yaml", "proportions: {height: 1.6}\nhair: bun\nclothes: robe\nprop: staff");
    std::map<std::string, Bytes> files;
    ASSERT_THAT(Compile("hero", files), testing::IsEmpty());
    const Json model = ReadGltfJson(files.at("hero.glb"));
    std::vector<std::string> nodes;
    for (const Json& node : model["nodes"].Items()) nodes.push_back(node["name"].AsString());
    EXPECT_THAT(nodes, testing::IsSupersetOf({"bn_null", "bn_head", "bn_hand_R", "bn_toebase_L", "hero_face"}));
    EXPECT_EQ(model["skins"].Items()[0]["joints"].Items().size(), 21u);
    EXPECT_EQ(model["materials"].Items()[1]["name"].AsString(), "M_hero_face");
    EXPECT_EQ(model["images"].Items().size(), 1u) << "the atlas of expressions";
}

TEST_F(FigureBuilder, ClipsComeFromSharedPosesThatAFigureMayOverride) {
    Write("hero/Clips.clips.yaml", "poses: {wave: {bn_arm_L: [0, 0, -150]}}");
    std::map<std::string, Bytes> files;
    ASSERT_THAT(Compile("hero", files), testing::IsEmpty());
    const Json clips = ReadGltfJson(files.at("Clips.glb"));
    const Json& idle = clips["animations"].Items().at(0);
    EXPECT_EQ(idle["name"].AsString(), "idle");
    // The override is merged into the shared wave bone by bone. Had it replaced the whole pose,
    // the head would be gone and two channels would be left: the right arm from stand and the left
    // arm.
    EXPECT_EQ(idle["channels"].Items().size(), 3u) << "the right arm, the head and the overriding left arm";
    EXPECT_TRUE(idle["extras"]["loop"].AsBool());
}

TEST_F(FigureBuilder, MistakesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"hair: mohawk", "hero.figure.yaml:1: hair cannot be \"mohawk\""},
        {"palette:\n  skin: pink", "hero.figure.yaml:2: a colour is \"#rrggbb\""},
        {"palette: {glow: '#ffffff'}", "hero.figure.yaml:1: there is no colour glow"},
    };
    for (const auto& [source, message] : cases) {
        Write("hero/hero.figure.yaml", source);
        std::map<std::string, Bytes> files;
        EXPECT_THAT(Compile("hero", files), testing::ElementsAre(testing::HasSubstr(message)));
    }
    // The loop's last faulty figure is still in the folder and would add its own error to the one
    // expected from the clips.
    fs::remove(folder.GetPath() / "source/hero/hero.figure.yaml");
    Write("hero/Clips.clips.yaml", "poses: {wave: {bn_tail: [0, 0, 1]}}");
    std::map<std::string, Bytes> files;
    EXPECT_THAT(Compile("hero", files), testing::ElementsAre(testing::HasSubstr("there is no bone bn_tail")));
}
