/*
 * Runs the step that feeds one snapshot of touches to the button groups and settles which group
 * owns the click. While no click lasts, both lists are scanned, most before normal; while one
 * lasts, its owner alone runs. Structural changes are closures: outside a step they apply at once,
 * inside one they queue in `m_request` and are drained before and after the walk, so the lists
 * hold still while callbacks run. Queries about buttons and groups can look into that queue, so a
 * callback sees what it has just asked for. End-of-step callbacks come last, under a flag of their
 * own.
 */
#include "ui/button/AppButtonEventManager.h"

#include <algorithm>
#include <ranges>

#include "app/AppUIHelper.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "ui/button/AppButton.h"

namespace {

// Bounds the queue of waiting changes; `Post` drops from the front once this many are waiting.
constexpr size_t MAX_REQUESTS = 256;

/// Keeps a flag raised for a scope, so that a callback that throws does not leave the hub deferring for ever.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    // A copy's destructor would lower the flag while the first scope still needs it, so copying is
    // ruled out.
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;
    // Lowers the flag outright instead of restoring an earlier value, so two of these must not be
    // nested on the same flag.
    ~RaisedFlag() { m_flag = false; }

private:
    bool& m_flag;
};

} // namespace

AppButtonEventManager& AppButtonEventManager::Instance() {
    return Singleton<AppButtonEventManager>::Get();
}

void AppButtonEventManager::Release() {
    // `Find` may give null, and then there are no groups to delete. Otherwise the groups go while
    // the hub can still be reached.
    if (AppButtonEventManager* hub = Singleton<AppButtonEventManager>::Find()) hub->DeleteGroupAll();
    Singleton<AppButtonEventManager>::Drop();
}

void AppButtonEventManager::DeleteGroupAll() {
    m_most_list.clear();
    m_normal_list.clear();
    m_request.clear();
}

// The frame

void AppButtonEventManager::Execution() {
    AppMenuGuiInput::Execution();
    {
        // From here to the end of the block `Request` queues. The flag is down again before
        // `OnEndExecution`, so group and button changes made by those callbacks apply at once.
        const RaisedFlag executing(m_is_now_execution);
        UpdateInputModuleInfo();
        // Applies what was posted between steps, such as forced presses and flag switches, so that
        // the walk below already sees it. It must precede `GetStatus`, since a change may release
        // the click.
        UpdateRequest();
        GetStatus() == eStatus::NowClick ? UpdateNowClick() : UpdateWaitClick();
        // Applies what the callbacks asked for during the walk, now that no list is being
        // iterated.
        UpdateRequest();
    }
    OnEndExecution();
}

void AppButtonEventManager::UpdateInputModuleInfo() {
    m_input_info_list = AppMenuGuiInput::GetNowInfo();
}

void AppButtonEventManager::UpdateWaitClick() {
    // A `NoWait` click does not count as `NowClick`, so its record survives the step that made it
    // and is dropped here in the next one. Between the two, `IsNowClick` reports it.
    m_click_info.reset();
    UpdateListWaitClick(Most);
    UpdateListWaitClick(Normal);
}

/// Behind the group that took the click, the groups forget their presses.
void AppButtonEventManager::UpdateListWaitClick(ePriorityType list) {
    for (size_t i = 0; i < GetList(list).size(); ++i) {
        // The copy shares ownership of the group, so the reference below does not depend on the
        // list's own entry.
        const stButtonGpInfo entry = GetList(list)[i];
        AppButtonEvent& group = *entry.eventInfo;
        if (!entry.enable) continue;
        // The record outlives the first list's walk: a click taken in the most list also makes
        // each enabled normal group forget its presses.
        if (m_click_info) {
            group.ResetTriggerFlagAll();
            group.ClearForcePressButton();
            continue;
        }
        group.Execution(m_input_info_list, m_is_active_work);
        // Stores the list and priority instead of an index or pointer, because groups may come and
        // go before the click ends.
        if (group.IsClick()) m_click_info = {list, group.GetNowClickType(), entry.priority};
    }
}

void AppButtonEventManager::UpdateNowClick() {
    UpdateListNowClick();
    // When the click has just ended, the groups are not scanned in this step. They drop old
    // touches first, so a finger held during the click does not count as a press afterwards.
    if (m_click_info) return;
    for (const ePriorityType list : {Most, Normal}) {
        for (const stButtonGpInfo& entry : GetList(list)) {
            if (entry.enable) entry.eventInfo->ResetTriggerFlagAll();
        }
    }
}

