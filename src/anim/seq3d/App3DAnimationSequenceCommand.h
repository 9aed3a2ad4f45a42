#pragma once

#include <cstdint>
#include <string>

#include "anim/camera/stCameraValue.h"
#include "base/Array.h"
#include "effects/AppEffectPlacement.h"
#include "engine/math/Vector.h"
#include "framework/vqSpeedRate.h"

template <class T>
class Fields;

/// The kinds of timed command of a 3D animation state. The values are stored in the sequence assets.
enum class eCommand : int32_t {
    None,
    Bgm,
    Se,
    Voice,
    CameraShake,
    Invincible,
    SuperArmor,
    CancelTimming,
    StiffTime,
    Active,
    Flag,
    Athit,
    AthitOff,
    Effect,
    ComboEvent,
    CreateBullet,
    ControllBullet,
    Move,
    Jump,
    RotateFront,
    SwitchInvincible,
    SwitchSuperArmor,
    SwitchGravity,
    Homing,
    MeshDraw,
    SwitchLanding,
    ChkGroundCliff,
    EffectDelete,
    RequestPartner,
    MoveZero,
    RegistPosRot,
    InertiaRate,
    FaceChange,
    FixTrail,
    Boradcasting,
    RotateReverse,
    NAInvincible,
    SetInertiaVec,
    GravityRate,
    Immovable,
    NoExtruction,
    ShadowOff,
    CancelChgAnimPos,
    StartBC_SP,
    CameraZoomIn,
    CameraZoomOut,
    CancelGimmick,
    ChaceLeader,
    DontCatch,
    _Max
};

/// A typed record handed to the callbacks that take any of several kinds; it says which kind it is.
class ISeqParam {
public:
    virtual ~ISeqParam() = default;
    virtual eCommand GetCommandId() const = 0;

protected:
    ISeqParam() = default;
    ISeqParam(const ISeqParam&) = default;
    ISeqParam& operator=(const ISeqParam&) = default;
};

struct stSeqParam_BGM {
    std::string bgm_name;
    float fade_time = 0;
};

/// Also the layout of the commentary command.
struct stSeqParam_SE {
    std::string se_name;
    std::string bone;
    Vector3 pos;
    Vector3 rot;
    Vector3 scl;
    bool del_mot = false;
    bool del_stt = false;
};

struct stSeqParam_Voice {
    std::string se_name;
    std::string bone;
    Vector3 pos;
    Vector3 rot;
    Vector3 scl;
};

struct stSeqParam_CameraShake {
    enum class eShakeType { None, Horizon, Vertical, Both };

    eShakeType type = eShakeType::None;
    bool Attenuation = false;
    float time = 0;
    float power = 0;
};

/// The hit box of an attack.
struct stSeqParam_AtHit {
    int Channel = 0;
    int AttackType = 0;
    int PrimitiveType = 0;
    float fPrimitiveParam1 = 0;
    float fPrimitiveParam2 = 0;
    float fPrimitiveParam3 = 0;
    Vector3 localPos;
    Vector3 localRot;
    Vector3 EffRandPos;
    float EffRandDirMin = 0;
    float EffRandDirMax = 0;
    float updatetime = 0;
    bool b2DHit = false;
    bool bFinish = false; ///< Set by the sequence on the last hit box of the motion.
    std::string mesh;
    std::string bone;
};

/// An effect to start at a bone; also the layout in which an effect is deleted.
struct stSeqParam_Effect : AppEffectPlacement {
    bool IsReverseRotX() const { return is_rev_rot_x; }
    bool IsReverseRotY() const { return is_rev_rot_y; }
    bool IsReverseRotZ() const { return is_rev_rot_z; }
    void SetReverseRotX(bool reverse) { is_rev_rot_x = reverse; }
    void SetReverseRotY(bool reverse) { is_rev_rot_y = reverse; }
    void SetReverseRotZ(bool reverse) { is_rev_rot_z = reverse; }

    int EffectType = 0;
    std::string mesh;
    bool del_mot = false;
    bool del_none = false;
    bool is_rev_rot_x = false;
    bool is_rev_rot_y = false;
    bool is_rev_rot_z = false;
    bool ignore_attach_rot = false;
    vqSpeedRate::eType speed_type = vqSpeedRate::eType::Anything;
    float play_speed = 1;
    int pause_level = 0;
    int priority = 0;
    float fade_time = 0;
    float loop_cut_time = 0;
    float attack_cancell = 0;
    bool ignore_speed_rate = false;
};

/// A ribbon fixed along a curve between two points of a bone.
struct stSeqParam_CreateFixTrail {
    int EffectType = 0;
    float localScle = 0;
    std::string bone;
    float life = 0;
    bool del_mot = false;
    bool del_none = false;
    bool ignore_speed_rate = false;
    bool is_attach = false;
    Vector3 start_pos;
    Vector3 end_pos;
    Vector3 v_0;
    Vector3 v_1;
    Vector3 start_rot;
    Vector3 end_rot;
};

