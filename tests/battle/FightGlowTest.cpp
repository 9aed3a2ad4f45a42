#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "battle/item/AppBattleItemComponent.h"
#include "battle/item/AppBattleItemManager.h"
#include "effects/AppEffectManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqRandom.h"
#include "storage/AppLocalSetting.h"
#include "support/FightTest.h"
#include "support/OnScreen.h"
#include "support/Roster.h"

namespace {

using namespace Roster;

/// A glow hides a fighter when its bright middle, half as tall as the fighter's figure or more, lies in front of the
/// fighter over a third of its figure or more (its head and shoulders, say) and adds this much light there, summed
/// over the glow's pieces. A glow's picture fades out from its middle, so what it lights is the middle of its square;
/// one behind the fighter's body is drawn only around it.
constexpr float LARGE_GLOW = 0.5f;
constexpr float BRIGHT_MIDDLE = 0.6f;
constexpr float HIDDEN_SHARE = 1.0f / 3;
constexpr float HIDING_LIGHT = 0.25f;

/// A glow as large across as a fighter is tall, however it lies.
constexpr float LARGE_ACROSS = 1.2f;

/// How much of a box another covers.
float ShareCovered(const Box& box, const Box& by) {
    const float across = std::min(box.max.x, by.max.x) - std::max(box.min.x, by.min.x);
    const float along = std::min(box.max.y, by.max.y) - std::max(box.min.y, by.min.y);
    if (across <= 0 || along <= 0) return 0;
    return across * along / ((box.max.x - box.min.x) * (box.max.y - box.min.y));
}

/// The handles of the effects that are playing.
std::set<int64_t> EffectsShowing() {
    std::set<int64_t> handles;
    const auto& pool = AppEffectManager::GetController();
    for (int index = 0; index < pool.GetSlotCount(); ++index) {
        if (pool.GetSlot(index).IsActive()) handles.insert(pool.GetSlot(index).GetHandleID());
    }
    return handles;
}

/// One piece of an effect that is playing, where it is in the world.
struct Piece {
    int64_t handle;
    std::string effect; ///< the effect's name
    Vector3 at;
    float size;  ///< across, in the world
    float light; ///< its opacity, times the effect's own
};

/// Every piece of the effects that are playing (those of `only`, when given).
std::vector<Piece> PiecesShowing(const std::set<int64_t>* only = nullptr) {
    std::vector<Piece> pieces;
    const auto& pool = AppEffectManager::GetController();
    for (int index = 0; index < pool.GetSlotCount(); ++index) {
        const auto& effect = pool.GetSlot(index);
        const Ref<SceneObject> object = effect.IsActive() ? effect.GetObject() : nullptr;
        if (!object || !object->IsActiveInHierarchy()) continue;
        if (only && !only->contains(effect.GetHandleID())) continue;
        const std::string name = object->GetName().substr(0, object->GetName().find('('));
        for (const auto& system : object->GetComponentsInChildren<ParticleSystem>()) {
            const Transform& transform = *system->GetTransform();
            const bool local = system->space == ParticleSystem::Space::Local;
            const float scale =
                system->scaling == ParticleSystem::Scaling::Hierarchy ? std::abs(transform.GetWorldScale().y) : 1;
            for (const Particle& particle : system->GetParticles()) {
                pieces.push_back({effect.GetHandleID(), name,
                                  local ? transform.TransformPoint(particle.position) : particle.position,
                                  system->GetSize(particle) * scale, system->GetColor(particle).a * effect.GetAlpha()});
            }
        }
    }
    return pieces;
}

/// How much light the effects that are playing lay over a fighter's figure with pieces as large as the figure, by
/// the effect's handle: what washes the fighter out.
struct Glow {
    std::string effect;
    float light = 0;
};
std::map<int64_t, Glow> GlowsOver(const AppCharacterBase& fighter, const std::vector<Piece>& pieces) {
    const Bounds body = BodyOf(fighter);
    const Box figure = BoxOnScreen(body);
    const float tall = figure.max.y - figure.min.y;
    const Transform& camera = *AppHierarchy::GetBattleCamera()->GetTransform();
    std::map<int64_t, Glow> glows;
    for (const Piece& piece : pieces) {
        if (piece.at.z > body.max.z) continue;
        const float size = piece.size * BRIGHT_MIDDLE;
        Box middle;
        for (const float across : {-0.5f, 0.5f}) {
            for (const float along : {-0.5f, 0.5f}) {
                middle.Include(
                    OnScreen(piece.at + camera.GetRight() * (across * size) + camera.GetUp() * (along * size)));
            }
        }
        if (middle.max.y - middle.min.y < LARGE_GLOW * tall || ShareCovered(figure, middle) < HIDDEN_SHARE) continue;
        Glow& glow = glows[piece.handle];
        glow.effect = piece.effect;
        glow.light += piece.light;
    }
    std::erase_if(glows, [](const auto& entry) { return entry.second.light < HIDING_LIGHT; });
    return glows;
}

/// A four-team fight with items on, its effects and item models installed as a finished download leaves them: the
/// player's Lumi on Auto against three Hard rivals, from a seed.
class ItemFight : public FightTest, public testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        FightTest::SetUp();
        InstallDownloaded(BundleLayout::eCategory::EffectData, "EffectData");
        InstallDownloaded(BundleLayout::eCategory::EffectBlueprint, "EffectBlueprint");
        InstallDownloaded(BundleLayout::eCategory::BattleItemData, "BattleItemData");
        const auto [stage, seed] = GetParam();
        AppLocalSetting::SetAutoMode(true);
        setting.m_StageID = stage;
        setting.m_RandomSeed = seed;
        // The lively rule: an item every ten seconds from the fifteenth on, shields among them.
        setting.m_ItemRateType = AppDataConst::eItemRule::Rule2;
        vqRandom::vqEngineGenerator::Initialize(seed);
        const int roster[] = {LUMI, BOLDER, PIXA, TORVO};
        for (int team = 0; team < 4; ++team) {
            Team(setting, team, {.chara_1 = roster[team], .cpu = team > 0, .level = AppCpu::eLevel::Hard});
        }
        EnterBattle();
        WaitForFight();
    }
};

