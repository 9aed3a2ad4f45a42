/*
 * Runs a draw's production from start to release: it stores the drawn cards, sets up a camera of
 * its own when loading ends, and puts the menus back afterwards. Start wraps the cards in a
 * ProductionData and hands it to the base class, whose sections load and play it. OnLoaded then
 * joins three things: the camera draws into a texture, the menu background shows that texture, and
 * a backdrop quad fills the view behind the cards. Release hides the camera for the next draw,
 * while Dispose destroys it together with the sections.
 */
#include "menus/gacha/production/AppGachaProductionSectionController.h"

#include <utility>

#include "app/hierarchy/AppHierarchy.h"
#include "app/hierarchy/AppMenuCanvases.h"
#include "app/widgets/AppSideMenu.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Sprite.h"
#include "framework/gui/vqLayerManager.h"
#include "menus/gacha/production/AppGachaDetailMenu2DAnimSeq.h"
#include "menus/gacha/production/AppGachaObject2DAnimSeq.h"
#include "menus/gacha/production/AppGachaProductionSectionLoading.h"
#include "menus/gacha/production/AppGachaProductionSectionMain.h"
#include "menus/gacha/production/AppGachaProductionSettingComponent.h"
#include "menus/supportcard/AppMenuSupportCardSimpleIcon.h"
#include "net/http/requests/GachaRequests.h"
#include "storage/bundles/AppAssetBundleSpriteCache.h"
#include "storage/rows/CharacterRows.h"
#include "ui/screen/AppBGComponent.h"

using Controller = AppGachaProductionSectionController;

namespace {

constexpr char CAMERA_OBJECT[] = "__GachaCamera";
constexpr char BACKDROP_OBJECT[] = "BackGround";
/// The shader that draws the backdrop's picture as it is.
constexpr char BACKDROP_SHADER[] = "Unlit";
/// How far behind the cards the backdrop stands.
constexpr float BACKDROP_DEPTH = 5;

vqGui::vqLayerManager& Layers() {
    return vqGui::vqLayerManager::GetInstance();
}

} // namespace

// What a draw shows

void Controller::ProductionData::Release() {
    // Each member is emptied before its contents are disposed, so a second Release finds nothing
    // left to do. The null checks matter, because loading first fills the lists with nulls and may
    // not have reached each card.
    for (const auto& card : std::exchange(AnimationObjects, {})) {
        if (card) card->Dispose();
    }
    if (const auto menu = std::exchange(MenuObject, nullptr)) menu->Dispose();
    if (const auto background = std::exchange(BGObject, nullptr)) background->Dispose();
    if (Setting) vqSceneObject::Delete(Setting->GetSceneObject());
    Setting = nullptr;
    for (size_t i = 0; i < ThumbnailIcons.size(); ++i) {
        // Entries stay null for a card without master data or an icon that failed to load. For the
        // others the order counts: the icon gives up its item and its place on the canvas while
        // its scene object still exists.
        if (!ThumbnailIcons[i]) continue;
        ThumbnailIcons[i]->ReleaseItem();
        if (i < ThumbnailHandles.size()) Layers().Delete(ThumbnailHandles[i]);
        vqSceneObject::Delete(ThumbnailIcons[i]->GetSceneObject());
    }
    ThumbnailIcons.clear();
    ThumbnailHandles.clear();
    if (ResultHint) vqSceneObject::Delete(std::exchange(ResultHint, nullptr));
    WorkTitleSpriteName = nullptr;
    if (const auto titles = std::exchange(WorkTitle, nullptr)) titles->Clear();
    CardList.clear();
    NewList.clear();
    Discription.clear();
    // One release goes out for each entry, so whoever fills the list must add one entry for each
    // reference taken, under this same category and size.
    for (const std::string& resource : std::exchange(TitleSpriteRefs, {})) {
        AppAssetBundleSpriteCache::GetInstance().ReleaseSpriteRef(AppAssetBundleSpriteCache::eCategory::Product,
                                                                  resource, AppAssetBundleSpriteCache::eIconSize::M);
    }
}

// The camera

void Controller::GachaCamera::Create() {
    const Ref<SceneObject> object = vqSceneObject::Create(CAMERA_OBJECT);
    object->KeepAcrossScenes();
    m_camera = object->AddComponent<Camera>();
    // Only depth is cleared, so the colours of the previous frame stay in the texture until the
    // backdrop, which covers the whole view, is drawn over them.
    m_camera->clear = Camera::Clear::Depth;
    // Only the position is copied, not the rotation. The backdrop code relies on this, as it
    // places the quad along the world's z axis.
    if (const Ref<Transform> front = AppFrontCanvas::GetMenuCameraTransform()) {
        object->GetTransform()->SetPosition(front->GetPosition());
    }
    m_camera->field_of_view = MENU_3D_CAMERA_FOV_DURING_PRODUTION;
    // The far plane at 5.1 lies just beyond BACKDROP_DEPTH at 5. Moving the backdrop further than
    // 5.1 would clip it away, so the two values have to change together.
    m_camera->far_clip = MENU_3D_CAMERA_FAR_DURING_PRODUTION;
    // The size is read while the camera has no target yet, and the texture keeps it until Dispose,
    // since OnLoaded creates the camera only once.
    const Rect pixels = m_camera->GetPixelRect();
    m_render_texture = RenderTexture::Create(int(pixels.width), int(pixels.height), RenderTexture::Depth::With);
    m_render_texture->Discard();
    m_camera->target = m_render_texture;
}

