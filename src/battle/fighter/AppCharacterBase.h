#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "anim/model/AppModelBase.h"
#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "app/time/AppTimer.h"
#include "battle/condition/AppBattleConditionParam.h"
#include "battle/core/AppBattleScore.h"
#include "battle/core/AppStageParam.h"
#include "battle/fighter/AppCharacterParam.h"
#include "battle/hit/AppAtkPrim.h"
#include "battle/hit/AppAtkType.h"
#include "battle/hit/AppDmgPrim.h"
#include "battle/hit/AppPrimitive.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "framework/vqFlag.h"

class AppBattleCondtionManager;
class AppController;
class AppBullet;
class AppPlayer;
class AppStageObject;
class AppSupportCardBase;
class AppSupportCardList;
struct AppNetReceivedKeyValue;

namespace vqAnimationEngine {
class App3DAnimationListScriptable;
} // namespace vqAnimationEngine

namespace AppCpu {
struct stCharaParam;
struct stCpuConditionParam;
} // namespace AppCpu

/// The kinds of battle item, as the item manager names them (`AppBattleItemManager::Type`).
enum class AppBattleItemType : int32_t;

/// A fighter of a battle: a team's main fighter or its tag partner. A player's touches or a computer opponent's
/// presses become action requests; one state machine of 99 states turns them into animation, movement, attacks and
/// reactions; the fighter's player slot steps it three times a frame (`PreStep`, `MainStep`, `AfterStep`).
///
/// The class is large, so its code lies in files by topic: the state machine, set-up and steps, input, parameters,
/// effects, movement, sequence callbacks and tag copy beside this header; the states in `states/`; damage, ring-out,
/// the partner, attacks, grapples, network messages and support cards in `combat/`.
class AppCharacterBase : public AppModelBase {
public:
    // ---- States ----------------------------------------------------------------------------------------------------

    /// The action states, in the order of their handlers.
    enum class r0 : int32_t {
        idle,
        requestwait,
        dash,
        brake,
        attack,
        attack2,
        attack3,
        attack4,
        attack5,
        attack6,
        attack7,
        attack8,
        attack9,
        attack10,
        attack_air,
        attack_air2,
        attack_air3,
        attack_air4,
        attack_air5,
        attack_air6,
        attack_air7,
        attack_air8,
        attack_air9,
        attack_air10,
        attack_smash,
        attack_smash2,
        attack_smash3,
        attack_smash4,
        attack_smash5,
        attack_smash6,
        attack_smash7,
        attack_smash8,
        attack_smash9,
        attack_smash10,
        attack_smash_air,
        attack_smash_air2,
        attack_smash_air3,
        attack_smash_air4,
        attack_smash_air5,
        attack_smash_air6,
        attack_smash_air7,
        attack_smash_air8,
        attack_smash_air9,
        attack_smash_air10,
        attack_special,
        attack_special2,
        attack_special3,
        attack_special4,
        attack_special5,
        attack_special6,
        attack_special7,
        attack_special8,
        attack_special9,
        attack_special10,
        attack_special_air,
        attack_special_air2,
        attack_special_air3,
        attack_special_air4,
        attack_special_air5,
        attack_special_air6,
        attack_special_air7,
        attack_special_air8,
        attack_special_air9,
        attack_special_air10,
        attack_special_zub00_1,
        attack_special_zub00_2,
        attack_special_zub00_3,
        attack_special_zub00_4,
        attack_grapple,
        appeal,
        step,
        stepback,
        jump,
        airjump,
        fall,
        landing,
        passivejump,
        evationsuccess,
        floor_getoff,
        damage,
        damage_blow,
        damage_blowdown,
        damage_blowrise,
        damage_grapple,
        downfall,
        downup,
        down2up,
        down_roll,
        down_rollback,
        downdamage,
        external_mot,
        request_mot,
        entry_stage,
        entry_stage_wait,
        ringout,
        ringout_shake2,
        ringout_shake3,
        return_stage,
        gameover_wait,
        Max
    };
    static constexpr int STATE_NUM = static_cast<int>(r0::Max);

    /// The phase a state handler is called in.
    enum class r1 : int32_t { enter, exec, exit };

    /// Action and damage priorities.
    enum class rPrio : int32_t {
        None,
        Min,
        Move,
        Wait,
        DamageLow,
        DamageMid,
        DamageHigh,
        DamageLowSp,
        DamageHighSp,
        Attack,
        Max
    };

    enum class eStateCategory : int32_t {
        Idle,
        Move,
        AttackGround,
        AttackAir,
        AttackGroundSmash,
        AttackAirSmash,
        AttackGroundSpecial,
        AttackAirSpecial,
        Appeal,
        Step,
        RegularMovement,
        Damage,
        Others
    };

    // ---- Flags: bit numbers of the four flag sets ------------------------------------------------------------------

    enum class ePlState : int32_t {
        Landing,
        LandingBegin,
        JumpInput,
        DropMove,
        Tap,
        CancelGravity,
        Invincible,
        CancelMove,
        CancelInput,
        ActionBrake,
        DmgToRecvery,
        FrameOutToRecvery,
        ForbidReqAction,
        CancelLanding,
        CancelRingOut,
        SetGrappleTgtPos,
        HitDamage,
        OnceFloat,
        ChargeAttack,
        NoRecavaryDamage,
        GimickCancel,
        AirGround,
        ReserveBlowEff,
        ReserveChgAnimPos,
        CancelChgAnimPos,
        AddGroundJump,
        MsgBoxOpened,
        StartBC_SP,
        StartBC_SPAir,
        CancelMovePartnaer,
        ExtrusionChara,
        Max
    };

    /// Members 32 and up lie in the second word.
    enum class ePlSeqState : int32_t {
        InvincibleSeq,
        SuperArmorSeq,
        CancelActAirMoveSeq,
        CancelActAirJumpSeq,
        CancelActAirSpSeq,
        CancelActAirSmashSeq,
        CancelActAirAtkSeq,
        CancelActAirStepSeq,
        CancelActGrdMoveSeq,
        CancelActGrdJumpSeq,
        CancelActGrdSpSeq,
        CancelActGrdSmashSeq,
        CancelActGrdAtkSeq,
        CancelActGrdStepSeq,
        ReqStiffTimeSeq,
        StiffTimeSeq,
        MoveSeq,
        NoChkGroundCliffSeq,
        RegistPosRotSeq,
        DirLerpSpeedSeq,
        DirTurnLeftSeq,
        DirTurnRightSeq,
        NAInvincible,
        CancelLanding_Ground,
        RotFront,
        ImmovableSeq,
        NoExtructionSeq,
        ShadowOff,
        CancelGmk_Slip,
        CancelGmk_DmgNeedle,
        CancelGmk_DmgFier,
        CancelGmk_DmgThunder,
        CancelGmk_ForceMove,
        CancelGmk_SpeedDown,
        DontCatch,
        Max
    };

