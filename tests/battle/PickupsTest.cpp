/*
 * Drives the battle's item manager, its tag-change spot and the platform for returning fighters
 * against a fake battle held in memory. Each test sets the fake's plain fields (points, weights,
 * team positions, network state), steps time, then reads what the code under test handed back
 * through the fake's recording lists. The fixtures build on each other: the first owns the fake
 * and the item manager, the next adds the loaded stage objects and a spot, and the last swaps in
 * the tutorial's spot. Items advance with the driver's frames, while the spot advances only when
 * its Execution is called directly. A manager takes in points and rule at SetStage, so those must
 * be set first, with StartExec and Execution after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "battle/core/AppBattleSetting.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/item/AppBattleItemManager.h"
#include "battle/load/AppBattleLoader.h"
#include "battle/tag/AppCharChangeObjectManager.h"
#include "battle/tag/AppCharReturnStageObject.h"
#include "battle/tag/CharChangeObject.h"
#include "battle/tutorial/AppBattleTutorialCharChangeObjectManager.h"
#include "effects/AppEffectManager.h"
#include "engine/Clock.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/flow/vqApplicationManager.h"
#include "support/DrivenTest.h"

namespace {

using Kind = AppBattleItemType;
using Rule = AppBattleItemRateScriptable::stBattelItemRate;

/// Four teams where a test puts them, on a stage of the test's points.
class FakeBattle : public AppBattlePickupView {
public:
    // Inactive and at x = 100 by default, so a team plays no part until a test activates it and
    // moves it near a point.
    struct Team {
        bool active = false;
        Vector3 position{100, 0, 0};
        bool may_take = true;
        int chara_id = 10;
    };

    bool IsBattleStart() const override { return started; }
    bool IsBattleToSuddenDeath() const override { return false; }
    bool IsBattleEnd() const override { return false; }
    bool IsBattlePause() const override { return paused; }
    bool IsTimeUp() const override { return time_up; }
    bool IsTutorialNow() const override { return false; }
    bool IsAllowed_AppearChangeObject() const override { return true; }
    bool IsActiveNet() const override { return net; }
    bool IsMultiBattle() const override { return net; }
    std::optional<bool> IsSelfRoomHost() const override { return host; }
    int GetControlTeamIndex() const override { return control; }
    // Kept as one string, key, colon, then the raw bytes. Zero bytes survive, so an expected value
    // must be built with an explicit length: "ITM:" and five bytes make 9.
    void SendKeyValueAll(std::string_view key, ByteView bytes) override {
        sent.emplace_back(std::string(key) + ":" + std::string(bytes));
    }
    // Every type other than Item gets the tag-change points.
    std::vector<AppPickupPoint> GetStagePoints(AppStage::ePointType type) const override {
        return type == AppStage::ePointType::Item ? item_points : change_points;
    }
    Rule GetItemRate(int /*rate_type*/) const override { return rule; }
    std::shared_ptr<AppBattleLoader> GetStageLoader() const override { return stage_loader; }
    // The cast and at() together make a bad team number throw: -1 becomes a huge index instead of
    // reading before the array.
    bool HasActivePlayer(int team) const override { return teams.at(size_t(team)).active; }
    // One flag answers both this and the partner-change question below, so refusing a team items
    // also refuses it tag changes.
    bool IsGetItemOK(int team) const override { return teams.at(size_t(team)).may_take; }
    bool IsRequestChangeCharacterOK(int team) const override { return teams.at(size_t(team)).may_take; }
    Vector3 GetFighterPosition(int team) const override { return teams.at(size_t(team)).position; }
    // One unit up from the fighter's own position, so the two positions never coincide for a team.
    Vector3 GetReachPosition(int team) const override { return teams.at(size_t(team)).position + Vector3::UP; }
    int GetCharaId(int team) const override { return teams.at(size_t(team)).chara_id; }
    void GiveItem(int team, Kind kind) override { given.push_back({team, kind}); }
    // Only records the team and returns a fixed pair. The team's chara_id stays as it was, so a
    // swap shows in the list and nowhere else.
    std::pair<int, int> SwapInPartner(int team) override {
        swapped.push_back(team);
        return {1, 2};
    }
    void CountItemUse(int team) override { used.push_back(team); }

    // The defaulted comparison lets a test check the whole list at once, order and length
    // included.
    struct Given {
        int team;
        Kind kind;
        bool operator==(const Given&) const = default;
    };

    std::array<Team, 4> teams;
    bool started = true;
    bool paused = false;
    bool time_up = false;
    bool net = false;
    // Three states: true for the room's host, false for a guest, and empty for a client that is no
    // member of the room.
    std::optional<bool> host = true;
    int control = 0;
    Rule rule{"Test"};
    std::vector<AppPickupPoint> item_points;
    std::vector<AppPickupPoint> change_points;
    std::shared_ptr<AppBattleLoader> stage_loader;
    std::vector<std::string> sent;
    std::vector<Given> given;
    std::vector<int> swapped;
    std::vector<int> used;
};

