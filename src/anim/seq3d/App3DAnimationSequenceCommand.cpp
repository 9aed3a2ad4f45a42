/*
 * Turns a generic timed command, a record of numbered int and float slots, vectors and names, into
 * the typed parameters that its kind needs. The slots have no fixed meaning: i_prm2 is a flag word
 * for an effect, an action number for a combo event and a yes or no for a camera shake, so a
 * converter must get a command of its own kind. The converters do not check COMMAND; the move
 * distance calculation at the end does. They read their argument and return a new value, so their
 * order does not matter. Flag words go through CheckFlag, which takes bit numbers and not masks.
 */
#include "anim/seq3d/App3DAnimationSequenceCommand.h"

#include <cmath>

#include "app/AppConst.h"
#include "base/Enum.h"
#include "engine/scene/Fields.h"
#include "framework/vqEngine.h"

namespace {

using Command = App3DAnimationSequenceCommand;

// Takes a bare bit number, as the bullet flags are written. The template below takes an enumerator
// whose value is again a bit number: an enumerator of value 3 tests 1 << 3, which is 8.
bool Bit(int word, int bit) {
    return Command::CheckFlag(word, bit);
}

// The enumerator's type is not checked against the slot, so the caller must pair each flag word
// with the right enum.
template <class Flag>
bool Bit(int word, Flag flag) {
    return Command::CheckFlag(word, static_cast<int>(flag));
}

/// Neither is less than the other.
bool SameNumber(float a, float b) {
    // There is no tolerance, so two floats that differ in the last bit are different. A NaN makes
    // both comparisons false and so counts as the same as any number, which lets a command that
    // holds one still equal its own copy.
    return !(a < b) && !(b < a);
}

// Used where a command gives a bone as a number because its name slots are taken by something
// else, as in the partner request.
std::string BoneName(int value) {
    return std::string(EnumName(static_cast<AppConst::eBaseBone>(value)));
}

// Invincibility and super armor lay out their slots alike, so one template fills both. The struct
// must have the fields time and is_rate; any nonzero i_prm1 means a rate.
template <class Guard>
Guard TimedGuard(const Command& command) {
    Guard guard;
    guard.time = command.f_prm1;
    guard.is_rate = command.i_prm1 != 0;
    return guard;
}

} // namespace

// Lists the same fields that Equals compares. A field added to the command needs an entry here, in
// Equals and, if it is a parameter, in ClearParam.
void App3DAnimationSequenceCommand::Describe(Fields<App3DAnimationSequenceCommand>& fields) {
    fields.Add("BEGIN_TIME", &Command::BEGIN_TIME);
    fields.Add("COMMAND", &Command::COMMAND);
    fields.Add("pos", &Command::pos);
    fields.Add("rot", &Command::rot);
    fields.Add("scl", &Command::scl);
    fields.Add("extra", &Command::extra);
    fields.Add("i_prm1", &Command::i_prm1);
    fields.Add("i_prm2", &Command::i_prm2);
    fields.Add("i_prm3", &Command::i_prm3);
    fields.Add("i_prm4", &Command::i_prm4);
    fields.Add("i_prm5", &Command::i_prm5);
    fields.Add("i_prm6", &Command::i_prm6);
    fields.Add("i_prm7", &Command::i_prm7);
    fields.Add("i_prm8", &Command::i_prm8);
    fields.Add("f_prm1", &Command::f_prm1);
    fields.Add("f_prm2", &Command::f_prm2);
    fields.Add("f_prm3", &Command::f_prm3);
    fields.Add("f_prm4", &Command::f_prm4);
    fields.Add("f_prm5", &Command::f_prm5);
    fields.Add("f_prm6", &Command::f_prm6);
    fields.Add("f_prm7", &Command::f_prm7);
    fields.Add("f_prm8", &Command::f_prm8);
    fields.Add("mesh_name", &Command::mesh_name);
    fields.Add("bone_name", &Command::bone_name);
    fields.Add("extra_name1", &Command::extra_name1);
    fields.Add("extra_name2", &Command::extra_name2);
}

