#pragma once

#include <memory>
#include <string>
#include <vector>

#include "anim/production/AppProductionSectionControllerBase.h"
#include "framework/container/vqDictionary.h"

class AppGachaBG2DAnimSeq;
class AppGachaDetailMenu2DAnimSeq;
class AppGachaObject2DAnimSeq;
class AppGachaProductionSectionMain;
class AppGachaProductionSettingComponent;
class AppMenuSupportCardSimpleIcon;
class Camera;
class Material;
class MeshRenderer;
class RenderTexture;
class Sprite;
struct AppGachaResultData;
namespace AppDbTable {
class AppMasterSupportCardData;
}

/// The production of a draw: it loads the drawn cards and what shows them, builds up, reveals each card and lays the
/// draw out, then ends and leaves the result on the screen until its owner releases it. Its own camera draws the cards
/// in 3D into a picture that the menus' background shows, in front of a backdrop that fills its view.
class AppGachaProductionSectionController : public AppProductionSectionControllerBase {
public:
    static constexpr int BG_SPRITE_RENDERQUEUE = 1900;
    static constexpr float MENU_3D_CAMERA_FOV_DURING_PRODUTION = 36;
    static constexpr float MENU_3D_CAMERA_FAR_DURING_PRODUTION = 5.1f;
    static constexpr char THUMBNAIL_CANVAS_NAME[] = "_ThumbnailCanvas";
    static constexpr char BG_BLUEPRINT_PATH[] = "Blueprints/MenuBG/GachaProductionBG";
    /// Where the background's sequence stands in front of the camera.
    static constexpr Vector3 BG_POSITION{0, 0.15381f, 1.17328f};

    enum class eExpectation { Short, Large };

    /// What one draw shows, filled by the loading and played by the main section.
    class ProductionData : public ProductionDataBase {
    public:
        /// Gives the sequences back to their cache and destroys what the draw made.
        void Release() override;

        std::vector<std::shared_ptr<AppGachaObject2DAnimSeq>> AnimationObjects; ///< One a card.
        std::vector<Ref<AppMenuSupportCardSimpleIcon>> ThumbnailIcons;          ///< One a card, for several cards.
        std::vector<int64_t> ThumbnailHandles; ///< Their places on the thumbnails' canvas.
        Ref<SceneObject> ResultHint;           ///< Under the grid of several cards once all are open.
        std::shared_ptr<AppGachaDetailMenu2DAnimSeq> MenuObject;
        std::shared_ptr<AppGachaBG2DAnimSeq> BGObject;
        eExpectation Expectation = eExpectation::Short;
        Ref<AppGachaProductionSettingComponent> Setting;
        std::unique_ptr<vqDictionary<int, std::string>> WorkTitle;           ///< Works id to its name.
        std::unique_ptr<vqDictionary<int, std::string>> WorkTitleSpriteName; ///< Works id to its title picture.
        std::vector<std::shared_ptr<AppDbTable::AppMasterSupportCardData>> CardList;
        std::vector<bool> NewList;
        std::vector<std::string> Discription;     ///< Each card's skill.
        std::vector<std::string> TitleSpriteRefs; ///< The works' title pictures that the result took.
    };

    /// The production's camera and the backdrop behind the cards, made once and kept from draw to draw.
    class GachaCamera : public vqBase {
    public:
        void Create();
        void Show();
        void Hide();
        Ref<Camera> GetCamera() const { return m_camera; }
        Ref<RenderTexture> GetRenderTexture() const { return m_render_texture; }
        /// The backdrop, across the camera's whole view at its depth. The first sprite stays.
        void CreateScreenFillSpriteRenderer(Ref<Sprite> sprite);
        Ref<MeshRenderer> GetSpriteRenderer() const { return m_sprite_renderer; }
        void Dispose() override;

    private:
        Ref<Camera> m_camera;
        Ref<MeshRenderer> m_sprite_renderer;
        Ref<Material> m_material;
        Ref<RenderTexture> m_render_texture;
    };

    AppGachaProductionSectionController() { SetReleaseOnEnd(false); }

    void Dispose() override;
    void Initialize() override;
    void Execution() override;
    void OnLoaded() override;
    void Release() override;

    /// The cards of the reply, in its order.
    void Start(CallBack on_loaded, CallBack on_ended, const std::vector<std::shared_ptr<AppGachaResultData>>& result,
               bool use_fadeout);
    void Start(CallBack on_loaded, CallBack on_ended,
               std::vector<std::shared_ptr<AppDbTable::AppMasterSupportCardData>> card_list, std::vector<bool> new_list,
               bool use_fadeout);

    bool IsSingleGacha() const { return m_is_single_gacha; }
    /// The section that plays the draw.
    AppGachaProductionSectionMain* GetMainSection() const;
    const std::shared_ptr<GachaCamera>& GetGachaCamera() const { return m_gacha_camera; }

private:
    std::shared_ptr<ProductionData> GetData() const;

    std::shared_ptr<GachaCamera> m_gacha_camera;
    bool m_is_single_gacha = false;
};
