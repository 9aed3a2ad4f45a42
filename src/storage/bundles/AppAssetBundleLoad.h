#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/Delegate.h"
#include "base/Routine.h"
#include "schema/BundleLayout.h"

class Bundle;

namespace AppAssetBundleLoad {

using BundleLayout::eCategory;

/// The one place where asset bundles are opened. Every bundle that it hands out counts as one reference, and a bundle
/// is unloaded, with all assets that were made of it, when its last reference is released.
///
/// A downloaded bundle that is there but doesn't open is damaged: it is set aside beside its place as
/// "<file>.damaged", and the device forgets that it has it, so that the next check fetches it again.
class Manager : public Shared {
public:
    enum class eErrorState { None, Completed, NotFound };

    /// Gets the name, the result, the bundle or null, and the caller's own number.
    using OnEndLoad = Delegate<void(const std::string&, eErrorState, const std::shared_ptr<Bundle>&, int)>;

    struct Cache {
        std::shared_ptr<Bundle> bundle_data;
        int ref_counter = 1;
    };
    using Caches = std::map<std::pair<eCategory, std::string>, Cache>;

    /// The seconds that one frame may spend on reading a bundle, and the bytes between two looks at the clock.
    static constexpr float MAX_USE_TIME_ONE_FRAME = 0.01f;
    static constexpr int MAX_LOAD_SIZE_ONE_FRAME = 1024;

    static Manager& GetInstance();
    static void Destroy();

    /// Forgets every bundle without unloading it.
    void Dispose() { m_caches.clear(); }

    /// Null for one that is missing or damaged.
    std::shared_ptr<Bundle> Request(const std::string& asset_name, eCategory category,
                                    eErrorState* error_state = nullptr);

    /// For the caller to run. It spreads the reading over frames, and always calls back.
    Routine RequestAsync(std::string asset_name, eCategory category, OnEndLoad callback, int id = 0);
    Routine LoadAsync(std::string asset_name, eCategory category, OnEndLoad callback, int id = 0);

    /// Takes a reference like `Request`, but loads nothing.
    std::shared_ptr<Bundle> FindAssetBundleFromCache(const std::string& asset_name, eCategory category);
    std::shared_ptr<Bundle> FindAssetBundleFromCache(const std::string& asset_name);

    // Releasing what is not loaded does nothing.
    void Release(const std::string& asset_name, eCategory category);
    void Release(const std::shared_ptr<Bundle>& bundle_data, eCategory category);
    void Release(const std::shared_ptr<Bundle>& bundle_data);

    // These unload whoever still holds a reference.
    void ReleaseCategory(eCategory category);
    void ReleaseAll();

    /// The package is taken to hold every bundle.
    bool ExistsFile(std::string_view asset_name, eCategory category) const;

    const Caches& DebugGetCaches() const { return m_caches; }

    /// Whether a damaged bundle was set aside since the last call.
    static bool TakeSetAside();

private:
    static std::filesystem::path GetPath(std::string_view asset_name, eCategory category);

    std::shared_ptr<Bundle> AddCache(const std::string& asset_name, eCategory category, std::shared_ptr<Bundle> bundle);

    /// The bundle as opened from the file at `path`, which is set aside if it is a damaged download.
    std::shared_ptr<Bundle> Opened(const std::string& asset_name, eCategory category, const std::filesystem::path& path,
                                   std::shared_ptr<Bundle> bundle);
    void DropReference(Caches::iterator entry);
    Caches::iterator RemoveCache(Caches::iterator entry);

    Caches m_caches;
    bool m_has_set_aside = false;
};

} // namespace AppAssetBundleLoad