// Points lie in a row 3 units apart: a count of 3 gives x = 0, 3 and 6, and a count of 0 gives an
// empty list.
std::vector<AppPickupPoint> Points(int count) {
    std::vector<AppPickupPoint> points;
    for (int i = 0; i < count; ++i) points.push_back({{float(i) * 3, 0, 0}, Quaternion()});
    return points;
}

/// A battle's pick-ups with the game's own models, stepped by the real frame loop.
class Pickups : public DrivenTest {
protected:
    // The members are initialised before this body runs, so the item manager is constructed while
    // the fake's stage_loader is still null. The hit manager is shared by the whole process, so it
    // is dropped here to keep one test's bodies out of the next.
    Pickups() {
        vqApplicationManager::Instance();
        AppAtHitManager::DeleteInstance();
        battle->stage_loader = Make<AppBattleLoader>();
    }
    // Both need an explicit Dispose while the fake still exists. The items go first, before the
    // loader that the fake hands out.
    ~Pickups() override {
        items->Dispose();
        battle->stage_loader->Dispose();
    }

    // Loading finishes in a later frame, so the wait keeps the frames running until the callback
    // sets the flag. Tests that spawn items call this first.
    void LoadItems() {
        bool loaded = false;
        items->Load(Bind(items, [&loaded] { loaded = true; }));
        driver.WaitUntil([&] { return loaded; }, "the item models", 600);
    }

    // Needed only where active effects are counted. It takes a default battle setting, as no
    // particular fighters matter here.
    void LoadEffects() {
        bool loaded = false;
        AppEffectManager::LoadBattleResource(AppBattleSetting(), Bind(items, [&loaded](int64_t) { loaded = true; }));
        driver.WaitUntil([&] { return loaded; }, "the common effects", 600);
    }

    /// Spawns one item of the kind at the origin, with the given life.
    Ref<AppBattleItemComponent> Spawn(Kind kind, float life = 15) {
        // With a single point, whatever position the order picks is the origin, where the tests
        // place their teams.
        battle->item_points = {{Vector3::ZERO, Quaternion()}};
        battle->rule = Rule("One");
        // No delay before the first item, so the single Execution below already spawns it.
        battle->rule.m_first_time = 0;
        battle->rule.m_appear_time = life;
        // Clearing every weight and then giving one kind weight 1 leaves the random draw only that
        // kind to choose.
        battle->rule.m_rate.fill(0);
        battle->rule.m_rate.at(size_t(kind)) = 1;
        // Comes after the points and the rule, because the position and kind orders are worked out
        // in this call.
        items->SetStage("", 1, 0);
        items->StartExec();
        items->Execution();
        // An ASSERT can't be used in a function that returns a value, hence the EXPECT and the
        // null return. Exactly one item is expected, so tests that spawn again call StopExec in
        // between.
        EXPECT_EQ(items->GetItemList().size(), 1u);
        return items->GetItemList().empty() ? nullptr : items->GetItemList().back();
    }

    /// Until the item can be taken.
    void BlinkIn(const Ref<AppBattleItemComponent>& item) {
        // Blinking in takes about 32 frames, so a limit of 60 leaves room without hiding an item
        // that never becomes usable.
        driver.WaitUntil([&] { return item->IsActiveItem(); }, "the item to become usable", 60);
    }

    // Must stay above the item manager: members are initialised in order of declaration, and the
    // manager is built from this pointer.
    std::shared_ptr<FakeBattle> battle = std::make_shared<FakeBattle>();
    std::shared_ptr<AppBattleItemManager> items = Make<AppBattleItemManager>(battle);
};

} // namespace