    /// Sent to the peers with every frame.
    enum class ePlNetworkState : int32_t {
        ReadyToBattle,
        ReadyToCalcScore,
        ReadyToResult,
        ReadyToChkSuddenDeath,
        ReadyToSuddenDeath,
        PlayerDirectionLeft,
        PlayerChargeAttack,
        PlayerGuard,
        PlayerInvincibleItem,
        Max
    };

    /// Which actions the fighter's animation list offers.
    enum class eActionPermit : int32_t {
        eDash,
        eJump,
        eAppeal,
        eAttack,
        eAttackAir,
        eAttackSmash,
        eAttackSmashAir,
        eAttackSpecial,
        eAttackSpecialAir,
        eStep,
        eStepAir
    };

    // ---- Set-up kinds, timers, effect slots, blow levels -----------------------------------------------------------

    enum class ePartnerType : int32_t { None, Attach, Self, InstantAct, InstantAct_Clone };

    enum class eTimer : int32_t {
        CoolTime_Sp,
        HitStop,
        InvicibleSeq,
        SuperArmorSeq,
        StiffTimeSeq,
        InvincibleItem,
        ReverseCol,
        Max
    };

    enum class eEffectTable : int32_t {
        ChargeAttack,
        ChargeSpLoop,
        BlowLv2,
        BlowLv3,
        InvincibleItem,
        PermanentlyEff1,
        Max
    };

    enum class eColorShadeType : int32_t { NoJump, DangerMin, DangerMax, Invincible, GimickCancel, Max };

    enum class eBlowLevel : int32_t { Low, Mid, High, Death };

    enum class eComboConnectType : int32_t { None, Check, Connect, Connect_MotEnd, Grapple, End };

    using eComboEventType = stSeqParam_ComboEvent::eComboEventType;

    /// Attack types that the fighter itself acts on, by their hashes.
    enum class eAtkType : int32_t { Item_Muteki = 729118758, GrappleStart = 0x77037BC7 };

    static constexpr int CHAR_ATKPRIM_MAX = 8;
    /// The pad deflection at which a run reaches full speed.
    static constexpr float INPUT_DASH_RATE = 0.95f;
    /// Attack ids remembered against double hits, one less than this.
    static constexpr int HitCheckNum = 15;

    // ---- Records ---------------------------------------------------------------------------------------------------

    /// One queued hit effect, stamped with the frame it was queued in.
    struct stHitEffData {
        stHitEffData(int id, Ref<SceneObject> bone_obj, Vector3 position, Vector3 direction, Vector3 scale,
                     std::string se);

        int32_t eff_id = 0;
        Ref<SceneObject> bone;
        Vector3 pos;
        Vector3 dir;
        Vector3 scl;
        int32_t frame = 0;
        std::string se_str;
    };

    /// The combo event of the running attack animation.
    struct stComboEventInfo {
        eComboEventType EventType = eComboEventType::None;
        bool Set = false;
        float fTime = 0;
        float EndTime = 0;
        float LoopNum = 0;
        float DistMax = 0;
        float DistMin = 0;
        /// Radians.
        float Angle = 0;
        int32_t NextNum = 0;
    };

    /// A `Move` command of the animation sequence while it runs.
    struct stMoveSeqParam {
        Vector3 Angle;
        /// In a frame whose reference axis is the back direction (0, 0, -1).
        Vector3 Dir;
        /// Units per second.
        float Speed = 0;
        float Accel = 0;
        float PreTime = 0;
        float EndTime = 0;
        bool bHitAndMoveStop = false;
        bool bAccFrame = false;
        /// 0 is no cap.
        float MaxAccel = 0;
        float Distance = 0;
        float EndDistance = 0;
    };

    /// A turn to face the front, in degrees of yaw.
    struct stRotateFrontWork {
        bool active = false;
        bool actived = false;
        float org_angle = 0;
        float now_angle = 0;
        float add_angle = 0;
        float tgt_angle = 0;
    };

    struct stColorShadeParam {
        float AlphaMin = 0;
        /// Frames per pulse.
        float Frame = 0;
        float Amplitude = 0;
        ::Color Color;
    };

    /// A tag partner's appearance as its leader's animation asked for it.
    struct stPartnerAppearControll {
        stSeqParam_RequestPartner Param;
        Vector3 vRequestDir;
        Vector3 vRequestPos;
        /// An effect handle as a float; -1 while none.
        float AppearEffId = -1;
        float DisappearEffId = -1;
        float fAppearDelay = 0;
        bool bAppearUpdate = false;
        bool bRequestWait = false;
        int32_t leaderHitCount = 0;
        eStateCategory leaderStateCategory = eStateCategory::Idle;
        bool bChase = false;
    };

    /// What the incoming fighter of a tag change takes over from the outgoing one.
    struct stCopyStatusInfo {
        r0 current = r0::idle;
        int32_t ri0 = 0;
        int32_t ri1 = 0;
        int32_t ri2 = 0;
        int32_t ri3 = 0;
        float rf0 = 0;
        float rf1 = 0;
        float rf2 = 0;
        float rf3 = 0;
        /// One entry per flag word carried; made with one the first time.
        std::vector<int32_t> plflag;
        std::string animname;
        float animtime = 0;
        Vector3 localpos;
        Quaternion rotarion;
        Vector3 dir;
        float lerprate = 0;
        Vector3 vMove;
        Vector3 vGravity;
        Vector3 vDamage;
        float fGAccel = 0;
        Vector3 vNockBackPower;
        float fNockBackTime = 0;
        float fDecreaseNockBack = 0;
        int32_t AirJumpNum = 0;
        int32_t AirStepNum = 0;
    };

    // ---- Life cycle (set-up and steps) -----------------------------------------------------------------------------

    AppCharacterBase();

    void Create(Ref<SceneObject> obj) override;
    void Initialize(int charid, int side, int member, int group, ePartnerType partnertype);
    void Dispose() override;
    void ResetStatus(bool bChgIdle, bool bResetCoolDown);
    void ResetStatusForSuddenDeath() { ResetStatus(true, false); }
    void ResetMovement();
    void ResetMovement_Zub();

    /// The fighter is stepped through its three steps; this one does nothing.
    void Execution() override {}
    virtual void PreStep(bool bActive);
    virtual void MainStep(bool bActive);
    virtual void AfterStep(bool bActive);

    // ---- State machine ---------------------------------------------------------------------------------------------

    void ChgState(r0 chg, bool bforced);
    void ExecuteState();
    void UpdateAction(r0 state, r1 chg);
    void ChgActionPriority(r0 chg);
    eStateCategory GetStateCategory(r0 state) const;
    void OnStateCategoryChanged(eStateCategory current_category, eStateCategory next_category);
    void ChgIdleOrFall(bool bforced);
    void ChgLandingOrFall(bool bforced);

    r0 GetCurState() const { return m_r0; }
    r0 GetChgState() const { return m_r0_chg; }
    r0 GetPrevState() const { return m_r0_prev; }
    bool IsCgState() const { return m_r0 != m_r0_chg || m_br0_chg_force; }
    int GetStateChgId() const { return m_r0_chg_id; }
    void SetStateChgId(int id) { m_r0_chg_id = id; }
    rPrio GetActionPriority() const { return m_ActionPriority; }