/// Only the owner runs; a disabled owner holds the click, and one that is gone or done releases it.
void AppButtonEventManager::UpdateListNowClick() {
    // Looks the owner up afresh in each step. `m_click_info` is set here, because `GetStatus`
    // gives `NowClick` only with a click recorded.
    if (const int index = GetGroupIndex(m_click_info->type, m_click_info->priority); index >= 0) {
        const stButtonGpInfo owner = GetList(m_click_info->type)[index];
        if (!owner.enable) return;
        owner.eventInfo->Execution(m_input_info_list, m_is_active_work);
        if (owner.eventInfo->IsClick()) return;
    }
    m_click_info.reset();
}

void AppButtonEventManager::OnEndExecution() {
    // Makes additions and removals wait, so the list keeps its size during the loop. The step's
    // queue is already drained, so they apply at the start of the next step, and a callback
    // removed meanwhile still runs in this round.
    const RaisedFlag calling(m_is_now_end_exec_callback);
    std::erase_if(m_end_exec_ev_list, [](const OnEndBtnEvExec& callback) { return !callback; });
    // The test comes before the decrement: with three callbacks the indices are 2, 1, 0, and with
    // none the body does not run.
    for (size_t i = m_end_exec_ev_list.size(); i-- > 0;) m_end_exec_ev_list[i]();
}

bool AppButtonEventManager::AddEndExecution(const OnEndBtnEvExec& callback) {
    if (!callback) return false;
    // Calls itself again when applied. The duplicate test happens then, so true here means queued,
    // not added.
    if (m_is_now_end_exec_callback) return Post({[=, this] { return AddEndExecution(callback); }});
    if (std::ranges::count(m_end_exec_ev_list, callback) > 0) return false;
    m_end_exec_ev_list.push_back(callback);
    return true;
}

void AppButtonEventManager::RemoveEndExecution(const OnEndBtnEvExec& callback) {
    const auto remove = [=, this] { return std::erase(m_end_exec_ev_list, callback) > 0; };
    m_is_now_end_exec_callback ? Post({remove}) : remove();
}

bool AppButtonEventManager::SetActiveButtonWork(bool state) {
    return Request({[=, this] {
        m_is_active_work = state;
        if (state) return true;
        for (const ePriorityType list : {Most, Normal}) {
            // This drops the click inside each group but not `m_click_info`. For a lasting click,
            // the hub lets go when the owner next runs and reports no click.
            for (const stButtonGpInfo& entry : GetList(list)) entry.eventInfo->ClearAllButtonStatus();
        }
        return true;
    }});
}

bool AppButtonEventManager::Reset(const std::vector<int>& keep_most, const std::vector<int>& keep_normal) {
    // Outside a step this applies at once, so the groups that are kept also lose their touches and
    // clicks. During a step it would only be queued, and the clearing of `m_request` below would
    // discard it.
    SetActiveButtonWork(false);
    for (const ePriorityType list : {Most, Normal}) {
        const std::vector<int>& keep = list == Most ? keep_most : keep_normal;
        // An empty keep list deletes every group of that list.
        std::erase_if(GetList(list),
                      [&](const stButtonGpInfo& entry) { return std::ranges::count(keep, entry.priority) == 0; });
    }
    m_click_info.reset();
    m_request.clear();
    m_is_active_work = true;
    return true;
}

// Waiting changes

bool AppButtonEventManager::Request(stRequestInfo request) {
    // The result differs by moment: outside a step it is the change's own result, during one it is
    // just true, and a later failure is not reported.
    return m_is_now_execution ? Post(std::move(request)) : request.apply();
}

bool AppButtonEventManager::Post(stRequestInfo request) {
    // With 256 waiting, the next one pushes out the oldest, so the newest intentions survive. The
    // caller of the dropped change has already been told true.
    if (m_request.size() == MAX_REQUESTS) {
        Log::Warning("too many button changes in one frame; the oldest is dropped");
        m_request.pop_front();
    }
    m_request.push_back(std::move(request));
    return true;
}

void AppButtonEventManager::UpdateRequest() {
    while (!m_request.empty()) {
        // Taken out of the queue before it runs, because a change may post others. The loop goes
        // on until the queue is empty, so those run in the same pass, in the order they were asked
        // for.
        const stRequestInfo request = std::move(m_request.front());
        m_request.pop_front();
        request.apply();
    }
}

