/*
 * Lends out players by sequence path and marks each one taken as it leaves. A request goes through
 * the one shared cache to the path's list, which is made on first use and is scanned for a player
 * not in use before another is loaded. Lending never clears the mark, so a player can be lent
 * again only once something else has cleared it.
 */
#include "anim/seq2d/AppRootObjectCache.h"

#include "base/Singleton.h"

namespace App2DAnimSeq {

std::shared_ptr<AppRootObject> AppRootObjectCache::CacheList::GetObject() {
    for (int i = 0; i < m_object_list->GetCount(); ++i) {
        const std::shared_ptr<AppRootObject>& player = (*m_object_list)[i];
        if (player && !player->GetIsUsingInProduction()) {
            player->SetIsUsingInProduction(true);
            return player;
        }
    }
    auto player = Make<AppRootObject>();
    player->Load(m_path);
    player->SetIsUsingInProduction(true);
    m_object_list->Add(player);
    return player;
}

void AppRootObjectCache::CacheList::Dispose() {
    if (!m_object_list) return;
    for (int i = 0; i < m_object_list->GetCount(); ++i) {
        if (const std::shared_ptr<AppRootObject> player = (*m_object_list)[i]) player->Dispose();
        (*m_object_list)[i] = nullptr;
    }
    m_object_list = nullptr;
}

AppRootObjectCache& AppRootObjectCache::GetInstance() {
    return Singleton<AppRootObjectCache>::Get();
}

std::shared_ptr<AppRootObject> AppRootObjectCache::GetRootObject(const std::string& path) {
    AppRootObjectCache& cache = GetInstance();
    if (!cache.m_cache.ContainsKey(path)) cache.m_cache.Add(path, Make<CacheList>(path));
    return cache.m_cache[path]->GetObject();
}

void AppRootObjectCache::ClearCache() {
    AppRootObjectCache& cache = GetInstance();
    // The member is emptied before the controller is disposed, so a `GetController` call made
    // during that disposal cannot be handed the controller that is going away.
    if (const auto controller = std::exchange(cache.m_controller, nullptr)) controller->Dispose();
    for (int i = 0; i < cache.m_cache.GetCount(); ++i) cache.m_cache.GetValues()[i]->Dispose();
    cache.m_cache.Clear();
}

int AppRootObjectCache::GetCachedCount(const std::string& path) {
    const auto list = GetInstance().m_cache[path];
    return list ? list->GetCount() : 0;
}

} // namespace App2DAnimSeq
