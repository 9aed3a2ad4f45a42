#pragma once

#include "effects/components/AppEffectComponentBase.h"

/// Tilts its object about the horizontal axis toward the battle camera's side, by a share of the full tilt, on top of
/// its parent's rotation. It knows its parent from one frame after it is enabled.
class AppVerticalBillBoradComponent : public AppEffectTaskComponentBase {
public:
    static void Describe(Fields<AppVerticalBillBoradComponent>& fields);

    void SetUp() override;
    void LateExecution(float delta_time) override;

    float Rate = 1;

protected:
    void OnActivate() override;

private:
    Routine RotateLoacal();

    Ref<Transform> m_camera_trans;
    Ref<Transform> m_parent_trans;
    Quaternion m_own_quat;
    Quaternion m_offset_quat;
};