TEST_F(Pickups, OneSeedGivesEveryClientTheSameItemsAndEachRoundVisitsEveryPoint) {
    battle->item_points = Points(3);
    items->SetStage("", 77, 0);
    // Stands in for a second client: a separate manager with the same seed and stage must reach
    // the same orders without any message between them.
    const auto other = Make<AppBattleItemManager>(battle);
    other->SetStage("", 77, 0);
    const std::vector<uint8_t>& order = items->GetPositionOrder();
    // 24 is eight rounds of three points.
    ASSERT_EQ(order.size(), 24u);
    EXPECT_EQ(order, other->GetPositionOrder());
    EXPECT_EQ(items->GetItemTypeOrder(), other->GetItemTypeOrder());
    // Checks each round by itself. A single cycle over three points, such as 1, 2, 0, leaves no
    // index in its own place, whereas 0, 2, 1 would fail at once.
    for (size_t block = 0; block < 24; block += 3) {
        for (size_t i = 0; i < 3; ++i) EXPECT_NE(order[block + i], i) << "a round is one cycle over the points";
    }
    const auto third = Make<AppBattleItemManager>(battle);
    third->SetStage("", 78, 0);
    EXPECT_NE(third->GetItemTypeOrder(), items->GetItemTypeOrder()) << "another seed, other items";

    // One point can only repeat itself, so the eight rounds become eight zeros.
    battle->item_points = Points(1);
    const auto single = Make<AppBattleItemManager>(battle);
    single->SetStage("", 5, 0);
    EXPECT_EQ(single->GetPositionOrder(), std::vector<uint8_t>(8, 0));
    const auto none = Make<AppBattleItemManager>(battle);
    // The last argument picks the rule, and -1 picks none: the order stays empty even though the
    // stage has a point.
    none->SetStage("", 5, -1);
    EXPECT_TRUE(none->GetPositionOrder().empty()) << "rule 0 of the setting means no items";
    // The fixture disposes only its own manager, so the extra ones are disposed here.
    for (const auto& each : {other, third, single, none}) each->Dispose();
}

TEST_F(Pickups, KindsAreDrawnByTheirWeightsCutToTenths) {
    // With no weight at all the draw falls back to index 0 rather than failing.
    EXPECT_EQ(AppBattleItemManager::GetRandomIndex({0, 0, 0}), 0);
    // The draw is random, so it is repeated: a weightless neighbour that could be picked would
    // probably show up within 20 tries.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(AppBattleItemManager::GetRandomIndex({0, 5, 0}), 1);
    battle->item_points = Points(4);
    battle->rule.m_rate.fill(0);
    // Cut to tenths, 3.05 counts as 30, 0.99 as 9 and 0.09 as 0, so the first kind has 30 chances
    // in 39, the second 9 and the last none.
    battle->rule.m_rate[0] = 3.05f;
    battle->rule.m_rate[1] = 0.99f;
    battle->rule.m_rate[3] = 0.09f;
    items->SetStage("", 3, 0);
    const std::vector<Kind>& kinds = items->GetItemTypeOrder();
    // Eight rounds of four points, with one kind drawn for each place in the position order.
    ASSERT_EQ(kinds.size(), 32u);
    EXPECT_TRUE(std::ranges::all_of(kinds, [](Kind k) { return k == Kind::HpRecoveryS || k == Kind::HpRecoveryL; }))
        << "0.09 comes to nothing";
    // By those weights about 25 of the 32 should be the small recovery and 7 the large. The seed
    // is fixed, so the outcome doesn't vary from run to run.
    EXPECT_GT(std::ranges::count(kinds, Kind::HpRecoveryS), std::ranges::count(kinds, Kind::HpRecoveryL));
}

