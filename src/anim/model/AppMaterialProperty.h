#pragma once

#include <string>

#include "base/Array.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

template <class T>
class Fields;

/// How a downloaded model describes the materials that are built for it when it loads.
class AppMaterialProperty {
public:
    enum class eShaderPropertyType { Color, Vector, Float, Range, TexEnv };

    struct stShaderProperty {
        static void Describe(Fields<stShaderProperty>& fields);

        eShaderPropertyType Type = eShaderPropertyType::Color;
        std::string Name;
        std::string Description; ///< For the authors.
        ::Color ColorValue;
        float FloatValue = 0;
        std::string StringValue; ///< The texture's asset name.
        Vector4 VecValue;        ///< For a texture, its scale in x and y and its offset in z and w.
    };

    struct stMaterialData {
        static void Describe(Fields<stMaterialData>& fields);

        std::string MaterialName; ///< Also the key under which it is shared.
        std::string ShaderName;
        Array<stShaderProperty> Properties;
        int RenderQueue = 0; ///< 0 keeps the shader's.
    };
};
