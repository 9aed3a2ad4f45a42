/*
 * Carries one projectile from launch to end. Prepare copies the launch values and the numbers of
 * the status row, StartAction builds the hit shape, object, effects and sounds from them, and
 * Execution then advances it once per call until it returns true. Within a frame the order is
 * delay, end of life, movement, collision, events and attachment, since the collision step
 * measures the move just made. The ends by time, hit and ground meet in FadeOrFinish, which either
 * finishes at once or keeps the projectile going harmlessly while its loop effect fades. ClearInfo
 * returns the object to its empty state.
 */
#include "battle/projectile/AppBullet.h"

#include <algorithm>
#include <cmath>

#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "battle/core/AppBattleManager.h"
#include "battle/hit/AppAtHitManager.h"
#include "battle/projectile/AppBulletBattleView.h"
#include "battle/projectile/AppBulletManager.h"
#include "effects/AppEffectManager.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/vqEngine.h"
#include "framework/vqSpeedRate.h"
#include "sound/AudioManager.h"

namespace {

using Flag = AppBullet::eStatusFlag;
using Create = AppBullet::eCreateFlag;
using EventType = AppBullet::eEventType;
using Simple = AppBullet::eSimpleEventType;

/// Owner ids below 0x10000 are the players', and their low half is the team.
bool IsPlayerOwnerId(int owner_id) {
    // The unsigned cast makes the cleared owner id -1 read as 0xFFFFFFFF, whose high half is set,
    // so a projectile without an owner doesn't count as a player's.
    return (static_cast<uint32_t>(owner_id) & 0xFFFF0000u) == 0;
}

/// The sound service's id of no sound.
constexpr int SOUND_NONE = Vexa::AudioDefine::INSTANCE_ID_ERROR;

/// How long a finishing loop sound fades.
constexpr float LOOP_SOUND_FADE = 0.5f;

/// The stage layers that stop a projectile.
uint32_t StageLayers() {
    return Layer::Mask(Layer::FromName("Ground")) | Layer::Mask(Layer::FromName("Object"));
}

/// The turn that looks along -`dir` with the world up, or none for a zero direction.
Quaternion LookBack(Vector3 dir) {
    const Vector3 back = -dir.Normalized();
    return back == Vector3::ZERO ? Quaternion() : Quaternion::LookRotation(back);
}

/// Pitch and yaw of `d` as the primitive placement reads them, in degrees.
Vector3 PitchYaw(Vector3 d, bool mirrored_yaw) {
    const float pitch = std::atan2(d.y, Vector3(d.x, 0, d.z).Length()) * AppBullet::RAD_TO_DEG;
    // Negating both arguments turns the yaw half a turn: for d = (1, 0, 0) the plain yaw is 90 and
    // the mirrored one -90, while the pitch is 0 in both.
    const float yaw = (mirrored_yaw ? std::atan2(-d.x, -d.z) : std::atan2(d.x, d.z)) * AppBullet::RAD_TO_DEG;
    return {pitch, yaw, 0};
}

} // namespace

// Holds the manager weakly, so a projectile doesn't keep it alive, and starts from the same empty
// state that ClearInfo gives a used one.
AppBullet::AppBullet(std::weak_ptr<AppBulletManager> manager) : m_manager(std::move(manager)) {
    ClearInfo();
}

std::shared_ptr<AppBulletBattleView> AppBullet::GetBattle() const {
    const auto manager = GetManager();
    // Null once the manager is gone, so callers test the result before they use it.
    return manager ? manager->GetBattle() : nullptr;
}

int AppBullet::OwnerTeam() const {
    // Means a team only when OwnerIsPlayer holds: the cleared id -1 would give 65535.
    return m_OwnerId & 0xFFFF;
}

bool AppBullet::OwnerIsPlayer() const {
    return IsPlayerOwnerId(m_OwnerId);
}

// Preparation and start

