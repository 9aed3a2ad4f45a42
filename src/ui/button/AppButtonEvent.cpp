/*
 * Turns a frame's touches into clicks, long presses, state changes and key repeats for a group of
 * buttons, and reports them through the callbacks in m_info. Execution is the frame's entry point.
 * While no click is waiting, it walks m_list in rising priority, and the first button to take the
 * click shuts out those after it. A click that waits for its clip, or a long press, lives on as a
 * copy in m_click_info, and until it ends the list is not examined. UpdateButtonActionState tracks
 * the touch on both paths.
 */
#include "ui/button/AppButtonEvent.h"

#include <algorithm>
#include <cmath>

#include "app/AppUIHelper.h"
#include "engine/animation/Clip.h"
#include "engine/ui/Image.h"
#include "ui/button/AppButton.h"
#include "ui/button/AppButtonStyleComponent.h"

namespace {

using enum AppButtonEvent::eButtonState;
using stButtonInfo = AppButtonEvent::stButtonInfo;

constexpr float REPEAT_TIME = 0.5f;
constexpr int ACCELERATE_START_COUNT = 3;
constexpr float ACCELERATION = 0.8f;

/// A press older than this has played its Push clip already.
constexpr float PUSH_START_WINDOW = 0.05f;

// The interval stays 0.5 up to and including 1.5 held, then is 0.25 times 0.8 per further step. At
// 1.6 held the rounding gives 3, so 0 steps and 0.25; at 2.0, 1 step and 0.2; at 3.0, 3 steps and
// 0.128.
float GetRepeatInterval(AppButtonEvent::RepeatType type, float held) {
    if (type == AppButtonEvent::RepeatType::NORMAL || held <= REPEAT_TIME * ACCELERATE_START_COUNT) return REPEAT_TIME;
    const float steps = std::round(held / REPEAT_TIME) - ACCELERATE_START_COUNT;
    return REPEAT_TIME / 2 * std::pow(ACCELERATION, steps);
}

bool HasStrayed(const stButtonInfo& info, Vector2 limit) {
    Vector2 distance = info.blurred;
    AppUIHelper::CalculateNormalizedPosition(distance);
    return distance.x > limit.x || distance.y > limit.y;
}

} // namespace

// Compares with the object that holds the AppButton, which may be a child of the registered one. A
// null object never matches; IsReleasedOnButton relies on that when the finger has left the
// button.
bool stButtonInfo::IsButtonSceneObject(Ref<SceneObject> object) const {
    if (!object || !buttonCom) return false;
    return object == buttonCom->GetSceneObject() || (styleCom && styleCom->IsRegistSceneObject(object));
}

AppButtonEvent::stEventInfo stButtonInfo::MakeEvent(eButtonState state) const {
    return {setting.button, buttonCom, styleCom, setting.btn_pri, touchId, state};
}

void stButtonInfo::PlaySound(bool is_long_tap) const {
    if (styleCom && !setting.is_silent) styleCom->PlaySound(0, is_long_tap);
}

void stButtonInfo::clearTouchId() {
    touchId = NO_TOUCH;
    blurred = {};
    longPressCounter = 0;
    buttonActState = Release;
    lastTouchObj = nullptr;
    isDynamicInput = false;
}

// Leaves buttonState alone, so that a button shut out by another's click still gets its Release
// clip from HandleRelease in a later frame.
void stButtonInfo::clearPress() {
    if (buttonCom) buttonCom->FlagClear();
    clearTouchId();
}

void stButtonInfo::clearState() {
    buttonState = Release;
    clearPress();
    if (buttonCom) buttonCom->StartReleaseAnimation();
}

void stButtonInfo::clearInActive() {
    buttonState = Release;
    nextRepeatTime = 0;
    clearPress();
}

// The buttons

bool AppButtonEvent::Regist(const stRegistButtonInfo& info) {
    if (!info.button || IsRegistPriority(info.btn_pri)) return false;
    DeleteButton(info.btn_pri); // A destroyed button gives way.

    stButtonInfo entry{info, SearchButtonComponent(info.button), GetButtonStyleComponent(info.button)};
    if (!entry.buttonCom) return false;
    entry.buttonCom->SetButtonInfo(m_info.is_most, m_info.group_pri, info.btn_pri);
    if (entry.styleCom) {
        entry.styleCom->Initialize();
        entry.styleCom->SetButtonComponent(entry.buttonCom);
    }
    // Keeps the list in rising priority, the order in which UpdateWaitClick offers the click: with
    // 0, 2 and 5 present, 3 goes in before 5.
    const auto behind =
        std::ranges::find_if(m_list, [&](const auto& each) { return each.setting.btn_pri > info.btn_pri; });
    m_list.insert(behind, std::move(entry));
    return true;
}

