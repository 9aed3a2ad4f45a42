#pragma once

#include <any>
#include <vector>

#include "framework/object/vqScriptBase.h"

class AppSlideAnimationItemComponent;
class AppTableViewLayout;
class CanvasGroup;
class ClipPlayer;

/// Brings a list in or out as a whole: the list fades while its items slide one after another. The screen is locked
/// until the last item has finished, and then the menu hears of it.
class AppSlideAnimationComponent : public vqScriptBase {
public:
    enum class eAnimationState { None, WaitInAnimation, WaitOutAnimation };

    /// Gets what was handed to the start.
    using OnEndAnimation = Delegate<void(std::any)>;

    static void Describe(Fields<AppSlideAnimationComponent>& fields);

    /// Keeps the list invisible until it fades in.
    void Initialize();

    void StartInAnimation(OnEndAnimation end_callback, std::any obj);

    /// With a `focus_index` of 0 or more, that item leaves first and the others by their distance from it.
    void StartOutAnimation(OnEndAnimation end_callback, std::any obj, int focus_index = -1);

    bool IsItemEndAnimation() const;

    /// Locks the screen, its return button, the back key and the list's scrolling, or frees them.
    void SetFilter(bool enable);

    eAnimationState GetAnimationState() const { return m_animation_state; }

    Ref<AppTableViewLayout> TABLE_VIEW_LAYOUT;
    Ref<ClipPlayer> TABLE_VIEW_LAYOUT_ANIMATION; ///< With the clips "FadeIn" and "FadeOut".
    Ref<CanvasGroup> CANVAS_GROUP;

protected:
    void OnFrame() override;

private:
    struct ActiveItem {
        int position = 0; ///< In the table, counting every row.
        Ref<AppSlideAnimationItemComponent> item;
    };

    /// The items whose objects are on, by position.
    std::vector<ActiveItem> GetActiveItems() const;

    /// Plays the list's clip and locks the screen until the items are done.
    void Begin(const char* clip, eAnimationState state, OnEndAnimation end_callback, std::any obj);

    OnEndAnimation m_end_in_anim_callback;
    OnEndAnimation m_end_out_anim_callback;
    eAnimationState m_animation_state = eAnimationState::None;
    std::any m_obj;
};
