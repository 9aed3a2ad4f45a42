/*
 * Computes a camera pose that glides to a point near a target, holds there and glides back.
 * `Execution` advances the timer and moves the state from zoom-in through wait and zoom-out to
 * disabled, while `BlendZoomValue` turns the state and `m_alpha` into a pose for its caller. The
 * starts and cancels change the same state from outside, and `BlendZoomValue` may also cancel when
 * the checked transform leaves the battle area. Within each glide `m_alpha` runs from 0 to 1 and
 * is the input of that glide's curve.
 */
#include "anim/camera/AppCameraZoom.h"

#include <cmath>

#include "anim/camera/AppCameraCurveManager.h"
#include "app/hierarchy/AppHierarchy.h"
#include "battle/core/AppBattleConstantParam.h"
#include "battle/core/AppBattleManager.h"
#include "engine/math/Scalar.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace {

using stCameraValue = AppCameraZoom::stCameraValue;

constexpr float NO_RECT_WIDTH = 1000;

float WidthOr(Ref<RectTransform> rect, float fallback) {
    return rect ? rect->GetRect().width : fallback;
}

float Lerp01(float a, float b, float t) {
    // The clamp cuts off a curve's overshoot: a value of 1.2 gives exactly `b`.
    return a + (b - a) * Clamp(t, 0.0f, 1.0f);
}

Vector3 Lerp01(Vector3 a, Vector3 b, float t) {
    return {Lerp01(a.x, b.x, t), Lerp01(a.y, b.y, t), Lerp01(a.z, b.z, t)};
}

/// The pose `t` of the way from `from` to `to`, whose points are offsets from `bone`.
stCameraValue Toward(const stCameraValue& from, const stCameraValue& to, Vector3 bone, float t) {
    return {.LookAt = Lerp01(from.LookAt, to.LookAt + bone, t),
            .LookFrom = Lerp01(from.LookFrom, to.LookFrom + bone, t),
            .FieldOfView = Lerp01(from.FieldOfView, to.FieldOfView, t)};
}

} // namespace

AppCameraZoom::AppCameraZoom(iZoomTargetCamera& target) : m_target_camera(target) {
    CalcConstantParam();
}

void AppCameraZoom::CalcConstantParam() {
    // With both rects missing, the equal fallbacks give a ratio of 1, which is the full width.
    const float safe = WidthOr(AppHierarchy::GetTopMostMenuRootSafeRectTrans(), NO_RECT_WIDTH);
    const float full = WidthOr(AppHierarchy::GetTopMostMenuRootFullRangeTrans(), NO_RECT_WIDTH);
    const float ratio = full > 0 ? safe / full : 1;
    // Menus have no battle: their zooms keep to the screen and can be cancelled at once.
    const std::shared_ptr<AppBattleConstantParam> constants = AppBattleManager::GetConstantParam();
    const float margin = constants ? constants->zoom_battle_area_height_margin : 0;
    m_zoom_cancel_time = constants ? constants->zoom_cancel_time : 0;
    // Viewport coordinates run from 0 to 1 across the screen, so a margin of 0.1 lets the area
    // reach from -0.1 to 1.1 in height.
    m_limit_ru_viewport_point = {ratio, 1 + margin};
    m_limit_ld_viewport_point = {1 - ratio, -margin};
}

void AppCameraZoom::Dispose() {
    vqBase::Dispose();
    m_target_trans = nullptr;
}

float AppCameraZoom::Progress(float timer, float duration) {
    // A duration of zero would divide by zero. Instead such a glide stays at 0 until time has
    // passed, then is complete at the first step.
    if (duration > 0) return timer / duration;
    return timer > 0 ? 1.0f : 0.0f;
}

