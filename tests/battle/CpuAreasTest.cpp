#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "base/Singleton.h"
#include "battle/cpu/AppCpuManager.h"
#include "engine/Clock.h"

namespace {

using AppCpu::AppObstacle2DBox;
using AppCpu::Const;
using AppCpu::eAreaLevel;
using AppCpu::eAreaType;
using AppCpu::eCharaFlag;
using AppCpu::eLevel;
using AppCpu::eObstacalFlag;

// Levels and their tables ---------------------------------------------------------------------------------------

TEST(CpuLevelTest, EachLevelReadsItsColumnOfTheBuiltInTables) {
    struct Case {
        eLevel lv;
        int column;
        float wait_1s;   // Lv(1): a second of waiting at the time rate
        float chance_30; // a chance of 30 at the active rate
        int count_3;     // a count of 3 at the active rate, truncated
        float recovery_min;
        float recovery_max;
        float combo;
        float cut_in_min;
        float cut_in_max;
        float cut_in_percent;
    };
    const Case cases[] = {
        {eLevel::VeryEasy, 0, 2, 12, 1, 2.5f, 3, 0.12f, 5, 7, 0.5f},
        {eLevel::Easy, 1, 1.5f, 18, 1, 1.8f, 2.2f, 0.12f, 4, 6, 0.7f},
        {eLevel::Normal, 2, 1, 30, 3, 1, 1.5f, 0.09f, 3, 4.5f, 0.85f},
        {eLevel::Hard, 3, 0.6f, 54, 5, 0.6f, 0.9f, 0.06f, 2.2f, 3.5f, 1},
        {eLevel::VeryHard, 4, 0.4f, 75, 7, 0.2f, 0.5f, 0.03f, 1.2f, 1.8f, 1},
        // The computer playing for the player plays at full strength; no computer at all reads the middle column.
        {eLevel::AutoMode, 4, 0.4f, 75, 7, 0.2f, 0.5f, 0.03f, 1.2f, 1.8f, 1},
        {eLevel::None, 2, 1, 30, 3, 1, 1.5f, 0.09f, 3, 4.5f, 0.85f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.lv));
        EXPECT_EQ(AppCpuManager::CalcCpuLevelIndex(c.lv), c.column);
        EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(c.lv, 1.0f, false), c.wait_1s);
        EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(c.lv, 30.0f, true), c.chance_30);
        EXPECT_EQ(AppCpuManager::CalcCpuLevelVal(c.lv, 3, true), c.count_3);
        EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelRecoveryIntervalMin(c.lv), c.recovery_min);
        EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelRecoveryIntervalMax(c.lv), c.recovery_max);
        EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelComboInterval(c.lv), c.combo);
        EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelCutInTimeMin(c.lv), c.cut_in_min);
        EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelCutInTimeMax(c.lv), c.cut_in_max);
        EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelCutInPearcent(c.lv), c.cut_in_percent);
        EXPECT_FLOAT_EQ(AppCpuManager::GetCpuItemRecoveryRate(c.lv), 0.8f);
    }
    // Whole values truncate toward zero on both sides.
    EXPECT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::VeryEasy, -3, true), -1);
    EXPECT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::VeryEasy, 3, false), 6);
}