TEST_F(Pickups, EachItemLoadsShinesAndShowsItsOwnEffect) {
    LoadItems();
    LoadEffects();
    // None comes after the real kinds, so its value serves as the loop's end, and a kind added
    // before it is covered too.
    for (int kind = 0; kind < int(Kind::None); ++kind) ASSERT_NE(items->GetTemplate(Kind(kind)), nullptr) << kind;
    EXPECT_EQ(items->GetTemplate(Kind::None), nullptr);
    ASSERT_FALSE(items->GetMaterials().empty()) << "the shine materials";
    EXPECT_EQ(items->GetMaterials()[0]->GetMaterial()->GetFloat("_StencilRef"), 1);

    struct Expected {
        Kind kind;
        int effect;
        const char* on;
    };
    const std::vector<Expected> table = {
        {Kind::HpRecoveryS, 0x4949f5fb, "bn_body"},       {Kind::HpRecoveryL, 0x0138eee3, "bn_body"},
        {Kind::DamageS, int(0x89818784u), "bn_body"},     {Kind::DamageL, int(0x87dbb3e8u), "bn_body"},
        {Kind::SpRecoveryS, int(0x957e19c1u), "bn_body"}, {Kind::SpRecoveryL, 0x5a3e5c5e, "bn_body"},
        {Kind::Shield, 0x6f049c68, "ITM06(Clone)"},       {Kind::CharChange, 0x10d4ce69, "bn_null"},
    };
    for (const Expected& each : table) {
        SCOPED_TRACE(int(each.kind));
        // Counted afresh for each kind, because an earlier item's effect may still be running.
        // Only the difference matters.
        const int before = AppEffectManager::GetActiveCount();
        const Ref<AppBattleItemComponent> item = Spawn(each.kind);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetTypeItem(), each.kind);
        // The shield starts two effects, every other kind one.
        EXPECT_EQ(AppEffectManager::GetActiveCount(), before + (each.kind == Kind::Shield ? 2 : 1));
        // Stops spawning and lets a frame pass, so that the next kind starts with no item in the
        // list.
        items->StopExec();
        driver.Frames(1);
    }
    // Read after the last StopExec. Two more frames must leave it exactly the same, hence a
    // comparison without tolerance.
    const float offset = items->GetMaterials()[0]->GetOffset();
    driver.Frames(2);
    EXPECT_EQ(items->GetMaterials()[0]->GetOffset(), offset) << "the shine runs only while items spawn";
}

TEST_F(Pickups, AnItemBlinksInIsUsableForItsLifeLessFiveAndBlinksAway) {
    LoadItems();
    // A life of 6 leaves 6 - 5 = 1 second of use, about 30 frames, which keeps the test short.
    const Ref<AppBattleItemComponent> item = Spawn(Kind::HpRecoveryS, 6);
    // Each of its timers is rounded up to whole frames.
    int frames = 0;
    // The cap ends the loop if the item never becomes usable, and the check after it then fails
    // instead of the test hanging.
    while (!item->IsActiveItem() && frames < 90) {
        driver.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 32, 2) << "a second of blinking in";
    const int blinked_in = frames;
    // The counter runs on from the blink-in, so the usable time is the difference of the two
    // readings and the caps of 200 and 400 are totals.
    while (item->IsActiveItem() && frames < 200) {
        driver.Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames - blinked_in, 30, 1) << "one second usable";
    while (!item->IsFinidhed() && frames < 400) {
        driver.Frames(1);
        ++frames;
    }
    EXPECT_TRUE(item->IsFinidhed());
    // A finished item stays in the list until the manager's next Execution removes it.
    items->Execution();
    EXPECT_TRUE(items->GetItemList().empty()) << "cleared away when done";
    EXPECT_TRUE(battle->given.empty());
}

TEST_F(Pickups, TheNearestTeamByIndexTakesAnItemAndItDoesWhatItsKindDoes) {
    LoadItems();
    // Both teams are within reach and team 2 stands exactly on the item, yet team 1 gets it: index
    // order decides, not distance.
    battle->teams[1] = {.active = true, .position = {0.3f, 0, 0}};
    battle->teams[2] = {.active = true, .position = {0, 0, 0}};
    Ref<AppBattleItemComponent> item = Spawn(Kind::SpRecoveryL);
    BlinkIn(item);
    driver.Frames(1);
    EXPECT_EQ(battle->given, (std::vector<FakeBattle::Given>{{1, Kind::SpRecoveryL}}));
    EXPECT_TRUE(item->IsFinidhed() || item->GetState() >= AppBattleItemComponent::eState::Finish);
    items->StopExec();

    // Team 1 is still in reach but may not take anything, so the item passes to team 2 instead of
    // being blocked.
    battle->teams[1].may_take = false;
    item = Spawn(Kind::CharChange);
    BlinkIn(item);
    driver.Frames(1);
    EXPECT_EQ(battle->swapped, std::vector<int>{2});
    // The list is never cleared, so holding just team 2 also shows that the recovery item taken
    // earlier was not counted as a use.
    EXPECT_EQ(battle->used, std::vector<int>{2});
    items->StopExec();
}

