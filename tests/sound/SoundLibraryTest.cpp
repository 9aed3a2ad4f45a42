/*
 * Drives the audio manager through a small library of pure tones and checks voices by their
 * status, their computed volume and the captured output. The fixture loads clips, a master and
 * categories, each test adds its own labels, and frames are then run by hand to let time pass. A
 * frame is a thirtieth of a second, so a fade of 0.5 s takes 15 frames, and most checks stand a
 * frame or more to either side of such a moment. The last group of tests feeds one label through
 * the binary, XML and JSON tables and expects the same behavior from each.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <numbers>

#include "engine/FrameLoop.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/Sound.h"
#include "schema/sound/SoundTables.h"
#include "sound/AudioManager.h"
#include "support/DrivenTest.h"

namespace {

using Vexa::AudioManager;
using Vexa::BEHAVIOR;
using Vexa::CategoryColumns;
using Vexa::LabelColumns;
using Vexa::MasterColumns;
using Status = Vexa::AudioDefine::INSTANCE_STATUS;

constexpr int RATE = 44'100;

/// Two seconds of a pure tone at half of full scale.
Ref<Sound> MakeTone(const std::string& name, float frequency) {
    // One channel, so 2 * RATE values are two seconds. The tones have whole frequencies, 440 Hz
    // making exactly 880 periods, so a looping label passes from the end to the start without a
    // jump that would add a crossing.
    std::vector<int16_t> values(2 * RATE);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = int16_t(16384 * std::sin(2 * std::numbers::pi_v<float> * frequency * float(i) / RATE));
    Ref<Sound> tone = Sound::Create(values, 1, RATE);
    tone->SetName(name);
    return tone;
}

// Labels loop unless a test clears the flag, so a voice ends only because of what the test does
// and not because its clip ran out. Settings not given here keep the defaults of LabelColumns.
LabelColumns MakeLabel(std::string name, std::string category, std::string clip) {
    LabelColumns label;
    label.name = std::move(name);
    label.categoryName = std::move(category);
    label.clipName = std::move(clip);
    label.isLoop = true;
    return label;
}

/// The level of what was heard, and how often it crossed zero in a second.
struct Heard {
    // Reads only the first channel of the interleaved pairs. The loop starts at the second frame
    // because each sample is compared with the one before it, and an empty capture skips the loop
    // and gives 0 for both results.
    explicit Heard(const std::vector<float>& stereo) {
        double sum = 0;
        int crossings = 0;
        for (size_t i = 2; i < stereo.size(); i += 2) {
            sum += double(stereo[i]) * stereo[i];
            // Zero counts as positive, so a wave going through -0.1, 0, 0.1 is counted once and
            // not twice. For half a second of 440 Hz there are about 440 crossings, and 440 / 2 /
            // 0.5 s gives 440 again; one crossing more or less moves the result by 1 Hz.
            if ((stereo[i - 2] < 0) != (stereo[i] < 0)) ++crossings;
        }
        const size_t frames = stereo.size() / 2;
        const auto samples = double(frames);
        rms = samples > 0 ? float(std::sqrt(sum / samples)) : 0;
        // A wave crosses zero twice in each period.
        frequency = samples > 0 ? float(double(crossings) / 2 * AudioOutput::SAMPLE_RATE / samples) : 0;
    }

    float rms = 0;
    float frequency = 0;
};

/// A library with two categories of one master: "music", which holds one track, and "fx". Labels play tones of
/// 440 Hz ("low"), 660 Hz ("high") and 880 Hz ("top").
class SoundLibrary : public DrivenTest {
protected:
    // The order follows the names: categories name the master, and the labels added later name a
    // category and a clip. A label whose category is not loaded doesn't become playable.
    SoundLibrary() {
        AudioManager::Initialize(0);
        AudioManager::AddAudioClip(std::vector{MakeTone("low", 440), MakeTone("high", 660), MakeTone("top", 880)});
        EXPECT_TRUE(AudioManager::LoadBinaryTable(Vexa::WriteBinaryTable(std::vector<MasterColumns>{{"main"}}), 0));

        // The limit of one voice is what makes a second track replace or be refused by the first.
        // "fx" keeps the default limit, and the tests play several voices in it at once.
        CategoryColumns music{.categoryName = "music", .maxPlaybacksNum = 1, .masterName = "main"};
        CategoryColumns fx{.categoryName = "fx", .masterName = "main"};
        EXPECT_TRUE(AudioManager::LoadBinaryTable(Vexa::WriteBinaryTable(std::vector{music, fx}), 0));
    }

    // A failed ASSERT leaves only this helper, and the test goes on without its labels. Adding a
    // name that is already loaded replaces the earlier label.
    void AddLabels(const std::vector<LabelColumns>& labels) {
        ASSERT_TRUE(AudioManager::LoadBinaryTable(Vexa::WriteBinaryTable(labels), 0));
    }

    /// What the next frames sound like, after `settle` frames that are not listened to.
    static Heard Listen(int frames, int settle = 0) {
        // The capture is emptied after the settling frames, so that only the last `frames` are
        // measured. The output must have been opened for capture before.
        FrameLoop::Run(settle);
        AudioOutput::TakeCaptured();
        FrameLoop::Run(frames);
        return Heard(AudioOutput::TakeCaptured());
    }

    // The level after every factor, including category, master, ducking and mute, unlike
    // GetInstanceVolume, which gives the voice's own.
    static float CalcVolume(int id) { return AudioManager::GetInstanceCalcVolume(id); }
};

TEST_F(SoundLibrary, ChangingMusicFadesTheOldTrackOutAndLeavesOne) {
    ASSERT_TRUE(AudioOutput::OpenCapture());
    LabelColumns first = MakeLabel("bgm_first", "music", "low");
    LabelColumns second = MakeLabel("bgm_second", "music", "high");
    // Half a second is 15 frames, so the old track is still fading right after the change and gone
    // after the 20 frames that are left to settle.
    first.fadeOutTime = second.fadeOutTime = 0.5f;
    AddLabels({first, second});

    const int old_track = AudioManager::Play("bgm_first");
    EXPECT_NEAR(Listen(15).frequency, 440, 10);

    // Both labels have the same priority, and that is enough to take the only place. The fading
    // voice no longer holds it, so the new one starts at once.
    const int new_track = AudioManager::Play("bgm_second");
    EXPECT_NE(new_track, Vexa::AudioDefine::INSTANCE_ID_ERROR);
    EXPECT_EQ(AudioManager::GetInstanceStatus(old_track), Status::STOP_SOON);
    const Heard after = Listen(15, 20);
    EXPECT_EQ(AudioManager::GetInstanceStatus(old_track), Status::STOP);
    EXPECT_NEAR(after.frequency, 660, 10);
    EXPECT_FALSE(AudioManager::IsPlayingLabel("bgm_first"));
}

TEST_F(SoundLibrary, APausedCategoryHoldsItsPlaceWhileTheMusicPlaysOn) {
    ASSERT_TRUE(AudioOutput::OpenCapture());
    AddLabels({MakeLabel("bgm", "music", "low"), MakeLabel("se_loop", "fx", "top")});
    AudioManager::Play("bgm");
    const int effect = AudioManager::Play("se_loop");
    FrameLoop::Run(6);

    // A fade time of 0 halts the voice at once, so the play time read next is already the one it
    // must keep.
    AudioManager::OnPauseCategory("fx", 0);
    const float held_at = AudioManager::GetPlayTime(effect);
    EXPECT_NEAR(Listen(15, 1).frequency, 440, 10);
    EXPECT_EQ(AudioManager::GetInstanceStatus(effect), Status::PAUSE);
    EXPECT_FLOAT_EQ(AudioManager::GetPlayTime(effect), held_at);

    AudioManager::OffPauseCategory("fx", 0);
    FrameLoop::Run(3);
    EXPECT_EQ(AudioManager::GetInstanceStatus(effect), Status::PLAY);
    // Three frames are 0.1 s, and the tolerance is a little more than one frame. Had the clock run
    // on through the pause, the result would be about half a second too high.
    EXPECT_NEAR(AudioManager::GetPlayTime(effect), held_at + 0.1f, 0.04f);
}

TEST_F(SoundLibrary, LevelsAreTheProductOfLabelVoiceCategoryAndMaster) {
    ASSERT_TRUE(AudioOutput::OpenCapture());
    LabelColumns label = MakeLabel("se_tone", "fx", "low");
    label.volume = 0.5f;
    AddLabels({label});

    const int id = AudioManager::PlayOption("se_tone", 0.8f, 0, Vexa::AudioDefine::DEFAULT_PAN,
                                            Vexa::AudioDefine::DEFAULT_PITCH, 0);
    const float full = Listen(10, 2).rms;
    // The label's 0.5 times the 0.8 given to this voice.
    EXPECT_FLOAT_EQ(CalcVolume(id), 0.4f);

    // The category moves to 0.5 over one second. Half way, after 15 frames, its factor is 0.75 and
    // the product 0.4 * 0.75 = 0.3; after 31 frames it has arrived, and the product is 0.4 * 0.5 =
    // 0.2.
    AudioManager::SetCategoryVolume("fx", 0.5f, 1);
    FrameLoop::Run(15);
    EXPECT_NEAR(CalcVolume(id), 0.3f, 0.01f);
    FrameLoop::Run(16);
    EXPECT_FLOAT_EQ(CalcVolume(id), 0.2f);

    // The master reads 0.5 at once in spite of the 3 passed here, and 11 frames later the product
    // is already 0.2 * 0.5 = 0.1.
    AudioManager::SetMasterVolume("main", 0.5f, 3);
    EXPECT_FLOAT_EQ(AudioManager::GetMasterVolume("main"), 0.5f);
    const float quarter = Listen(10, 1).rms;
    EXPECT_FLOAT_EQ(CalcVolume(id), 0.1f);
    // 0.1 against the first 0.4 is a quarter, so the sound that comes out follows the computed
    // volume.
    EXPECT_NEAR(quarter / full, 0.25f, 0.02f);
}

TEST_F(SoundLibrary, AFullCategoryStealsByPriorityOrRefuses) {
    // The category "music" holds one voice. A smaller priority is the more important.
    LabelColumns playing = MakeLabel("bgm_playing", "music", "low");
    playing.priority = 10;
    playing.fadeOutTime = 0.4f;
    // Each label asks for the one place with its own priority against the 10 of the voice that
    // holds it.
    const auto asking = [&](const char* name, int priority, BEHAVIOR behavior) {
        LabelColumns label = MakeLabel(name, "music", "high");
        label.priority = priority;
        label.maxPlaybacksBehavior = behavior;
        return label;
    };
    AddLabels({playing, asking("bgm_less", 20, BEHAVIOR::STEAL_OLDEST), asking("bgm_fail", 1, BEHAVIOR::JUST_FAIL),
               asking("bgm_more", 5, BEHAVIOR::QUEUE)});

    const int first = AudioManager::Play("bgm_playing");
    FrameLoop::Run(1);
    // The priority is judged before the behavior: 20 is less important than 10, so even a label
    // that may steal is refused. The next one has priority 1 and would win, but its behavior is
    // never to replace anything.
    EXPECT_EQ(AudioManager::Play("bgm_less"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    EXPECT_EQ(AudioManager::Play("bgm_fail"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    EXPECT_EQ(AudioManager::GetInstanceStatus(first), Status::PLAY);

    // A queued voice waits for the one that it replaces to fade out, whatever delay it was given.
    const int queued = AudioManager::Play("bgm_more", 0);
    EXPECT_EQ(AudioManager::GetInstanceStatus(first), Status::STOP_SOON);
    // The fade of 0.4 s lasts 12 frames. After 10 the queued voice hasn't moved, and after 14 it
    // plays.
    FrameLoop::Run(10);
    EXPECT_FLOAT_EQ(AudioManager::GetPlayTime(queued), 0);
    FrameLoop::Run(4);
    EXPECT_GT(AudioManager::GetPlayTime(queued), 0);
    EXPECT_EQ(AudioManager::GetInstanceStatus(first), Status::STOP);
}

TEST_F(SoundLibrary, ALabelLimitStealsItsOldestStartedVoiceOrRefuses) {
    LabelColumns stealing = MakeLabel("se_steal", "fx", "low");
    stealing.maxPlaybacksNum = 1;
    stealing.fadeOutTime = 0.2f;
    // The copy keeps the limit of one and the fade, so the two labels differ only in what happens
    // when the limit is reached.
    LabelColumns refusing = stealing;
    refusing.name = "se_refuse";
    refusing.isStealOldest = false;
    AddLabels({stealing, refusing});

    // A voice that only waits can't be stolen, so a stealing label gets a second one.
    const int waiting = AudioManager::Prepare("se_steal");
    EXPECT_NE(AudioManager::Prepare("se_steal"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    EXPECT_EQ(AudioManager::GetInstanceStatus(waiting), Status::PREPARE);
    // Here the waiting voice does count: it fills the single place, and the second request fails.
    ASSERT_NE(AudioManager::Prepare("se_refuse"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    EXPECT_EQ(AudioManager::Prepare("se_refuse"), Vexa::AudioDefine::INSTANCE_ID_ERROR);

    // Clears the prepared voices, so that the plays below start with an empty limit. The frame
    // lets the stop take effect.
    AudioManager::StopAll(0);
    FrameLoop::Run(1);
    const int old_voice = AudioManager::Play("se_steal");
    FrameLoop::Run(1);
    const int new_voice = AudioManager::Play("se_steal");
    // The fade of 0.2 s is six frames long, so the stolen voice is still fading when it is
    // checked.
    EXPECT_EQ(AudioManager::GetInstanceStatus(old_voice), Status::STOP_SOON);
    EXPECT_EQ(AudioManager::GetInstanceStatus(new_voice), Status::PLAY);
}

TEST_F(SoundLibrary, IdsRunOnOverARestartAndANewMasterTakesTheMute) {
    AddLabels({MakeLabel("se_tone", "fx", "low")});
    const int before = AudioManager::Play("se_tone");
    AudioManager::Terminate();
    // Without a library there is no list at all, while after Initialize there is one of length 0.
    // Calls in between are allowed: Play gives the error id and a master's volume reads 1.
    EXPECT_FALSE(AudioManager::GetLabelNameList());
    EXPECT_EQ(AudioManager::Play("se_tone"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    EXPECT_FLOAT_EQ(AudioManager::GetMasterVolume("main"), 1);

    AudioManager::Initialize(0);
    ASSERT_TRUE(AudioManager::GetLabelNameList());
    EXPECT_EQ(AudioManager::GetLabelNameList().Length(), 0);
    // Set while no master exists yet. The master loaded afterwards must take it over, or the voice
    // below would sound at full level.
    AudioManager::SetMute(true);
    AudioManager::AddAudioClip(MakeTone("low", 440));
    ASSERT_TRUE(AudioManager::LoadBinaryTable(Vexa::WriteBinaryTable(std::vector<MasterColumns>{{"main"}}), 0));
    ASSERT_TRUE(AudioManager::LoadBinaryTable(
        Vexa::WriteBinaryTable(std::vector<CategoryColumns>{{.categoryName = "fx", .masterName = "main"}}), 0));
    AddLabels({MakeLabel("se_tone", "fx", "low")});

    const int after = AudioManager::Play("se_tone");
    // Ids are not used again after a restart, so one kept from before can't name a new voice by
    // chance.
    EXPECT_GT(after, before);
    FrameLoop::Run(2);
    EXPECT_FLOAT_EQ(CalcVolume(after), 0);
    AudioManager::SetMute(false);
    FrameLoop::Run(1);
    EXPECT_FLOAT_EQ(CalcVolume(after), 1);
}

TEST_F(SoundLibrary, DuckingHoldsTheDeepestFactorAndLiftsWhenTheLastTriggerEnds) {
    ASSERT_TRUE(AudioOutput::OpenCapture());
    LabelColumns deep = MakeLabel("bc_deep", "fx", "high");
    deep.isLoop = false;
    deep.duckingCategories = {"music"};
    deep.duckingVolumeFactor = 0.3f;
    // The music goes down over 15 frames and is checked after 16. It comes up again over 30
    // frames, as duckingEndTime is one second.
    deep.duckingStartTime = 0.5f;
    deep.duckingEndTime = 1;
    LabelColumns shallow = deep;
    shallow.name = "bc_shallow";
    shallow.duckingVolumeFactor = 0.6f;
    AddLabels({MakeLabel("bgm", "music", "low"), deep, shallow});

    const int music = AudioManager::Play("bgm");
    const int ducking = AudioManager::Play("bc_deep");
    FrameLoop::Run(16);
    EXPECT_FLOAT_EQ(CalcVolume(music), 0.3f);
    // The factors are not multiplied and the newest doesn't win: with 0.3 and 0.6 both active, the
    // music stays at 0.3 rather than going to 0.18 or 0.6.
    AudioManager::Play("bc_shallow");
    FrameLoop::Run(2);
    EXPECT_FLOAT_EQ(CalcVolume(music), 0.3f);

    AudioManager::StopLabel("bc_shallow", 0);
    AudioManager::Stop(ducking, 0);
    // Half way up the level is 0.3 + 0.7 / 2 = 0.65, which takes 15 frames; the rest is room for
    // the stops to be noticed. One frame moves the level by about 0.023, so the tolerance is
    // little more than one frame.
    FrameLoop::Run(17);
    EXPECT_NEAR(CalcVolume(music), 0.65f, 0.03f);
    FrameLoop::Run(15);
    EXPECT_FLOAT_EQ(CalcVolume(music), 1);
}

TEST_F(SoundLibrary, ASingleGroupStopsTheOtherLabelsAndAnIntervalRefusesEarlyPlays) {
    LabelColumns first = MakeLabel("se_first", "fx", "low");
    first.singleGroup = "pair";
    LabelColumns second = first;
    second.name = "se_second";
    LabelColumns spaced = MakeLabel("se_spaced", "fx", "top");
    spaced.playInterval = 0.5f;
    AddLabels({first, second, spaced});

    // Two voices of one label may share the group. Only a play of another label in it stops them,
    // and then both go.
    const int a = AudioManager::Play("se_first");
    const int b = AudioManager::Play("se_first");
    FrameLoop::Run(1);
    EXPECT_EQ(AudioManager::GetInstanceStatus(a), Status::PLAY);
    AudioManager::Play("se_second");
    FrameLoop::Run(1);
    EXPECT_EQ(AudioManager::GetInstanceStatus(a), Status::STOP);
    EXPECT_EQ(AudioManager::GetInstanceStatus(b), Status::STOP);
    EXPECT_TRUE(AudioManager::IsPlayingLabel("se_second"));

    EXPECT_NE(AudioManager::Play("se_spaced"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    FrameLoop::Run(9);
    EXPECT_EQ(AudioManager::Play("se_spaced"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    // 18 frames, or 0.6 s, after the first play the interval of 0.5 s is over. The refused play in
    // between didn't start it anew, or this one would come only 0.3 s after it and fail too.
    FrameLoop::Run(9);
    EXPECT_NE(AudioManager::Play("se_spaced"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
}

TEST_F(SoundLibrary, ADuckWithARestoreTimeEndsThatFarIntoItsClip) {
    LabelColumns duck = MakeLabel("bc_long", "fx", "high");
    duck.duckingCategories = {"music"};
    duck.duckingVolumeFactor = 0.5f;
    // One second is 30 frames: after 25 the music is still held down, and after 35 it is back,
    // although the looping voice that ducked it plays on.
    duck.restoreTime = 1;
    AddLabels({MakeLabel("bgm", "music", "low"), duck});

    const int music = AudioManager::Play("bgm");
    AudioManager::Play("bc_long");
    FrameLoop::Run(25);
    EXPECT_FLOAT_EQ(CalcVolume(music), 0.5f);
    FrameLoop::Run(10);
    EXPECT_TRUE(AudioManager::IsPlayingLabel("bc_long"));
    EXPECT_FLOAT_EQ(CalcVolume(music), 1);
}

TEST_F(SoundLibrary, ADuckStoppedInItsFirstFrameIsLiftedAgain) {
    LabelColumns duck = MakeLabel("bc_duck", "fx", "high");
    duck.duckingCategories = {"music"};
    duck.duckingVolumeFactor = 0.3f;
    duck.duckingStartTime = 0.5f;
    duck.duckingEndTime = 0.2f;
    AddLabels({MakeLabel("bgm", "music", "low"), duck});

    const int music = AudioManager::Play("bgm");
    // The voice ends before the duck has begun its way down of 15 frames. A duck that missed this
    // end would leave the music at 0.3, and 30 frames are far more than the six needed to lift it.
    AudioManager::Stop(AudioManager::Play("bc_duck"), 0);
    FrameLoop::Run(30);
    EXPECT_FLOAT_EQ(CalcVolume(music), 1);
}

TEST_F(SoundLibrary, AFadingStopJustAfterAResumeEnds) {
    LabelColumns label = MakeLabel("se_loop", "fx", "low");
    label.fadeInTimeOffPause = 0.5f;
    AddLabels({label});

    const int id = AudioManager::Play("se_loop");
    FrameLoop::Run(2);
    AudioManager::OnPause(id, 0);
    FrameLoop::Run(1);
    AudioManager::OffPause(id, -1);
    // Resume and stop come in the same frame, so the fade-out meets a fade-in that has hardly
    // begun. The voice must end within three frames, well before the 15 that the whole fade would
    // take.
    AudioManager::Stop(id, 0.5f);
    FrameLoop::Run(3);
    EXPECT_EQ(AudioManager::GetInstanceStatus(id), Status::STOP);
}

TEST_F(SoundLibrary, ANoRepeatDrawFromARangeOfOneStepEnds) {
    // From 0.5 to 0.6 in steps of 0.25 there is only 0.5, so no draw can differ from the last.
    LabelColumns label = MakeLabel("se_same", "fx", "low");
    label.isVolumeRandom = label.inconsecutiveVolume = true;
    label.volumeRandomMin = 0.5f;
    label.volumeRandomMax = 0.6f;
    label.volumeRandomUnit = 0.25f;
    AddLabels({label});

    // The first draw has nothing to differ from, so it takes at least two to meet the rule against
    // repeats. A draw that insisted on another value would never return.
    for (int i = 0; i < 3; ++i) {
        const int id = AudioManager::Play("se_same");
        EXPECT_NE(id, Vexa::AudioDefine::INSTANCE_ID_ERROR);
        EXPECT_FLOAT_EQ(AudioManager::GetInstanceVolume(id), 0.5f);
    }
}

TEST_F(SoundLibrary, ALabelLeftWithoutACategoryByAReloadIsGoneAndSilent) {
    AddLabels({MakeLabel("se_moving", "fx", "low")});
    ASSERT_TRUE(AudioManager::FindLabel("se_moving"));

    // The load itself succeeds, as AddLabels asserts, but the label is dropped because its
    // category is unknown. The earlier one in "fx" is not kept in its place.
    AddLabels({MakeLabel("se_moving", "nowhere", "low")});
    EXPECT_EQ(AudioManager::Play("se_moving"), Vexa::AudioDefine::INSTANCE_ID_ERROR);
    FrameLoop::Run(2);
    EXPECT_FALSE(AudioManager::IsPlayingLabel("se_moving"));
}

/// The same label in each form of the settings tables.
class SoundTables : public SoundLibrary {
protected:
    // Xml and Json spell out these same values, so a change here has to be made in all three, and
    // in the frame counts of ExpectSample.
    static LabelColumns Sample() {
        LabelColumns label = MakeLabel("se_sample", "fx", "low");
        label.volume = 0.25f;
        label.priority = 3;
        label.maxPlaybacksBehavior = BEHAVIOR::QUEUE;
        label.fadeOutTime = 0.75f;
        label.pitchShiftCent = -300;
        label.duckingCategories = {"music", "fx"};
        label.playInterval = 0.5f;
        return label;
    }

    static std::string Xml() {
        // The two categories share one element, parted by character references for carriage return
        // and line feed. A parser keeps those, while it would turn a literal pair into a single
        // line feed.
        return R"(<?xml version="1.0"?><Table><LabelSet><LabelName>se_sample</LabelName><FileName>low</FileName>)"
               R"(<Loop>True</Loop><Volume>0.25</Volume><CategoryBehavior>QUEUE</CategoryBehavior>)"
               R"(<Priority>3</Priority><CategoryName>fx</CategoryName><FadeOutTime>0.75</FadeOutTime>)"
               R"(<Pitch>-300</Pitch><DuckingCategories>music&#13;&#10;fx</DuckingCategories>)"
               R"(<Interval>0.5</Interval></LabelSet></Table>)";
    }

    static std::string Json() {
        // The behavior is a number here, 2 for QUEUE, where the XML has the name, and the ducked
        // categories are an array.
        return R"({"label":[{"name":"se_sample","clipName":"low","isLoop":true,"volume":0.25,"priority":3,)"
               R"("maxPlaybacksBehavior":2,"categoryName":"fx","fadeOutTime":0.75,"pitchShiftCent":-300,)"
               R"("duckingCategories":["music","fx"],"playInterval":0.5}]})";
    }

    /// A JSON table is read on a thread of its own, which takes what time it takes.
    static void RunUntilLoaded() {
        // Must follow a load call. It ends on success and on failure alike, so the caller has to
        // look at the status afterwards.
        while (AudioManager::GetLoadXmlStatus() == Vexa::AudioDefine::LOAD_STATUS::LOADING ||
               AudioManager::GetLoadJsonStatus() == Vexa::AudioDefine::LOAD_STATUS::LOADING)
            FrameLoop::Run(1);
    }

    /// What a label does shows how it was read: its volume, its fade, its interval and its pitch.
    static void ExpectSample() {
        ASSERT_TRUE(AudioManager::FindLabel("se_sample"));
        EXPECT_FLOAT_EQ(AudioManager::GetLabelVolume("se_sample"), 0.25f);
        EXPECT_EQ(AudioManager::GetCategoryNameSettingOfLabel("se_sample"), "fx");
        const int id = AudioManager::Play("se_sample", 0);
        // The second play comes in the same frame, inside the interval of 0.5 s, and is refused.
        EXPECT_EQ(AudioManager::Play("se_sample", 0), Vexa::AudioDefine::INSTANCE_ID_ERROR);
        FrameLoop::Run(1);
        // Without a time the stop uses the label's own fade of 0.75 s, which is 22.5 frames: the
        // voice is still fading after 20 and has ended after 24.
        AudioManager::Stop(id);
        FrameLoop::Run(20);
        EXPECT_EQ(AudioManager::GetInstanceStatus(id), Status::STOP_SOON);
        FrameLoop::Run(4);
        EXPECT_EQ(AudioManager::GetInstanceStatus(id), Status::STOP);
    }
};

TEST_F(SoundTables, TheBinaryFormGivesTheSettings) {
    AddLabels({Sample()});
    ExpectSample();
}

TEST_F(SoundTables, TheXmlFormGivesTheSameSettings) {
    // True means only that the load was started. Whether the table could be read is known from the
    // status once loading is over.
    ASSERT_TRUE(AudioManager::LoadLabelXml(0, Xml()));
    RunUntilLoaded();
    EXPECT_EQ(AudioManager::GetLoadXmlStatus(), Vexa::AudioDefine::LOAD_STATUS::FINISH);
    ExpectSample();
}

TEST_F(SoundTables, TheJsonFormGivesTheSameSettings) {
    ASSERT_TRUE(AudioManager::LoadJson(Json(), 0));
    RunUntilLoaded();
    EXPECT_EQ(AudioManager::GetLoadJsonStatus(), Vexa::AudioDefine::LOAD_STATUS::FINISH);
    ExpectSample();
}

TEST_F(SoundTables, ATruncatedOrInvalidTableIsAnErrorAndLoadsNothing) {
    const Bytes table = Vexa::WriteBinaryTable(std::vector{Sample()});
    // The cuts range from a few bytes to a table that lacks only its last byte, and even that one
    // is refused as a whole.
    for (const size_t cut : {size_t(3), size_t(16), table.size() / 2, table.size() - 1})
        EXPECT_FALSE(AudioManager::LoadBinaryTable(ByteView(table).substr(0, cut), 0)) << cut;

    // A count that claims more records than the bytes could hold.
    Bytes inflated = table;
    // The record count stands right behind the chunk's name. Raising its fourth byte makes it
    // claim far more than the one record that follows.
    const size_t count_at = table.find(LabelColumns::CHUNK) + LabelColumns::CHUNK.size();
    inflated[count_at + 3] = '\x7f';
    EXPECT_FALSE(AudioManager::LoadBinaryTable(inflated, 0));
    EXPECT_FALSE(AudioManager::FindLabel("se_sample"));

    // The elements are never closed, so the name inside has been read before the error shows. It
    // must still not become a label.
    ASSERT_TRUE(AudioManager::LoadLabelXml(0, "<Table><LabelSet><LabelName>se_sample</LabelName>"));
    RunUntilLoaded();
    EXPECT_EQ(AudioManager::GetLoadXmlStatus(), Vexa::AudioDefine::LOAD_STATUS::ERROR);

    // Valid JSON, but a text where the volume has to be a number.
    ASSERT_TRUE(AudioManager::LoadJson(R"({"label":[{"name":"se_sample","volume":"loud"}]})", 0));
    RunUntilLoaded();
    EXPECT_EQ(AudioManager::GetLoadJsonStatus(), Vexa::AudioDefine::LOAD_STATUS::ERROR);
    EXPECT_FALSE(AudioManager::FindLabel("se_sample"));
}

TEST_F(SoundTables, XmlLoadsNoOutsideEntity) {
    const std::string secret = testing::TempDir() + "/secret_name";
    // The file must exist, as otherwise the entity would have nothing to bring in and the test
    // would pass for that reason alone.
    ASSERT_TRUE(WriteFile(secret, "stolen", Durability::Cached));
    ASSERT_TRUE(AudioManager::LoadMasterXml(R"(<?xml version="1.0"?><!DOCTYPE Table [<!ENTITY e SYSTEM "file://)" +
                                            secret +
                                            R"(">]><Table><MasterSet><MasterName>&e;</MasterName>)"
                                            "<Volume>1</Volume></MasterSet></Table>"));
    RunUntilLoaded();
    EXPECT_FALSE(AudioManager::FindMaster("stolen"));
    const Array<std::string> masters = AudioManager::GetMasterNameList();
    // Looks for the text inside longer names as well. The load status is left open: an error and a
    // master without the text are both accepted.
    EXPECT_THAT(std::vector(masters.begin(), masters.end()),
                testing::Not(testing::Contains(testing::HasSubstr("stolen"))));
}

} // namespace