void AppCameraZoom::Execution(float dt) {
    switch (m_state) {
        case eState::ZoomIn:
            m_timer += dt;
            m_alpha = Progress(m_timer, m_zoom_in_param.zoom_in_time);
            if (m_alpha >= 1) {
                // The timer now measures the hold; time beyond the end of the glide is not carried
                // into it.
                m_timer = 0;
                m_alpha = 1;
                m_state = eState::ZoomWait;
            }
            break;
        case eState::ZoomWait:
            // A hold without its own end lasts until a zoom-out or a cancel comes.
            if (m_zoom_in_param.no_zoom_out) break;
            m_alpha = 1;
            m_timer += dt;
            if (m_timer > m_zoom_in_param.zoom_time) {
                stSeqParam_CameraZoomOut out;
                out.zoom_out_time = m_zoom_in_param.zoom_out_time;
                out.zoom_out_id = m_zoom_in_param.zoom_out_id;
                // This switches the state and resets the timer and `m_alpha`, so the zoom-out
                // first advances on the next call.
                StartZoomOut(out);
            }
            break;
        case eState::ZoomOut:
            m_timer += dt;
            m_alpha = Progress(m_timer, m_zoom_out_param.zoom_out_time);
            if (m_alpha >= 1) {
                m_timer = 0;
                m_alpha = 0;
                m_state = eState::Disable;
                m_is_blending_zoom_and_zoom = false;
            }
            break;
        default: break;
    }
}

void AppCameraZoom::StartZoomIn(const stSeqParam_CameraZoomIn& param, Ref<Transform> target_trans,
                                Ref<Transform> area_check_trans, int64_t id) {
    // A zoom that starts over another starts from what is shown now.
    m_is_blending_zoom_and_zoom = m_state != eState::Disable;
    if (m_is_blending_zoom_and_zoom) m_blend_value_zoom_and_zoom = m_target_camera.GetCameraValue();
    // Set only after the test above, which needs the state of the zoom being replaced.
    m_state = eState::ZoomIn;
    m_timer = 0;
    m_alpha = 0;
    m_zoom_in_param = param;
    m_zoom_in_curve = AppCameraCurveManager::GetSequenceCurve(param.zoom_in_id);
    m_reqested_character_uniq_id = id;
    m_target_trans = target_trans;
    // Needs the new `m_target_trans`; a null one gives the origin, so the pose's points then count
    // as world positions.
    SyncBonePos();
    m_area_check_trans = area_check_trans;

    const Ref<Camera> camera = m_target_camera.GetCamera();
    const Ref<Transform> camera_trans = m_target_camera.GetCameraTransform();
    // The zoom has already begun here; a missing camera only leaves the area limits as they were.
    if (!camera || !camera_trans) return;
    // The limits are taken on the plane z = 0: a camera at z = -10 gives a depth of 10.
    const float depth = -camera_trans->GetPosition().z;
    m_limit_ru = camera->ViewportToWorldPoint({m_limit_ru_viewport_point.x, m_limit_ru_viewport_point.y, depth});
    m_limit_ld = camera->ViewportToWorldPoint({m_limit_ld_viewport_point.x, m_limit_ld_viewport_point.y, depth});
}

void AppCameraZoom::StartZoomOut(const stSeqParam_CameraZoomOut& param) {
    StartZoomOut(param, AppCameraCurveManager::GetSequenceCurve(param.zoom_out_id));
}

void AppCameraZoom::StartZoomOut(const stSeqParam_CameraZoomOut& param, const Curve& curve) {
    m_is_blending_zoom_and_zoom = false;
    // Only a running or held zoom-in can turn back. A second call during a zoom-out leaves its
    // curve, time and progress alone.
    if (m_state != eState::ZoomIn && m_state != eState::ZoomWait) return;
    // Must come while `m_alpha` and the zoom-in curve still describe the pose reached; it then
    // resets `m_alpha` and the timer.
    OnZoomEnd();
    m_zoom_out_curve = curve;
    m_zoom_out_param.zoom_out_time = param.zoom_out_time;
    m_zoom_out_param.zoom_out_id = param.zoom_out_id;
}

// Ends the zoom with no glide back: the next `BlendZoomValue` returns the target camera's own
// pose.
void AppCameraZoom::SetDisable() {
    m_timer = 0;
    m_alpha = 0;
    m_state = eState::Disable;
    m_is_blending_zoom_and_zoom = false;
}

