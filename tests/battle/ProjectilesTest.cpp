/*
 * Drives the projectile pool with a scripted battle in place of the real one, then loads the
 * shipped projectile list and fires rows from it. Most tests fill a list with hand-made rows, fire
 * by row id and step frames in which the manager moves its bullets before the hit pass runs. Tests
 * of a single bullet's path or state skip that loop: they call StartAction once and then Execution
 * for each step. The scripted teams are plain data that a test changes between frames, and the
 * bullets read them through the view interface. The hit manager is a singleton, so the pool tests
 * delete it before and after each run to keep one test's shapes out of the next.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/Hash.h"
#include "base/Log.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/projectile/AppBulletAnimationObject.h"
#include "battle/projectile/AppBulletBattleView.h"
#include "battle/projectile/AppBulletManager.h"
#include "battle/projectile/AppBulletModel.h"
#include "engine/Clock.h"
#include "engine/animation/Clip.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/flow/vqApplicationManager.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "support/DrivenTest.h"

namespace {

using Move = AppBullet::eMoveType;
using Create = AppBullet::eCreateFlag;
using EventType = AppBullet::eEventType;

// The state that IsOutOfPlay counts as fallen, besides the `out` flag. The targeting test gives it
// to team 3 to take that team out of the choice.
constexpr int GAMEOVER_WAIT = 98;

/// Four teams standing where a test puts them.
class FakeBattle : public AppBulletBattleView {
public:
    // The defaults describe a team that is absent but otherwise able: not active, in group 0,
    // facing right and able to carry. A test therefore sets just what it is about.
    struct Team {
        bool active = false;
        Vector3 position;
        int state = 0;
        int group = 0;
        Vector3 front = Vector3::RIGHT;
        bool out = false;
        bool carries = true;
        Ref<SceneObject> spine;
    };

    bool IsActiveNet() const override { return net; }
    int GetControlTeamIndex() const override { return control; }
    bool IsActiveTeam(int team) const override { return teams.at(static_cast<size_t>(team)).active; }
    // The range check comes first because IsActiveTeam goes through `at`, which throws on an index
    // outside the four teams. An id of -1 thus gives false here, where the getters that use At
    // would throw.
    bool HasActiveFighter(int team) const override { return team >= 0 && team < 4 && IsActiveTeam(team); }
    int GetActiveMember(int /*team*/) const override { return 0; }
    Vector3 GetPlayerPosition(int team) const override { return At(team).position; }
    int GetCurState(int team) const override { return At(team).state; }
    int GetGroupId(int team) const override { return At(team).group; }
    Vector3 GetPlFront(int team) const override { return At(team).front; }
    // Returns the current position, so to a bullet no team has moved since the last frame.
    Vector3 GetPrevPos(int team) const override { return At(team).position; }
    Vector3 GetNoSeqMove(int /*team*/) const override { return Vector3::ZERO; }
    // The fixed rate of 1.5, damage of 12 and blow of 3 differ from the 1 and -1 that a bullet
    // without a thrower ends up with, so a test can tell whether the thrower was asked.
    float GetCharacterAtkRate(int /*team*/) const override { return 1.5f; }
    float CalculateAttackDamage(int /*team*/, int /*atk_type*/) const override { return 12; }
    float CalculateAttackBlow(int /*team*/, int /*atk_type*/) const override { return 3; }
    bool IsOutOfPlay(int team) const override { return At(team).out || At(team).state == GAMEOVER_WAIT; }
    Ref<SceneObject> GetFighterBone(int team, std::string_view /*bone*/) const override { return At(team).spine; }
    // The answer is team 1 whoever asks, which is also the team the homing test places as its
    // target.
    int SearchTarget(int /*team*/) const override { return 1; }
    // Records the report instead of sending it. The motion hash and change id are dropped, so
    // tests can check just the team, the team that was hit and the sequence index.
    void SendHitBullet(int team, int hit_owner, int seq_idx, int /*mot_hash*/, int /*mot_chg_id*/) override {
        sent.push_back({team, hit_owner, seq_idx});
    }
    // Carrying needs both an active fighter and the `carries` flag. The order matters:
    // HasActiveFighter turns down an index out of range before At could throw on it.
    bool CanCarryBullet(int team, int /*member*/) const override { return HasActiveFighter(team) && At(team).carries; }
    std::shared_ptr<const AppBattleSetting> GetSetting() const override { return setting; }
    AppCharacterCreater::Models GetRequestedCharacter(int /*team*/, int /*member*/) const override { return {}; }

    const Team& At(int team) const { return teams.at(static_cast<size_t>(team)); }
    Team& At(int team) { return teams.at(static_cast<size_t>(team)); }

    struct Sent {
        int team, hit_owner, seq_idx;
    };

    std::array<Team, 4> teams;
    bool net = false;
    int control = 0;
    std::vector<Sent> sent;
    // Present by default, since loading the list fails without a setting. One loading test clears
    // it to get that failure.
    std::shared_ptr<AppBattleSetting> setting = Make<AppBattleSetting>();
};

