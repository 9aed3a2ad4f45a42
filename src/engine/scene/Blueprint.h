#pragma once

#include <string>

#include "engine/scene/Asset.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/SceneObject.h"

/// Builds a blueprint: a tree of scene objects outside the scene, on which no hook runs and which `Clone` brings to
/// life. It lasts until it is destroyed. Throws ContentError, and then leaves nothing behind.
///
///     {"name": "Banner", "active": true, "layer": "UI", "tag": "",
///      "components": [{"type": "Image", "enabled": true, "sprite": {"$asset": "Ui/Common#bar"}}],
///      "children": [...]}
///
/// {"$node": [0, 2]} or {"$node": "Window/Label"} refers to an object below the root, or to a component of it.
Ref<SceneObject> LoadBlueprint(const Json& json, const std::string& file, const AssetResolver& resolve_asset = {});

/// Builds the asset {"type": "Clip", "name": ..., fields...}. Throws ContentError.
Ref<Asset> LoadDataAsset(const Json& json, const std::string& file, const AssetResolver& resolve_asset = {});
