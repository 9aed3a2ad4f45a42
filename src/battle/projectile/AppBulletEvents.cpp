// A projectile's timed events: the changes of scale, the attaching to a target, the simple events, and the
// projectiles that one leaves behind or connects to.

#include <algorithm>
#include <memory>

#include "battle/projectile/AppBullet.h"
#include "battle/projectile/AppBulletBattleView.h"
#include "battle/projectile/AppBulletManager.h"
#include "effects/AppEffectManager.h"

namespace {

using Flag = AppBullet::eStatusFlag;
using EventType = AppBullet::eEventType;
using Simple = AppBullet::eSimpleEventType;

} // namespace

// Handles what must hold before the first timed check: attach and simple events due at zero or
// earlier run now and are marked finished, so that CheckEvents does not run them a second time.
void AppBullet::CheckStartActionEvents() {
    if (!m_Events) return;
    for (size_t i = 0; i < m_Events->size(); ++i) {
        const AppBulletEventInfo& info = (*m_Events)[i];
        switch (static_cast<EventType>(info.Type)) {
            case EventType::Timming_SimpleEvent:
                if (info.f6 <= 0) {
                    StartSimpleEvent(info);
                    m_bFinishEvent[i] = true;
                }
                break;
            case EventType::Timing_AttachTarget:
                if (info.f0 <= 0) {
                    AttachToTarget(info);
                    m_bFinishEvent[i] = true;
                }
                break;
            // Only a change with delay 0 takes its start scale here. It is not marked finished:
            // CheckEvents still runs the blend, and InitChangeScale tells RunChangeScale not to
            // start it over. The base radius and length come straight from the row, as the sizes
            // at scale 1.
            case EventType::ChangeScale:
                if (info.i0 == 0 && m_Status) {
                    m_Scl = {info.f1, info.f2, info.f3};
                    m_StartChgSclTime = m_Timer;
                    m_StartChgSclRadius = m_Status->PrimRadius;
                    m_StartChgSclLength = m_Status->PrimLength;
                    OnFlag(Flag::InitChangeScale);
                }
                break;
            default: break;
        }
    }
}

// Compares the bullet's timer with each unfinished event's due time. Most kinds finish in the pass
// that triggers them; a change of scale comes back each pass until its blend is complete.
void AppBullet::CheckEvents() {
    if (!m_Events) return;
    // A creating event may reach this same bullet's pool slot no more: the list is the row's and does not change.
    for (size_t i = 0; i < m_Events->size(); ++i) {
        if (m_bFinishEvent[i]) continue;
        const AppBulletEventInfo& info = (*m_Events)[i];
        const float t = m_Timer;
        bool finished = false;
        switch (static_cast<EventType>(info.Type)) {
            case EventType::Timing_CreateBullet:
                if (t >= info.f0) {
                    CreateConnected(info.ConnectId, false);
                    finished = true;
                }
                break;
            case EventType::Timing_ChangeMove:
                // The due time sits in f6 because f0 to f4 carry the new move's parameters. Timed
                // simple events use f6 for the same reason.
                if (t >= info.f6) {
                    ChangeMove(static_cast<eMoveType>(info.i0), info.f0, info.f1, info.f2, info.f3, info.f4);
                    finished = true;
                }
                break;
            case EventType::ChangeScale:
                // All six floats hold the two scales or the duration, so the delay is the integer
                // i0 in thousandths: 500 means the blend starts at timer 0.5.
                if (t >= static_cast<float>(info.i0) * 0.001f) finished = RunChangeScale(info);
                break;
            case EventType::Timing_AttachBullet:
                if (t >= info.f0) {
                    m_bFinishEvent[i] = true;
                    AttachBulletToTarget(info);
                    continue;
                }
                break;
            case EventType::Timing_DetachBullet:
                if (t >= info.f0) {
                    Detach();
                    finished = true;
                }
                break;
            case EventType::Timing_AttachTarget:
                if (t >= info.f0) {
                    AttachToTarget(info);
                    finished = true;
                }
                break;
            case EventType::Timming_SimpleEvent:
                if (t >= info.f6) {
                    StartSimpleEvent(info);
                    finished = true;
                }
                break;
            // Kinds triggered by a hit or by the end of life have no due time and stay unfinished
            // here.
            default: break;
        }
        if (finished) m_bFinishEvent[i] = true;
    }
}

