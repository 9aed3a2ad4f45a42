/*
 * Builds a scene object from a model's bundle and records in a `Holdings` what was taken for it,
 * so that all of it can be given back together. `LoadAsyncRoutine` runs the virtual `Build`, to
 * which `Character` adds animations, and each step adds to the same `Holdings`. A finished load
 * enters `m_bundle_list`, where `Release` finds it by its object and `Dispose` takes whatever is
 * left. A failed one goes straight to `GiveBack`.
 */
#include "storage/bundles/AppModelObjectLoad.h"

#include <algorithm>

#include "anim/model/AppMaterialManager.h"
#include "anim/model/AppModelDLManager.h"
#include "anim/model/AppSpringBone.h"
#include "anim/seq3d/App3DAnimationComponent.h"
#include "anim/seq3d/App3DAnimationListComponent.h"
#include "engine/assets/Bundle.h"
#include "engine/scene/SceneObject.h"

namespace AppAssetBundleLoad {

Routine LoadBase::LoadAsyncRoutine(std::string asset_name, OnEndLoad callback, int id) {
    // Each load has its own, so loads that run at once don't mix their bundles.
    const auto load = Make<Holdings>();
    co_yield Build(asset_name, load);

    // A callback that was not set doesn't count as gone: the object is then kept in the list until
    // it is released or `Dispose` runs.
    const bool caller_has_gone = callback.IsSet() && !callback.IsAlive();
    if (load->object && !caller_has_gone) {
        // The load is listed before the callback runs, so the callback may already pass the object
        // to `Release`.
        m_bundle_list.push_back(load);
        callback(asset_name, load->object, id);
    } else {
        GiveBack(*load);
        callback(asset_name, nullptr, id);
    }
}

Routine LoadBase::TakeBundle(std::string name, eCategory category, std::shared_ptr<Holdings> load) {
    // `keep` refers into `*load` and may run only while that exists, which is why `load` is given
    // to `Bind` with it. A null bundle is not added, and callers notice the failure by the
    // unchanged number.
    const auto keep = [&bundles = load->bundles](const std::string&, Manager::eErrorState,
                                                 const std::shared_ptr<Bundle>& bundle, int) {
        if (bundle) bundles.push_back(bundle);
    };
    return Manager::GetInstance().RequestAsync(std::move(name), category, Bind(load, keep));
}

namespace {

/// The materials of one renderer as they arrive.
struct MaterialSlots : Shared {
    std::vector<Ref<Material>> materials;
};

} // namespace

Routine LoadBase::Build(std::string asset_name, std::shared_ptr<Holdings> load) {
    const size_t held_before = load->bundles.size();
    co_yield TakeBundle(asset_name, m_model_category, load);
    // Testing for an empty list would not do: a character already holds its animation bundle here.
    // If the model's bundle fails, the size stays at 1, and `back()` would be the animations.
    if (load->bundles.size() == held_before) co_return;

    load->object = Clone(load->bundles.back()->Find<SceneObject>(asset_name));
    // A model without the list carries materials of its own, as one from a modelling tool does.
    const Ref<AppModelDLManager> depends = load->object ? load->object->GetComponent<AppModelDLManager>() : nullptr;
    if (!depends) co_return;
    for (const AppModelDLManager::AppModelDepend& depend : depends->LIST) {
        const Ref<Renderer> renderer = depend.GetRenderer();
        if (!renderer || !depend.Materials) continue;
        const auto slots = Make<MaterialSlots>();
        // The slots match `depend.Materials` index by index. A material without a name, or one
        // that doesn't arrive, leaves null in its place and doesn't shift the others.
        slots->materials.resize(size_t(depend.Materials.Length()));
        for (int i = 0; i < depend.Materials.Length(); ++i) {
            if (depend.Materials[i].MaterialName.empty()) continue;
            co_yield AppMaterialManager::LoadAsync(depend.Materials[i], m_texture_category,
                                                   Bind(slots, [slot = slots.get(), i](Ref<Material> material) {
                                                       slot->materials[size_t(i)] = material;
                                                   }));
        }
        // The renderer is checked again because the object may have been destroyed while the
        // routine waited for materials.
        if (renderer) renderer->SetSharedMaterials(slots->materials);
    }
}

// The animations come first, and without them no figure is built. If the model then fails, the
// animation bundle stays in `load`, and `LoadAsyncRoutine` gives it back because the object is
// null.
Routine Character::Build(std::string asset_name, std::shared_ptr<Holdings> load) {
    const std::string anim_list_name = asset_name + "_AnimationList";
    co_yield TakeBundle(anim_list_name, eCategory::Animation, load);
    if (load->bundles.empty()) co_return;
    const std::shared_ptr<Bundle> animations = load->bundles.front();

    co_yield LoadBase::Build(asset_name, load);
    if (!load->object) co_return;
    // A figure straight from a modelling tool gets the parts that every character has.
    load->object->GetOrAddComponent<Animator>();
    load->object->GetOrAddComponent<App3DAnimationListComponent>()->SetAnimationList(
        animations->Find<vqAnimationEngine::App3DAnimationListScriptable>(anim_list_name));
    load->object->GetOrAddComponent<vqAnimationEngine::App3DAnimationComponent>();
    AppSpringManager::AddChains(load->object);
}

void LoadBase::Release(Ref<SceneObject> obj) {
    if (!obj) return;

    const auto entry = std::ranges::find_if(m_bundle_list, [obj](const auto& each) { return each->object == obj; });
    // An object that is not in the list, such as one made elsewhere, has no recorded holdings and
    // is just destroyed.
    if (entry == m_bundle_list.end()) return Destroy(obj);

    // This copy keeps the holdings alive, since erasing the entry may drop the last other
    // reference.
    const std::shared_ptr<Holdings> holdings = *entry;
    m_bundle_list.erase(entry);
    GiveBack(*holdings);
}

void LoadBase::Dispose() {
    // Loads that are still running are not in the list yet, so this doesn't reach them.
    for (const std::shared_ptr<Holdings>& holdings : std::exchange(m_bundle_list, {})) GiveBack(*holdings);
}

void LoadBase::GiveBack(const Holdings& holdings) {
    if (holdings.object) {
        // The list of materials sits on the object itself, so it has to be read before the object
        // is destroyed. The bundles go last, after what was made from them.
        if (const Ref<AppModelDLManager> depends = holdings.object->GetComponent<AppModelDLManager>()) {
            for (const AppModelDLManager::AppModelDepend& depend : depends->LIST) {
                for (const AppMaterialProperty::stMaterialData& material : depend.Materials) {
                    if (!material.MaterialName.empty()) AppMaterialManager::DeleteMaterial(material);
                }
            }
        }
        holdings.object->SetActive(false); // Its meshes and clips go at once, it only at the end of the frame.
        Destroy(holdings.object);
    }
    for (const std::shared_ptr<Bundle>& bundle : holdings.bundles) Manager::GetInstance().Release(bundle);
}

} // namespace AppAssetBundleLoad
