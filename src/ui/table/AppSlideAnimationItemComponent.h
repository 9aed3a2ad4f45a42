#pragma once

#include <string>

#include "ui/table/AppTableViewLayoutItem.h"

class Animator;
class CanvasGroup;
class RectTransform;

/// An item of a list that slides in and out as a whole. Each item starts its clip a little after the one before it.
class AppSlideAnimationItemComponent : public AppTableViewLayoutItem {
public:
    static void Describe(Fields<AppSlideAnimationItemComponent>& fields);

    /// Hides the item until its slide begins.
    void InitAnimation();

    /// Plays the animator's state once `wait_time` seconds have passed.
    void PlayAnimation(std::string anim_name, float wait_time);

    /// True without an animator; false while the start waits.
    bool IsEndAnimation() const;
    float GetOffsetTime() const { return OFFSET_TIME; }

    // An item of a menu plays its clips here; `index` is its place in the order of the slide.
    virtual void StartInAnimation(int /*index*/) {}
    virtual void StartOutAnimation(int /*index*/) {}

    Ref<Animator> ANIMATOR_COM;
    Ref<CanvasGroup> CANVAS_GROUP;
    Ref<RectTransform> ROOT_OBJ;
    float OFFSET_TIME = 0; ///< Between neighbouring items, in seconds.

protected:
    /// A reused item begins at rest.
    void OnActivate() override;

private:
    Routine WaitAndPlay(std::string anim_name, float wait_time);

    bool m_wait_animation = false;
};
