/*
 * Holds one danger shape together with its age. Start has CreatePrim place the shape and then lets
 * the timer run. Clear drops the shape and stops the timer but keeps owner_id, so the area can be
 * started again for the same side.
 */
#include "battle/cpu/AppCpuWarnArea.h"

namespace AppCpu {

void AppWarnArea::Initialize() {
    owner_id = NO_OWNER;
    time = std::make_shared<AppTimer>();
    time->Initialize(vqSpeedRate::eType::Enemy);
    Clear();
}

void AppWarnArea::Clear() {
    dmg_owner_id = NO_OWNER;
    if (prim) prim->Dispose();
    prim.reset();
    radius = 0;
    length = 0;
    level = eAreaLevel::Safe;
    type = eAreaType::None;
    if (time) time->Clear(false);
}

void AppWarnArea::Dispose() {
    vqBase::Dispose();
    if (time) time->Dispose();
    time.reset();
}

void AppWarnArea::Start(eAreaType t, Vector3 p, float r, Vector3 dir) {
    CreatePrim(p, r, dir);
    type = t;
    if (level == eAreaLevel::Safe) level = eAreaLevel::Warning;
    if (time) time->SetExec(true);
}

void AppWarnArea::CreatePrim(Vector3 p, float r, Vector3 dir) {
    const float len = dir.Length();
    // A capsule needs a direction with length: (3, 0, 4) disposes a present sphere and builds a
    // capsule of length 5.
    const bool fits = prim && (prim->getPrimType() == AppPrimitive::PrimitiveType::Sphere ? len == 0 : len > 0);
    if (fits) {
        prim->SetPos(p);
        prim->SetRange(r);
        prim->SetDir(dir);
    } else {
        if (prim) prim->Dispose();
        if (len > 0) {
            prim = std::make_shared<AppCapsule>(p, dir, r, len);
        } else {
            prim = std::make_shared<AppSphere>(p, r);
        }
    }
    radius = r;
    length = len;
}

Vector3 AppWarnArea::GetCenterPos() const {
    if (!prim) return Vector3::ZERO;
    // Half the direction leads from the capsule's position to its middle.
    if (prim->getPrimType() == AppPrimitive::PrimitiveType::Capsule) return prim->GetPos() + prim->GetDir() * 0.5f;
    return prim->GetPos();
}

} // namespace AppCpu
