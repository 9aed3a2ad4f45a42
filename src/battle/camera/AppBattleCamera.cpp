#include "battle/camera/AppBattleCamera.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/camera/AppBattleCameraView.h"
#include "engine/math/Scalar.h"
#include "engine/render/Screen.h"
#include "engine/scene/Transform.h"
#include "framework/util/vqRandom.h"
#include "framework/vqSpeedRate.h"

namespace {

constexpr int INPUT_TASK_PRIORITY = 100;
constexpr int INPUT_PAUSE_LEVEL = 0;
constexpr float SHAKE_DELAY = 0.1f;
constexpr float SCREEN_16_9 = 16.0f / 9;
/// The bounds of a box that holds nothing yet.
constexpr float EMPTY_BOX = 99999;
constexpr int CORNER_NUM = 4;
/// About as tall as a fighter stands: one shows while its middle does.
constexpr float FIGURE_HEIGHT = 2;

/// Unlike std::clamp, sound for any bounds: a range upside down gives its upper bound.
float Limit(float value, float lowest, float highest) {
    return std::min(std::max(value, lowest), highest);
}

Vector3 LerpPoint(Vector3 from, Vector3 to, float t) {
    return from + (to - from) * t;
}

} // namespace

/// The box that fighters count within while the watched one is out of the picture.
struct AppBattleCamera::Limits {
    explicit Limits(const AppStage::stBattleCameraParam& params)
        : x(params.PL_LIMIT_X), up(params.PL_LIMIT_U), down(params.PL_LIMIT_D) {}

    Vector3 Apply(Vector3 point) const { return {Limit(point.x, -x, x), Limit(point.y, down, up), point.z}; }

    float x, up, down;
};

AppBattleCamera::AppBattleCamera(std::weak_ptr<AppBattleCameraView> battle) : m_battle(std::move(battle)) {
    m_ExecFlag.On(eCameraExecute::Normal);
    m_ExecFlag.On(eCameraExecute::Zoom);
}

float AppBattleCamera::CalcAdjustRate(Vector2 screen_size) {
    if (screen_size.x <= 0 || screen_size.y <= 0) return 1;
    return SCREEN_16_9 / (screen_size.x / screen_size.y);
}

void AppBattleCamera::Initialize() {
    AppZoomTargetCamera::Initialize();
    m_ExecFlag = vqFlag();
    m_ExecFlag.On(eCameraExecute::Normal);
    m_ExecFlag.On(eCameraExecute::Zoom);
    m_adjust_rate = CalcAdjustRate(Screen::GetWindowSize());

    m_camera = AppHierarchy::GetBattleCamera();
    m_camera_trm = m_camera ? m_camera->GetTransform() : nullptr;

    const std::shared_ptr<AppBattleCameraView> battle = m_battle.lock();
    const AppStage::stBattleCameraParam* stage = battle ? battle->GetStageCameraParam() : nullptr;
    m_params = stage ? *stage : AppStage::stBattleCameraParam{};
    m_frame_rect = m_params.FRAME_RECT;

    m_shake.shake_time = 0;
    m_shake.shake_timer = 0;
    m_shake.shake_time_delay = SHAKE_DELAY;
    m_shake.shake_move = {};

    m_zoom_blend_value.FieldOfView = m_default_view;

    if (!m_Input) {
        m_Input = Make<AppInput>(INPUT_TASK_PRIORITY, INPUT_PAUSE_LEVEL);
        m_Input->OnTouchStart = Bind(this, &AppBattleCamera::InputTapStart);
    }
}

void AppBattleCamera::Dispose() {
    AppZoomTargetCamera::Dispose();
    m_ExecFlag.Dispose();
    if (m_Input) {
        m_Input->UnRegist();
        m_Input->Dispose();
        m_Input = nullptr;
    }
}

void AppBattleCamera::CancelZoomInImmediate() {
    AppZoomTargetCamera::CancelZoomInImmediate();
}

// Frame step

