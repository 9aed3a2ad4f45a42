/*
 * Creates the manager component on first use and passes the engine's frame, load and pause
 * callbacks on to the framework's singletons. In both halves of a frame the scene is stepped
 * before the tasks, so the tasks run after whatever the scene did.
 */
#include "framework/flow/vqApplicationManager.h"

#include "framework/flow/vqSceneManager.h"
#include "framework/input/vqTouchManager.h"
#include "framework/task/vqObjectTaskManager.h"
#include "framework/vqEngine.h"

Ref<vqApplicationManager> vqApplicationManager::Instance() {
    if (!m_instance) {
        const Ref<SceneObject> object = SceneObject::Create(OBJECT_NAME);
        vqSceneObject::DontDeleteOnLoad(object);
        // m_instance is set before Initialize runs, so a Prepare that calls Instance() gets this
        // component instead of creating another.
        m_instance = object->AddComponent<vqApplicationManager>();
        vqEngine::vqApplication::SetTargetFrameRate(DEFAULT_FRAME_RATE);
        m_instance->Initialize();
    }
    return m_instance;
}

void vqApplicationManager::Initialize() {
    World::Get().on_scene_loaded.Add(Bind(this, &vqApplicationManager::OnSceneLoaded));
    Prepare();
}

void vqApplicationManager::OnSceneLoaded(const std::string&, SceneLoadMode) {
    // Sets the mark that ChangeScene clears, which is what HasSceneLoadCompleted reports.
    vqSceneManager::GetInstance().OnSceneLoadCompleted();
}

void vqApplicationManager::OnFrame() {
    vqTouchManager::GetInstance().Execution();
    vqSceneManager::GetInstance().Execution();
    vqObjectTaskManager::GetInstance().Execution();
}

void vqApplicationManager::OnAfterFrame() {
    vqSceneManager::GetInstance().PostExecution();
    vqObjectTaskManager::GetInstance().PostExecution();
}

void vqApplicationManager::OnAppPause(bool pause_status) {
    vqSceneManager& scenes = vqSceneManager::GetInstance();
    pause_status ? scenes.OnPaused() : scenes.OnResumed();
}
