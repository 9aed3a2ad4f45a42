#pragma once

#include <vector>

#include "anim/model/AppMaterialProperty.h"
#include "engine/render/Material.h"
#include "framework/container/AppRefCounter.h"
#include "storage/bundles/AppAssetBundleLoad.h"

/// Builds the materials that downloaded models describe, once per name, and shares them between the models until the
/// last lets go; their textures come through the texture manager.
class AppMaterialManager : public AppRefCounter<Ref<Material>, AppMaterialManager> {
public:
    /// Gets the material, or null when it could not be built.
    using OnCreateMaterial = Delegate<void(Ref<Material> material)>;

    /// For the caller to run. Every callback is answered, once.
    static Routine LoadAsync(AppMaterialProperty::stMaterialData data, AppAssetBundleLoad::eCategory category,
                             OnCreateMaterial callback);
    /// Gives back one reference to the material of that name.
    static void DeleteMaterial(const AppMaterialProperty::stMaterialData& data);

    /// Answers those who wait for the cached material.
    void CallBack(int hash_id);

    bool IsLoading(int hash_id) const { return m_loading_list.ContainsKey(hash_id); }
    /// The ids of the textures that the material holds.
    const vqList<int>* GetTextureIds(Ref<Material> material) { return m_tex_ref_list.Find(material); }

protected:
    void OnDeleteInCache(Ref<Material> material) override;

private:
    static Routine LoadAsyncMain(int hash_id, AppMaterialProperty::stMaterialData data,
                                 AppAssetBundleLoad::eCategory category);
    static bool IsMatCap(const std::string& texture_name);
    void Fail(int hash_id);

    vqDictionary<int, std::vector<OnCreateMaterial>> m_loading_list;
    vqDictionary<Ref<Material>, vqList<int>> m_tex_ref_list;
};