// The smallest row that can fire. Speed is in units a frame (0.5 for 4 frames gives 2), while life
// is in seconds. What f0 means depends on the move type: Stop ignores it and the beam test leaves
// it at 0. The radius of 0.5 is the base that the scale test multiplies.
AppBulletStatusInfo Row(int id, Move move, float speed, float life) {
    AppBulletStatusInfo row;
    row.Id = id;
    row.ActionType = move;
    row.f0 = speed;
    row.Life = life;
    row.PrimRadius = 0.5f;
    return row;
}

// The create flags are bit positions, not masks, so they must be shifted before they go into a
// row's Flag. CheckFlag, by contrast, takes the enumerator itself.
int Bit(Create flag) {
    return 1 << static_cast<int>(flag);
}

/// A pool with a list of rows, run frame by frame as the battle runs it: the projectiles, then the hit pass.
class Projectiles : public testing::Test {
protected:
    // Teams 0 and 1 are active, four units apart, with team 0 at the origin as the default
    // thrower. The list is handed over while still empty. Tests add rows to the same object
    // afterwards, and Fire finds them without another SetBulletData.
    Projectiles() {
        AppAtHitManager::DeleteInstance();
        battle->At(0).active = true;
        battle->At(1).active = true;
        battle->At(1).position = {4, 0, 0};
        manager->Initialize();
        manager->SetBulletData(list);
    }
    // The manager was given the list, so it is released before the list is destroyed.
    ~Projectiles() override {
        manager->Release();
        Destroy(list);
        AppAtHitManager::DeleteInstance();
    }

    // Makes a sphere of radius 0.5 that can be hit and keeps it in `bodies`, from where Frame
    // registers it anew each time. To take a body out of play, a test removes it from that vector.
    std::shared_ptr<AppDmgPrim> Body(int team, Vector3 pos) {
        auto body = Make<AppDmgPrim>(team, 0);
        body->CreateSphere(pos, 0.5f);
        bodies.push_back(body);
        return body;
    }

    /// One battle frame; returns the new attacks that reached the bodies. A victim takes each attack once however
    /// often it touches, as fighters do.
    int Frame() {
        // Bodies are registered and bullets moved before the hit pass, so the pass compares the
        // positions of this frame. With the pass first, a shot would be tested where it stood a
        // frame earlier.
        for (const auto& body : bodies) AppAtHitManager::GetInstance().RegistDmgPrim(body);
        manager->Execution();
        AppAtHitManager::GetInstance().Execution();
        // Inserting into `felt` yields true just the first time an attack's id is seen, so an
        // attack that overlaps a body for several frames adds 1 in total. The set lasts for the
        // whole test and is keyed by the attack alone, not by the body.
        int hits = 0;
        for (const auto& body : bodies) {
            for (int i = 0; i < body->GetHitNum(); ++i)
                hits += felt.insert(body->GetHitAtkPrim(i)->GetUniqueId()).second;
            body->ClearHitAtkPrim();
        }
        return hits;
    }

    // The fixed arguments matter to some tests: the -1 asks for the thrower's own attack rate, and
    // the 3, 11 and 5 at the end are the command that the network test looks up, sequence index 3
    // among them. The result is null when the pool is full or the list has no such row.
    std::shared_ptr<AppBullet> Fire(int id, Vector3 pos = Vector3::ZERO, Vector3 dir = Vector3::RIGHT, int owner = 0) {
        return manager->CreateBullet(id, owner, 0, 7, pos, dir, Vector3::RIGHT, Vector3::ONE, Vector3::ZERO,
                                     Vector3::ZERO, -1, 0, 3, 11, 5);
    }

    std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();
    // Built from `battle`, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    std::shared_ptr<AppBulletManager> manager = Make<AppBulletManager>(battle);
    Ref<AppBulletParamScriptable> list = CreateAsset<AppBulletParamScriptable>("BulletInfoList");
    std::vector<std::shared_ptr<AppDmgPrim>> bodies;
    std::set<int> felt;
};

} // namespace

