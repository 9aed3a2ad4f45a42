#pragma once

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "ui/button/AppButtonEvent.h"
#include "ui/button/AppButtonStyleEvent.h"

/// The hub of all button input. It owns the button groups, offers them the frame's touches in order of priority, and
/// lets one of them own a click at a time.
///
/// There are two lists of groups: the most list, for what stands above the screens, and the normal list. An operation
/// with `Most` in its name works on the first, and its twin on the second. A change that is asked for from a button's
/// callback waits until the groups have been walked, and reports true.
class AppButtonEventManager {
public:
    static constexpr float LONG_PRESS_TIME = AppButtonEvent::LONG_PRESS_TIME;
    static constexpr float LONG_PRESS_BLURRED = AppButtonEvent::LONG_PRESS_BLURRED;
    static constexpr float DYNAMIC_INPUT_BLURRED = 20;

    enum class eStatus { WaitClick, NowClick }; ///< Groups are scanned, or one owns a click that lasts.
    enum class ePriorityType { Most, Normal };
    using enum ePriorityType;

    using eButtonActionType = AppButtonEvent::eButtonActionType;
    using OnSelect = AppButtonEvent::OnSelect;
    using OnEndBtnEvExec = Delegate<void()>;

    struct stRegistGroupInfo {
        void Clear() { *this = {}; }

        int gp_pri = -1;
        OnSelect on_event;
        AppButtonEvent::OnLongPress on_long_press;
        AppButtonEvent::OnStateChange on_state_change;
        AppButtonEvent::OnKeyRepeat on_key_repeat;
        AppButtonEvent::OnKeyRepeat on_key_repeat_rel;
    };

    struct stRegistButtonInfo {
        void Clear() { *this = {}; }

        int gp_pri = -1;
        AppButtonEvent::stRegistButtonInfo button_info;
    };

    static AppButtonEventManager& Instance();

    /// Drops the hub with all its groups. Not from a button's callback.
    static void Release();

    /// One frame.
    void Execution();

    bool IsNowExecution() const { return m_is_now_execution; }
    bool IsNowClick() const { return m_click_info.has_value(); }
    eStatus GetStatus() const {
        return m_click_info && m_click_info->clickType != AppButtonEvent::eClickType::NoWait ? eStatus::NowClick
                                                                                             : eStatus::WaitClick;
    }

    /// Switches all button input on or off, as windows do while they move.
    bool SetActiveButtonWork(bool state);
    bool IsActiveButtonWork() const { return m_is_active_work; }

    /// Deletes every group but those named, and all waiting changes. Not from a button's callback.
    bool Reset(const std::vector<int>& keep_most, const std::vector<int>& keep_normal);

    AppButtonStyleEvent& ButtonStyleEvent() { return m_style_event; }

    /// Callbacks for the end of every step, the newest first. False for one that is dead or there already.
    bool AddEndExecution(const OnEndBtnEvExec& callback);
    void RemoveEndExecution(const OnEndBtnEvExec& callback);

    // Groups

    /// False if the list has that priority already.
    bool CreateMostGroup(const stRegistGroupInfo& info) { return Create(Most, info); }
    bool CreateGroup(const stRegistGroupInfo& info) { return Create(Normal, info); }
    bool CreateMostGroup(int gpPri, OnSelect on_event, OnSelect on_long_press = {}, OnSelect on_state_change = {},
                         OnSelect on_key_repeat = {}, OnSelect on_key_repeat_rel = {}) {
        return Create(Most, {gpPri, on_event, on_long_press, on_state_change, on_key_repeat, on_key_repeat_rel});
    }
    bool CreateGroup(int gpPri, OnSelect on_event, OnSelect on_long_press = {}, OnSelect on_state_change = {},
                     OnSelect on_key_repeat = {}, OnSelect on_key_repeat_rel = {}) {
        return Create(Normal, {gpPri, on_event, on_long_press, on_state_change, on_key_repeat, on_key_repeat_rel});
    }

    bool DeleteMostGroup(int gpPri) { return Delete(Most, gpPri); }
    bool DeleteGroup(int gpPri) { return Delete(Normal, gpPri); }
    bool DeleteAllMostButtonInGroup(int gpPri) { return DeleteAllButtons(Most, gpPri); }
    bool DeleteAllButtonInGroup(int gpPri) { return DeleteAllButtons(Normal, gpPri); }

