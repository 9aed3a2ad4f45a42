/*
 * Checks the formulas that turn a hit into damage, knock-back and an effect position, against
 * numbers worked out by hand. Most knock-back tests take one standard blow from Hit, change the
 * few inputs they are about, and compare the vector that KnockBack returns through ExpectNear. The
 * constants are those a default AppBattleConstantParam holds, so changing a default there moves
 * the expected numbers here. An absent power or time in the result is an outcome of its own,
 * distinct from zero.
 */
#include <gtest/gtest.h>

#include <optional>

#include "battle/core/AppBattleConstantParam.h"
#include "battle/fighter/combat/AppHitReaction.h"

using AppAtkType::eDmgDirType;
using AppAtkType::eReactionId;
using namespace AppHitReaction;

namespace {

// The tolerance is absolute and applies to each component, which is why the expected vectors are
// written to five decimals.
void ExpectNear(Vector3 expected, Vector3 actual) {
    EXPECT_NEAR(expected.x, actual.x, 1e-4f);
    EXPECT_NEAR(expected.y, actual.y, 1e-4f);
    EXPECT_NEAR(expected.z, actual.z, 1e-4f);
}

/// A blow of 60 at 30 degrees for half a second on a weightless fighter at the origin, hit towards +x.
stKnockBackInput Hit(eReactionId react) {
    // Fields not set here keep their defaults, so atk_pos is the origin and there is no attacker
    // until a test gives one.
    stKnockBackInput in;
    in.info.React = react;
    in.info.KnockBackUpper = 30;
    in.info.KnockBackTime = 0.5f;
    in.info.KnockBackPower = 60;
    in.hp = 1000;
    in.hp_max = 1000;
    in.blow = 60;
    in.atk_dir = Vector3::RIGHT;
    return in;
}

} // namespace

TEST(HitReaction, TheDefenceCurveGivesTheDamageOfTheDefaultConstants) {
    const AppBattleConstantParam constants;
    struct Case {
        float attack, defence, rate, damage;
    };
    const Case cases[] = {
        {1000, 500, 1, 317.5f},                            // 0.273 per point above the defence
        {1000, 500, 1.5f, 476.25f}, {400, 500, 1, 175.3f}, // 0.057 less per point below it
        {500, 500, 1, 181},         {0, 10000, 2, 20},     // never below the least damage, which the rate still scales
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.damage, DefenceDamage(constants, c.attack, c.defence, constants.dmg_limit, c.rate), 1e-3f)
            << c.attack << " against " << c.defence;
    }
}

TEST(HitReaction, ACurveThatCannotBeComputedFallsBackToItsValueNearZero) {
    AppBattleConstantParam constants;
    constants.dmg_mula = -0.001f; // the logarithm of a negative number
    const float damage = DefenceDamage(constants, 1000, 500, constants.dmg_limit, 1);
    // The same 1000 against 500 gives 317.5 with the default constants; here it gives 181, the
    // value at equal attack and defence.
    EXPECT_NEAR(181, damage, 1e-3f);
}

TEST(HitReaction, KnockBackGrowsWithTheSquareOfTheBlowAndLiftsOnlyPastGravity) {
    const AppBattleConstantParam constants;
    struct Case {
        const char* what;
        float blow, weight, gravity;
        eDmgDirType dir_type;
        Vector3 atk_pos;
        std::optional<Vector3> attacker;
        Vector3 power;
    };
    // A blow of 60 gives a power of length 4, split at 30 degrees into 4 * cos 30 = 3.46410 and 4
    // * sin 30 = 2. A weight of 30 halves the blow, so the length drops to 1.
    const Case cases[] = {
        {"plain", 60, 0, 0, eDmgDirType::CharDir, {}, {}, {3.46410f, 2, 0}},
        {"half the blow, a quarter of the power", 60, 30, 0, eDmgDirType::CharDir, {}, {}, {0.86603f, 0.5f, 0}},
        {"a lift below gravity stays on the ground", 60, 0, 1.5f, eDmgDirType::CharDir, {}, {}, {3.46410f, 0, 0}},
        {"away from the attack's centre", 60, 0, 0, eDmgDirType::AtkCenter, {2, 0, 0}, {}, {-3.46410f, 2, 0}},
        {"away from the attacker", 60, 0, 0, eDmgDirType::CharaCenter, {}, Vector3{-3, 0, 0}, {3.46410f, 2, 0}},
        {"no attacker: towards -x", 60, 0, 0, eDmgDirType::CharaCenter, {}, {}, {-3.46410f, 2, 0}},
    };
    for (const Case& c : cases) {
        stKnockBackInput in = Hit(eReactionId::Blow);
        in.blow = c.blow;
        in.weight = c.weight;
        in.gravity_acc = c.gravity;
        in.info.DmgDirType = c.dir_type;
        in.atk_pos = c.atk_pos;
        in.attacker_pos = c.attacker;
        const stKnockBack out = KnockBack(constants, in);
        // Names the row in failures, which would otherwise point only at the lines inside
        // ExpectNear.
        SCOPED_TRACE(c.what);
        // Both are dereferenced below, so a missing one has to end the test here.
        ASSERT_TRUE(out.power && out.time);
        ExpectNear(c.power, *out.power);
        EXPECT_FLOAT_EQ(0.5f, *out.time);
    }
}

