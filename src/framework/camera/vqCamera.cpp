/*
 * Builds cameras on scene objects and fits them to the view port. The 2D and 3D cameras let the
 * base find or add the Camera, then set its projection and attach a component whose OnCreate sets
 * the viewport.
 */
#include "framework/camera/vqCamera.h"

#include "framework/camera/vqViewPort.h"

REGISTER_TYPE(vqCamera2DComponent);
REGISTER_TYPE(vqCamera3DComponent);

void vqCameraComponentBase::OnCreate() {
    m_camera = GetSceneObject()->GetOrAddComponent<Camera>();
    m_camera->viewport = vqViewPort::IsFullScreen() ? Rect{0, 0, 1, 1} : vqViewPort::GetViewPortRect();
}

void vqCameraComponentBase::OnDeleted() {
    vqScriptBase::OnDeleted();
    m_camera = nullptr;
}

void vqCameraBase::Create(const std::string& object_name) {
    // This call is virtual, so a 2D camera created by name gets its own setup too.
    Create(vqSceneObject::Create(object_name));
}

void vqCameraBase::Create(Ref<SceneObject> object) {
    m_game_object = object;
    m_camera = object->GetOrAddComponent<Camera>();
}

void vqCameraBase::Dispose() {
    m_camera = nullptr;
    vqSceneObject::Delete(std::exchange(m_game_object, nullptr));
}

void vqCamera2D::Create(Ref<SceneObject> object) {
    vqCameraBase::Create(object);
    m_camera->orthographic = true;
    m_camera->orthographic_size = 1;
    object->GetOrAddComponent<vqCamera2DComponent>();
}

void vqCamera3D::Create(const std::string& object_name) {
    vqCameraBase::Create(object_name);
    m_camera->orthographic = false;
    m_game_object->AddComponent<vqCamera3DComponent>();
}