    /// A disabled group that owns the click keeps it, and no other group runs until it is enabled or deleted.
    bool SetEnableMostGroup(int gpPri, bool enable) { return SetEnable(Most, gpPri, enable); }
    bool SetEnableGroup(int gpPri, bool enable) { return SetEnable(Normal, gpPri, enable); }

    int GetMostGroupInfoIndexPriority(int gpPri) const { return GetGroupIndex(Most, gpPri); }
    int GetNormalGroupInfoIndexPriority(int gpPri) const { return GetGroupIndex(Normal, gpPri); }
    bool IsRegistMostGroupPri(int gpPri) const { return FindGroup(Most, gpPri) != nullptr; }

    /// Also true while its creation is waiting.
    bool IsRegistGroupPri(int gpPri) const { return HasGroup(Normal, gpPri); }

    // Buttons

    bool RegistMostButton(const stRegistButtonInfo& info) { return Regist(Most, info); }
    bool RegistButton(const stRegistButtonInfo& info) { return Regist(Normal, info); }
    bool RegistMostButton(int gpPri, int pri, Ref<SceneObject> button,
                          eButtonActionType type = eButtonActionType::Button, float long_press_time = LONG_PRESS_TIME,
                          float blurred = LONG_PRESS_BLURRED) {
        return Regist(Most, {gpPri, {pri, button, type, long_press_time, {blurred, blurred}}});
    }
    bool RegistButton(int gpPri, int pri, Ref<SceneObject> button, eButtonActionType type = eButtonActionType::Button,
                      float long_press_time = LONG_PRESS_TIME, float blurred = LONG_PRESS_BLURRED) {
        return Regist(Normal, {gpPri, {pri, button, type, long_press_time, {blurred, blurred}}});
    }
    bool RegistMostButton(int gpPri, int pri, Ref<SceneObject> button, eButtonActionType type, float long_press_time,
                          Vector2 blurred) {
        return Regist(Most, {gpPri, {pri, button, type, long_press_time, blurred}});
    }
    bool RegistButton(int gpPri, int pri, Ref<SceneObject> button, eButtonActionType type, float long_press_time,
                      Vector2 blurred) {
        return Regist(Normal, {gpPri, {pri, button, type, long_press_time, blurred}});
    }
    bool RegistMostButton(int gpPri, int pri, Ref<SceneObject> button, eButtonActionType type, Vector2 blurred) {
        return Regist(Most, {gpPri, {pri, button, type, LONG_PRESS_TIME, blurred}});
    }
    bool RegistButton(int gpPri, int pri, Ref<SceneObject> button, eButtonActionType type, Vector2 blurred) {
        return Regist(Normal, {gpPri, {pri, button, type, LONG_PRESS_TIME, blurred}});
    }
    bool RegistRepeatButton(int gpPri, int pri, Ref<SceneObject> button, AppButtonEvent::RepeatType repeat_type);

    bool DeleteMostButton(int gpPri, Ref<SceneObject> button) { return DeleteByObject(Most, gpPri, button); }
    bool DeleteButton(int gpPri, Ref<SceneObject> button) { return DeleteByObject(Normal, gpPri, button); }
    bool DeleteMostButtonPri(int gpPri, int pri) { return DeleteByPriority(Most, gpPri, pri); }
    bool DeleteButtonPri(int gpPri, int pri) { return DeleteByPriority(Normal, gpPri, pri); }

    /// Clicks the button for the player in the next step, unless another click is under way.
    bool SetForcePressMostButton(int gpPri, Ref<SceneObject> button) { return ForcePress(Most, gpPri, button); }
    bool SetForcePressButton(int gpPri, Ref<SceneObject> button) { return ForcePress(Normal, gpPri, button); }
    bool SetForcePressMostButton(int gpPri, int pri) { return ForcePress(Most, gpPri, pri); }
    bool SetForcePressButton(int gpPri, int pri) { return ForcePress(Normal, gpPri, pri); }