void AppBullet::Prepare(int uniqueid, int ownerid, int gid, int64_t actioncount,
                        std::shared_ptr<const AppBulletStatusInfo> status,
                        std::shared_ptr<const AppBulletEventList> events, Vector3 pos, Vector3 dir, Vector3 atkdir,
                        Vector3 scl, Vector3 eff_rot, Vector3 atk_rot, float atkrate, int category, int seq_idx,
                        int mot_hash, int mot_chg_id) {
    // The row's numbers are copied into members so that ChangeMove can alter them for this
    // projectile without touching the shared const row. The timers, effect handles and hit shape
    // aren't reset here; a reused object gets those from ClearInfo.
    m_UniqueId = uniqueid;
    m_OwnerId = ownerid;
    m_GroupId = gid;
    m_ActionCount = actioncount;
    m_Status = std::move(status);
    m_Events = std::move(events);
    const size_t event_count = m_Events ? m_Events->size() : 0;
    // One slot per event in the list, at the same index; without a list all three stay empty.
    m_bFinishEvent.assign(event_count, false);
    m_localParam0.assign(event_count, 0);
    m_localParam1.assign(event_count, 0);

    m_CurrentType = m_Status ? m_Status->ActionType : eMoveType::Stop;
    // Both positions start equal, so the first ground ray can't stretch from wherever an earlier
    // use of the object ended.
    m_PrevPos = m_Pos = pos;
    m_Dir = dir.Normalized();
    m_AtkDir = atkdir.Normalized();
    m_Scl = scl;
    m_EffRot = eff_rot;
    m_AtkRot = atk_rot;
    if (m_Status) {
        m_f0 = m_Status->f0;
        m_f1 = m_Status->f1;
        m_f2 = m_Status->f2;
        m_f3 = m_Status->f3;
        m_f4 = m_Status->f4;
    }
    m_wf0 = m_wf1 = 0;
    m_StartPos = pos;
    // Taken before the parabola types flatten m_Dir below: StartAction reads the vertical part of
    // the launch direction from here.
    m_StartDir = m_Dir;
    m_StartChgSclTime = m_StartChgSclRadius = m_StartChgSclLength = 0;
    m_LastAtkHitOwnId = -1;
    m_LastBgHitCollid = nullptr;
    m_AttachObject = nullptr;
    m_AttachOffset = Vector3::ZERO;
    m_AttachOwnerId = -1;
    OffFlag(Flag::Attach);
    m_BltObjData = nullptr;
    m_ObjectBone = nullptr;

    // The horizontal share of f0, which must be worked out while m_Dir still has its height. With
    // direction (0, 0.6, 0.8) and f0 = 10 it is 8, and m_Dir then becomes (0, 0, 1).
    if (m_CurrentType == eMoveType::Parabora2) m_wf1 = Vector3(m_Dir.x, 0, m_Dir.z).Length() * m_f0;
    if (m_CurrentType == eMoveType::Parabora || m_CurrentType == eMoveType::Parabora2) {
        m_Dir.y = 0;
        m_Dir = m_Dir.Normalized();
    }

    m_CharacterAtkRate = atkrate;
    m_AtkCategory = category;
    m_SeqIndex = seq_idx;
    m_MotHash = mot_hash;
    m_MotChgId = mot_chg_id;

    // Notes the thrower's state and the launch point relative to the thrower, which needs a
    // fighter on the stage.
    if (const auto battle = GetBattle(); battle && OwnerIsPlayer() && battle->HasActiveFighter(OwnerTeam())) {
        m_OwnerState = battle->GetCurState(OwnerTeam());
        m_OwnerOffset = m_Pos - battle->GetPlayerPosition(OwnerTeam());
    }
    // Execution does nothing until StartAction sets this.
    SetStarted(false);
}

void AppBullet::Prepare(int uniqueid, std::shared_ptr<const AppBulletStatusInfo> status,
                        std::shared_ptr<const AppBulletEventList> events, const stSeqParam_CreateBullet& record) {
    // The record's localRot is used as the launch direction, which the other overload normalises;
    // it isn't taken as angles.
    Prepare(uniqueid, record.ownerId, record.gid, record.action_cnt, std::move(status), std::move(events),
            record.localPos, record.localRot, record.atkdir, record.localScle, record.effRot, record.atkRot,
            record.atk_rate, record.category, record.seq_index, record.mot_hash, record.mot_chg_id);
}

