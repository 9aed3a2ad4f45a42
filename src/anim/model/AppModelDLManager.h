#pragma once

#include <vector>

#include "anim/model/AppMaterialProperty.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

/// Lists, on a downloadable model, the renderers whose materials are built from descriptions when it loads.
class AppModelDLManager : public Component {
public:
    struct AppModelDepend {
        static void Describe(Fields<AppModelDepend>& fields);

        /// The given renderer, else the one on the object.
        Ref<Renderer> GetRenderer() const;

        Ref<SceneObject> OBJ;
        Ref<Renderer> Render;
        /// One per material slot; one without a name leaves its slot empty.
        Array<AppMaterialProperty::stMaterialData> Materials;
    };

    static void Describe(Fields<AppModelDLManager>& fields);

    std::vector<AppModelDepend> LIST;
};
