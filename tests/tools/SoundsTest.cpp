/*
 * Checks how sound sources become clips and label tables. Some tests synthesize one clip and
 * measure its samples, one reads the labels straight from a table, and the others compile a whole
 * content folder and compare the messages. They all write their YAML into the fixture's temporary
 * folder first, and a later Write to the same path replaces the earlier text, so the order of the
 * writes decides what the next Compile sees.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "content/Compiler.h"
#include "content/Sounds.h"
#include "content/Source.h"

namespace {

class SoundSources : public testing::Test {
protected:
    void Write(const std::string& path, std::string_view text) {
        ASSERT_TRUE(WriteFile(folder.GetPath() / "source/sounds" / path, text));
    }

    std::vector<std::string> Compile() {
        return CompileContent({folder.GetPath() / "source", folder.GetPath() / "output"});
    }

    /// The values of a mono 16-bit WAV, made from the description of a clip.
    std::vector<float> Synthesize(std::string_view description) {
        Write("clip.yaml", description);
        // The samples begin 8 bytes after the start of "data": 4 for the chunk's name and 4 for
        // its size. Without such a chunk the loop never runs and the result is empty.
        const Bytes wav = SynthesizeClip("clip", Source::Load(folder.GetPath() / "source/sounds/clip.yaml"));
        const size_t data = wav.find("data");
        std::vector<float> values;
        // Joins two bytes, low one first, and lets int16_t restore the sign: FF FF becomes -1, not
        // 65535. The division brings the values to about -1 to 1.
        for (size_t i = data + 8; data != Bytes::npos && i + 1 < wav.size(); i += 2)
            values.push_back(float(int16_t(uint8_t(wav[i]) | uint8_t(wav[i + 1]) << 8)) / 32767);
        return values;
    }

    TemporaryFolder folder;
};

TEST_F(SoundSources, AClipHasItsNotesAndLevelAndStartsAndEndsInSilence) {
    // Four steps of 0.25 s make one second, so 44,100 samples. The dashes hold the note, and the
    // tone crosses zero upwards once a period, so the number of rises is the pitch in hertz: 440
    // for A4, give or take one at the ends.
    const std::vector<float> tone = Synthesize("{notes: A4 - - -, step: 0.25, gain: 0.6}");
    ASSERT_EQ(tone.size(), 44'100u);
    int rises = 0;
    float peak = 0;
    for (size_t i = 1; i < tone.size(); ++i) {
        if (tone[i - 1] < 0 && tone[i] >= 0) ++rises;
        peak = std::max(peak, std::abs(tone[i]));
    }
    EXPECT_NEAR(rises, 440, 1);
    EXPECT_NEAR(peak, 0.6f, 0.001f);

    // A loop's seam: its ends meet in silence, and nothing jumps on the way.
    const std::vector<float> tune =
        Synthesize("{wave: square, lowpass: 2000, notes: C5 E5 | G5 ., bass: C3 - | G2 ., beat: k h | s .}");
    // The bar lines take no time: four steps remain, at the 0.125 s that holds when no step is
    // given, which makes 22,050 samples.
    ASSERT_EQ(tune.size(), size_t(4 * 0.125 * 44'100));
    EXPECT_EQ(tune.front(), 0);
    EXPECT_EQ(tune.back(), 0);
    float largest_step = 0;
    for (size_t i = 1; i < tune.size(); ++i) largest_step = std::max(largest_step, std::abs(tune[i] - tune[i - 1]));
    EXPECT_LT(largest_step, 0.5f);
}

TEST_F(SoundSources, MistakesNameTheFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"beep: {notes: C6 H4}", "clips.yaml:1: \"H4\" is no note"},
        {"beep: {notes: C6}\nboop: {wave: hum, notes: C6}", "clips.yaml:2: a wave is sine"},
        {"beep: {notes: C6, beat: k x}", "clips.yaml:1: \"x\" is no drum"},
    };
    // An empty but valid table keeps the clip's mistake the only message.
    Write("tables.yaml", "masters: []\ncategories: []\nlabels: {}");
    for (const auto& [clips, message] : cases) {
        Write("clips.yaml", clips);
        EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr(message)));
    }

    Write("clips.yaml", "beep: {notes: C6}");
    Write("tables.yaml", "masters: []\ncategories: []\nlabels: {SE: {sounds: [{name: se_a, loud: true}]}}");
    EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr("tables.yaml:3: a sound table has no field loud")));
    // Without a clipName, a label plays the clip of its own name, and only beep exists.
    Write("tables.yaml", "masters: []\ncategories: []\nlabels: {SE: {sounds: [{name: se_a}]}}");
    EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr("se_a: there is no clip se_a")));
}

TEST_F(SoundSources, ALineStandsForEveryFighterAndVariant) {
    Write("tables.yaml", R"(fighters: [ann, bo]
labels:
  VOICE:
    each: {volume: 0.5}
    sounds:
      - {name: "bc_c_{code}"}
      - {name: "bc_sp_{code}", clipName: bc_sp, variants: 2, pitchShiftCent: 300}
      - {name: bc_time_5s, variants: 2}
)");
    const std::vector<Vexa::LabelColumns> labels =
        ReadSoundLabels(Source::Load(folder.GetPath() / "source/sounds/tables.yaml"));
    std::vector<std::tuple<std::string, std::string, int>> seen;
    for (const Vexa::LabelColumns& label : labels) {
        EXPECT_EQ(label.categoryName, "VOICE");
        EXPECT_FLOAT_EQ(label.volume, 0.5f);
        seen.emplace_back(label.name, label.clipName, label.pitchShiftCent);
    }
    // The fighters form the outer loop and the variants the inner one. A variant adds a two-digit
    // suffix to the name but not to the clip, and 100 cents per step to the pitch: 300 becomes 300
    // and 400. The three entries give 2 + 4 + 2 labels.
    EXPECT_THAT(seen,
                testing::ElementsAre(std::tuple("bc_c_ann", "bc_c_ann", 0), std::tuple("bc_c_bo", "bc_c_bo", 0),
                                     std::tuple("bc_sp_ann_00", "bc_sp", 300), std::tuple("bc_sp_ann_01", "bc_sp", 400),
                                     std::tuple("bc_sp_bo_00", "bc_sp", 300), std::tuple("bc_sp_bo_01", "bc_sp", 400),
                                     std::tuple("bc_time_5s_00", "bc_time_5s", 0),
                                     std::tuple("bc_time_5s_01", "bc_time_5s", 100)));

    // Two entries that come to one name are a mistake, as is a label of every fighter without the fighters.
    Write("clips.yaml", "bc_c_ann: {notes: C4}\nbc_c_ann_00: {notes: C4}");
    // Even a single variant gets its suffix, so the second entry also comes to bc_c_ann_00. Both
    // clips exist, which leaves the double name as the one mistake.
    Write("tables.yaml", R"(masters: []
categories: []
fighters: [ann]
labels: {VOICE: {sounds: [{name: bc_c_ann_00}, {name: "bc_c_{code}", variants: 1}]}})");
    EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr("bc_c_ann_00 is there twice")));
    Write("tables.yaml", "masters: []\ncategories: []\nlabels: {VOICE: {sounds: [{name: \"bc_c_{code}\"}]}}");
    EXPECT_THAT(Compile(), testing::ElementsAre(testing::HasSubstr("needs the list of fighters")));
}

} // namespace
