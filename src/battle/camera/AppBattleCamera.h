#pragma once

#include <memory>
#include <optional>

#include "battle/camera/AppStageBattleCameraParam.h"
#include "battle/camera/AppZoomTargetCamera.h"
#include "framework/input/AppInput.h"
#include "framework/vqFlag.h"

class AppBattleCameraView;

/// The battle's 3D camera. Each frame it aims at the watched fighter, pulls back and rises as the other fighters and
/// the projectiles in view spread away from it, follows smoothly with dead zones and keeps the view inside the stage's
/// frame. On top of that come a sequence's zoom, a blend toward an outside pose, and shakes.
class AppBattleCamera : public AppZoomTargetCamera {
public:
    enum class eCameraExecute { Normal = 0, Zoom = 1, OutSide = 2 };

    struct stShake {
        Vector2 shake_move; ///< The offset applied last.
        App3DAnimationSequenceCommand::eShakeType shake_type = App3DAnimationSequenceCommand::eShakeType::None;
        Vector2 shake_power;
        float shake_time = 0;
        float shake_timer = 0;
        float shake_time_delay = 0;
        bool shake_attenuation = false;
    };

    static constexpr float DEFAULT_FIELD_OF_VIEW = 20;
    static constexpr int TEAM_NUM = 4;
    /// Heights count this much more than widths in the spread, as the screen is wider than high.
    static constexpr float HEIGHT_WEIGHT = 1.77f;

    /// The camera looks at the battle through `battle`, and stands still once it is gone.
    explicit AppBattleCamera(std::weak_ptr<AppBattleCameraView> battle);

    void Initialize() override;
    void Dispose() override;
    void CancelZoomInImmediate() override;

    void Execution();
    void ExecutionWithCheckBattleArea();
    void CalcCameraPos(bool immdiate);
    void ApplyCameraShake();
    void ShakeCamera();

    void SetExecute(bool flag) { m_is_execute = flag; }
    void SetCameraShake(float time, float px, float py, float delay, bool baten);
    void SwitchCameraExecute(eCameraExecute camtype, bool flg) { m_ExecFlag.Set(camtype, flg); }
    void SetOutSideCameraParam(const stCameraValue& camparam, float alpha);
    void SetTargetTeam(int team) { m_target_team = team; }
    void SetPrevAtPos(Vector3 pos) { m_prev_at = pos; }
    float GetDefaultFieldOfView() const { return DEFAULT_FIELD_OF_VIEW; }

    void InputTapStart(int touch_id, Vector2 position, bool bDouble);

    int GetTargetTeam() const { return m_target_team; }
    Vector3 GetPrevAtPos() const { return m_prev_at; }
    float GetPrevDist() const { return m_prev_dist; }
    const stShake& GetShake() const { return m_shake; }

    /// The screen-shape factor of the pull-back: 1 on a 16:9 screen, more on narrower ones.
    static float CalcAdjustRate(Vector2 screen_size);

private:
    struct Limits;
    /// What the camera shows of the plane it aims in, around the aim: the half size of the HUD's free area there, and
    /// how far that area's middle lies from the screen's.
    struct View {
        Vector2 half_size;
        Vector2 centre_offset;
    };

    bool IsLive(const AppBattleCameraView& battle, int team) const;
    bool IsFramed(const AppBattleCameraView& battle, int team) const;
    int ChooseTargetTeam(const AppBattleCameraView& battle) const;
    Vector3 CalcAimTarget(const AppBattleCameraView& battle, bool lost) const;
    /// The height the aim rises to while every fighter in the picture is too high for it to show them otherwise.
    std::optional<float> CalcRaisedAim(const AppBattleCameraView& battle) const;
    float CalcSpread(const AppBattleCameraView& battle, Vector3 aim, bool lost) const;
    void SmoothDist(float target, bool immdiate);
    void SmoothAt(Vector3 target, bool immdiate);
    View ViewAt(float depth, const Rect& area) const;
    void KeepInFrame(const View& view);

    std::weak_ptr<AppBattleCameraView> m_battle;
    vqFlag m_ExecFlag;
    AppStage::stBattleCameraParam m_params;
    Rect m_frame_rect;
    Vector3 m_prev_at;
    float m_prev_dist = 0;
    float m_default_view = DEFAULT_FIELD_OF_VIEW;
    float m_adjust_rate = 1;
    bool m_is_execute = false;
    int m_target_team = 0;
    std::shared_ptr<AppInput> m_Input;
    stCameraValue m_outside_cam_value;
    float m_outside_alpha = 0;
    stShake m_shake;
};
