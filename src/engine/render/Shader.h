#pragma once

#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/GpuObject.h"
#include "engine/scene/Asset.h"

/// What is drawn in order of its queue; up to `LAST_OPAQUE` without regard to distance, beyond it from far to near.
namespace RenderQueue {

inline constexpr int OPAQUE = 2000;
inline constexpr int LAST_OPAQUE = 2500;
inline constexpr int TRANSPARENT = 3000;

} // namespace RenderQueue

/// The programs and fixed state with which a material is drawn, and the defaults of its properties.
class Shader : public Asset {
public:
    enum class Blend { Opaque, Alpha, Additive };
    enum class Cull { Off, Front, Back };

    /// What a pass does with the material's "_StencilRef".
    enum class Stencil { Ignore, Write, WhereEqual, WhereNotEqual };

    struct Pass {
        static void Describe(Fields<Pass>& fields);

        std::string vertex;   ///< GLSL after the prelude in Shader.cpp. Empty for the plain projection.
        std::string fragment; ///< Writes `o_color`, multiplied by its alpha.
        Blend blend = Blend::Opaque;
        Cull cull = Cull::Back; ///< Unless the material has a "_CullMode".
        Stencil stencil = Stencil::Ignore;
        bool depth_test = true;
        bool depth_write = true;
        /// Its colour is the main texture's times the vertex colour. Where the texture is opaque and every vertex at
        /// full alpha, blending would give the colour as it is, so the pass draws those quads without it.
        bool solid_unblended = false;
    };

    /// One pass, compiled with one set of keywords.
    struct Program {
        struct Uniform {
            std::string name;
            int location;
            uint32_t type;
        };

        GpuObject gpu;
        std::vector<Uniform> uniforms;
    };

    static void Describe(Fields<Shader>& fields);

    /// The built-in shader "Shaders/<name>", or null.
    static Ref<Shader> Find(std::string_view name);

    /// Compiled on first use, with each keyword defined. One that doesn't compile is a fault, and has no GPU object.
    const Program& GetProgram(int pass, const std::vector<std::string>& keywords, bool skinned);

    void OnLoaded(FieldReader& reader) override;

    int queue = RenderQueue::OPAQUE;
    std::vector<Pass> passes;
    NameMap<float> floats;
    NameMap<Color> colors;
    std::vector<std::string> textures;

private:
    std::map<std::tuple<int, std::vector<std::string>, bool>, Program, std::less<>> m_programs;
};