    void CreateStateHashList();
    r0 GetStateIndexByHash(int hash) const;
    int GetHashByStateIndex(r0 state) const;

    rPrio GetReactionPriority(AppAtkType::eReactionId nextReact, eStateCategory atkcategory) const;
    bool CheckSuperArmor(const AppAtkPrim& chkAtkPrim) const;

    // ---- Flags -----------------------------------------------------------------------------------------------------

    void OnPlFlag(ePlState st);
    void OffPlFlag(ePlState st);
    void SetPlFlag(ePlState st, bool sw);
    bool CheckPlFlag(ePlState st) const;
    void OnPlSeqFlag(ePlSeqState st);
    void OffPlSeqFlag(ePlSeqState st);
    void SetPlSeqFlag(ePlSeqState st, bool sw);
    bool CheckPlSeqFlag(ePlSeqState st) const;

    void SetInvincible(bool sw) { SetPlFlag(ePlState::Invincible, sw); }
    void SetInputCancel(bool sw) { SetPlFlag(ePlState::CancelInput, sw); }
    void SetMoveCancel(bool sw) { SetPlFlag(ePlState::CancelMove, sw); }
    void SetMoveCancelPartner(bool sw) { SetPlFlag(ePlState::CancelMovePartnaer, sw); }
    void SetForbidReqAction(bool sw) { SetPlFlag(ePlState::ForbidReqAction, sw); }
    void SetChargeAttack_FromNetwork(bool sw) { SetPlFlag(ePlState::ChargeAttack, sw); }
    void SetExtrusionChara(bool sw) { SetPlFlag(ePlState::ExtrusionChara, sw); }
    void SetReadyToNext(ePlNetworkState state, bool flag);
    void SetPlayerDirectionLeft(bool flag);
    int GetPlNetworkFlagEntity() const;
    /// Word `num` of the player flags; 0 without them.
    int GetPlFlagEntity(int num) const;
    void SetPlFlagEntity(int num, int entity);
    void ClearSeq_Move();

    // ---- State predicates ------------------------------------------------------------------------------------------

    bool IsLose() const { return m_r0 == r0::gameover_wait; }
    bool IsJump() const;
    bool IsExtMot() const { return m_r0 == r0::external_mot || m_r0_chg == r0::external_mot; }
    bool IsDamaged(bool chk_r0_chg) const;
    bool IsDownAction(bool chk_r0_chg) const;
    bool IsNormalAttack(bool bg, bool ba, r0 r = r0::Max) const;
    bool IsSmashAttack(bool bg, bool ba, r0 r = r0::Max) const;
    bool IsSpecialAttack(bool bg, bool ba, r0 r = r0::Max) const;
    bool IsAttack(bool bg, bool ba, r0 r = r0::Max) const;
    bool IsNoCameraInAction() const;
    bool IsLanding() const { return CheckPlFlag(ePlState::Landing); }
    bool IsLandingBegin() const { return CheckPlFlag(ePlState::LandingBegin); }
    bool IsMoveCancel() const { return CheckPlFlag(ePlState::CancelMove); }
    bool IsMoveCancelPartnaer() const { return CheckPlFlag(ePlState::CancelMovePartnaer); }
    bool IsActionBrake() const { return CheckPlFlag(ePlState::ActionBrake); }
    bool IsCancelLanding() const { return CheckPlFlag(ePlState::CancelLanding); }
    bool IsCancelGravity() const { return CheckPlFlag(ePlState::CancelGravity); }
    bool IsDropMove() const { return CheckPlFlag(ePlState::DropMove); }
    bool IsForbidReqAction() const;
    bool IsSuperArmor() const { return CheckPlSeqFlag(ePlSeqState::SuperArmorSeq); }
    bool IsImmovableSeq() const { return CheckPlSeqFlag(ePlSeqState::ImmovableSeq); }
    bool IsNoExtructionSeq() const { return CheckPlSeqFlag(ePlSeqState::NoExtructionSeq); }
    bool IsDontCatch() const { return CheckPlSeqFlag(ePlSeqState::DontCatch); }
    bool IsMoveSeq() const { return CheckPlSeqFlag(ePlSeqState::MoveSeq); }
    bool IsCheckHitAndStop() const { return IsMoveSeq() && m_MoveSeq.bHitAndMoveStop; }
    bool IsCancelActMoveSeq() const;
    bool IsCancelActJumpSeq() const;
    bool IsCancelActSpSeq() const;
    bool IsCancelActSmashSeq() const;
    bool IsCancelActAttackSeq() const;
    bool IsCancelActStepSeq() const;
    bool IsCancelGimmickDamage_Needle() const;
    bool IsCancelGimmickDamage_Fier() const;
    bool IsCancelGimmickDamage_Thunder() const;
    bool IsCancelGimmick_ForceMove() const;
    bool IsCancelGimmick_Slip() const;
    bool IsCancelGimmick_SpeedDown() const;
    bool IsGetItemOK() const;
    bool IsOpenGuard() const { return false; }
    bool IsPartner() const { return m_PartnerType != ePartnerType::None; }
    bool IsLeader() const { return m_PartnerType == ePartnerType::None; }
    bool IsPartner_AttachType() const { return m_PartnerType == ePartnerType::Attach; }
    bool IsPartner_Self() const { return m_PartnerType == ePartnerType::Self; }
    bool IsPartner_InstantAct() const { return m_PartnerType == ePartnerType::InstantAct; }
    bool IsPartner_InstantActClone() const { return m_PartnerType == ePartnerType::InstantAct_Clone; }
    bool IsGameOver() const;
    bool IsRingOut() const;
    bool IsGrappled() const { return m_r0 == r0::damage_grapple || m_r0 == r0::external_mot; }
    bool IsBrakeKnockback() const;
    bool IsMove() const;
    bool IsDecreaseMove() const;

    // ---- Timers ----------------------------------------------------------------------------------------------------

    void SetHitStop(float time);
    bool IsHitStopNow() const;
    bool IsInvincibleItem() const;
    float GetTimeParam(eTimer type) const;
    float GetEndTimeParam(eTimer type) const;
    void SetTimeParam(eTimer type, float time);
    float GetMaxTimeParam(eTimer type) const;
    float GetNormalizedTimeParam(eTimer type) const;

    // ---- Identity, links and plain accessors -----------------------------------------------------------------------