TEST(CpuLevelTest, TheCommonAssetRetunesFiveTablesAndTheyOutlastTheBattle) {
    std::vector<AppCpu::AppCpuLavelRate> rates(5);
    for (int col = 0; col < 5; ++col) {
        rates[col].active_rate = 10.0f + col;
        rates[col].time_rate = 20.0f + col;
        rates[col].recovery_tm_min = 30.0f + col;
        rates[col].recovery_tm_max = 40.0f + col;
        rates[col].item_recovery = 50.0f + col;
        rates[col].cut_in_chk_tm_min = rates[col].cut_in_chk_tm_max = rates[col].cut_in_chk_per = 99;
    }
    Const::SetLevelRates(rates);
    // A later battle whose asset didn't load has no rates to give.
    Const::SetLevelRates({});

    EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::Hard, 1.0f, true), 13);
    EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::AutoMode, 1.0f, false), 24);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelRecoveryIntervalMin(eLevel::None), 32);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelRecoveryIntervalMax(eLevel::VeryEasy), 40);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuItemRecoveryRate(eLevel::Easy), 51);
    // The combo rhythm and the cut-in pacing keep their own numbers.
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelComboInterval(eLevel::VeryHard), 0.03f);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelCutInTimeMin(eLevel::Normal), 3);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelCutInTimeMax(eLevel::Normal), 4.5f);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelCutInPearcent(eLevel::Easy), 0.7f);

    // An asset with fewer columns retunes only those.
    Const::SetLevelRates(std::vector<AppCpu::AppCpuLavelRate>(1));
    EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::VeryEasy, 1.0f, true), 1);
    EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::Easy, 1.0f, true), 11);

    // The game's end gives the built-in tables back, to a game started after it in the same process.
    TearDownSingletons();
    EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::Hard, 1.0f, true), 1.8f);
    EXPECT_FLOAT_EQ(AppCpuManager::CalcCpuLevelVal(eLevel::Easy, 1.0f, true), 0.6f);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuLevelRecoveryIntervalMin(eLevel::None), 1);
    EXPECT_FLOAT_EQ(AppCpuManager::GetCpuItemRecoveryRate(eLevel::Easy), 0.8f);
}

// Obstacle boxes ------------------------------------------------------------------------------------------------

