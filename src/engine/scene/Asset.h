#pragma once

#include <concepts>

#include "engine/scene/Object.h"

/// Data that scene objects share: a picture, a mesh, a clip, a table. It lasts until it is destroyed or unloaded.
class Asset : public Object {
public:
    /// `Clone` has copied the described fields of `original`; this copies whatever else there is.
    virtual void OnCloned(const Asset& /*original*/) {}

    /// `LoadDataAsset` has set the described fields. Bad values are refused through `reader.Fail`.
    virtual void OnLoaded(FieldReader& /*reader*/) {}
};

/// An asset made by the program. Whoever makes it destroys it.
template <std::derived_from<Asset> T>
Ref<T> CreateAsset(std::string name = {}) {
    const Ref<T> asset(detail::CreateObject(ObjectType::Of<T>()).GetHandle());
    asset->SetName(std::move(name));
    return asset;
}
