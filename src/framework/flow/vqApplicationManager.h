#pragma once

#include <string>

#include "engine/scene/World.h"
#include "framework/object/vqScriptBase.h"

/// The one component through which the engine drives the framework: touches, then the scene, then the tasks.
/// The game derives its own, with an accessor that fills the same `m_instance`.
class vqApplicationManager : public vqScriptBase {
public:
    static constexpr int DEFAULT_FRAME_RATE = 30;
    static constexpr const char* OBJECT_NAME = "__vqApplicationManager";

    static Ref<vqApplicationManager> Instance();

    virtual void Initialize();

protected:
    virtual void Prepare() {}
    virtual void OnSceneLoaded(const std::string& scene, SceneLoadMode mode);

    void OnFrame() override;
    void OnAfterFrame() override;
    void OnAppPause(bool pause_status) override;

    static inline Ref<vqApplicationManager> m_instance;
};