bool AppButtonEvent::DeleteButton(int priority) {
    const int index = GetButtonIndexPriority(priority);
    if (index < 0) return false;
    // The waiting click holds its own copy of the entry and would otherwise go on to report a
    // deleted button.
    if (GetNowClickPriority() == priority) m_click_info = {};
    m_list.erase(m_list.begin() + index);
    return true;
}

void AppButtonEvent::ClearAllButton() {
    m_list.clear();
    ClearAllButtonStatus();
}

void AppButtonEvent::ClearAllButtonStatus() {
    for (stButtonInfo& info : m_list) info.clearState();
    m_click_info = {};
    ClearForcePressButton();
}

void AppButtonEvent::ResetTriggerFlagAll() {
    for (stButtonInfo& info : m_list) info.clearPress();
}

bool AppButtonEvent::SetForcePressButton(Ref<SceneObject> button) {
    // Null is refused and leaves an earlier request standing. UpdateWaitClick uses the request up,
    // so it waits while a Click clip or a long press is in progress.
    if (button) m_force_press = button;
    return button != nullptr;
}

bool AppButtonEvent::SetFlag(int priority, bool stRegistButtonInfo::* flag, bool value) {
    stButtonInfo* info = Find(priority);
    if (info) info->setting.*flag = value;
    return info != nullptr;
}

bool AppButtonEvent::SetMultiInputEnable(int priority, bool enable) {
    return SetFlag(priority, &stRegistButtonInfo::is_multi_select, enable);
}

bool AppButtonEvent::SetNoClickInputEnable(int priority, bool enable) {
    return SetFlag(priority, &stRegistButtonInfo::is_no_click, enable);
}

bool AppButtonEvent::SetSilentButtonEnable(int priority, bool enable) {
    return SetFlag(priority, &stRegistButtonInfo::is_silent, enable);
}

bool AppButtonEvent::SetActiveCheckButton(int priority, bool active) {
    stButtonInfo* info = Find(priority);
    if (!info) return false;
    info->enable = active;
    info->clearPress();
    if (IsClick() && m_click_info.buttonInfo.setting.button == info->setting.button) m_click_info = {};
    return true;
}

bool AppButtonEvent::IsActiveCheckButton(int priority) const {
    const stButtonInfo* info = GetButtonInfo(priority);
    return info && info->enable;
}

int AppButtonEvent::GetButtonIndexPriority(int priority) const {
    const auto found = std::ranges::find_if(m_list, [&](const auto& each) { return each.setting.btn_pri == priority; });
    return found == m_list.end() ? -1 : static_cast<int>(found - m_list.begin());
}

int AppButtonEvent::GetButtonIndexObject(Ref<SceneObject> button) const {
    const auto found = std::ranges::find_if(m_list, [&](const auto& each) { return each.setting.button == button; });
    return found == m_list.end() ? -1 : static_cast<int>(found - m_list.begin());
}

int AppButtonEvent::GetButtonPriority(Ref<SceneObject> button) const {
    const int index = GetButtonIndexObject(button);
    return index < 0 ? NO_PRIORITY : m_list[index].setting.btn_pri;
}

stButtonInfo* AppButtonEvent::Find(int priority) {
    const int index = GetButtonIndexPriority(priority);
    return index < 0 ? nullptr : &m_list[index];
}

const stButtonInfo* AppButtonEvent::GetButtonInfo(int priority) const {
    const int index = GetButtonIndexPriority(priority);
    return index < 0 ? nullptr : &m_list[index];
}

Ref<SceneObject> AppButtonEvent::GetButton(int priority) const {
    const stButtonInfo* info = GetButtonInfo(priority);
    return info ? info->setting.button : nullptr;
}

Ref<AppButton> AppButtonEvent::GetButtonComponent(int priority) const {
    const stButtonInfo* info = GetButtonInfo(priority);
    return info ? info->buttonCom : nullptr;
}

