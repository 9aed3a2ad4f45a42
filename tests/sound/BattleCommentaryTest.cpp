#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/audio/AudioOutput.h"
#include "sound/AudioManager.h"
#include "sound/director/SoundDirector.h"
#include "sound/library/AudioLibrary.h"
#include "support/FightTest.h"

namespace {

using testing::ElementsAre;
using testing::MatchesRegex;
using Vexa::AudioManager;
using Vexa::SoundDirector;

/// The announcer's labels in the order in which they start, heard from the voices of the commentary's category. The
/// referee, who shares the category, is left out.
class CommentaryLog {
public:
    void Listen() {
        std::vector<std::pair<int, std::string>> started;
        for (const auto& [name, player] : AudioManager::GetLibrary()->sourceDict) {
            if (player.GetLabelSettings().categoryName != "VOICE" || !name.starts_with("bc_")) continue;
            for (const auto& voice : player.GetVoices()) {
                if (m_seen.insert(voice->GetInstanceID()).second) started.emplace_back(voice->GetInstanceID(), name);
            }
        }
        std::ranges::sort(started);
        for (auto& [id, name] : started) labels.push_back(std::move(name));
    }

    /// What started since the last call.
    std::vector<std::string> TakeNew() {
        return {labels.begin() + std::exchange(m_taken, labels.size()), labels.end()};
    }

    std::vector<std::string> labels;

private:
    std::set<int> m_seen;
    size_t m_taken = 0;
};

float Loudness(const std::vector<float>& stereo) {
    double sum = 0;
    for (const float value : stereo) sum += double(value) * value;
    return stereo.empty() ? 0 : float(std::sqrt(sum / double(stereo.size())));
}

float Peak(const std::vector<float>& stereo) {
    float peak = 0;
    for (const float value : stereo) peak = std::max(peak, std::abs(value));
    return peak;
}

/// A battle with its sound, which comes as a download: the sound bundles are in place, and the tables are read again
/// as the title reads them after a download.
class SoundFightTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        InstallDownloaded(BundleLayout::eCategory::Sound, "Sound");
        AudioManager::ReLoadSettingDataAssetbundle();
        ASSERT_TRUE(AudioManager::FindLabel("bc_battle_start_00"));
    }
};

// The opening, in a battle entered as the lobby enters it

class BattleOpening : public SoundFightTest, public testing::WithParamInterface<bool> {};

TEST_P(BattleOpening, TheAnnouncerGreetsNamesTheStageAndTheRulesInOrderAndTheFightBegins) {
    const bool with_device = GetParam();
    if (with_device) ASSERT_TRUE(AudioOutput::OpenCapture());
    Team(setting, 0, {.chara_1 = 2});
    Team(setting, 1, {.chara_1 = 6, .cpu = true});
    EnterBattle();

    CommentaryLog log;
    std::vector<float> heard;
    const auto listen = [&] {
        log.Listen();
        if (!with_device) return;
        const std::vector<float> frame = AudioOutput::TakeCaptured();
        heard.insert(heard.end(), frame.begin(), frame.end());
    };
    driver.WaitUntil(
        [&] {
            listen();
            return AppBattleManager::GetPhase() == ePhase::Main && AppBattleUIController::IsAnalogPadShow();
        },
        "the fight", PATIENCE);
    // The opening starts as the fight does, and the fight goes on under it.
    heard.clear();
    ASSERT_TRUE(StepUntil(
        [&] {
            listen();
            return !AudioManager::IsBroadCastPlay();
        },
        PATIENCE));

    // The sky stage, a minute, and two stocks each.
    const auto opening = std::ranges::find_if(
        log.labels, [](const std::string& label) { return label.starts_with("bc_battle_start_"); });
    ASSERT_NE(opening, log.labels.end());
    EXPECT_THAT(std::vector(opening, log.labels.end()),
                ElementsAre(MatchesRegex("bc_battle_start_0[0-2]"), "bc_stage_07", "bc_rule_time_60",
                            "bc_rule_stock_02", "bc_rule_remain_00"));
    // Before it, each side's entry call.
    EXPECT_THAT(std::vector(log.labels.begin(), opening), testing::Contains(testing::StartsWith("bc_c_entry_")));
    // A battle of a minute has had its minute called already.
    EXPECT_TRUE(AudioManager::GetDirector()->m_60sec_check);
    EXPECT_EQ(AppBattleManager::GetPhase(), ePhase::Main);

    if (with_device) {
        EXPECT_GT(Loudness(heard), 0.02f);
        EXPECT_LT(Peak(heard), 0.99f);
    }
}

INSTANTIATE_TEST_SUITE_P(, BattleOpening, testing::Bool(),
                         [](const auto& info) { return info.param ? "Heard" : "WithoutASoundDevice"; });

// The rules of the lines, in a battle of three teams that the test steps itself

class BattleCommentary : public SoundFightTest {
protected:
    void SetUp() override {
        SoundFightTest::SetUp();
        setting.m_Time = 0;
        Team(setting, 0, {.chara_1 = 2});
        Team(setting, 1, {.chara_1 = 6, .cpu = true});
        Team(setting, 2, {.chara_1 = 10, .cpu = true});
    }

    /// Loads the names of the battle's fighters as the loading section does, and starts the fight.
    void StartFight() {
        AudioManager::LoadBattleAudioData({}, true);
        driver.WaitUntil([] { return AudioManager::IsLoadBattleCompleted(); }, "the battle's voices");
        StartBattle();
        AudioManager::BattleReadyGo(AudioManager::eBGM::None);
        Listen(1);
        log.TakeNew();
    }

    void Listen(int frames) {
        for (int n = 0; n < frames; ++n) {
            Step();
            log.Listen();
        }
    }

