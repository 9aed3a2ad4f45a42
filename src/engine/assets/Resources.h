#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/AssetLibrary.h"

/// The assets that ship inside the game, by their paths below content/resources.
namespace Resources {

AssetLibrary& GetLibrary();
void ReportMissing(std::string_view path, const std::type_info& type);

/// For an asset that may not exist.
template <class T>
Ref<T> Find(std::string_view path) {
    return GetLibrary().Find<T>(path);
}

/// For an asset that the game needs: that it is missing is a fault. It still gives null.
template <class T>
Ref<T> Load(std::string_view path) {
    const Ref<T> asset = Find<T>(path);
    if (!asset) ReportMissing(path, typeid(T));
    return asset;
}

template <class T>
std::shared_ptr<DeferredLoad<Ref<T>>> LoadAsync(std::string path) {
    return Make<DeferredLoad<Ref<T>>>([path] { return Load<T>(path); });
}

} // namespace Resources