TEST_F(Projectiles, AShotThatDoesNotPassThroughHitsOnceAndGoesBackToThePool) {
    AppBulletStatusInfo through = Row(1, Move::Move, 0.5f, 3);
    AppBulletStatusInfo stopping = through;
    stopping.Id = 2;
    stopping.Flag = Bit(Create::NoThrough);
    list->Add(through);
    list->Add(stopping);

    // The body and the shot both have radius 0.5, so they touch while the shot is within 1 of x =
    // 4, roughly from 3 to 5. At 0.5 a frame that is several frames of contact, which is what
    // makes a count of 1 meaningful. Thirty frames carry a shot well past the body and are far
    // less than its 3 seconds of life.
    Body(1, {4, 0, 0});
    ASSERT_NE(Fire(2), nullptr);
    int hits = 0;
    for (int i = 0; i < 30; ++i) hits += Frame();
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(manager->GetBulletNum(), 0) << "it ended at its first hit";
    EXPECT_EQ(manager->GetBullet(0), nullptr);

    const std::shared_ptr<AppBullet> passing = Fire(1);
    ASSERT_NE(passing, nullptr);
    hits = 0;
    for (int i = 0; i < 30; ++i) hits += Frame();
    EXPECT_EQ(hits, 1) << "without a re-hit interval one attack strikes each body once";
    EXPECT_TRUE(passing->IsActive()) << "and flies on";
    EXPECT_GT(passing->GetPos().x, 6.0f);
}

