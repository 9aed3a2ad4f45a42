/*
 * Computes damage and knock-back from plain numbers, without touching a fighter or keeping state.
 * DefenceDamage turns attack and defence into damage; KnockBack takes the HP left after that
 * damage and picks a launch, a pull or a bounce by the reaction. It leaves power and time empty
 * where a reaction gives none. FinishingBlow and HitEffectPos stand apart from this path.
 */
#include "battle/fighter/combat/AppHitReaction.h"

#include <algorithm>
#include <cmath>

#include "battle/core/AppBattleConstantParam.h"
#include "engine/math/Scalar.h"

namespace AppHitReaction {

namespace {

/// e as the curve has always been computed, in single precision.
constexpr float CURVE_E = 2.7182817f;

/// ln of the smallest positive normal float: where the curve is taken when it cannot be computed.
constexpr float SMALLEST_LN = -87.3365478515625f;

// Computes (a * x) ^ b * c + add through the logarithm. With a = 1, b = 2, c = 3, add = 4 and x =
// 5 that is about 25 * 3 + 4 = 79. A negative a * x gives NaN.
float Curve(float a, float b, float c, float add, float x) {
    return std::pow(CURVE_E, b * std::log(a * x)) * c + add;
}

/// The hit direction as `DmgDirType` finds it, on the x axis for all but `CharDir`.
Vector3 HitDirection(const stKnockBackInput& in) {
    // The differences run from the attack to the victim, so the result points away from the
    // attack: a victim at x = 3 hit from x = 5 is sent left.
    Vector3 dir;
    switch (in.info.DmgDirType) {
        case AppAtkType::eDmgDirType::AtkCenter: dir = {(in.local_pos - in.atk_pos).x, 0, 0}; break;
        case AppAtkType::eDmgDirType::CharaCenter:
            dir = in.attacker_pos ? Vector3{(in.local_pos - *in.attacker_pos).x, 0, 0} : Vector3::LEFT;
            break;
        default: dir = in.atk_dir; break;
    }
    // A victim exactly at the centre has no direction, so left stands in for it.
    return dir == Vector3::ZERO ? Vector3::LEFT : dir.Normalized();
}

/// A bounce off a wall: back along the way the fighter came, mirrored in y, and never flatter than the record's
/// angle nor straight up.
stKnockBack Reflect(const stKnockBackInput& in) {
    // The last frame's movement gives the bounce its direction: a move of (3, -4) becomes (3, 4)
    // and then (0.6, 0.8).
    Vector3 v = in.local_pos - in.prev_pos;
    v.y = -v.y;
    v = v.Normalized();
    const float upper = in.info.KnockBackUpper * DEG_TO_RAD;
    // With a record angle of 30 degrees the least y is 0.5, so a flat (0.99, 0.1) becomes about
    // (0.87, 0.5), keeping its side.
    if (v.y < std::sin(upper)) {
        v.x = v.x < 0 ? -std::cos(upper) : std::cos(upper);
        v.y = std::sin(upper);
        v = v.Normalized();
    }
    // A vertical bounce is tilted slightly away from the side the fighter faces.
    if (v.x == 0) {
        v.x = in.char_dir.x < 0 ? 0.1f : -0.1f;
        v = v.Normalized();
    } else if (std::abs(v.x) < 0.1f) {
        v.x = v.x < 0 ? -0.1f : 0.1f;
        v = v.Normalized();
    }
    stKnockBack out;
    out.dir = in.atk_dir;
    out.time = in.info.KnockBackTime;
    // Blow, weight and HP play no part here; the record's power alone sets the strength.
    out.power = v * in.info.KnockBackPower;
    return out;
}

} // namespace

float DefenceDamage(const AppBattleConstantParam& c, float dmg, float def, float mindmg, float rate) {
    float d = dmg >= def ? Curve(c.dmg_mula, c.dmg_mulb, c.dmg_mulc, c.dmg_add, dmg - def)
                         : Curve(c.dmg_mula_under, c.dmg_mulb_under, c.dmg_mulc_under, c.dmg_add_under, def - dmg);
    // This must come before the max below, because std::max(d, mindmg) hands a NaN in d straight
    // through.
    if (!std::isfinite(static_cast<double>(d))) {
        d = std::pow(CURVE_E, c.dmg_mulb * SMALLEST_LN) * c.dmg_mulc + c.dmg_add;
    }
    // The minimum applies before the rate, so a rate below 1 can still bring the damage under
    // mindmg.
    return std::max(d, mindmg) * rate;
}

float DamageRateBonus(const AppBattleConstantParam& c, const AppAtkType::stAtkTypeInfo& info, float hp, float hp_max) {
    if (!info.bDamageRate || hp_max <= 0) return 0;
    const float rate = hp / hp_max;
    // The limits are exclusive. With limits of 0.5 and 0.25, 50 of 100 HP falls in the second
    // band. The last band is for HP of 0 or below.
    if (rate > c.blow_high_dmgrate) return c.dmg_blow_rate1;
    if (rate > c.blow_low_dmgrate) return c.dmg_blow_rate2;
    if (rate > 0) return c.dmg_blow_rate3;
    return c.dmg_blow_rate4;
}

stKnockBack KnockBack(const AppBattleConstantParam& c, const stKnockBackInput& in) {
    using AppAtkType::eReactionId;
    const AppAtkType::stAtkTypeInfo& info = in.info;
    const float fps_r = 1.0f / in.fps;
    const float w = DamageRateBonus(c, info, in.hp, in.hp_max);
    // The share of HP lost, which lengthens the flight and steepens the launch: at half HP the
    // time is 1.5 times the record's.
    const float v = info.bDamageRate && in.hp_max > 0 ? (in.hp_max - in.hp) / in.hp_max : 0;
    // Speed per frame: a blow of 50 against a weight of 30 with knockback_speed 3 at 30 fps gives
    // 2. A weight above the blow makes it negative.
    const float m = (in.blow - in.weight) * c.knockback_speed * fps_r;
    const Vector3 target = in.atk_pos + in.drag_pos;

    stKnockBack out;
    switch (info.React) {
        case eReactionId::BlowReflect_Y: out = Reflect(in); break;
        case eReactionId::DragIn:
            out.dir = in.atk_dir;
            // Close enough already: power and time stay empty, so the fighter keeps its own.
            // Without an attacker position the range is not tested.
            if (in.attacker_pos && (target - in.local_pos).Length() <= info.DragRange) break;
            out.power = (target - in.local_pos).Normalized() * m * (w + 1);
            out.time = (v + 1) * info.KnockBackTime;
            break;
        case eReactionId::DragInNew: {
            out.dir = in.atk_dir;
            // Adds the attacker's last movement so that the pull keeps up with a moving attacker.
            // Without one the offset is zero.
            const Vector3 u = in.attacker_prev_move ? target + *in.attacker_prev_move - in.local_pos : Vector3::ZERO;
            if (u.Length() <= info.DragRange) break;
            const float r = info.ForcedMoveRate > 0 ? info.ForcedMoveRate : 1;
            Vector3 offset = u;
            // If the part left over by the rate would lie within DragRange, the offset is cut to
            // the rate's share: a length of 2 at rate 0.75 leaves 0.5, so with a DragRange of 1
            // the offset becomes 1.5.
            if ((u * (1 - r)).Length() < info.DragRange) offset = u - u * (1 - r);
            out.power = offset.Normalized() * (offset.Length() * 4) * r * fps_r;
            out.time = 0;
            // The cap comes after the power, which needs the full length. An offset of 1.5 at rate
            // 0.75 and 30 fps gives a power of 0.15, while the offset stored is 0.5 long.
            if (offset.Length() >= 0.5f) offset = offset.Normalized() * 0.5f;
            out.forced_move_offset = offset;
            break;
        }
        case eReactionId::NockBack:
        case eReactionId::Blow:
        case eReactionId::BlowRise:
        case eReactionId::Down:
        case eReactionId::Blow_UniqueSp: {
            out.dir = HitDirection(in);
            const float angle = (v * c.dmg_move_upper + info.KnockBackUpper) * DEG_TO_RAD;
            const float lift = m * std::sin(angle);
            // The lift is compared before the second factor m is applied, and one that does not
            // beat gravity is dropped, which leaves a flat push.
            const float y = lift > in.gravity_acc ? lift : 0;
            out.time = (v + 1) * info.KnockBackTime;
            // m enters twice, so m = 2 gives a strength of 4 and m = 4 gives 16, before the low-HP
            // bonus.
            out.power = Vector3{m * std::cos(angle) * out.dir.x, y, 0} * m * (w + 1);
            break;
        }
        default: out.dir = in.atk_dir; break;
    }
    // Set after the switch because Reflect replaces the whole record.
    out.floating = info.bFloating;
    return out;
}

Vector3 FinishingBlow(const AppBattleConstantParam& c, Vector3 dir, float fps) {
    // Used twice below, so the strength is its square: speed 3 and power 20 at 30 fps give 2, and
    // a launch of length 4 when dir.x is 1.
    const float s = c.knockback_speed * c.hp0_blow_power / fps;
    const float a = c.hp0_blow_angle * DEG_TO_RAD;
    return Vector3{s * std::cos(a) * dir.x, s * std::sin(a), 0} * s;
}

Vector3 HitEffectPos(Vector3 dmg_centre, Vector3 contact, Vector3 random_offset) {
    const Vector3 p = contact + random_offset;
    // The random offset is scaled too: contact 10 from the centre plus an offset of 1 shows the
    // effect at 8.8.
    return dmg_centre + (p - dmg_centre) * 0.8f;
}

} // namespace AppHitReaction
