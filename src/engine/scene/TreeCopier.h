#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

/// Makes the deep copy behind `Clone`.
class TreeCopier {
public:
    /// A copy of the tree outside the scene, on which no hook has run.
    Ref<SceneObject> Copy(SceneObject& original);

    /// Copies the tree, puts it under `parent` or at the scene's root, and wakes it.
    Ref<SceneObject> CopyIntoScene(SceneObject& original, Ref<SceneObject> parent);

    /// What stands in the copy for a part of the original.
    Ref<Object> CopyOf(Ref<Object> original) const { return Ref<Object>(m_remap(original.GetHandle())); }

private:
    void CopyShape(SceneObject& original, SceneObject& copy);

    ObjectRemap m_remap;
    std::vector<std::pair<Ref<Component>, Ref<Component>>> m_components;
};
