#pragma once

#include <string>
#include <string_view>

#include "engine/ui/UiComponent.h"
#include "engine/ui/events/PointerEvent.h"

class Clip;
class ClipPlayer;

/// A button's own state and clips. Its group (`AppButtonEvent`) decides what counts as a click, and when each plays.
class AppButton : public UiComponent, public PressHandler {
public:
    static constexpr std::string_view PUSH_ANIMATION_NAME = "Push";
    static constexpr std::string_view CLICK_ANIMATION_NAME = "Click";
    static constexpr std::string_view PRESS_ANIMATION_NAME = "Press";
    static constexpr std::string_view RELEASE_ANIMATION_NAME = "Release";

    static void Describe(Fields<AppButton>& fields);

    /// The number by which a menu tells its buttons apart.
    int GetID() const { return m_id; }
    int SetID(int id) { return m_id = id; }

    /// Where it is registered. Both priorities are -1 until it is.
    void SetButtonInfo(bool is_most, int group_pri, int pri);
    bool IsMostButton() const { return m_is_most_button; }
    int GetButtonGroupPriority() const { return m_button_group_pri; }
    int GetButtonPriority() const { return m_button_pri; }

    bool IsClick() const { return m_is_click; }
    bool IsPress() const { return m_is_press; }
    float GetPressTime() const;
    void FlagClear();

    // False without that clip. All but the first count as done while the object is inactive.
    bool StartPushAnimation() { return Play(PUSH_ANIMATION, PUSH_ANIMATION_NAME); }
    bool StartClickAnimation() { return PlayIfActive(CLICK_ANIMATION, CLICK_ANIMATION_NAME); }
    bool StartPressAnimation() { return PlayIfActive(PRESS_ANIMATION, PRESS_ANIMATION_NAME); }
    bool StartReleaseAnimation() { return PlayIfActive(RELEASE_ANIMATION, RELEASE_ANIMATION_NAME); }

    /// Shows the first pose of the Release clip: now, or in the object's next active frame.
    bool StartResetAnimation();

    bool IsAnimationPlaying() const;
    bool IsPushAnimationPlaying() const { return IsPlaying(PUSH_ANIMATION_NAME); }
    bool IsClickAnimationPlaying() const { return IsPlaying(CLICK_ANIMATION_NAME); }
    bool IsPressAnimationPlaying() const { return IsPlaying(PRESS_ANIMATION_NAME); }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerClick(PointerEvent& event) override;

    // The same for code and clips, whether or not it is interactable.
    void OnPointerDown();
    void OnPointerUp();
    void OnPointerClick() { m_is_click = true; }

    bool interactable = true;

    bool IS_WAIT_ANIM = false;       ///< The click is reported when the Click clip has ended.
    bool IS_WAIT_PRESS_ANIM = false; ///< The long press is reported when the Press clip has ended.
    Ref<Clip> CLICK_ANIMATION;
    Ref<Clip> PUSH_ANIMATION;
    Ref<Clip> PRESS_ANIMATION;
    Ref<Clip> RELEASE_ANIMATION;

protected:
    void OnCreate() override;
    void OnFrame() override;
    void OnActivate() override;
    void OnDeactivate() override { StartResetAnimation(); }

private:
    bool Play(Ref<Clip> clip, std::string_view name);
    bool PlayIfActive(Ref<Clip> clip, std::string_view name);
    bool IsPlaying(std::string_view name) const;
    void CheckPlayingAnimation();

    Ref<ClipPlayer> m_animation;
    std::string_view m_playing_anim_name;
    bool m_req_reset_anim = false;

    bool m_is_click = false;
    bool m_is_press = false;
    float m_press_start_time = 0;

    int m_id = 0;
    bool m_is_most_button = false;
    int m_button_group_pri = -1;
    int m_button_pri = -1;
};
