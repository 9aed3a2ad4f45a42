/*
 * Holds one attack: its shape, the damage primitive it met, and a timer that splits a lasting
 * attack into intervals. The shape is made by one of the create methods; until then the setters do
 * nothing and the getters return fallback values. The timer is started with an interval, advanced
 * by `UpdateTimer`, checked by `IsEndTime` and carried into the next interval by `NextCount`.
 */
#include "battle/hit/AppAtkPrim.h"

#include "battle/hit/AppDmgPrim.h"
#include "engine/math/Quaternion.h"
#include "framework/vqEngine.h"

AppAtkPrim::AppAtkPrim(int ownerid, int gid) : m_OwnerId(ownerid), m_GroupId(gid) {
    m_Flag.On(eFlag::Hit2D);
}

void AppAtkPrim::Dispose() {
    if (m_Prim) m_Prim->Dispose();
    m_Prim = nullptr;
    m_Dmg.reset();
}

void AppAtkPrim::CreateSphere(Vector3 pos, float r) {
    if (m_Prim) m_Prim->Dispose();
    m_Prim = std::make_unique<AppSphere>(pos, r);
}

// The capsule's axis is the forward vector turned by `rot` and scaled to `len`, so the vector
// passed on is not of unit length unless `len` is 1.
void AppAtkPrim::CreateCapsule(Vector3 pos, Vector3 rot, float r, float len) {
    if (m_Prim) m_Prim->Dispose();
    m_Prim = std::make_unique<AppCapsule>(pos, Quaternion::FromEuler(rot) * Vector3::FORWARD * len, r, len);
}

void AppAtkPrim::SetPos(Vector3 pos) {
    if (m_Prim) m_Prim->SetPos(pos);
}

void AppAtkPrim::SetDir(Vector3 dir) {
    if (m_Prim) m_Prim->SetDir(dir);
}

void AppAtkPrim::SetRange(float r) {
    if (m_Prim) m_Prim->SetRange(r);
}

void AppAtkPrim::SetLength(float len) {
    if (m_Prim) m_Prim->SetLength(len);
}

Vector3 AppAtkPrim::GetPos() const {
    return m_Prim ? m_Prim->GetPos() : Vector3::ZERO;
}

Vector3 AppAtkPrim::GetDir() const {
    return m_Prim ? m_Prim->GetDir() : Vector3::ZERO;
}

float AppAtkPrim::GetLength() const {
    return m_Prim ? m_Prim->GetLength() : 0.1f;
}

// A zero vector also stands for a missing target or shape, so it can't be told from a hit at the
// world's origin.
Vector3 AppAtkPrim::GetHitPos(const AppDmgPrim* dmg) const {
    if (!dmg || !m_Prim || !dmg->GetPrim()) return Vector3::ZERO;
    return m_Prim->GetHitPos(dmg->GetPrim(), false);
}

void AppAtkPrim::InitializeTimer(float endtime, vqSpeedRate::eType timer_ratetype) {
    m_UpdateTimer = 0;
    const float frame = vqEngine::vqApplication::GetTargetFrameRate_R();
    // An interval of 0 is kept, as it means that the timer never ends; any other shorter than
    // `frame` is raised to it.
    m_UpdateEndTime = endtime != 0 && endtime < frame ? frame : endtime;
    m_UpdateRateType = timer_ratetype;
}

void AppAtkPrim::UpdateTimer() {
    m_UpdateTimer += vqSpeedRate::GetDeltaTime(m_UpdateRateType);
}

bool AppAtkPrim::IsEndTime() const {
    // A little early still counts, so that an interval of whole frames ends on its last frame.
    return m_UpdateEndTime != 0 && m_UpdateTimer + 0.01f >= m_UpdateEndTime;
}

// Counts the whole intervals that have passed beyond `deftime`. With an interval of 0.5, a timer
// of 1.75 and a `deftime` of 0.5, 1.25 is left, which gives 2.
int AppAtkPrim::GetOverlapTimeCount(float deftime) const {
    if (!HasInterval()) return 0;
    float left = m_UpdateTimer - deftime;
    int count = 0;
    // An interval too small to change the remainder would never end the count.
    while (left >= m_UpdateEndTime && left - m_UpdateEndTime < left) {
        left -= m_UpdateEndTime;
        ++count;
    }
    return count;
}

// Subtracts instead of zeroing, so that time past the end counts towards the next interval: with
// an interval of 0.5, a timer of 1.25 becomes 0.25. As `IsEndTime` accepts a slightly early end,
// the result can be just below 0.
void AppAtkPrim::NextCount() {
    if (!HasInterval()) return;
    do {
        m_UpdateTimer -= m_UpdateEndTime;
    } while (m_UpdateTimer > m_UpdateEndTime && m_UpdateTimer - m_UpdateEndTime < m_UpdateTimer);
}

// Copies from this attack into `prim`, ids and flags included.
void AppAtkPrim::Copy(AppAtkPrim* prim) const {
    if (!prim) return;
    if (m_Prim && prim->m_Prim && prim->m_Prim->getPrimType() != m_Prim->getPrimType()) {
        if (m_Prim->getPrimType() == AppPrimitive::PrimitiveType::Sphere) {
            prim->m_Prim = std::make_unique<AppSphere>(m_Prim->GetPos(), m_Prim->GetRange());
        }
        m_Prim->Copy(*prim->m_Prim);
    }
    prim->m_vAtkDir = m_vAtkDir;
    prim->m_OwnerId = m_OwnerId;
    prim->m_GroupId = m_GroupId;
    prim->m_uId = m_uId;
    prim->m_actId = m_actId;
    prim->m_AtkRate = m_AtkRate;
    prim->m_AtkType = m_AtkType;
    prim->m_OverlapAtkRate = m_OverlapAtkRate;
    prim->m_Flag.SetEntity(m_Flag.GetEntity());
    prim->m_Category = m_Category;
    prim->m_RootObj = m_RootObj;
    // The target starts without a recorded hit, whatever either attack had met.
    prim->m_Dmg.reset();
}
