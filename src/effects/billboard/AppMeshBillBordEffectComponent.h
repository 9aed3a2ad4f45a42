#pragma once

#include "effects/components/AppEffectComponentBase.h"

class Camera;

/// Turns every particle of the flat-piece particle system beside it to face away from a target, the battle camera
/// unless it is given another, just before each camera draws. Its renderer faces `Own`.
class AppMeshBillBordEffectComponent : public AppEffectComponentBase {
public:
    static void Describe(Fields<AppMeshBillBordEffectComponent>& fields);

    void Initialize() override;
    void BillBordToCamera(Ref<Transform> target_transform);

    bool GetIsEnableBillBord() const { return m_billbord_enable; }
    void SetIsEnableBillBord(bool billbord_enable) { m_billbord_enable = billbord_enable; }
    Ref<Transform> GetBillBordTarget() const { return m_billbord_target; }
    void SetBillBordTarget(Ref<Transform> billbord_target) { m_billbord_target = billbord_target; }

    /// Added to each piece's turn; only x and y are used.
    Vector3 ModelAngle;

protected:
    void OnActivate() override;
    void OnDeactivate() override;
    void OnDeleted() override;

private:
    void OnWillRenderObject(const Camera& camera);

    bool m_billbord_enable = true;
    Ref<Transform> m_billbord_target;
};
