/*
 * Holds spare objects in one queue per label: Regist adds at the back, Get takes from the front.
 * Objects dropped by the limit or by a deletion go through Shrink and RemoveAtItem to the label's
 * callback, which may itself change the cache.
 */
#include "ui/table/AppSimpleCache.h"

bool AppSimpleCache::Regist(const std::string& label, Ref<SceneObject> data, OnDelete prg, int limit) {
    if (label.empty() || !data || limit < 1) return false;

    const stDataInfo fresh{label, limit, std::move(prg)};
    // Room is made before adding: with a stored limit of 3 and 3 objects held, two stay and the
    // new one makes 3 again.
    if (const auto known = m_chache_list.find(label); known != m_chache_list.end())
        Shrink(label, known->second.chache_size - 1);
    // An existing entry is kept as it is; one that a callback deleted during Shrink is created
    // anew.
    m_chache_list.try_emplace(label, fresh).first->second.list.push_back(data);
    return true;
}

Ref<SceneObject> AppSimpleCache::Get(const std::string& label) {
    const auto entry = m_chache_list.find(label);
    // An emptied label keeps its entry, so null does not mean that the label is unknown.
    if (entry == m_chache_list.end() || entry->second.list.empty()) return nullptr;

    const Ref<SceneObject> oldest = entry->second.list.front();
    entry->second.list.pop_front();
    return oldest;
}

bool AppSimpleCache::ResizeCache(const std::string& label, int limit) {
    if (limit < 1 || !m_chache_list.contains(label)) return false;
    m_chache_list[label].chache_size = limit;
    Shrink(label, limit);
    return true;
}

void AppSimpleCache::DeleteArea(const std::string& label) {
    // Erasing alone would drop the objects without their callback.
    Shrink(label, 0);
    m_chache_list.erase(label);
}

void AppSimpleCache::DeleteAllItem() {
    while (!m_chache_list.empty()) DeleteArea(std::string(m_chache_list.begin()->first));
}

AppSimpleCache::stDataInfo* AppSimpleCache::GetDataInfo(const std::string& label) {
    const auto entry = m_chache_list.find(label);
    return entry == m_chache_list.end() ? nullptr : &entry->second;
}

bool AppSimpleCache::RemoveAtItem(stDataInfo& data_info, size_t index) {
    if (index >= data_info.list.size()) return false;

    // Out first: the callback may use the cache, and must not be handed what it is disposing of.
    const Ref<SceneObject> data = data_info.list[index];
    data_info.list.erase(data_info.list.begin() + static_cast<std::ptrdiff_t>(index));
    // Copied, since the callback may erase the entry that holds it while it runs.
    const OnDelete prg = data_info.prg;
    prg(data_info.label, data);
    return true;
}

void AppSimpleCache::Shrink(const std::string& label, int count) {
    // A callback may change the cache, so the label is looked up anew each time.
    for (stDataInfo* entry = GetDataInfo(label); entry && std::ssize(entry->list) > count; entry = GetDataInfo(label)) {
        RemoveAtItem(*entry, 0);
    }
}
