#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "battle/cpu/AppCPUController.h"
#include "battle/cpu/way/AppManager.h"
#include "battle/team/AppTeamManager.h"
#include "framework/util/vqRandom.h"
#include "storage/AppLocalSetting.h"
#include "support/FightTest.h"
#include "support/Roster.h"
#include "support/TestBundles.h"
#include "support/TestTables.h"

namespace {

using AppCpu::eLevel;
using eActionCount = AppTeamManager::eActionCount;
using eThink = AppCPUController::eState;
using r0 = AppCharacterBase::r0;

// Fighters of the roster.
using namespace Roster;

/// Computer opponents in fights that move: entered as the lobby enters them, on the shipped stages.
class CpuFightTest : public FightTest {
protected:
    void SetUp() override {
        FightTest::SetUp();
        // The player's own team stays idle: auto mode would hand it to the computer after a moment without input.
        AppLocalSetting::SetAutoMode(false);
        // A setting is cleared to a seed from the clock; these fights play the same every time.
        setting.m_RandomSeed = 1;
        vqRandom::vqEngineGenerator::Initialize(1);
    }

    /// A match as the lobby sets it up; teams are 0 up.
    struct Match {
        int stage = 101;
        int seed = 1;
        float time = 60;
        std::vector<TeamSetup> teams;
    };

    /// What a match gave, and how its fighters moved.
    struct Outcome {
        std::array<int, 4> stock{};
        std::array<int, 4> score{};
        /// Every fighter's place every few seconds of the fight.
        std::vector<Vector3> samples;
        int self_ring_outs = 0;
        /// The longest that a fighter on the field stood still, in seconds.
        float longest_still = 0;

        bool operator==(const Outcome&) const = default;
    };

    /// Plays a match from the lobby's hand-over to the result, and leaves the result as its way back does.
    Outcome Play(const Match& match) {
        setting.Clear();
        setting.m_StageID = match.stage;
        setting.m_Time = match.time;
        setting.m_RandomSeed = match.seed;
        setting.m_IsUseSuddenDeath = false;
        setting.m_ItemRateType = AppDataConst::eItemRule::None;
        const int team_num = static_cast<int>(match.teams.size());
        for (int t = 0; t < team_num; ++t) Team(setting, t, match.teams[size_t(t)]);
        vqRandom::vqEngineGenerator::Initialize(match.seed);
        EnterBattle();
        WaitForFight();

        Outcome out;
        std::array<Vector3, 4> last{};
        std::array<int, 4> still{};
        for (int frame = 1; AppBattleManager::GetPhase() == ePhase::Main; ++frame) {
            Step();
            for (int t = 0; t < team_num; ++t) {
                const auto fighter = Fighter(t);
                const Vector3 at = fighter ? fighter->GetLocalPosition() : Vector3::ZERO;
                if (frame % SAMPLE_FRAMES == 0) out.samples.push_back(at);
                const bool on_field = fighter && !IsOffField(fighter->GetCurState());
                still[t] = on_field && Distance(at, last[t]) < 1e-3f ? still[t] + 1 : 0;
                out.longest_still = std::max(out.longest_still, still[t] / 30.0f);
                last[t] = at;
            }
        }
        const auto teams = AppBattleManager::GetTeamManager();
        for (int t = 0; t < team_num; ++t) {
            out.stock[t] = teams->GetTeamStock(t);
            out.score[t] = teams->GetTeamScore(t);
            out.self_ring_outs += static_cast<int>(Count(t, eActionCount::Ringout_Myself));
        }
        WaitForRoom(eRoomId::Result);
        // The stage stays for the result screens, and goes once the result leaves for the lobby.
        AppBattleManager::SetPhase(ePhase::ToMenu);
        return out;
    }

    static constexpr int SAMPLE_FRAMES = 90;
    /// Longer than any wait between a computer opponent's actions.
    static constexpr float STUCK_SECONDS = 8;

    /// Ringing out, coming back, out of stock or not yet on: a fighter waits in these.
    static bool IsOffField(r0 state) {
        switch (state) {
            case r0::ringout:
            case r0::ringout_shake2:
            case r0::ringout_shake3:
            case r0::return_stage:
            case r0::gameover_wait:
            case r0::entry_stage:
            case r0::entry_stage_wait: return true;
            default: return false;
        }
    }