struct stSeqParam_ComboEvent {
    enum class eComboEventType {
        None = -1,
        ReleaseEX,
        InputAttack,
        End,
        Grappled,
        Landing,
        LoopNum,
        AtkHit,
        Range,
        Air,
        RandSelect
    };

    eComboEventType eventtype = eComboEventType::ReleaseEX;
    int NextNum = 0;
    float EndTime = 0;
    float LoopNum = 0;
    float DistMax = 0;
    float DistMin = 0;
    float Angle = 0;
    Array<int> RandAct;    ///< Only for a random selection.
    Array<float> RandRate; ///< Only for a random selection.
};

struct stSeqParam_CreateBullet {
    int bulletType = 0;
    std::string bone;
    Vector3 localPos;
    Vector3 localRot;
    Vector3 localScle;
    Vector3 atkdir;
    Vector3 effRot;
    Vector3 atkRot;
    bool isRegistPosRot = false;
    bool isEffRot_RevZ = false;
    bool isEffRot_RevX = false;
    bool isAtkRot_RevZ = false;
    bool isAtkRot_RevX = false;
    int ownerId = 0;
    int gid = 0;
    int64_t action_cnt = 0;
    float atk_rate = -1.0f;
    int category = 0;
    int seq_index = 0;
    int mot_hash = 0;
    int mot_chg_id = -1;
};

struct stSeqParam_ControllBullet {
    int movetype = 0; ///< The projectile's way of moving, from Stop (0) to Parabora2 (8).
    float f1 = 0;
    float f2 = 0;
    float f3 = 0;
    float f4 = 0;
    float f5 = 0;
    bool is_hit_to_stop = false;
    bool is_detach = false;
};

/// A request for the tag partner to appear and act.
struct stSeqParam_RequestPartner {
    int req_actionhash = 0;
    bool bOffsetLeader = false;
    Vector3 vOffsetPos;
    std::string req_anim;
    int appaereff = 0;
    int disappaereff = 0;
    int endeff = 0;
    std::string appearse;
    std::string disappearse;
    float appear_delay = 0;
    float disappear_timing = 0;
    std::string appearbone;
    std::string disappearbone;
    bool bStartAttach = false;
    bool bEndAttach = false;
    bool bChase = false;
};

/// A guard that lasts a while: invincibility or super armour, which read alike.
template <eCommand Kind>
struct stSeqParam_TimedGuard final : ISeqParam {
    eCommand GetCommandId() const override { return Kind; }

    float time = 0;
    bool is_rate = false;
};

using stSeqParam_Invincible = stSeqParam_TimedGuard<eCommand::Invincible>;
using stSeqParam_SuperArmor = stSeqParam_TimedGuard<eCommand::SuperArmor>;

/// Which inputs may cancel the running action.
struct stSeqParam_CancelTimming final : ISeqParam {
    eCommand GetCommandId() const override { return eCommand::CancelTimming; }

    bool move = false;
    bool jump = false;
    bool special = false;
    bool smash = false;
    bool attack = false;
    bool appeal = false;
    bool step = false;
    bool air_move = false;
    bool air_jump = false;
    bool air_special = false;
    bool air_smash = false;
    bool air_attack = false;
    bool air_step = false;
    bool grd_move = false;
    bool grd_jump = false;
    bool grd_special = false;
    bool grd_smash = false;
    bool grd_attack = false;
    bool grd_step = false;
    bool is_new = false;
};

struct stSeqParam_Homing final : ISeqParam {
    eCommand GetCommandId() const override { return eCommand::Homing; }

    float min_range = 0;
    float max_range = 0;
    float height = 0;
    float time = 0;
    float speed = 0;
    float dist = 0;
    bool is_tg_height = false;
    bool is_horizon = false;
    bool is_end_stop = false;
    bool is_front_only = false;
    bool is_chk_angle = false;
    float max_angle = 0;
    float min_angle = 0;
};

/// A cinematic zoom of the battle camera onto a bone of the fighter.
struct stSeqParam_CameraZoomIn final : ISeqParam {
    eCommand GetCommandId() const override { return eCommand::CameraZoomIn; }

    AppCameraZoomTypes::stCameraValue camera_value; ///< Look-at and look-from relative to the bone.
    float zoom_in_time = 0;
    float zoom_time = 0;
    float zoom_out_time = 0;
    bool use_bone_follow = false;
    bool no_zoom_out = false;
    int zoom_out_id = 0;
    int zoom_in_id = 0;
};

struct stSeqParam_CameraZoomOut final : ISeqParam {
    eCommand GetCommandId() const override { return eCommand::CameraZoomOut; }

    float zoom_out_time = 0;
    int zoom_out_id = 0;
};