// Expects Prepare to have run. The object is created before the start effect because that effect
// may sit on one of the object's bones, and the started mark comes last, when everything a frame
// uses is in place.
void AppBullet::StartAction() {
    CheckStartActionEvents();
    if (m_Status && !HasRowFlag(Create::NoAtHit)) SetupAtkPrim();

    if (m_Status && (!m_Status->ObjectPath.empty() || HasRowFlag(Create::ObjectCharacter))) CreateAnimObject();

    if (m_Status && m_Status->Eff_StartId != 0) {
        CreateEffect(m_Status->Eff_StartId, GetObjectBonePos(m_Status->Eff_Start_Bone), m_Dir, m_Scl, 0, 0);
    }
    if (m_Status && !m_Status->SeId_Str_Start.empty())
        Vexa::AudioManager::PlayBulletSE(m_Status->SeId_Str_Start, m_Pos);
    if (m_Status && !m_Status->SeId_Str_Loop.empty()) {
        m_SeId = Vexa::AudioManager::PlayBulletSE(m_Status->SeId_Str_Loop, m_Pos);
    }

    // With a row delay the loop effect waits for UpdateDelayCreate. An object also raises the
    // delay flag, in CreateAnimObject, but without the row's flag its loop effect begins here at
    // once.
    if (HasRowFlag(Create::DelayBullet)) {
        OnFlag(Flag::DelayBullet);
    } else {
        CreateLoopEffect();
    }
    // The object stays hidden until UpdateDelayCreate shows it at the end of the delay.
    SetObjectMeshes(false);

    // An event list that listens for ground hits is enough to turn the test on. Without the row's
    // own HitBackGround flag, the projectile then reports the hit and flies on.
    SetFlag(Flag::CheckHitBackGround,
            HasRowFlag(Create::HitBackGround) ||
                (m_Events && std::ranges::any_of(*m_Events, [](const AppBulletEventInfo& info) {
                     return info.Type == static_cast<int>(EventType::BG_Hit_SimpleEvent);
                 })));

    if (HasRowFlag(Create::InView) && OwnerIsPlayer()) {
        // The in-view state is raised just on the client that controls the thrower's team.
        if (const auto battle = GetBattle(); battle && battle->GetControlTeamIndex() == OwnerTeam()) {
            OnFlag(Flag::NowInView);
        }
    }
    // The upward part of the unit launch direction, 0.6 for (0, 0.6, 0.8), which m_Dir itself no
    // longer holds.
    if (m_CurrentType == eMoveType::Parabora || m_CurrentType == eMoveType::Parabora2) m_wf0 = m_StartDir.y;
    if (m_CurrentType == eMoveType::Homing && m_Status) {
        m_TargetId = SelectTarget(m_Status->TargetType, m_Status->TargetRange, m_Status->TargetAngle, -1);
    }
    SetStarted(true);
}

void AppBullet::SetupAtkPrim() {
    if (!m_AtkPrim) m_AtkPrim = std::make_shared<AppAtkPrim>(m_OwnerId, m_GroupId);
    // Thickness follows the larger of the x and y scales, length the z scale: scale (1, 2, 3)
    // turns radius 0.5 and length 4 into radius 1 and length 12.
    const float k = std::max(m_Scl.x, m_Scl.y);
    if (m_Status->PrimType == AppPrimitive::PrimitiveType::Capsule) {
        // The capsule gets no direction yet; PlaceAtkPrim sets it before the shape is registered.
        m_AtkPrim->CreateCapsule(m_Pos, Vector3::ZERO, k * m_Status->PrimRadius, m_Status->PrimLength * m_Scl.z);
    } else {
        m_AtkPrim->CreateSphere(m_Pos, k * m_Status->PrimRadius);
    }
    m_AtkPrim->InitializeTimer(m_Status->PrimUpdateTime, vqSpeedRate::eType::Player);
    m_AtkPrim->SetOwnerId(m_OwnerId);
    m_AtkPrim->SetGroupId(m_GroupId);

    const auto battle = GetBattle();
    const bool has_owner = battle && OwnerIsPlayer() && battle->HasActiveFighter(OwnerTeam());
    // The facing push needs a thrower; without one it keeps the direction it was given.
    const bool faces = m_Status->Id == FACING_PUSH_ROW_ID && has_owner;
    m_AtkPrim->SetAtkDir(faces ? battle->GetPlFront(OwnerTeam()) : m_AtkDir);
    m_AtkPrim->SetForcedHitDir_AtkDir(HasRowFlag(Create::SyncMoveDir_HitDir));
    m_AtkPrim->SetAtkType(m_Status->PrimAtkType);
    // Damage and blow are taken from the thrower as it stands at the start. A launch rate of -1
    // means the fighter's current rate, and another value replaces it. Without a fighter, damage
    // and blow are -1 and the rate is 1.
    if (has_owner) {
        const int team = OwnerTeam();
        m_AtkPrim->SetCalcDamage(battle->CalculateAttackDamage(team, m_Status->PrimAtkType));
        m_AtkPrim->SetCalcBlow(battle->CalculateAttackBlow(team, m_Status->PrimAtkType));
        m_AtkPrim->SetAtkRate(m_CharacterAtkRate == -1 ? battle->GetCharacterAtkRate(team) : m_CharacterAtkRate);
        m_AtkPrim->SetCategory(m_AtkCategory);
    } else {
        m_AtkPrim->SetCalcDamage(-1);
        m_AtkPrim->SetCalcBlow(-1);
        m_AtkPrim->SetAtkRate(1);
    }
    m_AtkPrim->SetOverLapAtkRate(0);
    m_AtkPrim->SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
    m_AtkPrim->SetActionID(m_ActionCount);
    m_AtkPrim->SetActive(true);
    // Lets CheckHit report a hit over the network again; after that report it sends no more until
    // the shape is set up anew.
    m_bHitRecieve = false;
    m_HitOwnerRecieve = -1;
}