    static std::shared_ptr<AppCPUController> Brain(int team) { return AppBattleManager::GetCpu(team); }
    static Vector3 At(int team) { return Fighter(team)->GetLocalPosition(); }
    static int64_t Count(int team, eActionCount type) {
        const auto teams = AppBattleManager::GetTeamManager();
        return teams->GetActionCountList(team, 0, type) + teams->GetActionCountList(team, 1, type);
    }
    static bool StandsAt(int team, float height) {
        return Fighter(team)->IsLanding() && std::abs(At(team).y - height) < 0.1f;
    }
};

TEST_F(CpuFightTest, ANormalOpponentRingsOutAnIdlePlayer) {
    const Outcome out =
        Play({.stage = 101, .time = 60, .teams = {{.chara_1 = KAIRO, .stock = 1}, {.chara_1 = SURI, .cpu = true}}});
    EXPECT_EQ(out.stock[0], 0) << "the idle player is still on the stage at time up";
    EXPECT_EQ(out.stock[1], 2);
    EXPECT_EQ(out.self_ring_outs, 0) << "the player was knocked out, and the opponent never fell";
}

TEST_F(CpuFightTest, ItClimbsToItsTargetOnTheAnvil) {
    setting.m_StageID = 102;
    Team(setting, 0, {.chara_1 = KAIRO});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true});
    EnterBattle();
    WaitForFight();
    // The player waits on the anvil's horn, 4.4 above the opponent on the floor: higher than one jump goes.
    Fighter(0)->SetLocalPosition({0, 4.5f, 0}, true);
    EXPECT_TRUE(StepUntil([&] { return StandsAt(1, 4.4f); }, 10 * 30)) << "the opponent got no higher than " << At(1).y;
}

TEST_F(CpuFightTest, ASmashIsSwungFromWithinFiveOfTheTargetAndACloserTargetIsNotWalkedUpTo) {
    // A rival that stands 4 away is within a smash's reach: the opponent charges where it stands and swings, while
    // one 8 away is closed in on first.
    Team(setting, 0, {.chara_1 = KAIRO});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true, .level = eLevel::Normal});
    EnterBattle();
    WaitForFight();
    for (const float apart : {4.0f, 8.0f}) {
        SCOPED_TRACE(testing::Message() << apart << " apart");
        Brain(1)->ChangeState(eThink::Smash, true);
        Fighter(0)->SetLocalPosition({2, 0, 0}, true);
        Fighter(1)->SetLocalPosition({2 - apart, 0, 0}, true);
        float swung_from = -1;
        StepUntil(
            [&] {
                const r0 state = Fighter(1)->GetCurState();
                if (state >= r0::attack_smash && state <= r0::attack_smash_air10) swung_from = Distance(At(1), At(0));
                return swung_from >= 0;
            },
            5 * 30);
        ASSERT_GE(swung_from, 0) << "the opponent never swung its smash";
        EXPECT_LE(swung_from, 5.05f);
        if (apart < 5) EXPECT_GT(swung_from, apart - 0.5f) << "it walked up to a rival that was within reach";
        Step(60);
    }
}

TEST_F(CpuFightTest, ItClimbsTwoFloorsToItsTargetByTheFloorBetween) {
    // A forge of its own, as the shipped stages have none: a ledge at either end 3.2 above the floor, and a shelf
    // between them 6.2 up, two floors above the floor, higher than a fighter jumps from it.
    constexpr int STAGE = 901;
    InstallBundle(BundleLayout::eCategory::StageList, "stage901", ".asset", R"({
        "type": "AppStageObjectParamScriptable", "stage_name": "stage901", "stage_id": 901,
        "obj_num": 1, "obj_param": [{"path": "BackGround/STG102/stg102_backdrop"}],
        "connect_prm_num": 4,
        "connect_prm": [
            {"pos": [0, 0, 0], "length": 12, "col_height": 1.4, "obj_data_idx": 1},
            {"pos": [-5, 3.2, 0], "length": 3, "col_height": 0.4, "obj_data_idx": 2, "flag": 3,
             "comp_param": {"Attribute": 1}},
            {"pos": [5, 3.2, 0], "length": 3, "col_height": 0.4, "obj_data_idx": 2, "flag": 3,
             "comp_param": {"Attribute": 1}},
            {"pos": [0, 6.2, 0], "length": 5.6, "col_height": 0.4, "obj_data_idx": 2, "flag": 3,
             "comp_param": {"Attribute": 1}}],
        "char_pos": [[-4, 0, 0], [-1.5, 0, 0], [1.5, 0, 0], [4, 0, 0]], "char_rot": [0, 0, 1, 1],
        "point_num": 5,
        "point_param": [{"type": 1, "pos": [-6, 0, 0]}, {"type": 2, "pos": [6, 0, 0]}, {"type": 3, "pos": [0, -1.4, 0]},
                        {"type": 5, "pos": [0, 30, 0]}, {"type": 6, "pos": [0, 6.4, 0]}],
        "ring_out_rect": [0, 9, 60, 46],
        "battle_camera_param": {"AT_LIMIT_RECT": [0, 1.25, 14, 2.5], "FRAME_RECT": [0, 11, 16, 25]}})");
    std::vector<AppDbTable::StageRecord> stages;
    for (const auto& row : AppLocalDbUtil::QueryAll<AppDbTable::AppMasterStageData>()) stages.push_back(*row);
    stages.push_back({.id = STAGE, .name = "Two floors", .resource_idstr = "stage901"});
    PutRows(stages);

    setting.m_StageID = STAGE;
    Team(setting, 0, {.chara_1 = KAIRO});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true});
    EnterBattle();
    WaitForFight();
    // The player waits on the shelf; the opponent starts on the floor below it.
    Fighter(0)->SetLocalPosition({0, 6.3f, 0}, true);
    bool on_ledge = false;
    EXPECT_TRUE(StepUntil(
        [&] {
            on_ledge = on_ledge || StandsAt(1, 3.2f);
            return StandsAt(1, 6.2f);
        },
        15 * 30))
        << "the opponent got no higher than " << At(1).y;
    EXPECT_TRUE(on_ledge) << "it went up by a ledge";
}

