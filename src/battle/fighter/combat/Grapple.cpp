// Who can be grabbed, and by whom: the victim test of the grab special, of grab hit boxes and of the grapple
// hand-shake between clients.

#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"

namespace {

using r0 = AppCharacterBase::r0;

/// States in which a fighter is already grabbing, held or flying.
bool IsUncatchable(r0 state) {
    // Held, flying and grabbing states are all refused, so one fighter can't be pulled into two
    // grabs at once. A state added to the enum stays catchable until it is listed here.
    switch (state) {
        case r0::attack_special_zub00_1:
        case r0::attack_special_zub00_2:
        case r0::attack_special_zub00_3:
        case r0::attack_special_zub00_4:
        case r0::attack_grapple:
        case r0::damage_blow:
        case r0::damage_blowdown:
        case r0::damage_blowrise:
        case r0::damage_grapple:
        case r0::external_mot: return true;
        default: return false;
    }
}

// The object must not be null; the caller tests the bone first.
Vector3 WorldPosition(const Ref<SceneObject>& object) {
    return object->GetTransform()->GetPosition();
}

} // namespace

// Called on the would-be grabber, with the target as argument. Both searches below use it, and the
// defender's client runs it again on a GRr message, so a changed rule applies to all three.
bool AppCharacterBase::IsGrappleTargetOk(AppCharacterBase& target, int atk_id, int def_id) const {
    if (target.IsDontCatch()) return false;
    // Group 0 means no group, so two fighters with group 0 can still grab each other.
    if (m_GroupId != 0 && target.GetGroupId() != 0 && m_GroupId == target.GetGroupId()) return false;
    const int held_by = target.GetGrappleAttackId();
    const int held_as = target.GetGrappleDeffenceId();
    // An id of -1 means free. A target already tied to this very pair still passes, so the test
    // can be repeated during one grab: with atk_id 0 and def_id 1, stored ids 0 and 1 pass, while
    // 2 and 1 are refused.
    if ((held_by != -1 && held_by != atk_id) || (held_as != -1 && held_as != def_id)) return false;
    if (target.IsInvincibleAction()) return false;
    if (target.IsInvincible()) return false;
    // The requested state counts as well as the current one, so a target about to be blown away is
    // refused before the change takes effect.
    if (IsUncatchable(target.GetCurState()) || IsUncatchable(target.GetChgState())) return false;
    // This last test is on the grabber, not on the target: a fighter that is no leader finds no
    // victim.
    return IsLeader();
}

// Returns the nearest valid player in front and closer than dist, or null. It changes nothing on
// either fighter.
std::shared_ptr<AppPlayer> AppCharacterBase::GetNearGrappleTargetPlayer(float dist) {
    const Vector3 own = GetTransform() ? GetTransform()->GetPosition() : GetLocalPosition();
    std::shared_ptr<AppPlayer> nearest;
    // Starting from dist makes the limit part of the search: a target exactly at dist fails the
    // strict comparison, and of two equally near ones the lower team index wins.
    float best = dist;
    for (int team = 0; team < AppBattleManager::TEAM_MAX; ++team) {
        if (team == m_SideId) continue;
        const auto player = AppBattleManager::GetActivePlayer(team);
        const auto target = player ? player->GetCharacter() : nullptr;
        if (!target || !IsGrappleTargetOk(*target, m_SideId, player->GetTeamIndex())) continue;
        const Ref<SceneObject> spine = target->GetBoneTransSpine01();
        // A target without a spine bone is measured from its local position instead.
        const Vector3 point = spine ? WorldPosition(spine) : target->GetLocalPosition();
        // Only in front.
        if (IsLeftDir() ? point.x > own.x : point.x < own.x) continue;
        const float d = Distance(own, point);
        if (d < best) {
            best = d;
            nearest = player;
        }
    }
    return nearest;
}

bool AppCharacterBase::CheckHitGrappleTarget(const AppPrimitive& chkprim) {
    std::shared_ptr<AppCharacterBase> victim;
    int victim_team = -1;
    // Means nothing until a victim is found; the first hit is accepted at any distance because
    // victim is still null.
    float best = 0;
    for (int team = 0; team < AppBattleManager::TEAM_MAX; ++team) {
        if (team == m_SideId) continue;
        const auto player = AppBattleManager::GetActivePlayer(team);
        const auto target = player ? player->GetCharacter() : nullptr;
        if (!target || !IsGrappleTargetOk(*target, m_SideId, team)) continue;
        const std::shared_ptr<AppDmgPrim>& body = target->GetDmgPrim();
        if (!body || !body->GetPrim() || !chkprim.IsHitPrimitive(body->GetPrim())) continue;
        const float d = Distance(GetLocalPosition(), target->GetLocalPosition());
        if (!victim || d < best) {
            victim = target;
            victim_team = team;
            best = d;
        }
    }
    if (!victim) return false;
    // The grabber's own ids are set in both kinds of battle, before the victim has agreed to
    // anything.
    m_GrappleAttackId = m_SideId;
    m_GrappleDeffenceId = victim_team;
    // In a network battle the victim's ids are left alone here; they are written when GRo arrives
    // in RecvKeyValue. Only the client that controls this side sends the request, so it goes out
    // once. Without a network nobody would answer, so both ids are set directly.
    if (AppBattleNetworkManager::IsActiveNet()) {
        if (AppBattleManager::GetControlTeamIndex() == m_SideId) SendGrappleReq(m_SideId, victim_team);
    } else {
        victim->SetGrappleAttackId(m_SideId);
        victim->SetGrappleDeffenceId(victim_team);
    }
    return true;
}
