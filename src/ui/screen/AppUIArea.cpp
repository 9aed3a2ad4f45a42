/*
 * Gives UI objects their size once, on creation, and lets an image show a camera's picture. The
 * two area components differ only in the size they ask AppUIHelper for. The image owns its render
 * texture: Create replaces it, and OnDeleted destroys it.
 */
#include "ui/screen/AppUIArea.h"

#include "app/AppUIHelper.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

REGISTER_TYPE(AppUIArea);
REGISTER_TYPE(AppUIAreaSafe);

namespace {

void ApplyAreaOnce(Component& component, Vector2 size) {
    const Ref<RectTransform> rect = RectTransform::Of(component.GetSceneObject());
    if (!rect) return;
    AppUIHelper::SetRectTransformParam(rect, AppUIHelper::eRectTransformType::Center);
    rect->SetSizeDelta(size);
    // Only the component goes; the object keeps its size and is not adjusted again later.
    Destroy(&component);
}

} // namespace

Vector2 AppUIArea::GetSize(float width_base, float height_base) {
    const Vector2 size{std::ceil(width_base), std::ceil(height_base)};
    // 2436 x 1125 has a ratio of 2.17, cut to 2, so the width becomes 1125 / 9 * 16 = 2000. 1920 x
    // 1080 gives 1 and stays as it is.
    return {std::trunc(size.x / size.y) == 2 ? size.y / 9 * 16 : size.x, size.y};
}

void AppUIArea::OnCreate() {
    ApplyAreaOnce(*this, AppUIHelper::GetUIArea());
}

void AppUIAreaSafe::OnCreate() {
    ApplyAreaOnce(*this, AppUIHelper::GetUIAreaSafe());
}

void AppUICameraRenderTexture::Create(Ref<Camera> camera) {
    const Rect pixels = camera->GetPixelRect();
    Destroy(texture);
    texture = camera->target = RenderTexture::Create(int(pixels.width), int(pixels.height), RenderTexture::Depth::With);
}

void AppUICameraRenderTexture::OnDeleted() {
    Destroy(texture);
}