TEST_F(Pickups, ABlastReachesEveryoneWithinItsRadiusTheTakerToo) {
    LoadItems();
    // Only team 0 is active, so it alone can set off the blast. The three bodies below are made by
    // hand and need no active team.
    battle->teams[0] = {.active = true, .position = {0, 0, 0}};
    const Ref<AppBattleItemComponent> item = Spawn(Kind::DamageL);
    BlinkIn(item);
    auto taker = Make<AppDmgPrim>(0, 0);
    taker->CreateSphere({0, 1, 0}, 0.5f);
    auto touching = Make<AppDmgPrim>(1, 0);
    // The near edge is 5.5 - 0.5 = 5.0 from the item, and the next body's is 5.1. The pair pins
    // the blast's radius between those two values.
    touching->CreateSphere({5.5f, 0, 0}, 0.5f);
    auto beyond = Make<AppDmgPrim>(2, 0);
    beyond->CreateSphere({5.6f, 0, 0}, 0.5f);
    // The attack exists only once the item has been taken, so this frame must come before the
    // checks on it.
    driver.Frames(1);
    ASSERT_NE(item->GetAtkPrim(), nullptr);
    // The owner matches no team number from 0 to 3, and the taker is hit like the others.
    EXPECT_EQ(item->GetAtkPrim()->GetOwnerId(), int(0x80000000u));
    EXPECT_EQ(item->GetAtkPrim()->GetCalcDamage(), 30);
    // Registered and executed by hand, so that the hits are counted in one known pass.
    for (const auto& body : {taker, touching, beyond}) AppAtHitManager::GetInstance().RegistDmgPrim(body);
    AppAtHitManager::GetInstance().Execution();
    EXPECT_EQ(taker->GetHitNum(), 1);
    EXPECT_EQ(touching->GetHitNum(), 1) << "touching counts";
    EXPECT_EQ(beyond->GetHitNum(), 0);
    // A damage item acts through its attack alone and never reaches GiveItem.
    EXPECT_TRUE(battle->given.empty());
}

TEST_F(Pickups, InANetworkBattleOnlyThisClientsFighterTakesItemsAndPeersAreTold) {
    LoadItems();
    battle->net = true;
    battle->control = 1;
    // Team 0 stands on the item but this client controls team 1, which is out of reach, so nothing
    // may happen locally.
    battle->teams[0] = {.active = true, .position = {0, 0, 0}};
    battle->teams[1] = {.active = true, .position = {9, 0, 0}};
    const Ref<AppBattleItemComponent> item = Spawn(Kind::HpRecoveryL);
    BlinkIn(item);
    driver.Frames(3);
    EXPECT_TRUE(battle->given.empty()) << "team 0 plays on another client";
    // A message is five bytes: the team, then the item's id in four. This one lacks a byte, and
    // the next names team 7 of four. The explicit lengths keep the zero bytes, at which a plain
    // literal would end.
    items->RecvItemGet(std::string("\x00\x00\x00\x00", 4));
    items->RecvItemGet(std::string("\x07\x00\x00\x00\x00", 5));
    EXPECT_TRUE(battle->given.empty()) << "a short message, or one naming no team, is ignored";
    // Team 0 took item 0. The peer's word is enough here, though this client would not let team 0
    // take it by itself.
    items->RecvItemGet(std::string("\x00\x00\x00\x00\x00", 5));
    EXPECT_EQ(battle->given, (std::vector<FakeBattle::Given>{{0, Kind::HpRecoveryL}}));
    items->RecvItemGet(std::string("\x00\x00\x00\x00\x00", 5));
    EXPECT_EQ(battle->given.size(), 1u) << "an item that is finishing is not taken twice";
    items->StopExec();

    // Both teams now stand on the item, but only the controlled one may take it.
    battle->teams[1].position = {0, 0, 0};
    const Ref<AppBattleItemComponent> mine = Spawn(Kind::CharChange);
    BlinkIn(mine);
    driver.Frames(1);
    EXPECT_EQ(battle->swapped, std::vector<int>{1});
    // Exactly one message in the whole test: applying a peer's pick-up sends nothing back.
    ASSERT_EQ(battle->sent.size(), 1u);
    // The id is 1 although Spawn set the stage again: the ids run on from the first item, which
    // was 0.
    EXPECT_EQ(battle->sent[0], std::string("ITM:\x01\x00\x00\x00\x01", 9)) << "the team, then the id high byte first";
    items->StopExec();

    const Ref<AppBattleItemComponent> theirs = Spawn(Kind::CharChange);
    // Called on the item itself, with no frame run since it spawned, so neither team standing
    // there can have taken it first.
    theirs->RecvItemGet(0);
    EXPECT_EQ(battle->swapped.size(), 1u) << "a peer's tag change is its own client's to make";
    items->StopExec();
}

