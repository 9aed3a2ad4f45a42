/*
 * Zooms a picture to the middle of the screen and back with two clips built in code for the sprite
 * at hand. Initialize measures the sprite, its rest position and its growth, then bakes those
 * numbers into the clips, so a new sprite needs Initialize again. PlayAnimation starts a clip and
 * notes its type; OnFrame watches for the clip to stop and then tells the end callbacks. The clips
 * belong to this object, which destroys them on a rebuild, on Release and on deletion.
 */
#include "menus/supportcard/AppMenuSupportCardDetailAnimation.h"

#include <algorithm>

#include "app/helper/MenuServices.h"
#include "engine/animation/Clip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/gui/vqLayerManager.h"
#include "sound/AudioManager.h"

REGISTER_TYPE(AppMenuSupportCardDetailAnimation);

namespace {

using Animation = AppMenuSupportCardDetailAnimation;
using eAnimationAttribute = Animation::eAnimationAttribute;
using eAnimationType = Animation::eAnimationType;
using eImageType = Animation::eImageType;

/// The field of the picture's transform that an attribute moves. The picture is a rectangle hung at its parent's
/// middle, so it moves by its anchored position.
struct AnimatedField {
    const char* component;
    const char* field;
};

constexpr AnimatedField FieldOf(eAnimationAttribute attribute) {
    switch (attribute) {
        case eAnimationAttribute::PositionX: return {"RectTransform", "anchored_position.x"};
        case eAnimationAttribute::PositionY: return {"RectTransform", "anchored_position.y"};
        case eAnimationAttribute::PositionZ: return {"RectTransform", "position.z"};
        case eAnimationAttribute::ScaleX: return {"RectTransform", "scale.x"};
        case eAnimationAttribute::ScaleY: return {"RectTransform", "scale.y"};
        case eAnimationAttribute::RotationZ: return {"", "angles.z"};
    }
    return {"", ""};
}

/// The slope of a straight line over the clip's time.
float Slope(float start, float end) {
    // Over the clip's length of 0.25, a scale that goes from 1 to 2.88 has a slope of 1.88 / 0.25
    // = 7.52.
    return (end - start) / (Animation::ANIMATION_END_TIME - Animation::ANIMATION_START_TIME);
}

} // namespace

void Animation::Describe(Fields<Animation>& fields) {
    fields.Add("IMAGE_DISP_AREA_COM", &Animation::IMAGE_DISP_AREA_COM);
    fields.Add("SCENE_IMAGE_COM", &Animation::SCENE_IMAGE_COM);
    fields.Add("ANIMATION_COM", &Animation::ANIMATION_COM);
}

void Animation::Initialize(OnAnimation end_callback) {
    if (end_callback) RegistAnimationEndCallBack(end_callback);
    InitImage();
    if (ANIMATION_COM) InitAnimation();
}

eImageType Animation::GetImageType(float width, float height) {
    if (width < height) return eImageType::Vertical;
    if (width > height) return eImageType::Oblong;
    return eImageType::Square;
}

float Animation::GetScalingRatio(float width, float height, float max_width, float max_height) {
    // The tighter side decides, so the shape is kept: 400 x 300 in 1920 x 1080 could grow 4.8
    // times in width but only 3.6 in height, which gives 3.6.
    return std::min(max_width / width, max_height / height);
}

float Animation::GetScalingRatio(eImageType type, float width, float height, float max_width, float max_height) {
    switch (type) {
        case eImageType::Square:
        case eImageType::Oblong: return GetScalingRatio(width, height, max_width, max_height);
        // The limits are swapped because the turned picture's height lies along the screen's
        // width: 300 x 400 on 1920 x 1080 gives the smaller of 1080 / 300 and 1920 / 400, which is
        // 3.6.
        case eImageType::Vertical: return GetScalingRatio(width, height, max_height, max_width);
    }
    return 1;
}

void Animation::InitImage() {
    // Without a sprite the earlier measurements stay, and Initialize builds its clips from those;
    // at first they hold a scaling of 1.
    if (!SCENE_IMAGE_COM || !SCENE_IMAGE_COM->GetSprite()) return;
    const Ref<RectTransform> picture = SCENE_IMAGE_COM->GetRectTransform();
    if (!picture) return;

    const Vector2 area = IMAGE_DISP_AREA_COM ? IMAGE_DISP_AREA_COM->GetRect().Size() : Vector2();
    const Vector2 image = SCENE_IMAGE_COM->GetSprite()->rect.Size();
    m_image_type = GetImageType(image.x, image.y);

    const Vector2 size = AppMenuHelper::GetFitSize(image, area);
    picture->SetSize(0, size.x);
    picture->SetSize(1, size.y);

    const Ref<RectTransform> own = RectTransform::Of(GetSceneObject());
    // This position becomes the one the zoom returns to, so Initialize has to run while the
    // picture is at rest.
    m_center_position = GetLocalPosition().XY();
    // The clips move the anchored position, while the rest and the screen's middle are kept as
    // local ones. With a local x of 120 and an anchored x of 100 the offset is -20, so the clip
    // runs from 100 to -20.
    m_anchor_offset = own ? own->GetAnchoredPosition() - m_center_position : Vector2();
    m_screen_center_position = {};

    // Measured from the fitted size, since the clips scale that and not the sprite's own size. A
    // fit of 3.6 becomes 3.6 * 0.8 = 2.88, which leaves a margin around the picture.
    const float scale = GetScalingRatio(m_image_type, size.x, size.y, vqGui::vqLayerViewPort::GetScreenWidth(),
                                        vqGui::vqLayerViewPort::GetScreenHeight()) *
                        ANIMATION_SCALING_RATIO;
    m_scaling = {scale, scale};
}

