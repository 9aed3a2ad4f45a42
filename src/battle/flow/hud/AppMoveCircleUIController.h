#pragma once

#include "engine/math/Vector.h"
#include "framework/object/vqScriptBase.h"

class RectTransform;

/// The analog pad's circle. It appears where the pad touch went down, and its stick follows the pad's pull up to the
/// rim.
class AppMoveCircleUIController : public vqScriptBase {
public:
    /// From the centre to the rim, in canvas units.
    static constexpr float ORIGINAL_MOVE_LENGTH = 75.0f;

    static void Describe(Fields<AppMoveCircleUIController>& fields);

    /// `tap_position` is the world point where the pad touch went down.
    void UpdatePosition(Vector2 tap_position, Vector2 move_vector);
    void Show();
    void Hidden();

    /// A disabled circle stays hidden, however it is moved.
    void SetEnable(bool enable) { m_enable = enable; }
    bool IsEnable() const { return m_enable; }

    /// The touch controller takes this as the pad's size.
    Vector2 GetBaseSize() const;

    Ref<Transform> m_stick;

protected:
    void OnCreate() override;

private:
    Ref<RectTransform> m_recttransform;
    bool m_enable = true;
};