    int GetCharaId() const { return m_CharId; }
    int GetTeamIndex() const { return m_SideId; }
    int GetMemberIndex() const { return m_MemberId; }
    int GetGroupId() const { return m_GroupId; }
    void SetTeamSide(int side) { m_SideId = side; }
    void SetMemberIndex(int member) { m_MemberId = member; }
    ePartnerType GetPartnerType() const { return m_PartnerType; }
    void SetLeader(const std::shared_ptr<AppCharacterBase>& leader) { m_Leader = leader; }
    void SetPartner(const std::shared_ptr<AppCharacterBase>& partner) { m_Partner = partner; }
    std::shared_ptr<AppCharacterBase> GetLeader() const { return m_Leader.lock(); }
    std::shared_ptr<AppCharacterBase> GetPartner() const { return m_Partner.lock(); }
    bool HasPartnerCharacter() const { return !m_Partner.expired(); }
    void SetShadow(Ref<SceneObject> shadow) { m_Shadow_obj = shadow; }
    int GetUniqueProcId() const { return m_Param ? m_Param->UniqueProc_Id : 0; }
    const std::shared_ptr<AppCapsule>& GetExtructionPrim() const { return m_ExtructionPrim; }
    const std::shared_ptr<AppDmgPrim>& GetDmgPrim() const { return m_DmgPrim; }
    std::shared_ptr<AppSupportCardList> GetSupportCardList() const;
    std::shared_ptr<AppCharacterParam> GetParam() const { return m_Param; }
    /// The leader's when this fighter has one with a condition manager.
    std::shared_ptr<AppBattleCondtionManager> GetCondition() const;
    /// The leader's calculated status when it has one, else the own; null without parameters.
    AppCharacterParam::AppCalculateStatus* GetCalculateParam() const;
    void CheckExistAction();
    /// Also the previous position and the ground point when forced.
    void SetLocalPosition(Vector3 position, bool bForced);
    using AppModelBase::SetLocalPosition;
    void BonusSp(float /*add*/, bool /*beff*/) {}

    Vector3 GetGravity() const { return m_vGravity; }
    float GetGravityAcc() const;
    float GetGravityMax() const;
    float GetInputMoveMin() const { return 0.009f; }
    Vector3 GetPrevMove() const { return m_PrevMove; }
    void SetPrevMove(Vector3 move) { m_PrevMove = move; }
    Vector3 GetMove() const { return m_vMove; }
    void SetMove(float x, float y, float z) { m_vMove = {x, y, z}; }
    void SetMove(Vector3 move) { m_vMove = move; }
    Vector3 GetNoSeqMove() const { return m_vNoSeqInertiaMove; }
    Vector3 GetPrevPos() const { return m_PrevPosition; }
    void SetPrecPos(Vector3 pos) { m_PrevPosition = pos; }
    void SetNoSeqMove(Vector3 move) { m_vNoSeqInertiaMove = move; }
    void SetShakeWidth(float width) { m_ShakeWidth = width; }
    Vector3 GetCharacterDir() const { return m_CharacterDir; }
    /// The direction the fighter faces, from its model.
    Vector3 GetPlFront() const;
    void SetRotateAngleY(float ang_y);
    Ref<SceneObject> _GetBoneTrans(const std::string& bone_name) const { return GetBoneTrans(bone_name); }
    std::shared_ptr<AppStageObject> GetHitStageObj() const { return m_HitStageObj; }
    const std::shared_ptr<AppAtkPrim>& GetLastDmgAtkPrim() const { return m_LastDmgAtkPrim; }
    int64_t GetActionCountUId() const { return m_ActionCount_UId; }

    // ---- Input -----------------------------------------------------------------------------------------------------

    void CheckInput();
    int CheckPreInput();
    bool IsInputCancel() const;
    bool IsRequestChangeCharacterOK();
    bool IsRequestPassiveJumpOk();
    bool IsRequestSpecialAttackOk();
    bool IsRequestSmashOk();
    bool IsRequestAttackOk();
    bool IsRequestJumpOK();
    bool IsRequestStepOk(bool bFront);
    bool IsRequestFloorGetOffOk();
    bool IsRequestDashOK();
    bool IsRequestAppealOK();
    void DecideChangeCharacter();
    void DecidePassiveJump();
    void DecideSpecial();
    void DecideSmash();
    void DecideAttack();
    void DecideJump();
    void DecideFlickAction(bool bFront);
    void DecideGetOffFloor();
    void DecideAppeal();
    bool IsTapMove() const;
    bool IsFlick() const;
    bool IsTapping() const;
    bool IsInputPad() const;
    bool IsLeftDir() const { return m_CharacterDir.x < 0; }
    void ChangeCharacterDirection(Vector3 dir, bool immediate);
    void UpdateCharacterDirection();
    bool IsTurnOK() const { return true; }
    bool IsInputQuickTurn() const { return false; }

    // ---- Parameters and calculated status --------------------------------------------------------------------------

    void ConditionToCalculateParam(int id, bool add);
    void SupportCardToCalculateParam(const std::shared_ptr<AppSupportCardBase>& card, bool add);
    void AddCondition(AppBattleConditionParam::eId con_typeid);
    void OnItemGet(AppBattleItemType item_type);
    void PrepareInvincibleItem(float time, bool bUpdate);
    void SetInvincibleItem_FromNetwork(bool flag);
    bool IsOpenAttackSp() const;
    bool IsOpenAttackHard() const;
    bool IsOpenStep() const;
    void GetCharacterParamForCpu(AppCpu::stCharaParam& param) const;

    // ---- Tag partner -----------------------------------------------------------------------------------------------

    void Seq_RequestPartner(stSeqParam_RequestPartner request_data);
    void RequestPartner_EntryStageWait();
    void RequestPartner_EntryStage();
    void RequestPartner_Wait();
    void SetPartnerAppearParam(stSeqParam_RequestPartner request_data, const std::shared_ptr<AppCharacterBase>& leader);
    void ClearPartnerAppearControll();
    void UpdatePartnerAppearControll();
    void SetPartnerChaceLeader(bool sw);
    void CreatePartnerAppearEff();
    void CreatePartnerDisappearEff();
    void CreatePartnerEndEff();
    void PlayPartnerAppearSE();
    void PlayPartnerDisappearSE();
    int64_t CreatePartnerEff(int effid, Ref<SceneObject> bone, bool bAttach);
    int64_t CreatePartnerEffPos(int effid, Vector3 pos);
    const stPartnerAppearControll& GetPartnerAppearControll() const { return m_PartnerApearControll; }

    // ---- Effects and colour shade ----------------------------------------------------------------------------------

    void CreateEffectTable();
    void RegistEffectTable(eEffectTable type, int64_t effid);
    void RemoveEffectTable(eEffectTable type, float fadetime, bool bDeleteEff);
    bool IsRegistEff(eEffectTable type) const;
    void DeleteEffectTable();
    void CreatePermanentlyEff() {}
    void DeletePermanentlyEff();
    void UpdatePermanentlyEff(bool bactive);
    void InitColorShade();
    void SetColorShadeParam(eColorShadeType type, ::Color col, float ratemin, float frame, float amplitude);
    void UpdateColorShade();

    // ---- Movement and ground physics -------------------------------------------------------------------------------