void AppBattleCamera::Execution() {
    if (!m_is_execute) return;
    stCameraValue pose = GetCameraValue();
    if (m_ExecFlag.Check(eCameraExecute::Normal)) {
        CalcCameraPos(false);
        pose = GetCameraValue();
    }
    if (m_ExecFlag.Check(eCameraExecute::Zoom) && m_camera_zoom) {
        m_camera_zoom->Execution(vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything));
        pose = m_camera_zoom->BlendZoomValue();
    }
    if (m_ExecFlag.Check(eCameraExecute::OutSide)) {
        const float a = Clamp01(m_outside_alpha);
        pose.FieldOfView = Lerp(pose.FieldOfView, m_outside_cam_value.FieldOfView, a);
        pose.LookFrom = LerpPoint(pose.LookFrom, m_outside_cam_value.LookFrom, a);
        pose.LookAt = LerpPoint(pose.LookAt, m_outside_cam_value.LookAt, a);
    }
    if (m_camera) {
        m_camera->field_of_view = pose.FieldOfView;
        m_camera_trm->SetPosition(pose.LookFrom);
        m_camera_trm->LookAt(pose.LookAt);
    }
    m_zoom_blend_value = pose;
    ApplyCameraShake();
}

void AppBattleCamera::ExecutionWithCheckBattleArea() {
    Execution();
    if (const std::shared_ptr<AppBattleCameraView> battle = m_battle.lock()) {
        battle->CheckBattleArea();
        battle->UpdateHudImmediate();
    }
}

void AppBattleCamera::SetOutSideCameraParam(const stCameraValue& camparam, float alpha) {
    m_outside_cam_value = camparam;
    m_outside_alpha = alpha;
}

// Framing

bool AppBattleCamera::IsLive(const AppBattleCameraView& battle, int team) const {
    return battle.HasActiveFighter(team) && !battle.IsFighterOut(team);
}

bool AppBattleCamera::IsFramed(const AppBattleCameraView& battle, int team) const {
    return IsLive(battle, team) && !battle.IsNoCameraInAction(team);
}

int AppBattleCamera::ChooseTargetTeam(const AppBattleCameraView& battle) const {
    const int control = battle.GetControlTeamIndex();
    const bool controls = control >= 0 && control < TEAM_NUM;
    const bool control_out = controls && battle.HasActiveFighter(control) && battle.IsFighterOut(control);
    if (controls && !battle.IsAudienceMode() && !control_out) return control;
    const int watched = Limit(m_target_team, 0, TEAM_NUM - 1);
    for (int step = 0; step < TEAM_NUM; ++step) {
        const int team = (watched + step) % TEAM_NUM;
        if (IsLive(battle, team)) return team;
    }
    return watched;
}

Vector3 AppBattleCamera::CalcAimTarget(const AppBattleCameraView& battle, bool lost) const {
    Vector3 aim;
    if (lost) {
        Vector2 low{EMPTY_BOX, EMPTY_BOX};
        Vector2 high{-EMPTY_BOX, -EMPTY_BOX};
        const auto widen = [&](Vector3 point) {
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        };
        for (int team = 0; team < TEAM_NUM; ++team) {
            if (IsFramed(battle, team)) widen(battle.GetFighterPosition(team));
        }
        for (int slot = 0; slot < battle.GetBulletBufferNum(); ++slot) {
            if (!battle.IsBulletInView(slot)) continue;
            for (int corner = 0; corner < CORNER_NUM; ++corner) widen(battle.GetBulletInViewRectCorner(slot, corner));
        }
        high.x = std::min(high.x, m_params.PL_LIMIT_X);
        low.x = std::max(low.x, -m_params.PL_LIMIT_X);
        low.y = std::max(low.y, m_params.PL_LIMIT_D);
        high.y = std::min(high.y, m_params.PL_LIMIT_U);
        aim = {(low.x + high.x) / 2, (low.y + high.y) / 2, 0};
    } else {
        aim = battle.GetFighterPosition(m_target_team);
    }
    const Rect& area = m_params.AT_LIMIT_RECT;
    aim.x = Limit(aim.x, area.x - area.width / 2, area.x + area.width / 2);
    if (const std::optional<float> raised = CalcRaisedAim(battle)) {
        aim.y = *raised;
    } else {
        aim.y = Limit(aim.y, area.y - area.height / 2, area.y + area.height / 2);
    }
    return aim;
}

