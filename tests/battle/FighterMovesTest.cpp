#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "anim/seq3d/App3DAnimationListScriptable.h"
#include "anim/seq3d/App3DAnimationSequenceScriptable.h"
#include "base/Hash.h"
#include "battle/hit/AppAtkType.h"
#include "effects/AppEffectController.h"
#include "effects/AppEffectManager.h"
#include "support/ContactSheet.h"
#include "support/DuelTest.h"

// Each fighter fights in its own way: no two play the same sequence in an attack, every hit shows an effect that the
// battle has loaded and stops its victim for a moment, and each special does what its description promises.

namespace {

using vqAnimationEngine::App3DAnimationListScriptable;
using Commands = std::vector<App3DAnimationSequenceCommand>;

struct Member {
    const char* resource;
    bool hits = true;            ///< Wick rides on Lumi, and leaves the hitting to her lantern.
    const char* lacks = nullptr; ///< the attack state that its list does without
};

constexpr Member ROSTER[] = {{"kairo"}, {"suri"}, {"zephi"},      {"bolder", true, "Attack3"}, {"maren"}, {"pixa"},
                             {"torvo"}, {"lumi"}, {"wick", false}};

constexpr const char* ATTACKS[] = {"Attack1",    "Attack2",       "Attack3",     "AttackAir1",
                                   "AttackHard", "AttackHardAir", "AttackSpec1", "AttackSpecAir1"};

/// The commands that a fighter's list plays in a state; none when the list lacks the state or its sequence.
std::optional<Commands> CommandsOf(const App3DAnimationListScriptable& list, const std::string& state) {
    const int index = list.GetIndex(state);
    if (index < 0 || !list.SEQUENCES || index >= list.SEQUENCES.Length()) return std::nullopt;
    const auto& sequence = list.SEQUENCES[index];
    if (!sequence || !sequence->SEQUENCES) return std::nullopt;
    Commands commands;
    for (int i = 0; i < sequence->SEQUENCES.Length(); ++i) commands.push_back(sequence->SEQUENCES[i]);
    return commands;
}

/// Everything that an attack type does to its victim: all but its name and the hash of the name.
auto ValuesOf(const AppAtkType::stAtkTypeInfo& t) {
    return std::tie(t.React, t.DmgDirType, t.KnockBackTime, t.KnockBackPower, t.KnockBackUpper, t.Damage, t.Eff,
                    t.SeStr, t.Strength, t.HitAttach, t.DragOffset, t.DragRange, t.ForcedMoveRate, t.fReverseColTime,
                    t.fCameraShakeX, t.fCameraShakeY, t.fCameraShakeTime, t.bDamageRate, t.bFixedDamage, t.bFloating,
                    t.bNoRecavary, t.bReverseCol);
}

std::vector<AppAtkType::stAtkTypeInfo> TypesOf(const Ref<vqScriptableBase>& list) {
    std::vector<AppAtkType::stAtkTypeInfo> types;
    if (const auto typed = list.As<AppAtkType::AppAtkTypeInfoListScriptble>())
        for (int i = 0; i < typed->GetLength(); ++i) types.push_back(typed->GetInfo(i));
    return types;
}

/// One command as it plays: a hit box stands for what its attack type does, whatever the type is called.
struct Played {
    App3DAnimationSequenceCommand command;
    AppAtkType::stAtkTypeInfo type;
};

/// The commands of a state as they play for the fighter of `list`, whose hit boxes find their types as its own do:
/// in the shared list first, then in its own.
std::vector<Played> PlayOf(const App3DAnimationListScriptable& list, const Commands& commands) {
    const auto shared = list.ATKLIST_CMN.As<AppAtkType::AppAtkTypeInfoListScriptble>();
    const auto own = list.ATKLIST_CHAR.As<AppAtkType::AppAtkTypeInfoListScriptble>();
    std::vector<Played> played;
    for (App3DAnimationSequenceCommand command : commands) {
        AppAtkType::stAtkTypeInfo type;
        if (command.COMMAND == eCommand::Athit) {
            if (shared) type = shared->GetInfoByHash(command.i_prm2);
            if (type.Hash == 0 && own) type = own->GetInfoByHash(command.i_prm2);
            command.i_prm2 = 0;
        }
        played.push_back({command, type});
    }
    return played;
}

bool Same(const std::vector<Played>& a, const std::vector<Played>& b) {
    return std::ranges::equal(a, b, [](const Played& x, const Played& y) {
        return x.command.Equals(y.command) && ValuesOf(x.type) == ValuesOf(y.type);
    });
}

class FighterLists : public BattleTest {
protected:
    /// The effects of the whole roster, as battles of its fighters load them.
    void LoadRosterEffects() {
        const int ids[] = {2, 6, 10, 28, 31, 52, 58, 61};
        for (int team = 0; team < 4; ++team)
            Team(setting, team, {.chara_1 = ids[team * 2], .chara_2 = ids[team * 2 + 1]});
        LoadEffects();
    }
};

} // namespace

