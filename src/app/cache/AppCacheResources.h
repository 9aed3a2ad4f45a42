#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/scene/Object.h"

/// Remembers built-in resources by path: the last few that were asked for, and any number that are pinned.
/// With `isInstance`, the getters give a copy of the asset rather than the asset.
class AppCacheResources {
public:
    /// Empties the cache. False for a size below 1.
    bool Initialize(int cacheMax);

    template <class T>
    Ref<T> GetData(std::string_view path, bool isInstance) {
        Ref<T> asset = FindData(path).template As<T>();
        if (!asset) {
            asset = Resources::Load<T>(path);
            if (asset) Remember(path, asset);
        }
        return isInstance ? Clone(asset) : asset;
    }

    template <class T>
    Ref<T> GetStaticData(std::string_view path, bool isInstance) const {
        const Ref<T> asset = Find(m_staticList, path).template As<T>();
        return isInstance ? Clone(asset) : asset;
    }

    /// Loads and pins. True if the path is pinned afterwards.
    template <class T>
    bool SetStaticData(std::string_view path) {
        return IsExistStaticData(path) || AddStaticData(path, Resources::Load<T>(path));
    }

    /// A failure does not stop the rest.
    template <class T>
    bool SetStaticData(std::span<const std::string> list) {
        bool all_pinned = true;
        for (const std::string& path : list) all_pinned &= SetStaticData<T>(path);
        return all_pinned;
    }

    /// Pins an asset that the caller has loaded. False if the path is taken.
    bool AddStaticData(std::string_view path, Ref<Object> data);
    bool IsExistStaticData(std::string_view path) const { return Find(m_staticList, path) != nullptr; }

    // These only forget; nothing is unloaded.
    void ClearAll();
    void ClearAllStaticData() { m_staticList.clear(); }
    void Release() { ClearAll(); }

private:
    struct sDataInfo {
        std::string path;
        Ref<Object> obj;
    };

    static Ref<Object> Find(const std::vector<sDataInfo>& list, std::string_view path);
    Ref<Object> FindData(std::string_view path) const;
    void Remember(std::string_view path, Ref<Object> asset);

    std::vector<sDataInfo> m_list; ///< Oldest first.
    std::vector<sDataInfo> m_staticList;
    int m_cacheMax = 0;
};
