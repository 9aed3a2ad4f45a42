#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "base/Delegate.h"
#include "engine/assets/Resources.h"
#include "framework/vqBase.h"
#include "framework/vqRoutine.h"

/// Loads built-in resources, and remembers them in one bounded cache per tag. A full cache forgets the path that
/// entered first, and a tag without room caches nothing.
class vqResource : public vqBase {
public:
    enum class eTag { Bgm, Se, Voice, None, Max };
    enum class eCacheCount { Bgm = 10, Se = 40, Voice = 40, None = 0 };

    /// An eTag, or a number that the game has added.
    struct Tag {
        constexpr Tag(int number) : number(number) {}
        constexpr Tag(eTag tag) : number(static_cast<int>(tag)) {}

        int number;
    };

    template <class T>
    using GetData = Delegate<void(Ref<T>)>;

    static constexpr int REFLASH_COUNT = 40;

    static vqResource& GetInstance();

    vqResource();

    /// The next GetInstance makes a new loader, without the tags that were added.
    void Dispose() override;

    /// Null, and a fault, for a path that has no `T`.
    template <class T>
    static Ref<T> Load(const std::string& file_path, bool require_cloned = false, Tag tag = eTag::None) {
        return GetInstance().GetFile<T>(tag, file_path, require_cloned);
    }

    template <class T>
    static void LoadAsync(std::string file_path, GetData<T> act, bool require_cloned = false, Tag tag = eTag::None) {
        vqRoutine::Execution(GetInstance().GetFileAsync<T>(tag, std::move(file_path), require_cloned, std::move(act)));
    }

    static bool IsCache(Tag tag, std::string_view file_path) { return GetInstance().HasCaching(tag, file_path); }

    /// Frees the asset; whoever still holds it finds null.
    static void UnloadAsset(Ref<Object> asset) { GetInstance().Release(asset); }
    void Release(Ref<Object> asset) { Resources::GetLibrary().Unload(asset); }

    static void SetAutoUnloadFlag(bool auto_unload_flag) { GetInstance().SetAutoUnload(auto_unload_flag); }
    void SetAutoUnload(bool auto_unload_flag) { m_auto_unload_flag = auto_unload_flag; }

    /// Capacities by tag. A tag that has a cache keeps it.
    void AddCacheDirectory(const std::map<int, int>& data);

    bool DelCache(Tag tag, std::string_view file_path);

    /// Empties the cache, and tells whether it was full.
    bool DelCache(Tag tag);
    bool DelCache();
    static void Reflash() { GetInstance().DelCache(); }

private:
    struct Cache {
        int capacity = 0;
        std::deque<std::pair<std::string, Ref<Object>>> entries; ///< The oldest first.
    };

    template <class T>
    Ref<T> GetFile(Tag tag, const std::string& file_path, bool require_cloned) {
        Ref<T> asset = FindCached(tag, file_path).As<T>();
        if (!asset) {
            asset = Resources::Load<T>(file_path);
            CountLoad();
            if (asset) AddCache(tag, file_path, asset);
        }
        return require_cloned ? Clone(asset) : asset;
    }

    template <class T>
    Routine GetFileAsync(Tag tag, std::string file_path, bool require_cloned, GetData<T> act) {
        if (!HasCaching(tag, file_path)) co_yield NextFrame;

        // A copy for a callback that has died would stay in the scene for ever.
        act(GetFile<T>(tag, file_path, require_cloned && act));
    }

    Ref<Object> FindCached(Tag tag, std::string_view file_path) const;
    bool HasCaching(Tag tag, std::string_view file_path) const { return FindCached(tag, file_path) != nullptr; }
    int GetMaxCount(Tag tag) const;
    void AddCache(Tag tag, const std::string& file_path, Ref<Object> asset);
    void CountLoad();

    std::map<int, Cache> m_caches;
    int m_load_count = 0;
    bool m_auto_unload_flag = true;
};