    void UpdateMove();
    void UpdateLanding(bool bForce);
    void UpdateCollider();
    void UpdateShadow();
    void UpdateShake();
    Vector3 CalcSequenceMove();
    Vector3 CalculateExtructionCharacter(Vector3 pos);
    bool CalculateGroundCliff(Vector3 pos, Vector3 moveV);
    /// Whether a run that has come to a floor's stopping end at `end`, going `direction`, stops there: where a floor
    /// that stands lies below the end and the run, carried on as it falls, would not come down on one.
    bool IsRunHeldAtEnd(Vector3 end, float direction) const;
    /// Whether a fighter that falls from rest at `from`, the arrow held on toward `direction` so that it crosses
    /// its full run a frame, comes down on a floor that stands. Passing over the water on the way is no matter;
    /// coming down on anything but a standing floor, or on nothing, is. For a fighter without gravity, whether a
    /// floor that stands lies below `from`.
    bool LandsOnStandingFloor(Vector3 from, float direction) const;
    /// Moves a fighter standing on a shaking floor as far as the floor moved since the last step.
    void RideFloorShake();
    /// Whether the pad is pushed all the way, so that the fighter runs rather than walks.
    bool IsRunInput() const;
    Vector3 CalculateExtructionStage(Vector3 updatepos, Vector3 prevpos) const;
    RayHit SelectNearGround(Vector3 stratpos, const std::vector<RayHit>& hits) const;
    float GetInertiaMoveRate() const;
    float GetSlipRate() const;
    bool checkGroundMove() const;
    bool checkLanding() const;
    bool checkPassiveJump() const;
    void ResetRigidBodyVelocity();
    int CalculateAirJumpMax() const;
    int CalculateAirStepMax() const;
    float GetMoveDecRate() const { return 0; }

    // ---- Movement states -------------------------------------------------------------------------------------------

    float CalculateMoveSpeed() const;
    Vector3 InputMoveVector(float move_speed, float inputmin) const;
    float CalculateJumpInit_Ground() const;
    float CalculateJumpInit_Air() const;
    bool InputDropMove(bool bFall);

    // ---- Damage and knock-back -------------------------------------------------------------------------------------

    void CheckDamage(const std::shared_ptr<AppDmgPrim>& chkDmgPrim);
    float CalculateDeffenceDamage(float dmg, float enemy_atkrate, float mindmg);
    void AddDamageHp(float dmg);
    bool IsHitOverrap(int atk_uid) const;
    void AddHitOverrap(int atk_uid);
    bool IsInvincible() const;
    bool IsInvincibleNA() const;
    bool IsInvincibleAction() const;
    bool IsSpecialAttack_zub00() const;
    AppAtkType::stAtkTypeInfo GetAtkTypeInfo(int owner_id, int atktype) const;
    AppAtkType::stAtkTypeInfo GetAtkTypeInfo(int atktype) const;
    bool CheckGimickDamageCancel(int atk_own_id, int atktype) const;
    eBlowLevel GetBlowLevel(float hprate) const;
    eBlowLevel GetBlowLevel() const;
    float GetCharacterAtkRate();
    Vector3 CalculateHitEffPos(const std::shared_ptr<AppAtkPrim>& atk, const std::shared_ptr<AppDmgPrim>& dmg) const;
    float CalculateAttack();
    float CalculateAttack_Hard();
    float CalculateAttack_Sp();
    float CalculateAttack_Ground();
    float CalculateAttack_Air();
    float CalculateDeffense();
    float GetAtkHitCount();

    // ---- Ring-out, stock and score ---------------------------------------------------------------------------------

    void CheckRingout();
    void DecreaseStock();
    bool IsEnableAddScore() const;

    // ---- Damage and down states' helpers ---------------------------------------------------------------------------

    bool CreateHitEffect(std::vector<stHitEffData>& hit_Eff_data);
    void CreateBlowEffect(eBlowLevel level, float speed);
    void UpdateBlowEffect();
    void StartFadeBlowEffect();
    void DeleteBlowEffect();
    bool CheckRemoveBlowEffect(eEffectTable type) const;
    static bool IsBlowEffectAction(r0 _r0);

    // ---- Attacks and combos ----------------------------------------------------------------------------------------

    eComboConnectType CheckComboConnect(bool bComboCount);
    int SwitchAtkDirection();
    int CalculateComboCount() const;
    int GetCurentComboCount() const;
    bool IsFinishCombo() const;
    float GetAtkComboCount() const;
    void ClearFullComboCheck();
    void CountUpFullComboCheck();
    bool IsFullCombo() const;
    void ClearComboEvent();
    void Calculate_ComboChaine(const std::string& namestr, int currentnum, int& combo_count, int& hit_count, bool& inbc,
                               bool bNext);

    // ---- Unique special and grapple --------------------------------------------------------------------------------

    bool IsGrappleTargetOk(AppCharacterBase& target, int atk_id, int def_id) const;
    std::shared_ptr<AppPlayer> GetNearGrappleTargetPlayer(float dist);
    bool CheckHitGrappleTarget(const AppPrimitive& chkprim);
    void SetGrappleAttackId(int id) { m_GrappleAttackId = id; }
    void SetGrappleDeffenceId(int id) { m_GrappleDeffenceId = id; }
    int GetGrappleAttackId() const { return m_GrappleAttackId; }
    int GetGrappleDeffenceId() const { return m_GrappleDeffenceId; }
    void SetExternalMotTime(float t) { m_fExteralMotTime = t; }

    // ---- Entry, motion, ring-out and return ------------------------------------------------------------------------

    void SetReturnStagePos();

    // ---- Animation-sequence callbacks ------------------------------------------------------------------------------

    void SetupSequenceCallBack() override;
    void ChgAnim(const std::string& anim_name, float fadetime, float fixedtime, bool forced) override;
    void SetupSeqParam_Effect(stSeqParam_Effect& data) override;
    void Seq_CameraZoomIn(stSeqParam_CameraZoomIn data, float delay) override;
    void Seq_CameraZoomOut(stSeqParam_CameraZoomOut data, float delay) override;
    void Seq_StartAtkPrim(stSeqParam_AtHit athit_data);
    void Seq_EndAtkPrim(int ch);
    void Seq_ComboEvent(stSeqParam_ComboEvent data);
    void Seq_CreateBullet(stSeqParam_CreateBullet data);
    void Seq_ControllBullet(stSeqParam_ControllBullet data);
    void Seq_Move(const App3DAnimationSequenceCommand& cmd);
    void Seq_Homing(const App3DAnimationSequenceCommand& cmd);
    void Seq_Jump();
    void Seq_Invicible(const ISeqParam& data);
    void Seq_SuperArmor(const ISeqParam& data);
    void Seq_CancelTimming(const ISeqParam& data);
    void Seq_StiffTime(float /*time*/) {}
    void Seq_RotateFront(const App3DAnimationSequenceCommand& cmd);
    void Seq_SwitchInvincible(bool sw);
    void Seq_SwitchSuperArmor(bool sw);
    void Seq_SwitchGravity(bool sw);
    void Seq_SwitchLanding(const App3DAnimationSequenceCommand& cmd);
    void Seq_NoCheckGliff(bool sw);
    void Seq_MoveZero();
    void Seq_RegistPosRot(const App3DAnimationSequenceCommand& cmd);
    void Seq_InertiaRate(float groundrate, float airrate);
    void Seq_RotateReverse(const App3DAnimationSequenceCommand& cmd);
    void Seq_SwitchNAInvincible(bool sw);
    void Seq_SetInertiaVec(const App3DAnimationSequenceCommand& cmd);
    void Seq_GravityRate(const App3DAnimationSequenceCommand& cmd);
    void Seq_Immovable(bool sw);
    void Seq_NoExtructionSeq(bool sw);
    void Seq_ShadowOffSeq(bool sw);
    void Seq_CancelChgAnimPos(bool sw);
    void Seq_StartBC_SP(bool sw);
    void Seq_CancelGimmick(const App3DAnimationSequenceCommand& cmd);
    void Seq_ChaceLeader(const App3DAnimationSequenceCommand& cmd);
    void Seq_DontCatch(bool sw);
    int SearchTarget(float fMinRange, float fMaxRange, bool bHorizontal, float fHeight, bool bfrontonly, bool bchkang,
                     float maxang, float minang);
    void UpdateHoming();
    void UpdateSeq_Move();
    void UpdateSeq_RotFront();
    void ClearHoming();
    void StartHoming(int target, float fspeed, float ftime, float fdist, bool bhorizon, bool bendstop, bool btgheiggt);
    float CalculateStepLength() const;
    bool IsHitAtkPrim() const;
    float GetHpLimit() const;
    void SetAlwaysAnimate(bool flag);
    float CalculateAttackDamage(int atktype);
    float CalculateAttackBlow(int atktype) const;