std::optional<float> AppBattleCamera::CalcRaisedAim(const AppBattleCameraView& battle) const {
    // The aim's area keeps the aim low so that whoever fights on the floor stays in view under a fighter high above.
    // When every fighter in the picture is so high up that the picture can't show it with the aim at that area's top,
    // however far back it pulls, nobody on the floor needs that, and the aim rises to the lowest of them; otherwise
    // they would all be out of the picture at once. One that falls below the frame is out of the picture wherever the
    // aim is, and holds nobody down.
    const float frame_bottom = m_frame_rect.y - m_frame_rect.height / 2;
    float lowest = EMPTY_BOX;
    for (int team = 0; team < TEAM_NUM; ++team) {
        if (!IsFramed(battle, team)) continue;
        const float height = battle.GetFighterPosition(team).y;
        if (height >= frame_bottom) lowest = std::min(lowest, height);
    }
    if (lowest == EMPTY_BOX) return std::nullopt;
    const Rect& area = m_params.AT_LIMIT_RECT;
    const float reach = ViewAt(m_params.POS_LIMIT_B, battle.GetFightArea()).half_size.y;
    if (lowest + FIGURE_HEIGHT / 2 <= area.y + area.height / 2 + reach) return std::nullopt;
    return lowest;
}

float AppBattleCamera::CalcSpread(const AppBattleCameraView& battle, Vector3 aim, bool lost) const {
    const Limits limits(m_params);
    const auto distance = [&](Vector3 point) {
        if (lost) point = limits.Apply(point);
        // The fighter's own height is stretched, not its height above the aim: a fighter up high pulls back more
        // than one as far below, since the aim itself keeps low.
        return (Vector3{point.x, point.y * HEIGHT_WEIGHT, point.z} - aim).Length();
    };
    float spread = 0;
    for (int team = 0; team < TEAM_NUM; ++team) {
        if (IsFramed(battle, team)) spread = std::max(spread, distance(battle.GetFighterPosition(team)));
    }
    for (int slot = 0; slot < battle.GetBulletBufferNum(); ++slot) {
        if (!battle.IsBulletInView(slot)) continue;
        for (int corner = 0; corner < CORNER_NUM; ++corner) {
            spread = std::max(spread, distance(battle.GetBulletInViewRectCorner(slot, corner)));
        }
    }
    return spread;
}

void AppBattleCamera::SmoothDist(float target, bool immdiate) {
    if (m_prev_dist == 0 || immdiate) {
        m_prev_dist = target;
        return;
    }
    const float gap = std::abs(m_prev_dist - target);
    if (gap <= m_params.DIST_MARGIN) return;
    const float step = m_params.DIST_RATE * (gap - m_params.DIST_MARGIN);
    m_prev_dist += target > m_prev_dist ? step : -step;
}

void AppBattleCamera::SmoothAt(Vector3 target, bool immdiate) {
    if (m_prev_at == Vector3{} || immdiate) {
        m_prev_at = target;
        return;
    }
    const Vector3 way = target - m_prev_at;
    const float distance = way.Length();
    if (distance <= m_params.AT_MARGIN || distance == 0) return;
    const Vector3 short_of = target - way * (m_params.AT_MARGIN / distance);
    m_prev_at = m_prev_at * (1 - m_params.AT_RATE) + short_of * m_params.AT_RATE;
}

AppBattleCamera::View AppBattleCamera::ViewAt(float depth, const Rect& area) const {
    const float fov = m_camera ? m_camera->field_of_view : m_zoom_blend_value.FieldOfView;
    const float aspect = m_camera ? m_camera->GetAspect() : SCREEN_16_9;
    const float half_height = std::tan(fov * DEG_TO_RAD / 2) * std::abs(depth);
    const Vector2 half_screen{half_height * aspect, half_height};
    return {.half_size = Scale(half_screen, area.Size()),
            .centre_offset = Scale(half_screen, area.Center() * 2 - Vector2{1, 1})};
}

void AppBattleCamera::KeepInFrame(const View& view) {
    const Vector2 half_view = view.half_size;
    const Vector2 centre{m_frame_rect.x, m_frame_rect.y};
    const Vector2 half_frame{m_frame_rect.width / 2, m_frame_rect.height / 2};
    // Where the view is larger than the frame, the right and the top edge win.
    if (m_prev_at.x - half_view.x < centre.x - half_frame.x) m_prev_at.x = centre.x - half_frame.x + half_view.x;
    if (m_prev_at.x + half_view.x > centre.x + half_frame.x) m_prev_at.x = centre.x + half_frame.x - half_view.x;
    if (m_prev_at.y - half_view.y < centre.y - half_frame.y) m_prev_at.y = centre.y - half_frame.y + half_view.y;
    if (m_prev_at.y + half_view.y > centre.y + half_frame.y) m_prev_at.y = centre.y + half_frame.y - half_view.y;
}