TEST_F(Projectiles, ThirtyShotsRecycleThePoolOfTwenty) {
    list->Add(Row(1, Move::Move, 0.1f, 0.5f));
    std::vector<std::shared_ptr<AppBullet>> fired;
    for (int i = 0; i < 20; ++i) fired.push_back(Fire(1));
    EXPECT_EQ(Fire(1), nullptr) << "the pool is full";
    EXPECT_EQ(manager->GetBulletNum(), 20);
    EXPECT_EQ(manager->GetBullet(-1), nullptr);
    EXPECT_EQ(manager->GetBullet(20), nullptr);

    // Half a second takes 15 frames at 30 a second, and the start takes one more. The bound of 60
    // keeps a shot that does not end from hanging the test.
    int frames = 0;
    while (manager->GetBulletNum() > 0 && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(manager->GetBulletNum(), 0);
    EXPECT_EQ(frames, 16) << "half a second of life, and a frame to start";
    EXPECT_EQ(manager->GetBullet(3), nullptr) << "a free slot shows no bullet";

    // The pool hands out the same bullet objects again, so a pointer kept from an ended shot comes
    // to show the new shot in that slot. Here `fired[0]` to `fired[9]` become the ten new bullets.
    for (int i = 0; i < 10; ++i) {
        const std::shared_ptr<AppBullet> next = Fire(1);
        ASSERT_NE(next, nullptr);
        EXPECT_EQ(next, fired[static_cast<size_t>(i)]) << "the lowest free slot comes first";
    }
    EXPECT_EQ(manager->GetBulletNum(), 10);
    manager->DeleteBulletAll();
    EXPECT_EQ(manager->GetBulletNum(), 0);
    EXPECT_EQ(manager->GetBullet(0), nullptr);
    EXPECT_EQ(Fire(99), nullptr) << "a row that the list lacks";
    EXPECT_EQ(manager->GetBulletNum(), 0);
}

TEST_F(Projectiles, EachWayOfMovingGivesItsPath) {
    struct Case {
        const char* name;
        AppBulletStatusInfo row;
        Vector3 dir;
        int frames;
        Vector3 expected;
    };
    // Fills the type-specific fields f0 to f4. The life of 100 seconds keeps each case from ending
    // before its few steps are done.
    auto row = [](Move move, float f0, float f1 = 0, float f2 = 0, float f3 = 0, float f4 = 0) {
        AppBulletStatusInfo status = Row(1, move, f0, 100);
        status.f1 = f1;
        status.f2 = f2;
        status.f3 = f3;
        status.f4 = f4;
        return status;
    };
    const Vector3 up_right = Vector3(1, 1, 0).Normalized();
    // The vertical speed of the parabola drops before each move, so from 0.707 the three steps are
    // 0.607, 0.507 and 0.407. Without reach they are 0.207, -0.293 and then -0.6, because -0.793
    // is below the floor. That x stays 0 there shows that f0 scales the horizontal part alone. The
    // sine offsets add up from frame to frame: 2 at 90° and 0 at 180° leave y at 2. For the rising
    // shot, 0.09 seconds is 2.7 frames, so it climbs from the fourth step.
    const std::vector<Case> cases = {
        {"stop", row(Move::Stop, 5), Vector3::RIGHT, 5, {0, 0, 0}},
        {"move", row(Move::Move, 0.5f), Vector3::RIGHT, 4, {2, 0, 0}},
        {"rise", row(Move::Rise, 0.25f), Vector3::RIGHT, 4, {0, 1, 0}},
        // Vertical speed starts at sin 45° and falls by 0.1 a frame, down to -0.3.
        {"parabola",
         row(Move::Parabora, 1, 0.1f, 0.3f),
         up_right,
         3,
         {up_right.x * 3, (up_right.y - 0.1f) + (up_right.y - 0.2f) + (up_right.y - 0.3f), 0}},
        {"parabola without reach",
         row(Move::Parabora, 0, 0.5f, 0.6f),
         up_right,
         3,
         {0, (up_right.y - 0.5f) + (up_right.y - 1.0f) - 0.6f, 0}},
        // Phase 90° then 180°: a full swing up, then none.
        {"sine curve", row(Move::SinCurve, 1, 2, 90, 0), Vector3::RIGHT, 2, {2, 2, 0}},
        // Straight for three frames, then climbing faster each frame.
        {"rising", row(Move::Rising, 1, 0.5f, 0.09f, 0), Vector3::RIGHT, 6, {6, 0.5f + 1.0f + 1.5f, 0}},
        {"an unknown type stays", row(static_cast<Move>(9), 3), Vector3::RIGHT, 3, {0, 0, 0}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The list is changed in place and every case uses id 1, so the old row has to go before
        // the new one is added.
        list->m_ParamList.clear();
        list->Add(each.row);
        const std::shared_ptr<AppBullet> bullet = Fire(1, Vector3::ZERO, each.dir);
        ASSERT_NE(bullet, nullptr);
        // Started by hand and stepped without the manager, so the frame count of a case is exactly
        // the number of moves, with no extra frame for the start.
        bullet->StartAction();
        for (int i = 0; i < each.frames; ++i) bullet->Execution(Clock::STEP, 1);
        EXPECT_NEAR(bullet->GetPos().x, each.expected.x, 1e-4f);
        EXPECT_NEAR(bullet->GetPos().y, each.expected.y, 1e-4f);
        EXPECT_NEAR(bullet->GetPos().z, each.expected.z, 1e-4f);
        manager->DeleteBulletAll();
    }
}

TEST_F(Projectiles, ABeamGrowsToItsLengthAndThenTravels) {
    AppBulletStatusInfo beam = Row(1, Move::Laser, 0, 100);
    beam.PrimType = AppPrimitive::PrimitiveType::Capsule;
    beam.PrimLength = 0;
    beam.f1 = 1;
    beam.f2 = 2.5f;
    list->Add(beam);
    const std::shared_ptr<AppBullet> bullet = Fire(1);
    bullet->StartAction();
    // The front advances by f1, 1 a step, and reaches x = 5. The length grows with it until f2
    // stops it at 2.5, after which the rear follows: 5 - 2.5 = 2.5, the position of the attack
    // shape.
    for (int i = 0; i < 5; ++i) bullet->Execution(Clock::STEP, 1);
    EXPECT_FLOAT_EQ(bullet->GetAtkPrim()->GetLength(), 2.5f);
    EXPECT_FLOAT_EQ(bullet->GetPos().x, 5);
    EXPECT_FLOAT_EQ(bullet->GetAtkPrim()->GetPos().x, 2.5f) << "the bullet is the beam's front end";
}

TEST_F(Projectiles, AHomingShotTurnsToItsTargetAndLosesOneThatSlipsAside) {
    const Ref<SceneObject> spine = SceneObject::Create("bn_spine00");
    spine->GetTransform()->SetPosition({0, 4, 0});
    battle->At(1).spine = spine;
    battle->At(1).position = {0, 4, 0};
    AppBulletStatusInfo homing = Row(1, Move::Homing, 0.1f, 100);
    homing.f1 = 1;
    // The widest angle, in degrees, at which the shot keeps its target. The target stands straight
    // up while the shot flies right, so the angle is 90.
    homing.f4 = 60;
    list->Add(homing);
    const std::shared_ptr<AppBullet> bullet = Fire(1);
    bullet->StartAction();
    EXPECT_EQ(bullet->GetTargetId(), 1);
    bullet->Execution(Clock::STEP, 1);
    EXPECT_EQ(bullet->GetTargetId(), -1) << "90 degrees aside is more than 60";
    EXPECT_NEAR(bullet->GetDir().y, 1, 1e-5f) << "it turns once more as it loses the target";

    homing.f4 = 0;
    list->m_ParamList.clear();
    list->Add(homing);
    // From (3, 0) to (0, 4) the offset is (-3, 4) and its length 5, so the direction becomes
    // (-0.6, 0.8). That is a turn of about 127 degrees in a single step, with f4 at 0.
    const std::shared_ptr<AppBullet> keen = Fire(1, {3, 0, 0});
    keen->StartAction();
    keen->Execution(Clock::STEP, 1);
    const Vector3 to_target = (Vector3(0, 4, 0) - Vector3(3, 0, 0)).Normalized();
    EXPECT_NEAR(keen->GetDir().x, to_target.x, 1e-5f);
    EXPECT_NEAR(keen->GetDir().y, to_target.y, 1e-5f);
    Destroy(spine);
}

TEST_F(Projectiles, TargetsAreChosenByDistanceAndNeverFromTheOwnGroupOrTheFallen) {
    list->Add(Row(1, Move::Stop, 0, 100));
    for (int team = 1; team < 4; ++team) battle->At(team).active = true;
    battle->At(1).position = {3, 0, 0};
    battle->At(2).position = {-1, 0, 0};
    battle->At(3).position = {8, 0, 0};
    // The thrower, team 0, and the bullet are both at the origin, so teams 1, 2 and 3 are at
    // distances 3, 1 and 8. A range of 0 sets no limit, as Far still finds team 3 at 8, and -1
    // excludes nobody. With a range of 5, team 3 drops out and team 1 is the farthest left.
    const std::shared_ptr<AppBullet> bullet = Fire(1);
    using Target = AppBullet::eTargetType;
    EXPECT_EQ(bullet->SelectTarget(Target::Near, 0, 0, -1), 2);
    EXPECT_EQ(bullet->SelectTarget(Target::Far, 0, 0, -1), 3);
    EXPECT_EQ(bullet->SelectTarget(Target::Near, 0, 0, 2), 1) << "the excluded side";
    EXPECT_EQ(bullet->SelectTarget(Target::Far, 5, 0, -1), 1) << "within the range";
    EXPECT_EQ(bullet->SelectTarget(Target::Owner, 0, 0, -1), 0);
    // Until here all four teams are in group 0 and are still chosen, so sharing group 0 does not
    // make allies. In group 1 with the thrower, team 2 is passed over, and team 3 is out by its
    // state. Team 1 remains as both nearest and farthest.
    battle->At(0).group = 1;
    battle->At(2).group = 1;
    battle->At(3).state = GAMEOVER_WAIT;
    EXPECT_EQ(bullet->SelectTarget(Target::Near, 0, 0, -1), 1);
    EXPECT_EQ(bullet->SelectTarget(Target::Far, 0, 0, -1), 1);
}

TEST_F(Projectiles, InANetworkBattleAHitCountsOnlyOnceItsClientReportsIt) {
    AppBulletStatusInfo stopping = Row(1, Move::Stop, 0, 3);
    stopping.Flag = Bit(Create::NoThrough);
    list->Add(stopping);
    battle->net = true;
    battle->control = 0;

    Body(1, {0, 0, 0});
    // Thrown by team 2, so neither the victim nor this client's team 0 is the owner. What decides
    // here is whose body is touched: five frames of contact with team 1 neither end the shot nor
    // send a report.
    const std::shared_ptr<AppBullet> bullet = Fire(1, Vector3::ZERO, Vector3::RIGHT, 2);
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(bullet->IsActive()) << "team 1 belongs to another client";
    EXPECT_TRUE(battle->sent.empty());
    EXPECT_EQ(manager->GetBulletSync(3, 999, 5), bullet) << "found by its command, whatever the motion hash";
    // Stands for the report from team 1's client. The shot does not end inside this call but in
    // the frame that follows, as a NoThrough shot does at a hit.
    bullet->SetHitSync(1);
    Frame();
    EXPECT_FALSE(bullet->IsActive());

    // Frame registers what is in `bodies`, so clearing it takes team 1's body out and leaves team
    // 0's as the one to touch.
    bodies.clear();
    Body(0, {0, 0, 0});
    const std::shared_ptr<AppBullet> own = Fire(1, Vector3::ZERO, Vector3::RIGHT, 2);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(battle->sent.size(), 1u) << "a hit on this client's team is reported once";
    EXPECT_EQ(battle->sent[0].hit_owner, 0);
    EXPECT_EQ(battle->sent[0].seq_idx, 3);
    EXPECT_FALSE(own->IsActive());
}

TEST_F(Projectiles, AScaleChangeOfNoLengthSetsItsEndAtOnce) {
    AppBulletStatusInfo growing = Row(1, Move::Stop, 0, 100);
    // f0 is the length of the change, f1 to f3 the starting scale and f4 to f6 the final one. With
    // a length of 0 there is no time to blend over, and the first step must already give 3.
    list->Add(growing, {{.Type = static_cast<int>(EventType::ChangeScale),
                         .f0 = 0,
                         .f1 = 1,
                         .f2 = 1,
                         .f3 = 1,
                         .f4 = 3,
                         .f5 = 3,
                         .f6 = 3}});
    const std::shared_ptr<AppBullet> bullet = Fire(1);
    bullet->StartAction();
    bullet->Execution(Clock::STEP, 1);
    EXPECT_EQ(bullet->GetScl(), Vector3(3, 3, 3));
    const AppPrimitive* shape = bullet->GetAtkPrim()->GetPrim();
    ASSERT_NE(shape, nullptr);
    // The attack shape follows the scale: radius 0.5 times 3 is 1.5.
    EXPECT_FLOAT_EQ(shape->GetRange(), 1.5f);
}

TEST_F(Projectiles, TheFacingBlastWithoutAThrowerKeepsTheDirectionItWasGiven) {
    list->Add(Row(AppBullet::FACING_PUSH_ROW_ID, Move::Stop, 0, 100));
    // Opposite to the direction that Fire passes, so the check shows which of the two the attack
    // takes.
    battle->At(0).front = Vector3::LEFT;
    const std::shared_ptr<AppBullet> thrown = Fire(AppBullet::FACING_PUSH_ROW_ID);
    thrown->StartAction();
    EXPECT_EQ(thrown->GetAtkPrim()->GetAtkDir(), Vector3::LEFT) << "the thrower's facing";
    EXPECT_FLOAT_EQ(thrown->GetAtkPrim()->GetCalcDamage(), 12);
    EXPECT_FLOAT_EQ(thrown->GetAtkPrim()->GetAtkRate(), 1.5f) << "-1 takes the thrower's rate";

    // The thrower's team is gone, so nothing is read from it: the direction stays the one passed
    // to Fire, the damage stays at -1 and the rate becomes 1 rather than 1.5.
    battle->At(0).active = false;
    const std::shared_ptr<AppBullet> orphan = Fire(AppBullet::FACING_PUSH_ROW_ID);
    orphan->StartAction();
    EXPECT_EQ(orphan->GetAtkPrim()->GetAtkDir(), Vector3::RIGHT);
    EXPECT_FLOAT_EQ(orphan->GetAtkPrim()->GetCalcDamage(), -1);
    EXPECT_FLOAT_EQ(orphan->GetAtkPrim()->GetAtkRate(), 1);
}

TEST_F(Projectiles, EventsMakeBulletsThatStartInTheSamePassWhenTheirSlotComesLater) {
    list->Add(Row(1, Move::Stop, 0, 100), {{.Type = static_cast<int>(EventType::Timing_CreateBullet), .ConnectId = 2}});
    list->Add(Row(2, Move::Move, 1, 100));
    // The event row fires into slot 0, so the bullet it makes gets slot 1. The sweep has not
    // reached that slot yet, so within one Frame the new bullet is made, started and moved by its
    // speed of 1.
    const std::shared_ptr<AppBullet> first = Fire(1);
    Frame();
    const std::shared_ptr<AppBullet> made = manager->GetBullet(1);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsStarted()) << "slot 1 comes after slot 0 in the second sweep";
    EXPECT_FLOAT_EQ(made->GetPos().x, 1);
    Frame();
    EXPECT_EQ(manager->GetBulletNum(), 2) << "the event runs once";
}

TEST_F(Projectiles, AFadingShotGoesOnWithoutHittingAndMakesItsLifeEndBulletsTwice) {
    // A life of 0.2 seconds is 6 frames, plus one to start, so 8 frames end inside the fade, which
    // lasts another 6. The life-end event runs once when the life is over and again when the fade
    // is. The count is 2 both times: first the fading shot and one made bullet, then two made
    // bullets.
    AppBulletStatusInfo fading = Row(1, Move::Move, 0.1f, 0.2f);
    fading.Flag = Bit(Create::EffFeadMove);
    fading.EffLoop_Fead = 0.2f;
    list->Add(fading, {{.Type = static_cast<int>(EventType::lifeEnd_CreateBullet), .ConnectId = 2}});
    list->Add(Row(2, Move::Stop, 0, 100));
    const std::shared_ptr<AppBullet> bullet = Fire(1);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_TRUE(bullet->IsActive()) << "in its fade";
    EXPECT_FALSE(bullet->GetAtkPrim()->IsActive());
    EXPECT_EQ(manager->GetBulletNum(), 2);
    for (int i = 0; i < 8; ++i) Frame();
    EXPECT_FALSE(bullet->IsActive());
    EXPECT_EQ(manager->GetBulletNum(), 2) << "two made, the fading one gone";
}

TEST_F(Projectiles, AnAttachedShotEndsWhenItsCarrierCanNoLongerCarryIt) {
    list->Add(Row(1, Move::Stop, 0, 100));
    const Ref<SceneObject> hand = SceneObject::Create("hand");
    hand->GetTransform()->SetPosition({1, 2, 0});
    const std::shared_ptr<AppBullet> bullet = Fire(1);
    // The owner id is built from team 1 and member 0, not from the thrower, team 0. So it is team
    // 1's `carries` flag that ends the shot.
    bullet->Attach(hand, AppBullet::CalcAttackOwnId_Player(1, 0));
    Frame();
    EXPECT_EQ(bullet->GetPos(), Vector3(1, 2, 0));
    battle->At(1).carries = false;
    Frame();
    EXPECT_FALSE(bullet->IsActive());

    const std::shared_ptr<AppBullet> loose = Fire(1);
    loose->Attach(hand, -1);
    Frame();
    EXPECT_FALSE(loose->IsActive()) << "no player carries it";
    Destroy(hand);
}

TEST_F(Projectiles, TwoShotsShareALoadedObjectThroughOneCopyAndAThirdGoesWithout) {
    const Ref<SceneObject> rock = SceneObject::Create("Rock");
    rock->AddComponent<AppBulletAnimationObject>();
    auto record = Make<AppBulletObjectData>();
    record->obj = record->load_obj = rock;
    record->path = "Rock";
    record->blt_id = {1};
    // Puts the record straight into the manager's own list, which is exposed as const, so that
    // lending can be tested without loading an object.
    const_cast<std::vector<std::shared_ptr<AppBulletObjectData>>&>(manager->GetBulletDataList()).push_back(record);

    // The first request lends the record itself and the second a copy of its object. While both
    // are out, a third gets null, which callers must expect.
    const auto a = manager->GetBulletData(1);
    const auto b = manager->GetBulletData(1);
    const auto c = manager->GetBulletData(1);
    EXPECT_EQ(a, record);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b->obj, rock) << "a copy";
    EXPECT_EQ(c, nullptr);
    // Giving back the copy does not free the original, so the next request still gets null. Once
    // the original is returned, it is lent again.
    manager->EndUseBulletData(b);
    EXPECT_EQ(manager->GetBulletData(1), nullptr) << "a copy is not lent again";
    manager->EndUseBulletData(a);
    EXPECT_EQ(manager->GetBulletData(1), record);
    EXPECT_EQ(record->GetBone(""), nullptr);
    EXPECT_EQ(record->GetBone("bn_none"), nullptr);
    Destroy(rock);
}

