/*
 * Picks the design size that suits the screen best and works out the part of the screen it is
 * letterboxed into. The sizes come from an asset, whose other methods edit its arrays. The
 * constructor of vqViewPort does the choosing, and the static getters read the result from one
 * shared instance. The screen helpers use the same idea of one scale for both axes and equal bars
 * on opposite sides.
 */
#include "framework/camera/vqViewPort.h"

#include "base/Singleton.h"
#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Fields.h"
#include "framework/util/vqUtillity.h"

REGISTER_TYPE(vqViewPortScriptable);

namespace {

using Aspects = Array<vqViewPortScriptable::AspectData>;

Aspects LoadAspects() {
    const auto settings = Resources::Load<vqViewPortScriptable>("vqFrameWork/vqViewPort/vqViewPort");
    // Without the asset, or without an entry for this platform, there are no aspects to choose
    // from.
    return settings ? settings->GetAspects(vqViewPortScriptable::eType::Mobile) : nullptr;
}

// The smaller ratio makes the content fit in both directions, and the rest is split evenly.
// Content of 100 by 100 in a frame of 400 by 200 gets a scale of 2 and an offset of 100 and 0.
struct Letterbox {
    Letterbox(Vector2 content, Vector2 frame)
        : scale(std::min(frame.x / content.x, frame.y / content.y)), offset((frame - content * scale) / 2) {}

    float scale;
    Vector2 offset;
};

} // namespace

void vqViewPortScriptable::AspectData::Describe(Fields<AspectData>& fields) {
    fields.Add("DEFAULT", &AspectData::DEFAULT);
    fields.Add("ASPECT", &AspectData::ASPECT);
    fields.Add("FULL_SCREEN", &AspectData::FULL_SCREEN);
}

void vqViewPortScriptable::PlatForm::Describe(Fields<PlatForm>& fields) {
    fields.Add("PLATFORM_TYPE", &PlatForm::PLATFORM_TYPE);
    fields.Add("ASPECTS", &PlatForm::ASPECTS);
}

void vqViewPortScriptable::PlatForm::Create() {
    // The new aspect is the default only if the array was empty before.
    ASPECTS = vqUtillity::ArrayMerge(ASPECTS, Aspects{{.DEFAULT = ASPECTS.Length() == 0}});
}

void vqViewPortScriptable::PlatForm::ChangeDefaultFlag(int index) {
    // Flags are only cleared, never set, so the aspect at `index` keeps the one it had.
    for (int i = 0; i < ASPECTS.Length(); ++i) ASPECTS[i].DEFAULT = ASPECTS[i].DEFAULT && i == index;
}

void vqViewPortScriptable::PlatForm::Up(int index) {
    vqUtillity::Up(index, ASPECTS);
}

void vqViewPortScriptable::PlatForm::Down(int index) {
    vqUtillity::Down(index, ASPECTS);
}

void vqViewPortScriptable::PlatForm::Delete(int index) {
    ASPECTS = vqUtillity::Delete(index, ASPECTS);
}

void vqViewPortScriptable::Describe(Fields<vqViewPortScriptable>& fields) {
    fields.Add("PLATFORMS", &vqViewPortScriptable::PLATFORMS);
}

Aspects vqViewPortScriptable::GetAspects(eType type) const {
    // If a platform is listed twice, its first entry counts.
    const auto platform = std::ranges::find(PLATFORMS, type, &PlatForm::PLATFORM_TYPE);
    return platform == PLATFORMS.end() ? nullptr : platform->ASPECTS;
}

void vqViewPortScriptable::Create() {
    PLATFORMS = vqUtillity::ArrayMerge(PLATFORMS, Array<PlatForm>(1));
}

void vqViewPortScriptable::Up(int index) {
    vqUtillity::Up(index, PLATFORMS);
}

void vqViewPortScriptable::Down(int index) {
    vqUtillity::Down(index, PLATFORMS);
}

void vqViewPortScriptable::Delete(int index) {
    PLATFORMS = vqUtillity::Delete(index, PLATFORMS);
}

const vqViewPort& vqViewPort::Get() {
    return Singleton<vqViewPort>::Get();
}

vqViewPort::vqViewPort() : vqViewPort(LoadAspects(), Screen::SIZE) {}

// Both sizes start as that of the screen, which remains if there are no aspects. The type has to
// be chosen first, since the rectangle is computed from it.
vqViewPort::vqViewPort(const Aspects& aspects, Vector2 screen) : m_aspect{.ASPECT = screen}, m_default_aspcect(screen) {
    SetViewPortType(aspects, screen);
    SetViewPort(screen);
}

void vqViewPort::SetViewPortType(const Aspects& aspects, Vector2 screen) {
    const auto misfit = [&](const auto& aspect) {
        // The difference between the scales along the two axes. On a screen of 1920 by 1080 it is
        // 0 for 960 by 540 and 0.3125 for 960 by 640. Among equals the first aspect wins.
        return std::abs(screen.x / aspect.ASPECT.x - screen.y / aspect.ASPECT.y);
    };
    if (aspects.Length() > 0) m_aspect = *std::ranges::min_element(aspects, {}, misfit);
    for (const auto& aspect : aspects) {
        // The default is independent of the size chosen above; if several are flagged, the last
        // one counts.
        if (aspect.DEFAULT) m_default_aspcect = aspect.ASPECT;
    }
}

void vqViewPort::SetViewPort(Vector2 screen) {
    const float screen_shape = m_aspect.ASPECT.y * screen.x;
    const float design_shape = m_aspect.ASPECT.x * screen.y;
    // Keeps the full rectangle and avoids a division by zero.
    if (screen_shape <= 0 || design_shape <= 0) return;
    // Multiplying crosswise compares the proportions. A design of 500 by 1000 on a screen of 1000
    // by 1000 takes half the width and the full height, so the rectangle starts at 0.25.
    const Vector2 size =
        screen_shape < design_shape ? Vector2{1, screen_shape / design_shape} : Vector2{design_shape / screen_shape, 1};
    m_rect = {(1 - size.x) / 2, (1 - size.y) / 2, size.x, size.y};
}

Rect vqScreenHelper::GetStretchedMargins(float application_screen_width, float application_screen_height,
                                         float viewport_width, float viewport_height, Rect margins) {
    const auto [scale, offset] =
        Letterbox({viewport_width, viewport_height}, {application_screen_width, application_screen_height});
    // `width` and `height` hold the right and bottom margins. They take the same offset as left
    // and top, because opposite bars are equally wide.
    return {scale * margins.x + offset.x, scale * margins.y + offset.y, scale * margins.width + offset.x,
            scale * margins.height + offset.y};
}

Vector3 vqScreenHelper::GetPositionToScreen(Ref<Camera> camera, Vector3 world_position) {
    if (!camera) return world_position;
    const Vector3 point = camera->WorldToViewportPoint(world_position);
    // The middle of the viewport is 0.5, so at a design width of 960 a point at 0.75 lies at 240.
    // The depth is passed on unscaled.
    return {(point.x - 0.5f) * vqViewPort::GetScreenWidth(), (point.y - 0.5f) * vqViewPort::GetScreenHeight(), point.z};
}

Matrix4 vqScreenHelper::GetScreenMatrix(float width, float height) {
    const auto [scale, offset] = Letterbox({width, height}, Screen::SIZE);
    return Matrix4::Compose(ToVector3(offset), {}, {scale, scale, 1});
}