void Animation::InitAnimation() {
    // Every picture has a shape of its own, so each gets its clips anew.
    DestroyClips();
    m_start_animation_clip = MakeClip(START_ANIMATION_NAME, true);
    m_end_animation_clip = MakeClip(END_ANIMATION_NAME, false);
}

Ref<Clip> Animation::MakeClip(const char* name, bool to_screen) {
    const Ref<Clip> clip = CreateAsset<Clip>(name);
    clip->length = ANIMATION_END_TIME;
    const Vector2 rest = m_center_position + m_anchor_offset;
    const Vector2 zoomed = m_screen_center_position + m_anchor_offset;
    // Callers name the values by state, not by time; the direction of the clip decides which one
    // comes first, so both clips keep the same end points.
    const auto line = [&](eAnimationAttribute attribute, float at_rest, float when_zoomed) {
        if (to_screen) {
            SetAnimation(attribute, at_rest, when_zoomed, clip);
        } else {
            SetAnimation(attribute, when_zoomed, at_rest, clip);
        }
    };
    line(eAnimationAttribute::PositionX, rest.x, zoomed.x);
    line(eAnimationAttribute::PositionY, rest.y, zoomed.y);
    line(eAnimationAttribute::ScaleX, 1, m_scaling.x);
    line(eAnimationAttribute::ScaleY, 1, m_scaling.y);
    if (m_image_type == eImageType::Vertical) line(eAnimationAttribute::RotationZ, 0, VERTICAL_ROTATION);
    ANIMATION_COM->AddClip(name, clip);
    return clip;
}

void Animation::SetAnimation(eAnimationAttribute attribute, float start, float end, const Ref<Clip>& clip) const {
    if (!clip) return;
    const AnimatedField target = FieldOf(attribute);
    const float slope = Slope(start, end);
    Clip::Track track{.node = "", .component = target.component, .field = target.field};
    // Both keys carry the line's own slope on either side, which keeps the motion even instead of
    // easing in and out.
    track.curve.keys = {{ANIMATION_START_TIME, start, slope, slope}, {ANIMATION_END_TIME, end, slope, slope}};
    clip->tracks.push_back(std::move(track));
}

void Animation::PlayAnimation(eAnimationType type) {
    if (!ANIMATION_COM) return;
    // The start callbacks run before the clip does, and only if there is a player.
    Call(m_play_start_callback, type);
    switch (type) {
        case eAnimationType::End:
            ANIMATION_COM->Play(END_ANIMATION_NAME);
            // OnFrame reports this type once the clip stops. A second clip started before that
            // replaces it, so only the later end is heard.
            m_animation_type = eAnimationType::End;
            Vexa::AudioManager::PlaySE(Vexa::AudioManager::eSE::Cancel, -1);
            return;
        case eAnimationType::Start:
            ANIMATION_COM->Play(START_ANIMATION_NAME);
            m_animation_type = eAnimationType::Start;
            return;
        case eAnimationType::None: return;
    }
}

bool Animation::IsPlaying() const {
    return ANIMATION_COM &&
           (ANIMATION_COM->IsPlaying(START_ANIMATION_NAME) || ANIMATION_COM->IsPlaying(END_ANIMATION_NAME));
}

void Animation::OnFrame() {
    if (m_animation_type == eAnimationType::None || IsPlaying()) return;
    // The type is cleared before the callbacks run, so each end is told once and a callback can
    // start the next clip without its type being wiped afterwards.
    const eAnimationType ended = std::exchange(m_animation_type, eAnimationType::None);
    Call(m_play_end_callback, ended);
}

void Animation::Call(const std::vector<OnAnimation>& callbacks, eAnimationType type) {
    // A callback may register or remove others, so it works on a copy.
    const std::vector<OnAnimation> calls = callbacks;
    // A callback removed during this round is still called in it, and one added is first called in
    // the next.
    for (const OnAnimation& call : calls) call(type);
}

void Animation::SetParent(Ref<Transform> parent) {
    if (!parent) return;
    vqSceneObject::AddChild(parent->GetSceneObject(), GetSceneObject());
    // Set after the move, because a local position counts from the new parent. The value was
    // measured under the parent the picture had in Initialize.
    SetLocalPosition({m_center_position.x, m_center_position.y, 0});
}

void Animation::RegistAnimationStartCallBack(const OnAnimation& callback) {
    // Duplicates are kept: a callback registered twice runs twice, and removing it drops both
    // entries.
    m_play_start_callback.push_back(callback);
}

void Animation::RegistAnimationEndCallBack(const OnAnimation& callback) {
    m_play_end_callback.push_back(callback);
}

void Animation::UnRegistAnimationStartCallBack(const OnAnimation& callback) {
    std::erase(m_play_start_callback, callback);
}

void Animation::UnRegistAnimationEndCallBack(const OnAnimation& callback) {
    std::erase(m_play_end_callback, callback);
}

void Animation::Release() {
    // The player gives up the clips before they are destroyed, so it isn't left holding dead ones.
    if (ANIMATION_COM) {
        ANIMATION_COM->RemoveClip(END_ANIMATION_NAME);
        ANIMATION_COM->RemoveClip(START_ANIMATION_NAME);
    }
    DestroyClips();
    m_play_end_callback.clear();
    m_play_start_callback.clear();
}

void Animation::DestroyClips() {
    for (Ref<Clip>* clip : {&m_start_animation_clip, &m_end_animation_clip}) {
        // Clearing each reference after this makes a second call harmless, as when OnDeleted
        // follows Release.
        if (*clip) Destroy(*clip);
        *clip = nullptr;
    }
}

void Animation::OnDeleted() {
    DestroyClips();
    vqScriptBase::OnDeleted();
}