    // ---- Tag change status copy ------------------------------------------------------------------------------------

    stCopyStatusInfo GetCopyStatusInfo();
    void CopyStatus_ActiveChange(const stCopyStatusInfo& info);

    // ---- Network messages ------------------------------------------------------------------------------------------

    void SendAddScore(int target_team, int score_id, int damage, bool fn);
    void SendAudioAttackHit(const std::string& key, int charid, int team_index, int etc_index);
    void SendGrappleReq(int atk_team, int def_team);
    void SendGrappleOK(int atk_team, int def_team);
    void SendGrappleStart(int atk_team, int def_team);
    void SendCondition(int other_team, int con_typeid, int64_t endtime);
    void SendWobBullet(int atk_team, int def_team, int def_member, float atkrate, int gid);
    void SendHitBullet(int hit_owner, int seq_idx, int mot_hash, int mot_chg_id);
    void RecvKeyValue(const AppNetReceivedKeyValue& message);

    // ---- Attack hit counts and checks ------------------------------------------------------------------------------

    void CalclateAttackHit();
    static std::string GetAttackAnimbyState(r0 state);
    bool IsGimickCancel() const { return CheckPlFlag(ePlState::GimickCancel); }
    bool IsDanger() const;
    void CheckExistStartBC() {}

    // ---- State handlers, one per state in state order --------------------------------------------------------------

    virtual void r0_idle(r1 chg);
    virtual void r0_requestwait(r1 chg);
    virtual void r0_dash(r1 chg);
    virtual void r0_brake(r1 chg);
    virtual void r0_attack(r1 chg);
    virtual void r0_attack2(r1 chg);
    virtual void r0_attack3(r1 chg);
    virtual void r0_attack4(r1 chg);
    virtual void r0_attack5(r1 chg);
    virtual void r0_attack6(r1 chg);
    virtual void r0_attack7(r1 chg);
    virtual void r0_attack8(r1 chg);
    virtual void r0_attack9(r1 chg);
    virtual void r0_attack10(r1 chg);
    virtual void r0_attack_air(r1 chg);
    virtual void r0_attack_air2(r1 chg);
    virtual void r0_attack_air3(r1 chg);
    virtual void r0_attack_air4(r1 chg);
    virtual void r0_attack_air5(r1 chg);
    virtual void r0_attack_air6(r1 chg);
    virtual void r0_attack_air7(r1 chg);
    virtual void r0_attack_air8(r1 chg);
    virtual void r0_attack_air9(r1 chg);
    virtual void r0_attack_air10(r1 chg);
    virtual void r0_attack_smash(r1 chg);
    virtual void r0_attack_smash2(r1 chg);
    virtual void r0_attack_smash3(r1 chg);
    virtual void r0_attack_smash4(r1 chg);
    virtual void r0_attack_smash5(r1 chg);
    virtual void r0_attack_smash6(r1 chg);
    virtual void r0_attack_smash7(r1 chg);
    virtual void r0_attack_smash8(r1 chg);
    virtual void r0_attack_smash9(r1 chg);
    virtual void r0_attack_smash10(r1 chg);
    virtual void r0_attack_smash_air(r1 chg);
    virtual void r0_attack_smash_air2(r1 chg);
    virtual void r0_attack_smash_air3(r1 chg);
    virtual void r0_attack_smash_air4(r1 chg);
    virtual void r0_attack_smash_air5(r1 chg);
    virtual void r0_attack_smash_air6(r1 chg);
    virtual void r0_attack_smash_air7(r1 chg);
    virtual void r0_attack_smash_air8(r1 chg);
    virtual void r0_attack_smash_air9(r1 chg);
    virtual void r0_attack_smash_air10(r1 chg);
    virtual void r0_attack_special(r1 chg);
    virtual void r0_attack_special2(r1 chg);
    virtual void r0_attack_special3(r1 chg);
    virtual void r0_attack_special4(r1 chg);
    virtual void r0_attack_special5(r1 chg);
    virtual void r0_attack_special6(r1 chg);
    virtual void r0_attack_special7(r1 chg);
    virtual void r0_attack_special8(r1 chg);
    virtual void r0_attack_special9(r1 chg);
    virtual void r0_attack_special10(r1 chg);
    virtual void r0_attack_special_air(r1 chg);
    virtual void r0_attack_special_air2(r1 chg);
    virtual void r0_attack_special_air3(r1 chg);
    virtual void r0_attack_special_air4(r1 chg);
    virtual void r0_attack_special_air5(r1 chg);
    virtual void r0_attack_special_air6(r1 chg);
    virtual void r0_attack_special_air7(r1 chg);
    virtual void r0_attack_special_air8(r1 chg);
    virtual void r0_attack_special_air9(r1 chg);
    virtual void r0_attack_special_air10(r1 chg);
    virtual void r0_attack_special_zub00_1(r1 chg);
    virtual void r0_attack_special_zub00_2(r1 chg);
    virtual void r0_attack_special_zub00_3(r1 chg);
    virtual void r0_attack_special_zub00_4(r1 chg);
    virtual void r0_attack_grapple(r1 chg);
    virtual void r0_appeal(r1 chg);
    virtual void r0_step(r1 chg);
    virtual void r0_stepback(r1 chg);
    virtual void r0_jump(r1 chg);
    virtual void r0_airjump(r1 chg);
    virtual void r0_fall(r1 chg);
    virtual void r0_landing(r1 chg);
    virtual void r0_passivejump(r1 chg);
    virtual void r0_evationsuccess(r1 chg);
    virtual void r0_floor_getoff(r1 chg);
    virtual void r0_damage(r1 chg);
    virtual void r0_damage_blow(r1 chg);
    virtual void r0_damage_blowdwon(r1 chg);
    virtual void r0_damage_blowrise(r1 chg);
    virtual void r0_damage_grapple(r1 chg);
    virtual void r0_downfall(r1 chg);
    virtual void r0_downup(r1 chg);
    virtual void r0_down2up(r1 chg);
    virtual void r0_down_roll(r1 chg);
    virtual void r0_down_rollback(r1 chg);
    virtual void r0_downdamage(r1 chg);
    virtual void r0_external_mot(r1 chg);
    virtual void r0_request_mot(r1 chg);
    virtual void r0_entry_stage(r1 chg);
    virtual void r0_entry_stage_wait(r1 chg);
    virtual void r0_ringout(r1 chg);
    virtual void r0_ringout_shake2(r1 chg);
    virtual void r0_ringout_shake3(r1 chg);
    virtual void r0_return_stage(r1 chg);
    virtual void r0_gameover_wait(r1 chg);

protected:
    // ---- Inner workings, by topic ----------------------------------------------------------------------------------