auto AppButtonEventManager::FindWaiting(eRequestID adding, eRequestID removing, ePriorityType list, int gpPri,
                                        const std::function<bool(const stRequestInfo&)>& test) const
    -> const stRequestInfo* {
    // Newest first, because the last word counts. If a registration and then a deletion of button
    // 5 are waiting, the deletion is met first and the answer is null; in the reverse order the
    // registration is returned. The pointer leads into the queue and must not be kept past the
    // next drain.
    for (const stRequestInfo& request : m_request | std::views::reverse) {
        if (request.id != adding && request.id != removing) continue;
        if (request.list == list && request.gpPriority == gpPri && test(request))
            return request.id == adding ? &request : nullptr;
    }
    return nullptr;
}

Ref<SceneObject> AppButtonEventManager::FindWaitingButton(ePriorityType list, int gpPri, int pri) const {
    const stRequestInfo* request = FindWaiting(eRequestID::RegistBtn, eRequestID::DeleteBtn, list, gpPri,
                                               [&](const stRequestInfo& each) { return each.btnPriority == pri; });
    return request ? request->button : nullptr;
}

// Groups

int AppButtonEventManager::GetGroupIndex(ePriorityType list, int gpPri) const {
    const GroupList& groups = GetList(list);
    const auto found = std::ranges::find(groups, gpPri, &stButtonGpInfo::priority);
    return found == groups.end() ? -1 : static_cast<int>(found - groups.begin());
}

AppButtonEvent* AppButtonEventManager::FindGroup(ePriorityType list, int gpPri) const {
    // The pointer is borrowed from the list's shared pointer. The queued closures therefore look
    // the group up when they run instead of capturing it.
    const int index = GetGroupIndex(list, gpPri);
    return index < 0 ? nullptr : GetList(list)[index].eventInfo.get();
}

bool AppButtonEventManager::HasGroup(ePriorityType list, int gpPri) const {
    // A group that exists counts even while its deletion is waiting; the queue is consulted only
    // if there is none.
    return FindGroup(list, gpPri) ||
           FindWaiting(eRequestID::CreateGp, eRequestID::DeleteGp, list, gpPri, [](auto&) { return true; });
}

void AppButtonEventManager::ReleaseClickOf(ePriorityType list, int gpPri) {
    if (m_click_info && m_click_info->type == list && m_click_info->priority == gpPri) m_click_info.reset();
}

bool AppButtonEventManager::Create(ePriorityType list, const stRegistGroupInfo& info) {
    // Captures `info` by value, since the closure may run after the caller's struct is gone. The
    // duplicate test is inside, so deleting and recreating a priority from one callback works: the
    // deletion is ahead in the queue.
    const auto create = [=, this] {
        if (FindGroup(list, info.gp_pri)) return false;
        // Turns the allowance into a share of the default screen height, the same for both axes.
        // For a height of 1000 it is 20 / 1000 = 0.02.
        const Vector2 blur_rate = Vector2::ONE * DYNAMIC_INPUT_BLURRED / AppUIHelper::GetDefaultScreenSize().y;
        const auto group = Make<AppButtonEvent>(
            AppButtonEvent::stInitInfo{list == Most, info.gp_pri, blur_rate, info.on_event, info.on_long_press,
                                       info.on_state_change, info.on_key_repeat, info.on_key_repeat_rel});
        GroupList& groups = GetList(list);
        // Keeps the list ascending, which is the order in which groups are offered touches. Adding
        // 4 to 1, 3, 5 puts it before 5.
        groups.insert(std::ranges::upper_bound(groups, info.gp_pri, {}, &stButtonGpInfo::priority),
                      {true, info.gp_pri, group});
        return true;
    };
    return Request({create, eRequestID::CreateGp, list, info.gp_pri});
}

bool AppButtonEventManager::Delete(ePriorityType list, int gpPri) {
    const auto remove = [=, this] {
        // Released by hand so that a new group under the same priority does not inherit the click.
        ReleaseClickOf(list, gpPri);
        return std::erase_if(GetList(list), [&](const stButtonGpInfo& entry) { return entry.priority == gpPri; }) > 0;
    };
    return Request({remove, eRequestID::DeleteGp, list, gpPri});
}