void AppBullet::CreateLoopEffect() {
    if (!m_Status || m_Status->Eff_LoopId == 0) return;
    m_EffId = CreateEffect(m_Status->Eff_LoopId, m_Pos, m_Dir, m_Scl, m_Status->EffLoop_Time, m_Status->EffLoop_Fead);
}

// The frame

bool AppBullet::Execution() {
    return Execution(vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player),
                     vqSpeedRate::GetRate(vqSpeedRate::eType::Player));
}

// Returns true when the projectile is over. While it is delayed, just the timer runs: it doesn't
// move, hit or age.
bool AppBullet::Execution(float add_time, float spd_rate) {
    if (!IsStarted()) return false;
    if (!UpdateDelayCreate()) {
        m_Timer += add_time;
        return false;
    }
    if (m_AtkPrim && m_AtkPrim->IsActive() && !HasRowFlag(Create::NoAtHit)) m_AtkPrim->UpdateTimer();

    if (IsLifeEnd()) {
        CheckStartSimpleEvent(EventType::LifeEnd_SimpleEvent, ALL_EVENTS);
        // If EndAction starts a fade it returns false, and this same frame carries on with the
        // movement, now without a hit shape.
        if (EndAction(true)) return true;
    }

    // Movement takes the time as a multiple of GetTargetFrameRate_R, scaled by the rate, whereas
    // the timers add plain add_time.
    UpdateMove(add_time / vqEngine::vqApplication::GetTargetFrameRate_R() * spd_rate);
    if (UpdateCollider()) return true;
    CheckEvents();
    UpdateInView(add_time);
    // A projectile whose carrier can no longer hold it ends in this frame whatever EndAction
    // answers, and without the bullets that a life end creates.
    if (CheckAttachDelete()) {
        Detach();
        EndAction(false);
        return true;
    }
    m_Timer += add_time;
    return false;
}

bool AppBullet::UpdateDelayCreate() {
    if (!IsDelayBullet()) return true;
    // The comparison includes equality, so an object's projectile with a delay of 0 still waits
    // through its first frame, when the timer is 0.
    if (m_Status && m_Timer <= m_Status->DelayTime) return false;
    if (m_BltObjData && !m_BltObjData->IsEnableMesh()) SetObjectMeshes(true);
    // Skips the effect if one is already held, as a second handle would overwrite the first.
    if (HasRowFlag(Create::DelayBullet) && m_EffId.IsNone()) CreateLoopEffect();
    OffFlag(Flag::DelayBullet);
    // Life counts from the end of the delay: a delay of 0.5 and a life of 2 give about 2.5 in all.
    m_Timer = 0;
    return true;
}

bool AppBullet::IsLifeEnd() const {
    if (!m_Status) return true;
    // An object with no positive life lasts as long as its animation. This doesn't block a later
    // fade, because the ends release the object first and the changed life time below then
    // applies.
    if (m_BltObjData && m_Status->Life <= 0) return m_BltObjData->IsEndAnim();
    if (IsFlag(Flag::ChangeLifeTime)) return m_Timer >= m_ChangeLifeTime;
    return m_Timer >= m_Status->Life;
}

void AppBullet::UpdateInView(float add_time) {
    if (!IsInView()) return;
    // Counted apart from m_Timer, which starts again after a delay and at a fade.
    m_InViewTimer += add_time;
    if (m_Status && m_InViewTimer >= m_Status->InViewEndTime) OffFlag(Flag::NowInView);
}