void AppCameraZoom::CancelZoomIn(int64_t id) {
    const bool held = m_state == eState::ZoomIn || m_state == eState::ZoomWait;
    // Only a hold without its own end is cancelled by id, and only by the id that started the
    // latest zoom; a timed one runs its course.
    if (id == m_reqested_character_uniq_id && held && m_zoom_in_param.no_zoom_out) CancelZoomIn();
}

void AppCameraZoom::CancelZoomIn() {
    stSeqParam_CameraZoomOut out;
    out.zoom_out_time = m_zoom_cancel_time;
    out.zoom_out_id = 0;
    // The curve is passed directly, so id 0 is only recorded and never looked up.
    StartZoomOut(out, AppCameraCurveManager::GetLinerCurve());
}

void AppCameraZoom::SyncBonePos() {
    m_current_bone_pos = m_target_trans ? m_target_trans->GetPosition() : Vector3::ZERO;
}

stCameraValue AppCameraZoom::GetBasePose() const {
    return m_is_blending_zoom_and_zoom ? m_blend_value_zoom_and_zoom : m_target_camera.GetCameraValue();
}

stCameraValue AppCameraZoom::BlendZoomValue() {
    const bool follows = m_zoom_in_param.use_bone_follow;
    // A zoom-in tracks the bone even without `use_bone_follow`; afterwards the last position stays
    // frozen unless that flag is set.
    if (m_state == eState::ZoomIn || ((m_state == eState::ZoomWait || m_state == eState::ZoomOut) && follows)) {
        SyncBonePos();
    }
    const stCameraValue base = GetBasePose();
    switch (m_state) {
        case eState::ZoomIn:
        case eState::ZoomWait: {
            const stCameraValue pose =
                Toward(base, m_zoom_in_param.camera_value, m_current_bone_pos, m_zoom_in_curve.Evaluate(m_alpha));
            // Checked after the pose is computed, because a cancel resets `m_alpha` to 0 and the
            // pose would fall back to `base`. The zoom-out shows from the next call.
            CeckBattleArea();
            return pose;
        }
        case eState::ZoomOut: {
            const float c = m_zoom_out_curve.Evaluate(m_alpha);
            const Vector3 bone = m_current_bone_pos;
            // The end point is read anew each call, so the glide lands on the target camera even
            // if that moves meanwhile.
            return {.LookAt = Lerp01(m_zoom_end.LookAt + bone, base.LookAt, c),
                    .LookFrom = Lerp01(m_zoom_end.LookFrom + bone, base.LookFrom, c),
                    .FieldOfView = Lerp01(m_zoom_end.FieldOfView, base.FieldOfView, c)};
        }
        default: return base;
    }
}

void AppCameraZoom::OnZoomEnd() {
    // For example, a reached x of 5 with the bone at 3 is stored as 2; if the bone moves to 4, the
    // zoom-out starts from 6.
    const stCameraValue reached = Toward(m_target_camera.GetCameraValue(), m_zoom_in_param.camera_value,
                                         m_current_bone_pos, m_zoom_in_curve.Evaluate(m_alpha));
    // Kept relative to the bone, so that a zoom-out that follows it starts where the zoom-in stopped.
    m_zoom_end = {.LookAt = reached.LookAt - m_current_bone_pos,
                  .LookFrom = reached.LookFrom - m_current_bone_pos,
                  .FieldOfView = reached.FieldOfView};
    m_state = eState::ZoomOut;
    m_alpha = 0;
    m_timer = 0;
}

void AppCameraZoom::CeckBattleArea() {
    if (!m_area_check_trans) return;
    const Vector3 p = m_area_check_trans->GetPosition();
    const Vector2 half = PLAYER_SIZE_HALF;
    // The whole box around the position must lie strictly within the limits: with a left limit of
    // -5 and a half width of 0.5, an x of -4.5 already cancels. The limits date from `StartZoomIn`
    // and do not follow the camera.
    const bool inside = m_limit_ld.x < p.x - half.x && p.x + half.x < m_limit_ru.x && m_limit_ld.y < p.y - half.y &&
                        p.y + half.y < m_limit_ru.y;
    if (!inside) CancelZoomIn();
}
