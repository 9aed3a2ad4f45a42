#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/vqBase.h"

/// Parks scene objects that are not shown, by tag and key, for the next who needs one of the kind.
class vqSceneObjectCache : public vqBase {
public:
    static constexpr int64_t NO_HANDLE = -1;

    static vqSceneObjectCache& GetInstance();

    /// Numbers of slots by tag. A tag that has slots keeps them.
    void AddCacheDirectory(const std::map<int, int>& data);

    /// With all slots taken, the object in the first is destroyed. NO_HANDLE for a tag without slots.
    static int64_t Regist(int tag, std::string key_name, Ref<SceneObject> object) {
        return GetInstance().RegistCache(tag, std::move(key_name), object);
    }
    int64_t RegistCache(int tag, std::string key_name, Ref<SceneObject> object);

    /// Takes an object out; null if there is none.
    static Ref<SceneObject> GetSceneObject(int tag, std::string_view key_name) {
        return GetInstance().GetObject(tag, key_name);
    }

    /// Destroys all parked objects, those of a tag, or that of a handle.
    static void Delete();
    static void Delete(int tag);
    static void Delete(int64_t handle_id);

private:
    struct stObjectChache {
        int64_t handle_id = NO_HANDLE;
        Ref<SceneObject> obj; ///< The slot is free while this is null.
        std::string key_name;
    };
    using Slots = std::vector<stObjectChache>;

    Slots* PrepareChache(int tag);
    Ref<SceneObject> GetObject(int tag, std::string_view key_name);
    static void Remove(stObjectChache& slot);

    static inline int64_t m_handle_id = 0;
    std::map<int, Slots> m_caches;
};