bool AppBullet::CheckAttachDelete() const {
    if (!IsAttach()) return false;
    // A carrier that isn't a player ends the attachment at once.
    if (!IsPlayerOwnerId(m_AttachOwnerId)) return true;
    const auto battle = GetBattle();
    // Carrier ids are packed by fours, unlike m_OwnerId: 6 is passed as 1 and 2.
    return !battle || !battle->CanCarryBullet(m_AttachOwnerId / 4, m_AttachOwnerId % 4);
}

// Hits

bool AppBullet::UpdateCollider() {
    if (IsFlag(Flag::CheckHitBackGround)) {
        // The ray starts at m_PrevPos and runs along m_Dir for the length of this frame's move, so
        // a surface between the two positions can be met. Without a move or a direction there is
        // no ray.
        const Vector3 way = m_Pos - m_PrevPos;
        const std::optional<RayHit> hit = way.Length() > 0 && m_Dir != Vector3::ZERO
                                              ? CastRay(m_PrevPos, m_Dir, way.Length(), StageLayers())
                                              : std::nullopt;
        if (hit) {
            // Staying on one collider raises the event once; a different collider raises it again.
            if (hit->collider != m_LastBgHitCollid) CheckStartSimpleEvent(EventType::BG_Hit_SimpleEvent, ALL_EVENTS);
            m_LastBgHitCollid = hit->collider;
            if (HasRowFlag(Create::HitBackGround)) {
                // Moved to the contact first, so that the ground effect and the end sound are
                // placed there.
                m_Pos = hit->point;
                if (EndAction_Ground()) return true;
            }
        }
    }
    // Also leaves here during a fade, because FadeOrFinish has switched the shape off.
    if (!m_AtkPrim || !m_AtkPrim->IsActive() || HasRowFlag(Create::NoAtHit)) return false;

    PlaceAtkPrim();
    if (!HasRowFlag(Create::DelayAtkPrim) || m_Timer > m_Status->DelayAtkTime) {
        AppAtHitManager::GetInstance().RegistAtkPrim(m_AtkPrim);
    }
    if (m_AtkPrim->IsEndTime()) {
        m_AtkPrim->SetOverLapAtkRate(0);
        // One long frame can span several hit intervals. The extra ones are added as a rate
        // instead of separate hits: 3 intervals at rate 0.5 give an overlap rate of 1.0.
        int count = m_AtkPrim->GetOverlapTimeCount(0);
        if (count > 1) {
            const float life = IsFlag(Flag::ChangeLifeTime) ? m_ChangeLifeTime : m_Status->Life;
            // With a life of 2 and the timer at 2.1, the count is asked again with an excess of
            // 0.1.
            const float excess = m_Timer - life;
            // Intervals that fall after the end of life don't count.
            if (excess > 0) count = m_AtkPrim->GetOverlapTimeCount(excess);
            m_AtkPrim->SetOverLapAtkRate(static_cast<float>(count - 1) * m_AtkPrim->GetAtkRate());
        }
        m_AtkPrim->SetUniqueID(AppAtHitManager::GetInstance().AddNewAttackId());
        m_AtkPrim->NextCount();
        // Each new interval is a new attack, so a hit on the same owner raises the hit event
        // again.
        m_LastAtkHitOwnId = -1;
    }
    return CheckHit();
}

// Works out a base point and a segment from it. With m_Pos at z = 10, direction +z and length 4, a
// laser starts at 6 and runs +4 to its tip, while a capsule starts at 10 and trails -4. An object
// moves the base to its bone, or to itself if it has no such bone, but a laser ignores that.
void AppBullet::PlaceAtkPrim() {
    const bool capsule = m_Status->PrimType == AppPrimitive::PrimitiveType::Capsule;
    const float length = m_AtkPrim->GetLength();
    Vector3 seg = m_Dir * length;
    Vector3 base = m_Pos;
    if (m_BltObjData) {
        if (m_ObjectBone) {
            base = m_ObjectBone->GetTransform()->GetPosition();
        } else {
            base = m_BltObjData->GetPos();
        }
    }
    if (m_CurrentType == eMoveType::Laser) {
        base = m_Pos - m_Dir * length;
    } else if (capsule) {
        seg = -(m_Dir * length);
    }
    // The shape's own direction, turned round for a ball so that offsets read from its front.
    const auto own_direction = [&] {
        Vector3 d = seg != Vector3::ZERO ? seg.Normalized() : m_Dir.Normalized();
        return capsule ? d : -d;
    };
    if (m_Status->PrimOffset != Vector3::ZERO) {
        const Vector3 offset = m_Status->PrimOffset;
        base += Quaternion::FromEuler(PitchYaw(own_direction(), true)) * Vector3(offset.x, offset.y, -offset.z);
    }
    // The row's turn rebuilds the segment at its old length. A capsule is then shifted back by
    // half of it, so that its middle, not its end, lies on the base point.
    if (m_AtkRot != Vector3::ZERO) {
        const float seg_length = seg.Length();
        const Quaternion turn =
            Quaternion::FromEuler(PitchYaw(own_direction(), false)) * Quaternion::FromEuler(m_AtkRot);
        seg = turn * Vector3::BACK * seg_length;
        if (capsule) base -= seg * 0.5f;
    }
    m_AtkPrim->SetPos(base);
    m_AtkPrim->SetDir(seg);
    // The hit direction follows the segment as placed this frame, replacing the one set at launch.
    if (HasRowFlag(Create::SyncMoveDir_HitDir)) {
        m_AtkPrim->SetAtkDir(seg);
        m_AtkDir = seg;
    }
}

