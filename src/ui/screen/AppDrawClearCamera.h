#pragma once

#include "framework/object/vqScriptBase.h"

class Camera;

/// Clears the screen to black behind everything, around a pause of the application.
class AppDrawClearCamera : public vqScriptBase {
public:
    static constexpr float CLEAR_CAMERA_DEPTH = -100;

    static Ref<AppDrawClearCamera> Create();

    void OnPause(bool flag);

private:
    Routine Resume();

    Ref<Camera> m_camera;
};
