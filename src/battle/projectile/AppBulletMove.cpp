// How a projectile moves each frame, follows what it sticks to and its owner, and chooses whom it aims at.
#include <algorithm>
#include <cmath>

#include "battle/projectile/AppBullet.h"
#include "battle/projectile/AppBulletBattleView.h"
#include "battle/projectile/AppBulletObjectData.h"
#include "effects/AppEffectManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqMath.h"
#include "framework/vqEngine.h"
#include "sound/AudioManager.h"

namespace {

/// Turns `from` towards `to` by that share of the angle between them, without a limit: a share above 1 overshoots.
Vector3 TurnToward(Vector3 from, Vector3 to, float share) {
    // Parallel and opposite directions have no axis to turn about, so `from` comes back unchanged,
    // even when the goal lies exactly behind.
    const Vector3 axis = Cross(from, to);
    if (axis.Normalized() == Vector3::ZERO) return from;
    return Quaternion::AngleAxis(Angle(from, to) * share, axis.Normalized()) * from;
}

} // namespace

// The order matters: an attachment first replaces the position, the movement type then adds its
// step, a chase of the owner may replace the result, and only then are the model, effects and
// sound put there.
void AppBullet::UpdateMove(float rate) {
    m_PrevPos = m_Pos;
    if (m_AttachObject) {
        const Ref<Transform> pose = m_AttachObject->GetTransform();
        // Read afresh from the object each frame, so the steps added below do not pile up while
        // the bullet is attached.
        m_Pos = m_AttachOffset == Vector3::ZERO ? pose->GetPosition() : pose->TransformPoint(m_AttachOffset);
    }

    Vector3 move;
    switch (m_CurrentType) {
        case eMoveType::Move: move = m_Dir * m_f0 * rate; break;
        case eMoveType::Rise: move = Vector3::UP * m_f0 * rate; break;
        case eMoveType::Homing:
            SteerHoming();
            move = m_Dir * m_f0 * rate;
            break;
        case eMoveType::Laser:
            // The length stops at m_f2: at 9.5, with m_f1 1, m_f2 10 and rate 1, it becomes 10 and
            // not 10.5. The position goes on advancing after that.
            if (m_AtkPrim) m_AtkPrim->SetLength(std::min(m_f2, m_AtkPrim->GetLength() + m_f1 * rate));
            move = m_Dir * (m_f1 * rate);
            break;
        case eMoveType::Parabora: {
            // The vertical speed falls by m_f1 and is held at -m_f2. From 0.25, with m_f1 0.5,
            // m_f2 1 and rate 1, it runs -0.25, -0.75, -1.
            m_wf0 = std::max(m_wf0 - m_f1 * rate, -m_f2);
            // Taken from m_StartDir because m_Dir is overwritten below with the current flight
            // direction. The y part of h is dropped, so a steep start is slower over the ground:
            // (0.6, 0.8, 0) with m_f0 10 gives 6.
            const Vector3 h = m_StartDir.Normalized() * m_f0;
            const Vector3 v{h.x, m_wf0, h.z};
            move = v * rate;
            m_Dir = v.Normalized();
            break;
        }
        case eMoveType::SinCurve: {
            m_f3 += m_f2 * rate;
            const float s = vqMath::Sin(m_f3);
            // Tilts the up axis along with the flight direction, so the wave swings across the
            // path even when the bullet climbs or dives. The sine sets a speed, not an offset from
            // a centre line.
            const Quaternion q = Quaternion::FromToRotation({m_Dir.x, 0, m_Dir.z}, m_Dir);
            move = (m_Dir * m_f0 + (q * Vector3::UP) * s * m_f1) * rate;
            break;
        }
        case eMoveType::Rising:
            if (m_Timer > m_f2) m_f3 += m_f1 * rate;
            move = (m_Dir * m_f0 + Vector3::UP * m_f3) * rate;
            break;
        case eMoveType::Parabora2: {
            m_wf0 = std::max(m_wf0 - m_f1 * rate, -m_f2);
            if (m_f3 != 0) {
                m_wf1 += m_f3 * rate;
                // The sign of m_f3 decides on which side m_f4 is the limit. With m_f3 -1, m_f4 2
                // and rate 1, a speed of 2.5 would drop to 1.5 and is set to 2.
                if ((m_f3 > 0 && m_wf1 > m_f4) || (m_f3 < 0 && m_wf1 < m_f4)) m_wf1 = m_f4;
            }
            const Vector3 h = m_StartDir.Normalized() * m_f0;
            // Flattened and normalized again, so unlike Parabora a steep start costs no ground
            // speed: m_wf1 is all of it, and m_f0 gives only the direction.
            const Vector3 g = Vector3(h.x, 0, h.z).Normalized() * m_wf1;
            const Vector3 v{g.x, m_wf0, g.z};
            move = v * rate;
            m_Dir = v.Normalized();
            break;
        }
        case eMoveType::Stop:
        default: break;
    }
    m_Pos += move;
    FollowOwner(move);
    FollowWithEffectsAndSound(rate);
}

