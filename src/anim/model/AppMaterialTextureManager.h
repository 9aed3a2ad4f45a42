#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "framework/container/AppRefCounter.h"
#include "storage/bundles/AppAssetBundleLoad.h"

/// Shares the textures of built materials, each loaded once from its bundle and released with its last holder.
class AppMaterialTextureManager : public AppRefCounter<Ref<Texture>, AppMaterialTextureManager> {
public:
    using eErrorState = AppAssetBundleLoad::Manager::eErrorState;
    /// Gets the state, the texture or null, and the texture's id, which is its name's hash.
    using OnTextureLoaded = Delegate<void(eErrorState state, Ref<Texture> texture, int texture_id)>;

    /// For the caller to run. Every callback is answered: with the texture, or with NotFound and null.
    static Routine LoadAsync(std::string asset_name, AppAssetBundleLoad::eCategory category, OnTextureLoaded callback,
                             int request_id = 0);

    void OnAssetLoaded(const std::string& asset_name, eErrorState state, const std::shared_ptr<Bundle>& bundle,
                       int request_id);
    /// Answers those who wait for the cached texture.
    void CallBack(int hash_id);
    static eErrorState ErrorHandling(const std::string& /*file_name*/, eErrorState state) { return state; }

    bool IsLoading(int hash_id) const { return m_loading_list.ContainsKey(hash_id); }

protected:
    void OnDeleteInCache(Ref<Texture> texture) override;

private:
    /// Tells everyone who waits that it failed, and forgets the load, so that a later request tries again.
    void Fail(int hash_id);

    vqDictionary<Ref<Texture>, std::shared_ptr<Bundle>> m_bundle_list;
    vqDictionary<int, std::vector<OnTextureLoaded>> m_loading_list;
};
