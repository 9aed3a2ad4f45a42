#pragma once

#include <limits>
#include <memory>
#include <span>
#include <vector>

#include "base/Delegate.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "ui/button/AppMenuGuiInput.h"

class AppButton;
class AppButtonStyleComponent;
class SceneObject;

/// The buttons of one screen, popup or list, with one set of callbacks. It turns the frame's touches into clicks, long
/// presses, state changes and key repeats. Screens reach it through `AppButtonEventManager`, which owns all groups.
class AppButtonEvent {
public:
    static constexpr float LONG_PRESS_TIME = 0.4f;
    static constexpr float LONG_PRESS_BLURRED = 10;
    static constexpr int NO_TOUCH = std::numeric_limits<int>::min();
    static constexpr int NO_PRIORITY = std::numeric_limits<int>::min();

    enum class eButtonActionType {
        Button,      ///< Clicks on release.
        State,       ///< Reports press and release, or repeats like a key.
        ButtonState, ///< Reports press and release, and clicks.
    };
    enum class eClickType { NoWait, Anim, LongPress };
    enum class eButtonState { Release, Press, Click };
    enum class RepeatType { ACCELERATE, NORMAL };

    /// What every callback receives.
    struct stEventInfo {
        void Clear() { *this = {}; }

        Ref<SceneObject> button;
        Ref<AppButton> button_com;
        Ref<AppButtonStyleComponent> style_com;
        int priority = -1;
        int touchId = NO_TOUCH;
        eButtonState button_state = eButtonState::Release;
    };

    using OnSelect = Delegate<void(stEventInfo)>;
    using OnLongPress = OnSelect;
    using OnStateChange = OnSelect;
    using OnKeyRepeat = OnSelect;

    struct stInitInfo {
        bool is_most = false;
        int group_pri = -1;
        Vector2 dynamicInputBlurredRate; ///< How far a press that became a drag may stray and still click.
        OnSelect prg;
        OnLongPress longPressPrg;
        OnStateChange stateChangePrg;
        OnKeyRepeat keyRepeatPrg;
        OnKeyRepeat keyRepeatRelPrg;
    };

    struct stRegistButtonInfo {
        int btn_pri = -1;
        Ref<SceneObject> button;
        eButtonActionType act_type = eButtonActionType::Button;
        float long_press_time = LONG_PRESS_TIME;
        Vector2 long_press_blurred{LONG_PRESS_BLURRED, LONG_PRESS_BLURRED};
        bool is_multi_select = false; ///< It reports without taking the group's click.
        bool is_no_click = false;     ///< Its clicks are swallowed.
        bool is_silent = false;
        bool is_key_repeat = false; ///< Only for `State` buttons.
        RepeatType repeatType = RepeatType::ACCELERATE;
    };

    /// One registered button, and the touch that holds it.
    struct stButtonInfo {
        /// Whether the object is the button's own, or one of its images or labels.
        bool IsButtonSceneObject(Ref<SceneObject> object) const;
        stEventInfo MakeEvent(eButtonState state = eButtonState::Release) const;
        void PlaySound(bool is_long_tap) const;

        void clearTouchId();
        void clearPress(); ///< The touch, and the component's flags.
        void clearState();
        void clearInActive();

        stRegistButtonInfo setting;
        Ref<AppButton> buttonCom;
        Ref<AppButtonStyleComponent> styleCom;
        bool enable = true;

        eButtonState buttonState = eButtonState::Release;    ///< As last reported.
        eButtonState buttonActState = eButtonState::Release; ///< As the touch has it in this frame.
        int touchId = NO_TOUCH;
        Vector2 blurred;
        float longPressCounter = 0;
        bool isDynamicInput = false;
        Ref<SceneObject> lastTouchObj; ///< Under the touch, while that is on the button.
        std::shared_ptr<PointerEvent> lastEventData;
        bool isLongPressReported = false;
        float nextRepeatTime = 0;
    };

    explicit AppButtonEvent(stInitInfo info) : m_info(std::move(info)) {}

    /// One frame. While `is_active` is false no press is seen, and a click that waits is dropped.
    void Execution(std::span<const AppMenuGuiInput::stInputInfo> touches, bool is_active);