namespace {

/// The stage's tag-change spot, with the game's own object.
class TagSpot : public Pickups {
protected:
    // The spot is constructed before this body requests the models, so it can't show anything
    // until the wait is over. SetStage and StartExec are left to the tests.
    TagSpot() {
        battle->stage_loader->RequestLoad_Stage(AppCharChangeObjectManager::CHAR_CHANGE_OBJ_PATH);
        battle->stage_loader->RequestLoad_Stage(AppCharReturnStageObject::RETURN_OBJECT_PATH);
        driver.WaitUntil([&] { return battle->stage_loader->IsLoadedAll(); }, "the stage objects", 600);
    }
    // Runs before the base fixture's destructor, so the spot is disposed while its stage loader is
    // still usable.
    ~TagSpot() override { spot->Dispose(); }

    /// Runs the spot for that many frames, as the battle does.
    void Run(int frames) {
        // The engine's own frame loop doesn't run here. Each call counts as one frame of the spot,
        // 30 to the second.
        for (int i = 0; i < frames; ++i) spot->Execution();
    }

    /// The frames it takes; fails after a minute.
    template <class Condition>
    int RunUntil(const Condition& condition) {
        // The condition is checked after each step, so the least result is 1. The cap of 1800 is
        // 60 s at 30 frames.
        for (int frames = 1; frames <= 1800; ++frames) {
            spot->Execution();
            if (condition()) return frames;
        }
        // The -1 also falls outside the ranges that callers expect, so their own check fails along
        // with this one.
        ADD_FAILURE() << "never happened";
        return -1;
    }

    std::shared_ptr<AppCharChangeObjectManager> spot = Make<AppCharChangeObjectManager>(battle);
};

} // namespace

TEST_F(TagSpot, TheSpotComesAndGoesOnItsScheduleAndSwapsTheTeamThatTouchesIt) {
    // The two points mirror each other, so a test can tell the other one by the sign of x alone.
    battle->change_points = {{{4, 0, 0}, Quaternion()}, {{-4, 0, 0}, Quaternion()}};
    spot->SetStage("");
    const std::vector<uint8_t> order = spot->GetOrder();
    ASSERT_EQ(order.size(), 8u);
    for (size_t block = 0; block < 8; block += 2) EXPECT_NE(order[block], order[block + 1]) << "both points each round";
    spot->StartExec();

    // 20 s at 30 frames is 600, and the spot comes in the step after that.
    EXPECT_NEAR(RunUntil([&] { return spot->GetInstance() != nullptr; }), 601, 2) << "20 s before it first comes";
    const Vector3 where = spot->GetAppearObjectPos();
    EXPECT_EQ(std::abs(where.x), 4);
    EXPECT_TRUE(spot->GetInstance()->HasIcon()) << "its own off-screen indicator";
    EXPECT_FALSE(spot->IsEnableChg());
    EXPECT_NEAR(RunUntil([&] { return spot->IsEnableChg(); }), 75, 1) << "two and a half seconds of blinking in";

    battle->teams[0] = {.active = true, .position = where + Vector3(0.5f, 0, 0)};
    // One step is enough for the swap, since the spot is already enabled and the team is half a
    // unit away.
    Run(1);
    EXPECT_EQ(battle->swapped, std::vector<int>{0});
    EXPECT_NEAR(RunUntil([&] { return battle->swapped.size() == 2; }), 30, 1)
        << "a second before the same team can change again";
    // Moved off so that no further swaps are recorded while the spot is timed.
    battle->teams[0].position = {100, 0, 0};

    // Adds up the steps since the spot came: 75 to blink in, 1 for the first swap, 30 to the
    // second, then what was left. The total is compared with 5 s, 150 frames, and 2.25 s, about
    // 67.
    const int shown_for = 75 + 1 + 30 + RunUntil([&] { return !spot->IsDisplaying(); });
    EXPECT_NEAR(shown_for, 150 + 67, 2) << "it blinks away five seconds after it came, for 2.25 seconds";
    EXPECT_FALSE(spot->IsEnableChg());
    EXPECT_FALSE(spot->GetInstance()->GetSceneObject()->IsActive());
    EXPECT_NEAR(RunUntil([&] { return spot->IsDisplaying(); }), 301, 2) << "back ten seconds after it went";
    // The position is read one step after the spot shows again.
    Run(1);
    EXPECT_EQ(spot->GetAppearObjectPos().x, -where.x) << "at the other point";

    // Set while the spot is blinking in, so time up doesn't wait for the blink to finish.
    battle->time_up = true;
    Run(1);
    EXPECT_FALSE(spot->IsDisplaying()) << "time up takes it away at once";
    EXPECT_FALSE(spot->GetInstance()->GetSceneObject()->IsActive());
}

