/*
 * Draws the active drawables with OpenGL ES, once for each camera and once more for the overlay.
 * DrawScene orders the cameras and calls DrawView, which gathers a DrawList, uploads its quads
 * into one shared batch mesh and draws the items pass by pass. BeginPass sets up the program,
 * state and uniforms of each draw. GL state such as the scissor, depth mask and framebuffer
 * outlives a call, so a surface must be bound before it is cleared or drawn into.
 */
#include "engine/render/Painter.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/Clock.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Guard.h"
#include "engine/scene/World.h"

namespace {

constexpr std::string_view TILING_SUFFIX = "_ST";

// Counted in BeginPass, so post steps and blits add to it too; DrawScene sets it back to zero.
int g_draw_calls = 0;
int g_frames = 0;

void SetCapability(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

template <class GlFunction>
void SetBox(GlFunction function, const Rect& box) {
    const auto x = GLint(std::lround(box.x));
    const auto y = GLint(std::lround(box.y));
    function(x, y, std::max(GLint(std::lround(box.Max().x)) - x, 0), std::max(GLint(std::lround(box.Max().y)) - y, 0));
}

/// A part of the window or of a texture that is drawn into.
struct Surface {
    // A target's pixel rectangle is used unchanged. Without a target it is in logical units and
    // goes through ToPixels, and a null camera takes the whole logical screen.
    static Surface Of(const Camera* camera) {
        if (camera && camera->target) return {camera->target, camera->GetPixelRect()};
        Surface window;
        window.area = window.ToPixels(camera ? camera->GetPixelRect() : Rect::FromCorners({}, Screen::SIZE));
        return window;
    }

    static Surface Of(Ref<RenderTexture> texture) { return {texture, Rect::FromCorners({}, texture->GetSize())}; }

    // With a pixel area twice as wide as the logical screen and starting at x 100, logical x 30
    // becomes 160. One scale serves both axes, as the area keeps the screen's shape.
    Rect ToPixels(const Rect& logical) const {
        if (texture) return logical;
        const Rect screen = Screen::GetPixelArea();
        const float scale = screen.width / Screen::WIDTH;
        return Rect::FromCorners(screen.Min() + logical.Min() * scale, screen.Min() + logical.Max() * scale);
    }

    // The scissor is set along with the viewport because glClear ignores the viewport and would
    // otherwise clear outside the area.
    void Bind() const {
        texture ? texture->BindAsTarget() : glBindFramebuffer(GL_FRAMEBUFFER, 0);
        SetBox(glViewport, area);
        Clip(std::nullopt);
    }

    // Intersecting with the area keeps a clip from reaching beyond the surface; no clip means the
    // whole area.
    void Clip(const std::optional<Rect>& clip) const {
        glEnable(GL_SCISSOR_TEST);
        SetBox(glScissor, clip ? area.Intersection(ToPixels(*clip)) : area);
    }

    Ref<RenderTexture> texture;
    Rect area;
};

/// What a shader is given besides its material's properties.
struct DrawInputs {
    Matrix4 view_projection;
    Vector3 eye;
    std::span<const Matrix4> pose;
    bool skinned = false;
    Ref<Texture> main_texture;
    bool solid = false; ///< See `DrawList::Look::solid`.
};

/// Whether the depth of the surface being drawn is still as it was cleared, to the farthest. Until something writes
/// depth, every fragment passes the test, so a pass that writes none is drawn without it: the same pixels, and the
/// software renderer can then take a quad that hides what lies below for opaque and skip what it hides.
struct DepthState {
    bool cleared = false;
};

void ApplyState(const Shader::Pass& pass, const Material& material, bool solid, DepthState& depth) {
    const bool blends = pass.blend != Shader::Blend::Opaque && !(pass.solid_unblended && solid);
    SetCapability(GL_BLEND, blends);
    if (pass.blend == Shader::Blend::Additive) {
        // The alpha factors keep the destination's alpha while the colours add up.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Colours are already multiplied by alpha, so the source factor is one: 0.5 at alpha 0.5
        // over 0.8 gives 0.5 + 0.4 = 0.9.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }

    // The material's value wins over the pass's, and must be a number of Shader::Cull.
    const auto cull = static_cast<Shader::Cull>(material.GetFloat("_CullMode", float(pass.cull)));
    SetCapability(GL_CULL_FACE, cull != Shader::Cull::Off);
    glCullFace(cull == Shader::Cull::Front ? GL_FRONT : GL_BACK);

    const bool writes_depth = pass.depth_test && pass.depth_write;
    // GL writes depth only while the test is enabled, so a pass that writes keeps it on even over
    // cleared depth.
    SetCapability(GL_DEPTH_TEST, writes_depth || (pass.depth_test && !depth.cleared));
    glDepthMask(pass.depth_write);
    if (writes_depth) depth.cleared = false;

    SetCapability(GL_STENCIL_TEST, pass.stencil != Shader::Stencil::Ignore);
    const bool writes = pass.stencil == Shader::Stencil::Write;
    // Ignore also ends up with GL_NOTEQUAL, which has no effect while the test is disabled.
    const GLenum test = writes ? GL_ALWAYS : pass.stencil == Shader::Stencil::WhereEqual ? GL_EQUAL : GL_NOTEQUAL;
    glStencilFunc(test, GLint(material.GetFloat("_StencilRef")), 0xff);
    // The last operation applies where both stencil and depth pass, so hidden fragments leave the
    // stencil alone.
    glStencilOp(GL_KEEP, GL_KEEP, writes ? GL_REPLACE : GL_KEEP);
}

// The order of the branches matters: built-in names come before types, and the tiling suffix
// before GL_FLOAT_VEC4, or a tiling vector would be looked up as a colour.
void ApplyUniforms(const Shader::Program& program, const Material& material, const DrawInputs& inputs) {
    int unit = 0;
    for (const auto& [name, location, type] : program.uniforms) {
        if (name == "u_view_projection") {
            glUniformMatrix4fv(location, 1, GL_FALSE, inputs.view_projection.m.data());
        } else if (name == "u_pose[0]") {
            // Reads the first matrix, so the pose must hold at least one.
            glUniformMatrix4fv(location, GLsizei(inputs.pose.size()), GL_FALSE, inputs.pose[0].m.data());
        } else if (name == "u_eye") {
            glUniform3f(location, inputs.eye.x, inputs.eye.y, inputs.eye.z);
        } else if (name == "u_time") {
            glUniform1f(location, Clock::GetTime());
        } else if (type == GL_SAMPLER_2D) {
            // Only the main texture can be replaced by the draw; other samplers keep the
            // material's, with white where there is none.
            const bool replaced = inputs.main_texture && name == Material::MAIN_TEXTURE;
            const Ref<Texture> texture = replaced ? inputs.main_texture : material.GetTexture(name);
            (texture ? texture : Texture::GetWhite())->Bind(unit);
            glUniform1i(location, unit++);
        } else if (name.ends_with(TILING_SUFFIX)) {
            // A uniform "_Noise_ST" reads the slot "_Noise": scale in x and y, offset in z and w.
            const auto slot =
                material.GetTextureSlot(std::string_view(name).substr(0, name.size() - TILING_SUFFIX.size()));
            glUniform4f(location, slot.scale.x, slot.scale.y, slot.offset.x, slot.offset.y);
        } else if (type == GL_FLOAT) {
            glUniform1f(location, material.GetFloat(name));
        } else if (type == GL_FLOAT_MAT4) {
            glUniformMatrix4fv(location, 1, GL_FALSE, material.GetMatrix(name).m.data());
        } else if (type == GL_FLOAT_VEC4) {
            const Color value = material.GetColor(name);
            glUniform4f(location, value.r, value.g, value.b, value.a);
        }
    }
}

/// Makes ready for one draw call; false if the pass has no program.
bool BeginPass(const Material& material, int pass, const DrawInputs& inputs, DepthState& depth) {
    // The material must have a shader. RunPostSteps and Blit check this before they get here.
    Shader& shader = *material.GetShader();
    const Shader::Program& program = shader.GetProgram(pass, material.GetKeywords(), inputs.skinned);
    if (!program.gpu) return false;
    // Must come before ApplyUniforms, as glUniform calls set values in the program in use.
    glUseProgram(program.gpu.GetName());
    ApplyState(shader.passes[pass], material, inputs.solid, depth);
    ApplyUniforms(program, material, inputs);
    ++g_draw_calls;
    return true;
}

// The depth mask is opened first because glClear obeys it and the last pass may have closed it.
// The colour is multiplied by its alpha, as drawn pixels are.
void ClearSurface(GLbitfield buffers, Color color) {
    glDepthMask(GL_TRUE);
    glClearColor(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
    glClear(buffers);
}

// Binding the source first is how its framebuffer's name is found. The destination is bound second
// so that its scissor applies to the blit, and then the source is put back for reading alone.
void CopySurface(const Surface& from, const Surface& to) {
    GLint source = 0;
    from.Bind();
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &source);
    to.Bind();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glBlitFramebuffer(GLint(from.area.x), GLint(from.area.y), GLint(from.area.Max().x), GLint(from.area.Max().y),
                      GLint(to.area.x), GLint(to.area.y), GLint(to.area.Max().x), GLint(to.area.Max().y),
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

/// Draws the whole of a texture over a surface through a pass of the material.
void DrawThrough(Ref<Texture> source, const Surface& destination, const Material& material, int pass) {
    // Clip space runs from -1 to 1, so a unit quad is doubled to fill it; the view projection
    // keeps its default.
    const Matrix4 quad_to_screen = Matrix4::Compose({}, {}, {2, 2, 1});
    destination.Bind();
    DepthState depth;
    if (BeginPass(material, pass, {.pose = {&quad_to_screen, 1}, .main_texture = source}, depth))
        Mesh::GetQuad()->DrawPart(0);
}

// A null source or destination stands for the camera's own surface. A step goes through its
// material only if it has a source texture and a shader; otherwise it is a plain copy, skipped
// when both ends are the same.
void RunPostSteps(const Camera& camera, const Surface& own) {
    for (const PostStep& step : camera.post_steps) {
        const Surface destination = step.destination ? Surface::Of(step.destination) : own;
        if (step.source && step.material && step.material->GetShader()) {
            DrawThrough(step.source, destination, *step.material, step.pass);
        } else if (step.source != step.destination) {
            CopySurface(step.source ? Surface::Of(step.source) : own, destination);
        }
    }
    // The steps leave other targets bound, and the caller goes on drawing into this one.
    own.Bind();
}

// DrawView replaces the geometry for each view, so a view's items must be drawn before the next
// view is prepared.
Mesh& GetBatchMesh() {
    static Ref<Mesh> mesh;
    if (!mesh) mesh = CreateAsset<Mesh>("Batch");
    return *mesh;
}

// The inputs are a copy whose per-item fields are overwritten; the depth state is shared, so that
// it carries over to the caller's next call.
void DrawItems(const DrawList& list, std::span<const DrawList::Item> items, const Surface& surface, DrawInputs inputs,
               DepthState& depth) {
    static constexpr Matrix4 IDENTITY;
    for (const DrawList::Item& item : items) {
        surface.Clip(item.look.clip);
        inputs.main_texture = item.look.texture;
        inputs.solid = item.look.solid;
        // An item without a mesh is a run of batch quads, whose vertices are used as they stand.
        inputs.pose = item.mesh ? list.GetPose(item) : std::span(&IDENTITY, 1);
        inputs.skinned = item.mesh && !item.mesh->GetBindPoses().empty();

        const Material& material = *item.look.material;
        for (int pass = 0; pass < std::ssize(material.GetShader()->passes); ++pass) {
            if (!BeginPass(material, pass, inputs, depth)) continue;
            // Four vertices make six indices: first 8 and count 12 become index 12 and 18 indices.
            item.mesh ? item.mesh->DrawPart(item.part)
                      : GetBatchMesh().DrawRange(item.first / 4 * 6, item.count / 4 * 6);
        }
    }
}

/// Draws one camera's picture, or for null the overlay.
void DrawView(const Camera* camera, const std::vector<Ref<Drawable>>& drawables) {
    // Runs before the list is gathered, so what a handler changes in the scene still shows in this
    // picture.
    if (camera) Camera::OnBeforeDraw()(*camera);
    DrawList list(camera);
    for (const Ref<Drawable> drawable : drawables) {
        if (drawable) RunGuarded(*drawable, [&] { drawable->Submit(list); });
    }
    // The indices are made from the size before the quads are moved away.
    std::vector<Vertex> quads = list.Finish();
    const std::vector<uint32_t> indices = MakeQuadIndices(quads.size());
    GetBatchMesh().SetGeometry(std::move(quads), {indices});

    const Surface surface = Surface::Of(camera);
    surface.Bind();
    const std::span items = list.GetItems();
    if (!camera) {
        // The overlay is flat, and its units are the screen's pixels.
        const Matrix4 pixels_to_screen =
            Matrix4::Compose({-1, -1, 0}, {}, {2.0f / Screen::WIDTH, 2.0f / Screen::HEIGHT, 0});
        // Fresh depth puts the overlay in front of whatever the cameras drew.
        ClearSurface(GL_DEPTH_BUFFER_BIT, {});
        DepthState depth{.cleared = true};
        return DrawItems(list, items, surface, {pixels_to_screen}, depth);
    }

    DepthState depth;
    if (camera->clear != Camera::Clear::Nothing) {
        // Without Clear::Color the earlier picture stays, and only depth and stencil start anew.
        const GLbitfield color = camera->clear == Camera::Clear::Color ? GL_COLOR_BUFFER_BIT : 0;
        ClearSurface(color | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, camera->background);
        depth.cleared = true;
    }
    const DrawInputs inputs{camera->GetViewProjection(), camera->GetTransform()->GetPosition()};
    // The count serves as a split point, which needs items sorted by queue. With six of ten up to
    // LAST_OPAQUE, the first six are drawn, then the post steps run, then the last four are drawn.
    const auto opaque =
        std::ranges::count_if(items, [](const auto& item) { return item.queue <= RenderQueue::LAST_OPAQUE; });
    DrawItems(list, items.first(opaque), surface, inputs, depth);
    RunPostSteps(*camera, surface);
    // A post step may have drawn into this surface's depth.
    if (!camera->post_steps.empty()) depth.cleared = false;
    DrawItems(list, items.subspan(opaque), surface, inputs, depth);
    Camera::OnAfterDraw()(*camera);
}

void DrawScene() {
    g_draw_calls = 0;
    // Clockwise triangles face front, the opposite of GL's default; the culling in ApplyState
    // relies on it.
    glFrontFace(GL_CW);
    // Equal depth passes, so overlay items, all flattened to one depth, can cover each other in
    // order.
    glDepthFunc(GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With the scissor off the clear also reaches the bars around the logical screen.
    glDisable(GL_SCISSOR_TEST);
    ClearSurface(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT, Color::BLACK);

    // Textures come first, so that what shows them shows this frame's.
    std::vector<Ref<Camera>> cameras = ActiveComponents<Camera>();
    // False sorts before true, so a texture camera of depth 5 precedes a window camera of depth
    // -1. Ties keep their order.
    std::ranges::stable_sort(cameras, {}, [](Ref<Camera> camera) { return std::pair(!camera->target, camera->depth); });

    const std::vector<Ref<Drawable>> drawables = ActiveComponents<Drawable>();
    for (const Ref<Camera> camera : cameras) {
        if (camera) RunGuarded(*camera, [&] { DrawView(camera.Get(), drawables); });
    }
    DrawView(nullptr, drawables);
}

} // namespace

void Painter::DrawFrame() {
    if (!Screen::IsOpen()) return;
    DrawScene();
    Screen::Present();
    ++g_frames;
}

// Neither presents nor counts a frame. The pixels are read before any swap, which would leave the
// back buffer undefined.
Picture Painter::Capture() {
    if (!Screen::IsOpen()) return {};
    DrawScene();

    const Rect area = Screen::GetPixelArea();
    Picture picture(int(area.width), int(area.height));
    glReadPixels(GLint(area.x), GLint(area.y), picture.width, picture.height, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.pixels.data());
    // Blending leaves varying alpha in the window, so bytes 3, 7, 11 and so on are made full.
    for (size_t alpha = 3; alpha < picture.pixels.size(); alpha += Picture::CHANNELS) picture.pixels[alpha] = 0xff;
    return picture;
}

void Painter::Blit(Ref<Texture> source, Ref<RenderTexture> destination, const Material& material, int pass) {
    if (!Screen::IsOpen() || !source || !destination || !material.GetShader()) return;
    DrawThrough(source, Surface::Of(destination), material, pass);
    // Leaves the window's framebuffer bound, though viewport and scissor stay the destination's
    // until the next Bind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

int Painter::GetDrawCallCount() {
    return g_draw_calls;
}

int Painter::GetFrameCount() {
    return g_frames;
}
