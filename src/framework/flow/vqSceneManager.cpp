/*
 * Holds one scene object and hands it the frame and pause steps through Tell. ChangeScene ends and
 * drops it before loading, so nothing is stepped until Regist supplies the next.
 */
#include "framework/flow/vqSceneManager.h"

#include "base/Singleton.h"
#include "framework/vqEngine.h"

using vqEngine::vqApplication;

vqSceneManager& vqSceneManager::GetInstance() {
    return Singleton<vqSceneManager>::Get();
}

void vqSceneManager::Regist(std::shared_ptr<vqSceneBase> scene) {
    m_now_scene = std::move(scene);
    Tell(&vqSceneBase::StartExecution);
}

void vqSceneManager::ChangeScene(const std::string& name, bool sync) {
    if (name == vqApplication::GetLoadedLevelName()) return;
    Tell(&vqSceneBase::EndExecution);
    m_now_scene = nullptr;
    // Cleared before the load starts, so that a completion reported during LoadLevel is not lost.
    m_load_completed = false;
    m_async_operation = sync ? nullptr : vqApplication::LoadLevelAsync(name);
    if (sync) vqApplication::LoadLevel(name);
}

void vqSceneManager::AddScene(const std::string& name, bool sync) {
    if (name == vqApplication::GetLoadedLevelName()) return;
    m_async_operation = sync ? nullptr : vqApplication::LoadLevelAdditiveAsync(name);
    if (sync) vqApplication::LoadLevelAdditive(name);
}

void vqSceneManager::Tell(void (vqSceneBase::*step)()) {
    // The copy keeps the scene alive when its own step calls ChangeScene.
    if (const auto scene = m_now_scene) (*scene.*step)();
}
