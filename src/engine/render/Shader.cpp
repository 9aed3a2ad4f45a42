/*
 * Builds GL programs from a shader asset's passes when they are first asked for. GetProgram puts a
 * version line, the defines and a shared prelude before the pass's own GLSL, has AddStage compile
 * both stages, links them and records the active uniforms. What comes out stays in m_programs
 * under its pass, keywords and skinning, failures included, so asking again does no GL work.
 * GetProgram needs a current GL context, while loading and describing the asset do not.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <array>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/assets/Resources.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Fields.h"

REGISTER_TYPE(Shader);

namespace {

// Goes before every vertex stage, so a pass's own code can call ToWorld and Project. With
// _MainTex_ST = (2, 2, 0.5, 0) the uv (0.25, 0.25) becomes (1, 0.5). The vertex colour leaves
// multiplied by its alpha: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
constexpr const char* VERTEX_PRELUDE = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec3 a_normal;
uniform mat4 u_view_projection;
uniform vec4 _MainTex_ST;
out vec2 v_uv;
out vec4 v_color;

#ifdef SKINNED
layout(location = 4) in vec4 a_bones;
layout(location = 5) in vec4 a_weights;
uniform mat4 u_pose[MAX_BONES];
mat4 ToWorld() {
    ivec4 bones = ivec4(a_bones);
    return u_pose[bones.x] * a_weights.x + u_pose[bones.y] * a_weights.y + u_pose[bones.z] * a_weights.z +
           u_pose[bones.w] * a_weights.w;
}
#else
uniform mat4 u_pose[1];
mat4 ToWorld() { return u_pose[0]; }
#endif

void Project(vec4 world_position) {
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    gl_Position = u_view_projection * world_position;
}
)";

// Takes the place of an empty Pass::vertex. It serves skinned and rigid meshes alike, because
// SKINNED decides which ToWorld the prelude defines.
constexpr const char* PLAIN_VERTEX = "void main() { Project(ToWorld() * vec4(a_position, 1.0)); }";

constexpr const char* FRAGMENT_PRELUDE = R"(
precision highp float;
uniform sampler2D _MainTex;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;

vec4 Premultiplied(vec4 color) { return vec4(color.rgb * color.a, color.a); }
)";

/// Compiles one stage into the program, and gives what the compiler has to say.
std::string AddStage(GLuint program, GLenum kind, const std::string& source) {
    // The compile status is not asked for here: a stage that failed to compile makes the link
    // fail, and GetProgram checks that.
    const GLuint stage = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(stage, 1, &text, nullptr);
    glCompileShader(stage);

    // Zeroed, so that an empty log reads as an empty string. Longer logs are cut at 1023
    // characters and the terminator.
    std::array<char, 1024> messages{};
    glGetShaderInfoLog(stage, messages.size(), nullptr, messages.data());
    glAttachShader(program, stage);
    // An attached shader is only marked for deletion, so the program can still link with it, and
    // it goes when the program does.
    glDeleteShader(stage);
    return messages.data();
}

// Lists what the linker kept: a uniform that the GLSL declares but does not use is missing. GL
// reports an array under its first element, as in "u_pose[0]".
std::vector<Shader::Program::Uniform> ListUniforms(GLuint program) {
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);

    std::vector<Shader::Program::Uniform> uniforms;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, i, name.size(), nullptr, &size, &type, name.data());
        uniforms.push_back({name.data(), glGetUniformLocation(program, name.data()), type});
    }
    return uniforms;
}

} // namespace

void Shader::Pass::Describe(Fields<Pass>& fields) {
    fields.Add("vertex", &Pass::vertex);
    fields.Add("fragment", &Pass::fragment);
    fields.Add("blend", &Pass::blend);
    fields.Add("cull", &Pass::cull);
    fields.Add("stencil", &Pass::stencil);
    fields.Add("depth_test", &Pass::depth_test);
    fields.Add("depth_write", &Pass::depth_write);
    fields.Add("solid_unblended", &Pass::solid_unblended);
}

void Shader::Describe(Fields<Shader>& fields) {
    fields.Add("queue", &Shader::queue);
    fields.Add("passes", &Shader::passes);
    fields.Add("floats", &Shader::floats);
    fields.Add("colors", &Shader::colors);
    fields.Add("textures", &Shader::textures);
}

Ref<Shader> Shader::Find(std::string_view name) {
    return Resources::Find<Shader>(Format("Shaders/{0}", name));
}

// Refuses an empty list while the file is being loaded, where the error can still name it, instead
// of at the first draw.
void Shader::OnLoaded(FieldReader& reader) {
    if (passes.empty()) reader.Fail("a shader needs a pass");
}

// The order of the keywords is part of the key, so {"A", "B"} and {"B", "A"} are built separately.
// The returned reference stays valid as further programs are added, since a map doesn't move its
// entries.
const Shader::Program& Shader::GetProgram(int pass, const std::vector<std::string>& keywords, bool skinned) {
    // The map's transparent comparison accepts a tuple of references, so a lookup that succeeds
    // copies no strings.
    if (const auto known = m_programs.find(std::tie(pass, keywords, skinned)); known != m_programs.end())
        return known->second;
    // Entered before the build, so that a program that fails to link is remembered too: the fault
    // is logged once, and later calls return the entry without a GPU object.
    Program& program = m_programs[{pass, keywords, skinned}];

    // GLSL wants #version ahead of everything else, and the defines must precede the prelude,
    // which tests SKINNED and uses MAX_BONES.
    std::string header =
        Format("#version 300 es\n#define MAX_BONES {0}\n{1}", Mesh::MAX_BONES, skinned ? "#define SKINNED\n" : "");
    for (const std::string& keyword : keywords) header += "#define " + keyword + "\n";

    const Pass& source = passes.at(pass);
    GpuObject gpu(GpuObject::Kind::Program);
    std::string messages = AddStage(gpu.GetName(), GL_VERTEX_SHADER,
                                    header + VERTEX_PRELUDE + (source.vertex.empty() ? PLAIN_VERTEX : source.vertex));
    messages += AddStage(gpu.GetName(), GL_FRAGMENT_SHADER, header + FRAGMENT_PRELUDE + source.fragment);
    glLinkProgram(gpu.GetName());

    GLint linked = GL_FALSE;
    glGetProgramiv(gpu.GetName(), GL_LINK_STATUS, &linked);
    if (linked) {
        // Uniform locations exist only once the program has linked.
        program.uniforms = ListUniforms(gpu.GetName());
        program.gpu = std::move(gpu);
    } else {
        Log::Fault(Format("pass {0} of the shader {1} does not build: {2}", pass, GetName(), messages));
    }
    return program;
}
