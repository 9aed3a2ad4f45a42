/*
 * Manages the data that two stage components carry: flags, end points and gimmick values on one,
 * and a connect record that takes its place from the transform on the other. The setters for
 * material and gimmick type share one bit helper, while attributes are left to ObjectParam itself.
 * Initialize and Copy_Serialize fill separate fields, so neither overwrites what the other has
 * set.
 */
#include "battle/stage/AppStageObjectComponent.h"

#include "battle/stage/AppStageObject.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Transform.h"

REGISTER_TYPE(AppStageObjectComponent);
REGISTER_TYPE(AppStageObjectListConnectComponent);

namespace {

// `bit` is a mask, not a bit number, and the other bits are kept: WithBit(5, 4, false) gives 1 and
// WithBit(1, 4, true) gives 5.
int32_t WithBit(int32_t bits, int32_t bit, bool on) {
    return on ? bits | bit : bits & ~bit;
}

} // namespace

void AppStageObjectComponent::Describe(Fields<AppStageObjectComponent>& fields) {
    fields.Add("LeftPoint", &AppStageObjectComponent::LeftPoint);
    fields.Add("RightPoint", &AppStageObjectComponent::RightPoint);
    fields.Add("ObjectParam", &AppStageObjectComponent::ObjectParam);
    fields.Add("At_Damage", &AppStageObjectComponent::At_Damage);
    fields.Add("At_Dmg_AtkType", &AppStageObjectComponent::At_Dmg_AtkType);
    fields.Add("At_Fall_Time", &AppStageObjectComponent::At_Fall_Time);
}

void AppStageObjectComponent::Initialize(int /*owner_id*/, const AppStage::stGimmickParam& prm) {
    At_Damage = 0;
    At_Dmg_AtkType = prm.dmg_atktype;
    At_Fall_Time = prm.fall_time;
    AppStageObject::SetUpMaterial(GetSceneObject());
}

void AppStageObjectComponent::Reset() {
    LeftPoint = RightPoint = Vector3::ZERO;
    ObjectParam.Clear();
    At_Damage = 0;
    At_Dmg_AtkType = AppStage::DEFAULT_DMG_ATKTYPE;
    At_Fall_Time = -1;
}

// The three At_ values are not taken over; they keep what Initialize or Reset gave them.
void AppStageObjectComponent::Copy_Serialize(const AppStageObjectComponent* component) {
    if (!component) return;
    LeftPoint = component->LeftPoint;
    RightPoint = component->RightPoint;
    ObjectParam = component->ObjectParam;
}

void AppStageObjectComponent::SetMaterial(AppStage::eMaterial mat, bool on) {
    ObjectParam.Material = WithBit(ObjectParam.Material, AppStage::Bit(mat), on);
}

void AppStageObjectComponent::SetAttribute(AppStage::eAttribute at, bool on) {
    on ? ObjectParam.OnAttribute(at) : ObjectParam.OffAttribute(at);
}

void AppStageObjectComponent::SetGimmickType(AppStage::eGimmickType gmk, bool on) {
    ObjectParam.At_GimmcikType = WithBit(ObjectParam.At_GimmcikType, AppStage::Bit(gmk), on);
}

// The scale goes on before the position is added: at position (10, 0, 0) with scale (2, 2, 2), the
// local point (-3, 1, 0) becomes (4, 2, 0). Only the local scale counts, not that of a parent.
Vector3 AppStageObjectComponent::CalcPoint(Vector3 local) const {
    const Ref<Transform> transform = GetTransform();
    return transform->GetPosition() + Scale(local, transform->GetLocalScale());
}

void AppStageObjectListConnectComponent::Describe(Fields<AppStageObjectListConnectComponent>& fields) {
    fields.Add("m_ConnectParam", &AppStageObjectListConnectComponent::m_ConnectParam);
}

// The scale is not recorded, although Reset sets it back as well.
void AppStageObjectListConnectComponent::SetTransformToParam() {
    const Ref<Transform> transform = GetTransform();
    m_ConnectParam.pos = transform->GetPosition();
    m_ConnectParam.rot = transform->GetRotation();
}

void AppStageObjectListConnectComponent::Reset() {
    m_ConnectParam.Clear();
    const Ref<Transform> transform = GetTransform();
    transform->SetPosition(Vector3::ZERO);
    transform->SetRotation(Quaternion::IDENTITY);
    transform->SetLocalScale(Vector3::ONE);
}