TEST_F(FighterLists, NoTwoFightersPlayTheSameSequenceInAnAttack) {
    std::map<std::string, Ref<App3DAnimationListScriptable>> lists;
    std::map<std::string, std::map<std::string, std::vector<Played>>> plays;
    for (const Member& member : ROSTER) {
        SCOPED_TRACE(member.resource);
        const Ref<App3DAnimationListScriptable> list = LoadAnimationList(member.resource);
        ASSERT_TRUE(list);
        if (member.hits) EXPECT_TRUE(list->ATKLIST_CHAR) << "it has its own attack types";
        for (const char* state : ATTACKS) {
            if (member.lacks && std::string(member.lacks) == state) {
                EXPECT_LT(list->GetIndex(state), 0) << state;
                continue;
            }
            const std::optional<Commands> commands = CommandsOf(*list, state);
            ASSERT_TRUE(commands) << state << " did not load";
            plays[member.resource][state] = PlayOf(*list, *commands);
        }
        lists[member.resource] = list;
    }
    for (const char* state : ATTACKS) {
        for (size_t a = 0; a < std::size(ROSTER); ++a) {
            const std::vector<Played>& first = plays[ROSTER[a].resource][state];
            for (size_t b = a + 1; b < std::size(ROSTER); ++b) {
                EXPECT_FALSE(Same(first, plays[ROSTER[b].resource][state]))
                    << ROSTER[a].resource << " and " << ROSTER[b].resource << " play the same " << state;
            }
        }
    }
    // Nor does a fighter's own attack type do what a shared one or another's does under a name of its own.
    std::vector<std::pair<std::string, AppAtkType::stAtkTypeInfo>> types;
    for (const auto& type : TypesOf(lists.begin()->second->ATKLIST_CMN)) types.emplace_back("shared", type);
    for (const Member& member : ROSTER)
        for (const auto& type : TypesOf(lists[member.resource]->ATKLIST_CHAR))
            types.emplace_back(member.resource, type);
    for (size_t a = 0; a < types.size(); ++a) {
        for (size_t b = a + 1; b < types.size(); ++b) {
            EXPECT_FALSE(ValuesOf(types[a].second) == ValuesOf(types[b].second))
                << types[a].first << "'s " << types[a].second.Name << " and " << types[b].first << "'s "
                << types[b].second.Name << " do the same";
        }
    }
}

TEST_F(FighterLists, EveryHitOfAFighterStopsItsVictimAndShowsAnEffectThatTheBattleLoads) {
    LoadRosterEffects();
    const auto& effects = AppEffectManager::GetController();
    for (const Member& member : ROSTER) {
        SCOPED_TRACE(member.resource);
        const Ref<App3DAnimationListScriptable> list = LoadAnimationList(member.resource);
        ASSERT_TRUE(list);
        if (const auto types = list->ATKLIST_CHAR.As<AppAtkType::AppAtkTypeInfoListScriptble>()) {
            for (int i = 0; i < types->GetLength(); ++i) {
                const AppAtkType::stAtkTypeInfo info = types->GetInfo(i);
                EXPECT_NE(info.Strength, AppAtkType::eStrengthLevel::None) << info.Name << " stops its victim";
                // A pull that shows no burst of its own is seen by its move's effect.
                if (info.Eff != 0) EXPECT_TRUE(effects.HasRow(info.Eff)) << info.Name << "'s hit effect " << info.Eff;
                EXPECT_EQ(info.Hash, int(StringHash(info.Name))) << info.Name;
            }
        }
        // The shared types too: a hit that names an effect no data has shows nothing at all.
        if (const auto shared = list->ATKLIST_CMN.As<AppAtkType::AppAtkTypeInfoListScriptble>()) {
            for (int i = 0; i < shared->GetLength(); ++i) {
                const AppAtkType::stAtkTypeInfo info = shared->GetInfo(i);
                if (info.Eff != 0) EXPECT_TRUE(effects.HasRow(info.Eff)) << info.Name << "'s hit effect " << info.Eff;
            }
        }
        for (const char* state : ATTACKS) {
            for (const App3DAnimationSequenceCommand& command : CommandsOf(*list, state).value_or(Commands{})) {
                if (command.COMMAND == eCommand::Effect)
                    EXPECT_TRUE(effects.HasRow(command.i_prm1)) << state << " shows effect " << command.i_prm1;
            }
        }
    }
}

