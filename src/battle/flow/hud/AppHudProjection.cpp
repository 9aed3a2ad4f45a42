/*
 * Takes a world point to the screen through the battle camera, then from the screen into the
 * layer's own space.
 */
#include "battle/flow/hud/AppHudProjection.h"

#include "app/hierarchy/AppHierarchy.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

std::optional<Vector3> ProjectToHud(Vector3 world, Ref<Transform> layer) {
    const Ref<Camera> camera = AppHierarchy::GetBattleCamera();
    const Ref<RectTransform> rect = layer.As<RectTransform>();
    if (!camera || !rect) return std::nullopt;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Ref<Camera> canvas_camera = AppHierarchy::GetCanvasCamera(AppHierarchy::eCanvasType::TopMost);
    // The layer is read through its canvas's camera, not the battle camera that made the screen
    // point.
    const std::optional<Vector2> local = rect->ScreenToLocal({screen.x, screen.y}, canvas_camera.Get());
    if (!local) return std::nullopt;
    return Vector3{local->x, local->y, 0};
}
