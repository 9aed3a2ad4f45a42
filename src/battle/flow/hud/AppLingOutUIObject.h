#pragma once

#include <string>

#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "framework/vqBase.h"

class ClipPlayer;
class RectTransform;
class SceneObject;

/// A ring-out mark where a fighter left the stage, kept wholly on the screen. It is busy while its clip plays.
class AppLingOutUIObject : public vqBase {
public:
    explicit AppLingOutUIObject(Ref<SceneObject> obj);

    bool IsActive() const;
    void Show(Vector3 position);
    void Dispose() override;

    Ref<SceneObject> GetObject() const { return m_object; }
    Ref<ClipPlayer> GetAnimation() const { return m_animation; }

private:
    std::string IN_ANIMATION_NAME = "LingOutInAnimation";
    Ref<SceneObject> m_object;
    Ref<RectTransform> m_trans;
    Vector2 m_extends;
    Ref<ClipPlayer> m_animation;
};