TEST_F(Projectiles, AnObjectLentAgainPlaysItsClipFromTheStart) {
    const Ref<SceneObject> rock = SceneObject::Create("Rock");
    const Ref<AppBulletAnimationObject> anim = rock->AddComponent<AppBulletAnimationObject>();
    const Ref<Clip> tumble = CreateAsset<Clip>("Tumble");
    tumble->length = 0.5f;
    anim->anim_clip = {tumble};
    auto record = Make<AppBulletObjectData>();
    record->obj = record->load_obj = rock;
    record->blt_id = {1};
    const_cast<std::vector<std::shared_ptr<AppBulletObjectData>>&>(manager->GetBulletDataList()).push_back(record);
    // A life of 0 leaves the end of the shot to the clip of its object.
    AppBulletStatusInfo thrown = Row(1, Move::Move, 0.1f, 0);
    thrown.ObjectPath = "Rock";
    list->Add(thrown);

    // The 17 frames are one more than the 16 that a half-second life takes in the pool test. A
    // second shot with the same count shows that the clip's time was reset when the object was
    // lent again. Had it stayed at its end, the shot would stop almost at once.
    const std::shared_ptr<AppBullet> first = Fire(1);
    int frames = 0;
    while (first->IsActive() && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 17) << "the object's frame of delay, then half a second of clip";
    EXPECT_FALSE(rock->IsActive()) << "given back hidden";

    const std::shared_ptr<AppBullet> second = Fire(1);
    frames = 0;
    while (second->IsActive() && frames < 60) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(frames, 17) << "the clip starts over rather than ending the shot at once";
    Destroy(rock);
    Destroy(tumble);
}