TEST(CpuObstacleTest, ABoxHoldsPointsAndSegmentsThatTouchIt) {
    AppObstacle2DBox box;
    box.Initialize(1, {0, 2, 5}, 1, 2); // x -1..1, y 0..4; depth never counts
    struct Case {
        const char* what;
        Vector3 s;
        Vector3 e;
        bool hit;
    };
    const Case cases[] = {
        {"a point on the edge", {1, 4, 0}, {1, 4, 0}, true},
        {"a point just outside", {1.01f, 2, 0}, {1.01f, 2, 0}, false},
        {"a point at any depth", {0, 2, -30}, {0, 2, -30}, true},
        {"a segment wholly inside", {-0.5f, 1, 0}, {0.5f, 3, 0}, true},
        {"a segment straight through", {-5, 2, 0}, {5, 2, 0}, true},
        {"a segment from inside out", {0, 2, 0}, {0, 9, 0}, true},
        {"a segment passing above", {-5, 5, 0}, {5, 5, 0}, false},
        {"a segment crossing a corner", {0, 5, 0}, {2, 3, 0}, true},
        {"a segment ending short", {-5, 2, 0}, {-1.5f, 2, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.s == c.e) EXPECT_EQ(box.Collide(c.s), c.hit);
        EXPECT_EQ(box.Collide(c.s, c.e), c.hit);
    }

    EXPECT_EQ(box.Max(), (Vector3{1, 4, 0}));
    EXPECT_EQ(box.Min(), (Vector3{-1, 0, 0}));
    EXPECT_EQ(box.GetNearCorner({3, -1, 0}), (Vector3{1, 0, 0}));
    EXPECT_EQ(box.GetNearCorner({-3, 9, 7}), (Vector3{-1, 4, 0}));
    // Equally near to all four: the first of the outline.
    EXPECT_EQ(box.GetNearCorner({0, 2, 0}), (Vector3{1, 4, 0}));
}

TEST(CpuObstacleTest, ANegativeSizeOrAClearedBoxHoldsNothing) {
    AppObstacle2DBox box;
    box.Initialize(0, {0, 0, 0}, -1, 1, eObstacalFlag::Player);
    EXPECT_FALSE(box.IsEnable());
    EXPECT_FALSE(box.Collide(Vector3{0, 0, 0}));
    EXPECT_EQ(box.GetNearCorner({7, 7, 0}), (Vector3{7, 7, 0}));

    box.Initialize(0, {0, 0, 0}, 1, 1, eObstacalFlag::Player);
    EXPECT_TRUE(box.Check(eObstacalFlag::Player));
    box.Set(eObstacalFlag::ChangeGimmick, true);
    box.Set(eObstacalFlag::Player, false);
    EXPECT_TRUE(box.Check(eObstacalFlag::ChangeGimmick));
    EXPECT_FALSE(box.Check(eObstacalFlag::Player));
    box.Clear();
    EXPECT_EQ(box.GetSide(), -1);
    EXPECT_FALSE(box.Collide(Vector3{0, 0, 0}, Vector3{0, 0.5f, 0}));
}

TEST(CpuObstacleTest, SegmentsOnOneLineCountAsCrossingEvenApart) {
    EXPECT_TRUE(AppCpuManager::CrossLine({0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {6, 0, 0}));
    EXPECT_TRUE(AppCpuManager::CrossLine({0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}));
    EXPECT_TRUE(AppCpuManager::CrossLine({0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 3, 0}));
    EXPECT_FALSE(AppCpuManager::CrossLine({0, 0, 0}, {2, 0, 0}, {0, 1, 0}, {2, 1, 0}));
}

/// What the manager asks of the battle: who is on the field, whose fighter is winding up which attack, and where
/// the tag-change object stands.
class Battle : public AppCpu::iCpuBattle {
public:
    static int32_t OwnerId(int side) { return side; }

    bool IsActiveTeam(int side) const override { return active[side]; }
    int32_t GetPlayerOwnerId(int side) const override { return OwnerId(side); }
    bool HasActiveChara(int32_t owner_id) const override { return owner_id >= 0 && owner_id < 4 && active[owner_id]; }
    bool IsInAttack(int32_t owner_id, eAreaType type) const override {
        return owner_id >= 0 && owner_id < 4 && in_attack[owner_id] == type;
    }
    std::optional<Vector3> GetActiveCharaChangeObjectPos() const override { return change_object; }

    std::array<bool, 4> active{true, true, false, false};
    std::array<eAreaType, 4> in_attack{eAreaType::None, eAreaType::None, eAreaType::None, eAreaType::None};
    std::optional<Vector3> change_object;
};

TEST(CpuObstacleTest, TheManagerReusesFreeBoxesAndSkipsTheCallersOwnAndItsTarget) {
    AppCpuManager manager;
    Battle battle;
    const int own = manager.AddObstacle(0, {0, 1, 0}, 1, 1, eObstacalFlag::Player);
    const int target = manager.AddObstacle(1, {0, 1, 0}, 1, 1, eObstacalFlag::Player);
    const int item = manager.AddObstacle(-1, {0, 1, 0}, 1, 1, eObstacalFlag::Item_DamageS);
    EXPECT_EQ(manager.AddObstacle(2, {0, 1, 0}, -1, 1), 3); // stays free and is handed out next
    EXPECT_EQ(manager.AddObstacle(3, {10, 1, 0}, 1, 1), 3);

    struct Case {
        int side;
        int no_hit;
        int expected;
    };
    const Case cases[] = {
        {0, -1, target}, {0, 1, item}, {1, 0, item}, {-1, 0, target}, {-1, 1, own}, {2, -1, own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "side " << c.side << " no_hit " << c.no_hit);
        EXPECT_EQ(manager.CollideObstacle(c.side, Vector3{0.5f, 1, 0}, c.no_hit), c.expected);
        EXPECT_EQ(manager.CollideObstacle(c.side, Vector3{-9, 1, 0}, Vector3{9, 1, 0}, c.no_hit), c.expected);
    }
    EXPECT_EQ(manager.CollideObstacle(0, Vector3{10.5f, 1.5f, 0}, 1), 3);

    EXPECT_TRUE(manager.CheckObstacleFlag(item, eObstacalFlag::Item_DamageS));
    manager.SetObstacleFlag(item, eObstacalFlag::Item_DamageS, false);
    EXPECT_FALSE(manager.CheckObstacleFlag(item, eObstacalFlag::Item_DamageS));
    EXPECT_EQ(manager.GetObstaclePos(3), (Vector3{10, 1, 0}));
    for (int outside : {-1, 4}) {
        EXPECT_EQ(manager.GetObstacle(outside), nullptr);
        EXPECT_EQ(manager.GetObstaclePos(outside), Vector3::ZERO);
        EXPECT_FALSE(manager.CheckObstacleFlag(outside, eObstacalFlag::Player));
        manager.SetObstacleFlag(outside, eObstacalFlag::Player, true);
    }

    // A new frame frees every box; the list keeps its boxes and hands them out from the front.
    manager.ClearObstacle();
    EXPECT_EQ(manager.CollideObstacle(0, Vector3{0.5f, 1, 0}, -1), -1);
    EXPECT_EQ(manager.AddObstacle(1, {0, 0, 0}, 1, 1), 0);
    EXPECT_EQ(manager.GetDesableObstacleIndex(), 1);
}

TEST(CpuObstacleTest, EachKindOfThingGetsItsOwnBox) {
    struct Case {
        const AppCpuManager::stObstacleShape& shape;
        eObstacalFlag flag;
        Vector3 max;
        Vector3 min;
    };
    const Case cases[] = {
        {AppCpuManager::OBSTACLE_ATTACKER, eObstacalFlag::Player, {11.5f, 4.4f, 0}, {8.5f, 2, 0}},
        {AppCpuManager::OBSTACLE_INVINCIBLE, eObstacalFlag::InviIteam_Player, {13.06f, 5.06f, 0}, {6.94f, -1.06f, 0}},
        {AppCpuManager::OBSTACLE_DAMAGE_S, eObstacalFlag::Item_DamageS, {11.3f, 4.8f, 0}, {8.7f, 0.8f, 0}},
        {AppCpuManager::OBSTACLE_DAMAGE_L, eObstacalFlag::Item_DamageL, {12, 4.8f, 0}, {8, 0.8f, 0}},
        {AppCpuManager::OBSTACLE_CHANGE, eObstacalFlag::ChangeGimmick, {11.6f, 4.4f, 0}, {8.4f, 1.6f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.flag));
        AppCpuManager manager;
        const int idx = manager.AddObstacle(1, {10, 2, 0}, c.shape);
        const AppObstacle2DBox& box = *manager.GetObstacle(idx);
        EXPECT_TRUE(box.Check(c.flag));
        EXPECT_NEAR(box.Max().x, c.max.x, 1e-5f);
        EXPECT_NEAR(box.Max().y, c.max.y, 1e-5f);
        EXPECT_NEAR(box.Min().x, c.min.x, 1e-5f);
        EXPECT_NEAR(box.Min().y, c.min.y, 1e-5f);
    }
}

TEST(CpuObstacleTest, ItemsAreNearOnlyWhileActive) {
    AppCpuManager manager;
    Battle battle;
    EXPECT_FALSE(manager.CheckNearObstacleItem({0, 0, 0}, battle));
    battle.change_object = Vector3{2, 0, 0};
    EXPECT_TRUE(manager.CheckNearObstacleItem({1, 0, 0}, battle));
    EXPECT_FALSE(manager.CheckNearObstacleItem({0.7f, 0, 0}, battle));
    manager.SetDamageItemPos(Vector3{-2, 0, 0});
    EXPECT_TRUE(manager.CheckNearObstacleItem({-0.7f, 0, 0}, battle));
    EXPECT_FALSE(manager.CheckNearObstacleItem({-0.4f, 0, 0}, battle));
    manager.SetDamageItemPos(std::nullopt);
    EXPECT_FALSE(manager.CheckNearObstacleItem({-2, 0, 0}, battle));
}

// Danger areas --------------------------------------------------------------------------------------------------

/// Two fighters facing each other four apart; each frame the views are fresh, as the manager's frame makes them.
class CpuWarnAreaTest : public testing::Test {
protected:
    CpuWarnAreaTest() {
        manager.InitializeWarnArea(battle, views);
        views[0].pos = {0, 0, 0};
        views[0].front = {1, 0, 0};
        views[1].pos = {4, 0, 0};
        views[1].front = {-1, 0, 0};
    }

    void Frame() {
        manager.ExecWarnArea(views, battle);
        for (auto& view : views) {
            view.flag = 0;
            view.hit_area.reset();
        }
    }
    /// One frame, reporting what side 1 saw of the areas.
    uint64_t FrameSeenBy1() {
        manager.ExecWarnArea(views, battle);
        const uint64_t seen = views[1].flag;
        for (auto& view : views) {
            view.flag = 0;
            view.hit_area.reset();
        }
        return seen;
    }
    static bool Has(uint64_t flags, eCharaFlag f) { return (flags >> static_cast<int>(f)) & 1; }

    AppCpu::AppWarnArea& Attack(int side) { return *manager.GetWarnArea(side * 2); }
    AppCpu::AppWarnArea& Damage(int side) { return *manager.GetWarnArea(side * 2 + 1); }

    Battle battle;
    AppCpuManager manager;
    std::array<AppCpu::stCharaParam, 4> views;
};

TEST_F(CpuWarnAreaTest, ADamageAreaIsDangerThenWarningThenShrinksAway) {
    views[0].pos = {3, 0, 0};
    views[0].last_dmg_owner_id = Battle::OwnerId(1);
    views[0].Set(eCharaFlag::HitDamage, true);
    ASSERT_EQ(views[0].dmg_area.get(), &Damage(0));

    // The attacker whose hit it is doesn't fear it; the third fighter does.
    battle.active[2] = true;
    views[2].pos = {3, 0, 0};
    manager.ExecWarnArea(views, battle);
    EXPECT_FALSE(views[1].Check(eCharaFlag::NowDangerArea) || views[1].Check(eCharaFlag::NowWarnArea));
    EXPECT_TRUE(views[2].Check(eCharaFlag::NowDangerArea));
    EXPECT_EQ(views[2].hit_area.get(), &Damage(0));
    EXPECT_EQ(Damage(0).type, eAreaType::Damage);
    EXPECT_EQ(Damage(0).GetCenterPos(), (Vector3{3, 1.4f, 0}));
    for (auto& view : views) view.flag = 0;

    // Its age counts from the hit: it was one frame old after the frame above.
    int frames = 1;
    std::vector<eAreaLevel> levels;
    std::vector<float> radii;
    while (Damage(0).prim && frames < 60) {
        levels.push_back(Damage(0).level);
        radii.push_back(Damage(0).prim->GetRange());
        Frame();
        ++frames;
    }
    // 0.3 s of danger at 30 frames a second; full size until 0.8 s (whether the 24th frame still counts is a matter
    // of rounding), then it shrinks five times and is gone on the sixth.
    EXPECT_EQ(std::count(levels.begin(), levels.end(), eAreaLevel::Danger), 9);
    EXPECT_GE(std::count(radii.begin(), radii.end(), 2.0f), 23);
    EXPECT_EQ(std::count_if(radii.begin(), radii.end(), [](float r) { return r < 2; }), 5);
    EXPECT_FLOAT_EQ(radii.back(), 2 * std::pow(0.92f, 5));
    EXPECT_EQ(Damage(0).level, eAreaLevel::Safe);
    EXPECT_FALSE(Damage(0).time->IsExec());
}

TEST_F(CpuWarnAreaTest, AnAttackWarnsThenEndangersWhileItsHitIsLive) {
    views[0].Set(eCharaFlag::ChangeState, true);
    views[0].Set(eCharaFlag::Attack, true);
    battle.in_attack[0] = eAreaType::Attack;
    views[1].pos = {6, 0, 0};
    uint64_t seen = FrameSeenBy1();
    EXPECT_EQ(Attack(0).type, eAreaType::Attack);
    EXPECT_EQ(Attack(0).GetCenterPos(), (Vector3{1.5f, 1, 0}));
    // Side 1's check ball of 1.5 stays clear of the 1.8 ball in front of side 0 until it steps closer.
    EXPECT_FALSE(Has(seen, eCharaFlag::NowWarnArea));
    views[1].pos = {3, 0, 0};
    seen = FrameSeenBy1();
    EXPECT_TRUE(Has(seen, eCharaFlag::NowWarnArea));
    EXPECT_FALSE(Has(seen, eCharaFlag::NowDangerArea));

    // The sequence switches an attack primitive on: danger, and no ageing while it lasts.
    views[0].use_at_hit = 1;
    views[0].Set(eCharaFlag::ChangeUseAtHit, true);
    views[0].Set(eCharaFlag::Attack, true);
    seen = FrameSeenBy1();
    EXPECT_TRUE(Has(seen, eCharaFlag::NowDangerArea));
    EXPECT_EQ(Attack(0).time->GetTime(), 0);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(Attack(0).level, eAreaLevel::Danger);
    EXPECT_EQ(Attack(0).time->GetTime(), 0);

    // Once it is off, a wound-up attack ages at 0.3 speed, a finished one at full speed.
    views[0].use_at_hit = 0;
    Frame();
    EXPECT_FLOAT_EQ(Attack(0).time->GetTime(), Clock::STEP * 0.3f);
    battle.in_attack[0] = eAreaType::None;
    Frame();
    EXPECT_FLOAT_EQ(Attack(0).time->GetTime(), Clock::STEP * 1.3f);

    // The attacker never fears its own area.
    EXPECT_FALSE(views[0].Check(eCharaFlag::NowDangerArea));
}

TEST_F(CpuWarnAreaTest, ARunningSmashKeepsItsPlaceThroughAnAnimationChange) {
    views[0].Set(eCharaFlag::ChangeState, true);
    views[0].Set(eCharaFlag::Sumash, true);
    Frame();
    ASSERT_EQ(Attack(0).prim->getPrimType(), AppPrimitive::PrimitiveType::Capsule);
    EXPECT_EQ(Attack(0).prim->GetPos(), (Vector3{0.5f, 1, 0}));
    EXPECT_FLOAT_EQ(Attack(0).length, 6);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_GT(Attack(0).time->GetTime(), 0);

    views[0].pos = {-2, 0, 0};
    views[0].Set(eCharaFlag::ChangeAnim, true);
    views[0].Set(eCharaFlag::Sumash, true);
    Frame();
    EXPECT_EQ(Attack(0).prim->GetPos(), (Vector3{0.5f, 1, 0}));
    EXPECT_FLOAT_EQ(Attack(0).time->GetTime(), Clock::STEP);

    // A new state aims it again; a special turns the shape into its longer capsule.
    views[0].Set(eCharaFlag::ChangeState, true);
    views[0].Set(eCharaFlag::Special, true);
    Frame();
    EXPECT_EQ(Attack(0).type, eAreaType::Special);
    EXPECT_EQ(Attack(0).prim->GetPos(), (Vector3{-2, 1, 0}));
    EXPECT_EQ(Attack(0).GetCenterPos(), (Vector3{2, 1, 0}));

    // A hit on the attacker ends its attack.
    views[0].Set(eCharaFlag::HitDamage, true);
    Frame();
    EXPECT_EQ(Attack(0).prim, nullptr);
    EXPECT_EQ(Damage(0).level, eAreaLevel::Danger);
}

TEST_F(CpuWarnAreaTest, OnlyAMovingFighterLooksAhead) {
    views[0].Set(eCharaFlag::ChangeState, true);
    views[0].Set(eCharaFlag::Attack, true);
    views[1].pos = {6, 0, 0};
    uint64_t seen = FrameSeenBy1();
    EXPECT_FALSE(Has(seen, eCharaFlag::FutureWarnArea));

    // Drifting slowly toward it: 10 frames of 0.02 are too little to count as moving.
    views[1].vec = {-0.02f, 0, 0};
    views[0].Set(eCharaFlag::ChangeAnim, true);
    views[0].Set(eCharaFlag::Attack, true);
    seen = FrameSeenBy1();
    EXPECT_FALSE(Has(seen, eCharaFlag::FutureWarnArea));

    views[1].vec = {-0.3f, 0, 0};
    seen = FrameSeenBy1();
    EXPECT_TRUE(Has(seen, eCharaFlag::FutureWarnArea));
    EXPECT_FALSE(Has(seen, eCharaFlag::NowWarnArea));

    // Running away from it, nothing lies ahead.
    views[1].vec = {0.3f, 0, 0};
    seen = FrameSeenBy1();
    EXPECT_FALSE(Has(seen, eCharaFlag::FutureWarnArea));
}

TEST_F(CpuWarnAreaTest, AreasOfAFighterThatLeftAreClearedAndAbsentSidesSeeNothing) {
    views[1].pos = {2, 0, 0};
    views[0].Set(eCharaFlag::ChangeState, true);
    views[0].Set(eCharaFlag::Attack, true);
    views[2].pos = {2, 0, 0};
    manager.ExecWarnArea(views, battle);
    EXPECT_TRUE(views[1].Check(eCharaFlag::NowWarnArea));
    EXPECT_FALSE(views[2].Check(eCharaFlag::NowWarnArea));

    battle.active[0] = false;
    Frame();
    EXPECT_EQ(Attack(0).prim, nullptr);
    EXPECT_EQ(Attack(0).owner_id, Battle::OwnerId(0));
}

} // namespace
