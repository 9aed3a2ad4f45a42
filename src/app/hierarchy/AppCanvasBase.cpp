/*
 * Gives a UI canvas its camera, its layers and its roots for 3D objects. A derived canvas first
 * makes the camera from a blueprint; the stretch root and the render object depend on it and are
 * null without it. Registering a layer then hands the canvas's name, priority and camera to the
 * layer manager, and saves the camera's culling mask. SetDrawing relies on that mask to bring the
 * picture back.
 */
#include "app/hierarchy/AppCanvasBase.h"

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "framework/camera/vqViewPort.h"
#include "framework/gui/vqLayerManager.h"
#include "framework/object/vqSceneObject.h"
#include "ui/screen/AppUIArea.h"

bool AppCanvas::RegistLayer(Ref<SceneObject> obj, bool regist_first) {
    if (!obj) return false;

    auto& layers = vqGui::vqLayerManager::GetInstance();
    // With a camera the priority isn't given here but through SetSortOrder below, which needs the
    // hash that is read after registering.
    layers.Regist(m_canvas_name, m_cam ? 0 : m_canvas_priority, obj, m_cam);
    m_canvas_hash_code = layers.GetHash(m_canvas_name);
    if (m_cam) {
        // Read after Regist, so that any change which registering makes to the mask is included.
        m_culling_mask = m_cam->culling_mask;
        layers.SetSortOrder(m_canvas_hash_code, m_canvas_priority);
    }
    if (regist_first) obj->SetAsFirstSibling();
    return true;
}

void AppCanvas::AddRectTransform(Ref<SceneObject> obj, AppUIHelper::eRectTransformType type) {
    if (obj && !RectTransform::Of(obj)) AppUIHelper::SetRectTransformParam(obj->AddComponent<RectTransform>(), type);
}

bool AppCanvas::RegistMenuRoot(Ref<SceneObject> root, Ref<SceneObject> most, Ref<SceneObject> menu,
                               AppUIHelper::eRectTransformType rect_type, bool is_top) {
    if (!root || !menu) return false;

    // Sibling order is relative to the parent, so the menu has to be a child of the root before it
    // is moved.
    vqSceneObject::AddChild(root, menu);
    if (is_top) {
        menu->SetAsLastSibling();
        // Moved after the menu, so that it ends up last and stays in front.
        if (most) most->SetAsLastSibling();
    } else {
        menu->SetAsFirstSibling();
    }
    AppUIHelper::SetRectTransformParam(RectTransform::Of(menu), rect_type);
    return true;
}

void AppCanvas::Dispose() {
    // The object is reached through m_cam, so it has to be destroyed before the references are
    // cleared. With m_cam null, CreateCameraFrom can make a new camera.
    Destroy(GetCameraObject());
    m_cam = nullptr;
    m_cam_trans = nullptr;
}

Ref<SceneObject> AppCanvas::CreateKeptObject(std::string_view name) {
    const Ref<SceneObject> object = vqSceneObject::Create(std::string(name));
    object->KeepAcrossScenes();
    return object;
}

bool AppCanvas::CreateCameraFrom(std::string_view blueprint_path) {
    if (m_cam) return true;

    const Ref<SceneObject> object = Clone(Resources::Load<SceneObject>(blueprint_path));
    if (object) m_cam = object->GetComponent<Camera>();
    if (!m_cam) {
        // A blueprint without a camera component counts as a failure, and its copy must not stay
        // in the scene.
        Destroy(object);
        return false;
    }
    m_cam_trans = object->GetTransform();
    object->KeepAcrossScenes();
    return true;
}

Ref<SceneObject> AppCanvas::CreateStretchRoot(std::string_view name) const {
    if (!m_cam) return nullptr;

    const Ref<SceneObject> root = CreateKeptObject(name);
    // Heights of 1080 and 720 give a scale of 1.5.
    const float scale = vqViewPort::GetScreenHeight() / vqGui::vqLayerViewPort::GetScreenHeight();
    root->GetTransform()->SetWorldPose(m_cam_trans->GetLocalPosition(), m_cam_trans->GetLocalRotation(),
                                       Vector3::ONE * scale);
    return root;
}

Ref<SceneObject> AppCanvas::CreateRenderObject(std::string_view name) const {
    if (!m_cam) return nullptr;

    const Ref<SceneObject> object = CreateKeptObject(name);
    object->AddComponent<AppUICameraRenderTexture>()->Create(m_cam);
    return object;
}

void AppCanvas::FindCanvasAbove(Ref<SceneObject> layer) {
    m_canvas = layer->GetComponentInParent<Canvas>(true);
    m_canvas_rect = m_canvas ? RectTransform::Of(m_canvas->GetSceneObject()) : nullptr;
}

void AppCanvas::SetDrawing(bool draws) {
    if (!m_cam) return;
    // The camera stays active but draws and clears nothing, which leaves the picture beneath it
    // alone. m_culling_mask starts at 0 and is filled by RegistLayer, so a layer has to be
    // registered before drawing can be switched on again.
    m_cam->culling_mask = draws ? m_culling_mask : 0;
    m_cam->clear = draws ? Camera::Clear::Depth : Camera::Clear::Nothing;
}

Ref<SceneObject> AppCanvas::GetCameraObject() const {
    return m_cam ? m_cam->GetSceneObject() : nullptr;
}

void AppCanvas::SetCameraActive(bool active) const {
    if (m_cam) m_cam->GetSceneObject()->SetActive(active);
}