// BEGIN_TIME and COMMAND are kept, so the command stays at its place in time and of its kind, with
// neutral parameters.
void App3DAnimationSequenceCommand::ClearParam() {
    pos = rot = extra = Vector3::ZERO;
    // A scale is a factor, so its neutral value is one; zero would collapse an effect or bullet
    // that reads it as its local scale. A fix trail reads the same vector as v_0, which therefore
    // starts at one too.
    scl = Vector3::ONE;
    i_prm1 = i_prm2 = i_prm3 = i_prm4 = i_prm5 = i_prm6 = i_prm7 = i_prm8 = 0;
    f_prm1 = f_prm2 = f_prm3 = f_prm4 = f_prm5 = f_prm6 = f_prm7 = f_prm8 = 0;
    mesh_name.clear();
    bone_name.clear();
    extra_name1.clear();
    extra_name2.clear();
}

// Ints must match exactly, floats go through SameNumber, and vectors use their own comparison. The
// chain stops at the first difference, with the four names compared last.
bool App3DAnimationSequenceCommand::Equals(const App3DAnimationSequenceCommand& other) const {
    const auto same_ints = [](const Command& a, const Command& b) {
        return a.i_prm1 == b.i_prm1 && a.i_prm2 == b.i_prm2 && a.i_prm3 == b.i_prm3 && a.i_prm4 == b.i_prm4 &&
               a.i_prm5 == b.i_prm5 && a.i_prm6 == b.i_prm6 && a.i_prm7 == b.i_prm7 && a.i_prm8 == b.i_prm8;
    };
    const auto same_floats = [](const Command& a, const Command& b) {
        return SameNumber(a.f_prm1, b.f_prm1) && SameNumber(a.f_prm2, b.f_prm2) && SameNumber(a.f_prm3, b.f_prm3) &&
               SameNumber(a.f_prm4, b.f_prm4) && SameNumber(a.f_prm5, b.f_prm5) && SameNumber(a.f_prm6, b.f_prm6) &&
               SameNumber(a.f_prm7, b.f_prm7) && SameNumber(a.f_prm8, b.f_prm8);
    };
    return COMMAND == other.COMMAND && SameNumber(BEGIN_TIME, other.BEGIN_TIME) && same_ints(*this, other) &&
           same_floats(*this, other) && pos == other.pos && rot == other.rot && scl == other.scl &&
           extra == other.extra && mesh_name == other.mesh_name && bone_name == other.bone_name &&
           extra_name1 == other.extra_name1 && extra_name2 == other.extra_name2;
}

// Changes the word in place and also returns it. With word 5, switching bit 1 on gives 7, and
// switching bit 0 off gives 4. A bit outside 0 to 31 leaves the word as it was.
int App3DAnimationSequenceCommand::SetFlag(int& word, int bit, bool on) {
    if (bit < 0 || bit > 31) return word;
    // Working on unsigned values makes bit 31, the sign bit, an ordinary one: setting it in 0
    // gives -2147483648.
    const auto mask = static_cast<uint32_t>(1) << bit;
    const auto bits = static_cast<uint32_t>(word);
    word = static_cast<int>(on ? bits | mask : bits & ~mask);
    return word;
}

// The range test comes first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined; such a bit reads as off. In word 6, bits 1 and 2 are on and bit 0 is off.
bool App3DAnimationSequenceCommand::CheckFlag(int word, int bit) {
    return bit >= 0 && bit <= 31 && (static_cast<uint32_t>(word) >> bit & 1) != 0;
}

stSeqParam_BGM App3DAnimationSequenceCommand::Convert_BGM(const Command& command) {
    return {.bgm_name = command.extra_name1, .fade_time = command.f_prm1};
}