/// An opponent put beside a stage, falling, as a blow leaves it.
struct OffTheEdge {
    const char* name;
    int stage;
    Vector3 from;
};

class CpuRecoveryTest : public CpuFightTest, public testing::WithParamInterface<OffTheEdge> {};

TEST_P(CpuRecoveryTest, ItGetsBackAfterBeingKnockedOffTheEdge) {
    setting.m_StageID = GetParam().stage;
    Team(setting, 0, {.chara_1 = KAIRO});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true});
    EnterBattle();
    WaitForFight();
    Step(30);
    Fighter(1)->SetLocalPosition(GetParam().from, true);
    Fighter(1)->ChgState(r0::fall, true);
    EXPECT_TRUE(StepUntil([] { return Fighter(1)->IsLanding() && At(1).y > -0.1f; }, 6 * 30))
        << "the opponent is at x " << At(1).x << " y " << At(1).y;
    EXPECT_EQ(Count(1, eActionCount::Ringout_Own), 0);
}

INSTANTIATE_TEST_SUITE_P(Stages, CpuRecoveryTest,
                         testing::Values(OffTheEdge{"PlazaRight", 101, {9.5f, 1, 0}},
                                         OffTheEdge{"PlazaLeft", 101, {-10, 0.5f, 0}},
                                         // Below the floor's top: it has to come up round the end.
                                         OffTheEdge{"AnvilBelowTheFloor", 102, {8, -2, 0}},
                                         OffTheEdge{"PierLeft", 103, {-9, 0, 0}}),
                         [](const testing::TestParamInfo<OffTheEdge>& info) { return std::string(info.param.name); });

TEST_F(CpuFightTest, FourOpponentsFinishASeededMatchOnEveryStageTheSameTwice) {
    for (const int stage : {101, 102, 103}) {
        SCOPED_TRACE(testing::Message() << "stage " << stage);
        const Match match{.stage = stage,
                          .seed = 11,
                          .time = 60,
                          .teams = {{.chara_1 = KAIRO, .cpu = true},
                                    {.chara_1 = SURI, .cpu = true},
                                    {.chara_1 = PIXA, .cpu = true},
                                    {.chara_1 = TORVO, .cpu = true}}};
        const Outcome first = Play(match);
        EXPECT_EQ(Play(match), first) << "the same seed gave another match";
        EXPECT_LT(first.longest_still, STUCK_SECONDS) << "a fighter stood stuck";
        // Four fighters for a minute: one may misjudge a jump, none keeps falling off.
        EXPECT_LE(first.self_ring_outs, 1) << "fighters fell off by themselves";
        EXPECT_FALSE(first.samples.empty());
    }
}

