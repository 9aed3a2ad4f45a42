#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "anim/seq2d/App2DAnimSeqObjectBase.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "framework/object/vqScriptBase.h"
#include "schema/AppDataConst.h"
#include "ui/screen/AppUIArea.h"

class ClipPlayer;
class Material;

/// What the sequences of a draw's production ask of the section that plays them.
namespace AppGachaProductionCallbacks {
/// A white full-screen fade through a pattern: in, or out, over that many seconds.
using OnBeginFade = Delegate<void(bool is_fade_in, float fade_time, std::string fade_pattern)>;
using OnBeginCameraBlur = Delegate<void(float time)>;
/// The card of that index has been opened and shows as its thumbnail from now on.
using OnChangeToThumbNail = Delegate<void(int index)>;
} // namespace AppGachaProductionCallbacks

/// A sequence of a draw's production that can fade the screen and shake the camera.
class AppGachaObject2DAnimSeqBase : public App2DAnimSeqObjectBase {
public:
    void SetBeginFadeDelegate(AppGachaProductionCallbacks::OnBeginFade on_begin_fade) {
        m_on_begin_fade = std::move(on_begin_fade);
    }
    void SetBeginCameraBlurDelegate(AppGachaProductionCallbacks::OnBeginCameraBlur on_begin_camera_blur) {
        m_on_begin_camera_blur = std::move(on_begin_camera_blur);
    }

protected:
    /// Whether the player is skipping, by the check that the section gave.
    bool IsSkipping() const { return m_check_skip && m_check_skip(); }

    /// The seconds that a trigger command gives as its first text; 0 when it gives none.
    static float GetTriggerTime(const App2DAnimSeq::CommandRef& command);

    AppGachaProductionCallbacks::OnBeginFade m_on_begin_fade;
    AppGachaProductionCallbacks::OnBeginCameraBlur m_on_begin_camera_blur;
};

/// One drawn card: a player for each of its looks, N, R and SR, of which it shows one at a time and in one place. The
/// R and SR looks carry an idle effect, and the triggers of its animations fade the screen, shake the camera and turn
/// the card into its thumbnail.
class AppGachaObject2DAnimSeq : public AppGachaObject2DAnimSeqBase {
public:
    using eRarity = AppDataConst::eRarity;

    static constexpr char ANIM_SEQ_PATH[] = "Gacha/Model/{0}/GMD_{0}_Sequence";
    static constexpr char IDLE_EFFECT_111[] = "Gacha/Effect/111/GEF_111_Idle";
    static constexpr char IDLE_EFFECT_121[] = "Gacha/Effect/121/GEF_121_Idle";
    static constexpr char FADE_OUT_PATTERN[] = "T_FadePattern00_AA";
    static constexpr char FADE_IN_PATTERN[] = "T_FadePattern01_AA";

    /// Asks for the players of the three looks; the card's own rarity is `rare`.
    void Create(int rare);
    using App2DAnimSeqObjectBase::Create;
    bool IsLoaded() const override;
    /// Each look's player, its triggers and idle effect; the card then looks N.
    void Initialize(bool create_back_parent) override;
    void Dispose() override;

    /// Shows that look where the card stands now.
    void SetRarity(eRarity rarity);
    /// Shows or hides the look that shows; the others stay hidden.
    void SetActive(bool flag);
    /// What the looks that don't show have below them goes out.
    void HideChildObjects();
    void DeleteAllEffect();

    eRarity GetCurrentRarity() const { return m_current_rare; }
    eRarity GetTrueRarity() const { return m_true_rare; }
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    bool GetOpened() const { return m_is_opened; }
    void SetOpened(bool opened) { m_is_opened = opened; }
    void SetChangeThumbnailDelegate(AppGachaProductionCallbacks::OnChangeToThumbNail on_change) {
        m_on_change_thumbnail = std::move(on_change);
    }

    /// What the trigger commands of its animations do.
    void OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time, const App2DAnimSeq::CommandRef& command);

private:
    /// A look's player while it is still this card's.
    struct Slot {
        eRarity rarity = eRarity::N;
        std::shared_ptr<App2DAnimSeq::AppRootObject> root;
        int lend_count = 0;

        App2DAnimSeq::AppRootObject* Get() const;
    };

    const Slot* FindSlot(eRarity rarity) const;
    Ref<SceneObject> GetFrontParent(const Slot& slot) const;

    std::vector<Slot> m_slot;
    eRarity m_current_rare = eRarity::N;
    eRarity m_true_rare = eRarity::N;
    bool m_is_opened = false;
    int m_index = 0;
    AppGachaProductionCallbacks::OnChangeToThumbNail m_on_change_thumbnail;
    std::vector<Ref<SceneObject>> m_idle_effects;
};

/// The 3D object behind the cards: quads and a wire frame that spin, the quads coloured by its clips.
class AppGachaBGObjectComponent : public vqScriptBase {
public:
    /// One part that turns about its y axis.
    struct stRotationObjectData {
        static void Describe(Fields<stRotationObjectData>& fields);

        /// Turns it by the time passed.
        void Execution(float delta_time);

        Ref<SceneObject> Object;
        float Speed = 300; ///< Frames of one whole turn, at 30 a second.
        Ref<Transform> Trans;
        float FrameRot = 0; ///< Degrees a second.
        Ref<::Material> Material;
    };

    static void Describe(Fields<AppGachaBGObjectComponent>& fields);

    void Execution(float delta_time);
    /// Plays its clip of that name.
    void PlayAnimation(std::string_view name);
    /// The last clip played, at its end.
    void Skip();
    bool IsPlaying() const;
    /// Takes each part's transform, turning speed and material.
    void SetValues();

    std::vector<stRotationObjectData> Quads;
    stRotationObjectData WireFrame;
    Color QuadColor = Color::WHITE;

protected:
    void OnCreate() override;

private:
    void SetUp(stRotationObjectData& part) const;

    Ref<ClipPlayer> m_animation;
    std::string m_color_id; ///< The materials' colour property.
    std::string m_animation_name;
    Color m_qurrent_quad_color = Color::WHITE;
};

/// The background of a draw's production: it shows what the production's camera draws, and carries the picture that
/// stands behind the cards.
class AppGachaBGTextureComponent : public AppUICameraRenderTexture {
public:
    static void Describe(Fields<AppGachaBGTextureComponent>& fields);

    /// Shows that camera's picture, which stays the camera's.
    void ShowCameraPicture(Ref<RenderTexture> picture) { texture = picture; }

    Ref<Sprite> BGSprite;

protected:
    void OnDeleted() override;
};

/// The sequence of the background: the build-up before the cards, with the start's commentary, and its 3D object.
class AppGachaBG2DAnimSeq : public AppGachaObject2DAnimSeqBase {
public:
    static constexpr char BG_OBJECT_NAME[] = "GMD_BG_Object";

    void Initialize(bool create_back_parent) override;
    void Execution() override;
    void PlayAnimation(std::string_view name) override;
    void Skip() override;
    void Dispose() override;

    void OnCommandTrigger(App2DAnimSeq::AppRootObject& root, float time, const App2DAnimSeq::CommandRef& command);

    /// The draw's number of cards, for the commentary.
    int GachaCount = 1;

private:
    Ref<AppGachaBGObjectComponent> m_bg_object;
};