/// One timed command of a 3D animation state, as the assets store it: generic numbers, vectors and names whose meaning
/// depends on the kind. The `Convert_` operations read a kind's typed record out of it without checking the kind.
class App3DAnimationSequenceCommand {
public:
    enum class eSEFlag { MotionChangeStop, StateChangeStop };
    enum class eEffectFlag {
        MotionChangeDel,
        NoAttach,
        FixedPosRot,
        NoneChangeDel,
        RevRotX,
        RevRotY,
        RevRotZ,
        IgnoreSpeedRate,
        IgnoreAttachRotation
    };
    enum class eCameraZoomInFlag { UseFollow, NoZoomOut };
    enum class eRequestPartnerFlag { StartAttach, EndAttach, Chase };
    enum class eCancelTimming {
        Air_Move,
        Air_Jump,
        Air_Sp,
        Air_Smash,
        Air_Attack,
        Air_Step,
        Grd_Move,
        Grd_Jump,
        Grd_Sp,
        Grd_Smash,
        Grd_Attack,
        Grd_Step,
        _Max
    };
    using eShakeType = stSeqParam_CameraShake::eShakeType;
    enum class eAtkPrimtiveType { Shpheer, Capsule, Box };
    using eComboEventType = stSeqParam_ComboEvent::eComboEventType;

    static constexpr int COMBO_RAND_SELECT_MAX = 5;

    static void Describe(Fields<App3DAnimationSequenceCommand>& fields);

    App3DAnimationSequenceCommand() { ClearParam(); }

    /// Zero vectors, unit scale, zero numbers and empty names; the time and the kind stay.
    void ClearParam();

    static App3DAnimationSequenceCommand Clone(const App3DAnimationSequenceCommand& source) { return source; }
    void Copy(App3DAnimationSequenceCommand& other) const { other = *this; }

    /// Every stored field alike. Numbers compare by order, so a NaN equals any number.
    bool Equals(const App3DAnimationSequenceCommand& other) const;

    /// A bit above 31 leaves the word as it is and reads as clear.
    static int SetFlag(int& word, int bit, bool on);
    static bool CheckFlag(int word, int bit);

    static stSeqParam_BGM Convert_BGM(const App3DAnimationSequenceCommand& command);
    static stSeqParam_AtHit Convert_AtHit(const App3DAnimationSequenceCommand& command);
    static stSeqParam_SE Convert_SE(const App3DAnimationSequenceCommand& command);
    static stSeqParam_Voice Convert_Voice(const App3DAnimationSequenceCommand& command);
    static stSeqParam_CameraShake Convert_CameraShake(const App3DAnimationSequenceCommand& command);
    static stSeqParam_Effect Convert_Effect(const App3DAnimationSequenceCommand& command);
    static stSeqParam_CreateFixTrail Convert_FixTrail(const App3DAnimationSequenceCommand& command);
    static stSeqParam_Effect Convert_FixTrailEffect(const stSeqParam_CreateFixTrail& trail);
    static stSeqParam_ComboEvent Convert_ComboEvent(const App3DAnimationSequenceCommand& command);
    static stSeqParam_CreateBullet Convert_CreateBullet(const App3DAnimationSequenceCommand& command,
                                                        int sequence_index);
    static stSeqParam_ControllBullet Convert_ControllBullet(const App3DAnimationSequenceCommand& command);
    static stSeqParam_RequestPartner Convert_RequestPartner(const App3DAnimationSequenceCommand& command);
    static stSeqParam_Invincible Convert_Invincible(const App3DAnimationSequenceCommand& command);
    static stSeqParam_SuperArmor Convert_SuperArmor(const App3DAnimationSequenceCommand& command);
    static stSeqParam_CancelTimming Convert_CancelTimming(const App3DAnimationSequenceCommand& command);
    static stSeqParam_Homing Convert_Hoing(const App3DAnimationSequenceCommand& command);
    static stSeqParam_CameraZoomIn Convert_CameraZoomIn(const App3DAnimationSequenceCommand& command);
    static stSeqParam_CameraZoomOut Convert_CameraZoomOut(const App3DAnimationSequenceCommand& command);
    static bool Convert_Active(const App3DAnimationSequenceCommand& command) { return command.i_prm1 == 1; }
    static int Convert_Flag(const App3DAnimationSequenceCommand& command) { return command.i_prm1; }
    static int Convert_AtHitOff(const App3DAnimationSequenceCommand& command) { return command.i_prm1; }
    static float Convert_StiffTime(const App3DAnimationSequenceCommand& command) { return command.f_prm1; }

    /// How far a `Move` command carries the fighter; 0 for any other kind.
    static float CalcSequenceComand_MoveDist(const App3DAnimationSequenceCommand* command);

    float BEGIN_TIME = 0;
    eCommand COMMAND = eCommand::None;
    Vector3 pos;
    Vector3 rot;
    Vector3 scl;
    Vector3 extra;
    int32_t i_prm1 = 0;
    int32_t i_prm2 = 0;
    int32_t i_prm3 = 0;
    int32_t i_prm4 = 0;
    int32_t i_prm5 = 0;
    int32_t i_prm6 = 0;
    int32_t i_prm7 = 0;
    int32_t i_prm8 = 0;
    float f_prm1 = 0;
    float f_prm2 = 0;
    float f_prm3 = 0;
    float f_prm4 = 0;
    float f_prm5 = 0;
    float f_prm6 = 0;
    float f_prm7 = 0;
    float f_prm8 = 0;
    std::string mesh_name;
    std::string bone_name;
    std::string extra_name1;
    std::string extra_name2;
};
