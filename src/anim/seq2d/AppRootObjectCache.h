#pragma once

#include <memory>
#include <string>

#include "anim/production/AppProductionSectionControllerBase.h"
#include "anim/seq2d/AppRootObject.h"
#include "framework/container/vqDictionary.h"

namespace App2DAnimSeq {

/// Keeps the players of each sequence path and lends a free one, loading another only when all are taken. It also
/// keeps the one production controller that the menus share. The room manager empties it after each room.
class AppRootObjectCache : public vqBase {
public:
    /// The players of one path, in the order they were made.
    class CacheList : public vqBase {
    public:
        explicit CacheList(std::string path) : m_path(std::move(path)) {}

        /// A free player, marked taken; a new one, loading, when none is free.
        std::shared_ptr<AppRootObject> GetObject();
        void Dispose() override;

        int GetCount() const { return m_object_list ? m_object_list->GetCount() : 0; }

    private:
        std::shared_ptr<vqList<std::shared_ptr<AppRootObject>>> m_object_list =
            std::make_shared<vqList<std::shared_ptr<AppRootObject>>>();
        std::string m_path;
    };

    static AppRootObjectCache& GetInstance();

    static std::shared_ptr<AppRootObject> GetRootObject(const std::string& path);

    /// Disposes the shared controller and every player, taken or not.
    static void ClearCache();

    /// The shared controller as a T; asking for another kind replaces it.
    template <std::derived_from<AppProductionSectionControllerBase> T>
    static std::shared_ptr<T> GetController() {
        AppRootObjectCache& cache = GetInstance();
        if (auto held = std::dynamic_pointer_cast<T>(cache.m_controller)) return held;
        if (cache.m_controller) cache.m_controller->Dispose();
        auto made = Make<T>();
        cache.m_controller = made;
        return made;
    }

    /// How many players were made for the path.
    static int GetCachedCount(const std::string& path);

private:
    vqDictionary<std::string, std::shared_ptr<CacheList>> m_cache{vqList<std::string>::DEFAULT_CAPACITY};
    std::shared_ptr<AppProductionSectionControllerBase> m_controller;
};

} // namespace App2DAnimSeq