    /// Until the announcer has begun a chain and is silent again.
    void ListenToTheEnd() {
        for (int n = 0; n < PATIENCE && !AudioManager::IsBroadCastPlay(); ++n) Listen(1);
        for (int n = 0; n < PATIENCE && AudioManager::IsBroadCastPlay(); ++n) Listen(1);
    }

    static constexpr int PATIENCE = 30 * 20;
    static constexpr int SECOND = 30;

    static SoundDirector& Director() { return *AudioManager::GetDirector(); }

    CommentaryLog log;
};

TEST_F(BattleCommentary, FallsWithinASecondAreCalledAsOneAndALaterFallStartsAgain) {
    StartFight();
    Listen(SECOND + 10);
    log.TakeNew();

    AudioManager::BattleRingOut(1, 6, 1, true);
    EXPECT_THAT(Director().m_ringout_play_list, ElementsAre("bc_c_suri", MatchesRegex("bc_ringout_normal_0[0-2]")));
    Listen(SECOND / 2);
    AudioManager::BattleRingOut(2, 10, 1, true);
    EXPECT_THAT(Director().m_ringout_play_list, ElementsAre(MatchesRegex("bc_ringout_2p_0[01]")));

    // The call waits a second from the fall that made the list ready, and then names nobody.
    Listen(SECOND / 2 - 5);
    EXPECT_THAT(log.TakeNew(), testing::Not(testing::Contains(testing::StartsWith("bc_ringout"))));
    ListenToTheEnd();
    EXPECT_THAT(log.TakeNew(), ElementsAre(MatchesRegex("bc_ringout_2p_0[01]")));

    // The window counts from the first fall: this one is a fall of its own.
    AudioManager::BattleRingOut(1, 6, 1, true);
    EXPECT_EQ(Director().m_sametime_ringout_count, 1);
    ListenToTheEnd();
    EXPECT_THAT(log.TakeNew(), ElementsAre("bc_c_suri", MatchesRegex("bc_ringout_normal_0[0-2]")));

    // The player's own last fall is left to the result: only the sound and the referee's call.
    AudioManager::BattleRingOut(0, 2, 0, true);
    EXPECT_TRUE(AudioManager::IsPlayingLabel("se_b_ringout"));
    EXPECT_TRUE(AudioManager::IsPlayingLabel("vo_referee_ringout"));
    EXPECT_FALSE(Director().ringout_play_flag);
    Listen(2 * SECOND);
    EXPECT_THAT(log.TakeNew(), testing::IsEmpty());
    // A battle without a limit has no time calls.
    EXPECT_THAT(log.labels, testing::Not(testing::Contains(testing::StartsWith("bc_time_"))));
}

TEST_F(BattleCommentary, TheSummaryNamesTheLeaderAndTheCallAtTwentyFiveSecondsWaitsForIt) {
    StartBattle();
    const auto teams = AppBattleManager::GetTeamManager();
    teams->SetTeamStock(1, 1);
    teams->SetTeamStock(1, 2);
    // With 24.5 s left the calls at a minute, half a minute and 25 s come due at once, with the summary.
    AppBattleManager::GetTimeManager()->Clear(24.5f);
    AudioManager::LoadBattleAudioData({}, true);
    driver.WaitUntil([] { return AudioManager::IsLoadBattleCompleted(); }, "the battle's voices");
    AudioManager::BattleReadyGo(AudioManager::eBGM::None);
    ListenToTheEnd();
    EXPECT_THAT(log.TakeNew(),
                ElementsAre("bc_c_kairo", MatchesRegex("bc_ro_p3_lead_s2_s1_o80_0[01]"), "bc_time_25s_lead_00"));
    EXPECT_TRUE(Director().m_60sec_check && Director().m_30sec_check);

    // The calls that were dropped are not made again; the one at five seconds still comes.
    AppBattleManager::GetTimeManager()->Clear(4.5f);
    ListenToTheEnd();
    EXPECT_THAT(log.TakeNew(), ElementsAre(MatchesRegex("bc_time_5s_0[01]")));

    // In the last three seconds the announcer keeps quiet, even after a long silence.
    AppBattleManager::GetTimeManager()->Clear(2.9f);
    Director().m_last_broadcast_time = -60;
    Listen(SECOND);
    EXPECT_THAT(log.TakeNew(), testing::IsEmpty());
}

TEST_F(BattleCommentary, AGiveUpIsTheLastWordOfTheBattle) {
    StartFight();
    AudioManager::BattleGiveup(2);
    AudioManager::BattleWinLose(false, 0);
    AudioManager::BattleAttackHit();
    EXPECT_FALSE(AudioManager::IsPlayingLabel("se_bs_lose"));
    ListenToTheEnd();
    EXPECT_THAT(log.TakeNew(), ElementsAre("bc_c_kairo", "bc_lose_giv_00"));

    // Until the battle's sound ends; then the next battle speaks again.
    AudioManager::BattleAudioEnd();
    EXPECT_FALSE(Director().m_bc_end || Director().m_giviup_flag);
    AudioManager::BattleAttackHit();
    ListenToTheEnd();
    EXPECT_THAT(log.TakeNew(), ElementsAre(MatchesRegex("bc_firstattack_u15s_0[0-2]")));

    // A win without a scratch: the winner's entry call and the line for it, with the win's sound, and then nothing.
    AudioManager::BattleWinLose(true, -1);
    EXPECT_TRUE(AudioManager::IsPlayingLabel("se_bs_win"));
    AudioManager::BattleRingOutReturn(6);
    ListenToTheEnd();
    EXPECT_THAT(log.TakeNew(), ElementsAre("bc_c_entry_kairo", MatchesRegex("bc_win_nd_0[01]")));
}

} // namespace
