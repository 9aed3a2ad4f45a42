#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/Layout.h"

REGISTER_TYPE(Canvas);

namespace {

void Walk(const SceneObject& object, UiContext context, const std::function<void(Graphic&, const UiContext&)>& visit) {
    Graphic* graphic = nullptr;
    for (const Ref<Component> component : object.GetAllComponents()) {
        auto* part = component->IsActiveAndEnabled() ? dynamic_cast<UiComponent*>(component.Get()) : nullptr;
        if (!part) continue;
        part->Affect(context);
        if (!graphic) graphic = part->AsGraphic();
    }

    if (graphic) {
        UiContext own = context;
        if (!graphic->maskable) own.clip.reset();
        visit(*graphic, own);
    }
    for (int i = 0; i < object.GetChildCount(); ++i) {
        if (object.GetChild(i)->IsActive()) Walk(*object.GetChild(i), context, visit);
    }
}

/// A graphic without an area of its own, such as a label that overflows, may reach anywhere.
bool MayShowThrough(const Rect& clip, const Graphic& graphic, const Camera* camera) {
    const Rect area = graphic.GetRectTransform()->GetScreenRect(camera);
    return area.IsEmpty() ? !clip.IsEmpty() : area.Overlaps(clip);
}

} // namespace

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("mode", &Canvas::m_mode);
    fields.Add("camera", &Canvas::m_camera);
    fields.Add("plane_distance", &Canvas::m_plane_distance);
    fields.Add("reference_size", &Canvas::m_reference_size);
    fields.Add("sorting_order", &Canvas::sorting_order);
    fields.Add("takes_pointer", &Canvas::takes_pointer);
}

void Canvas::UpdateAll() {
    ForEachActive<Canvas>([](Canvas& canvas) { canvas.Fit(); });
    LayoutDriver::ApplyAll();
}

std::vector<Ref<Canvas>> Canvas::GetAllFrontToBack() {
    std::vector<Ref<Canvas>> canvases = ActiveComponents<Canvas>();
    std::erase_if(canvases, [](Ref<Canvas> canvas) { return !canvas->IsOutermost(); });
    std::ranges::stable_sort(canvases, {}, [](Ref<Canvas> canvas) {
        const Ref<Camera> camera = canvas->GetCamera();
        return std::tuple(!camera, camera ? camera->depth : 0, canvas->sorting_order,
                          camera ? -canvas->m_plane_distance : 0);
    });
    std::ranges::reverse(canvases);
    return canvases;
}

void Canvas::SetMode(Mode mode) {
    m_mode = mode;
    Fit();
}

void Canvas::SetCamera(Ref<Camera> camera) {
    m_camera = camera;
    Fit();
}

void Canvas::SetPlaneDistance(float distance) {
    m_plane_distance = distance;
    Fit();
}

void Canvas::SetReferenceSize(Vector2 size) {
    m_reference_size = size;
    Fit();
}

float Canvas::GetScaleFactor() const {
    const Vector2 pixels = GetPixelSize();
    if (m_reference_size.x <= 0 || m_reference_size.y <= 0) return 1;
    return std::min(pixels.x / m_reference_size.x, pixels.y / m_reference_size.y);
}

void Canvas::VisitGraphics(const std::function<void(Graphic&, const UiContext&)>& visit) const {
    Walk(*GetSceneObject(), {.camera = GetCamera().Get(), .takes_pointer = takes_pointer}, visit);
}

void Canvas::Submit(DrawList& list) {
    const Camera* camera = list.GetCamera();
    const bool shown =
        m_mode == Mode::World ? camera && camera->Sees(GetSceneObject()->GetLayer()) : GetCamera() == camera;
    if (!shown || !IsOutermost()) return;

    const DrawList::Place place{sorting_order, GetTransform()->GetPosition()};
    VisitGraphics([&](Graphic& graphic, const UiContext& context) {
        if (!context.clip || MayShowThrough(*context.clip, graphic, context.camera))
            graphic.Submit(list, place, context);
    });
}

bool Canvas::IsOutermost() const {
    const Ref<SceneObject> parent = GetSceneObject()->GetParent();
    return !parent || !parent->GetComponentInParent<Canvas>(true);
}

Vector2 Canvas::GetPixelSize() const {
    const Rect view = GetCamera() ? m_camera->GetPixelRect() : Rect();
    return view.IsEmpty() ? Screen::SIZE : view.Size();
}

void Canvas::Fit() {
    if (m_mode == Mode::World || !IsOutermost()) return;

    RectTransform& transform = *RectTransform::Of(GetSceneObject());
    const Vector2 size = GetPixelSize() / GetScaleFactor();
    transform.SetAnchors({}, {});
    transform.SetPivot({0.5f, 0.5f});
    transform.SetSizeDelta(size);

    const Ref<Camera> camera = GetCamera();
    const float scale = camera ? camera->GetViewHeight(m_plane_distance) / size.y : GetScaleFactor();
    transform.SetWorldPose(
        camera ? camera->ViewportToWorldPoint({0.5f, 0.5f, m_plane_distance}) : ToVector3(Screen::SIZE / 2),
        camera ? camera->GetTransform()->GetRotation() : Quaternion::IDENTITY, Vector3::ONE * scale);
}