    // Set-up and timers
    void CreateCollisionShapes(Vector3 position);
    void TakeCpuCondition();
    Ref<vqAnimationEngine::App3DAnimationListScriptable> GetAnimationList() const;
    AppTimer* Timer(eTimer type);
    const AppTimer* Timer(eTimer type) const;
    bool CheckActionPermit(eActionPermit permit) const;
    void SetPlNetworkFlag(ePlNetworkState state, bool sw);
    /// The option record of an effect that rides on a bone without turning with it.
    static stSeqParam_Effect AttachedEffectOption(int effect_type);

    // Steps
    void AdvanceTimers();
    void OnTimerEnd(eTimer type);
    void UpdateSpecialReady();
    void UpdateSequenceAttackTimers();
    void SetMultiHitRate(AppAtkPrim& prim, int channel);

    // State machine
    void ResetStateWork(eStateCategory new_category);

    // Input
    std::shared_ptr<AppController> GetController() const;
    void ReadChargeAttack(AppController& controller, bool can_act);
    void RequestAction(AppController& controller);
    /// Asks for the state without the special attack's mapping.
    void RequestState(r0 state);
    /// A landing in progress decides some requests at once; false when it doesn't.
    bool LandingDecides(bool& answer) const;
    bool CanReadPad() const;

    // Parameters
    bool IsOpenAction(AppDataConst::eAbleEnableFlg open) const;

    // Effects
    int64_t* EffectSlot(eEffectTable type);

    // Movement
    bool IsOutOfPlayNow() const;
    bool IsHitReactionNow() const;
    void ApplyGravity(float dt, float fps);
    void DecayKnockBack(float dt);
    Vector3 FloorPush(float dt, float fps) const;
    bool FindGround();
    void UpdateLandingFlags(bool found);
    void DecideLandingState();
    void PlaceAttackPrim(AppAtkPrim& prim) const;
    bool IsCancelGimmickKind(AppStage::eGimmickType type, ePlSeqState flag) const;
    bool IsStandingOnGetOffFloor() const;

    // Movement states
    float CalculateJumpInit(float init) const;
    Vector3 Steer();
    void TurnIfDue(float x, Vector3 toward, bool record_facing, float recorded);
    void PlayOnAttached(const std::string& anim, float fade);

    // Entry, ring-out and return
    void HoldStill();
    void PresentRingOut();
    void DescendToStage();

    // Sequence callbacks
    void StartSeqTimer(eTimer type, float end_time, bool running);
    bool IsCancelWindow(ePlSeqState air, ePlSeqState ground) const;

protected:
    // ---- State machine ---------------------------------------------------------------------------------------------

    r0 m_r0 = r0::idle;
    r0 m_r0_chg = r0::idle;
    r0 m_r0_prev = r0::idle;
    bool m_br0_chg_force = false;
    int32_t m_r0_chg_id = 0;
    rPrio m_ActionPriority = rPrio::Wait;
    rPrio m_DmgPriority = rPrio::None;
    int32_t m_PreInput = 0;
    bool m_bTimeUpdate = true;
    bool m_bAnimUpdate = true;
    bool m_bSeqUpdate = true;
    int32_t m_ri0 = 0;
    int32_t m_ri1 = 0;
    int32_t m_ri2 = 0;
    int32_t m_ri3 = 0;
    float m_rf0 = 0;
    float m_rf1 = 0;
    float m_rf2 = 0;
    float m_rf3 = 0;
    std::optional<std::map<r0, int32_t>> m_StateHashList;
    std::optional<vqFlag> m_PlFlag;
    std::optional<vqFlag> m_PlSeqFlag;
    std::optional<vqFlag> m_PlNetworkFlag;
    std::optional<vqFlag> m_ActionPermitFlag;

    // ---- Identity and links ----------------------------------------------------------------------------------------

    int32_t m_CharId = 0;
    int32_t m_SideId = 0;
    int32_t m_MemberId = 0;
    int32_t m_GroupId = 0;
    ePartnerType m_PartnerType = ePartnerType::None;
    std::weak_ptr<AppCharacterBase> m_Leader;
    std::weak_ptr<AppCharacterBase> m_Partner;
    Ref<SceneObject> m_Shadow_obj;
    std::shared_ptr<AppCharacterParam> m_Param;
    std::shared_ptr<AppBattleCondtionManager> m_Condition;
    std::shared_ptr<AppSupportCardList> m_SupportCard;
    /// Set for a computer-controlled fighter whose pattern the CPU condition asset has.
    std::shared_ptr<const AppCpu::stCpuConditionParam> m_CpuCondition;
    Ref<AppAtkType::AppAtkTypeInfoListScriptble> m_AtkType_Cmn;
    Ref<AppAtkType::AppAtkTypeInfoListScriptble> m_AtkType_Char;
    uint32_t m_LayerGround = 0;
    uint32_t m_LayerObject = 0;
    int64_t m_ActionCount_UId = 0;

    // ---- Timers and primitives -------------------------------------------------------------------------------------

    /// Indexed by `eTimer`; empty before set-up and after disposal.
    std::vector<AppTimer> m_TimerList;
    std::array<std::shared_ptr<AppAtkPrim>, CHAR_ATKPRIM_MAX> m_AtkPrim_Seq;
    std::shared_ptr<AppAtkPrim> m_AtkPrim_Shield;
    std::shared_ptr<AppDmgPrim> m_DmgPrim;
    std::shared_ptr<AppDmgPrim> m_SearchPrim;
    std::shared_ptr<AppAtkPrim> m_LastDmgAtkPrim;
    std::shared_ptr<AppCapsule> m_ExtructionPrim;
    std::optional<std::deque<int32_t>> m_HitCheck;
    std::vector<stHitEffData> m_HitEffectList;

    // ---- Facing ----------------------------------------------------------------------------------------------------

    Vector3 m_CharacterDir{-1, 0, 0};
    Vector3 m_RequestDmgDir{-1, 0, 0};
    Quaternion m_QuatLeft;
    Quaternion m_QuatRight;
    float m_fLerpRotation = 0.5f;
    float m_fLerpRotateSpd = 0;

