/*
 * Keeps two fixed-size tables of attack and damage primitives, filled from the front during a
 * frame, and tests every registered attack against every registered damage primitive. A hit is
 * written to both primitives, after which the tables are emptied for the next round. Two helpers
 * turn local offsets and directions into world ones.
 */
#include "battle/hit/AppAtHitManager.h"

#include <algorithm>

#include "base/Singleton.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace {

// The table never grows: a full one, or one cleared by `Dispose`, has no null slot and refuses the
// primitive. Slots are emptied only all at once, so the taken ones are always the first `count`,
// which the loops of `Execution` rely on.
template <class Prim>
bool Regist(std::vector<std::shared_ptr<Prim>>& table, int& count, std::shared_ptr<Prim> prim) {
    if (!prim) return false;
    const auto empty = std::ranges::find(table, nullptr);
    if (empty == table.end()) return false;
    *empty = std::move(prim);
    ++count;
    return true;
}

} // namespace

AppAtHitManager::AppAtHitManager() : m_AtkPrimArray(AtkPrimMax), m_DmgPrimArray(DmgPrimMax) {}

AppAtHitManager& AppAtHitManager::GetInstance() {
    return Singleton<AppAtHitManager>::Get();
}

void AppAtHitManager::DeleteInstance() {
    if (AppAtHitManager* instance = Singleton<AppAtHitManager>::Find()) instance->Dispose();
    Singleton<AppAtHitManager>::Drop();
}

void AppAtHitManager::Dispose() {
    m_AtkPrimArray.clear();
    m_DmgPrimArray.clear();
    m_AtkPrimRegistNum = 0;
    m_DmgPrimRegistNum = 0;
}

bool AppAtHitManager::RegistAtkPrim(std::shared_ptr<AppAtkPrim> prim) {
    return Regist(m_AtkPrimArray, m_AtkPrimRegistNum, std::move(prim));
}

bool AppAtHitManager::RegistDmgPrim(std::shared_ptr<AppDmgPrim> prim) {
    return Regist(m_DmgPrimArray, m_DmgPrimRegistNum, std::move(prim));
}

// Groups 1 and 2 can meet, and so can 0 and 1, but 1 and 1 cannot. The shape check here is what
// lets `Execution` use both shapes without testing them again.
bool AppAtHitManager::CanPair(const AppAtkPrim& atk, const AppDmgPrim& dmg) {
    if (atk.GetOwnerId() == dmg.GetOwnerId()) return false;
    if (!atk.GetPrim() || !dmg.GetPrim()) return false;
    // Group 0 meets every group; two equal groups are on one side.
    return atk.GetGroupId() == 0 || dmg.GetGroupId() == 0 || atk.GetGroupId() != dmg.GetGroupId();
}

void AppAtHitManager::Execution() {
    if (m_AtkPrimArray.empty() || m_DmgPrimArray.empty()) return;
    for (int i = 0; i < m_AtkPrimRegistNum && m_DmgPrimRegistNum > 0; ++i) {
        const std::shared_ptr<AppAtkPrim>& atk = m_AtkPrimArray[static_cast<size_t>(i)];
        if (!atk) continue;
        for (int j = 0; j < m_DmgPrimRegistNum; ++j) {
            const std::shared_ptr<AppDmgPrim>& dmg = m_DmgPrimArray[static_cast<size_t>(j)];
            if (!dmg || !CanPair(*atk, *dmg)) continue;
            if (!atk->GetPrim()->IsHitPrimitive(dmg->GetPrim())) continue;
            atk->SetDmgPrim(dmg);
            dmg->IncreaseHitAtkPrimNum(atk);
        }
    }
    // Reached even when one side registered nothing, so that primitives of this pass are not
    // tested again in the next.
    ClearRegist();
}

void AppAtHitManager::ClearRegist() {
    std::ranges::fill(m_AtkPrimArray, nullptr);
    std::ranges::fill(m_DmgPrimArray, nullptr);
    m_AtkPrimRegistNum = 0;
    m_DmgPrimRegistNum = 0;
}

// Only the parent's forward axis is read, so its position and its roll about that axis change
// nothing. Without a parent the local turn alone is the result.
Vector3 AppAtHitManager::CalculateWorldDirection(Vector3 dir, Vector3 localRot, Ref<SceneObject> parent) {
    const Vector3 turned = Quaternion::FromEuler(localRot) * dir;
    if (!parent) return turned;
    return Quaternion::FromToRotation(Vector3::FORWARD, parent->GetTransform()->GetForward()) * turned;
}

// The rotation swings the offset around the parent's origin before the parent's whole transform
// applies.
Vector3 AppAtHitManager::CalculateWorldPosition(Vector3 localPos, Vector3 localRot, Ref<SceneObject> parent) {
    const Vector3 turned = Quaternion::FromEuler(localRot) * localPos;
    return parent ? parent->GetTransform()->TransformPoint(turned) : turned;
}
