/*
 * Keeps a hittable sphere together with a fixed row of slots that collects attacks until the owner
 * reads and clears it. Slots fill from the front, so the taken ones are the first GetHitNum of the
 * row.
 */
#include "battle/hit/AppDmgPrim.h"

#include <algorithm>

#include "battle/hit/AppAtkPrim.h"

AppDmgPrim::AppDmgPrim(int ownerid, int gid) : m_OwnerId(ownerid), m_GroupId(gid), m_Atk(HitAtkPrimMax) {}

void AppDmgPrim::Dispose() {
    if (m_Prim) m_Prim->Dispose();
    m_Prim = nullptr;
    // With no slots left, later attacks find no empty one and are dropped.
    m_Atk.clear();
    m_HitAtkNum = 0;
}

void AppDmgPrim::CreateSphere(Vector3 pos, float r) {
    if (m_Prim) m_Prim->Dispose();
    m_Prim = std::make_unique<AppSphere>(pos, r);
}

void AppDmgPrim::SetPos(Vector3 pos) {
    if (m_Prim) m_Prim->SetPos(pos);
}

Vector3 AppDmgPrim::GetPos() const {
    return m_Prim ? m_Prim->GetPos() : Vector3::ZERO;
}

void AppDmgPrim::IncreaseHitAtkPrimNum(std::shared_ptr<AppAtkPrim> atk) {
    // A null entry would be counted and then read by the owner as a hit.
    if (!atk) return;
    const auto empty = std::ranges::find(m_Atk, nullptr);
    if (empty == m_Atk.end()) return;
    *empty = std::move(atk);
    ++m_HitAtkNum;
}

void AppDmgPrim::ClearHitAtkPrim() {
    // Overwrites the slots rather than removing them, since the row needs them to record again.
    std::ranges::fill(m_Atk, nullptr);
    m_HitAtkNum = 0;
}

std::shared_ptr<AppAtkPrim> AppDmgPrim::GetHitAtkPrim(int index) const {
    return index >= 0 && index < static_cast<int>(m_Atk.size()) ? m_Atk[static_cast<size_t>(index)] : nullptr;
}