void AppBullet::SteerHoming() {
    // A zero or negative m_f2 or m_f3 switches that end of the steering period off. Outside the
    // period the bullet flies straight on.
    const bool started = m_f2 <= 0 || m_Timer >= m_f2;
    const bool not_over = m_f3 <= 0 || m_Timer <= m_f3;
    const auto battle = GetBattle();
    if (!started || !not_over || !battle || m_TargetId < 0 || !battle->HasActiveFighter(m_TargetId)) return;
    if (battle->IsOutOfPlay(m_TargetId)) return;
    const Ref<SceneObject> spine = battle->GetFighterBone(m_TargetId, "bn_spine00");
    if (!spine) return;
    const Vector3 heading = m_Dir.Normalized();
    const Vector3 to_target = (spine->GetTransform()->GetPosition() - m_Pos).Normalized();
    // A target that has slipped too far aside is lost, though the bullet still turns this once.
    if (m_f4 > 0 && std::acos(std::clamp(Dot(heading, to_target), -1.0f, 1.0f)) * RAD_TO_DEG > m_f4) m_TargetId = -1;
    // m_f1 is a share of the remaining angle: 0.25 at 40 degrees turns by 10 and leaves 30.
    m_Dir = TurnToward(heading, to_target, m_f1);
}

void AppBullet::FollowOwner(Vector3 move) {
    const auto battle = GetBattle();
    if (!battle || !OwnerIsPlayer() || !battle->HasActiveFighter(OwnerTeam())) return;
    const int team = OwnerTeam();
    if (IsFlag(eStatusFlag::NowChace)) {
        if (battle->GetCurState(team) == m_OwnerState) {
            // Builds the position anew from the owner, which discards the step that UpdateMove has
            // just added, so `move` has to be added again here.
            m_Pos = battle->GetPrevPos(team) + battle->GetNoSeqMove(team) + m_OwnerOffset + move;
        } else {
            // Once the owner has left the remembered state the chase is over, and the bullet keeps
            // the position that its own movement gave.
            OffFlag(eStatusFlag::NowChace);
        }
    }
    // Measured whether or not the bullet is chasing, so a chase that begins later starts from the
    // latest gap.
    m_OwnerOffset = m_Pos - battle->GetPlayerPosition(team);
}

void AppBullet::FollowWithEffectsAndSound(float rate) {
    if (m_BltObjData && m_BltObjData->IsEnableMesh()) {
        m_BltObjData->ExecAnimation(vqEngine::vqTime::GetDeltaTime() * rate);
        m_BltObjData->SetPos(m_Pos);
    }
    const Vector3 heading = m_Dir.Normalized();
    // A zero heading gives no direction to look along, so m_EffRot alone is used then.
    const Quaternion turn = heading == Vector3::ZERO
                                ? Quaternion::FromEuler(m_EffRot)
                                : Quaternion::LookRotation(-heading) * Quaternion::FromEuler(m_EffRot);
    for (const AppEffectHandle handle : {m_EffId, m_EffId_End}) {
        if (handle.IsNone()) continue;
        AppEffectManager::SetLocalPosition(handle, m_Pos);
        AppEffectManager::SetLocalQuaternion(handle, turn);
    }
    if (m_SeId >= Vexa::AudioDefine::INSTANCE_ID_ERROR) Vexa::AudioManager::SetPosition(m_SeId, m_Pos);
}

int AppBullet::SelectTarget(eTargetType type, float range, float angle, int no_sel_side) const {
    const auto battle = GetBattle();
    int own_team = -1;
    int own_group = -1;
    if (OwnerIsPlayer()) {
        own_team = OwnerTeam();
        if (battle && battle->HasActiveFighter(own_team)) own_group = battle->GetGroupId(own_team);
    }
    // Answered before the battle is asked for, so it works without one; -1 means that the owner is
    // not a player.
    if (type == eTargetType::Owner) return own_team;
    if (!battle) return -1;

    int chosen = -1;
    float chosen_distance = 0;
    for (int team = 0; team < 4; ++team) {
        if (team == own_team || team == no_sel_side || !battle->IsActiveTeam(team)) continue;
        if (!battle->HasActiveFighter(team)) continue;
        // Only group numbers from 1 up make allies. With group 0, or no known owner, nobody is
        // passed over here.
        if (own_group >= 1 && battle->GetGroupId(team) == own_group) continue;
        if (battle->IsOutOfPlay(team)) continue;
        const Vector3 v = battle->GetPlayerPosition(team) - m_Pos;
        if (range > 0 && v.Length() > range) continue;
        // The row switches the angle test on; the argument is its limit.
        if (m_Status && m_Status->TargetAngle > 0) {
            // Rounding could put the cosine just below -1, where acos gives NaN; the comparison
            // would then fail and a fighter straight behind would be accepted.
            const float cosine = std::clamp(Dot(v.Normalized(), m_Dir.Normalized()), -1.0f, 1.0f);
            if (std::acos(cosine) * RAD_TO_DEG > angle) continue;
        }
        const float distance = v.Length();
        // With teams 0, 1 and 2 at distances 5, 3 and 8, Near gives 1, Far gives 2 and another
        // type keeps the first, 0. Equal distances keep the lower team.
        const bool better = chosen < 0 || (type == eTargetType::Near && distance < chosen_distance) ||
                            (type == eTargetType::Far && distance > chosen_distance);
        if (better) {
            chosen = team;
            chosen_distance = distance;
        }
    }
    return chosen;
}