TEST_F(TagSpot, AStageWithoutPointsNeverShowsItAndAPeersOrderMustFitTheStage) {
    spot->SetStage("");
    // The order is not empty even with no points, so its size can't be used to tell whether the
    // spot will come.
    EXPECT_EQ(spot->GetOrder(), std::vector<uint8_t>{0});
    spot->StartExec();
    // 40 s, twice the wait before the spot would first come.
    Run(1200);
    EXPECT_EQ(spot->GetInstance(), nullptr);
    EXPECT_FALSE(spot->IsEnableChg());

    const auto other = Make<AppCharChangeObjectManager>(battle);
    battle->change_points = Points(2);
    other->SetStage("");
    // Turned on only after SetStage, so the manager already has an order of its own and still
    // reports none received.
    battle->net = true;
    battle->host = false;
    EXPECT_FALSE(other->IsOrderRecv());
    // Every index must name one of the stage's two points. One bad index refuses the whole
    // message, and an empty message is refused too.
    EXPECT_FALSE(other->SetOrder(std::string("\x00\x01\x02", 3))) << "there is no point 2";
    EXPECT_FALSE(other->SetOrder(""));
    EXPECT_FALSE(other->IsOrderRecv());
    // Four entries are accepted although a local order for two points has eight: the indices are
    // checked, not the usual length. The received order replaces the local one.
    EXPECT_TRUE(other->SetOrder(std::string("\x01\x00\x01\x00", 4)));
    EXPECT_EQ(other->GetOrder(), (std::vector<uint8_t>{1, 0, 1, 0}));
    EXPECT_TRUE(other->IsOrderRecv());
    // The accepted order is still held, but leaving the room makes the answer false again.
    battle->host = std::nullopt;
    EXPECT_FALSE(other->IsOrderRecv()) << "no member of the room";
    other->Dispose();
}