stSeqParam_AtHit App3DAnimationSequenceCommand::Convert_AtHit(const Command& command) {
    stSeqParam_AtHit hit;
    hit.Channel = command.i_prm1;
    hit.AttackType = command.i_prm2;
    hit.PrimitiveType = command.i_prm3;
    hit.fPrimitiveParam1 = command.f_prm1;
    hit.fPrimitiveParam2 = command.f_prm2;
    hit.fPrimitiveParam3 = command.f_prm3;
    hit.localPos = command.pos;
    hit.localRot = command.rot;
    hit.EffRandPos = command.extra;
    hit.updatetime = command.f_prm4;
    hit.b2DHit = command.i_prm8 != 0;
    hit.mesh = command.mesh_name;
    hit.bone = command.bone_name;
    return hit;
}

stSeqParam_SE App3DAnimationSequenceCommand::Convert_SE(const Command& command) {
    return {.se_name = command.extra_name1,
            .bone = command.bone_name,
            .pos = command.pos,
            .rot = command.rot,
            .scl = command.scl,
            .del_mot = Bit(command.i_prm2, eSEFlag::MotionChangeStop),
            .del_stt = Bit(command.i_prm2, eSEFlag::StateChangeStop)};
}

// Uses the slots of a sound effect but reads no flag word, so the result carries no wish to stop
// at a motion or state change.
stSeqParam_Voice App3DAnimationSequenceCommand::Convert_Voice(const Command& command) {
    return {.se_name = command.extra_name1,
            .bone = command.bone_name,
            .pos = command.pos,
            .rot = command.rot,
            .scl = command.scl};
}

// Attenuation needs exactly 1 in i_prm2; a 2 counts as off, unlike the fields elsewhere that
// accept any nonzero value.
stSeqParam_CameraShake App3DAnimationSequenceCommand::Convert_CameraShake(const Command& command) {
    return {.type = static_cast<eShakeType>(command.i_prm1),
            .Attenuation = command.i_prm2 == 1,
            .time = command.f_prm1,
            .power = command.f_prm2};
}

stSeqParam_Effect App3DAnimationSequenceCommand::Convert_Effect(const Command& command) {
    const int flags = command.i_prm2;
    stSeqParam_Effect effect;
    effect.EffectType = command.i_prm1;
    effect.localPos = command.pos;
    effect.localRot = command.rot;
    effect.localScle = command.scl;
    effect.mesh = command.mesh_name;
    effect.bone = command.bone_name;
    effect.life = command.f_prm1;
    effect.del_mot = Bit(flags, eEffectFlag::MotionChangeDel);
    effect.del_none = Bit(flags, eEffectFlag::NoneChangeDel);
    // The flag is stored in the negative, so a command with no flags at all gives an attached
    // effect.
    effect.is_attach = !Bit(flags, eEffectFlag::NoAttach);
    effect.is_fixed_pr = Bit(flags, eEffectFlag::FixedPosRot);
    effect.is_rev_rot_x = Bit(flags, eEffectFlag::RevRotX);
    effect.is_rev_rot_y = Bit(flags, eEffectFlag::RevRotY);
    effect.is_rev_rot_z = Bit(flags, eEffectFlag::RevRotZ);
    effect.ignore_attach_rot = Bit(flags, eEffectFlag::IgnoreAttachRotation);
    effect.fix_pos = command.extra;
    // The fixed rotation is put together from three floats, since pos, rot, scl and extra are
    // already in use.
    effect.fix_rot = {command.f_prm6, command.f_prm7, command.f_prm8};
    effect.fade_time = command.f_prm2;
    effect.loop_cut_time = command.f_prm3;
    effect.attack_cancell = command.f_prm4;
    effect.ignore_speed_rate = Bit(flags, eEffectFlag::IgnoreSpeedRate);
    return effect;
}