void AppBattleCamera::CalcCameraPos(bool immdiate) {
    const std::shared_ptr<AppBattleCameraView> battle = m_battle.lock();
    if (!battle) return;
    m_target_team = ChooseTargetTeam(*battle);
    if (!battle->HasActiveFighter(m_target_team)) return;

    const bool lost = battle->IsNoCameraInAction(m_target_team);
    const Vector3 aim = CalcAimTarget(*battle, lost);
    const float spread = CalcSpread(*battle, aim, lost);
    const float full_spread =
        m_params.DIV_DIST != 0 ? m_params.DIV_DIST : std::sqrt(2 * m_params.PL_LIMIT_X * m_params.PL_LIMIT_X);
    SmoothDist(Clamp01(spread / full_spread * m_adjust_rate), immdiate);
    SmoothAt(aim, immdiate);

    const float depth = m_params.POS_LIMIT_F - std::abs(m_params.POS_LIMIT_F - m_params.POS_LIMIT_B) * m_prev_dist;
    // The fight is framed in the part of the screen that the HUD leaves free: that part is what stays inside the
    // stage's frame, and the aim shows at its middle.
    const View view = ViewAt(depth, battle->GetFightArea());
    KeepInFrame(view);

    const float rise = m_params.POS_LIMIT_D + (m_params.POS_LIMIT_U - m_params.POS_LIMIT_D) * m_prev_dist;
    const Vector3 look_from{m_prev_at.x, m_prev_at.y + rise + m_params.CAM_OFFSET_Y, depth};
    const Vector3 look_at = m_prev_at + Vector3{0, m_params.CAM_OFFSET_Y, 0};
    // Slid across its own picture, so that the point it looked at moves from the screen's middle to the area's.
    const Vector3 forward = (look_at - look_from).Normalized();
    const Vector3 up = Cross(forward, Vector3::RIGHT).Normalized();
    const Vector3 slide = Vector3::RIGHT * view.centre_offset.x + up * view.centre_offset.y;
    m_zoom_blend_value.LookFrom = look_from - slide;
    m_zoom_blend_value.LookAt = look_at - slide;
    // The framing's own width. Left at the last frame's, a zoom or an outside blend would build on itself and stay.
    m_zoom_blend_value.FieldOfView = m_default_view;
}

// Shake

void AppBattleCamera::SetCameraShake(float time, float px, float py, float delay, bool baten) {
    m_shake.shake_time = time;
    m_shake.shake_timer = time;
    m_shake.shake_power = {px, py};
    m_shake.shake_time_delay = delay;
    m_shake.shake_attenuation = baten;
}

void AppBattleCamera::ApplyCameraShake() {
    const float dt = vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Player);
    if (m_shake.shake_time_delay > 0) {
        m_shake.shake_time_delay -= dt;
    } else if (m_shake.shake_timer > 0) {
        m_shake.shake_timer -= dt;
        ShakeCamera();
    }
}

void AppBattleCamera::ShakeCamera() {
    if (!m_camera_trm) return;
    Vector3 position = m_camera_trm->GetLocalPosition();
    const Vector2 last = m_shake.shake_move;
    if (m_shake.shake_timer <= 0) {
        m_camera_trm->SetLocalPosition({position.x - last.x, position.y - last.y, position.z});
        return;
    }
    if (m_shake.shake_attenuation) {
        const float spent = (m_shake.shake_time - m_shake.shake_timer) / m_shake.shake_time;
        m_shake.shake_power = {Lerp(m_shake.shake_power.x, 0, spent), Lerp(m_shake.shake_power.y, 0, spent)};
    }
    const Vector2 power = m_shake.shake_power;
    const Vector2 draw{vqRandom::vqEngineGenerator::Range(-power.x, power.x),
                       vqRandom::vqEngineGenerator::Range(-power.y, power.y)};
    m_camera_trm->SetLocalPosition({position.x - last.x + draw.x, position.y - last.y + draw.y, position.z});
    m_shake.shake_move = draw;
}

// Touch

void AppBattleCamera::InputTapStart(int /*touch_id*/, Vector2 position, bool /*bDouble*/) {
    const std::shared_ptr<AppBattleCameraView> battle = m_battle.lock();
    if (!battle) return;
    for (int team = 0; team < TEAM_NUM; ++team) {
        if (IsLive(*battle, team) && battle->IsInStatusPanel(team, position)) m_target_team = team;
    }
}