    // These three switches take effect in the next step.
    bool SetMultiInputMostButtonEnable(int gpPri, int pri, bool enable) {
        return SetFlag(Most, gpPri, pri, &AppButtonEvent::SetMultiInputEnable, enable);
    }
    bool SetMultiInputButtonEnable(int gpPri, int pri, bool enable) {
        return SetFlag(Normal, gpPri, pri, &AppButtonEvent::SetMultiInputEnable, enable);
    }
    bool SetNoClickInputMostButtonEnable(int gpPri, int pri, bool enable) {
        return SetFlag(Most, gpPri, pri, &AppButtonEvent::SetNoClickInputEnable, enable);
    }
    bool SetNoClickInputButtonEnable(int gpPri, int pri, bool enable) {
        return SetFlag(Normal, gpPri, pri, &AppButtonEvent::SetNoClickInputEnable, enable);
    }
    bool SetSilentMostButtonEnable(int gpPri, int pri, bool enable) {
        return SetFlag(Most, gpPri, pri, &AppButtonEvent::SetSilentButtonEnable, enable);
    }
    bool SetSilentButtonEnable(int gpPri, int pri, bool enable) {
        return SetFlag(Normal, gpPri, pri, &AppButtonEvent::SetSilentButtonEnable, enable);
    }

    /// Whether the group looks at the button at all.
    bool SetActiveCheckButton(bool is_most, int gpPri, int pri, bool active);
    bool SetActiveCheckMostButton(int gpPri, int pri, bool active) {
        return SetActiveCheckButton(true, gpPri, pri, active);
    }
    bool SetActiveCheckButton(int gpPri, int pri, bool active) {
        return SetActiveCheckButton(false, gpPri, pri, active);
    }
    bool IsActiveCheckMostButton(int gpPri, int pri) const { return IsChecked(Most, gpPri, pri); }
    bool IsActiveCheckButton(int gpPri, int pri) const { return IsChecked(Normal, gpPri, pri); }

    void ResetTriggerFlagMostAll() { return ResetTriggerFlags(Most); }
    void ResetTriggerFlagAll() { return ResetTriggerFlags(Normal); }

    // Queries

    Ref<SceneObject> GetMostButton(int gpPri, int pri) const { return GetObject(Most, gpPri, pri); }
    Ref<SceneObject> GetButton(int gpPri, int pri) const { return GetObject(Normal, gpPri, pri); }
    Ref<AppButton> GetMostButtonCom(Ref<SceneObject> button) const { return GetComponent(Most, button); }
    Ref<AppButton> GetButtonCom(Ref<SceneObject> button) const { return GetComponent(Normal, button); }

    /// Negative if there is none.
    int GetMostButtonPriority(int gpPri, Ref<SceneObject> button) const { return GetPriority(Most, gpPri, button); }
    int GetButtonPriority(int gpPri, Ref<SceneObject> button) const { return GetPriority(Normal, gpPri, button); }

    /// How long it has been held beyond its long-press time, while a click lasts.
    float GetMostButtonLongPressTime(int gpPri, int pri) const { return GetLongPressTime(Most, gpPri, pri); }
    float GetButtonLongPressTime(int gpPri, int pri) const { return GetLongPressTime(Normal, gpPri, pri); }

    /// Whether its button component is enabled.
    bool IsActiveMostButton(int gpPri, int pri) const { return IsEnabled(Most, gpPri, pri); }
    bool IsActiveButton(int gpPri, int pri) const { return IsEnabled(Normal, gpPri, pri); }
    bool IsActiveButton(Ref<SceneObject> button) const;

    // Also true while the registration is waiting.
    bool IsRegistMostButton(int gpPri, Ref<SceneObject> button) const { return HasButton(Most, gpPri, button); }
    bool IsRegistButton(int gpPri, Ref<SceneObject> button) const { return HasButton(Normal, gpPri, button); }
    bool IsRegistMostButtonPriority(int gpPri, int pri) const { return HasButton(Most, gpPri, pri); }
    bool IsRegistButtonPriority(int gpPri, int pri) const { return HasButton(Normal, gpPri, pri); }

    // Places in a group and in a list; -1 if there is none.
    int GetEventInfoIndexPriority(ePriorityType list, int gpPri, int pri) const;
    int GetEventInfoIndexObject(ePriorityType list, int gpPri, Ref<SceneObject> button) const;
    int GetGroupInfoIndexSceneObject(ePriorityType list, Ref<SceneObject> button) const;

private:
    friend class AppButtonStyleEvent;

