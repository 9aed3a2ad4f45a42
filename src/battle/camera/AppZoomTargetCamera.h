#pragma once

#include <cstdint>
#include <memory>

#include "anim/camera/AppCameraZoom.h"
#include "framework/vqBase.h"

/// A camera that fighters' animation sequences can ask for a close-up. It holds the engine camera, the pose that a zoom
/// starts from and returns to, and the zoom that blends between them.
class AppZoomTargetCamera : public vqBase, public AppCameraZoom::iZoomTargetCamera {
public:
    using stCameraValue = AppCameraZoom::stCameraValue;

    void Dispose() override;

    Ref<Camera> GetCamera() const override { return m_camera; }
    Ref<Transform> GetCameraTransform() const override { return m_camera_trm; }
    stCameraValue GetCameraValue() const override { return m_zoom_blend_value; }

    /// Clears the pose and binds a new zoom to this camera.
    virtual void Initialize();
    virtual void CancelZoomInImmediate();

    void StartZoomIn(const stSeqParam_CameraZoomIn& param, Ref<Transform> target_trans, Ref<Transform> area_check_trans,
                     int64_t id);
    void StartZoomOut(const stSeqParam_CameraZoomOut& param);
    /// Only the zoom-in of that requester.
    void CancelZoomIn(int64_t id);

protected:
    Ref<Camera> m_camera;
    Ref<Transform> m_camera_trm;
    stCameraValue m_zoom_blend_value;
    std::shared_ptr<AppCameraZoom> m_camera_zoom;
};