// Blends from (f1, f2, f3) to (f4, f5, f6) over f0 and returns true once the end scale is set.
// Started at 0.5 with a duration of 2, a timer of 1.5 gives p = 0.5, so a scale going from 1 to 3
// stands at 2.
bool AppBullet::RunChangeScale(const AppBulletEventInfo& info) {
    if (!IsFlag(Flag::InitChangeScale)) StartChangeScale(info);
    // A zero duration has nothing to blend over: it sets the end scale at once, as a negative one does.
    const float p = info.f0 <= 0 ? 1 : std::clamp((m_Timer - m_StartChgSclTime) / info.f0, 0.0f, 1.0f);
    const Vector3 from{info.f1, info.f2, info.f3};
    const Vector3 to{info.f4, info.f5, info.f6};
    m_Scl = from + (to - from) * p;
    UpdateScl();
    if (p < 1) return false;
    // Clearing the flag lets a later change of scale in the same row measure its own base sizes
    // and start time.
    OffFlag(Flag::InitChangeScale);
    return true;
}

void AppBullet::StartChangeScale(const AppBulletEventInfo& info) {
    const Vector3 before = m_Scl;
    m_Scl = {info.f1, info.f2, info.f3};
    m_StartChgSclTime = m_Timer;
    const AppPrimitive* shape = m_AtkPrim ? m_AtkPrim->GetPrim() : nullptr;
    const float widest = std::max(before.x, before.y);
    // Divides the current scale out of the primitive to find its size at scale 1, so that
    // UpdateScl can multiply by any new scale. A range of 3 at scale (2, 1, 1) gives a base of
    // 1.5. A zero scale or a missing primitive gives 0 and avoids the division.
    m_StartChgSclRadius = shape && widest != 0 ? shape->GetRange() / widest : 0;
    m_StartChgSclLength = shape && before.z != 0 ? shape->GetLength() / before.z : 0;
    OnFlag(Flag::InitChangeScale);
}

// Works from the base radius and length, not from the current ones, so repeated calls do not
// compound. The larger of x and y drives the range, because the primitive has a single radius; z
// drives the length.
void AppBullet::UpdateScl() {
    if (m_AtkPrim) {
        m_AtkPrim->SetRange(m_StartChgSclRadius * std::max(m_Scl.x, m_Scl.y));
        m_AtkPrim->SetLength(m_StartChgSclLength * m_Scl.z);
    }
    if (!m_EffId.IsNone()) AppEffectManager::SetLocalScale(m_EffId, m_Scl);
    if (!m_EffId_End.IsNone()) AppEffectManager::SetLocalScale(m_EffId_End, m_Scl);
}

// Creates the connected bullet at the target's position and sticks it to that fighter's spine.
// Nothing happens unless a player's fighter owns this bullet and its search finds a target on the
// stage.
void AppBullet::AttachBulletToTarget(const AppBulletEventInfo& info) {
    const auto battle = GetBattle();
    if (!battle || !OwnerIsPlayer() || !battle->HasActiveFighter(OwnerTeam())) return;
    const int target = battle->SearchTarget(OwnerTeam());
    if (target < 0 || !battle->HasActiveFighter(target)) return;
    // This bullet loses its direction and effect rotation too. The rotation must be cleared before
    // the creation, because CreateFromHere hands m_EffRot to the new bullet.
    m_Dir = Vector3::ZERO;
    m_EffRot = Vector3::ZERO;
    const std::shared_ptr<AppBullet> made =
        CreateFromHere(info.ConnectId, battle->GetPlayerPosition(target), Vector3::ZERO);
    if (made)
        made->Attach(battle->GetFighterBone(target, "bn_spine01"),
                     CalcAttackOwnId_Player(target, battle->GetActiveMember(target)));
}

