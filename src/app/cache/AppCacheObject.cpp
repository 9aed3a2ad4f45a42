/*
 * Lends out instances of blueprints and keeps returned ones for reuse. An instance moves between
 * lists: `HandOut` puts it into `m_list` with a count of one, and `DeleteObject` passes it to
 * `MakeIdle` when the count reaches zero. The blueprints themselves come from `AppCacheResources`,
 * which holds a bounded list and a pinned one. `Initialize` has to come first, since the getters
 * give null without it.
 */
#include "app/cache/AppCacheObject.h"

#include <algorithm>
#include <utility>

#include "app/cache/AppShareCacheObject.h"
#include "app/menu/AppScriptBaseMenuBase.h"
#include "base/Singleton.h"
#include "engine/scene/SceneObject.h"

bool AppCacheResources::Initialize(int cacheMax) {
    if (cacheMax < 1) return false;

    m_cacheMax = cacheMax;
    // This drops the pinned assets too, so pinning has to come after it.
    ClearAll();
    return true;
}

bool AppCacheResources::AddStaticData(std::string_view path, Ref<Object> data) {
    if (!data || IsExistStaticData(path)) return false;

    m_staticList.push_back({std::string(path), data});
    return true;
}

void AppCacheResources::ClearAll() {
    m_list.clear();
    m_staticList.clear();
}

Ref<Object> AppCacheResources::Find(const std::vector<sDataInfo>& list, std::string_view path) {
    // An entry whose reference tests false counts as absent, so its path can be loaded or pinned
    // anew.
    const auto entry = std::ranges::find_if(list, [&](const sDataInfo& each) { return each.obj && each.path == path; });
    return entry != list.end() ? entry->obj : nullptr;
}

Ref<Object> AppCacheResources::FindData(std::string_view path) const {
    const Ref<Object> pinned = Find(m_staticList, path);
    return pinned ? pinned : Find(m_list, path);
}

void AppCacheResources::Remember(std::string_view path, Ref<Object> asset) {
    m_list.push_back({std::string(path), asset});
    // With a limit of 3, the fourth asset pushes out the first. A lookup doesn't move its entry,
    // so age counts from loading, not from the last use.
    if (std::ssize(m_list) > m_cacheMax) m_list.erase(m_list.begin());
}

bool AppCacheObject::Initialize(int cacheMax, int menuCacheMax) {
    if (cacheMax < 0 || menuCacheMax < 0) return false;

    // The blueprint cache refuses a size below 1, whereas 0 is valid here and means that no idle
    // object is kept.
    m_memResources.Initialize(std::max(cacheMax, 1));
    m_list.clear();
    m_cacheList.clear();
    m_menuCacheList.clear();
    m_cacheMax = cacheMax;
    m_menuCacheMax = menuCacheMax;
    m_isInitialized = true;
    return true;
}

Ref<SceneObject> AppCacheObject::GetObject(std::string_view path) {
    if (!m_isInitialized) return nullptr;

    // Entries whose object is gone must leave before the search, or one of them could be handed
    // out.
    std::erase_if(m_cacheList, [](const sObjectInfo& each) { return !each.obj; });
    return HandOut(m_cacheList, std::ranges::find(m_cacheList, path, &sObjectInfo::path), path);
}

Ref<SceneObject> AppCacheObject::GetMenuObject(std::string_view path) {
    if (!m_isInitialized) return nullptr;

    if (const auto held = FindShareableMenu(m_list, path); held != m_list.end()) {
        ++held->counter;
        return held->obj;
    }
    return HandOut(m_menuCacheList, FindShareableMenu(m_menuCacheList, path), path);
}

AppCacheObject::List::iterator AppCacheObject::FindShareableMenu(List& list, std::string_view path) {
    std::erase_if(list, [](const sObjectInfo& each) { return !each.obj; });
    return std::ranges::find_if(list, [&](const sObjectInfo& each) {
        if (each.path != path) return false;
        // An active menu is passed over, so asking for it again leads to another instance.
        const auto menu = each.obj->GetComponent<AppScriptBaseMenuBaseExtend>();
        return menu && menu->GetMenuStatusID() != AppScriptBaseMenuBaseExtend::eMenuStatusID::Active;
    });
}

Ref<SceneObject> AppCacheObject::HandOut(List& idle, List::iterator entry, std::string_view path) {
    Ref<SceneObject> object;
    if (entry != idle.end()) {
        // The reference is copied out first, because erasing invalidates the entry.
        object = entry->obj;
        idle.erase(entry);
    } else {
        // `true` asks for a clone, so the cached blueprint itself is never lent out.
        object = m_memResources.GetData<SceneObject>(path, true);
    }
    if (object) m_list.push_back({std::string(path), object, 1});
    return object;
}

void AppCacheObject::DeleteObject(Ref<SceneObject> obj) {
    if (!obj) return;

    const auto held = std::ranges::find(m_list, obj, &sObjectInfo::obj);
    // A menu that was handed out twice has a count of 2: the first return lowers it to 1 and stops
    // here, the second goes on.
    if (held == m_list.end() || --held->counter > 0) return;

    sObjectInfo info = std::move(*held);
    m_list.erase(held);
    MakeIdle(std::move(info));
}

void AppCacheObject::MakeIdle(sObjectInfo info) {
    // The component decides on the list, not the getter that the object came from.
    const bool is_menu = info.obj->GetComponent<AppScriptBaseMenuBaseExtend>() != nullptr;
    info.obj->SetActive(false);

    List& idle = is_menu ? m_menuCacheList : m_cacheList;
    idle.push_back(std::move(info));
    // The limit is checked after adding: with 10 places, the eleventh object pushes out the
    // oldest, and with 0 the new one goes at once.
    if (std::ssize(idle) > (is_menu ? m_menuCacheMax : m_cacheMax)) {
        Destroy(idle.front().obj);
        idle.erase(idle.begin());
    }
}

bool AppCacheObject::SetStaticResources(std::string_view path) {
    return m_isInitialized && m_memResources.SetStaticData<SceneObject>(path);
}

bool AppCacheObject::SetStaticResources(std::span<const std::string> list) {
    return m_isInitialized && m_memResources.SetStaticData<SceneObject>(list);
}

void AppCacheObject::DeleteAll() {
    for (List* list : {&m_list, &m_cacheList, &m_menuCacheList}) {
        for (const sObjectInfo& info : *list) Destroy(info.obj);
        list->clear();
    }
}

void AppCacheObject::Release() {
    DeleteAll();
    m_memResources.Release();
    m_isInitialized = false;
}

AppShareCacheObject& AppShareCacheObject::Instance() {
    return Singleton<AppShareCacheObject>::Get();
}

void AppShareCacheObject::Release() {
    // Instances are destroyed before the cache is dropped, as its lists are what knows them.
    if (AppCacheObject* cache = Singleton<AppShareCacheObject>::Find()) cache->Release();
    Singleton<AppShareCacheObject>::Drop();
}
