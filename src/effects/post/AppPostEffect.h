#pragma once

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "framework/object/vqScriptBase.h"

namespace AppStage {

enum class ePostEffectType { Bloom };

/// What a stage asks of its camera's post effect.
struct stPostEffectParam {
    static void Describe(Fields<stPostEffectParam>& fields);

    ePostEffectType Type = ePostEffectType::Bloom;
    float Threshold = 0; ///< The brightness above which pixels glow.
    float Intensity = 0; ///< How strongly they glow.
    float BlurSize = 0;  ///< How far the glow spreads.
};

} // namespace AppStage

/// Sits on one stage object of a stage blueprint and says which post effect the battle camera gets.
class AppPostEffectParamComponent : public vqScriptBase {
public:
    static void Describe(Fields<AppPostEffectParamComponent>& fields);

    AppStage::stPostEffectParam Param;
};

/// A post effect on a camera: a list of draw steps that the camera runs after its opaque queues. A plain object that
/// its stage disposes of when the stage goes.
class AppPostEffectBase : public vqBase {
public:
    /// The post effect of that type, set up; null for a type that has none.
    static std::shared_ptr<AppPostEffectBase> Create(Ref<Camera> camera, const AppStage::stPostEffectParam& param);

    /// What a stage does when it is built: unless the effect quality is low, the first parameter component among its
    /// objects makes the post effect and is destroyed. Null when none is made.
    static std::shared_ptr<AppPostEffectBase> CreateForStage(const std::vector<Ref<SceneObject>>& stage_objects,
                                                             Ref<Camera> camera);

    AppPostEffectBase(Ref<Camera> camera, const AppStage::stPostEffectParam& param)
        : m_camera(camera), m_param(param) {}

    virtual void SetUp();
    void Dispose() override;

    const std::vector<PostStep>& GetCommandBuffer() const { return m_command_buffer; }

protected:
    virtual void OnPostRender(const Camera& /*cam*/) {}

    /// Hands the finished list to the camera.
    void AttachCommandBuffer();

    Ref<Camera> m_camera;
    std::vector<PostStep> m_command_buffer;
    AppStage::stPostEffectParam m_param;
    bool m_has_command_buffer = false;
};

/// The glow of a stage's bright parts, worked out at a quarter of the camera's size. Each frame's picture is
/// composed with the glow of the frame before, which the list then renews.
class AppBloom : public AppPostEffectBase {
public:
    static constexpr int DOWN_SAMPLE = 4;

    using AppPostEffectBase::AppPostEffectBase;

    void SetUp() override;
    void Dispose() override;

    Ref<RenderTexture> GetBloomTexture() const { return m_bloom; }

protected:
    void OnPostRender(const Camera& cam) override;

private:
    enum class ePass { Composite, Bright, Blur };

    Ref<Material> m_material;
    Ref<RenderTexture> m_source;
    Ref<RenderTexture> m_bloom;
    Ref<RenderTexture> m_temp;
};