bool AppBullet::CheckHit() {
    const std::shared_ptr<AppDmgPrim> damage = m_AtkPrim->GetDmgPrim();
    const auto battle = GetBattle();
    std::optional<int> hit_owner;
    // In a network battle each client judges only hits on the team it controls and tells the
    // others, so that all of them act on one verdict. Offline, the contact itself decides.
    if (battle && battle->IsActiveNet()) {
        const int own = battle->GetControlTeamIndex();
        if (damage && damage->GetOwnerId() == own && battle->HasActiveFighter(own) && !m_bHitRecieve) {
            battle->SendHitBullet(own, damage->GetOwnerId(), m_SeqIndex, m_MotHash, m_MotChgId);
            m_bHitRecieve = true;
            m_HitOwnerRecieve = damage->GetOwnerId();
        }
        // Another client's team counts as hit only once that client says so.
        if (m_bHitRecieve) hit_owner = m_HitOwnerRecieve;
    } else if (damage) {
        hit_owner = damage->GetOwnerId();
    }
    if (hit_owner) {
        // A contact that lasts over several frames raises the event once per owner and interval.
        if (*hit_owner != m_LastAtkHitOwnId) CheckStartSimpleEvent(EventType::PL_Hit_SimpleEvent, ALL_EVENTS);
        m_LastAtkHitOwnId = *hit_owner;
        // Without NoThrough the projectile passes on through whoever it hit.
        if (HasRowFlag(Create::NoThrough) && EndAction_Hit()) return true;
    }
    // Reads the contact found on this client, not the agreed hit owner, and clears its flag so
    // that it happens once.
    if (IsFlag(Flag::HitToMoveStop) && damage) {
        ChangeMove(eMoveType::Stop, 0, 0, 0, 0, 0);
        OffFlag(Flag::HitToMoveStop);
    }
    return false;
}

// Ends

bool AppBullet::EndAction(bool bLifeEndEvent) {
    // Comes before the object is released, since the end effect may sit on one of its bones;
    // afterwards the position would fall back to m_Pos.
    if (m_Status && m_Status->Eff_EndId != 0) {
        m_EffId_End = CreateEffect(m_Status->Eff_EndId, GetObjectBonePos(m_Status->Eff_End_Bone), m_Dir, m_Scl, 0, 0);
    }
    ReleaseEffect(m_EffId, false);
    ReleaseAnimObject();
    if (bLifeEndEvent && m_Events) {
        for (const AppBulletEventInfo& info : *m_Events) {
            // Follow-up bullets come from running out of life, not from a hit or a lost carrier.
            if (info.Type == static_cast<int>(EventType::lifeEnd_CreateBullet)) CreateConnected(info.ConnectId, true);
        }
    }
    // False means that the projectile lives on in its fade, so callers mustn't treat it as over.
    return FadeOrFinish();
}

bool AppBullet::EndAction_Hit() {
    return EndAction(false);
}

bool AppBullet::EndAction_Ground() {
    // Ground contact shows its own effect in place of the end effect, at normal scale, and creates
    // no follow-up bullets.
    ReleaseEffect(m_EffId, false);
    ReleaseAnimObject();
    if (m_Status && m_Status->Eff_BgHitId != 0) CreateEffect(m_Status->Eff_BgHitId, m_Pos, m_Dir, Vector3::ONE, 0, 0);
    return FadeOrFinish();
}

