/*
 * Starts the whole game with a saved music mute and checks that the mute still holds on the title
 * screen. The settings are saved and their instance dropped before the game starts, so the mute
 * can reach it only from storage. Silence, an effect and the returning music are then judged by
 * the loudness of the captured output.
 */
#include <cmath>

#include "engine/FrameLoop.h"
#include "engine/audio/AudioOutput.h"
#include "sound/AudioManager.h"
#include "sound/library/AudioLibrary.h"
#include "storage/AppLocalSetting.h"
#include "support/GameTest.h"

namespace {

using Vexa::AudioManager;

// Root mean square over both channels together: samples that all stand at 0.5 or -0.5 give 0.5,
// and an empty capture gives 0.
float Loudness(const std::vector<float>& stereo) {
    double sum = 0;
    for (const float value : stereo) sum += double(value) * value;
    return stereo.empty() ? 0 : float(std::sqrt(sum / double(stereo.size())));
}

using GameSound = GameTest;

TEST_F(GameSound, TheTitlePlaysItsMusicAndAMutedGroupStaysMutedAfterARestart) {
    // What the settings screen of an earlier run left behind.
    AppLocalSetting::CreateInstance();
    AppLocalSetting::SetBgmVolume(80);
    AppLocalSetting::SetBgmMute(true);
    AppLocalSetting::GetInstance().SaveLocalSetting();
    AppLocalSetting::DeleteInstance();

    ASSERT_TRUE(AudioOutput::OpenCapture());
    StartGame();
    driver.WaitRoom("Title");
    driver.WaitUntil([] { return AudioManager::IsPlayingLabel("bgm_title"); }, "the title music");
    // The title call is not part of the muted music, so its voice would spoil the silence measured
    // below.
    driver.WaitUntil([] { return !AudioManager::IsPlayingLabel("bc_titlecall"); }, "the end of the title call");

    EXPECT_TRUE(AudioManager::FindLabel("se_b_jump"));
    // The announcer and the referee say each line once.
    for (const std::string& label : AudioManager::GetLabelNameList()) {
        if (label.starts_with("bc_") || label.starts_with("vo_"))
            EXPECT_FALSE(AudioManager::GetLibrary()->FindPlayer(label)->GetLabelSettings().isLoop) << label;
    }
    EXPECT_EQ(AudioManager::GetMasterNameSettingOfCategory("SE_BATTLE"), "SE");
    EXPECT_EQ(AudioManager::GetAudio3DSettingsNum(), 1);
    EXPECT_TRUE(AudioManager::GetMuteFlagBGM());
    EXPECT_FLOAT_EQ(AudioManager::GetVolumeBGM(), 0);
    AudioOutput::TakeCaptured();
    driver.Frames(15);
    EXPECT_LT(Loudness(AudioOutput::TakeCaptured()), 0.001f);

    // The other groups are not touched, and the music comes back at the volume that was chosen.
    AudioManager::PlaySE(AudioManager::eSE::DecideLv1);
    driver.Frames(3);
    EXPECT_GT(Loudness(AudioOutput::TakeCaptured()), 0.01f);

    AudioManager::SetMuteFlagBGM(false);
    EXPECT_FLOAT_EQ(AudioManager::GetVolumeBGM(), 0.8f);
    // These frames are thrown away, so that the measurement holds neither the change of level nor
    // the start of the effect.
    driver.Frames(15);
    AudioOutput::TakeCaptured();
    driver.Frames(30);
    const float music = Loudness(AudioOutput::TakeCaptured());
    EXPECT_GT(music, 0.02f);
    EXPECT_LT(music, 0.5f); // Well clear of clipping.
}

} // namespace
