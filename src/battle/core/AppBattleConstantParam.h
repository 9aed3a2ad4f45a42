#pragma once

#include "engine/math/Vector.h"

template <class T>
class Fields;

/// The battle's tuning numbers: items, movement, knock-back, the damage curve, landing, the sudden-death camera and
/// the camera zoom. The designers set them in the battle constant asset; these defaults hold where it has none.
class AppBattleConstantParam {
public:
    static void Describe(Fields<AppBattleConstantParam>& fields);

    float ItemLifeS_Heal = 0.1f; ///< Fraction of the maximum HP that the small life item gives back.
    float ItemLifeL_Heal = 0.5f; ///< The same for the large one.
    /// Fraction of the full cool-down of the special move that the small special item adds.
    float ItemSpS_Heal = 0.25f;
    float ItemSpL_Heal = 0.5f;      ///< The same for the large one.
    float ItemMuteki_Time = 10;     ///< Seconds of invincibility from its item.
    float ItemMuteki_Range = 10;    ///< Radius of the shield sphere that every main fighter carries.
    float move_lerprate = 0.8f;     ///< How fast dashes, jumps and falls blend into the new movement.
    float move_lerprate_air = 0.5f; ///< The same in the air.
    /// Size of a fighter's damage shape. A fighter of another client searches 2.5 times as far.
    float DamagePrimLength = 0.8f;
    float ExtructionPrimLength = 0.4f; ///< Radius of the capsule that pushes overlapping fighters apart.
    float ExtructionPrimHeight = 2.5f; ///< Its height.
    float knockback_speed = 1;
    float knockback_dropspeed = 0.72f;      ///< How fast a fighter falls while knocked back.
    float dmg_move_dec_rate_ground = 0.78f; ///< Slow-down of damage movement on the ground.
    float dmg_move_dec_rate_air = 0.97f;    ///< The same in the air.
    float dmg_move_dec_rate_sp = 0.5f;      ///< The same after a special attack.
    float dmg_move_upper = 10;
    float blow_effect_lv2_speed = 0.75f; ///< Knock-back speed from which the second blow effect shows.
    float blow_effect_lv3_speed = 1.5f;  ///< The same for the third.
    float dmg_blow_rate1 = 0;            ///< Knock-back bonus while HP / maximum HP is above `blow_high_dmgrate`.
    float dmg_blow_rate2 = 0.3f;         ///< While it is above `blow_low_dmgrate`.
    float dmg_blow_rate3 = 1;            ///< While it is above 0.
    float dmg_blow_rate4 = 2;            ///< At 0.
    float kime_pause_powerup = 1;        ///< Power gained by the finishing pose.
    float hp0_blow_power = 60;           ///< Knock-back when the HP runs out.
    float hp0_blow_angle = 27;           ///< Its angle in degrees.
    /// Damage, where the attack is at least the defence: c * (a * (attack - defence)) ^ b + add.
    float dmg_mula = 0.001f;
    float dmg_mulb = 1;
    float dmg_mulc = 273;
    float dmg_add = 181;
    float dmg_mula_under = 0.001f; ///< The same curve where the attack is below the defence, on (defence - attack).
    float dmg_mulb_under = 1;
    float dmg_mulc_under = -57;
    float dmg_add_under = 181;
    float dmg_limit = 10;
    float blow_low_dmgrate = 0.33f;  ///< HP ratio between the second and third blow bands, and of the danger colour.
    float blow_high_dmgrate = 0.66f; ///< HP ratio between the first and second blow bands.
    float landing_over_up = 0.2f;    ///< Landing: allowance above the floor.
    float landing_over_down = 0.01f; ///< Allowance below it.
    float landing_checkline_dist = 1.8f;   ///< Length of the line that looks down for it.
    float landing_checkline_height = 1.5f; ///< Height from which that line starts.
    float landing_checkline_add = 1.5f;    ///< Extra length while rising.
    float sudden_fov = 20;                 ///< Field of view of the sudden-death presentation.
    Vector3 sudden_lookat_pos = {};
    Vector3 sudden_lookfrom_pos = {};
    float sudden_seq_timing = 0.66f;             ///< Point of that presentation, from 0 to 1, at which it fades.
    float sudden_fade_in_spd = 0.05f;            ///< Alpha per frame of that fade.
    float zoom_battle_area_height_margin = 0.5f; ///< Height margin of the battle area when the camera zooms.
    float zoom_cancel_time = 0.2f;               ///< Seconds before a zoom may be cancelled.
};
