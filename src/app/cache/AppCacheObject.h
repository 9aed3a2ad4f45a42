#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/cache/AppCacheResources.h"

class SceneObject;

/// Hands out instances of blueprints and counts their holders. The last few that were given back are kept, inactive,
/// for the next to ask; activating what it gets is the caller's business. Nothing works before `Initialize`.
class AppCacheObject {
public:
    /// The sizes are how many idle objects and idle menus are kept. False for a negative one.
    bool Initialize(int cacheMax, int menuCacheMax);

    /// An instance that nobody else holds, or null if there is no such blueprint.
    Ref<SceneObject> GetObject(std::string_view path);

    /// Like `GetObject`, but a menu that someone holds and that isn't active is shared.
    Ref<SceneObject> GetMenuObject(std::string_view path);

    /// Gives back one holding. Null and strangers are ignored.
    void DeleteObject(Ref<SceneObject> obj);

    /// Keeps blueprints loaded for good.
    bool SetStaticResources(std::string_view path);
    bool SetStaticResources(std::span<const std::string> list);

    /// Destroys every instance, also those that are still held.
    void DeleteAll();
    void Release();

private:
    struct sObjectInfo {
        std::string path;
        Ref<SceneObject> obj;
        int counter = 0;
    };
    using List = std::vector<sObjectInfo>; ///< Oldest first.

    static List::iterator FindShareableMenu(List& list, std::string_view path);

    /// Takes the entry out of `idle`, or makes a new instance if it is the list's end.
    Ref<SceneObject> HandOut(List& idle, List::iterator entry, std::string_view path);
    void MakeIdle(sObjectInfo info);

    AppCacheResources m_memResources;
    List m_list; ///< In use.
    List m_cacheList;
    List m_menuCacheList;
    bool m_isInitialized = false;
    int m_cacheMax = 0;
    int m_menuCacheMax = 0;
};
