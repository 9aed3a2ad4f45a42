/*
 * Checks how attacks find their victims in a battle, from the shapes and timers of single
 * primitives to the table of attack types. Attack and damage primitives are registered for one
 * pass; Execution tests them against each other, writes each hit into both partners and empties
 * its tables. What it wrote stays until the owners clear it, so a caller registers again every
 * frame but reads and clears hits at its own pace. The manager is a single shared instance that
 * also hands out attack ids, so tests delete it to start from a known state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "anim/seq3d/App3DAnimationSequenceScriptable.h"
#include "base/Hash.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/hit/AppAtkType.h"
#include "engine/Clock.h"
#include "engine/scene/Transform.h"
#include "framework/object/vqResource.h"

namespace {

using AppAtkType::AppAtkTypeInfoListScriptble;
using AppAtkType::eReactionId;

// A bit above the small numbers used for fighters, joined to an index with |. Stage object 2
// therefore has another owner id than fighter 2 and can hit it.
constexpr int STAGE_OBJECT = 0x10000;
// The literal is too large for an int, so it is cast; the result is negative and equals no
// fighter's number.
constexpr int NO_OWNER = static_cast<int>(0x80000000u);

// With the default radius here and in Body, two spheres touch when their centres are exactly 1
// apart. Many positions below are chosen around that distance.
std::shared_ptr<AppAtkPrim> Strike(int owner, int group, Vector3 pos, float r = 0.5f) {
    auto atk = Make<AppAtkPrim>(owner, group);
    atk->CreateSphere(pos, r);
    return atk;
}

std::shared_ptr<AppDmgPrim> Body(int owner, int group, Vector3 pos, float r = 0.5f) {
    auto dmg = Make<AppDmgPrim>(owner, group);
    dmg->CreateSphere(pos, r);
    return dmg;
}

// Reads the hits through the public accessors in list order, so a comparison checks the order and
// repeated entries as well as the members.
std::vector<std::shared_ptr<AppAtkPrim>> Listed(const AppDmgPrim& dmg) {
    std::vector<std::shared_ptr<AppAtkPrim>> listed;
    for (int i = 0; i < dmg.GetHitNum(); ++i) listed.push_back(dmg.GetHitAtkPrim(i));
    return listed;
}

class HitManager : public testing::Test {
protected:
    // The reference below is bound anew for each test, to an instance that this deletion makes
    // fresh. Tables, ids and a disposed state thus never pass from one test to the next.
    ~HitManager() override { AppAtHitManager::DeleteInstance(); }

    AppAtHitManager& hits = AppAtHitManager::GetInstance();
};

TEST_F(HitManager, PairsByOwnerGroupAndShape) {
    struct Case {
        std::string name;
        int atk_owner, atk_group;
        int dmg_owner, dmg_group;
        Vector3 dmg_pos;
        bool hit;
    };
    // At 0.8 the spheres overlap, so owner and group alone decide the cases placed here. One owner
    // never hits itself, and two equal groups spare each other unless the group is 0, which stands
    // for no group.
    const Vector3 near{0.8f, 0, 0};
    const std::vector<Case> cases = {
        {"another fighter", 0, 0, 1, 0, near, true},
        {"its own owner", 2, 0, 2, 0, near, false},
        {"its own owner, whatever the groups", 2, 3, 2, 4, near, false},
        {"one group", 0, 3, 1, 3, near, false},
        {"a group against none", 0, 3, 1, 0, near, true},
        {"none against a group", 0, 0, 1, 3, near, true},
        {"two groups", 0, 3, 1, 4, near, true},
        {"a stage gimmick against a fighter", STAGE_OBJECT | 2, 0, 2, 0, near, true},
        {"an item of no owner against anyone", NO_OWNER, 0, 0, 0, near, true},
        {"shapes that touch", 0, 0, 1, 0, {1, 0, 0}, true},
        {"shapes apart", 0, 0, 1, 0, {1.01f, 0, 0}, false},
    };
    // The manager is shared by all cases. That works because each pass empties the tables and each
    // case makes its own primitives, so no earlier hit is left in a list.
    for (const Case& c : cases) {
        const auto atk = Strike(c.atk_owner, c.atk_group, {0, 0, 0});
        const auto dmg = Body(c.dmg_owner, c.dmg_group, c.dmg_pos);
        ASSERT_TRUE(hits.RegistAtkPrim(atk));
        ASSERT_TRUE(hits.RegistDmgPrim(dmg));
        hits.Execution();
        EXPECT_EQ(dmg->GetHitNum(), c.hit ? 1 : 0) << c.name;
        // An empty list answers null for its first entry, so the cases without a hit need no check
        // of their own.
        EXPECT_EQ(dmg->GetHitAtkPrim(0), c.hit ? atk : nullptr) << c.name;
        EXPECT_EQ(atk->GetDmgPrim(), c.hit ? dmg : nullptr) << c.name;
    }
}

TEST_F(HitManager, SkipsPrimitivesWithoutAShapeAndTestsCapsulesAgainstSpheres) {
    const auto bare_atk = Make<AppAtkPrim>(0, 0);
    const auto bare_dmg = Make<AppDmgPrim>(1, 0);
    const auto sword = Make<AppAtkPrim>(0, 0);
    // Turned a quarter about y, the forward axis points along +x: the blade reaches the body two units away.
    sword->CreateCapsule({0, 0, 0}, {0, 90, 0}, 0.2f, 2);
    // The blade starts at its position and ends at x = 2; this body begins there, and the blade's
    // radius makes them overlap. A capsule centred on its position would end at x = 1 and miss.
    const auto body = Body(1, 0, {2.5f, 0, 0});
    // It lies right at the blade's start and would be hit if it still had a shape. Dispose takes
    // that away, which leaves it like the bare ones.
    const auto disposed = Body(1, 0, {0, 0, 0});
    disposed->Dispose();

    for (const auto& atk : {bare_atk, sword}) hits.RegistAtkPrim(atk);
    for (const auto& dmg : {bare_dmg, body, disposed}) hits.RegistDmgPrim(dmg);
    hits.Execution();

    EXPECT_EQ(Listed(*body), std::vector{sword});
    EXPECT_EQ(bare_dmg->GetHitNum(), 0);
    EXPECT_EQ(disposed->GetHitNum(), 0);
    EXPECT_EQ(disposed->GetHitAtkPrim(0), nullptr);
    EXPECT_EQ(bare_atk->GetDmgPrim(), nullptr);
    EXPECT_EQ(sword->GetDmgPrim(), body);
}

TEST_F(HitManager, ListsHitsInRegistrationOrderAndKeepsTheLastVictim) {
    // One attack over three bodies: each lists it, and it names the last registered.
    const auto sweep = Strike(0, 0, {0, 0, 0}, 3);
    const std::vector bodies = {Body(1, 0, {1, 0, 0}), Body(2, 0, {-1, 0, 0}), Body(3, 0, {0, 1, 0})};
    hits.RegistAtkPrim(sweep);
    for (const auto& body : bodies) hits.RegistDmgPrim(body);
    hits.Execution();
    for (const auto& body : bodies) EXPECT_EQ(Listed(*body), std::vector{sweep});
    EXPECT_EQ(sweep->GetDmgPrim(), bodies[2]);

    // Twelve attacks on one body: the first ten stay, in order; one registered twice is listed twice.
    const auto target = Body(1, 0, {0, 0, 0});
    std::vector<std::shared_ptr<AppAtkPrim>> attacks;
    for (int i = 0; i < 12; ++i) attacks.push_back(Strike(0, 0, {0, 0, 0}));
    // The first attack is registered here and again in the loop, so 13 entries meet the body. The
    // list takes attack 0 twice and then attacks 1 to 8, which fills its ten places; the rest are
    // dropped.
    hits.RegistAtkPrim(attacks[0]);
    for (const auto& atk : attacks) hits.RegistAtkPrim(atk);
    hits.RegistDmgPrim(target);
    hits.Execution();
    std::vector expected = {attacks[0]};
    expected.insert(expected.end(), attacks.begin(), attacks.begin() + 9);
    EXPECT_EQ(Listed(*target), expected);
    // An index one past the last place or below 0 answers null and reads nothing outside the list.
    EXPECT_EQ(target->GetHitAtkPrim(AppDmgPrim::HitAtkPrimMax), nullptr);
    EXPECT_EQ(target->GetHitAtkPrim(-1), nullptr);
}

TEST_F(HitManager, LeavesTheListsToTheirOwners) {
    // A list that nobody reads gathers hits over frames until it is full, as a search sphere's does.
    const auto search = Body(1, 0, {0, 0, 0}, 1.25f);
    const auto jab = Strike(0, 0, {1, 0, 0});
    for (int frame = 0; frame < 12; ++frame) {
        // Both have to be registered in every round, since the pass empties its tables; only the
        // victim's list lasts. The count goes from 1 to 10 in the first ten rounds and stays there
        // for the last two.
        hits.RegistAtkPrim(jab);
        hits.RegistDmgPrim(search);
        hits.Execution();
        EXPECT_EQ(search->GetHitNum(), std::min(frame + 1, AppDmgPrim::HitAtkPrimMax)) << "frame " << frame;
    }
    search->ClearHitAtkPrim();
    EXPECT_EQ(search->GetHitNum(), 0);
    EXPECT_EQ(search->GetHitAtkPrim(0), nullptr);

    // Nor does the pass forget whom an attack last reached.
    hits.RegistAtkPrim(jab);
    // The attack goes through this pass with no body registered and still names its old victim. An
    // owner that wants to see only new hits must set the victim to null itself, as below.
    hits.Execution();
    EXPECT_EQ(jab->GetDmgPrim(), search);
    jab->SetDmgPrim(nullptr);
    EXPECT_EQ(jab->GetDmgPrim(), nullptr);
}

TEST_F(HitManager, RegistersIntoFixedTablesThatThePassEmpties) {
    // The bodies stand 100 units apart, starting at x = 100, so no attack at the origin reaches
    // them. The passes below are only there to empty the tables.
    const auto far_away = [](int i) { return Body(1, 0, {100.0f * float(i + 1), 0, 0}); };
    for (int i = 0; i < AppAtHitManager::AtkPrimMax; ++i) EXPECT_TRUE(hits.RegistAtkPrim(Strike(0, 0, {}))) << i;
    // A full table refuses the newcomer and returns false; it neither grows nor drops an earlier
    // entry.
    EXPECT_FALSE(hits.RegistAtkPrim(Strike(0, 0, {})));
    for (int i = 0; i < AppAtHitManager::DmgPrimMax; ++i) EXPECT_TRUE(hits.RegistDmgPrim(far_away(i))) << i;
    EXPECT_FALSE(hits.RegistDmgPrim(far_away(0)));
    EXPECT_FALSE(hits.RegistAtkPrim(nullptr));
    EXPECT_FALSE(hits.RegistDmgPrim(nullptr));

    // Without a pass, as outside the fight, the tables stay full; a pass or a clear empties them.
    hits.Execution();
    EXPECT_TRUE(hits.RegistAtkPrim(Strike(0, 0, {})));
    EXPECT_TRUE(hits.RegistDmgPrim(far_away(0)));
    hits.ClearRegist();
    // One attack was registered just before the clear. Had it stayed, the last round of this loop
    // would find no place.
    for (int i = 0; i < AppAtHitManager::AtkPrimMax; ++i) EXPECT_TRUE(hits.RegistAtkPrim(Strike(0, 0, {})));

    // Once disposed, nothing registers and the pass does nothing.
    const auto body = Body(1, 0, {0, 0, 0});
    // Disposing differs from clearing: the manager accepts nothing from here on, although the
    // instance still exists and can be called.
    hits.Dispose();
    EXPECT_FALSE(hits.RegistAtkPrim(Strike(0, 0, {})));
    EXPECT_FALSE(hits.RegistDmgPrim(body));
    hits.Execution();
    EXPECT_EQ(body->GetHitNum(), 0);
}

TEST_F(HitManager, CountsAttackIdsFromZeroInEachBattle) {
    EXPECT_EQ(hits.AddNewAttackId(), 0);
    EXPECT_EQ(hits.AddNewAttackId(), 1);
    // Ids are unique only between two clears. After this one, 0 and 1 are handed out again, so an
    // id remembered from before could match a new attack.
    hits.ClearNewAttackId();
    EXPECT_EQ(hits.AddNewAttackId(), 0);
    EXPECT_EQ(hits.AddNewAttackId(), 1);

    AppAtHitManager::DeleteInstance();
    // The fixture's reference still names the deleted instance, so the new one needs a reference
    // of its own.
    AppAtHitManager& next = AppAtHitManager::GetInstance();
    EXPECT_EQ(next.AddNewAttackId(), 0);
    EXPECT_TRUE(next.RegistAtkPrim(Strike(0, 0, {})));
}

TEST_F(HitManager, KeepsHitsReadableAfterTheirOwnersHaveGone) {
    struct Case {
        std::string name;
        bool attacker_goes, victim_goes, root_goes;
    };
    const std::vector<Case> cases = {
        {"the projectile is recycled before the pass", true, false, false},
        {"the projectile and its model are gone", true, false, true},
        {"the victim is gone before the projectile reads its hit", false, true, false},
        {"both are gone", true, true, true},
    };
    for (const Case& c : cases) {
        auto root = SceneObject::Create("Shot");
        auto shot = Strike(0, 0, {0, 0, 0});
        shot->SetRootObject(root);
        shot->SetCalcDamage(25);
        auto body = Body(1, 0, {0.5f, 0, 0});
        // Weak pointers watch whether the primitives are freed without keeping them alive
        // themselves.
        const std::weak_ptr<AppAtkPrim> shot_alive = shot;
        const std::weak_ptr<AppDmgPrim> body_alive = body;
        hits.RegistAtkPrim(shot);
        hits.RegistDmgPrim(body);
        // From here the manager's table holds the only strong reference to the shot, and after the
        // pass the victim's list does. So a projectile may drop its primitive right after
        // registering it.
        if (c.attacker_goes) shot = nullptr;
        if (c.root_goes) DestroyImmediate(root);
        hits.Execution();

        if (body) {
            // This strong reference ends with the block. It must be gone before the checks on
            // freeing below, or the shot would still be alive there.
            const std::shared_ptr<AppAtkPrim> hit = body->GetHitAtkPrim(0);
            ASSERT_TRUE(hit) << c.name;
            EXPECT_EQ(hit->GetCalcDamage(), 25) << c.name;
            // Once its object is destroyed, the root reads as null, while the damage stored in the
            // attack can still be read.
            EXPECT_EQ(hit->GetRootObject() == nullptr, c.root_goes) << c.name;
        }
        // An attack holds its victim only weakly. With the body gone, GetDmgPrim answers null,
        // which the next line compares with the emptied pointer.
        if (c.victim_goes) body = nullptr;
        if (shot) EXPECT_EQ(shot->GetDmgPrim(), body) << c.name;

        // Whoever has gone is freed once the lists that named it are emptied: the two never hold each other.
        if (body) body->ClearHitAtkPrim();
        // The pass has already let go of its tables, so after the list is cleared only this test's
        // own pointers count. If attack and victim held each other strongly, neither would ever be
        // freed.
        EXPECT_EQ(shot_alive.expired(), shot == nullptr) << c.name;
        EXPECT_EQ(body_alive.expired(), body == nullptr) << c.name;
        if (root) DestroyImmediate(root);
    }
}

TEST(AttackPrimitive, StartsAsAnUnspentTwoDimensionalHit) {
    const AppAtkPrim atk(3, 7);
    EXPECT_EQ(atk.GetOwnerId(), 3);
    EXPECT_EQ(atk.GetGroupId(), 7);
    EXPECT_EQ(atk.GetAtkDir(), Vector3::RIGHT);
    EXPECT_EQ(atk.GetCalcDamage(), 0);
    EXPECT_EQ(atk.GetCalcBlow(), 1);
    EXPECT_EQ(atk.GetAtkRate(), 1);
    EXPECT_EQ(atk.GetOverLapAtkRate(), 0);
    EXPECT_TRUE(atk.Is2DHit());
    EXPECT_FALSE(atk.IsActive());
    EXPECT_FALSE(atk.IsFinish());
    EXPECT_FALSE(atk.IsForcedHitDir_AtkDir());
    // This is the value before any shape exists. Creating a sphere sets the length to 0, as the
    // next test shows.
    EXPECT_EQ(atk.GetLength(), 0.1f);
    EXPECT_EQ(atk.GetPos(), Vector3::ZERO);
    // Without a shape the answer is the origin, and no victim is needed for it.
    EXPECT_EQ(atk.GetHitPos(nullptr), Vector3::ZERO);
}

TEST(AttackPrimitive, ReplacesItsShapeAndFindsWhereItTouches) {
    const auto atk = Make<AppAtkPrim>(0, 0);
    atk->CreateSphere({0, 0, 0}, 1);
    EXPECT_EQ(atk->GetLength(), 0);
    const auto body = Body(1, 0, {3, 0, 0}, 1);
    // The spheres end at x = 1 and begin at x = 2, so they don't even touch. The answer is the
    // point of the body nearest to the attack, at 3 - 1 = 2.
    const Vector3 touch = atk->GetHitPos(body.get());
    EXPECT_NEAR(touch.x, 2, 1e-5f);

    // This replaces the sphere made above. The direction of a capsule is as long as the capsule
    // itself, hence 2 and not 1 in the checks below.
    atk->CreateCapsule({1, 2, 0}, {-90, 0, 0}, 0.3f, 2);
    ASSERT_EQ(atk->GetPrim()->getPrimType(), AppPrimitive::PrimitiveType::Capsule);
    // Pitched up a quarter, the forward axis points along +y.
    EXPECT_NEAR(atk->GetDir().y, 2, 1e-5f);
    EXPECT_NEAR(atk->GetDir().z, 0, 1e-5f);
    EXPECT_EQ(atk->GetLength(), 2);
    EXPECT_EQ(atk->GetPrim()->GetRange(), 0.3f);

    atk->Dispose();
    EXPECT_EQ(atk->GetPrim(), nullptr);
    EXPECT_EQ(atk->GetHitPos(body.get()), Vector3::ZERO);
}

TEST(AttackPrimitive, CopiesTheSettingsOfTheAttackThatHit) {
    const auto body = Body(1, 0, {0, 0, 0});
    AppAtkPrim hit(2, 5);
    hit.CreateSphere({4, 5, 6}, 0.7f);
    hit.SetAtkDir(Vector3::UP);
    hit.SetUniqueID(42);
    // The value needs more than 32 bits, so a copy through a narrower type would lose it.
    hit.SetActionID(0x70000000000);
    hit.SetAtkRate(1.5f);
    hit.SetAtkType(StringHash("Atk_Kick"));
    hit.SetOverLapAtkRate(0.25f);
    hit.SetFinish(true);
    hit.SetCategory(12);
    hit.SetLocalPos({1, 1, 1});
    hit.SetCalcDamage(80);
    hit.SetDmgPrim(body);

    AppAtkPrim kept(0, 0);
    // Given a victim beforehand, so that the copy can be seen to clear it and not merely to leave
    // it out.
    kept.SetDmgPrim(body);
    // Copy writes from the object it is called on into its argument. Settings go across, but the
    // victim, the local position and the worked-out damage do not, and a target without a shape
    // stays without one.
    hit.Copy(&kept);
    EXPECT_EQ(kept.GetOwnerId(), 2);
    EXPECT_EQ(kept.GetGroupId(), 5);
    EXPECT_EQ(kept.GetAtkDir(), Vector3::UP);
    EXPECT_EQ(kept.GetUniqueId(), 42);
    EXPECT_EQ(kept.GetActionId(), 0x70000000000);
    EXPECT_EQ(kept.GetAtkRate(), 1.5f);
    EXPECT_EQ(kept.GetAtkType(), StringHash("Atk_Kick"));
    EXPECT_EQ(kept.GetOverLapAtkRate(), 0.25f);
    EXPECT_TRUE(kept.IsFinish());
    EXPECT_TRUE(kept.Is2DHit());
    EXPECT_EQ(kept.GetCategory(), 12);
    EXPECT_EQ(kept.GetDmgPrim(), nullptr);
    EXPECT_EQ(kept.GetLocalPos(), Vector3::ZERO);
    EXPECT_EQ(kept.GetCalcDamage(), 0);
    EXPECT_EQ(kept.GetPrim(), nullptr);
    hit.Copy(nullptr);

    // The shape changes only when the kept one is of the other kind, and then only into a sphere.
    struct Case {
        std::string name;
        bool hit_is_sphere, kept_is_sphere;
        Vector3 kept_pos;
    };
    // The attack that hit lies at {4, 5, 6} and the kept one at {9, 9, 9}, so the position
    // afterwards tells whose shape remained. The result is a capsule only where both were
    // capsules.
    const std::vector<Case> cases = {
        {"sphere into capsule becomes that sphere", true, false, {4, 5, 6}},
        {"sphere into sphere stays", true, true, {9, 9, 9}},
        {"capsule into sphere stays", false, true, {9, 9, 9}},
        {"capsule into capsule stays", false, false, {9, 9, 9}},
    };
    const auto shape = [](AppAtkPrim& prim, bool sphere, Vector3 pos, float r) {
        sphere ? prim.CreateSphere(pos, r) : prim.CreateCapsule(pos, {}, r, 1);
    };
    for (const Case& c : cases) {
        AppAtkPrim from(0, 0), into(0, 0);
        shape(from, c.hit_is_sphere, {4, 5, 6}, 0.7f);
        shape(into, c.kept_is_sphere, {9, 9, 9}, 0.1f);
        from.Copy(&into);
        EXPECT_EQ(into.GetPos(), c.kept_pos) << c.name;
        EXPECT_EQ(into.GetPrim()->getPrimType() == AppPrimitive::PrimitiveType::Sphere,
                  c.hit_is_sphere || c.kept_is_sphere)
            << c.name;
    }
}

TEST(AttackPrimitive, TimesItsRehitsInIntervalsOfAtLeastAFrame) {
    // Asked for less than a frame, an interval lasts a frame; set directly, it lasts what it is told.
    AppAtkPrim atk(0, 0);
    atk.InitializeTimer(0.01f, vqSpeedRate::eType::Anything);
    atk.UpdateTimer();
    // The 0.01 asked for is raised to one step, about 0.033, so a single update ends exactly one
    // interval.
    EXPECT_NEAR(atk.GetTime(), Clock::STEP, 1e-7f);
    EXPECT_TRUE(atk.IsEndTime());
    EXPECT_EQ(atk.GetOverlapTimeCount(0), 1);
    atk.SetEndTime(0.01f);
    // Set directly, 0.01 is not raised: 0.033 / 0.01 gives 3 whole intervals.
    EXPECT_EQ(atk.GetOverlapTimeCount(0), 3);

    // Without an interval the attack never ends its time, however long it lasts.
    atk.InitializeTimer(0, vqSpeedRate::eType::Anything);
    for (int frame = 0; frame < 90; ++frame) atk.UpdateTimer();
    EXPECT_FALSE(atk.IsEndTime());
    EXPECT_EQ(atk.GetOverlapTimeCount(0), 0);

    // The timer runs at its own time scale: 0.35 s in one frame.
    atk.InitializeTimer(0.1f, vqSpeedRate::eType::Enemy);
    // The rate is chosen so that step times rate is 0.35. Rates are shared by the whole program,
    // so they are put back right after the update; otherwise later timers would run too fast.
    vqSpeedRate::SetRate(vqSpeedRate::eType::Enemy, 0.35f / Clock::STEP);
    atk.UpdateTimer();
    vqSpeedRate::Initialize();
    EXPECT_NEAR(atk.GetTime(), 0.35f, 1e-6f);
    EXPECT_TRUE(atk.IsEndTime());
    // The intervals end at 0.1, 0.2 and 0.3, so 0.35 holds three of them. Only one of these ends
    // lies beyond 0.2, hence the 1 below.
    EXPECT_EQ(atk.GetOverlapTimeCount(0), 3);
    EXPECT_EQ(atk.GetOverlapTimeCount(0.2f), 1);
    // Takes off all whole intervals and keeps the rest: 0.35 - 0.3 = 0.05. The rest counts towards
    // the next interval, so a long frame does not shift the rhythm.
    atk.NextCount();
    EXPECT_NEAR(atk.GetTime(), 0.05f, 1e-6f);
    atk.ClearTime();
    EXPECT_EQ(atk.GetTime(), 0);

    // Intervals that can't be counted off leave the timer as it is, rather than counting for ever.
    for (const float interval : {-0.1f, 1e-12f}) {
        atk.InitializeTimer(0.1f, vqSpeedRate::eType::Enemy);
        vqSpeedRate::SetRate(vqSpeedRate::eType::Enemy, 1 / Clock::STEP);
        atk.UpdateTimer();
        vqSpeedRate::Initialize();
        atk.SetEndTime(interval);
        EXPECT_GE(atk.GetOverlapTimeCount(0), 0) << interval;
        atk.NextCount();
        EXPECT_LE(atk.GetTime(), 1) << interval;
    }
}

TEST(AttackPrimitive, HitsEachVictimOncePerIdUnlessItsIntervalRenewsTheId) {
    // A lasting attack as its owners drive it for a second: advance, renew the id once an interval has passed,
    // register. The victim counts one hit per id: the first touch, then one for each interval that ends.
    struct Case {
        std::string name;
        float interval;
        size_t hits;
    };
    // Over 30 frames, 0.1 gives the first touch and ten intervals, 0.5 the first touch and two. At
    // 0.01 the interval is one frame and already ends before the first registration, so the first
    // id is never used: 30 hits and not 31.
    const std::vector<Case> cases = {
        {"once", 0, 1},
        {"every tenth of a second", 0.1f, 11},
        {"every frame, when asked for less", 0.01f, 30},
        {"every half second", 0.5f, 3},
    };
    for (const Case& c : cases) {
        // No fixture stands behind this test, so it clears away any earlier instance itself, and
        // does so for each case.
        AppAtHitManager::DeleteInstance();
        AppAtHitManager& hits = AppAtHitManager::GetInstance();
        const auto burst = Strike(STAGE_OBJECT, 0, {0, 0, 0});
        burst->SetUniqueID(hits.AddNewAttackId());
        burst->InitializeTimer(c.interval, vqSpeedRate::eType::Anything);
        const auto body = Body(1, 0, {0.5f, 0, 0});
        // A set, because the burst touches the body in every frame: hits with an id already taken
        // add nothing, as a victim would ignore them.
        std::set<int> taken;
        for (int frame = 0; frame < Clock::STEPS_PER_SECOND; ++frame) {
            burst->UpdateTimer();
            // The renewal comes before the registration, so the pass in this frame already carries
            // the new id.
            if (burst->IsEndTime()) {
                burst->SetUniqueID(hits.AddNewAttackId());
                burst->NextCount();
            }
            hits.RegistAtkPrim(burst);
            hits.RegistDmgPrim(body);
            hits.Execution();
            // The list points to the attack and does not store its id, so the id has to be read
            // before the next renewal.
            for (int i = 0; i < body->GetHitNum(); ++i) taken.insert(body->GetHitAtkPrim(i)->GetUniqueId());
            // Without this, an entry from an earlier frame would pass for a hit of the current
            // one.
            body->ClearHitAtkPrim();
        }
        EXPECT_EQ(taken.size(), c.hits) << c.name;
    }
}

TEST(HitManagerSpace, CarriesLocalShapesIntoTheirRootsSpace) {
    const Ref<SceneObject> root = SceneObject::Create("Fighter");
    root->GetTransform()->SetPosition({10, 0, 0});
    root->GetTransform()->SetEulerAngles({0, 90, 0});
    // The scale is there to tell the two calculations apart: it stretches positions but must leave
    // directions at length 1.
    root->GetTransform()->SetLocalScale({2, 2, 2});

    struct Case {
        std::string name;
        Vector3 local, rot;
        Ref<SceneObject> parent;
        Vector3 position, direction;
    };
    const std::vector<Case> cases = {
        {"no root", {0, 0, 1}, {0, 0, 0}, nullptr, {0, 0, 1}, {0, 0, 1}},
        {"turned locally", {0, 0, 1}, {0, 90, 0}, nullptr, {1, 0, 0}, {1, 0, 0}},
        {"in the root's space", {0, 0, 1}, {0, 0, 0}, root, {12, 0, 0}, {1, 0, 0}},
        {"turned, then in the root's space", {0, 1, 0}, {90, 0, 0}, root, {12, 0, 0}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        // The direction is worked out from the same input as the position, but without the root's
        // place and scale.
        const Vector3 position = AppAtHitManager::CalculateWorldPosition(c.local, c.rot, c.parent);
        const Vector3 direction = AppAtHitManager::CalculateWorldDirection(c.local, c.rot, c.parent);
        EXPECT_LT(Distance(position, c.position), 1e-5f) << c.name;
        EXPECT_LT(Distance(direction, c.direction), 1e-5f) << c.name;
    }
    Destroy(root);
}

TEST(AttackTypes, AnswerARecordOrTheEmptyOne) {
    const Ref<AppAtkTypeInfoListScriptble> list =
        vqResource::Load<AppAtkTypeInfoListScriptble>("Battle/AtkTypeInfoList_Common");
    ASSERT_TRUE(list);
    ASSERT_GT(list->GetLength(), 0);

    const AppAtkType::stAtkTypeInfo kick = list->GetInfoByHash(StringHash("Atk_Kick"));
    EXPECT_EQ(kick.Name, "Atk_Kick");
    EXPECT_EQ(kick.React, eReactionId::Blow);
    // Lookup by name and by hash must lead to the same record, since commands carry the hash and
    // code may use the name.
    EXPECT_EQ(list->GetInfo("Atk_Kick").Hash, kick.Hash);
    EXPECT_EQ(list->GetInfo(0).Name, list->m_AtkTypeInfoList[0].Name);
    // The grab that opens a grapple and the spikes of a floor are named by the battle, not by content.
    EXPECT_EQ(list->GetInfoByHash(0x77037BC7).Name, "GrappleStart");
    EXPECT_EQ(list->GetInfoByHash(0x2F51B772).Name, "Stage_Damage");

    // A miss answers the empty record, which sends the fighter on to its own list.
    for (const AppAtkType::stAtkTypeInfo& miss :
         {list->GetInfoByHash(StringHash("nobody's")), list->GetInfo("nobody's"), list->GetInfo(-1),
          list->GetInfo(list->GetLength()), AppAtkTypeInfoListScriptble().GetInfo(0)}) {
        // A hash of 0 marks the empty record, so callers can tell a miss by it, as the next test
        // does.
        EXPECT_EQ(miss.Hash, 0);
        EXPECT_EQ(miss.React, eReactionId::None);
        EXPECT_TRUE(miss.Name.empty());
    }
    EXPECT_EQ(AppAtkTypeInfoListScriptble().GetLength(), 0);
}

TEST(AttackTypes, CoverEveryHitBoxOfTheSharedSequences) {
    const Ref<AppAtkTypeInfoListScriptble> list =
        vqResource::Load<AppAtkTypeInfoListScriptble>("Battle/AtkTypeInfoList_Common");
    ASSERT_TRUE(list);
    for (const std::string sequence : {"Sequences/Punch", "Sequences/Kick"}) {
        const auto asset = vqResource::Load<App3DAnimationSequenceScriptable>(sequence);
        ASSERT_TRUE(asset) << sequence;
        int boxes = 0;
        for (const auto& command : asset->SEQUENCES) {
            // Only hit box commands carry an attack type in this parameter, so the others are
            // passed over.
            if (command.COMMAND != eCommand::Athit) continue;
            ++boxes;
            EXPECT_NE(list->GetInfoByHash(command.i_prm2).Hash, 0) << sequence;
        }
        // Without this count, a sequence that held no hit box at all would pass with nothing
        // checked.
        EXPECT_GT(boxes, 0) << sequence;
    }
}

} // namespace
