#pragma once

#include <optional>

#include "battle/hit/AppAtkType.h"
#include "engine/math/Vector.h"

class AppBattleConstantParam;

/// The numbers of a hit, apart from the fighter that takes it: how much of an attack the defence lets through, and
/// how far and how long the victim flies. The fighter gathers what it knows into these records, so that every value
/// can be checked on its own.
namespace AppHitReaction {

/// The damage curve. An attack at or above the defence follows c * (a * x) ^ b + add on x = attack - defence, one
/// below it the `_under` set on x = defence - attack; never less than `mindmg`, then times `rate`. A curve that
/// breaks down (a zero or negative base with a fractional power) gives the value at the smallest positive x instead,
/// so the damage stays finite for finite constants.
float DefenceDamage(const AppBattleConstantParam& constants, float dmg, float def, float mindmg, float rate);

/// What the knock-back of one hit reads.
struct stKnockBackInput {
    AppAtkType::stAtkTypeInfo info;
    /// HP after this hit's damage, and the maximum.
    float hp = 0;
    float hp_max = 0;
    /// The attack primitive's computed blow, or the record's power when it has none.
    float blow = 0;
    /// The victim's `Weight`.
    float weight = 0;
    /// The victim's gravity acceleration with its sequence rate; a lift must beat it to count.
    float gravity_acc = 0;
    float fps = 30;
    /// The attack primitive's direction, position and drag position.
    Vector3 atk_dir;
    Vector3 atk_pos;
    Vector3 drag_pos;
    /// The victim: its model position, where it stood a frame ago and its facing.
    Vector3 local_pos;
    Vector3 prev_pos;
    Vector3 char_dir = Vector3::RIGHT;
    /// The attacking fighter, when a fighter made the attack: its position and its last frame's movement.
    std::optional<Vector3> attacker_pos;
    std::optional<Vector3> attacker_prev_move;
};

/// The knock-back that a reaction gives. Fields left empty are not changed on the fighter.
struct stKnockBack {
    std::optional<Vector3> power;
    std::optional<float> time;
    /// A pull's offset still to travel (`DragInNew`).
    std::optional<Vector3> forced_move_offset;
    /// The hit direction after `DmgDirType` turned it; the fighter faces away from it.
    Vector3 dir;
    /// The hit stops the fighter's fall.
    bool floating = false;
};

/// Share of the knock-back added for low HP, by band; 0 unless the attack type grows with damage.
float DamageRateBonus(const AppBattleConstantParam& constants, const AppAtkType::stAtkTypeInfo& info, float hp,
                      float hp_max);

/// The knock-back of a hit with reaction `info.React`. Quadratic in the blow: the speed scales the launch vector.
stKnockBack KnockBack(const AppBattleConstantParam& constants, const stKnockBackInput& in);

/// The blow of a hit that takes the last HP: always the same power and angle, along the hit direction.
Vector3 FinishingBlow(const AppBattleConstantParam& constants, Vector3 dir, float fps);

/// Where a hit effect shows: 80 % of the way from the damage sphere's centre to the contact point, moved by
/// `random_offset`.
Vector3 HitEffectPos(Vector3 dmg_centre, Vector3 contact, Vector3 random_offset);

} // namespace AppHitReaction