/// One of those fights, for what the items themselves show.
class ItemsShine : public ItemFight {};

TEST_P(ItemsShine, AShieldGlowsOnItsFighterAsLongAsItLastsAndLeavesItInView) {
    const auto player = AppBattleManager::GetActivePlayer(0);
    ASSERT_TRUE(player);
    const std::set<int64_t> before = EffectsShowing();
    player->OnItemGet(AppBattleItemType::Shield);
    const auto me = Fighter(0);
    ASSERT_TRUE(me->IsInvincibleItem());
    std::set<int64_t> shield;
    std::ranges::set_difference(EffectsShowing(), before, std::inserter(shield, shield.end()));
    ASSERT_FALSE(shield.empty()) << "the shield glows";
    int frames = 0;
    for (; me->IsInvincibleItem() && frames < 30 * 12; ++frames) {
        Step();
        if (frames % 10) continue;
        const std::set<int64_t> showing = EffectsShowing();
        EXPECT_TRUE(std::ranges::includes(showing, shield)) << "the glow ended before the shield, at frame " << frames;
        // Its large pieces glow around the fighter's body, behind it, where they leave it in plain view.
        const Bounds body = BodyOf(*me);
        for (const Piece& piece : PiecesShowing(&shield)) {
            if (piece.size < (body.max.y - body.min.y) / 2 || piece.light <= 0) continue;
            EXPECT_GT(piece.at.z, body.max.z) << piece.effect << " glows in front of the fighter at frame " << frames;
            EXPECT_TRUE(piece.at.y > body.min.y && piece.at.y < body.max.y)
                << piece.effect << " glows at " << piece.at.y << ", off the body's " << body.min.y << "-" << body.max.y
                << ", at frame " << frames;
        }
        if (frames == 60) Screenshot("fight-shield-glow");
        if (HasFailure()) break;
    }
    EXPECT_GT(frames, 30 * 9) << "the shield lasts its ten seconds";
    // It fades as the shield ends.
    Step(15);
    for (const int64_t handle : shield)
        EXPECT_FALSE(EffectsShowing().contains(handle)) << "the glow outlived the shield";
}