bool AppBullet::FadeOrFinish() {
    // The ChangeLifeTime flag also marks a fade already begun, so the next end goes on to Finish
    // instead of fading again. A life time changed earlier skips the fade as well.
    if (m_Status && HasRowFlag(Create::EffFeadMove) && m_Status->EffLoop_Fead > 0 && !IsFlag(Flag::ChangeLifeTime)) {
        // The bullet goes on without hitting while its loop effect fades.
        if (m_AtkPrim) m_AtkPrim->SetActive(false);
        OffFlag(Flag::CheckHitBackGround);
        // The fade is timed from zero and lasts EffLoop_Fead plus the margin, after which
        // IsLifeEnd holds again.
        m_Timer = 0;
        OnFlag(Flag::ChangeLifeTime);
        m_ChangeLifeTime = m_Status->EffLoop_Fead + FADE_MARGIN;
        return false;
    }
    Finish();
    return true;
}

void AppBullet::Finish() {
    // Just forgets the handle: the ends have released the effect before this, and it may still be
    // fading.
    m_EffId = NO_EFFECT;
    if (m_SeId >= SOUND_NONE) Vexa::AudioManager::Stop(m_SeId, LOOP_SOUND_FADE);
    m_SeId = -1;
    if (m_Status && !m_Status->SeId_Str_End.empty()) Vexa::AudioManager::PlayBulletSE(m_Status->SeId_Str_End, m_Pos);
}

// Cuts everything off without end effects, end sounds or events. Handles are released before they
// are overwritten, otherwise nothing here could stop their effects any more.
void AppBullet::ClearInfo() {
    ReleaseEffect(m_EffId, true);
    ReleaseEffect(m_EffId_End, true);
    ReleaseAnimObject();
    if (m_SeId >= SOUND_NONE) Vexa::AudioManager::Stop(m_SeId, -1);
    m_Status = nullptr;
    m_Events = nullptr;
    m_bFinishEvent.clear();
    m_localParam0.clear();
    m_localParam1.clear();
    m_TargetId = -1;
    m_UniqueId = 0;
    m_OwnerId = -1;
    m_EffId = m_EffId_End = NO_EFFECT;
    m_SeId = -1;
    m_AttachObject = nullptr;
    m_AttachOffset = Vector3::ZERO;
    m_AttachOwnerId = -1;
    m_AtkPrim = nullptr;
    m_CurrentType = eMoveType::Move;
    m_PrevPos = m_Pos = m_Dir = m_StartPos = Vector3::ZERO;
    m_Scl = Vector3::ONE;
    m_StartDir = Vector3::FORWARD;
    m_Timer = m_InViewTimer = 0;
    m_i0 = m_i1 = 0;
    m_f0 = m_f1 = m_f2 = m_f3 = m_f4 = 0;
    m_wf0 = m_wf1 = 0;
    m_StartChgSclTime = m_StartChgSclRadius = m_StartChgSclLength = 0;
    m_LastAtkHitOwnId = -1;
    m_LastBgHitCollid = nullptr;
    m_ChangeLifeTime = 0;
    ClearFlag();
}

void AppBullet::Dispose() {
    // The shape is disposed of first because ClearInfo drops the pointer, and the flags go after
    // ClearInfo because it still clears them.
    if (m_AtkPrim) m_AtkPrim->Dispose();
    ClearInfo();
    m_Flag.Dispose();
    vqBase::Dispose();
}

// Effects and the object

AppEffectHandle AppBullet::CreateEffect(int eff_id, Vector3 pos, Vector3 dir, Vector3 scl, float loop_time,
                                        float fead_time, float /*TrailLifeTime*/) {
    if (eff_id == 0) return NO_EFFECT;
    // The launch's effect rotation is applied within the frame of the travel direction, so it
    // turns along with the shot.
    const Quaternion rotation = LookBack(dir) * Quaternion::FromEuler(m_EffRot);
    stSeqParam_Effect option;
    option.EffectType = 0;
    option.localPos = pos;
    option.localRot = rotation.ToEuler();
    option.localScle = scl;
    option.speed_type = vqSpeedRate::eType::Player;
    option.play_speed = 1;
    option.fade_time = fead_time;
    option.loop_cut_time = loop_time;
    return AppEffectManager::Regist_R_O(eff_id, nullptr, option);
}

void AppBullet::ReleaseEffect(AppEffectHandle& handle, bool force) {
    if (handle.IsNone() || !AppEffectManager::IsActive(handle)) return;
    // With a fade time in the row, a gentle release sets the remaining life to 0 instead of
    // deleting the effect. The handle itself is left as it is for the caller to reset.
    if (!force && m_Status && m_Status->EffLoop_Fead > 0) {
        AppEffectManager::SetLifeTime(handle, 0);
    } else {
        AppEffectManager::Delete(handle);
    }
}