bool AppButtonEventManager::DeleteAllButtons(ePriorityType list, int gpPri) {
    return Request({[=, this] {
        AppButtonEvent* group = FindGroup(list, gpPri);
        if (group) group->ClearAllButton();
        ReleaseClickOf(list, gpPri);
        return group != nullptr;
    }});
}

bool AppButtonEventManager::SetEnable(ePriorityType list, int gpPri, bool enable) {
    return Request({[=, this] {
        const int index = GetGroupIndex(list, gpPri);
        if (index >= 0) GetList(list)[index].enable = enable;
        return index >= 0;
    }});
}

void AppButtonEventManager::ResetTriggerFlags(ePriorityType list) {
    // Runs at once even during a step, as it leaves the list itself unchanged. Disabled groups are
    // reset too.
    for (const stButtonGpInfo& entry : GetList(list)) entry.eventInfo->ResetTriggerFlagAll();
}

// Buttons

bool AppButtonEventManager::Regist(ePriorityType list, const stRegistButtonInfo& info) {
    // The group is looked up when the change is applied, so a callback may create a group and
    // register its buttons straight after; the queue keeps that order.
    const auto add = [=, this] {
        AppButtonEvent* group = FindGroup(list, info.gp_pri);
        return group && group->Regist(info.button_info);
    };
    return Request({add, eRequestID::RegistBtn, list, info.gp_pri, info.button_info.btn_pri, info.button_info.button});
}

bool AppButtonEventManager::RegistRepeatButton(int gpPri, int pri, Ref<SceneObject> button,
                                               AppButtonEvent::RepeatType repeat_type) {
    return Regist(Normal, {gpPri,
                           {.btn_pri = pri,
                            .button = button,
                            .act_type = eButtonActionType::State,
                            .is_key_repeat = true,
                            .repeatType = repeat_type}});
}

bool AppButtonEventManager::DeleteByObject(ePriorityType list, int gpPri, Ref<SceneObject> button) {
    if (const AppButtonEvent* group = FindGroup(list, gpPri); group && group->IsExistButton(button)) {
        return RequestDeletion(list, gpPri, group->GetButtonPriority(button), button);
    }
    // The button may not be in a group yet. Its priority then comes from the waiting registration,
    // and the deletion queues up behind it.
    const auto waiting = std::ranges::find_if(m_request, [&](const stRequestInfo& each) {
        return each.id == eRequestID::RegistBtn && each.list == list && each.button == button;
    });
    return waiting != m_request.end() && RequestDeletion(list, gpPri, waiting->btnPriority, button);
}

bool AppButtonEventManager::DeleteByPriority(ePriorityType list, int gpPri, int pri) {
    return FindGroup(list, gpPri) && RequestDeletion(list, gpPri, pri, nullptr);
}

bool AppButtonEventManager::RequestDeletion(ePriorityType list, int gpPri, int pri, Ref<SceneObject> button) {
    const auto remove = [=, this] {
        AppButtonEvent* group = FindGroup(list, gpPri);
        if (!group || !group->DeleteButton(pri)) return false;
        if (!group->IsClick()) m_click_info.reset();
        return true;
    };
    return Request({remove, eRequestID::DeleteBtn, list, gpPri, pri, button});
}

bool AppButtonEventManager::ForcePress(ePriorityType list, int gpPri, Ref<SceneObject> button) {
    if (!button || !button->IsActiveInHierarchy() || !HasButton(list, gpPri, button)) return false;
    // Posted even outside a step, so the press is set in a request pass and acted on by a later
    // walk. Whether a click is under way is tested then, not now.
    return Post({[=, this] {
        AppButtonEvent* group = FindGroup(list, gpPri);
        return !m_click_info && group && group->SetForcePressButton(button);
    }});
}

bool AppButtonEventManager::SetFlag(ePriorityType list, int gpPri, int pri, bool (AppButtonEvent::*setter)(int, bool),
                                    bool enable) {
    // A waiting registration is enough, since it is ahead in the queue and will be applied before
    // the switch.
    if (!HasButton(list, gpPri, pri)) return false;
    return Post({[=, this] {
        AppButtonEvent* group = FindGroup(list, gpPri);
        return group && (group->*setter)(pri, enable);
    }});
}

bool AppButtonEventManager::SetActiveCheckButton(bool is_most, int gpPri, int pri, bool active) {
    return Request({[=, this] {
        AppButtonEvent* group = FindGroup(is_most ? Most : Normal, gpPri);
        if (!group || !group->GetButtonInfo(pri)) return false;
        // Switching the clicked button's check either way also releases the hub's click, so the
        // other groups are scanned again.
        if (group->GetNowClickPriority() == pri) m_click_info.reset();
        return group->SetActiveCheckButton(pri, active);
    }});
}