// The vector slots change their meaning here: rot holds the end position, while scl and extra hold
// v_0 and v_1. Both rotations therefore come from floats, three each, and the scale is a single
// number. The flag word is i_prm4, not i_prm2 as for an effect, though the bits are the same.
stSeqParam_CreateFixTrail App3DAnimationSequenceCommand::Convert_FixTrail(const Command& command) {
    const int flags = command.i_prm4;
    return {.EffectType = command.i_prm1,
            .localScle = command.f_prm1,
            .bone = command.bone_name,
            .life = command.f_prm2,
            .del_mot = Bit(flags, eEffectFlag::MotionChangeDel),
            .del_none = Bit(flags, eEffectFlag::NoneChangeDel),
            .ignore_speed_rate = Bit(flags, eEffectFlag::IgnoreSpeedRate),
            .is_attach = !Bit(flags, eEffectFlag::NoAttach),
            .start_pos = command.pos,
            .end_pos = command.rot,
            .v_0 = command.scl,
            .v_1 = command.extra,
            .start_rot = {command.f_prm3, command.f_prm4, command.f_prm5},
            .end_rot = {command.f_prm6, command.f_prm7, command.f_prm8}};
}

stSeqParam_Effect App3DAnimationSequenceCommand::Convert_FixTrailEffect(const stSeqParam_CreateFixTrail& trail) {
    stSeqParam_Effect effect;
    effect.EffectType = trail.EffectType;
    effect.bone = trail.bone;
    effect.life = trail.life;
    effect.del_mot = trail.del_mot;
    effect.del_none = trail.del_none;
    effect.ignore_speed_rate = trail.ignore_speed_rate;
    // The trail's own scale is not carried over: a trail with localScle 2 still gives an effect of
    // scale one.
    effect.localScle = Vector3::ONE;
    // The effect object always rides on its bone; whether the curve follows it is the trail's own choice.
    effect.is_attach = true;
    return effect;
}

stSeqParam_ComboEvent App3DAnimationSequenceCommand::Convert_ComboEvent(const Command& command) {
    stSeqParam_ComboEvent event;
    event.eventtype = static_cast<eComboEventType>(command.i_prm1);
    // The event type decides how the other slots are read, so it must be set first. The fields of
    // the layout that is not chosen keep their defaults.
    if (event.eventtype != eComboEventType::RandSelect) {
        event.NextNum = command.i_prm2;
        event.EndTime = command.f_prm1;
        event.LoopNum = command.f_prm2;
        event.DistMax = command.f_prm3;
        // The slots are not in field order: the minimum distance is in f_prm5, after the angle in
        // f_prm4.
        event.DistMin = command.f_prm5;
        event.Angle = command.f_prm4;
        return event;
    }
    // Actions and rates pair up by position: the action in i_prm2 goes with the rate in f_prm2,
    // and so on up to slot 6. f_prm1 is not read for this type.
    event.RandAct = {command.i_prm2, command.i_prm3, command.i_prm4, command.i_prm5, command.i_prm6};
    event.RandRate = {command.f_prm2, command.f_prm3, command.f_prm4, command.f_prm5, command.f_prm6};
    return event;
}

stSeqParam_CreateBullet App3DAnimationSequenceCommand::Convert_CreateBullet(const Command& command,
                                                                            int sequence_index) {
    const int flags = command.i_prm2;
    stSeqParam_CreateBullet bullet;
    bullet.bulletType = command.i_prm1;
    bullet.bone = command.bone_name;
    bullet.localPos = command.pos;
    bullet.localRot = command.rot;
    bullet.localScle = command.scl;
    // One rotation serves twice, as the bullet's local rotation and as its attack direction, so
    // editing rot changes both.
    bullet.atkdir = command.rot;
    bullet.effRot = command.extra;
    bullet.atkRot = {command.f_prm1, command.f_prm2, command.f_prm3};
    // These bits are given by number. A flag word of 18 has bits 1 and 4 on, which sets
    // isEffRot_RevZ and isAtkRot_RevX alone.
    bullet.isRegistPosRot = Bit(flags, 0);
    bullet.isEffRot_RevZ = Bit(flags, 1);
    bullet.isEffRot_RevX = Bit(flags, 2);
    bullet.isAtkRot_RevZ = Bit(flags, 3);
    bullet.isAtkRot_RevX = Bit(flags, 4);
    // A command does not know its own place in the sequence, so the caller has to supply it.
    bullet.seq_index = sequence_index;
    return bullet;
}

