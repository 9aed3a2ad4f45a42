#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "battle/hit/AppAtkPrim.h"
#include "battle/projectile/AppBulletParamScriptable.h"
#include "effects/AppEffectHandle.h"
#include "engine/math/Rect.h"
#include "engine/scene/Ref.h"
#include "framework/vqFlag.h"

class AppBulletManager;
class AppBulletBattleView;
class AppBulletObjectData;
class Collider;
class SceneObject;
struct stSeqParam_CreateBullet;

/// One projectile of a battle: a fireball, a thrown thing, a beam, a mark stuck to a fighter. It comes from a row of
/// the projectile list and then runs by itself each battle frame: it moves, strikes through its attack primitive,
/// shows its effects, sounds and object, runs its row's events, and ends when its life runs out, when it hits what its
/// row says, or when what it sticks to goes. The projectile manager keeps a pool of them and reuses each.
class AppBullet : public vqBase {
public:
    using eMoveType = eBulletMoveType;
    using eTargetType = eBulletTargetType;

    /// Bits of `m_Flag`.
    enum class eStatusFlag {
        Active,
        Started,
        CancelRot,
        DelayBullet,
        HitToMoveStop,
        CheckHitBackGround,
        InitChangeScale,
        ChangeLifeTime,
        Attach,
        NowInView,
        NowChace
    };
    /// Bits of a row's `Flag`.
    enum class eCreateFlag {
        NoEffect,
        ObjectAnimSample,
        DelayBullet,
        NoThrough,
        HitBackGround,
        NoAtHit,
        EffFeadMove,
        SyncMoveDir_HitDir,
        DelayAtkPrim,
        ObjectCharacter,
        InView,
        _Max
    };
    /// An event row's `Type`.
    enum class eEventType {
        Timing_CreateBullet,
        Timing_ChangeMove,
        ChangeScale,
        lifeEnd_CreateBullet,
        LifeEnd_SimpleEvent,
        BG_Hit_SimpleEvent,
        PL_Hit_SimpleEvent,
        Timing_AttachBullet,
        Timing_DetachBullet,
        Timing_AttachTarget,
        Timming_SimpleEvent
    };
    /// What a simple event does, in its `i0`.
    enum class eSimpleEventType {
        CreateBullet,
        ChangeMove,
        ChangeTarget,
        ClearTarget,
        ClearAtkPrim,
        ChaceOwner,
        SwitchDraw
    };

    /// The row whose push goes the way its thrower faces.
    static constexpr int FACING_PUSH_ROW_ID = static_cast<int>(AppBulletData::eList::Blt_Cmn_FacingBlast);

    /// Radians to degrees, as the rows' angles are given.
    static constexpr float RAD_TO_DEG = 57.29578f;

    /// A free bullet of `manager`'s pool.
    explicit AppBullet(std::weak_ptr<AppBulletManager> manager);

    // The pool's side

    void Prepare(int uniqueid, int ownerid, int gid, int64_t actioncount,
                 std::shared_ptr<const AppBulletStatusInfo> status, std::shared_ptr<const AppBulletEventList> events,
                 Vector3 pos, Vector3 dir, Vector3 atkdir, Vector3 scl, Vector3 eff_rot, Vector3 atk_rot, float atkrate,
                 int category, int seq_idx, int mot_hash, int mot_chg_id);
    void Prepare(int uniqueid, std::shared_ptr<const AppBulletStatusInfo> status,
                 std::shared_ptr<const AppBulletEventList> events, const stSeqParam_CreateBullet& record);
    virtual void StartAction();
    /// One frame; true when the bullet is finished and goes back to the pool.
    virtual bool Execution();
    virtual bool Execution(float add_time, float spd_rate);
    /// Lets go of effects, object and sound, and empties the bullet for its next use.
    void ClearInfo();
    void Dispose() override;

    // Flags

    bool IsFlag(eStatusFlag flag) const { return m_Flag.Check(flag); }
    void SetFlag(eStatusFlag flag, bool on) { m_Flag.Set(flag, on); }
    void OnFlag(eStatusFlag flag) { m_Flag.On(flag); }
    void OffFlag(eStatusFlag flag) { m_Flag.Off(flag); }
    void ClearFlag() { m_Flag.Clear(); }
    bool IsActive() const { return IsFlag(eStatusFlag::Active); }
    void SetActive(bool on) { SetFlag(eStatusFlag::Active, on); }
    bool IsStarted() const { return IsFlag(eStatusFlag::Started); }
    void SetStarted(bool on) { SetFlag(eStatusFlag::Started, on); }
    bool IsDelayBullet() const { return IsFlag(eStatusFlag::DelayBullet); }
    bool IsAttach() const { return IsFlag(eStatusFlag::Attach); }
    bool IsInView() const { return IsFlag(eStatusFlag::NowInView); }