// Queries

bool AppButtonEventManager::IsChecked(ePriorityType list, int gpPri, int pri) const {
    const AppButtonEvent* group = FindGroup(list, gpPri);
    return group && group->IsActiveCheckButton(pri);
}

Ref<SceneObject> AppButtonEventManager::GetObject(ePriorityType list, int gpPri, int pri) const {
    const AppButtonEvent* group = FindGroup(list, gpPri);
    return group ? group->GetButton(pri) : nullptr;
}

Ref<AppButton> AppButtonEventManager::GetComponent(ePriorityType list, Ref<SceneObject> button) const {
    const int index = GetGroupInfoIndexSceneObject(list, button);
    return index < 0 ? nullptr : GetList(list)[index].eventInfo->GetButtonComponent(button);
}

int AppButtonEventManager::GetPriority(ePriorityType list, int gpPri, Ref<SceneObject> button) const {
    const AppButtonEvent* group = FindGroup(list, gpPri);
    // Gives -1 without a group or button, but `NO_PRIORITY` for a button the group does not hold.
    // Callers should test for a negative value, not for -1.
    return group && button ? group->GetButtonPriority(button) : -1;
}

float AppButtonEventManager::GetLongPressTime(ePriorityType list, int gpPri, int pri) const {
    if (!m_click_info || m_click_info->clickType == AppButtonEvent::eClickType::NoWait) return 0;
    const AppButtonEvent* group = FindGroup(list, gpPri);
    const auto* info = group ? group->GetButtonInfo(pri) : nullptr;
    // A button held for 1.0 with a long-press time of 0.4 gives 0.6; one held for 0.3 gives 0, not
    // a negative time.
    return info && info->buttonCom ? std::max(0.0f, info->buttonCom->GetPressTime() - info->setting.long_press_time)
                                   : 0;
}

bool AppButtonEventManager::IsEnabled(ePriorityType list, int gpPri, int pri) const {
    const AppButtonEvent* group = FindGroup(list, gpPri);
    const Ref<AppButton> button = group ? group->GetButtonComponent(pri) : nullptr;
    return button && button->IsEnabled();
}

bool AppButtonEventManager::IsActiveButton(Ref<SceneObject> button) const {
    Ref<AppButton> component = GetComponent(Normal, button);
    if (!component) component = GetComponent(Most, button);
    return component && component->IsEnabled();
}

bool AppButtonEventManager::HasButton(ePriorityType list, int gpPri, Ref<SceneObject> button) const {
    if (const AppButtonEvent* group = FindGroup(list, gpPri); group && group->IsExistButton(button)) return true;
    const auto is_button = [&](const stRequestInfo& each) { return each.button == button; };
    // A waiting registration counts only if its group exists or is itself waiting to be created.
    return HasGroup(list, gpPri) && FindWaiting(eRequestID::RegistBtn, eRequestID::DeleteBtn, list, gpPri, is_button);
}

bool AppButtonEventManager::HasButton(ePriorityType list, int gpPri, int pri) const {
    return GetObject(list, gpPri, pri) || (HasGroup(list, gpPri) && FindWaitingButton(list, gpPri, pri));
}

int AppButtonEventManager::GetEventInfoIndexPriority(ePriorityType list, int gpPri, int pri) const {
    const AppButtonEvent* group = FindGroup(list, gpPri);
    return group ? group->GetButtonIndexPriority(pri) : -1;
}

int AppButtonEventManager::GetEventInfoIndexObject(ePriorityType list, int gpPri, Ref<SceneObject> button) const {
    const AppButtonEvent* group = FindGroup(list, gpPri);
    return group ? group->GetButtonIndexObject(button) : -1;
}

int AppButtonEventManager::GetGroupInfoIndexSceneObject(ePriorityType list, Ref<SceneObject> button) const {
    const GroupList& groups = GetList(list);
    // The first match wins, so a button held by several groups is found in the one with the lowest
    // priority number.
    const auto found = std::ranges::find_if(
        groups, [&](const auto& entry) { return entry.eventInfo->GetButtonComponent(button) != nullptr; });
    return found == groups.end() ? -1 : static_cast<int>(found - groups.begin());
}