    // The buttons

    /// False without a button component, or if a button that still exists has the priority.
    bool Regist(const stRegistButtonInfo& info);
    bool DeleteButton(int priority);
    bool DeleteButton(Ref<SceneObject> button) { return DeleteButton(GetButtonPriority(button)); }
    void ClearAllButton();

    bool SetMultiInputEnable(int priority, bool enable);
    bool SetNoClickInputEnable(int priority, bool enable);
    bool SetSilentButtonEnable(int priority, bool enable);
    bool SetActiveCheckButton(int priority, bool active);
    bool IsActiveCheckButton(int priority) const;

    bool IsExistButton(Ref<SceneObject> button) const { return GetButtonIndexObject(button) >= 0; }
    bool IsRegistPriority(int priority) const { return GetButton(priority) != nullptr; }

    // For a button that is not there, these give -1, NO_PRIORITY or null.
    int GetButtonIndexPriority(int priority) const;
    int GetButtonIndexObject(Ref<SceneObject> button) const;
    int GetButtonPriority(Ref<SceneObject> button) const;
    const stButtonInfo* GetButtonInfo(int priority) const;
    Ref<SceneObject> GetButton(int priority) const;
    Ref<AppButton> GetButtonComponent(int priority) const;
    Ref<AppButton> GetButtonComponent(Ref<SceneObject> button) const {
        return GetButtonComponent(GetButtonPriority(button));
    }
    Ref<AppButtonStyleComponent> GetButtonStyleComponentPriority(int priority) const;

    static Ref<AppButtonStyleComponent> GetButtonStyleComponent(Ref<SceneObject> button);

    /// The object's own button component, or else that of the first image below it that has one.
    static Ref<AppButton> SearchButtonComponent(Ref<SceneObject> button);

    // The click

    bool IsClick() const { return m_click_info.isClick; }
    eClickType GetNowClickType() const { return m_click_info.type; }
    int GetNowClickPriority() const { return IsClick() ? m_click_info.buttonInfo.setting.btn_pri : -1; }

    /// The next step treats the button as clicked.
    bool SetForcePressButton(Ref<SceneObject> button);
    void ClearForcePressButton() { m_force_press = nullptr; }

    /// Forgets the touches that hold its buttons.
    void ResetTriggerFlagAll();

    /// Also lets the buttons spring back, and drops the click.
    void ClearAllButtonStatus();

private:
    using TouchInfo = AppMenuGuiInput::stInputInfo;

    struct stClickInfo {
        bool isClick = false;
        eClickType type = eClickType::NoWait;
        stButtonInfo buttonInfo; ///< A copy, which follows the touch while the click lasts.
        bool is_lifted = false;  ///< The finger of a long press has left.
    };

    stButtonInfo* Find(int priority);
    bool SetFlag(int priority, bool stRegistButtonInfo::* flag, bool value);

    void UpdateWaitClick(bool is_active);
    void UpdateWaitClickAnimationEnd();
    void UpdateNowLongPress();

    void CheckClickButtonComponent(stButtonInfo& info);
    void CompleteClick(stButtonInfo& info);
    void HandlePress(stButtonInfo& info);
    void CheckLongPress(stButtonInfo& info);
    void HandleRelease(stButtonInfo& info);
    void HandleState(stButtonInfo& info);
    void HandleKeyRepeat(stButtonInfo& info);
    void ChangeState(stButtonInfo& info, eButtonState state);
    void TakeClick(const stButtonInfo& info, eClickType type);
    void EndClick();

    void UpdateButtonActionState(stButtonInfo& info) const;
    const TouchInfo* FindPressStart(const stButtonInfo& info, int touch_id = NO_TOUCH) const;
    bool IsReleasedOnButton(const stButtonInfo& info) const;

    stInitInfo m_info;
    std::vector<stButtonInfo> m_list; ///< By ascending priority.
    stClickInfo m_click_info;
    Ref<SceneObject> m_force_press;
    std::span<const TouchInfo> m_input_info_list; ///< Only during `Execution`.
};
