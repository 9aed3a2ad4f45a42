/*
 * Gives a stage's camera a bloom made of four draw steps, and takes it away again. CreateForStage
 * finds the parameters on a stage object, Create builds the effect and calls SetUp, and SetUp
 * makes the material, the textures and the step list, which is then copied into the camera's
 * post_steps. From then on the camera holds its own copies of the steps, so m_command_buffer must
 * stay unchanged until Dispose, which compares against it to find them.
 */
#include "effects/post/AppPostEffect.h"

#include <algorithm>

#include "effects/AppEffectManager.h"
#include "engine/render/Shader.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

REGISTER_TYPE(AppPostEffectParamComponent);

namespace {

constexpr std::string_view BLOOM_SHADER = "Hidden/Bloom";
constexpr float BLUR_SIZE_SCALE = 0.5f;

// Takes the member by reference so that it ends up null, which makes a second call harmless.
void DestroyTexture(Ref<RenderTexture>& texture) {
    if (texture) DestroyImmediate(texture);
    texture = nullptr;
}

} // namespace

void AppStage::stPostEffectParam::Describe(Fields<stPostEffectParam>& fields) {
    fields.Add("Type", &stPostEffectParam::Type);
    fields.Add("Threshold", &stPostEffectParam::Threshold);
    fields.Add("Intensity", &stPostEffectParam::Intensity);
    fields.Add("BlurSize", &stPostEffectParam::BlurSize);
}

void AppPostEffectParamComponent::Describe(Fields<AppPostEffectParamComponent>& fields) {
    fields.Add("Param", &AppPostEffectParamComponent::Param);
}

std::shared_ptr<AppPostEffectBase> AppPostEffectBase::Create(Ref<Camera> camera,
                                                             const AppStage::stPostEffectParam& param) {
    if (param.Type != AppStage::ePostEffectType::Bloom) return nullptr;
    const auto bloom = Make<AppBloom>(camera, param);
    // SetUp is virtual and so is called on the finished object: from the base constructor the call
    // would not reach AppBloom.
    bloom->SetUp();
    return bloom;
}

std::shared_ptr<AppPostEffectBase> AppPostEffectBase::CreateForStage(const std::vector<Ref<SceneObject>>& stage_objects,
                                                                     Ref<Camera> camera) {
    // Tested before the search, so at low quality the parameter component stays on its object.
    if (AppEffectManager::GetPerformanceType() == AppConst::ePerformanceType::Low) return nullptr;
    for (const Ref<SceneObject> object : stage_objects) {
        const Ref<AppPostEffectParamComponent> holder =
            object ? object->GetComponent<AppPostEffectParamComponent>() : nullptr;
        if (!holder) continue;
        // Copied first, because the component that holds it is destroyed on the next line.
        const AppStage::stPostEffectParam param = holder->Param;
        DestroyImmediate(holder);
        return Create(camera, param);
    }
    return nullptr;
}

// An override calls this first, since it empties the step list that the override then fills.
void AppPostEffectBase::SetUp() {
    m_command_buffer.clear();
    m_has_command_buffer = true;
    Camera::OnAfterDraw().Add(Bind(this, &AppPostEffectBase::OnPostRender));
}

void AppPostEffectBase::AttachCommandBuffer() {
    // Appends, so steps that the camera already has keep their place ahead of these.
    if (m_camera) std::ranges::copy(m_command_buffer, std::back_inserter(m_camera->post_steps));
}

void AppPostEffectBase::Dispose() {
    Camera::OnAfterDraw().Remove(Bind(this, &AppPostEffectBase::OnPostRender));
    if (m_camera && m_has_command_buffer) {
        // Only this effect's steps leave the camera.
        std::erase_if(m_camera->post_steps, [this](const PostStep& step) {
            // Each bloom step names a texture that the bloom created, so equal fields do not match
            // another effect's step.
            return std::ranges::any_of(m_command_buffer, [&step](const PostStep& own) {
                return own.source == step.source && own.destination == step.destination &&
                       own.material == step.material && own.pass == step.pass;
            });
        });
    }
    m_camera = nullptr;
    m_command_buffer.clear();
    m_has_command_buffer = false;
}

void AppBloom::SetUp() {
    AppPostEffectBase::SetUp();
    m_material = Material::Create(Shader::Find(BLOOM_SHADER));
    m_material->SetFloat("_BlurSize", m_param.BlurSize * BLUR_SIZE_SCALE);
    m_material->SetFloat("_BloomThreshold", m_param.Threshold);
    m_material->SetFloat("_BloomIntensity", m_param.Intensity);

    const Rect pixels = m_camera->GetPixelRect();
    const int width = static_cast<int>(pixels.width);
    const int height = static_cast<int>(pixels.height);
    m_source = RenderTexture::Create(width, height, RenderTexture::Depth::Without);
    m_source->SetFilter(Texture::Filter::Point);
    // Whole-number division: 1920 x 1080 gives 480 x 270, and a width of 1366 gives 341.
    m_bloom = RenderTexture::Create(width / DOWN_SAMPLE, height / DOWN_SAMPLE, RenderTexture::Depth::Without);
    m_temp = RenderTexture::Create(width / DOWN_SAMPLE, height / DOWN_SAMPLE, RenderTexture::Depth::Without);

    // The order matters. The picture is saved to m_source, then composed with m_bloom while that
    // still holds the previous glow; only then do Bright and Blur renew it by way of m_temp. The
    // pass numbers follow the order of ePass, 0 to 2, so the enum and the shader's passes must
    // agree.
    m_command_buffer = {
        {.source = nullptr, .destination = m_source},
        {.source = m_source, .destination = nullptr, .material = m_material, .pass = int(ePass::Composite)},
        {.source = m_source, .destination = m_temp, .material = m_material, .pass = int(ePass::Bright)},
        {.source = m_temp, .destination = m_bloom, .material = m_material, .pass = int(ePass::Blur)},
    };
    m_material->SetTexture("_Bloom", m_bloom);
    AttachCommandBuffer();
}

void AppBloom::OnPostRender(const Camera& /*cam*/) {
    // The glow itself is kept: the next frame's composite reads it before the list renews it.
    for (const Ref<RenderTexture> texture : {m_temp, m_source}) {
        if (texture) texture->Discard();
    }
}

void AppBloom::Dispose() {
    // The base goes first: the steps must leave the camera before the material and textures they
    // name are destroyed.
    AppPostEffectBase::Dispose();
    if (m_material) DestroyImmediate(m_material);
    m_material = nullptr;
    DestroyTexture(m_bloom);
    DestroyTexture(m_source);
    DestroyTexture(m_temp);
}