namespace {

/// The projectile list as the battle's loading section loads it, from the game's own bundle.
class ProjectileLoading : public DrivenTest {
protected:
    ProjectileLoading() {
        vqApplicationManager::Instance();
        manager->Initialize();
    }
    ~ProjectileLoading() override { manager->Release(); }

    /// "loaded", or the reason it failed.
    std::string Load() {
        std::string outcome;
        manager->LoadBulletData(Bind(manager, [&outcome] { outcome = "loaded"; }),
                                Bind(manager, [&outcome](std::string_view reason) { outcome = reason; }));
        driver.WaitUntil([&] { return !outcome.empty(); }, "the projectile list", 600);
        return outcome;
    }

    std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();
    std::shared_ptr<AppBulletManager> manager = Make<AppBulletManager>(battle);
};

} // namespace

TEST_F(ProjectileLoading, TheListLoadsAndItsRowsFire) {
    // The same call with the same arguments succeeds after the load, so the missing list is the
    // sole reason for the null here.
    EXPECT_EQ(manager->CreateBullet(1001, 0, 0, 0, {}, Vector3::RIGHT, {}, Vector3::ONE, {}, {}, 1, 0, 0, 0, 0),
              nullptr)
        << "nothing fires before the list is there";
    EXPECT_EQ(Load(), "loaded");
    ASSERT_NE(manager->GetBulletParam(1001), nullptr);
    EXPECT_TRUE(manager->GetBulletParam(1001)->Status->CheckFlag(AppBullet::eCreateFlag::NoThrough));
    EXPECT_NE(manager->GetBulletParam(AppBullet::FACING_PUSH_ROW_ID), nullptr);
    EXPECT_NE(manager->CreateBullet(1001, 0, 0, 0, {}, Vector3::RIGHT, {}, Vector3::ONE, {}, {}, 1, 0, 0, 0, 0),
              nullptr);
}