void AppBullet::CreateAnimObject() {
    const auto manager = GetManager();
    // The object is borrowed from the manager by row id; if there is none, the projectile flies
    // without a model.
    m_BltObjData = manager ? manager->GetBulletData(m_Status->Id) : nullptr;
    if (!m_BltObjData) return;
    m_BltObjData->EnableModel();
    m_BltObjData->PlayAnimation(m_Status->AnimIndex, HasRowFlag(Create::ObjectAnimSample));
    m_BltObjData->SetPosRot(m_Pos, LookBack(m_Dir));
    m_ObjectBone = m_BltObjData->GetBone(m_Status->ObjectBone);
    // Forces a pass through UpdateDelayCreate even without a row delay, as that is where the
    // hidden meshes are switched on.
    OnFlag(Flag::DelayBullet);
}

void AppBullet::ReleaseAnimObject() {
    // Gives the object back, or switches its model off directly if the manager is gone. Clearing
    // the pointer makes a second call harmless, as when ClearInfo follows an end.
    if (m_BltObjData) {
        if (const auto manager = GetManager()) {
            manager->EndUseBulletData(m_BltObjData);
        } else {
            m_BltObjData->DisableModel();
        }
    }
    m_BltObjData = nullptr;
    m_ObjectBone = nullptr;
}

void AppBullet::SetObjectMeshes(bool on) {
    if (m_BltObjData) m_BltObjData->SetEnableMesh(on);
}

Ref<SceneObject> AppBullet::GetObjectBone(std::string_view bone) const {
    return m_BltObjData ? m_BltObjData->GetBone(bone) : nullptr;
}

Vector3 AppBullet::GetObjectBonePos(std::string_view bone) const {
    const Ref<SceneObject> found = GetObjectBone(bone);
    // Without an object or such a bone, the projectile's own position serves.
    return found ? found->GetTransform()->GetPosition() : m_Pos;
}

// What others use

std::shared_ptr<AppBullet> AppBullet::CreateBullet(int blt_type, int own_id, int g_id, int64_t act_cnt, Vector3 pos,
                                                   Vector3 dir, Vector3 atkdir, Vector3 scl, Vector3 eff_rot,
                                                   Vector3 atk_rot, float atkrate, int cte, int seq_idx, int mot_hash,
                                                   int mot_chg_id) {
    return AppBattleManager::CreateBullet(blt_type, own_id, g_id, act_cnt, pos, dir, atkdir, scl, eff_rot, atk_rot,
                                          atkrate, cte, seq_idx, mot_hash, mot_chg_id);
}

void AppBullet::ChangeMove(eMoveType type, float f0, float f1, float f2, float f3, float f4) {
    // Changes the type and its numbers alone. The direction, the timer and the working values
    // m_wf0 and m_wf1 that Prepare and StartAction derive for parabolas stay as they were.
    m_CurrentType = type;
    m_f0 = f0;
    m_f1 = f1;
    m_f2 = f2;
    m_f3 = f3;
    m_f4 = f4;
}

void AppBullet::Attach(Ref<SceneObject> obj, Vector3 offset, int own_id) {
    m_AttachObject = obj;
    m_AttachOwnerId = own_id;
    m_AttachOffset = offset;
    // Attaching to null clears the attached state, though the id and offset are still stored.
    SetFlag(Flag::Attach, obj != nullptr);
}

Rect AppBullet::GetInViewRect() const {
    if (!m_Status) return {};
    return {m_Pos.x, m_Pos.y, m_Status->InViewWidth, m_Status->InViewHeight};
}

Vector3 AppBullet::GetInViewRectCorner(int idx) const {
    if (!m_Status) return Vector3::ZERO;
    // Width and height reach out from the centre to each side: a width of 3 puts the corners 6
    // apart. Indices 0 to 3 go round from (+w, +h) by way of (+w, -h), and other indices give the
    // centre.
    const float w = m_Status->InViewWidth;
    const float h = m_Status->InViewHeight;
    switch (idx) {
        case 0: return m_Pos + Vector3(w, h, 0);
        case 1: return m_Pos + Vector3(w, -h, 0);
        case 2: return m_Pos + Vector3(-w, -h, 0);
        case 3: return m_Pos + Vector3(-w, h, 0);
        default: return m_Pos;
    }
}
