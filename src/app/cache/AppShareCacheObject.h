#pragma once

#include "app/cache/AppCacheObject.h"

/// The object cache that all rooms, menus and windows take their blueprints' instances from.
class AppShareCacheObject : public AppCacheObject {
public:
    static constexpr int IDLE_OBJECT_MAX = 10;
    static constexpr int IDLE_MENU_MAX = 10;

    static AppShareCacheObject& Instance();

    /// Destroys all instances. The next `Instance` is a new cache.
    static void Release();

    AppShareCacheObject() { Initialize(IDLE_OBJECT_MAX, IDLE_MENU_MAX); }

    bool SetStaticResource(std::string_view path) { return SetStaticResources(path); }
};