stSeqParam_ControllBullet App3DAnimationSequenceCommand::Convert_ControllBullet(const Command& command) {
    return {.movetype = command.i_prm1,
            .f1 = command.f_prm1,
            .f2 = command.f_prm2,
            .f3 = command.f_prm3,
            .f4 = command.f_prm4,
            .f5 = command.f_prm5,
            .is_hit_to_stop = command.i_prm2 != 0,
            .is_detach = command.i_prm3 != 0};
}

// The name slots are reused: mesh_name and bone_name carry the sounds for appearing and
// disappearing. The two bones come as numbers in i_prm6 and i_prm7 and are turned into names here.
stSeqParam_RequestPartner App3DAnimationSequenceCommand::Convert_RequestPartner(const Command& command) {
    return {.req_actionhash = command.i_prm1,
            .bOffsetLeader = command.i_prm2 == 1,
            .vOffsetPos = command.pos,
            .req_anim = command.extra_name1,
            .appaereff = command.i_prm3,
            .disappaereff = command.i_prm4,
            .endeff = command.i_prm5,
            .appearse = command.mesh_name,
            .disappearse = command.bone_name,
            .appear_delay = command.f_prm1,
            .disappear_timing = command.f_prm2,
            .appearbone = BoneName(command.i_prm6),
            .disappearbone = BoneName(command.i_prm7),
            .bStartAttach = Bit(command.i_prm8, eRequestPartnerFlag::StartAttach),
            .bEndAttach = Bit(command.i_prm8, eRequestPartnerFlag::EndAttach),
            .bChase = Bit(command.i_prm8, eRequestPartnerFlag::Chase)};
}

stSeqParam_Invincible App3DAnimationSequenceCommand::Convert_Invincible(const Command& command) {
    return TimedGuard<stSeqParam_Invincible>(command);
}

stSeqParam_SuperArmor App3DAnimationSequenceCommand::Convert_SuperArmor(const Command& command) {
    return TimedGuard<stSeqParam_SuperArmor>(command);
}

// The first seven ints each switch one action without regard to air or ground. i_prm8 packs the
// separate air and ground switches as bits; appeal has none of those.
stSeqParam_CancelTimming App3DAnimationSequenceCommand::Convert_CancelTimming(const Command& command) {
    const int flags = command.i_prm8;
    stSeqParam_CancelTimming cancel;
    cancel.move = command.i_prm1 != 0;
    cancel.jump = command.i_prm2 != 0;
    cancel.special = command.i_prm3 != 0;
    cancel.smash = command.i_prm4 != 0;
    cancel.attack = command.i_prm5 != 0;
    cancel.appeal = command.i_prm6 != 0;
    cancel.step = command.i_prm7 != 0;
    cancel.air_move = Bit(flags, eCancelTimming::Air_Move);
    cancel.air_jump = Bit(flags, eCancelTimming::Air_Jump);
    cancel.air_special = Bit(flags, eCancelTimming::Air_Sp);
    cancel.air_smash = Bit(flags, eCancelTimming::Air_Smash);
    cancel.air_attack = Bit(flags, eCancelTimming::Air_Attack);
    cancel.air_step = Bit(flags, eCancelTimming::Air_Step);
    cancel.grd_move = Bit(flags, eCancelTimming::Grd_Move);
    cancel.grd_jump = Bit(flags, eCancelTimming::Grd_Jump);
    cancel.grd_special = Bit(flags, eCancelTimming::Grd_Sp);
    cancel.grd_smash = Bit(flags, eCancelTimming::Grd_Smash);
    cancel.grd_attack = Bit(flags, eCancelTimming::Grd_Attack);
    cancel.grd_step = Bit(flags, eCancelTimming::Grd_Step);
    // False means that all the air and ground switches above are off, so only the seven general
    // ones can be on.
    cancel.is_new = flags != 0;
    return cancel;
}

