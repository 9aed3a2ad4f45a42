#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Random.h"
#include "engine/Clock.h"
#include "engine/scene/Object.h"
#include "soak/Soak.h"
#include "support/FightTest.h"

namespace {

using eBattleRule = AppBattleSetting::eBattleRule;
using eItemRule = AppDataConst::eItemRule;

/// One of the rule sets that the soak takes its battles through, in turn.
struct Rules {
    const char* name;
    eBattleRule rule;
    float time;
    int stock;
    bool sudden_death;
    eItemRule items;
};

constexpr std::array RULES = {
    Rules{"time", eBattleRule::ScoreOnly, 20, 2, false, eItemRule::None},
    Rules{"stock", eBattleRule::StockOnly, 40, 1, false, eItemRule::None},
    Rules{"items", eBattleRule::Stock_Score, 25, 2, false, eItemRule::Rule1},
    Rules{"sudden death", eBattleRule::Stock_Score, 12, 3, true, eItemRule::Rule2},
};
constexpr std::array STAGES = {101, 102, 103};
constexpr std::array CPU_LEVELS = {AppCpu::eLevel::Easy, AppCpu::eLevel::Normal, AppCpu::eLevel::Hard};

/// What a battle may take beyond its time limit: the opening, a sudden death and the end.
constexpr int SPARE_FRAMES = 90 * 30;

/// Seeded battles of four teams over every fighter, stage and rule set, one after the other in one game, with a
/// player who presses what comes to hand. Each step the fighters must stand somewhere real; each battle must end and
/// hand over to the result; and what the game holds must not grow from battle to battle.
class BattleSoak : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        InstallDownloaded(BundleLayout::eCategory::BattleItemData, "BattleItemData");
    }

    struct Round {
        int stage;
        const Rules* rules;
        std::string teams;
    };

    /// The setting of round `round`: the fighters come in turn from the master table, so that a few rounds field
    /// them all, as leaders and as partners.
    Round SetUpRound(int round, Random& random) {
        static const std::vector<int> fighters = [] {
            std::vector<int> ids;
            for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterCharaData>()) ids.push_back(row->id);
            return ids;
        }();
        const Rules& rules = RULES[round % RULES.size()];
        setting.Clear();
        setting.m_StageID = STAGES[round % STAGES.size()];
        setting.m_Rule = rules.rule;
        setting.m_Time = rules.time;
        setting.m_IsUseSuddenDeath = rules.sudden_death;
        setting.m_ItemRateType = rules.items;
        setting.m_RandomSeed = static_cast<int>(random.Next() & 0x7fffffff);

        Round played{setting.m_StageID, &rules, {}};
        for (int team = 0; team < AppBattleSetting::TEAM_MAX; ++team) {
            const size_t slot = static_cast<size_t>(round * AppBattleSetting::TEAM_MAX + team) * 2;
            const int leader = fighters[slot % fighters.size()];
            const int partner = fighters[(slot + 1) % fighters.size()];
            const auto level = CPU_LEVELS[static_cast<size_t>(random.Range(0, int(CPU_LEVELS.size())))];
            Team(setting, team,
                 {.chara_1 = leader, .chara_2 = partner, .stock = rules.stock, .cpu = team != 0, .level = level});
            played.teams += " " + std::to_string(leader) + "+" + std::to_string(partner);
        }
        return played;
    }

    /// Fails the test if a fighter on the stage stands nowhere.
    static void ExpectFightersInPlace(const Round& round) {
        for (int team = 0; team < AppBattleSetting::TEAM_MAX; ++team) {
            const auto fighter = Fighter(team);
            if (!fighter) continue;
            const Vector3 at = fighter->GetLocalPosition();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z))
                << "team " << team << " of stage " << round.stage << ", " << round.rules->name << ", fighters"
                << round.teams;
        }
    }

    /// The player's own fingers: the pad, held and pushed about, and the HUD's buttons, tapped or held; now and then
    /// the back key, twice. Every step checks the fighters, until the battle has ended.
    void PlayUntilTheEnd(const Round& round, Random& random) {
        const int limit = static_cast<int>(round.rules->time * 30) + SPARE_FRAMES;
        const auto pad_object = Driver::Find("Hud/PadMovePoint");
        const Vector2 pad = pad_object ? Driver::GetCenter(pad_object) : Vector2{480, 380};
        /// Counts down a held finger's frames: whether they have just run out.
        const auto runs_out = [](int& frames_left) {
            if (frames_left <= 0) return false;
            --frames_left;
            return frames_left == 0;
        };
        int pad_left = 0;
        int button_left = 0;
        for (int frame = 0; AppBattleManager::GetPhase() != ePhase::End; ++frame) {
            ASSERT_LT(frame, limit) << "the battle on stage " << round.stage << " (" << round.rules->name
                                    << ") did not end; the player's fingers: pad " << pad_left << ", button "
                                    << button_left;
            ExpectFightersInPlace(round);
            if (HasFatalFailure()) return;

            if (runs_out(pad_left)) {
                driver.Up(0);
            } else if (pad_left > 0 && random.Range(0, 8) == 0) {
                driver.Move(pad + Vector2{random.Range(-170.0f, 170.0f), random.Range(-170.0f, 170.0f)}, 0);
            } else if (runs_out(button_left)) {
                driver.Up(1);
            } else if (pad_left == 0 && random.Range(0, 20) == 0) {
                driver.Down(pad, 0);
                pad_left = random.Range(5, 60);
            } else if (button_left == 0 && random.Range(0, 12) == 0) {
                static constexpr std::array BUTTONS = {"Hud/ButtonA", "Hud/ButtonJ", "Hud/ButtonEX", "Hud/ButtonAuto"};
                const auto button = Driver::Find(BUTTONS[static_cast<size_t>(random.Range(0, int(BUTTONS.size())))]);
                if (!button) {
                    Step();
                    continue;
                }
                driver.Down(Driver::GetCenter(button), 1);
                button_left = random.Range(1, 45);
            } else if (pad_left == 0 && button_left == 0 && random.Range(0, 600) == 0) {
                // The back key opens the pause, and again closes it.
                driver.Key(Button::Escape);
                Step(random.Range(5, 40));
                driver.Key(Button::Escape);
            } else {
                Step();
            }
        }
        if (pad_left > 0) driver.Up(0);
        if (button_left > 0) driver.Up(1);
    }
};