Ref<AppButtonStyleComponent> AppButtonEvent::GetButtonStyleComponentPriority(int priority) const {
    const stButtonInfo* info = GetButtonInfo(priority);
    return info ? info->styleCom : nullptr;
}

Ref<AppButtonStyleComponent> AppButtonEvent::GetButtonStyleComponent(Ref<SceneObject> button) {
    return button ? button->GetComponent<AppButtonStyleComponent>() : nullptr;
}

Ref<AppButton> AppButtonEvent::SearchButtonComponent(Ref<SceneObject> button) {
    if (!button) return nullptr;
    if (const auto own = button->GetComponent<AppButton>()) return own;
    for (const Ref<Image> image : button->GetComponentsInChildren<Image>(true)) {
        if (const auto found = image->GetSceneObject()->GetComponent<AppButton>()) return found;
    }
    return nullptr;
}

// The frame

void AppButtonEvent::Execution(std::span<const TouchInfo> touches, bool is_active) {
    // Borrowed from the caller for this call only. FindPressStart returns pointers into it, so
    // they must not be kept.
    m_input_info_list = touches;
    if (m_click_info.type == eClickType::NoWait) {
        UpdateWaitClick(is_active);
    } else if (!is_active || !m_click_info.buttonInfo.setting.button) {
        m_click_info = {};
    } else {
        UpdateButtonActionState(m_click_info.buttonInfo);
        m_click_info.type == eClickType::Anim ? UpdateWaitClickAnimationEnd() : UpdateNowLongPress();
    }
    m_input_info_list = {};
}

void AppButtonEvent::UpdateWaitClick(bool is_active) {
    m_click_info = {};
    // While inactive no button is examined, but the old click and the forced press are still
    // cleared. The size is read anew each turn because a callback can shrink the list.
    for (size_t i = 0; is_active && i < m_list.size(); ++i) {
        if (!m_list[i].enable || !m_list[i].setting.button || !m_list[i].buttonCom) continue;

        // On a copy, since a callback may change the list.
        stButtonInfo info = m_list[i];
        CheckClickButtonComponent(info);
        // Found again by priority, since a callback may have moved the entry; if it was deleted,
        // the copy is dropped.
        if (stButtonInfo* entry = Find(info.setting.btn_pri)) *entry = std::move(info);
    }
    ClearForcePressButton();
}

void AppButtonEvent::UpdateWaitClickAnimationEnd() {
    const stButtonInfo& info = m_click_info.buttonInfo;
    if (!info.buttonCom) {
        m_click_info = {};
        return;
    }
    if (info.buttonCom->IsAnimationPlaying()) return;

    info.buttonCom->FlagClear();
    m_info.prg(info.MakeEvent());
    EndClick();
}

void AppButtonEvent::UpdateNowLongPress() {
    stButtonInfo& info = m_click_info.buttonInfo;
    const Ref<AppButton> button = info.buttonCom;
    if (!button || !button->GetSceneObject()->IsActiveInHierarchy()) return EndClick();

    // A time below the threshold means that a new press has begun, so the old one was lifted. The
    // flag then stays set.
    if (info.buttonActState == Release || info.longPressCounter < info.setting.long_press_time)
        m_click_info.is_lifted = true;
    if (!info.isLongPressReported && !button->IsAnimationPlaying()) {
        info.isLongPressReported = true;
        m_info.longPressPrg(info.MakeEvent());
    }
    // Needs both, in either order: a finger lifted during the Press clip waits for the report, and
    // after the report the group waits for the finger.
    if (m_click_info.is_lifted && info.isLongPressReported) EndClick();
}

void AppButtonEvent::TakeClick(const stButtonInfo& info, eClickType type) {
    // A multi-select button never takes the click, so it does not shut out the buttons after it.
    // The copy is made here, so callers must not have cleared the touch yet.
    if (!info.setting.is_multi_select) m_click_info = {true, type, info};
}

void AppButtonEvent::EndClick() {
    m_click_info = {};
    // Touches held since before the wait are forgotten, so lifting them later is no click.
    ResetTriggerFlagAll();
}

// One button

