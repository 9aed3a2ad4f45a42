/*
 * Moves an object's anchored position towards a target by a share of the remaining distance per
 * step. Begin reuses a spring that the object already has, so a second call replaces target,
 * settings and callback, and the earlier callback is not called. Move runs each frame until the
 * target is near enough, then snaps to it.
 */
#include "ui/screen/AppSpringRectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/util/vqMath.h"
#include "framework/vqSpeedRate.h"

REGISTER_TYPE(AppSpringRectTransform);

Ref<AppSpringRectTransform> AppSpringRectTransform::Begin(Ref<SceneObject> obj, Vector2 target, float strength,
                                                          eType type, OnFinish prg, float round, float time) {
    const auto spring = obj->GetOrAddComponent<AppSpringRectTransform>();
    spring->m_target = target;
    spring->m_strength = strength;
    spring->m_type = type;
    spring->m_on_finish = std::move(prg);
    spring->m_round_value = round;
    spring->m_time = time;
    spring->SetEnabled(true);
    return spring;
}

void AppSpringRectTransform::Move() {
    const Ref<RectTransform> rect = RectTransform::Of(GetSceneObject());
    const Vector2 position = rect->GetAnchoredPosition();
    // The axis that is not driven takes its current position as target, so it stays put and adds
    // nothing to the distance.
    if (m_type == eType::X) m_target.y = position.y;
    if (m_type == eType::Y) m_target.x = position.x;

    const float step = m_time > 0 ? m_time : vqSpeedRate::GetDeltaTime(vqSpeedRate::eType::Anything);
    const Vector2 next = vqMath::TimeDecayLerp(ToVector3(position), ToVector3(m_target), m_strength, step).XY();
    // The default of 0.01 means closer than 0.1 units, as 0.1 * 0.1 = 0.01.
    const bool has_arrived = (m_target - next).LengthSquared() < m_round_value;
    rect->SetAnchoredPosition(has_arrived ? m_target : next);
    if (!has_arrived) return;

    // Disabled first: done after the callback, this would also stop a motion that the callback had
    // just begun here.
    SetEnabled(false);
    m_on_finish(this);
}
