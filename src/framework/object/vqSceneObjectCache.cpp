/*
 * Keeps a fixed row of slots per tag, where objects are parked under a key and taken out again.
 * AddCacheDirectory has to create a tag's slots before anything can be parked there. A slot is
 * emptied as its object is handed out or destroyed, so a parked object is handed out once.
 */
#include "framework/object/vqSceneObjectCache.h"

#include <algorithm>

#include "base/Singleton.h"

vqSceneObjectCache& vqSceneObjectCache::GetInstance() {
    return Singleton<vqSceneObjectCache>::Get();
}

void vqSceneObjectCache::AddCacheDirectory(const std::map<int, int>& data) {
    // A negative count would turn into a huge vector size, so it becomes 0.
    for (const auto& [tag, count] : data) m_caches.try_emplace(tag, std::max(count, 0));
}

int64_t vqSceneObjectCache::RegistCache(int tag, std::string key_name, Ref<SceneObject> object) {
    Slots* slots = PrepareChache(tag);
    if (!slots) return NO_HANDLE;

    auto slot = std::ranges::find_if(*slots, [](const stObjectChache& each) { return !each.obj; });
    if (slot == slots->end()) {
        Remove(slots->front());
        // The emptied slot moves to the end, so A, B, C becomes B, C and the new D, and B is next
        // to go.
        slot = std::rotate(slots->begin(), slots->begin() + 1, slots->end());
    }
    *slot = {m_handle_id++, object, std::move(key_name)};
    return slot->handle_id;
}

void vqSceneObjectCache::Delete() {
    for (const auto& [tag, slots] : GetInstance().m_caches) Delete(tag);
}

void vqSceneObjectCache::Delete(int tag) {
    if (Slots* slots = GetInstance().PrepareChache(tag)) std::ranges::for_each(*slots, &Remove);
}

// An argument of type int picks the overload for tags, so a handle must stay an int64_t.
void vqSceneObjectCache::Delete(int64_t handle_id) {
    for (auto& [tag, slots] : GetInstance().m_caches) {
        const auto slot = std::ranges::find(slots, handle_id, &stObjectChache::handle_id);
        if (slot != slots.end()) return Remove(*slot);
    }
}

vqSceneObjectCache::Slots* vqSceneObjectCache::PrepareChache(int tag) {
    const auto found = m_caches.find(tag);
    return tag < 0 || found == m_caches.end() || found->second.empty() ? nullptr : &found->second;
}

Ref<SceneObject> vqSceneObjectCache::GetObject(int tag, std::string_view key_name) {
    Slots* slots = PrepareChache(tag);
    if (!slots) return nullptr;
    const auto slot = std::ranges::find(*slots, key_name, &stObjectChache::key_name);
    return slot == slots->end() ? nullptr : std::exchange(*slot, stObjectChache()).obj;
}

void vqSceneObjectCache::Remove(stObjectChache& slot) {
    Destroy(std::exchange(slot, stObjectChache()).obj);
}
