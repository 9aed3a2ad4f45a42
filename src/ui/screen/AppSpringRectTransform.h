#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"

/// Glides its object's anchored position to a target, ever more slowly. It is enabled exactly while it moves.
class AppSpringRectTransform : public Component {
public:
    enum class eType { XY, Y, X };
    using OnFinish = Delegate<void(Ref<AppSpringRectTransform>)>;

    /// The motion ends when the squared distance is below `round`. A `time` above 0 replaces the frame's time step.
    static Ref<AppSpringRectTransform> Begin(Ref<SceneObject> obj, Vector2 target, float strength,
                                             eType type = eType::XY, OnFinish prg = {}, float round = 0.01f,
                                             float time = 0);

    Vector2 GetTarget() const { return m_target; }
    void SetTarget(Vector2 target) { m_target = target; }

    void Move();

protected:
    void OnFrame() override { Move(); }

private:
    Vector2 m_target;
    float m_strength = 10;
    eType m_type = eType::XY;
    OnFinish m_on_finish;
    float m_round_value = 0;
    float m_time = 0;
};
