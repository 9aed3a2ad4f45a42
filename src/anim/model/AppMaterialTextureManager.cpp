/*
 * Answers each texture request from the cache when it can, and otherwise joins it to the load
 * already running for that name or starts a new one. Callbacks queue under the hash of the name
 * until OnAssetLoaded ends the load through CallBack or Fail. A bundle stays held beside its
 * texture until the cache drops the texture.
 */
#include "anim/model/AppMaterialTextureManager.h"

#include "engine/assets/Bundle.h"
#include "framework/vqRoutine.h"

using AppAssetBundleLoad::Manager;

Routine AppMaterialTextureManager::LoadAsync(std::string asset_name, AppAssetBundleLoad::eCategory category,
                                             OnTextureLoaded callback, int /*request_id*/) {
    AppMaterialTextureManager& self = GetInstance();
    const int hash = GetHashId(asset_name);
    if (self.IsContainsCache(hash)) {
        callback(eErrorState::Completed, self.GetObjectAddCounter(hash), hash);
        co_return;
    }
    if (std::vector<OnTextureLoaded>* waiting = self.m_loading_list.Find(hash)) {
        waiting->push_back(std::move(callback));
        co_return;
    }
    // The entry goes in before the request, because it marks the load as running and lets CallBack
    // and Fail find the waiters.
    self.m_loading_list.Add(hash, {std::move(callback)});
    // The bundle is read on a routine of its own, so that a caller who stops waiting leaves the others answered.
    vqRoutine::Execution(Manager::GetInstance().RequestAsync(
        asset_name, category, Bind(SharedFrom(&self), &AppMaterialTextureManager::OnAssetLoaded), hash));
    co_yield Until{[hash] { return !GetInstance().IsLoading(hash); }};
}

void AppMaterialTextureManager::OnAssetLoaded(const std::string& asset_name, eErrorState state,
                                              const std::shared_ptr<Bundle>& bundle, int request_id) {
    const Ref<Texture> texture =
        state == eErrorState::Completed && bundle ? bundle->Find<Texture>(asset_name) : nullptr;
    // A load can complete without a texture of that name. Its bundle is then given back here,
    // since no cache entry would release it later.
    if (!texture) {
        if (bundle) Manager::GetInstance().Release(bundle);
        return Fail(request_id);
    }
    m_bundle_list.Add(texture, bundle);
    AddObjectAddCounter(request_id, texture);
    CallBack(request_id);
}

void AppMaterialTextureManager::CallBack(int hash_id) {
    std::vector<OnTextureLoaded>* waiting = m_loading_list.Find(hash_id);
    if (!waiting) return;
    // The list is moved out and its entry removed first, so a callback that asks for the same
    // texture again cannot alter the vector being walked.
    const std::vector<OnTextureLoaded> callbacks = std::move(*waiting);
    m_loading_list.Remove(hash_id);
    for (const OnTextureLoaded& callback : callbacks) {
        callback(eErrorState::Completed, GetObjectAddCounter(hash_id), hash_id);
    }
}

void AppMaterialTextureManager::Fail(int hash_id) {
    std::vector<OnTextureLoaded>* waiting = m_loading_list.Find(hash_id);
    if (!waiting) return;
    const std::vector<OnTextureLoaded> callbacks = std::move(*waiting);
    m_loading_list.Remove(hash_id);
    for (const OnTextureLoaded& callback : callbacks) callback(eErrorState::NotFound, nullptr, hash_id);
}

void AppMaterialTextureManager::OnDeleteInCache(Ref<Texture> texture) {
    if (const std::shared_ptr<Bundle>* bundle = m_bundle_list.Find(texture)) {
        // The pointer looks into the list, so the bundle is released before its entry is removed.
        Manager::GetInstance().Release(*bundle);
        m_bundle_list.Remove(texture);
    }
}