TEST_F(BattleSoak, SeededBattlesOverEveryFighterStageAndRuleEndWellAndHoldNoMoreFromOneToTheNext) {
    const int rounds = SoakLength("VORPA_SOAK_BATTLES", static_cast<int>(std::max(RULES.size(), STAGES.size())));
    Random random(static_cast<uint64_t>(SoakLength("VORPA_SOAK_SEED", 20261228)));
    std::vector<int> objects;
    for (int round = 0; round < rounds; ++round) {
        const Round played = SetUpRound(round, random);
        const int64_t start = Clock::GetFrameCount();
        EnterBattle();
        WaitForFight();
        PlayUntilTheEnd(played, random);
        if (HasFatalFailure()) return;
        // The player leaves the result for the lobby, which lets the battle go.
        WaitForRoom(eRoomId::Result);
        driver.Tap("Next");
        WaitForRoom(eRoomId::Training);
        Step(30);

        objects.push_back(CountObjects());
        std::printf("battle %d: stage %d, %s, fighters%s: %lld frames; then %d objects, %.0f MB resident\n", round + 1,
                    played.stage, played.rules->name, played.teams.c_str(),
                    static_cast<long long>(Clock::GetFrameCount() - start), objects.back(), ResidentMegabytes());
    }

    // The first battle fills the caches that the lobby keeps; after that a battle's objects all go with it.
    for (size_t round = 2; round < objects.size(); ++round) {
        EXPECT_LE(objects[round], objects[1] + objects[1] / 50) << "after battle " << round + 1;
    }
}

} // namespace