void AppButtonEvent::CheckClickButtonComponent(stButtonInfo& info) {
    if (!info.buttonCom->IsActiveAndEnabled()) return info.clearInActive();
    // An earlier button has this frame's click, so this one loses its press and cannot make a
    // click of it later.
    if (IsClick()) return info.clearPress();

    UpdateButtonActionState(info);
    if (info.setting.act_type == eButtonActionType::State) return HandleState(info);

    const bool is_forced = info.setting.button == m_force_press && m_force_press->IsActiveInHierarchy();
    if (info.buttonActState == Click || is_forced) {
        CompleteClick(info);
    } else if (info.buttonActState == Release) {
        HandleRelease(info);
    } else if (info.lastTouchObj) {
        HandlePress(info);
    }
}

void AppButtonEvent::CompleteClick(stButtonInfo& info) {
    AppButton& button = *info.buttonCom;
    button.FlagClear();
    // buttonState is still Press after a touch, so the next frame's HandleRelease plays the
    // Release clip and tidies up.
    if (info.setting.is_no_click) return;

    // Without this, HandleRelease would start the Release clip over the Click clip in the next
    // frame.
    info.buttonState = Release;
    button.CLICK_ANIMATION ? button.StartClickAnimation() : button.StartReleaseAnimation();
    info.PlaySound(false);

    const bool waits = button.CLICK_ANIMATION && button.IS_WAIT_ANIM && !info.setting.is_multi_select;
    // TakeClick and MakeEvent both need the touch id, which clearPress below erases. A waiting
    // click is reported by UpdateWaitClickAnimationEnd instead.
    TakeClick(info, waits ? eClickType::Anim : eClickType::NoWait);
    if (!waits) m_info.prg(info.MakeEvent());
    info.clearPress();
    info.isLongPressReported = false;
}

void AppButtonEvent::HandlePress(stButtonInfo& info) {
    AppButton& button = *info.buttonCom;
    // The press time prevents a replay: if the Push clip ends 0.2 into a longer press, 0.2 is not
    // below 0.05 and it stays ended.
    if (!button.IsPushAnimationPlaying() && button.GetPressTime() < PUSH_START_WINDOW) button.StartPushAnimation();

    if (info.setting.act_type == eButtonActionType::ButtonState && info.buttonState != Press)
        return ChangeState(info, Press);
    info.buttonState = Press;
    CheckLongPress(info);
}

void AppButtonEvent::CheckLongPress(stButtonInfo& info) {
    if (!m_info.longPressPrg || info.isLongPressReported || info.longPressCounter < info.setting.long_press_time)
        return;
    // The setting is divided by the default screen height to match the normalized distance: 54
    // with a height of 1080 allows 0.05. A finger beyond the limit is tested again next frame.
    if (HasStrayed(info, info.setting.long_press_blurred / AppUIHelper::GetDefaultScreenSize().y)) return;

    AppButton& button = *info.buttonCom;
    button.StartPressAnimation();
    info.PlaySound(true);
    if (!button.PRESS_ANIMATION || !button.IS_WAIT_PRESS_ANIM) {
        info.isLongPressReported = true;
        m_info.longPressPrg(info.MakeEvent());
    }
    if (info.setting.is_multi_select) return;

    // The copy carries isLongPressReported along, which tells UpdateNowLongPress whether a report
    // is still due. Only after that may the entry's own flag be reset for the next press.
    TakeClick(info, eClickType::LongPress);
    info.isLongPressReported = false;
}

void AppButtonEvent::HandleRelease(stButtonInfo& info) {
    if (info.buttonState != Release) {
        info.buttonCom->StartReleaseAnimation();
        if (info.setting.act_type == eButtonActionType::ButtonState) ChangeState(info, Release);
    }
    info.buttonState = Release;
    info.clearTouchId();
    info.isLongPressReported = false;
}

void AppButtonEvent::ChangeState(stButtonInfo& info, eButtonState state) {
    info.buttonState = state;
    TakeClick(info, eClickType::NoWait);
    m_info.stateChangePrg(info.MakeEvent(state));
}

void AppButtonEvent::HandleState(stButtonInfo& info) {
    // Such a button also adopts a touch whose beginning it missed.
    const TouchInfo* owner = FindPressStart(info);
    // Takes effect in the next frame, when UpdateButtonActionState sees a held id and no longer
    // asks for a touch that has just begun.
    info.touchId = owner ? owner->event_info.id : NO_TOUCH;

    if (info.setting.is_key_repeat) return HandleKeyRepeat(info);
    const eButtonState state = info.buttonActState == Press ? Press : Release;
    if (m_info.stateChangePrg.IsSet() && state != info.buttonState) ChangeState(info, state);
}

