/*
 * Loads two assets of camera curves and looks curves up in them by id, with a straight line as the
 * fallback. `Create` fills the shared instance when it is constructed, and the static getters read
 * from it. `GetCurve` joins the two halves: it asks the asset for the id and turns a null asset or
 * result into the line, so its callers need no null check.
 */
#include "anim/camera/AppCameraCurveManager.h"

#include "base/Singleton.h"
#include "engine/scene/Fields.h"
#include "framework/object/vqResource.h"

REGISTER_TYPE(AppCameraCurveScriptable);

namespace {

Curve MakeStraightLine() {
    // Both tangents equal the slope from (0, 0) to (1, 1), so the curve has no ease at either end.
    return Curve{.keys = {{.time = 0, .value = 0, .in_tangent = 1, .out_tangent = 1},
                          {.time = 1, .value = 1, .in_tangent = 1, .out_tangent = 1}}};
}

} // namespace

void AppCameraCurveScriptable::stCurve::Describe(Fields<stCurve>& fields) {
    fields.Add("ID", &stCurve::ID);
    fields.Add("Curve", &stCurve::Curve);
}

void AppCameraCurveScriptable::Describe(Fields<AppCameraCurveScriptable>& fields) {
    fields.Add("CurveList", &AppCameraCurveScriptable::CurveList);
}

const Curve* AppCameraCurveScriptable::FindCurve(int id) const {
    for (const stCurve& curve : CurveList) {
        // The search ends at the first match even if its curve is absent or has no keys; a later
        // entry with the same id is not tried. The pointer leads into `CurveList`, so changing the
        // list can invalidate it.
        if (curve.ID == id) return curve.Curve && !curve.Curve->keys.empty() ? &*curve.Curve : nullptr;
    }
    return nullptr;
}

AppCameraCurveScriptable::stCurve AppCameraCurveScriptable::CreateNewCurve() {
    return {.ID = 0, .Curve = MakeStraightLine()};
}

AppCameraCurveManager& AppCameraCurveManager::GetInstance() {
    return Singleton<AppCameraCurveManager>::Get();
}

void AppCameraCurveManager::Create() {
    for (const eCurveCategory category : {eCurveCategory::Sequence, eCurveCategory::System}) {
        m_curves.Add(category, vqResource::Load<AppCameraCurveScriptable>(GetAssetPath(category)));
    }
    m_liner_curve = MakeStraightLine();
}

std::string AppCameraCurveManager::GetAssetPath(eCurveCategory category) {
    // Every category but `Sequence` gets the system path, `Max` included.
    return category == eCurveCategory::Sequence ? "Camera/Curve" : "Camera/SystemCurve";
}

Ref<AppCameraCurveScriptable> AppCameraCurveManager::GetCurveAsset(eCurveCategory category) {
    return GetInstance().m_curves[category];
}

const Curve& AppCameraCurveManager::GetCurve(Ref<AppCameraCurveScriptable> asset, int id) {
    const Curve* curve = asset ? asset->FindCurve(id) : nullptr;
    return curve ? *curve : GetLinerCurve();
}

const Curve& AppCameraCurveManager::GetSequenceCurve(int id) {
    return GetCurve(GetCurveAsset(eCurveCategory::Sequence), id);
}

const Curve& AppCameraCurveManager::GetSystemCurve(int id) {
    return GetCurve(GetCurveAsset(eCurveCategory::System), id);
}

const Curve& AppCameraCurveManager::GetLinerCurve() {
    return GetInstance().m_liner_curve;
}