TEST_F(CpuFightTest, HardBeatsEasyInFourOfFiveSeededMatches) {
    int hard_wins = 0;
    for (int seed = 1; seed <= 5; ++seed) {
        const Outcome out = Play({.stage = 101,
                                  .seed = seed,
                                  .time = 60,
                                  .teams = {{.chara_1 = KAIRO, .cpu = true, .level = eLevel::Hard},
                                            {.chara_1 = KAIRO, .cpu = true, .level = eLevel::Easy}}});
        const bool hard_won =
            out.stock[0] > out.stock[1] || (out.stock[0] == out.stock[1] && out.score[0] > out.score[1]);
        hard_wins += hard_won ? 1 : 0;
    }
    EXPECT_GE(hard_wins, 4);
}

/// How an opponent of a level meets a rival's smashes aimed at it.
struct SmashedAt {
    const char* name;
    eLevel level;
    bool runs;
};

class CpuDangerTest : public CpuFightTest, public testing::WithParamInterface<SmashedAt> {};

TEST_P(CpuDangerTest, AnOpponentRunsFromASmashAimedAtItFromNormalUp) {
    Team(setting, 0, {.chara_1 = KAIRO});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true, .level = GetParam().level});
    EnterBattle();
    WaitForFight();
    int escaping = 0;
    for (int frame = 0; frame < 20 * 30; ++frame) {
        // The player's fighter swings a smash at the opponent whenever it stands free.
        const auto player = Fighter(0);
        if (player->GetCurState() == r0::idle) {
            player->ChangeCharacterDirection(At(1) - At(0), true);
            player->ChgState(r0::attack_smash, false);
        }
        Step();
        const eThink think = Brain(1)->GetCurState();
        if (think == eThink::Escape || think == eThink::EscapeInve) ++escaping;
    }
    if (GetParam().runs) {
        EXPECT_GT(escaping, 0) << "the opponent never left the smash's reach";
    } else {
        EXPECT_EQ(escaping, 0) << "this level does not watch for danger";
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CpuDangerTest,
                         testing::Values(SmashedAt{"Easy", eLevel::Easy, false},
                                         SmashedAt{"Normal", eLevel::Normal, true},
                                         SmashedAt{"Hard", eLevel::Hard, true}),
                         [](const testing::TestParamInfo<SmashedAt>& info) { return std::string(info.param.name); });

TEST_F(CpuFightTest, AHurtOpponentFetchesARecoveryItem) {
    InstallDownloaded(BundleLayout::eCategory::BattleItemData, "BattleItemData");
    // Only recoveries, the first after 45 s.
    setting.m_ItemRateType = AppDataConst::eItemRule::Rule3;
    setting.m_Time = 120;
    Team(setting, 0, {.chara_1 = KAIRO, .stock = 9});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true});
    EnterBattle();
    WaitForFight();
    const auto teams = AppBattleManager::GetTeamManager();
    teams->SetPlayerHP(teams->GetPlayerHpMax(1, 0) * 0.1f, 1, 0);
    const float hurt = teams->GetPlayerHp(1, 0);
    bool fetching = false;
    EXPECT_TRUE(StepUntil(
        [&] {
            fetching = fetching || Brain(1)->GetCurState() == eThink::CollectItem;
            return teams->GetPlayerHp(1, 0) > hurt;
        },
        100 * 30));
    EXPECT_TRUE(fetching) << "it went for the item";
}

TEST_F(CpuFightTest, OpponentsFightOnIntoSuddenDeathOnTheNewStagesGraph) {
    // A tie at time up, before anyone lands a hit: the sudden-death stage and its graph are built in the battle.
    setting.m_Time = 4;
    setting.m_IsUseSuddenDeath = true;
    Team(setting, 0, {.chara_1 = KAIRO, .cpu = true, .level = eLevel::VeryEasy});
    Team(setting, 1, {.chara_1 = SURI, .cpu = true, .level = eLevel::VeryEasy});
    EnterBattle();
    WaitForFight();
    driver.WaitUntil([] { return AppBattleManager::GetPhase() == ePhase::ToSuddenDeath; }, "the sudden death",
                     PATIENCE);
    WaitForFight();
    const auto way = AppBattleManager::GetWayPointManager();
    std::set<const AppWay::AppPoint*> points;
    for (int id = 0; id < way->GetWayPointNum(); ++id) points.insert(way->GetWayPoint(id));
    // A point of the old graph is freed memory; the sanitized build keeps it from being handed out again at once.
    const auto on_graph = [&](const AppWay::AppPoint* p) { return !p || points.contains(p); };
    const Vector3 start = At(1);
    float farthest = 0;
    for (int frame = 0; frame < 5 * 30 && AppBattleManager::GetPhase() == ePhase::Main; ++frame) {
        Step();
        farthest = std::max(farthest, Distance(At(1), start));
        for (int team = 0; team < 2; ++team) {
            ASSERT_TRUE(on_graph(Brain(team)->GetNextPoint()) && on_graph(Brain(team)->GetGoalPoint()))
                << "team " << team << " follows a route of the stage before";
        }
    }
    EXPECT_GT(farthest, 1) << "the opponent stood still in sudden death";
}

