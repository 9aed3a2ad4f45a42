/*
 * Keeps recently loaded assets by path, in a separate cache for each tag. The header's GetFile
 * asks FindCached first, and after a miss loads the asset and hands it to AddCache. Capacities are
 * set when a tag is added, and emptying a cache leaves them as they are.
 */
#include "framework/object/vqResource.h"

#include "base/Enum.h"
#include "base/Singleton.h"

vqResource& vqResource::GetInstance() {
    return Singleton<vqResource>::Get();
}

vqResource::vqResource() {
    AddCacheDirectory({
        {ToInt(eTag::Bgm), ToInt(eCacheCount::Bgm)},
        {ToInt(eTag::Se), ToInt(eCacheCount::Se)},
        {ToInt(eTag::Voice), ToInt(eCacheCount::Voice)},
        {ToInt(eTag::None), ToInt(eCacheCount::None)},
    });
}

void vqResource::Dispose() {
    DelCache();
    Singleton<vqResource>::Drop();
}

void vqResource::AddCacheDirectory(const std::map<int, int>& data) {
    for (const auto& [tag, capacity] : data) m_caches.try_emplace(tag, Cache{capacity});
}

bool vqResource::DelCache(Tag tag, std::string_view file_path) {
    const auto cache = m_caches.find(tag.number);
    return cache != m_caches.end() &&
           std::erase_if(cache->second.entries, [&](const auto& entry) { return entry.first == file_path; }) > 0;
}

bool vqResource::DelCache(Tag tag) {
    const auto cache = m_caches.find(tag.number);
    // The old entries are taken out and then counted: a Bgm cache gives true with 10 entries and
    // false with 9. A tag without a cache gives true as well.
    return cache == m_caches.end() || std::ssize(std::exchange(cache->second.entries, {})) >= cache->second.capacity;
}

bool vqResource::DelCache() {
    // Only drops the references; unloading an asset is the job of Release.
    for (auto& [tag, cache] : m_caches) cache.entries.clear();
    return true;
}

Ref<Object> vqResource::FindCached(Tag tag, std::string_view file_path) const {
    // Also catches a tag without a cache, for which at() would throw.
    if (GetMaxCount(tag) < 1) return nullptr;
    for (const auto& [path, asset] : m_caches.at(tag.number).entries) {
        if (path == file_path) return asset;
    }
    return nullptr;
}

int vqResource::GetMaxCount(Tag tag) const {
    const auto cache = m_caches.find(tag.number);
    return cache == m_caches.end() ? 0 : cache->second.capacity;
}

void vqResource::AddCache(Tag tag, const std::string& file_path, Ref<Object> asset) {
    if (GetMaxCount(tag) < 1) return;

    // The path is still there if its asset was unloaded.
    DelCache(tag, file_path);
    auto& entries = m_caches.at(tag.number).entries;
    // Goes by order of entry, not by use: an eleventh Bgm path pushes out the first, even if that
    // was just read.
    if (std::ssize(entries) >= GetMaxCount(tag)) entries.pop_front();
    entries.emplace_back(file_path, asset);
}

void vqResource::CountLoad() {
    if (++m_load_count >= REFLASH_COUNT && m_auto_unload_flag) m_load_count = 0;
}
