#pragma once

#include <memory>
#include <string>

#include "base/Routine.h"
#include "framework/object/vqScriptBase.h"
#include "framework/vqBase.h"

/// What the game does in one of the engine's scenes.
class vqSceneBase : public vqBase {
public:
    virtual void StartExecution() {}
    virtual void Execution() {}
    virtual void PostExecution() {}
    virtual void EndExecution() {}
    virtual void OnPaused() {}
    virtual void OnResumed() {}
};

/// Stands in a scene's blueprint, and registers that scene's vqSceneBase as soon as it is created.
class vqSceneSettingBase : public vqScriptBase {
protected:
    void OnCreate() override { Initialize(); }
    virtual void Initialize() {}
};

/// Steps the current scene, and loads others.
class vqSceneManager : public vqBase {
public:
    static vqSceneManager& GetInstance();

    /// A scene that was current is replaced without its EndExecution.
    void Regist(std::shared_ptr<vqSceneBase> scene);
    void RegistSceneClass(std::shared_ptr<vqSceneBase> scene) { Regist(std::move(scene)); }

    void Execution() { Tell(&vqSceneBase::Execution); }
    void PostExecution() { Tell(&vqSceneBase::PostExecution); }
    void OnPaused() { Tell(&vqSceneBase::OnPaused); }
    void OnResumed() { Tell(&vqSceneBase::OnResumed); }

    /// Neither does anything for the scene that is loaded.
    void ChangeScene(const std::string& name, bool sync);
    void AddScene(const std::string& name, bool sync);

    void OnSceneLoadCompleted() { m_load_completed = true; }
    bool HasSceneLoadCompleted() const { return m_load_completed; }

    /// Both are -1 unless the last load was an asynchronous one.
    int GetAsyncLoadCompleted() const { return m_async_operation ? int(m_async_operation->IsDone()) : -1; }
    float GetAsyncLoadProgress() const { return m_async_operation ? m_async_operation->GetProgress() : -1; }

private:
    void Tell(void (vqSceneBase::*step)());

    std::shared_ptr<vqSceneBase> m_now_scene;
    std::shared_ptr<Operation> m_async_operation;
    bool m_load_completed = false;
};