TEST_F(CpuFightTest, EasyRivalsOfAFreeForAllPickTheirTargetsAmongEveryone) {
    // The solo lobby's three rivals, each a team of its own: whom each goes for once the fight has begun.
    int player_picked = 0;
    int picks = 0;
    for (int seed = 1; seed <= 6; ++seed) {
        setting.Clear();
        setting.m_StageID = 101;
        setting.m_Time = 3;
        setting.m_RandomSeed = seed;
        setting.m_IsUseSuddenDeath = false;
        setting.m_ItemRateType = AppDataConst::eItemRule::None;
        vqRandom::vqEngineGenerator::Initialize(seed);
        Team(setting, 0, {.chara_1 = KAIRO});
        Team(setting, 1, {.chara_1 = SURI, .cpu = true, .level = eLevel::Easy});
        Team(setting, 2, {.chara_1 = PIXA, .cpu = true, .level = eLevel::Easy});
        Team(setting, 3, {.chara_1 = TORVO, .cpu = true, .level = eLevel::Easy});
        EnterBattle();
        WaitForFight();
        Step(30);
        int on_player = 0;
        for (int team = 1; team < 4; ++team) {
            const int target = Brain(team)->GetNowCharaParam().target_side;
            EXPECT_GE(target, 0) << "seed " << seed << ": team " << team << " has no target";
            on_player += target == 0 ? 1 : 0;
        }
        EXPECT_LT(on_player, 3) << "seed " << seed << ": all three went for the player";
        player_picked += on_player;
        picks += 3;
        while (AppBattleManager::GetPhase() == ePhase::Main) Step();
        WaitForRoom(eRoomId::Result);
        AppBattleManager::SetPhase(ePhase::ToMenu);
    }
    EXPECT_LT(player_picked * 2, picks) << "the player is picked as often as the other rivals together";
}

TEST_F(CpuFightTest, TwoComputerFightersShowTheirOwnChainsSmashesAndSpecials) {
    // Torvo against Maren, each watched as a player would watch a rival: each move is drawn a few frames in.
    setting.m_Time = 90;
    Team(setting, 0, {.chara_1 = TORVO, .stock = 5, .cpu = true, .level = eLevel::Hard});
    Team(setting, 1, {.chara_1 = MAREN, .stock = 5, .cpu = true, .level = eLevel::Hard});
    EnterBattle();
    WaitForFight();
    enum eMove { Chain, Smash, Special, MoveCount };
    const char* names[] = {"chain", "smash", "special"};
    const char* fighters[] = {"torvo", "maren"};
    std::array<std::array<int, MoveCount>, 2> since{};
    std::array<std::array<bool, MoveCount>, 2> seen{};
    const auto move_of = [](r0 state) {
        if (state >= r0::attack && state <= r0::attack_air10) return Chain;
        if (state >= r0::attack_smash && state <= r0::attack_smash_air10) return Smash;
        if ((state >= r0::attack_special && state <= r0::attack_special_air10) ||
            (state >= r0::attack_special_zub00_1 && state <= r0::attack_special_zub00_4))
            return Special;
        return MoveCount;
    };
    // A smash is held before it swings, and a special shows its blow some frames after its start.
    constexpr int SHOWN_AFTER[] = {4, 24, 12};
    while (AppBattleManager::GetPhase() == ePhase::Main) {
        Step();
        for (int team = 0; team < 2; ++team) {
            const auto fighter = Fighter(team);
            const eMove move = fighter ? move_of(fighter->GetCurState()) : MoveCount;
            for (int m = 0; m < MoveCount; ++m) since[team][m] = m == move ? since[team][m] + 1 : 0;
            if (move == MoveCount || seen[team][move] || since[team][move] != SHOWN_AFTER[move]) continue;
            seen[team][move] = true;
            Screenshot(std::string("rival-") + fighters[team] + "-" + names[move]);
        }
    }
    for (int team = 0; team < 2; ++team)
        for (int m = 0; m < MoveCount; ++m)
            EXPECT_TRUE(seen[team][m]) << fighters[team] << " never showed a " << names[m];
    WaitForRoom(eRoomId::Result);
    AppBattleManager::SetPhase(ePhase::ToMenu);
}

} // namespace
