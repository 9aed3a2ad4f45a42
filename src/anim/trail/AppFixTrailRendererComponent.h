#pragma once

#include "anim/seq3d/App3DAnimationSequenceCommand.h"
#include "effects/trail/AppTrailRendererBaseComponent.h"
#include "engine/math/Quaternion.h"

/// The ribbon of a swing or a kick along a path that the animation authored: a Hermite curve between two points of a
/// bone, whose head runs from start to end over the trail's life while its tail follows a fixed time later.
class AppFixTrailRendererComponent : public AppTrailRendererBaseComponent {
public:
    static void Describe(Fields<AppFixTrailRendererComponent>& fields);

    /// Right after the effect is made, before it starts.
    void SetParam(const stSeqParam_CreateFixTrail& data, float delay);

    void Initialize() override;
    void LateExecution(float dt) override;
    void MeshSetting() override;

    int GetHead() const { return m_head; }
    int GetTail() const { return m_tail; }
    const std::vector<Vector3>& GetPositions() const { return m_positions; }
    const std::vector<Vector2>& GetUVs() const { return m_uvs; }

    int PositionCount = 2;

private:
    void UpdateTransform();
    void UpdatePositions();
    void UpdateUVs();
    void UpdateMesh();
    /// How far along the path a time is, from 0 to 1; a trail of no life is there at once.
    float Reach(float time) const;

    Vector3 m_input_start_pos;
    Vector3 m_input_end_pos;
    Quaternion m_input_start_rot;
    Vector3 m_input_end_rot;
    Vector3 m_input_v_0;
    Vector3 m_input_v_1;
    int m_head = 0;
    int m_tail = 0;
    float m_reach_time = 0;
    float m_now_time = 0;
    std::string m_bone_name;
    float m_scale = 1;
    Vector3 m_start_pos;
    Vector3 m_end_pos;
    Vector3 m_v_0;
    Vector3 m_v_1;
    Vector3 m_up;
    Quaternion m_start_rot;
};