TEST_F(ProjectileLoading, WithoutABattleSettingTheLoadingFailsAndSaysSo) {
    // Cleared before Load, because the manager asks the view for the setting while loading. The
    // failure must reach the caller as a reason and the log as exactly one error line.
    battle->setting = nullptr;
    std::vector<std::string> logged;
    Log::OnLine().Add(Bind(manager, [&logged](Log::Level level, std::string_view line) {
        if (level == Log::Level::Error) logged.emplace_back(line);
    }));
    EXPECT_EQ(Load(), "there is no battle setting");
    EXPECT_EQ(logged.size(), 1u);
}

TEST_F(ProjectileLoading, ACharacterModelMadeForProjectilesPlaysItsStatesByNameHash) {
    AppAssetBundleHelper::SetPathStreamingAssets();
    AppDbTable::AppMasterCharaData row;
    row.resource_idstr = "ren";
    const int handle = AppCharacterCreater::GetInstance().CreateCharacterInstanceWithPartnerAsync(
        row, AppCharacterCreater::eUseType::Bullet, nullptr, {}, false);
    // Creation is asynchronous and gives just a handle at first. The models can be fetched with it
    // once the creator has stopped loading.
    driver.WaitUntil([] { return !AppCharacterCreater::GetInstance().IsLoading(); }, "the model", 600);
    const AppCharacterCreater::Models models = AppCharacterCreater::GetInstance().GetCharacterInstance(handle);
    ASSERT_FALSE(models.empty());
    const auto model = std::dynamic_pointer_cast<AppBulletModel>(models[0]);
    ASSERT_NE(model, nullptr) << "the factory makes projectile models for projectiles";

    // Disabling hides both the object and its mesh. Play brings both back even for a hash that
    // matches no state, and the index of -1 is then the sign that nothing plays.
    model->DisableModel();
    EXPECT_FALSE(model->GetSceneObject()->IsActive());
    EXPECT_FALSE(model->IsEnableMesh());
    model->Play(12345, false);
    EXPECT_EQ(model->GetPlayAnimIndex(), -1) << "no state has that hash";
    EXPECT_TRUE(model->GetSceneObject()->IsActive());
    EXPECT_TRUE(model->IsEnableMesh());
    model->Play(StringHash("idle"), true);
    EXPECT_GE(model->GetPlayAnimIndex(), 0);
    EXPECT_EQ(model->GetCurrentAnimationName(), "idle");
    // The creator is a singleton that outlives the test, so the instance has to be deleted by its
    // handle.
    AppCharacterCreater::GetInstance().Delete(handle);
}