    // What fighters, the network and the camera use

    void ChangeMove(eMoveType type, float f0, float f1, float f2, float f3, float f4);
    void SetHitToMoveStop(bool sw) { SetFlag(eStatusFlag::HitToMoveStop, sw); }
    void Attach(Ref<SceneObject> obj, int own_id) { Attach(obj, Vector3::ZERO, own_id); }
    void Attach(Ref<SceneObject> obj, Vector3 offset, int own_id);
    void Attach(Ref<SceneObject> obj, float offset_x, float offset_y, float offset_z, int own_id) {
        Attach(obj, {offset_x, offset_y, offset_z}, own_id);
    }
    void Detach() { Attach(nullptr, -1); }
    Ref<SceneObject> GetAttach() const { return m_AttachObject; }
    int GetAttachOnwerId() const { return m_AttachOwnerId; }
    static int CalcAttackOwnId_Player(int side, int member) { return member + side * 4; }

    /// A peer reports that its team `hitowner` was hit.
    void SetHitSync(int hitowner) {
        m_bHitRecieve = true;
        m_HitOwnerRecieve = hitowner;
    }
    /// The motion hash takes no part. A peer's numbers come as their low bytes, so only those are compared: a
    /// motion change id past 255 still finds its projectile.
    bool IsSync(int seq_idx, int /*mot_hash*/, int mot_chg_id) const {
        return (seq_idx & 0xFF) == (m_SeqIndex & 0xFF) && (mot_chg_id & 0xFF) == (m_MotChgId & 0xFF);
    }

    int GetOwnerId() const { return m_OwnerId; }
    int GetUniqueId() const { return m_UniqueId; }
    Vector3 GetPos() const { return m_Pos; }
    Vector3 GetDir() const { return m_Dir; }
    Vector3 GetScl() const { return m_Scl; }
    void SetScl(Vector3 scl) { m_Scl = scl; }
    void UpdateScl();
    std::shared_ptr<AppAtkPrim> GetAtkPrim() const { return m_AtkPrim; }
    void SetCharacterAtkRate(float rate) { m_CharacterAtkRate = rate; }
    void SetCategory(int category) { m_AtkCategory = category; }
    eMoveType GetMoveType() const { return m_CurrentType; }
    int GetTargetId() const { return m_TargetId; }
    float GetTimer() const { return m_Timer; }

    /// The rectangle that the battle camera keeps in the picture: x and y are the bullet's, width and height those of
    /// its row. Corners 0 to 3 go round from the upper right; any other index is the bullet itself.
    Rect GetInViewRect() const;
    Vector3 GetInViewRectCorner(int idx) const;

    /// Through the battle manager, as fighters and the network create their projectiles.
    static std::shared_ptr<AppBullet> CreateBullet(int blt_type, int own_id, int g_id, int64_t act_cnt, Vector3 pos,
                                                   Vector3 dir, Vector3 atkdir, Vector3 scl, Vector3 eff_rot,
                                                   Vector3 atk_rot, float atkrate, int cte, int seq_idx, int mot_hash,
                                                   int mot_chg_id);

    /// -1 or a team.
    int SelectTarget(eTargetType type, float range, float angle, int no_sel_side) const;
    virtual void UpdateMove(float rate);

protected:
    virtual bool EndAction(bool bLifeEndEvent);
    virtual bool EndAction_Hit();
    virtual bool UpdateCollider();
    virtual AppEffectHandle CreateEffect(int eff_id, Vector3 pos, Vector3 dir, Vector3 scl, float loop_time,
                                         float fead_time, float TrailLifeTime = 0);

private:
    /// Which of its kind a triggered simple event is: any index outside the list runs them all.
    static constexpr int ALL_EVENTS = -1;
    /// A frame's worth beyond the loop effect's fade, so that the fade plays out.
    static constexpr float FADE_MARGIN = 0.033f;

