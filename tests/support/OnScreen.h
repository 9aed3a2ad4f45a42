#pragma once

#include <algorithm>

#include "app/hierarchy/AppHierarchy.h"
#include "battle/fighter/AppCharacterBase.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

/// Where a point shows, from (0, 0) at the bottom left to (1, 1) at the top right.
inline Vector3 OnScreen(Vector3 world) {
    return AppHierarchy::GetBattleCamera()->WorldToViewportPoint(world);
}

/// A rectangle on the screen, from (0, 0) at the bottom left to (1, 1) at the top right.
struct Box {
    Vector2 min{1e9f, 1e9f};
    Vector2 max{-1e9f, -1e9f};

    void Include(Vector3 at) {
        min = {std::min(min.x, at.x), std::min(min.y, at.y)};
        max = {std::max(max.x, at.x), std::max(max.y, at.y)};
    }
    bool Overlaps(const Box& other) const {
        return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
    }
    bool Within(const Box& other) const {
        return min.x >= other.min.x && max.x <= other.max.x && min.y >= other.min.y && max.y <= other.max.y;
    }
};

/// Around a fighter's own meshes at rest (not a partner's that floats beside it), in the world.
inline Bounds BodyOf(const AppCharacterBase& fighter) {
    Bounds bounds{Vector3{1e9f, 1e9f, 1e9f}, Vector3{-1e9f, -1e9f, -1e9f}};
    const Ref<SceneObject> body = fighter.GetSceneObject();
    for (const auto& mesh : body->GetComponentsInChildren<SkinnedMeshRenderer>()) {
        if (mesh->GetSceneObject()->GetParent() != body) continue;
        const Bounds part = mesh->GetBounds();
        bounds.Include(part.min);
        bounds.Include(part.max);
    }
    return bounds;
}

/// The corners of a box in the world, as the battle camera shows them.
inline Box BoxOnScreen(const Bounds& bounds) {
    Box box;
    for (int corner = 0; corner < 8; ++corner) {
        box.Include(OnScreen({corner & 1 ? bounds.max.x : bounds.min.x, corner & 2 ? bounds.max.y : bounds.min.y,
                              corner & 4 ? bounds.max.z : bounds.min.z}));
    }
    return box;
}