TEST_F(TagSpot, TheReturnPlatformRidesUnderItsFighterAndBlinksOnItsOwnBeat) {
    AppCharReturnStageObject platform(battle->stage_loader);
    platform.Initialize();
    ASSERT_NE(platform.GetInstance(), nullptr);
    EXPECT_FALSE(platform.GetInstance()->IsActive());
    // -1 means that the platform carries no side, both before the first Start and after End.
    EXPECT_EQ(platform.GetParentSide(), -1);

    const Ref<SceneObject> rider = SceneObject::Create("rider");
    platform.Start(2, rider->GetTransform());
    EXPECT_EQ(platform.GetParentSide(), 2);
    EXPECT_TRUE(platform.GetInstance()->IsActive());
    EXPECT_EQ(platform.GetInstance()->GetParent(), rider);
    const Ref<MeshRenderer> renderer = platform.GetInstance()->GetComponentInChildren<MeshRenderer>(true);
    ASSERT_NE(renderer, nullptr);

    platform.Blink();
    // At 30 frames a second this makes each frame 0.03 s, so the sums clear the limits plainly: 3
    // frames are 0.09 and 4 are 0.12. Unscaled, three frames would land right on 0.1.
    Clock::SetTimeScale(0.9f);
    std::vector<bool> shown;
    for (int i = 0; i < 14; ++i) {
        // The frame goes first, as it moves the clock that the platform's step then reads.
        driver.Frames(1);
        platform.Execution();
        shown.push_back(renderer->IsEnabled());
    }
    // The scale is global, so it must be put back before anything else is timed.
    Clock::SetTimeScale(1);
    // 0.12 s > 0.1 s shown, 0.09 s > 0.08 s hidden.
    EXPECT_EQ(shown, (std::vector<bool>{true, true, true, false, false, false, true, true, true, true, false, false,
                                        false, true}));

    platform.End();
    EXPECT_EQ(platform.GetParentSide(), -1);
    EXPECT_FALSE(platform.GetInstance()->IsActive());
    EXPECT_NE(platform.GetInstance()->GetParent(), rider);
    // Started again although End came in the middle of a blink: nothing of the old blink may carry
    // over.
    platform.Start(1, rider->GetTransform());
    EXPECT_TRUE(platform.IsShow());
    EXPECT_FALSE(platform.IsBlink()) << "starts again steady and shown";
    // Comes before the rider is destroyed, because the platform is its child again at this point.
    platform.Dispose();
    Destroy(rider);
}

namespace {

/// The tutorial's tag-change spot, which comes and goes only when a step asks.
class TutorialTagSpot : public TagSpot {
protected:
    // Puts the tutorial's manager in place of the inherited one, so Run, RunUntil and the base
    // destructor's Dispose all act on it. The points are set before SetStage reads them.
    TutorialTagSpot() {
        battle->change_points = {{{4, 0, 0}, Quaternion()}, {{-4, 0, 0}, Quaternion()}};
        spot = tutorial;
        spot->SetStage("");
        spot->StartExec();
    }

    // The same object as spot, kept under its own type because the calls that start and end the
    // object are made through it.
    std::shared_ptr<AppBattleTutorialCharChangeObjectManager> tutorial =
        Make<AppBattleTutorialCharChangeObjectManager>(battle);
};

} // namespace

TEST_F(TutorialTagSpot, ComesOnlyWhenAskedAndGoesOnlyOnceItHasBlinkedIn) {
    // 30 s, well past the 20 s after which the ordinary spot comes.
    Run(900);
    EXPECT_FALSE(spot->GetInstance()) << "never by itself";

    const std::vector<uint8_t> order = spot->GetOrder();
    // Only a request: the object appears in the next Execution, hence the single step after it.
    tutorial->CallObjectStart();
    Run(1);
    ASSERT_TRUE(spot->GetInstance());
    const float first_x = spot->GetAppearObjectPos().x;
    EXPECT_EQ(first_x, battle->change_points[order[0]].position.x);
    // Asked while the spot is still blinking in, so it must not cut that short.
    tutorial->CallObjectEnd();
    // Each wait counts whole frames from 0: 0.1 s is 3 frames and 0.15 s is 5, ten times over.
    EXPECT_EQ(RunUntil([&] { return spot->IsEnableChg(); }), 80) << "the end waits for the blink-in";

    battle->teams[0] = {.active = true, .position = spot->GetAppearObjectPos()};
    Run(1);
    EXPECT_EQ(battle->swapped, std::vector<int>{0});
    // Moved away so that the team doesn't swap again while the spot blinks out.
    battle->teams[0].position = {100, 0, 0};

    tutorial->CallObjectEnd();
    // 2.25 s is 67 whole frames at the least. Each of the short waits takes whole frames, so the
    // total may run longer, up to 84.
    const int blinking_out = RunUntil([&] { return !spot->IsDisplaying(); });
    EXPECT_GE(blinking_out, 67) << "2.25 s of quickening blinks";
    EXPECT_LE(blinking_out, 84);
    EXPECT_FALSE(spot->IsEnableChg());
    EXPECT_FALSE(spot->GetInstance()->GetSceneObject()->IsActive());

    // The second request moves one place along the order, which was copied before the first.
    tutorial->CallObjectStart();
    Run(1);
    EXPECT_EQ(spot->GetAppearObjectPos().x, battle->change_points[order[1]].position.x)
        << "the next point of the order";
}
