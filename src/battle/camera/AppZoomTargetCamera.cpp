/*
 * Passes close-up requests on to a zoom object that exists between Initialize and Dispose. Outside
 * that span the requests do nothing.
 */
#include "battle/camera/AppZoomTargetCamera.h"

void AppZoomTargetCamera::Dispose() {
    vqBase::Dispose();
    if (m_camera_zoom) m_camera_zoom->Dispose();
    // With the pointer gone, a late request, such as a sequence cancelling its zoom-in, ends at
    // the null check instead of reaching a disposed zoom.
    m_camera_zoom = nullptr;
}

void AppZoomTargetCamera::Initialize() {
    // Cleared before the zoom is made, since the zoom is bound to this camera and can read the
    // pose through it.
    m_zoom_blend_value = {};
    m_camera_zoom = Make<AppCameraZoom>(*this);
    m_camera_zoom->Initialize();
}

void AppZoomTargetCamera::CancelZoomInImmediate() {
    if (m_camera_zoom) m_camera_zoom->CancelZoomInImmediate();
}

void AppZoomTargetCamera::StartZoomIn(const stSeqParam_CameraZoomIn& param, Ref<Transform> target_trans,
                                      Ref<Transform> area_check_trans, int64_t id) {
    if (m_camera_zoom) m_camera_zoom->StartZoomIn(param, target_trans, area_check_trans, id);
}

void AppZoomTargetCamera::StartZoomOut(const stSeqParam_CameraZoomOut& param) {
    if (m_camera_zoom) m_camera_zoom->StartZoomOut(param);
}

void AppZoomTargetCamera::CancelZoomIn(int64_t id) {
    if (m_camera_zoom) m_camera_zoom->CancelZoomIn(id);
}
