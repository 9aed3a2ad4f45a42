/*
 * Builds a material from its description and shares it under a hash of its name. LoadAsync answers
 * from the cache, joins a build already under way, or starts LoadAsyncMain, which sets the
 * properties and waits for each texture in turn. m_loading_list holds the callbacks of each build
 * in progress, and CallBack or Fail empties it. m_tex_ref_list remembers the texture ids of each
 * material, so that OnDeleteInCache can give them back.
 */
#include "anim/model/AppMaterialManager.h"

#include "anim/model/AppMaterialTextureManager.h"
#include "engine/render/Shader.h"
#include "framework/vqRoutine.h"

using Type = AppMaterialProperty::eShaderPropertyType;
using AppAssetBundleLoad::eCategory;

namespace {

/// What one texture request came back with.
struct TextureAnswer : Shared {
    bool answered = false;
    AppMaterialTextureManager::eErrorState state = AppMaterialTextureManager::eErrorState::None;
    Ref<Texture> texture;
    int texture_id = 0;
};

} // namespace

Routine AppMaterialManager::LoadAsync(AppMaterialProperty::stMaterialData data, eCategory category,
                                      OnCreateMaterial callback) {
    AppMaterialManager& self = GetInstance();
    // Only the name counts: a second description under the same name gets the first one's
    // material, whatever its shader or properties.
    const int hash = GetHashId(data.MaterialName);
    if (self.IsContainsCache(hash)) {
        callback(self.GetObjectAddCounter(hash));
        co_return;
    }
    if (std::vector<OnCreateMaterial>* waiting = self.m_loading_list.Find(hash)) {
        // This routine ends before the material is there, so a caller who joins must wait for the
        // callback, not for the routine.
        waiting->push_back(std::move(callback));
        co_return;
    }
    // Entered before the build starts, because a missing shader can fail it at once, and Fail
    // looks for its callbacks here.
    self.m_loading_list.Add(hash, {std::move(callback)});
    // Built on a routine of its own, so that the others who wait for it are answered even if this caller stops.
    vqRoutine::Execution(LoadAsyncMain(hash, std::move(data), category));
    co_yield Until{[hash] { return !GetInstance().IsLoading(hash); }};
}

bool AppMaterialManager::IsMatCap(const std::string& texture_name) {
    return texture_name.find("T_matcap") != std::string::npos || texture_name.find("T_highlight") != std::string::npos;
}

Routine AppMaterialManager::LoadAsyncMain(int hash_id, AppMaterialProperty::stMaterialData data, eCategory category) {
    const Ref<Shader> shader = Shader::Find(data.ShaderName);
    if (!shader) {
        // Nothing is cached, so a later request for the same name tries again.
        GetInstance().Fail(hash_id);
        co_return;
    }
    const Ref<Material> material = Material::Create(shader);
    material->SetName(data.MaterialName);
    if (data.RenderQueue != 0) material->SetRenderQueue(data.RenderQueue);
    // The list starts empty, ready for the ids that are added as the textures arrive.
    GetInstance().m_tex_ref_list.Add(material, vqList<int>());

    for (const AppMaterialProperty::stShaderProperty& property : data.Properties) {
        switch (property.Type) {
            case Type::Color: material->SetColor(property.Name, property.ColorValue); break;
            case Type::Vector: material->SetVector(property.Name, property.VecValue); break;
            case Type::Float:
            case Type::Range: material->SetFloat(property.Name, property.FloatValue); break;
            case Type::TexEnv: {
                const std::string& name = property.StringValue;
                // Once a material names a lighting texture, its later textures come from that category too.
                if (IsMatCap(name)) category = eCategory::MatCapTexture;
                if (name.empty()) break;
                const auto answer = Make<TextureAnswer>();
                co_yield AppMaterialTextureManager::LoadAsync(
                    name, category,
                    Bind(answer, [answer = answer.get()](AppMaterialTextureManager::eErrorState state,
                                                         Ref<Texture> texture, int texture_id) {
                        answer->answered = true;
                        answer->state = state;
                        answer->texture = texture;
                        answer->texture_id = texture_id;
                    }));
                // A texture that another material is loading is answered later; it is waited for, not lost.
                while (!answer->answered) co_yield NextFrame;
                // Without its texture the property is left as the shader has it, no id is
                // recorded, and the build goes on.
                if (!answer->texture || answer->state == AppMaterialTextureManager::eErrorState::NotFound) break;
                material->SetTexture(property.Name, answer->texture);
                if (vqList<int>* ids = GetInstance().m_tex_ref_list.Find(material)) ids->Add(answer->texture_id);
                // A VecValue of (2, 1, 0.5, 0) gives a scale of (2, 1) and an offset of (0.5, 0).
                material->SetTextureScale(property.Name, {property.VecValue.x, property.VecValue.y});
                material->SetTextureOffset(property.Name, {property.VecValue.z, property.VecValue.w});
                break;
            }
        }
    }
    // Cached before the callbacks run, since CallBack fetches the material from there for each of
    // them.
    GetInstance().AddObjectAddCounter(hash_id, material);
    GetInstance().CallBack(hash_id);
}

void AppMaterialManager::CallBack(int hash_id) {
    std::vector<OnCreateMaterial>* waiting = m_loading_list.Find(hash_id);
    if (!waiting) return;
    // The callbacks are moved out and the entry removed first, so that one of them may call
    // LoadAsync again without changing the list being walked or joining a build that is over.
    const std::vector<OnCreateMaterial> callbacks = std::move(*waiting);
    m_loading_list.Remove(hash_id);
    for (const OnCreateMaterial& callback : callbacks) callback(GetObjectAddCounter(hash_id));
}

void AppMaterialManager::Fail(int hash_id) {
    std::vector<OnCreateMaterial>* waiting = m_loading_list.Find(hash_id);
    if (!waiting) return;
    const std::vector<OnCreateMaterial> callbacks = std::move(*waiting);
    m_loading_list.Remove(hash_id);
    // Null tells the waiting callers that there is no material, and so no reference to give back.
    for (const OnCreateMaterial& callback : callbacks) callback(nullptr);
}

void AppMaterialManager::DeleteMaterial(const AppMaterialProperty::stMaterialData& data) {
    AppMaterialManager& self = GetInstance();
    const int hash = GetHashId(data.MaterialName);
    if (self.IsContainsCache(hash)) self.Delete(hash);
}

// Gives back the textures once for each recorded id. The entry is keyed by the material, so it
// goes before the material is destroyed.
void AppMaterialManager::OnDeleteInCache(Ref<Material> material) {
    if (const vqList<int>* ids = m_tex_ref_list.Find(material)) {
        for (const int id : *ids) AppMaterialTextureManager::GetInstance().Delete(id);
        m_tex_ref_list.Remove(material);
    }
    Destroy(material);
}
