#pragma once

#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/scene/SceneObject.h"

/// The `T` on a new copy of "Blueprints/<path>". Throws NullRefError if the game lacks that blueprint.
template <class T>
Ref<T> CreateFromBlueprint(std::string_view path) {
    const Ref<SceneObject> blueprint = Resources::Load<SceneObject>("Blueprints/" + std::string(path));
    return Clone(blueprint->GetComponent<T>());
}