    struct stButtonGpInfo {
        bool enable = true;
        int priority = 0;
        std::shared_ptr<AppButtonEvent> eventInfo;
    };
    using GroupList = std::vector<stButtonGpInfo>;

    struct stClickGpInfo {
        ePriorityType type;
        AppButtonEvent::eClickType clickType;
        int priority;
    };

    /// The kinds of waiting change that queries take into account.
    enum class eRequestID { CreateGp, DeleteGp, RegistBtn, DeleteBtn, Other };

    struct stRequestInfo {
        std::function<bool()> apply;
        eRequestID id = eRequestID::Other;
        ePriorityType list = Normal;
        int gpPriority = 0;
        int btnPriority = 0;
        Ref<SceneObject> button;
    };

    void UpdateInputModuleInfo();
    void UpdateWaitClick();
    void UpdateListWaitClick(ePriorityType list);
    void UpdateNowClick();
    void UpdateListNowClick();
    void DeleteGroupAll();
    void OnEndExecution();

    /// Applies the change now or, during the step, at its next request pass.
    bool Request(stRequestInfo request);
    bool Post(stRequestInfo request);
    void UpdateRequest();

    /// The newest waiting request of the two kinds that passes the test, if it is of the first kind.
    const stRequestInfo* FindWaiting(eRequestID adding, eRequestID removing, ePriorityType list, int gpPri,
                                     const std::function<bool(const stRequestInfo&)>& test) const;
    Ref<SceneObject> FindWaitingButton(ePriorityType list, int gpPri, int pri) const;

    GroupList& GetList(ePriorityType list) { return list == Most ? m_most_list : m_normal_list; }
    const GroupList& GetList(ePriorityType list) const { return list == Most ? m_most_list : m_normal_list; }
    int GetGroupIndex(ePriorityType list, int gpPri) const;
    AppButtonEvent* FindGroup(ePriorityType list, int gpPri) const;
    void ReleaseClickOf(ePriorityType list, int gpPri);

    // What the twins share.
    bool Create(ePriorityType list, const stRegistGroupInfo& info);
    bool Delete(ePriorityType list, int gpPri);
    bool DeleteAllButtons(ePriorityType list, int gpPri);
    bool SetEnable(ePriorityType list, int gpPri, bool enable);
    bool HasGroup(ePriorityType list, int gpPri) const;
    bool Regist(ePriorityType list, const stRegistButtonInfo& info);
    bool DeleteByObject(ePriorityType list, int gpPri, Ref<SceneObject> button);
    bool DeleteByPriority(ePriorityType list, int gpPri, int pri);
    bool RequestDeletion(ePriorityType list, int gpPri, int pri, Ref<SceneObject> button);
    bool ForcePress(ePriorityType list, int gpPri, Ref<SceneObject> button);
    bool ForcePress(ePriorityType list, int gpPri, int pri) {
        return ForcePress(list, gpPri, GetObject(list, gpPri, pri));
    }
    bool SetFlag(ePriorityType list, int gpPri, int pri, bool (AppButtonEvent::*setter)(int, bool), bool enable);
    bool IsChecked(ePriorityType list, int gpPri, int pri) const;
    void ResetTriggerFlags(ePriorityType list);
    Ref<SceneObject> GetObject(ePriorityType list, int gpPri, int pri) const;
    Ref<AppButton> GetComponent(ePriorityType list, Ref<SceneObject> button) const;
    int GetPriority(ePriorityType list, int gpPri, Ref<SceneObject> button) const;
    float GetLongPressTime(ePriorityType list, int gpPri, int pri) const;
    bool IsEnabled(ePriorityType list, int gpPri, int pri) const;
    bool HasButton(ePriorityType list, int gpPri, Ref<SceneObject> button) const;
    bool HasButton(ePriorityType list, int gpPri, int pri) const;

    // Each by ascending priority.
    GroupList m_most_list;
    GroupList m_normal_list;
    std::optional<stClickGpInfo> m_click_info;
    std::vector<AppMenuGuiInput::stInputInfo> m_input_info_list;
    std::deque<stRequestInfo> m_request;
    std::vector<OnEndBtnEvExec> m_end_exec_ev_list;
    AppButtonStyleEvent m_style_event;
    bool m_is_active_work = true;
    bool m_is_now_execution = false;
    bool m_is_now_end_exec_callback = false;
};