void AppButtonEvent::HandleKeyRepeat(stButtonInfo& info) {
    if (!m_info.keyRepeatPrg.IsSet()) return;

    if (info.buttonActState != Press) {
        if (std::exchange(info.buttonState, Release) == Release) return;
        info.nextRepeatTime = 0;
        TakeClick(info, eClickType::NoWait);
        info.buttonCom->StartReleaseAnimation();
        return m_info.keyRepeatRelPrg(info.MakeEvent());
    }

    const auto is_on_button = [&](const TouchInfo& touch) {
        return info.IsButtonSceneObject(touch.event_info.pointer_info.game_object);
    };
    if (std::ranges::none_of(m_input_info_list, is_on_button)) return;
    info.buttonState = Press;
    // With frames at the exact times, a press fires at 0, 0.5, 1.0, 1.5 and 2.0 held, then at 2.2
    // and 2.4, as each turn adds the interval for the current hold.
    if (info.longPressCounter < info.nextRepeatTime) return;

    if (info.nextRepeatTime == 0) info.buttonCom->StartPressAnimation();
    info.nextRepeatTime += GetRepeatInterval(info.setting.repeatType, info.longPressCounter);
    TakeClick(info, eClickType::NoWait);
    if (m_info.keyRepeatPrg) info.PlaySound(false);
    m_info.keyRepeatPrg(info.MakeEvent(Press));
}

// Following a touch

const AppButtonEvent::TouchInfo* AppButtonEvent::FindPressStart(const stButtonInfo& info, int touch_id) const {
    // A touch belongs to the button on which it began, wherever the finger is now. NO_TOUCH
    // accepts the first touch that began here.
    const auto found = std::ranges::find_if(m_input_info_list, [&](const TouchInfo& touch) {
        return (touch_id == NO_TOUCH || touch.event_info.id == touch_id) &&
               info.IsButtonSceneObject(touch.event_info.press_start_info.game_object);
    });
    return found == m_input_info_list.end() ? nullptr : &*found;
}

bool AppButtonEvent::IsReleasedOnButton(const stButtonInfo& info) const {
    // The touch is already gone, so this judges by what earlier frames stored: the finger was last
    // on the button, the last hit was that same object, and it had not drifted too far. Dynamic
    // input is excused from the drift limit.
    if (!info.IsButtonSceneObject(info.lastTouchObj)) return false;
    if (info.lastEventData && info.lastEventData->hit.object != info.lastTouchObj) return false;
    return info.isDynamicInput || !HasStrayed(info, m_info.dynamicInputBlurredRate);
}

void AppButtonEvent::UpdateButtonActionState(stButtonInfo& info) const {
    const bool is_held = info.touchId != NO_TOUCH;
    const TouchInfo* touch = FindPressStart(info, info.touchId);

    if (!touch || (!is_held && touch->touch_phase != TouchPhase::Began)) {
        // If touch 7 is held and missing from the list, it was lifted: Click if the finger was
        // last on the button, Release if it had slid off. This must be judged before lastTouchObj
        // is cleared below.
        const bool is_click = is_held && IsReleasedOnButton(info);
        info.buttonActState = is_click ? Click : Release;
        info.lastTouchObj = nullptr;
        // A click keeps its touch id for MakeEvent to report.
        if (!is_click) info.touchId = NO_TOUCH;
        return;
    }
    if (!is_held && info.buttonActState == Press) return;

    const auto& event = touch->event_info;
    // The first frame uses the object where the press began, later ones the object now under the
    // finger. Off the button lastTouchObj becomes null, but the press itself goes on.
    const Ref<SceneObject> under = (is_held ? event.pointer_info : event.press_start_info).game_object;
    info.touchId = event.id;
    info.buttonActState = Press;
    info.lastTouchObj = info.IsButtonSceneObject(under) ? under : nullptr;
    info.blurred = touch->blurred;
    info.longPressCounter = touch->press_time;
    info.isDynamicInput = touch->is_dynamic_input;
    info.lastEventData = event.event_data;
}
