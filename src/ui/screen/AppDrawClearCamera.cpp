/*
 * Makes a camera that starts disabled, is enabled when a pause begins and is disabled again at the
 * end of a frame after it.
 */
#include "ui/screen/AppDrawClearCamera.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

Ref<AppDrawClearCamera> AppDrawClearCamera::Create() {
    const Ref<SceneObject> object = SceneObject::Create("__ColorClearCamera");
    object->KeepAcrossScenes();

    const Ref<Camera> camera = object->AddComponent<Camera>();
    camera->depth = CLEAR_CAMERA_DEPTH;
    // With an empty mask no object is drawn; the camera only clears.
    camera->culling_mask = 0;
    camera->orthographic = true;
    camera->orthographic_size = camera->far_clip = 1;
    camera->SetEnabled(false);

    const auto control = object->AddComponent<AppDrawClearCamera>();
    control->m_camera = camera;
    return control;
}

void AppDrawClearCamera::OnPause(bool flag) {
    if (flag) return m_camera->SetEnabled(true);
    StartRoutine(Resume());
}

Routine AppDrawClearCamera::Resume() {
    // Keeps the camera on for the rest of this frame.
    co_yield EndOfFrame;
    m_camera->SetEnabled(false);
}
