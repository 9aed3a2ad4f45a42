#pragma once

#include <cstdint>

#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "engine/math/Curve.h"
#include "engine/render/Camera.h"
#include "framework/vqBase.h"

/// A cinematic zoom of a camera: a glide from the camera's own framing to a pose fixed to a fighter's bone, a hold,
/// and a glide back. The owning camera asks it each frame for the pose to show.
class AppCameraZoom : public vqBase {
public:
    using stCameraValue = AppCameraZoomTypes::stCameraValue;

    /// What the zoom needs of the camera that owns it.
    class iZoomTargetCamera {
    public:
        virtual ~iZoomTargetCamera() = default;
        virtual Ref<Camera> GetCamera() const = 0;
        virtual Ref<Transform> GetCameraTransform() const = 0;
        /// The camera's own pose, as its owner set it this frame.
        virtual stCameraValue GetCameraValue() const = 0;
    };

    enum class eState { Disable, ZoomIn, ZoomWait, ZoomOut };

    /// Half the size of a fighter's box on the battle screen; x is negative.
    static constexpr Vector2 PLAYER_SIZE_HALF{-0.7f, 0.8f};

    explicit AppCameraZoom(iZoomTargetCamera& target);

    void CalcConstantParam();
    void Initialize() { m_state = eState::Disable; }
    void Dispose() override;

    void Execution(float dt);
    void StartZoomIn(const stSeqParam_CameraZoomIn& param, Ref<Transform> target_trans, Ref<Transform> area_check_trans,
                     int64_t id);
    void StartZoomOut(const stSeqParam_CameraZoomOut& param);
    void StartZoomOut(const stSeqParam_CameraZoomOut& param, const Curve& curve);
    void SetDisable();
    void CancelZoomInImmediate() { m_state = eState::Disable; }
    /// Only a held zoom of that requester, one that would not end by itself.
    void CancelZoomIn(int64_t id);
    /// Glides back in a straight line over the cancel time.
    void CancelZoomIn();
    stCameraValue BlendZoomValue();
    void SyncBonePos();
    void OnZoomEnd();
    void CeckBattleArea();

    eState GetState() const { return m_state; }

private:
    stCameraValue GetBasePose() const;
    /// Progress through a phase. A phase of no length is over with the first time that passes, and never NaN.
    static float Progress(float timer, float duration);

    eState m_state = eState::Disable;
    stSeqParam_CameraZoomIn m_zoom_in_param;
    stSeqParam_CameraZoomOut m_zoom_out_param;
    float m_timer = 0;
    float m_alpha = 0;
    Ref<Transform> m_target_trans;
    Curve m_zoom_in_curve;
    Curve m_zoom_out_curve;
    stCameraValue m_zoom_end;
    iZoomTargetCamera& m_target_camera;
    Vector3 m_current_bone_pos;
    int64_t m_reqested_character_uniq_id = -1;
    Vector3 m_limit_ru;
    Vector3 m_limit_ld;
    Vector2 m_limit_ru_viewport_point;
    Vector2 m_limit_ld_viewport_point;
    Ref<Transform> m_area_check_trans;
    float m_zoom_cancel_time = 0;
    bool m_is_blending_zoom_and_zoom = false;
    stCameraValue m_blend_value_zoom_and_zoom;
};
