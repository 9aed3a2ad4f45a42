/*
 * Loads the images and objects of the tutorial user's support cards and keeps them by image name
 * until they are released as a group. `LoadImage` and `LoadObject` start routines that fetch one
 * card after another, and the `OnEndLoad` callbacks fill the two caches. The getters only search
 * these caches, so they give null until the card has arrived. Each release empties its cache and
 * gives back a whole bundle category.
 */
#include "storage/bundles/TutorialDataManager.h"

#include "base/Singleton.h"
#include "engine/ui/Sprite.h"
#include "framework/vqRoutine.h"
#include "menus/title/tutorial/AppTutorialUserDataManager.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"

using AppAssetBundleHelper::GetImageName;

namespace AppAssetBundleLoad {

TutorialDataManager& TutorialDataManager::GetInstance() {
    return Singleton<TutorialDataManager>::Get();
}

std::vector<std::string> TutorialDataManager::GetCardResources() {
    std::vector<std::string> resources;
    for (const auto& card : AppTutorialUserDataManager::GetInstance().GetUserSupportCardDataList()) {
        // A card without master data has no resource to load and is left out.
        if (const auto& master = card->GetSupportCardMaster()) resources.push_back(master->resource_idstr);
    }
    return resources;
}

void TutorialDataManager::LoadImage() {
    // One sprite in the cache is enough to skip the load, so a different set of cards is fetched
    // only after `ReleaseImage`.
    if (!m_sprite_cache.empty()) return;
    if (auto resources = GetCardResources(); !resources.empty()) vqRoutine::Execution(LoadImages(std::move(resources)));
}

void TutorialDataManager::LoadObject() {
    if (!m_object_cache.empty()) return;
    if (auto resources = GetCardResources(); !resources.empty()) {
        vqRoutine::Execution(LoadObjects(std::move(resources), nullptr));
    }
}

void TutorialDataManager::LoadObject(std::string resource_str, Delegate<void()> callback) {
    // The flag may still be true from an earlier load. It is cleared so that it stands for this
    // one.
    m_loaded_object = false;
    vqRoutine::Execution(LoadObjects({std::move(resource_str)}, std::move(callback)));
}

// The list is taken by value because the routine goes on after its caller has returned, and it
// needs the strings across each wait.
Routine TutorialDataManager::LoadImages(std::vector<std::string> resources) {
    constexpr eCategory CATEGORY = eCategory::SupportCardSS;
    for (const std::string& resource : resources) {
        co_yield Manager::GetInstance().LoadAsync(GetImageName(resource, CATEGORY), CATEGORY,
                                                  Bind(this, &TutorialDataManager::OnEndLoad));
    }
    // Set once each card has had its turn, whether or not its bundle could be opened.
    m_loaded_sprite = true;
}

Routine TutorialDataManager::LoadObjects(std::vector<std::string> resources, Delegate<void()> callback) {
    constexpr eCategory CATEGORY = eCategory::SupportCardSL;
    for (const std::string& resource : resources) {
        co_yield Manager::GetInstance().LoadAsync(GetImageName(resource, CATEGORY), CATEGORY,
                                                  Bind(this, &TutorialDataManager::OnEndLoadObject));
    }
    // The flag is set before the callback runs, so the callback already finds it true.
    m_loaded_object = true;
    callback();
}

void TutorialDataManager::OnEndLoad(const std::string& asset_name, Manager::eErrorState,
                                    const std::shared_ptr<Bundle>& bundle, int) {
    // A name can arrive twice if `LoadImage` is called again before the first sprite is in. The
    // second is not created, as it would replace the first, which `ReleaseImage` could then no
    // longer destroy.
    if (!m_sprite_cache.contains(asset_name)) {
        m_sprite_cache[asset_name] = AppAssetBundleHelper::CreateSprite(asset_name, bundle);
    }
}

void TutorialDataManager::OnEndLoadObject(const std::string& asset_name, Manager::eErrorState,
                                          const std::shared_ptr<Bundle>& bundle, int) {
    m_object_cache.try_emplace(asset_name, AppAssetBundleHelper::CreateObject(asset_name, bundle).As<SceneObject>());
}

Ref<Sprite> TutorialDataManager::GetSprite(std::string_view name, eCategory category) const {
    // The name goes through the same `GetImageName` as when loading, so callers pass the resource
    // id, with the category under which it was loaded.
    const auto found = m_sprite_cache.find(GetImageName(name, category));
    return found != m_sprite_cache.end() ? found->second : nullptr;
}

Ref<SceneObject> TutorialDataManager::GetObject(std::string_view name, eCategory category) const {
    const auto found = m_object_cache.find(GetImageName(name, category));
    return found != m_object_cache.end() ? found->second : nullptr;
}

void TutorialDataManager::ReleaseImage() {
    // The sprites were created by this class, so it destroys them, and does so before their
    // bundles are released. With the cache empty, `LoadImage` can load again.
    for (const auto& [name, sprite] : std::exchange(m_sprite_cache, {})) DestroyImmediate(sprite);
    Manager::GetInstance().ReleaseCategory(eCategory::SupportCardSS);
    m_loaded_sprite = false;
}

void TutorialDataManager::ReleaseObject() {
    // Unlike the sprites, the objects are only forgotten here and not destroyed one by one.
    m_object_cache.clear();
    Manager::GetInstance().ReleaseCategory(eCategory::SupportCardSL);
    m_loaded_object = false;
}

} // namespace AppAssetBundleLoad