    std::shared_ptr<AppBulletBattleView> GetBattle() const;
    std::shared_ptr<AppBulletManager> GetManager() const { return m_manager.lock(); }
    bool HasRowFlag(eCreateFlag flag) const { return m_Status && m_Status->CheckFlag(flag); }
    int OwnerTeam() const;
    bool OwnerIsPlayer() const;

    void SetupAtkPrim();
    void ReleaseEffect(AppEffectHandle& handle, bool force);
    void CreateAnimObject();
    void ReleaseAnimObject();
    void SetObjectMeshes(bool on);
    Ref<SceneObject> GetObjectBone(std::string_view bone) const;
    static Ref<SceneObject> GetObjectBone(Ref<SceneObject> root, std::string_view bone);
    /// The bone's position, or the bullet's where there is no such bone.
    Vector3 GetObjectBonePos(std::string_view bone) const;
    void CreateLoopEffect();

    void CheckStartActionEvents();
    void CheckEvents();
    void CheckStartSimpleEvent(eEventType type, int index);
    void StartSimpleEvent(const AppBulletEventInfo& info);
    /// Bullet `ConnectId` with this bullet's values; attached to what this one sticks to when `attach_like_me`.
    std::shared_ptr<AppBullet> CreateConnected(int connect_id, bool attach_like_me) const;
    std::shared_ptr<AppBullet> CreateFromHere(int connect_id, Vector3 pos, Vector3 dir) const;
    void StartChangeScale(const AppBulletEventInfo& info);
    bool RunChangeScale(const AppBulletEventInfo& info);
    void AttachToTarget(const AppBulletEventInfo& info);
    void AttachBulletToTarget(const AppBulletEventInfo& info);

    bool UpdateDelayCreate();
    bool IsLifeEnd() const;
    void UpdateInView(float add_time);
    bool CheckAttachDelete() const;
    bool EndAction_Ground();
    /// The fade phase where the row has one, else the end.
    bool FadeOrFinish();
    void PlaceAtkPrim();
    bool CheckHit();
    void Finish();

    void SteerHoming();
    void FollowOwner(Vector3 move);
    void FollowWithEffectsAndSound(float rate);

    std::weak_ptr<AppBulletManager> m_manager;

    std::shared_ptr<const AppBulletStatusInfo> m_Status;
    std::shared_ptr<const AppBulletEventList> m_Events;
    std::vector<bool> m_bFinishEvent;
    std::vector<float> m_localParam0;
    std::vector<float> m_localParam1;
    int m_UniqueId = 0;
    int m_OwnerId = -1;
    int m_GroupId = 0;
    int64_t m_ActionCount = 0;
    int m_TargetId = -1;
    AppEffectHandle m_EffId;
    AppEffectHandle m_EffId_End;
    int m_SeId = -1;
    std::shared_ptr<AppBulletObjectData> m_BltObjData;
    Ref<SceneObject> m_ObjectBone;
    Ref<SceneObject> m_AttachObject;
    Vector3 m_AttachOffset;
    int m_AttachOwnerId = -1;
    std::shared_ptr<AppAtkPrim> m_AtkPrim;
    eMoveType m_CurrentType = eMoveType::Move;
    Vector3 m_PrevPos;
    Vector3 m_Pos;
    Vector3 m_Dir;
    Vector3 m_AtkDir;
    Vector3 m_Scl = Vector3::ONE;
    Vector3 m_EffRot;
    Vector3 m_AtkRot;
    Vector3 m_StartPos;
    Vector3 m_StartDir = Vector3::FORWARD;
    float m_StartChgSclTime = 0;
    float m_StartChgSclRadius = 0;
    float m_StartChgSclLength = 0;
    float m_Timer = 0;
    float m_InViewTimer = 0;
    int m_i0 = 0;
    int m_i1 = 0;
    float m_f0 = 0;
    float m_f1 = 0;
    float m_f2 = 0;
    float m_f3 = 0;
    float m_f4 = 0;
    float m_wf0 = 0;
    float m_wf1 = 0;
    vqFlag m_Flag;
    int m_LastAtkHitOwnId = -1;
    Ref<Collider> m_LastBgHitCollid;
    float m_ChangeLifeTime = 0;
    int m_OwnerState = 0;
    Vector3 m_OwnerOffset;
    float m_CharacterAtkRate = -1;
    int m_AtkCategory = 0;
    bool m_bHitRecieve = false;
    int m_HitOwnerRecieve = -1;
    int m_SeqIndex = -1;
    int m_MotHash = -1;
    int m_MotChgId = -1;
};