TEST(HitReaction, AnAttackThatGrowsWithDamageRaisesAngleTimeAndPowerByHpBand) {
    const AppBattleConstantParam constants;
    stKnockBackInput in = Hit(eReactionId::NockBack);
    in.info.bDamageRate = true;
    in.hp = 500; // V = 0.5, and the second band adds 0.3
    const stKnockBack out = KnockBack(constants, in);
    // The length is 4 * 1.3 = 5.2, so x is 5.2 * cos 35 and y is 5.2 * sin 35.
    ExpectNear({4.25959f, 2.98259f, 0}, *out.power); // 35 degrees, times 1.3
    EXPECT_FLOAT_EQ(0.75f, *out.time);

    // The bands run from nearly full health to none: 900 of 1000 falls in the first, 500 above in
    // the second, 100 in the third, and exactly 0 has the fourth to itself.
    EXPECT_FLOAT_EQ(constants.dmg_blow_rate1, DamageRateBonus(constants, in.info, 900, 1000));
    EXPECT_FLOAT_EQ(constants.dmg_blow_rate3, DamageRateBonus(constants, in.info, 100, 1000));
    EXPECT_FLOAT_EQ(constants.dmg_blow_rate4, DamageRateBonus(constants, in.info, 0, 1000));
}

TEST(HitReaction, PullsStopWithinTheirRange) {
    const AppBattleConstantParam constants;
    stKnockBackInput in = Hit(eReactionId::DragIn);
    in.info.DragRange = 1;
    in.attacker_pos = Vector3{4, 0, 0};
    in.atk_pos = {3, 0, 0};
    stKnockBack out = KnockBack(constants, in);
    // The pull goes to the attack's centre at 3, not to the attacker at 4, and stops the range of
    // 1 short of it: 3 - 1 = 2.
    ExpectNear({2, 0, 0}, *out.power);

    in.atk_pos = {0.5f, 0, 0};
    out = KnockBack(constants, in);
    // At 0.5 the fighter is already inside the range of 1, so there is no reaction at all, not one
    // of zero power.
    EXPECT_FALSE(out.power || out.time);

    in = Hit(eReactionId::DragInNew);
    in.info.DragRange = 0.5f;
    in.info.ForcedMoveRate = 0.5f;
    in.atk_pos = {2, 0, 0};
    // A zero move is still a present value: it stands for an attacker that did not move, unlike
    // the empty optional below.
    in.attacker_prev_move = Vector3::ZERO;
    out = KnockBack(constants, in);
    ExpectNear({8 * 0.5f / 30, 0, 0}, *out.power);
    ExpectNear({0.5f, 0, 0}, *out.forced_move_offset); // never more than half a unit a hit
    EXPECT_FLOAT_EQ(0, *out.time);

    in.attacker_prev_move.reset(); // without an attacker a new pull has nowhere to go
    EXPECT_FALSE(KnockBack(constants, in).power);
}

TEST(HitReaction, AReflectionBouncesBackNoFlatterThanItsAngle) {
    const AppBattleConstantParam constants;
    stKnockBackInput in = Hit(eReactionId::BlowReflect_Y);
    in.prev_pos = {1, 1, 0}; // came down from the upper right
    // The path is mirrored in y and x runs on: coming in along (-1, -1) it leaves along (-1, 1),
    // with the full 60 as its length, 60 * cos 45 = 42.42641.
    ExpectNear({-42.42641f, 42.42641f, 0}, *KnockBack(constants, in).power);

    in.prev_pos = {1, 0, 0}; // came flat: raised to 30 degrees
    ExpectNear({-51.96152f, 30, 0}, *KnockBack(constants, in).power);

    in.prev_pos = {0, 1, 0}; // came straight down: tipped away from the facing
    const Vector3 power = *KnockBack(constants, in).power;
    EXPECT_LT(power.x, 0);
    EXPECT_NEAR(60, power.Length(), 1e-3f);
}

TEST(HitReaction, TheFinishingBlowAndTheHitEffectPlace) {
    const AppBattleConstantParam constants;
    // The vector has length 4 and rises at 27 degrees; a blow to the left only flips the sign of
    // x.
    ExpectNear({3.56403f, 1.81596f, 0}, FinishingBlow(constants, Vector3::RIGHT, 30));
    ExpectNear({-3.56403f, 1.81596f, 0}, FinishingBlow(constants, Vector3::LEFT, 30));
    // The effect lies four fifths of the way from the first point to the second.
    ExpectNear({0.8f, 1.8f, 0}, HitEffectPos({0, 1, 0}, {1, 2, 0}, {}));
}