    // ---- Movement --------------------------------------------------------------------------------------------------

    Vector3 m_vMove;
    Vector3 m_vGravity;
    Vector3 m_vNockBackPower;
    Vector3 m_vDmgMove;
    Vector3 m_vHoming;
    Vector3 m_vForcedMoveOffset;
    Vector3 m_vInertiaMove;
    Vector3 m_vNoSeqInertiaMove;
    Vector3 m_PrevMove;
    Vector3 m_PrevPosition;
    Vector3 m_vPartnerOffset;
    Vector3 m_vOrgPos_null;
    Vector3 m_vOrgPos_Spine00;
    Vector3 m_vRelationSpinePos;
    bool m_bgroundcliff = false;
    float m_fJumpTime = 0;
    float m_fGravity = 0;
    float m_fGravityAccRateSeq = 1;
    float m_fGravityMaxRateSeq = 1;
    float m_fKnockBackTime = 0;
    float m_fDecreaseNockBack = 0;
    bool m_bDmgFloating = false;
    float m_fInertiaRate_Ground = 0.7f;
    float m_fInertiaRate_Air = 0.02f;
    RayHit m_GroundHitInfo;
    RayHit m_ShadowHitInfo;
    std::shared_ptr<AppStageObject> m_HitStageObj;
    /// The floor last stood on and how far it had shaken from its place then, to carry the fighter along with it.
    std::weak_ptr<AppStageObject> m_ShakenFloor;
    Vector3 m_FloorShake;
    Ref<Collider> m_GetOffCol;
    int32_t m_AirJumpNum = 0;
    int32_t m_AirStepNum = 0;
    bool m_bHardLanding = false;
    float m_ShakeWidth = 0;
    float m_fDmgShake = 0;

    // ---- Damage ----------------------------------------------------------------------------------------------------

    AppAtkType::eReactionId m_ReactionId = AppAtkType::eReactionId::None;
    bool m_bSuccessEvation = false;
    bool m_bSearchDmgEff = false;
    bool m_bBlowedEff = false;
    float fBLOW_LOW_DMGRATE = 0.33f;
    float fBLOW_HIGH_DMGRATE = 0.66f;

    // ---- Attacks, combos and grapples ------------------------------------------------------------------------------

    stComboEventInfo m_ComboEvent;
    std::optional<std::vector<bool>> m_FullComboCheck;
    float m_N_HitMax = 1;
    float m_H_HitMax = 1;
    float m_Sp_HitMax = 1;
    float m_NA_HitMax = 1;
    float m_HA_HitMax = 1;
    float m_SpA_HitMax = 1;
    float m_N_ComboMax = 1;
    float m_H_ComboMax = 1;
    float m_Sp_ComboMax = 1;
    float m_NA_ComboMax = 1;
    float m_HA_ComboMax = 1;
    float m_SpA_ComboMax = 1;
    bool m_bStartBC_SP = false;
    bool m_bStartBC_SPAir = false;
    int32_t m_GrappleAttackId = -1;
    int32_t m_GrappleDeffenceId = -1;
    Vector3 m_SpAtkStartPos;
    float m_fExteralMotTime = 0;

    // ---- Sequence-driven work --------------------------------------------------------------------------------------

    stMoveSeqParam m_MoveSeq;
    stRotateFrontWork m_RotFrontWork;
    Vector3 m_RegistSeqPos;
    Quaternion m_RegistSeqRot = Quaternion::IDENTITY;
    Vector3 m_RegistSeqDir{-1, 0, 0};
    std::shared_ptr<AppBullet> m_BulletController;
    int32_t m_HomingTargetId = -1;
    float m_fHomingTime = 0;
    float m_fHomingSpeed = 1;
    float m_fHomingRange = 0;
    float m_fHomingHeight = 0;
    float m_fEndDist = 0.8f;
    bool m_bHorizontalMove = true;
    bool m_bEndStop = true;
    bool m_bTargetHeight = false;

    // ---- Partner, effects, copy ------------------------------------------------------------------------------------

    std::string m_RequestAnim;
    stPartnerAppearControll m_PartnerApearControll;
    /// Effect handles by `eEffectTable`, -1 for an empty slot; absent before set-up and after disposal.
    std::optional<std::array<int64_t, static_cast<int>(eEffectTable::Max)>> m_EffectTable;
    std::optional<std::array<stColorShadeParam, static_cast<int>(eColorShadeType::Max)>> m_ColorShade;
    float m_ShadeColorDeg = 0;
    stCopyStatusInfo m_CopyInfo;

private:
    // ---- Steps of the damage check ---------------------------------------------------------------------------------

    void QueueHitEffect(const AppAtkType::stAtkTypeInfo& info, const std::shared_ptr<AppAtkPrim>& atk,
                        const std::shared_ptr<AppDmgPrim>& dmg, Vector3 dir);
    void PlayHitSound(AppCharacterBase& attacker, int attacker_side, AppBattleScore::eId score);
    void AttachTrackingBlow(const AppAtkPrim& atk, AppCharacterBase* attacker);

    // ---- Steps of the attack states --------------------------------------------------------------------------------

    /// The first state of the attack family that `state` belongs to, `Max` for any other state.
    static r0 AttackFamilyFirst(r0 state);
    /// The animation of step `n` of the family that starts at `first`.
    static std::string AttackStepAnim(r0 first, int n);
    /// Moves the chain on at a connect point or at the end of the animation.
    void ChainStep(r0 first);
    /// A buffered jump or step that the animation lets cancel the attack.
    void AttackInputCancel();

    // ---- Steps of the damage states --------------------------------------------------------------------------------

    /// Some animation is current and has ended.
    bool IsAnimEnded() const;
    /// A fighter that another client drives shows its hit a frame late, from its search sphere.
    void SetupLateHitEffect();
    void StepLateHitEffect();
    /// `damage_blowdown` and `damage_blowrise`, which differ in their animations and in what ends their flight.
    void BlowAwayState(r1 chg, bool upper);
    void DownRollState(r1 chg, const char* anim);

    // ---- Steps of the grab special ---------------------------------------------------------------------------------

    /// The active fighter of the team this one holds, or null.
    std::shared_ptr<AppCharacterBase> GetGrappleVictim() const;
    /// The grabber stands again and lets go; `with_victim` also clears the victim's side of the pair.
    void ReleaseGrab(bool with_victim);
    /// The victim plays this fighter's clip `n` of being thrown, with its commands, in its own slot for it.
    void PutVictimClip(AppCharacterBase& victim, int n) const;
    /// The dash and catch of the grab, phase by phase.
    void GrabDash();
    /// A victim that names this fighter as its grabber and is in its held motion stays held a while longer.
    void KeepVictimHeld() const;
    /// The next numbered animation of a grapple chain, or the chain's end.
    void NextGrappleStep(std::string_view base);

    // ---- Network messages ------------------------------------------------------------------------------------------

    /// A peer's grapple puts this fighter into the held motion, as a state change request.
    void RequestExternalMot();
};
