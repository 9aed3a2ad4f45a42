/*
 * Checks the conditions a fighter carries in battle: how their numbers combine, when they run out,
 * how they heal and how they are found and deleted. A shared list supplies the numbers of each
 * kind, from built-in entries or from master rows that a test installs. A manager turns a kind
 * into a running condition, steps it in Execution and sums up the ones it holds. The manager reads
 * HP and who is on the stage through a view of the teams, which the tests replace with a plain
 * table. The kinds must be initialized before conditions are added, and the speed rates and the
 * server's clock are shared between tests.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "battle/condition/AppBattleConditionParamList.h"
#include "battle/condition/AppBattleCondtionManager.h"
#include "net/realtime/AppNetContainer.h"
#include "schema/records/CharacterRecords.h"
#include "support/TestTables.h"

using AppDbTable::CondEffRecord;
using eId = AppBattleConditionParam::eId;
using AppDataConst::eAbleEnableFlg;
using AppStage::eGimmickType;

namespace {

/// Two teams of two, as a table row says: who is on the stage and each member's HP.
struct TableTeams : AppBattleConditionTeamView {
    // The table keeps one active member index for each team, so exactly one of the two values 0
    // and 1 matches at a time. A team or member outside the table throws through at().
    bool IsActiveCharacter(int team, int member) const override { return active.at(team) == member; }
    // Members lie team by team: team 1, member 0 is at 1 * 2 + 0 = 2.
    float GetPlayerHp(int team, int member) const override { return hp.at(team * 2 + member); }
    float GetPlayerHpMax(int team, int member) const override { return hp_max.at(team * 2 + member); }
    // A heal writes through here, so a test reads its result straight from hp.
    void SetPlayerHP(float value, int team, int member) override { hp.at(team * 2 + member) = value; }

    std::array<int, 2> active = {0, 0};
    std::array<float, 4> hp = {1000, 1000, 1000, 1000};
    std::array<float, 4> hp_max = {1000, 1000, 1000, 1000};
};

/// One battle: the kinds are set up, and team 0's first member has a condition manager.
class BattleConditions : public testing::Test {
protected:
    void SetUp() override {
        // Comes before any condition is added, since asking for a kind outside Initialize and
        // Terminate throws.
        AppBattleConditionParamList::Initialize();
        conditions.Initialize(0, 0);
    }
    void TearDown() override {
        conditions.Dispose();
        AppBattleConditionParamList::Terminate();
        // Tests change the shared speed rates, and a rate left behind would alter how long
        // conditions last in later tests.
        vqSpeedRate::Initialize();
    }

    /// How many steps the conditions take to leave the list; -1 when some are still there after `limit`.
    int StepsToEmpty(int limit = 3000) {
        // The count is read after a step, so a condition that ends at its first step gives 1, and
        // so does a list that was empty to begin with.
        for (int step = 1; step <= limit; ++step) {
            conditions.Execution();
            if (conditions.Count() == 0) return step;
        }
        return -1;
    }

    // Must stay above the manager, because members are initialized in the order of their
    // declaration and the manager is built from this pointer.
    std::shared_ptr<TableTeams> teams = std::make_shared<TableTeams>();
    AppBattleCondtionManager conditions{teams};
};

/// A kind by the enumerator of a built-in one or by the id of a master row.
using Kind = std::variant<eId, int>;

int IdOf(Kind kind) {
    // Both alternatives end as the plain number that Add takes, so one case can mix built-in kinds
    // and rows.
    return std::holds_alternative<eId>(kind) ? static_cast<int>(std::get<eId>(kind)) : std::get<int>(kind);
}

/// Every answer of the condition manager, each at the value that changes nothing unless a case says otherwise.
struct Totals {
    // Sums start at 0 and rates at 1, as the rates are multiplied together. A case names its
    // fields in the order declared here, as designated initializers require.
    float blow = 0, atk_add = 0, atk_rate = 1, def_add = 0, def_rate = 1;
    float air = 0, ground = 0, hard = 0, special = 0, special_time = 0, move = 0;
    int jumps = 0, steps = 0;
    float jump_height = 0, max_hp = 0;
    int combo = 0;
    float step_length = 0;
};

void ExpectTotals(const AppBattleCondtionManager& c, const Totals& want) {
    // The comparisons are exact, floats included, so an expected value has to be written as the
    // same single-precision sum, such as 20 + 0.2f.
    EXPECT_EQ(c.Calculate_BlowAdd(), want.blow);
    EXPECT_EQ(c.Calculate_AtkAdd(), want.atk_add);
    EXPECT_EQ(c.Calculate_AtkRate(), want.atk_rate);
    EXPECT_EQ(c.Calculate_DefAdd(), want.def_add);
    EXPECT_EQ(c.Calculate_DefRate(), want.def_rate);
    EXPECT_EQ(c.Calculate_AirAttack(), want.air);
    EXPECT_EQ(c.Calculate_GroundAttack(), want.ground);
    EXPECT_EQ(c.Calculate_HardAttack(), want.hard);
    EXPECT_EQ(c.Calculate_SpecialAttack(), want.special);
    EXPECT_EQ(c.Calculate_SpecialTime(), want.special_time);
    EXPECT_EQ(c.Calculate_MoveSpeed(), want.move);
    EXPECT_EQ(c.Calculate_JumpCount(), want.jumps);
    EXPECT_EQ(c.Calculate_StepCount(), want.steps);
    EXPECT_EQ(c.Calculate_JumpHeight(), want.jump_height);
    EXPECT_EQ(c.Calculate_MaxHp(), want.max_hp);
    EXPECT_EQ(c.Calculate_ComboCount(), want.combo);
    EXPECT_EQ(c.Calculate_StepLength(), want.step_length);
}

TEST_F(BattleConditions, AddUpAndMultiplyOverTheShippedMasterRowsAndTheBuiltInKinds) {
    InstallMasterTables();
    struct Case {
        std::string name;
        std::vector<Kind> kinds;
        Totals want;
    };
    // The shipped rows: 1 and 2 attack +20 and +40, 4 defence +20, 7 and 8 HP +50 and +120, 9 speed +0.03, 10 one
    // air jump, 11 cool-down -15, 12 to 15 air, ground, special and hard attack +40, +40, +60, +50, 16 jump +0.04.
    const std::vector<Case> cases = {
        {"no condition", {}, {}},
        {"one kind twice stacks", {eId::Skl_Attack_Up, eId::Skl_Attack_Up}, {.blow = 2, .atk_add = 20}},
        {"two skill rows", {1, 2}, {.atk_add = 60}},
        {"a row beside a built-in kind", {4, eId::Skl_Defense_Up}, {.blow = 1, .def_add = 20 + 0.2f}},
        {"both finishing poses multiply their defence",
         {eId::Skl_KimePause, eId::Skl_KimePause_QOR00},
         {.blow = 2, .def_add = 3, .def_rate = 900, .air = 60, .ground = 60, .hard = 60, .special = 60}},
        {"the attack rows each to its own kind",
         {12, 13, 14, 15, eId::Skl_GroundAttack_Up},
         {.blow = 1, .air = 40, .ground = 50, .hard = 60, .special = 60}},
        {"movement",
         {9, eId::Skl_MoveSpeed_Up, 16, eId::Skl_JumpHeight_Up},
         {.blow = 2, .move = 0.03f + 0.1f, .jump_height = 0.04f + 0.1f}},
        {"counts are whole numbers", {10, eId::Skl_JumpCount_Up, 10}, {.blow = 1, .jumps = 3}},
        {"HP ceiling and cool-down",
         {7, 8, eId::Skl_MaxHp_Up, 11, eId::Skl_SpecialTime_Dec},
         {.blow = 2, .special_time = 17, .max_hp = 220}},
        {"an unknown kind counts as None", {999}, {.blow = 1}},
    };
    // Built-in kinds add 1 to the blow value and these rows add nothing, so two rows beside one
    // built-in kind give 1. Rates multiply: two poses of 30 give 30 * 30 = 900. The HP case adds
    // 50 + 120 + 50 = 220.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conditions.AllDelete();
        // No step runs between adding and summing up. Skl_Attack_Up, for one, has a duration of 0
        // and would be gone after the first Execution.
        for (const Kind kind : c.kinds) EXPECT_GT(conditions.Add(IdOf(kind), 1), AppBattleCondtionManager::NONE_UID);
        EXPECT_EQ(conditions.Count(), static_cast<int>(c.kinds.size()));
        ExpectTotals(conditions, c.want);
    }
}

TEST_F(BattleConditions, ReadEveryColumnOfAMasterRowOnceABattle) {
    // The numeric columns hold different values, so one read into the wrong field shows up in the
    // checks below.
    const CondEffRecord row = {.id = 40,
                               .cond_eff_time = 7,
                               .atk_add = 1,
                               .atk_rate = 1.5f,
                               .def_add = 2,
                               .def_rate = 0.5f,
                               .atkh_add = 3,
                               .atk_charge_add = 4,
                               .atk_ground_add = 5,
                               .atk_air_add = 6,
                               .atksp_add = 8,
                               .sp_time_dec = 9,
                               .move_spd_add = 10,
                               .air_jump_add = 11,
                               .jump_init_add = 12,
                               .hp_max_add = 13,
                               .recovery_hp = 14,
                               .abl_enable_flg = 0b101,
                               .atk_num_add = 15,
                               .dash_add = 16,
                               .sp_time_sec = 17,
                               .gimmick_ignore_val = 0b1000010};
    // A row with the id of a built-in kind is never read.
    PutRows<CondEffRecord>({row, {.id = static_cast<int>(eId::Skl_Attack_Up), .atk_add = 99}});

    const auto param = AppBattleConditionParamList::Get(40);
    EXPECT_EQ(param->id, 40);
    EXPECT_EQ(param->time, 7);
    EXPECT_EQ(param->AtkAdd, 1);
    EXPECT_EQ(param->AtkRate, 1.5f);
    EXPECT_EQ(param->DefAdd, 2);
    EXPECT_EQ(param->DefRate, 0.5f);
    EXPECT_EQ(param->BlowAdd, 3);
    EXPECT_EQ(param->HardAtk, 4);
    EXPECT_EQ(param->GrdAtk, 5);
    EXPECT_EQ(param->AirAtk, 6);
    EXPECT_EQ(param->SpAtk, 8);
    EXPECT_EQ(param->SpTimeDec, 9);
    EXPECT_EQ(param->MoveSpd, 10);
    EXPECT_EQ(param->JumpCnt, 11);
    EXPECT_EQ(param->JumpHeight, 12);
    EXPECT_EQ(param->MaxHp, 13);
    EXPECT_EQ(param->RecoveryHp, 14);
    EXPECT_EQ(param->ComboCount, 15);
    EXPECT_EQ(param->StepLength, 16);
    EXPECT_EQ(param->SpTimeMax, 17);
    // Nothing in the row sets the count of air steps, so it stays at 0.
    EXPECT_EQ(param->StepCnt, 0);
    // Of the three actions asked about, the mask 0b101 opens Step and AttackSp and leaves
    // AttackHard closed.
    EXPECT_TRUE(param->CheckActionOpen(eAbleEnableFlg::Step));
    EXPECT_FALSE(param->CheckActionOpen(eAbleEnableFlg::AttackHard));
    EXPECT_TRUE(param->CheckActionOpen(eAbleEnableFlg::AttackSp));
    // The two bits set in the gimmick mask answer for Dmg_Needle and Fall.
    EXPECT_TRUE(param->CheckGimmick(eGimmickType::Dmg_Needle));
    EXPECT_TRUE(param->CheckGimmick(eGimmickType::Fall));
    EXPECT_FALSE(param->CheckGimmick(eGimmickType::Slip));
    // The built-in 10 wins over the 99 of the row with the same id.
    EXPECT_EQ(AppBattleConditionParamList::Get(eId::Skl_Attack_Up)->AtkAdd, 10);

    // Conditions with defence rates of 30 and 0.5.
    conditions.Add(eId::Skl_KimePause, 1);
    conditions.Add(40, 1);
    // 30 * 0.5 = 15, while the attack rate is 1 * 1.5, because the pose leaves attack at 1.
    EXPECT_EQ(conditions.Calculate_DefRate(), 15);
    EXPECT_EQ(conditions.Calculate_AtkRate(), 1.5f);
    EXPECT_EQ(conditions.Calculate_ComboCount(), 15);
    EXPECT_EQ(conditions.Calculate_StepLength(), 16);
    EXPECT_EQ(conditions.Calculate_BlowAdd(), 1 + 3);
    EXPECT_TRUE(conditions.Check_ActionOpen(eAbleEnableFlg::AttackSp));
    EXPECT_FALSE(conditions.Check_ActionOpen(eAbleEnableFlg::AttackHard));

    // The record is shared and stays for the battle; the next battle reads the row again.
    PutRows<CondEffRecord>({{.id = 40, .atk_add = 50}});
    // The same record comes back although the table now says 50. Terminate drops it, and only then
    // does a new Initialize lead to a fresh read.
    EXPECT_EQ(AppBattleConditionParamList::Get(40), param);
    AppBattleConditionParamList::Terminate();
    // Between Terminate and Initialize a lookup throws instead of returning an empty record.
    EXPECT_THROW(AppBattleConditionParamList::Get(40), std::logic_error);
    AppBattleConditionParamList::Initialize();
    EXPECT_EQ(AppBattleConditionParamList::Get(40)->AtkAdd, 50);
}

TEST_F(BattleConditions, RunOutOnTheirClockWhileTheFighterIsOnStage) {
    InstallMasterTables();
    struct Case {
        std::string name;
        Kind kind;
        // Multiplies the duration when the condition is added: 2 s * 1.5 = 3 s, which is 90 steps
        // of 1/30 s and the one more.
        float time_rate;
        // Scales what each step adds to the clock. At 0.5 the 2 s take 120 steps and the one more,
        // 121.
        float player_speed;
        int steps; // -1: still there
    };
    // In single precision the steps add up to a little less than the end, so one step more ends it.
    const std::vector<Case> cases = {
        {"2 s times 1.5", eId::BlowUp_Lv1, 1.5f, 1, 91},
        {"2 s at half the players' speed", eId::BlowUp_Lv1, 1, 0.5f, 121},
        {"a time rate of 0", eId::BlowUp_Lv1, 0, 1, 1},
        {"a duration of 0 ends at the first step", eId::Skl_Attack_Up, 1, 1, 1},
        {"below 0 until removed", eId::Ski_Gimmcik_Test, 1, 1, -1},
        {"a shipped skill row lasts as long as its skill", 1, 1, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conditions.AllDelete();
        // Set anew in each case, since the rate outlives the condition it was meant for.
        vqSpeedRate::SetRate(vqSpeedRate::eType::Player, c.player_speed);
        conditions.Add(IdOf(c.kind), c.time_rate);
        EXPECT_EQ(StepsToEmpty(), c.steps);
    }
    vqSpeedRate::Initialize();

    // Off the stage, while the partner fights, the clock stands.
    conditions.AllDelete();
    // Lasts 3 s. The first 30 steps use up 1 s, the 300 with the partner on the stage use none,
    // and the 2 s left take 60 steps and one more.
    const int uid = conditions.Add(eId::BlowUp_Lv1, 1.5f);
    for (int step = 0; step < 30; ++step) conditions.Execution();
    teams->active[0] = 1;
    for (int step = 0; step < 300; ++step) conditions.Execution();
    EXPECT_FLOAT_EQ(conditions.GetConditionOne(uid)->GetTime(), 1);
    teams->active[0] = 0;
    EXPECT_EQ(StepsToEmpty(), 61);

    // Without the battle's teams nothing runs down.
    conditions.Add(eId::Skl_Attack_Up, 1);
    // The fixture holds the only owning pointer, as the manager does not keep the teams alive. The
    // condition just added has a duration of 0 and would otherwise end at its first step.
    teams.reset();
    EXPECT_EQ(StepsToEmpty(10), -1);
}

TEST_F(BattleConditions, WithAServerEndTimeEndTogetherOnEveryClient) {
    auto& net = AppNetContainer::GetInstance();
    const int64_t start = 638'000'000'000'000'000;
    net.SetSnapshotServerTime(start);

    // An end time of 0 has the manager work one out from the server's clock: 2 s * 1.5 = 3 s from
    // now.
    const int own = conditions.Add_ServerTime(static_cast<int>(eId::BlowUp_Lv1), 1.5f, 0);
    const int64_t end = conditions.GetConditionOne(own)->GetServerEndTime();
    EXPECT_EQ(end, start + AppNetConst::UTC_OFFSET + 3 * TimeSpan::TICKS_PER_SECOND);

    // The peer learns of it with its end.
    AppBattleCondtionManager peer(teams);
    peer.Initialize(1, 0);
    // A given end time is taken as it is. The time rate of 1 would make it 2 s, but the condition
    // keeps the 3 s end of the first client.
    const int peers = peer.Add_ServerTime(static_cast<int>(eId::BlowUp_Lv1), 1, end);
    EXPECT_EQ(peer.GetConditionOne(peers)->GetServerEndTime(), end);

    auto step_both = [&] {
        conditions.Execution();
        peer.Execution();
        return std::array{conditions.Count(), peer.Count()};
    };
    // 200 steps are more than twice the 90 that 3 s would take on the frame clock.
    for (int step = 0; step < 200; ++step) step_both();
    EXPECT_EQ(step_both(), (std::array{1, 1})) << "the frames don't count, the server's clock does";
    // The end time includes UTC_OFFSET and the snapshot does not, so the offset comes off before
    // the clock is set.
    net.SetSnapshotServerTime(end - AppNetConst::UTC_OFFSET);
    EXPECT_EQ(step_both(), (std::array{1, 1})) << "at the end itself";
    // A single tick past the end is enough, as the condition still stands when the clock equals
    // its end.
    net.SetSnapshotServerTime(end - AppNetConst::UTC_OFFSET + 1);
    EXPECT_EQ(step_both(), (std::array{0, 0}));
    peer.Dispose();
}

TEST_F(BattleConditions, AHealThatStartsAndEndsAtOnceHealsUpToTheCeiling) {
    // Row 50 has no duration and heals. Row 51 has the same recovery but lasts 5 s, which is what
    // keeps it from healing.
    PutRows<CondEffRecord>({{.id = 50, .recovery_hp = 100}, {.id = 51, .cond_eff_time = 5, .recovery_hp = 100}});
    struct Case {
        std::string name;
        int kind;
        float hp, hp_max, want;
    };
    const std::vector<Case> cases = {
        {"below the ceiling", 50, 500, 1000, 600},
        {"capped at the ceiling", 50, 950, 1000, 1000},
        {"the ceiling with its bonuses", 50, 1000, 1050, 1050},
        {"one that lasts heals nobody", 51, 500, 1000, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conditions.AllDelete();
        teams->hp[0] = c.hp;
        teams->hp_max[0] = c.hp_max;
        // The heal happens inside Add, with no step needed, and stops at the maximum: 950 + 100 is
        // cut to 1000, and 1000 + 100 to 1050.
        conditions.Add(c.kind, 1);
        EXPECT_EQ(teams->hp[0], c.want);
        EXPECT_EQ(teams->hp[1], 1000) << "the partner";
    }
    conditions.AllDelete();
    conditions.Add(50, 1);
    // Having healed, the condition still stays in the list until the next step removes it.
    EXPECT_EQ(StepsToEmpty(), 1);

    // Built without a view of the teams, so there is nobody to heal, yet the condition is added
    // and gets its id.
    AppBattleCondtionManager elsewhere;
    elsewhere.Initialize(0, 0);
    EXPECT_GT(elsewhere.Add(50, 1), AppBattleCondtionManager::NONE_UID) << "outside a battle's teams";
    elsewhere.Dispose();
}

TEST_F(BattleConditions, AreFoundByKindAndUniqueIdAndDeletedOneByOne) {
    const int gimmicks = conditions.Add(eId::Ski_Gimmcik_Test, 1);
    const int first = conditions.Add(eId::BlowUp_Lv1, 1);
    const int second = conditions.Add(eId::BlowUp_Lv1, 1);
    const int unknown = conditions.Add(12345, 1);
    EXPECT_LT(gimmicks, first);
    EXPECT_LT(first, second);

    // Walks the gimmicks by number from 0 up to and including Fall, so it relies on Fall being the
    // last one wanted.
    for (int gmk = 0; gmk <= static_cast<int>(eGimmickType::Fall); ++gmk)
        EXPECT_TRUE(conditions.Check_Gimmcik(static_cast<eGimmickType>(gmk))) << gmk;
    EXPECT_FALSE(conditions.Check_ActionOpen(eAbleEnableFlg::Step));

    // Conditions of one kind come back in the order they were added.
    const Array<AppBattleCondtionManager::ConditionPtr> blows = conditions.Get(eId::BlowUp_Lv1);
    ASSERT_EQ(blows.Length(), 2);
    EXPECT_EQ(blows[0]->GetUniqueId(), first);
    EXPECT_EQ(blows[1]->GetUniqueId(), second);
    EXPECT_EQ(conditions.Count(eId::BlowUp_Lv1), 2);
    // With no match the result is an array that tests as false, so a caller can check it before
    // reading a length.
    EXPECT_FALSE(conditions.Get(eId::Skl_MaxHp_Up));

    // An unknown kind is a None condition.
    EXPECT_EQ(conditions.GetConditionOne(unknown)->GetId(), 0);
    // The unknown number is not kept, so the condition can be found as None but not by the id that
    // was asked for.
    EXPECT_FALSE(conditions.Check(12345));
    EXPECT_TRUE(conditions.Check(eId::None));

    conditions.Delete(first);
    // Deleting an id that is already gone, or NONE_UID, changes nothing: of the four conditions,
    // three are left.
    conditions.Delete(first);
    conditions.Delete(AppBattleCondtionManager::NONE_UID);
    EXPECT_FALSE(conditions.GetConditionOne(first));
    EXPECT_EQ(conditions.GetConditionOne(second)->GetUniqueId(), second);
    EXPECT_EQ(conditions.Count(), 3);

    conditions.Delete(gimmicks);
    EXPECT_FALSE(conditions.Check_Gimmcik(eGimmickType::Slip));

    // One made elsewhere joins the list; null does not.
    const auto made = Make<AppBattleConditionBase>();
    made->Initialize(77, static_cast<int>(eId::Skl_MaxHp_Up), 0, 0, 1);
    conditions.Add(made);
    conditions.Add(AppBattleCondtionManager::ConditionPtr());
    EXPECT_EQ(conditions.Calculate_MaxHp(), 50);
    // Two were left after the gimmick condition went, and only the one made here was added.
    EXPECT_EQ(conditions.Count(), 3);

    conditions.AllDelete();
    EXPECT_EQ(conditions.Count(), 0);
    // The test's own pointer keeps the object alive, but deleting it from the list has disposed
    // it, so its end time reads 0.
    EXPECT_EQ(made->GetEndTime(), 0) << "disposed with its clock";
}

TEST_F(BattleConditions, UniqueIdsKeepCountingAcrossFightersAndBattles) {
    AppBattleCondtionManager partner(teams);
    EXPECT_EQ(partner.Add(eId::BlowUp_Lv1, 1), -1) << "before Initialize";
    partner.Initialize(0, 1);

    // The elements of a braced list are evaluated from left to right, so the first id is sure to
    // be taken before the partner's.
    std::vector<int> ids = {conditions.Add(eId::BlowUp_Lv1, 1), partner.Add(eId::BlowUp_Lv1, 1)};
    conditions.Dispose();
    partner.Dispose();
    // Restarting the kinds stands for a new battle. The counter for ids is not reset by it, nor by
    // disposing the managers.
    AppBattleConditionParamList::Terminate();
    AppBattleConditionParamList::Initialize();
    conditions.Initialize(0, 0);
    partner.Initialize(0, 1);
    ids.push_back(partner.Add(eId::BlowUp_Lv1, 1));
    ids.push_back(conditions.Add_ServerTime(static_cast<int>(eId::BlowUp_Lv1), 1, 0));
    // The four ids are consecutive although two fighters, two battles and both ways of adding took
    // turns.
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1);
    EXPECT_GT(ids[0], AppBattleCondtionManager::NONE_UID);

    // Once disposed a manager answers as though it had none.
    partner.Dispose();
    EXPECT_EQ(partner.Add(eId::BlowUp_Lv1, 1), -1);
    EXPECT_EQ(partner.Add_ServerTime(static_cast<int>(eId::BlowUp_Lv1), 1, 0), -1);
    EXPECT_FALSE(partner.Check(eId::BlowUp_Lv1));
    EXPECT_FALSE(partner.Get(eId::BlowUp_Lv1));
    // With nothing to add up, sums answer 0 and rates 1.
    ExpectTotals(partner, {});
}

TEST(BattleConditionKinds, CopyEveryNumberButTheAirStepsAndNeverTurnDefenceAround) {
    // Apart from the first, each argument equals its position in the list, so a field that reads
    // 13 came from the thirteenth.
    const AppBattleConditionParam full(7, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                       23);
    AppBattleConditionParam copy(1, 1);
    copy.StepCnt = 5;
    copy.Copy(full);
    // Copy leaves StepCnt alone, so a reused record keeps its old count of air steps.
    EXPECT_EQ(copy.StepCnt, 5);
    EXPECT_EQ(copy.ActionOpen, 23);
    EXPECT_EQ(copy.SpTimeMax, 13);
    EXPECT_EQ(copy.MoveSpd, 14);
    EXPECT_EQ(copy.BlowAdd, 7);
    EXPECT_EQ(full.Clone()->StepCnt, 0);
    EXPECT_EQ(full.Clone()->Gimmick, 22);
    copy.Clear();
    // Clear does not touch it either, while the id goes to 0, the attack rate to 1 and SpTimeMax
    // to 20.
    EXPECT_EQ(copy.StepCnt, 5);
    EXPECT_EQ(copy.id, 0);
    EXPECT_EQ(copy.AtkRate, 1);
    EXPECT_EQ(copy.SpTimeMax, 20);

    // Only the finishing poses change defence, and only upwards.
    for (const AppBattleConditionParam& kind : AppBattleConditionParamList::PARAM_LIST) {
        const bool pose =
            kind.id == static_cast<int>(eId::Skl_KimePause) || kind.id == static_cast<int>(eId::Skl_KimePause_QOR00);
        // Defence rates multiply, so the 1 of the other kinds leaves the product as it is.
        EXPECT_EQ(kind.DefRate, pose ? 30 : 1) << kind.id;
        EXPECT_EQ(kind.AtkRate, 1) << kind.id;
        EXPECT_EQ(kind.SpTimeMax, 20) << kind.id;
    }
    // The position in the list matters too: inserting or moving an entry ahead of these two fails
    // here.
    EXPECT_EQ(AppBattleConditionParamList::PARAM_LIST[1].id, static_cast<int>(eId::BlowUp_Lv1));
    EXPECT_EQ(AppBattleConditionParamList::PARAM_LIST[14].id, static_cast<int>(eId::Ski_Gimmcik_Test));
}

} // namespace
