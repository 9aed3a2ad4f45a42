#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "framework/vqBase.h"
#include "storage/bundles/AppAssetBundleLoad.h"

class SceneObject;
class Sprite;

namespace AppAssetBundleLoad {

/// Loads the small images and the large objects of the tutorial's support cards before its screens ask for them. While
/// the tutorial runs, they ask here in place of the sprite cache.
class TutorialDataManager : public vqBase {
public:
    static TutorialDataManager& GetInstance();

    // Each does nothing while it has any already.
    void LoadImage();
    void LoadObject();

    /// One card's object.
    void LoadObject(std::string resource_str, Delegate<void()> callback);

    bool IsLoadedSprite() const { return m_loaded_sprite; }
    bool IsLoadedObject() const { return m_loaded_object; }

    // Null for one that is not loaded, or is missing. An object is a blueprint, for the screen to copy.
    Ref<Sprite> GetSprite(std::string_view name, eCategory category) const;
    Ref<SceneObject> GetObject(std::string_view name, eCategory category) const;

    // Each unloads its whole category, also what others have loaded in it.
    void ReleaseImage();
    void ReleaseObject();

private:
    static std::vector<std::string> GetCardResources();

    Routine LoadImages(std::vector<std::string> resources);
    Routine LoadObjects(std::vector<std::string> resources, Delegate<void()> callback);
    void OnEndLoad(const std::string& asset_name, Manager::eErrorState, const std::shared_ptr<Bundle>& bundle, int);
    void OnEndLoadObject(const std::string& asset_name, Manager::eErrorState, const std::shared_ptr<Bundle>& bundle,
                         int);

    bool m_loaded_sprite = false;
    bool m_loaded_object = false;
    std::map<std::string, Ref<Sprite>> m_sprite_cache; ///< By image name.
    std::map<std::string, Ref<SceneObject>> m_object_cache;
};

} // namespace AppAssetBundleLoad
