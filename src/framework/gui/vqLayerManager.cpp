/*
 * Places UI objects on named canvases and works out the size in which those canvases are laid out.
 * Regist hashes the canvas name, makes the vqCanvas on first use and passes the object on under a
 * new handle; Delete later finds the canvas by that handle alone. A canvas turns itself on with
 * its first object and off when its last one is unregistered. The vqLayerViewPort functions supply
 * the reference size, which a canvas reads once, in its constructor.
 */
#include "framework/gui/vqLayerManager.h"

#include "base/Singleton.h"
#include "engine/ui/Canvas.h"
#include "framework/camera/vqViewPort.h"
#include "framework/gui/vqComponents.h"
#include "framework/vqEngine.h"

namespace vqGui {
namespace {

Vector2 GetScreenSize() {
    return {float(vqEngine::vqScreen::GetWidth()), float(vqEngine::vqScreen::GetHeight())};
}

/// The design height, at the screen's shape.
float GetWidenedWidth() {
    return GetScreenSize().x * vqViewPort::GetScreenHeight() / GetScreenSize().y;
}

} // namespace

// In full screen, Vertical keeps the design width and lets the height follow, and Horizone does
// the reverse. The percentage is a whole number, so 74 to 76 takes in ratios from 0.74 to just
// under 0.77: 2048 by 1536 gives 75.
vqLayerViewPort::eAspectScale vqLayerViewPort::GetAspectScale() {
    const float design_width = vqViewPort::GetScreenWidth();
    const int height_percent = vqEngine::vqScreen::GetHeight() * 100 / vqEngine::vqScreen::GetWidth();
    const bool about_four_to_three = height_percent >= 74 && height_percent <= 76;
    const bool too_narrow = vqViewPort::IsFullScreen() && GetWidenedWidth() < design_width;
    return design_width >= GetScreenSize().x || about_four_to_three || too_narrow ? eAspectScale::Vertical
                                                                                  : eAspectScale::Horizone;
}

// A design of 1280 by 720 on a full screen of 2160 by 1080 is Horizone and gives 2160 * 720 / 1080
// = 1440.
float vqLayerViewPort::GetScreenWidth() {
    const bool widens = vqViewPort::IsFullScreen() && GetAspectScale() != eAspectScale::Vertical;
    return widens ? GetWidenedWidth() : vqViewPort::GetScreenWidth();
}

// The same design on 1600 by 1200 is Vertical, at 75 percent, and gives 1200 * 1280 / 1600 = 960.
float vqLayerViewPort::GetScreenHeight() {
    const bool grows = vqViewPort::IsFullScreen() && GetAspectScale() == eAspectScale::Vertical;
    return grows ? GetScreenSize().y * vqViewPort::GetScreenWidth() / GetScreenSize().x : vqViewPort::GetScreenHeight();
}

// Negative once the width has been stretched: (1280 - 1440) / 2 = -80.
float vqLayerViewPort::GetScreenCorrectionHorizone() {
    return (vqViewPort::GetScreenWidth() - GetScreenWidth()) / 2;
}

float vqLayerViewPort::GetScreenCorrectionVertical() {
    return (vqViewPort::GetScreenHeight() - GetScreenHeight()) / 2;
}

vqCanvas::vqCanvas(Ref<SceneObject> parent_object, std::string canvas_name, Ref<Camera> camera)
    : m_canvas_object(vqSceneObject::Create(std::move(canvas_name))) {
    vqSceneObject::AddChild(parent_object, m_canvas_object);
    m_canvas = m_canvas_object->AddComponent<Canvas>();
    // Comes after AddComponent, as SetCamera returns early while m_canvas is null.
    SetCamera(camera);
    m_canvas->SetReferenceSize({vqLayerViewPort::GetScreenWidth(), vqLayerViewPort::GetScreenHeight()});
}

void vqCanvas::Release() {
    vqSceneObject::Delete(std::exchange(m_canvas_object, nullptr));
    m_info.Dispose();
}

void vqCanvas::SetCamera(Ref<Camera> camera) {
    if (!m_canvas) return;
    m_canvas->SetCamera(camera);
    m_canvas->SetMode(camera ? Canvas::Mode::Camera : Canvas::Mode::Overlay);
}

// The mode decides what the number means, so it has to be set again after SetCamera changes the
// mode. An overlay drops the fraction: 2.7 becomes 2.
void vqCanvas::SetSortOrder(float sort_order) {
    if (!m_canvas) return;
    if (m_canvas->GetMode() == Canvas::Mode::Camera) {
        m_canvas->SetPlaneDistance(sort_order);
    } else {
        m_canvas->sorting_order = static_cast<int>(sort_order);
    }
}

void vqCanvas::Regist(int64_t handle_id, Ref<SceneObject> object, float sort_order) {
    SetSortOrder(sort_order);
    // Tested before Add, so only the first object turns the canvas on; one that was hidden while
    // it holds objects stays hidden.
    if (m_info.GetCount() == 0) SetActive(true);

    // Read before the change of parent and written back after it, so the object has the same local
    // position under the canvas.
    const Vector3 position = vqSceneObject::GetLocalPosition(object);
    m_info.Add(handle_id, {object, vqSceneObject::GetComponent<vqRootComponent>(object)});
    vqSceneObject::AddChild(m_canvas_object, object);
    vqSceneObject::SetLocalPosition(object, position);
}

void vqCanvas::UnRegist(int64_t handle_id) {
    // The entry goes first, since a root's Release often asks for its own removal.
    const stProperty entry = m_info[handle_id];
    // A nested call for the same handle finds nothing to remove and ends here, so the root's
    // Release runs once.
    if (!m_info.Remove(handle_id)) return;
    if (entry.root) entry.root->Release();
    if (m_info.GetCount() == 0) SetActive(false);
}

void vqCanvas::Delete(int64_t handle_id) {
    // The object is looked up while its entry still exists; UnRegist then takes the entry out.
    vqSceneObject::Delete(m_info[handle_id].obj);
    UnRegist(handle_id);
}

vqLayerManager& vqLayerManager::GetInstance() {
    return Singleton<vqLayerManager>::Get();
}

void vqLayerManager::Release() {
    if (vqLayerManager* instance = Singleton<vqLayerManager>::Find()) instance->Dispose();
    Singleton<vqLayerManager>::Drop();
}

void vqLayerManager::OnConstructed() {
    m_object = GetResource<SceneObject>("vqFrameWork/vqUI/vqLayer");
    vqSceneObject::SetName(m_object, "vqLayer");
}

void vqLayerManager::Dispose() {
    for (const auto& canvas : m_canvas.GetValues()) canvas->Dispose();
    m_canvas.Dispose();
}

int64_t vqLayerManager::Regist(const std::string& canvas_name, float sort_order, Ref<SceneObject> object,
                               Ref<Camera> camera) {
    const int key = GetHash(canvas_name);
    if (!IsRegist(key)) m_canvas.Add(key, Make<vqCanvas>(m_object, canvas_name, camera));

    // Handles count up from 1 across all canvases and are not reused, so one handle never fits two
    // objects.
    const int64_t handle = ++m_handle_id;
    if (const auto canvas = m_canvas[key]) canvas->Regist(handle, object, sort_order);
    return handle;
}

void vqLayerManager::Delete(int64_t handle_id) {
    for (const auto& canvas : m_canvas.GetValues()) {
        // Stops at the first hit, and an unknown handle has no effect. An emptied canvas stays in
        // m_canvas for the next Regist.
        if (canvas->Contains(handle_id)) return canvas->Delete(handle_id);
    }
}

void vqLayerManager::SetActive(std::string_view canvas_name, bool active) {
    if (const auto canvas = m_canvas[GetHash(canvas_name)]) canvas->SetActive(active);
}

void vqLayerManager::SetCamera(int hash_code, Ref<Camera> camera) {
    if (const auto canvas = m_canvas[hash_code]) canvas->SetCamera(camera);
}

void vqLayerManager::SetSortOrder(int hash_code, float sort_order) {
    if (const auto canvas = m_canvas[hash_code]) canvas->SetSortOrder(sort_order);
}

} // namespace vqGui