namespace {

/// What a fighter's special must do to a rival that stands where the check puts it.
struct Special {
    int id;
    const char* name;
    float gap;        ///< where the rival stands, in front of the fighter
    bool air = false; ///< from a jump
};

/// What a special did: the highest and the last places of both, the rival's hits and the projectiles on the way.
struct Watch {
    float attacker_top = 0;
    float victim_top = 0;
    float attacker_start = 0;
    float victim_start = 0;
    float attacker_end = 0;
    int victim_hits = 0;
    int most_effects = 0;
    float farthest_bullet = 0;
    bool grappled = false;
    std::vector<float> victim_heights;
    std::vector<float> attacker_heights;
};

class Specials : public DuelTest, public testing::WithParamInterface<Special> {
protected:
    /// Plays the special from a standing start, or from a jump, until the fighter stands again.
    Watch Play(const Special& special) {
        Watch watch;
        Face(special.id, KAIRO, special.gap);
        if (const auto row =
                AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(AppTableNameDef::MASTER_CHARA, special.id))
            attacker->GetParam()->UniqueProc_Id = row->btl_unique_proc_id;
        // The rival waits for it, and keeps its facing.
        victim->GetParam()->SwitchAtkDir_Width = 0;
        watch.attacker_start = attacker->GetLocalPosition().x;
        watch.victim_start = victim->GetLocalPosition().x;
        const int effects_before = AppEffectManager::GetActiveCount();
        if (special.air) {
            attacker->DecideJump();
            Step(6);
        }
        attacker->DecideSpecial();
        float hp = Hp(1);
        // With VORPA_MOVE_SHEETS naming a folder, the special's peak is drawn there: a moment after its last hit.
        const auto folder = ContactSheet::Folder();
        ContactSheet sheet;
        int peak = -1;
        for (int frame = 0; frame < 240; ++frame) {
            if (folder) {
                ContactSheet::Frame((attacker->GetLocalPosition() + victim->GetLocalPosition()) * 0.5f,
                                    9.5f * std::max(1.0f, (special.gap + 2.5f) / 4));
                sheet.Capture();
            }
            Step();
            const Vector3 a = attacker->GetLocalPosition();
            const Vector3 v = victim->GetLocalPosition();
            watch.attacker_top = std::max(watch.attacker_top, a.y);
            watch.victim_top = std::max(watch.victim_top, v.y);
            watch.attacker_heights.push_back(a.y);
            watch.victim_heights.push_back(v.y);
            if (Hp(1) < hp) {
                ++watch.victim_hits;
                peak = sheet.Count() + 2;
            }
            hp = Hp(1);
            watch.most_effects = std::max(watch.most_effects, AppEffectManager::GetActiveCount() - effects_before);
            watch.grappled |= victim->GetCurState() == r0::damage_grapple || victim->GetCurState() == r0::external_mot;
            const auto bullets = AppBattleManager::GetBulletManager();
            for (int i = 0; bullets && i < bullets->GetBulletBufferNum(); ++i) {
                const auto bullet = bullets->GetBullet(i);
                if (bullet && bullet->IsActive() && bullet->GetOwnerId() == 0)
                    watch.farthest_bullet = std::max(watch.farthest_bullet, bullet->GetPos().x - watch.attacker_start);
            }
            const r0 state = attacker->GetCurState();
            if (frame > 10 && (state == r0::idle || state == r0::fall || state == r0::landing)) break;
        }
        watch.attacker_end = attacker->GetLocalPosition().x;
        if (folder) {
            const std::string name = std::string(special.name) + (special.air ? "-air" : "") + "-special-peak.png";
            EXPECT_TRUE(sheet.WriteCell(peak, *folder / name));
        }
        // A rival sent flying is still on its way up.
        for (int frame = 0; frame < 20; ++frame) {
            Step();
            watch.victim_top = std::max(watch.victim_top, victim->GetLocalPosition().y);
        }
        return watch;
    }
};

} // namespace

