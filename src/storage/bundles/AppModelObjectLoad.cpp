#include "storage/bundles/AppModelObjectLoad.h"

#include <algorithm>

#include "base/Format.h"
#include "base/NotBuiltYet.h"
#include "engine/assets/Bundle.h"
#include "engine/scene/SceneObject.h"

namespace AppAssetBundleLoad {

Routine LoadBase::LoadAsyncRoutine(std::string asset_name, OnEndLoad callback, int id) {
    const auto load = Make<Holdings>();
    co_yield Build(asset_name, load);

    const bool caller_has_gone = callback.IsSet() && !callback.IsAlive();
    if (load->object && !caller_has_gone) {
        m_bundle_list.push_back(load);
        callback(asset_name, load->object, id);
    } else {
        GiveBack(*load);
        callback(asset_name, nullptr, id);
    }
}

Routine LoadBase::TakeBundle(std::string name, eCategory category, std::shared_ptr<Holdings> load) {
    const auto keep = [&bundles = load->bundles](const std::string&, Manager::eErrorState,
                                                 const std::shared_ptr<Bundle>& bundle, int) {
        if (bundle) bundles.push_back(bundle);
    };
    return Manager::GetInstance().RequestAsync(std::move(name), category, Bind(load, keep));
}

Routine LoadBase::Build(std::string asset_name, std::shared_ptr<Holdings> load) {
    const size_t held_before = load->bundles.size();
    co_yield TakeBundle(asset_name, m_model_category, load);
    if (load->bundles.size() == held_before) co_return;

    load->object = Clone(load->bundles.back()->Find<SceneObject>(asset_name));
    NotBuiltYet(
        Format("models: fail without an AppModelDLManager, else give each renderer of its LIST the materials "
               "that AppMaterialManager loads from {0}",
               GetCategoryName(m_texture_category)));
}

Routine Character::Build(std::string asset_name, std::shared_ptr<Holdings> load) {
    const std::string anim_list_name = asset_name + "_AnimationList";
    co_yield TakeBundle(anim_list_name, eCategory::Animation, load);
    if (load->bundles.empty()) co_return;

    co_yield LoadBase::Build(asset_name, load);
    NotBuiltYet(
        "models: give the App3DAnimationListComponent of load->object the asset anim_list_name of the first bundle");
}

void LoadBase::Release(Ref<SceneObject> obj) {
    if (!obj) return;

    const auto entry = std::ranges::find_if(m_bundle_list, [obj](const auto& each) { return each->object == obj; });
    if (entry == m_bundle_list.end()) return Destroy(obj);

    const std::shared_ptr<Holdings> holdings = *entry;
    m_bundle_list.erase(entry);
    GiveBack(*holdings);
}

void LoadBase::Dispose() {
    for (const std::shared_ptr<Holdings>& holdings : std::exchange(m_bundle_list, {})) GiveBack(*holdings);
}

void LoadBase::GiveBack(const Holdings& holdings) {
    if (holdings.object) {
        NotBuiltYet("models: AppMaterialManager's DeleteMaterial for every material of the AppModelDLManager");
        holdings.object->SetActive(false); // Its meshes and clips go at once, it only at the end of the frame.
        Destroy(holdings.object);
    }
    for (const std::shared_ptr<Bundle>& bundle : holdings.bundles) Manager::GetInstance().Release(bundle);
}

} // namespace AppAssetBundleLoad
