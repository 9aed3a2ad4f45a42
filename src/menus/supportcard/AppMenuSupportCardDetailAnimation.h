#pragma once

#include <vector>

#include "base/Delegate.h"
#include "framework/object/vqScriptBase.h"

class Clip;
class ClipPlayer;
class Image;
class RectTransform;

/// Zooms a support card's picture to the whole screen and back. It builds its two clips for the picture it holds: the
/// picture goes to the middle of the screen and grows until it fills it, and a portrait picture turns a quarter turn
/// on the way so that its length lies along the screen's width.
class AppMenuSupportCardDetailAnimation : public vqScriptBase {
public:
    static constexpr char START_ANIMATION_NAME[] = "StartAnim";
    static constexpr char END_ANIMATION_NAME[] = "EndAnim";
    static constexpr float IMAGE_SCALING_RATIO = 0.8f;
    static constexpr float ANIMATION_SCALING_RATIO = 0.8f;
    static constexpr float ANIMATION_START_TIME = 0;
    static constexpr float ANIMATION_END_TIME = 0.25f;
    static constexpr float VERTICAL_ROTATION = 90;

    enum class eImageType { Square, Vertical, Oblong };
    enum class eAnimationType { None, Start, End };
    enum class eAnimationAttribute { PositionX, PositionY, PositionZ, ScaleX, ScaleY, RotationZ };

    using OnAnimation = Delegate<void(eAnimationType type)>;

    static void Describe(Fields<AppMenuSupportCardDetailAnimation>& fields);

    /// Fits the picture into its area and builds the clips for it. `end_callback` joins those that hear a clip end.
    void Initialize(OnAnimation end_callback);

    /// Nothing without a clip player.
    void PlayAnimation(eAnimationType type);
    bool IsPlaying() const;

    /// Hangs the picture under `parent` again, where it rests.
    void SetParent(Ref<Transform> parent);

    void RegistAnimationStartCallBack(const OnAnimation& callback);
    void RegistAnimationEndCallBack(const OnAnimation& callback);
    void UnRegistAnimationStartCallBack(const OnAnimation& callback);
    void UnRegistAnimationEndCallBack(const OnAnimation& callback);

    void Release();

    // The shape of a picture and how far it grows.

    /// A comparison that can't be made counts as square.
    static eImageType GetImageType(float width, float height);
    static float GetScalingRatio(float width, float height, float max_width, float max_height);

    /// How far a picture of that shape grows to fill the area; a portrait one is turned first.
    static float GetScalingRatio(eImageType type, float width, float height, float max_width, float max_height);

    eImageType GetShownImageType() const { return m_image_type; }
    Vector2 GetScaling() const { return m_scaling; }
    Vector2 GetCenterPosition() const { return m_center_position; }
    eAnimationType GetAnimationType() const { return m_animation_type; }

    Ref<RectTransform> IMAGE_DISP_AREA_COM;
    Ref<Image> SCENE_IMAGE_COM;
    Ref<ClipPlayer> ANIMATION_COM;

protected:
    void OnFrame() override;
    void OnDeleted() override;

private:
    void InitImage();
    void InitAnimation();

    /// A straight line from `start` to `end` over the clip's time, for one value of the picture's transform.
    void SetAnimation(eAnimationAttribute attribute, float start, float end, const Ref<Clip>& clip) const;
    Ref<Clip> MakeClip(const char* name, bool to_screen);
    void DestroyClips();

    static void Call(const std::vector<OnAnimation>& callbacks, eAnimationType type);

    eImageType m_image_type = eImageType::Square;
    Vector2 m_screen_center_position;
    Vector2 m_center_position;
    Vector2 m_anchor_offset; ///< From the picture's local position to its anchored one.
    Vector2 m_scaling{1, 1};
    Ref<Clip> m_start_animation_clip;
    Ref<Clip> m_end_animation_clip;
    eAnimationType m_animation_type = eAnimationType::None;
    std::vector<OnAnimation> m_play_end_callback;
    std::vector<OnAnimation> m_play_start_callback;
};
