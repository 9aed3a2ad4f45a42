#pragma once

#include <memory>

#include "engine/math/Quaternion.h"
#include "framework/task/vqObjectTask.h"

class AppMenuCharacterBase;

/// The task of one menu model: after every frame it puts the model back where its menu placed it, turns it to the
/// camera if asked, and only then lets its effects come on.
class AppMenuCharacterBehaviour : public vqObjectTask {
public:
    static constexpr int PRIORITY = 1;

    explicit AppMenuCharacterBehaviour(std::weak_ptr<AppMenuCharacterBase> menu_chara)
        : m_menu_chara(std::move(menu_chara)) {}

    /// Registers the task.
    void OnConstructed() override;
    void PostExecution() override;

    void SetOverWriteLocalPosition(Vector3 position) { m_overwrite_position = position; }
    void SetOverWriteLocalRotation(Quaternion rot) { m_overwrite_rotation = rot; }
    void SetOverWriteLocalScale(Vector3 scale) { m_overwrite_scale = scale; }
    void SetLookAtCamera(bool active) { m_is_look_at_camera = active; }
    bool IsLookAtCamera() const { return m_is_look_at_camera; }
    void RequestEffectComponentActive() { m_request_effect_active = true; }

    Vector3 GetOverWriteLocalPosition() const { return m_overwrite_position; }
    Quaternion GetOverWriteLocalRotation() const { return m_overwrite_rotation; }
    Vector3 GetOverWriteLocalScale() const { return m_overwrite_scale; }

private:
    std::weak_ptr<AppMenuCharacterBase> m_menu_chara;
    Vector3 m_overwrite_position{0, 0, 0};
    // Set by the owner before the model is shown.
    Quaternion m_overwrite_rotation{0, 0, 0, 0};
    Vector3 m_overwrite_scale{1, 1, 1};
    bool m_request_effect_active = false;
    bool m_is_look_at_camera = false;
};