// The slots do not follow the field order: the minimum range is in f_prm8 and the maximum in
// f_prm1. The switches also differ in their test: a 2 turns on is_chk_angle and is_tg_height, but
// not is_horizon, is_end_stop or is_front_only.
stSeqParam_Homing App3DAnimationSequenceCommand::Convert_Hoing(const Command& command) {
    stSeqParam_Homing homing;
    homing.min_range = command.f_prm8;
    homing.max_range = command.f_prm1;
    homing.height = command.f_prm2;
    homing.time = command.f_prm3;
    homing.speed = command.f_prm4;
    homing.dist = command.f_prm5;
    homing.is_tg_height = command.i_prm5 != 0;
    homing.is_horizon = command.i_prm1 == 1;
    homing.is_end_stop = command.i_prm2 == 1;
    homing.is_front_only = command.i_prm3 == 1;
    homing.is_chk_angle = command.i_prm4 != 0;
    homing.max_angle = command.f_prm6;
    homing.min_angle = command.f_prm7;
    return homing;
}

stSeqParam_CameraZoomIn App3DAnimationSequenceCommand::Convert_CameraZoomIn(const Command& command) {
    stSeqParam_CameraZoomIn zoom;
    // The camera stands at pos and looks at extra; rot is not read.
    zoom.camera_value = {.LookAt = command.extra, .LookFrom = command.pos, .FieldOfView = command.f_prm4};
    zoom.zoom_in_time = command.f_prm1;
    zoom.zoom_time = command.f_prm2;
    zoom.zoom_out_time = command.f_prm3;
    zoom.use_bone_follow = Bit(command.i_prm8, eCameraZoomInFlag::UseFollow);
    zoom.no_zoom_out = Bit(command.i_prm8, eCameraZoomInFlag::NoZoomOut);
    zoom.zoom_out_id = command.i_prm2;
    zoom.zoom_in_id = command.i_prm1;
    return zoom;
}

// The zoom-out id is in i_prm1 here but in i_prm2 of a zoom-in command, so the two cannot be
// copied slot by slot.
stSeqParam_CameraZoomOut App3DAnimationSequenceCommand::Convert_CameraZoomOut(const Command& command) {
    stSeqParam_CameraZoomOut zoom;
    zoom.zoom_out_time = command.f_prm1;
    zoom.zoom_out_id = command.i_prm1;
    return zoom;
}

// Gives the signed distance that a move command covers in its whole duration. A null pointer or a
// command of another kind gives 0.
float App3DAnimationSequenceCommand::CalcSequenceComand_MoveDist(const Command* command) {
    if (command == nullptr || command->COMMAND != eCommand::Move) return 0;
    const float start_speed = command->f_prm1;
    const float duration = command->f_prm2;
    if (command->i_prm2 == 0) {
        // Constant acceleration: distance is v * t + a * t * t / 2. A start speed of 4, a duration
        // of 2 and an acceleration of 3 give 8 + 6 = 14.
        return start_speed * duration + duration * (duration * (command->f_prm3 * 0.5f));
    }
    // Frame-based: the speed grows by a step each frame up to its limit, and each frame's speed is a frame's distance.
    const auto frames = static_cast<int>(std::lround(duration * float(vqEngine::vqApplication::GetTargetFrameRate())));
    // Step and limit are distances per frame, not per second, so the result depends on the target
    // frame rate. The frame count is rounded to the nearest whole number, so a product just under
    // one does not lose a frame.
    const float step = command->f_prm4;
    const float limit = command->f_prm5;
    float speed = 0;
    float sum = 0;
    // With a step of 2, a limit of 5 and 4 frames, the speeds are 2, 4, 5 and 5, and the sum is
    // 16. The step is added before the frame is counted, so the first frame already moves.
    for (int n = 0; n < frames; ++n) {
        speed += step;
        // The sign of the limit tells which side it bounds: a positive one is a ceiling, a
        // negative one a floor for backward movement. A limit of 0 leaves the speed to grow
        // freely.
        if (limit > 0 && speed > limit) speed = limit;
        if (limit < 0 && speed < limit) speed = limit;
        sum += speed;
    }
    // The start speed is per second and is added for the whole duration outside the loop, so the
    // limit caps only the growing part. If no frame was counted, this term is the whole result.
    return sum + start_speed * duration;
}