void Controller::GachaCamera::Show() {
    if (m_camera) m_camera->GetSceneObject()->SetActive(true);
}

void Controller::GachaCamera::Hide() {
    if (m_camera) m_camera->GetSceneObject()->SetActive(false);
}

// Builds the quad on the first call and fits it to the camera's view on each call. Without a
// camera it does nothing.
void Controller::GachaCamera::CreateScreenFillSpriteRenderer(Ref<Sprite> sprite) {
    if (!m_camera) return;
    if (!m_sprite_renderer) {
        // The backdrop is a quad that shows the sprite, sized to the view by its scale.
        const Ref<SceneObject> object = vqSceneObject::Create(BACKDROP_OBJECT);
        m_sprite_renderer = object->AddComponent<MeshRenderer>();
        m_sprite_renderer->mesh = Mesh::GetQuad();
        m_material = Material::Create(Shader::Find(BACKDROP_SHADER));
        m_material->SetRenderQueue(BG_SPRITE_RENDERQUEUE);
        if (sprite) {
            // A sprite may be one part of a larger texture, so its pixel rectangle is turned into
            // fractions of the texture. A sprite 512 wide at x 256 in a texture 1024 wide gets a
            // scale of 0.5 and an offset of 0.25. The size of one avoids reading a missing
            // texture.
            const Vector2 size = sprite->texture ? sprite->texture->GetSize() : Vector2::ONE;
            m_material->SetTexture(Material::MAIN_TEXTURE, sprite->texture);
            m_material->SetTextureScale(Material::MAIN_TEXTURE,
                                        {sprite->rect.width / size.x, sprite->rect.height / size.y});
            m_material->SetTextureOffset(Material::MAIN_TEXTURE, {sprite->rect.x / size.x, sprite->rect.y / size.y});
        }
        m_sprite_renderer->SetSharedMaterial(m_material);
    }
    const Ref<Transform> camera = m_camera->GetTransform();
    const Ref<Transform> backdrop = m_sprite_renderer->GetTransform();
    // From the second call on, the quad is already a child of the camera. Detaching it first makes
    // the local scale below equal to world units.
    backdrop->SetParent(nullptr, false);
    backdrop->SetPosition(camera->GetPosition() + Vector3{0, 0, BACKDROP_DEPTH});
    // The opposite corners of the view at the backdrop's depth give its width and height in world
    // units, which become the scale of the quad.
    const Vector3 low = m_camera->ViewportToWorldPoint({0, 0, BACKDROP_DEPTH});
    const Vector3 high = m_camera->ViewportToWorldPoint({1, 1, BACKDROP_DEPTH});
    backdrop->SetLocalScale({high.x - low.x, high.y - low.y, 1});
    // Parenting comes last and keeps the world placement, so the quad follows the camera from here
    // on without losing its fit.
    backdrop->SetParent(camera, true);
}

void Controller::GachaCamera::Dispose() {
    // The material and the texture were created here and don't belong to a scene object, so they
    // are destroyed separately. Afterwards the members are null, and Show and Hide do nothing.
    if (const Ref<Material> material = std::exchange(m_material, nullptr)) Destroy(material);
    if (m_sprite_renderer) vqSceneObject::Delete(m_sprite_renderer->GetSceneObject());
    m_sprite_renderer = nullptr;
    if (const Ref<RenderTexture> texture = std::exchange(m_render_texture, nullptr)) Destroy(texture);
    if (m_camera) vqSceneObject::Delete(m_camera->GetSceneObject());
    m_camera = nullptr;
}

// The controller

std::shared_ptr<Controller::ProductionData> Controller::GetData() const {
    // Null before a draw has been set up or when the base holds another kind of data, so callers
    // check the result.
    return std::dynamic_pointer_cast<ProductionData>(m_production_data_base);
}

AppGachaProductionSectionMain* Controller::GetMainSection() const {
    return dynamic_cast<AppGachaProductionSectionMain*>(GetSection(eSectionID::Main));
}

void Controller::Initialize() {
    // A repeated call keeps the existing sections. Dispose empties the list, so Initialize can
    // build them anew after it.
    if (m_section.empty()) {
        m_section = {Make<AppProductionSectionWaitBase>(),
                     Make<AppGachaProductionSectionLoading>(Bind(this, &Controller::OnLoaded)),
                     Make<AppGachaProductionSectionMain>(),
                     Make<AppProductionSectionEndBase>(Bind(this, &AppProductionSectionControllerBase::OnEnded))};
    }
    AppProductionSectionControllerBase::Initialize();
}