// Sticks this bullet itself to a target chosen by type i0 within range f5 and angle f6, at offset
// (f1, f2, f3). When no target is found, an existing attachment is dropped as well.
void AppBullet::AttachToTarget(const AppBulletEventInfo& info) {
    const int target = SelectTarget(static_cast<eTargetType>(info.i0), info.f5, info.f6, -1);
    const auto battle = GetBattle();
    if (target >= 0 && battle && battle->HasActiveFighter(target)) {
        Attach(battle->GetFighterBone(target, "bn_null"), {info.f1, info.f2, info.f3},
               CalcAttackOwnId_Player(target, battle->GetActiveMember(target)));
    } else {
        Detach();
    }
}

void AppBullet::CheckStartSimpleEvent(eEventType type, int index) {
    if (!m_Events) return;
    const int count = static_cast<int>(m_Events->size());
    // An index inside the list names one event, which runs only if its type matches, even when it
    // is already finished. An index outside it, such as -1, runs every unfinished event of the
    // type, each once.
    if (index >= 0 && index < count) {
        const AppBulletEventInfo& info = (*m_Events)[static_cast<size_t>(index)];
        if (info.Type == static_cast<int>(type)) {
            StartSimpleEvent(info);
            m_bFinishEvent[static_cast<size_t>(index)] = true;
        }
        return;
    }
    for (int i = 0; i < count; ++i) {
        const AppBulletEventInfo& info = (*m_Events)[static_cast<size_t>(i)];
        if (m_bFinishEvent[static_cast<size_t>(i)] || info.Type != static_cast<int>(type)) continue;
        m_bFinishEvent[static_cast<size_t>(i)] = true;
        StartSimpleEvent(info);
    }
}

void AppBullet::StartSimpleEvent(const AppBulletEventInfo& info) {
    switch (static_cast<Simple>(info.i0)) {
        case Simple::CreateBullet: CreateConnected(info.ConnectId, true); break;
        case Simple::ChangeMove:
            ChangeMove(static_cast<eMoveType>(info.i1), info.f0, info.f1, info.f2, info.f3, info.f4);
            break;
        case Simple::ChangeTarget:
            // The present target is passed as the side to leave out of the selection.
            m_TargetId = SelectTarget(static_cast<eTargetType>(info.i1), info.f0, info.f1, m_TargetId);
            break;
        case Simple::ClearTarget: m_TargetId = -1; break;
        case Simple::ClearAtkPrim:
            if (m_AtkPrim) m_AtkPrim->SetActive(false);
            break;
        case Simple::ChaceOwner:
            if (const auto battle = GetBattle(); battle && OwnerIsPlayer() && battle->HasActiveFighter(OwnerTeam())) {
                // The owner's state is recorded when the chase begins. Without a player's fighter
                // on the stage, neither the state nor the flag changes.
                if (info.i1 != 0) m_OwnerState = battle->GetCurState(OwnerTeam());
                SetFlag(Flag::NowChace, info.i1 != 0);
            }
            break;
        case Simple::SwitchDraw: SetObjectMeshes(info.i1 != 0); break;
    }
}

// Hands on this bullet's owner, scale, attack values and sequence numbers, and lets the caller
// choose only the row, place and direction. Returns null when the manager is gone or cannot create
// the bullet.
std::shared_ptr<AppBullet> AppBullet::CreateFromHere(int connect_id, Vector3 pos, Vector3 dir) const {
    const auto manager = GetManager();
    if (!manager) return nullptr;
    return manager->CreateBullet(connect_id, m_OwnerId, m_GroupId, m_ActionCount, pos, dir, m_AtkDir, m_Scl, m_EffRot,
                                 m_AtkRot, m_CharacterAtkRate, m_AtkCategory, m_SeqIndex, m_MotHash, m_MotChgId);
}

std::shared_ptr<AppBullet> AppBullet::CreateConnected(int connect_id, bool attach_like_me) const {
    std::shared_ptr<AppBullet> made = CreateFromHere(connect_id, m_Pos, m_Dir);
    // The offset is not handed on, so the new bullet sits right at the attach object. If this
    // bullet is attached to nothing, the call amounts to a detach.
    if (made && attach_like_me) made->Attach(m_AttachObject, m_AttachOwnerId);
    return made;
}