TEST_P(ItemsShine, AnItemGlowsForAsLongAsItCanBeTaken) {
    // The first item that lies untaken for three seconds still shines where it lies, whatever its kind.
    const auto items = AppBattleManager::GetBattleItemManager();
    std::map<int, int> active_for;
    Ref<AppBattleItemComponent> lying;
    for (int frame = 0; frame < 30 * 45 && !lying && AppBattleManager::GetPhase() == ePhase::Main; ++frame) {
        Step();
        for (const auto& item : items->GetItemList()) {
            if (item && item->IsActiveItem() && ++active_for[item->GetId()] == 3 * 30) lying = item;
        }
    }
    ASSERT_TRUE(lying) << "no item lay untaken for three seconds";
    SCOPED_TRACE(int(lying->GetTypeItem()));
    const Vector3 at = lying->GetSceneObject()->FindChild("bn_null/bn_body")->GetTransform()->GetPosition();
    int shining = 0;
    const auto& pool = AppEffectManager::GetController();
    for (int index = 0; index < pool.GetSlotCount(); ++index) {
        const auto& effect = pool.GetSlot(index);
        const Ref<SceneObject> object = effect.IsActive() ? effect.GetObject() : nullptr;
        if (!object || (object->GetTransform()->GetPosition() - at).Length() > 0.5f) continue;
        for (const auto& system : object->GetComponentsInChildren<ParticleSystem>()) {
            shining += int(system->GetParticles().size());
        }
    }
    EXPECT_GT(shining, 0) << "the item lies dark";
    Screenshot("fight-item-glow-" + std::to_string(int(lying->GetTypeItem())));
}

TEST_P(ItemFight, NoGlowHidesAFighterForLong) {
    // Captures three times a second, as a tester's would be: in how many of them a large glow washes out a fighter,
    // and for how many captures running one effect does.
    constexpr int CAPTURE = 10;
    int captures = 0;
    int hidden = 0;
    int large = 0;
    std::map<std::string, int> large_by;
    std::map<int64_t, int> running;
    std::map<std::string, int> longest;
    for (int frame = 0; frame < 30 * 60 && AppBattleManager::GetPhase() == ePhase::Main; ++frame) {
        Step();
        if (frame % CAPTURE) continue;
        ++captures;
        std::map<int64_t, int> still;
        const std::vector<Piece> pieces = PiecesShowing();
        for (int team = 0; team < 4; ++team) {
            const auto fighter = Fighter(team);
            if (!fighter || fighter->IsLose() || fighter->IsRingOut()) continue;
            for (const auto& [handle, glow] : GlowsOver(*fighter, pieces)) {
                if (still.contains(handle)) continue;
                still[handle] = running[handle] + 1;
                longest[glow.effect] = std::max(longest[glow.effect], still[handle]);
                if (still[handle] == 3) Screenshot("fight-glow-hides-" + glow.effect);
            }
        }
        hidden += !still.empty();
        std::set<std::string> large_now;
        for (const Piece& piece : pieces) {
            if (piece.size >= LARGE_ACROSS && piece.light >= 0.1f) large_now.insert(piece.effect);
        }
        large += !large_now.empty();
        for (const std::string& effect : large_now) ++large_by[effect];
        running = std::move(still);
    }
    std::string seen;
    for (const auto& [effect, count] : large_by) seen += " " + effect + " " + std::to_string(count);
    std::string culprits;
    for (const auto& [effect, count] : longest) culprits += " " + effect + " " + std::to_string(count);
    RecordProperty("captures", captures);
    RecordProperty("hidden", hidden);
    RecordProperty("large", large);
    std::printf(
        "stage %d seed %d: %d of %d captures with a fighter under a large glow, %d with a glow as large as a "
        "fighter anywhere (by effect:%s); the longest over a fighter by effect, in captures:%s\n",
        GetParam().first, GetParam().second, hidden, captures, large, seen.c_str(), culprits.c_str());
    EXPECT_GT(captures, 100) << "the fight ran";
    // A burst may cover a fighter as it strikes; nothing stays over one for a second.
    for (const auto& [effect, count] : longest) EXPECT_LT(count * CAPTURE, 30) << effect << " hid a fighter for long";
}

INSTANTIATE_TEST_SUITE_P(OnThePlaza, ItemsShine, testing::Values(std::pair{101, 1}));

INSTANTIATE_TEST_SUITE_P(SeededFights, ItemFight,
                         testing::Values(std::pair{101, 1}, std::pair{102, 2}, std::pair{103, 3}, std::pair{101, 4},
                                         std::pair{102, 5}, std::pair{103, 6}));

} // namespace