void Controller::Start(CallBack on_loaded, CallBack on_ended,
                       const std::vector<std::shared_ptr<AppGachaResultData>>& result, bool use_fadeout) {
    std::vector<std::shared_ptr<AppDbTable::AppMasterSupportCardData>> cards;
    std::vector<bool> news;
    for (const auto& each : result) {
        // A missing result still adds a null card and a false flag, so both lists keep the reply's
        // indices.
        cards.push_back(each && each->m_item_data ? each->m_item_data->GetSupportCardMaster() : nullptr);
        news.push_back(each && each->m_is_new);
    }
    Start(std::move(on_loaded), std::move(on_ended), std::move(cards), std::move(news), use_fadeout);
}

void Controller::Start(CallBack on_loaded, CallBack on_ended,
                       std::vector<std::shared_ptr<AppDbTable::AppMasterSupportCardData>> card_list,
                       std::vector<bool> new_list, bool use_fadeout) {
    // Has to be read before the list is moved away below. Exactly one card counts as single;
    // OnLoaded and Release both use the flag to decide about the thumbnails' canvas.
    m_is_single_gacha = card_list.size() == 1;
    const auto data = Make<ProductionData>();
    data->CardList = std::move(card_list);
    data->NewList = std::move(new_list);
    // Makes the flags as long as the cards, so that loading can index both alike. With 10 cards
    // and 3 flags, the last 7 cards count as not new; surplus flags are cut.
    data->NewList.resize(data->CardList.size(), false);
    if (auto* loading = dynamic_cast<AppGachaProductionSectionLoading*>(GetSection(eSectionID::Loading))) {
        loading->SetUseFadeOut(use_fadeout);
    }
    SetupForStart(std::move(on_loaded), std::move(on_ended), data);
}

void Controller::OnLoaded() {
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Gacha);
    // A camera left from an earlier draw is reused and only shown again. It has to exist before
    // the canvas and the background below take it or its texture.
    if (!m_gacha_camera) {
        m_gacha_camera = Make<GachaCamera>();
        m_gacha_camera->Create();
    }
    m_gacha_camera->Show();

    const auto data = GetData();
    if (!m_is_single_gacha) {
        Layers().SetCamera(THUMBNAIL_CANVAS_NAME, m_gacha_camera->GetCamera());
        if (data && data->Setting) Layers().SetSortOrder(THUMBNAIL_CANVAS_NAME, data->Setting->GetCanvasPositionZ());
        Layers().SetActive(THUMBNAIL_CANVAS_NAME, true);
    }

    // The background has to be shown first, because the next line asks for the active one to find
    // the component that displays the camera's picture.
    AppBGComponent::Show(AppBGComponent::eBgId::GachaProcution, BG_BLUEPRINT_PATH, AppBGComponent::eImageType::BlueSky);
    const Ref<SceneObject> background = AppBGComponent::GetActiveBgObject();
    const auto texture = background ? background->GetComponentInChildren<AppGachaBGTextureComponent>(true) : nullptr;
    if (texture) {
        texture->ShowCameraPicture(m_gacha_camera->GetRenderTexture());
        m_gacha_camera->CreateScreenFillSpriteRenderer(texture->BGSprite);
    }
    AppSideMenu::HideMenu();
    if (AppGachaProductionSectionMain* main = GetMainSection()) {
        main->SetCameraTrans(m_gacha_camera->GetCamera()->GetTransform());
    }
    // Comes last, so that the camera, canvas and background are in place before the base class
    // carries on.
    AppProductionSectionControllerBase::OnLoaded();
}

void Controller::Execution() {
    AppProductionSectionControllerBase::Execution();
    // Outside loading and playing, the background goes on moving by the controller's step.
    const auto current = static_cast<eSectionID>(m_current_section);
    if (current != eSectionID::Wait && current != eSectionID::End) return;
    if (const auto data = GetData(); data && data->BGObject) data->BGObject->Execution();
}

void Controller::Release() {
    AppProductionSectionControllerBase::Release();
    AppHierarchy::ChangeMenuCameraMode(AppHierarchy::eCameraMode::Menu);
    // The camera is only hidden here, so its texture and backdrop serve the next draw.
    if (m_gacha_camera) m_gacha_camera->Hide();
    m_current_section = ToInt(eSectionID::Wait);
    // Undoes what OnLoaded set for several cards, so the canvas no longer refers to the hidden
    // camera.
    if (!m_is_single_gacha) {
        Layers().SetCamera(THUMBNAIL_CANVAS_NAME, nullptr);
        Layers().SetActive(THUMBNAIL_CANVAS_NAME, false);
    }
}

void Controller::Dispose() {
    AppProductionSectionControllerBase::Dispose();
    if (const auto camera = std::exchange(m_gacha_camera, nullptr)) camera->Dispose();
    m_current_section = ToInt(eSectionID::Wait);
    for (const auto& section : std::exchange(m_section, {})) section->Dispose();
}