TEST_P(Specials, DoWhatTheirDescriptionsSay) {
    const Special& special = GetParam();
    const Watch watch = Play(special);
    EXPECT_GE(watch.victim_hits, 1) << "the special hits a rival " << special.gap << " ahead";
    EXPECT_GE(watch.most_effects, 2) << "and is seen: the start's flash and an effect of its own";
    const std::string name = special.name;
    if (name == "Kairo") {
        // Express Delivery: "Dashes through everyone in the way and signs off with an uppercut."
        EXPECT_GT(watch.attacker_end, watch.victim_start + 1) << "he dashes through the rival";
        EXPECT_GE(watch.victim_hits, 2) << "and turns to sign off with the uppercut";
        EXPECT_GT(watch.victim_top, 1.0f) << "which sends the rival up";
    } else if (name == "Suri") {
        // Quench: "Drives both fists into the ground and raises a burst of steam."
        EXPECT_LT(std::abs(watch.attacker_end - watch.attacker_start), 0.3f) << "she stays where she pounds";
        EXPECT_GT(watch.victim_top, 1.5f) << "and the burst throws the rival high";
    } else if (name == "Zephi") {
        // Tailwind: "Spins upward in a gust that carries rivals along."
        EXPECT_GT(watch.attacker_top, 2.5f) << "she spins upward";
        EXPECT_GE(watch.victim_hits, 4) << "the gust keeps hold of the rival";
        // Halfway up, the rival is up there with her.
        const size_t half = 12;
        ASSERT_GT(watch.victim_heights.size(), half);
        EXPECT_GT(watch.victim_heights[half], 1.0f) << "and carries it along";
        EXPECT_LT(std::abs(watch.victim_heights[half] - watch.attacker_heights[half]), 1.5f);
    } else if (name == "Bolder") {
        // Landslide: "Curls up and rolls over whatever lies ahead."
        EXPECT_GT(watch.attacker_end, watch.victim_start) << "he rolls over the rival";
        EXPECT_GE(watch.victim_hits, 2) << "and the rolling body hits it more than once";
    } else if (name == "Maren") {
        // Breaking Wave: "A wide sweep that ends in a crest of water", far beyond her glaive.
        EXPECT_GT(watch.victim_top, 1.5f) << "the crest throws the rival high";
    } else if (name == "Pixa") {
        // Grand Prize: "Fires a huge cork that bursts into confetti."
        EXPECT_GT(watch.farthest_bullet, special.gap - 2.0f) << "the cork flies across to the rival";
        EXPECT_LT(std::abs(watch.attacker_end - watch.attacker_start), 0.3f) << "while she stays put";
    } else if (name == "Torvo") {
        // Big Top Drop: "Seizes a rival, leaps high and brings the house down."
        EXPECT_TRUE(watch.grappled) << "he seizes the rival";
        EXPECT_GT(watch.attacker_top, 1.5f) << "leaps high";
    } else if (name == "Lumi") {
        // Beacon: "Wick flares up and sweeps the arena with light", far across it.
        EXPECT_GE(watch.victim_hits, 2) << "the beam crosses the rival again as it sweeps";
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, Specials,
                         testing::Values(Special{2, "Kairo", 1.4f}, Special{2, "Kairo", 1.4f, true},
                                         Special{6, "Suri", 1.4f}, Special{10, "Zephi", 1.2f},
                                         Special{10, "Zephi", 1.2f, true}, Special{28, "Bolder", 1.4f},
                                         Special{31, "Maren", 3.8f}, Special{52, "Pixa", 6.0f},
                                         Special{58, "Torvo", 1.2f}, Special{61, "Lumi", 4.0f}),
                         [](const testing::TestParamInfo<Special>& info) {
                             return std::string(info.param.name) + (info.param.air ? "Air" : "");
                         });

namespace {
class AirDash : public DuelTest {};
} // namespace

TEST_F(AirDash, KairosDashFromTheAirEndsWhereItStopsAndHeDropsFromThere) {
    // Its rival behind him, out of the way of the dash.
    Face(Roster::KAIRO, Roster::SURI, -1.5f);
    const Vector3 start{-5, 4, 0};
    attacker->SetLocalPosition(start, true);
    attacker->ChgState(r0::fall, true);
    Step();
    attacker->DecideSpecial();
    ASSERT_TRUE(StepUntil([&] { return attacker->IsLanding(); }, 120))
        << "he is at y " << attacker->GetLocalPosition().y;
    // From a standing start the same dash covers about 3.5.
    const float run = attacker->GetLocalPosition().x - start.x;
    EXPECT_GT(run, 2.5f) << "he dashes";
    EXPECT_LT(run, 5.0f) << "and drops where the dash ends, instead of sailing on at its speed";
}

namespace {

class HitStop : public DuelTest {
protected:
    /// The frames for which the rival stands stopped after the first hit of the attack that `start` begins.
    int FramesStopped(void (AppCharacterBase::*start)()) {
        Place(attacker->GetLocalPosition(), 1.2f);
        ((*attacker).*start)();
        if (!StepUntil([&] { return victim->IsHitStopNow(); }, 60)) return 0;
        int frames = 0;
        while (victim->IsHitStopNow() && frames < 60) {
            ++frames;
            Step();
        }
        StepUntilIdle();
        return frames;
    }
};

} // namespace

TEST_F(HitStop, EveryHitStopsItsVictimAndAHeavierHitLonger) {
    Face(KAIRO, KAIRO, 1.2f);
    const int jab = FramesStopped(&AppCharacterBase::DecideAttack);
    const int smash = FramesStopped(&AppCharacterBase::DecideSmash);
    EXPECT_GE(jab, 3) << "a jab stops its victim for a moment";
    EXPECT_GT(smash, jab + 5) << "and a smash for longer";
}

namespace {

/// What a fighter's first hit of each kind of attack takes from a rival of the roster at the same level.
struct Hurt {
    float chain = 0;
    float air = 0;
    float smash = 0;
};

class MoveDamage : public DuelTest {
protected:
    /// The HP that the first hit of the attack that `start` begins takes, from a standing start or from a jump.
    float FirstHit(void (AppCharacterBase::*start)(), bool air = false) {
        EXPECT_TRUE(StepUntilIdle());
        Teams().SetPlayerHP(1000, 1, 0);
        Place(attacker->GetLocalPosition(), GAP);
        if (air) {
            attacker->DecideJump();
            victim->DecideJump();
            Step(6);
        }
        ((*attacker).*start)();
        StepUntil([&] { return Hp(1) < 1000; }, 90);
        const float taken = 1000 - Hp(1);
        StepUntilIdle();
        return taken;
    }

    Hurt Measure(int chara) {
        Face(chara, KAIRO, GAP, true);
        Hurt hurt;
        hurt.chain = FirstHit(&AppCharacterBase::DecideAttack);
        hurt.air = FirstHit(&AppCharacterBase::DecideAttack, true);
        hurt.smash = FirstHit(&AppCharacterBase::DecideSmash);
        AppBattleManager::SetPhase(AppBattleManager::ePhase::ToMenu);
        AppBattleManager::GetInstance().BattleRelease();
        return hurt;
    }

    static constexpr float GAP = 1.4f;
};

} // namespace

TEST_F(MoveDamage, EachFightersMovesHurtByTheirOwnNumbersAndASmashMoreThanAJab) {
    using Roster::ZEPHI, Roster::BOLDER, Roster::LUMI;
    std::map<int, Hurt> hurt;
    for (const int chara : {KAIRO, ZEPHI, BOLDER, TORVO, LUMI}) {
        SCOPED_TRACE(chara);
        hurt[chara] = Measure(chara);
        EXPECT_GT(hurt[chara].chain, 0);
        EXPECT_GT(hurt[chara].air, hurt[chara].chain * 0.5f) << "an air attack is no tap";
        EXPECT_LT(hurt[chara].air, hurt[chara].smash) << "nor is it a smash";
        EXPECT_GT(hurt[chara].smash, hurt[chara].chain * 2) << "a smash hurts more than a blow of the chain";
    }
    // The slow and heavy hit harder than the quick.
    EXPECT_GT(hurt[TORVO].smash, hurt[ZEPHI].smash * 1.4f);
    EXPECT_GT(hurt[BOLDER].smash, hurt[LUMI].smash * 1.4f);
    EXPECT_GT(hurt[KAIRO].smash, hurt[ZEPHI].smash);
}
