/*
 * Stores what a menu panel is told by its control and carries its reports back. The callbacks sit
 * in one shared block in `m_setting_info`, and the `CallOn` operations reach it through
 * `GetCallbacks`. Button events pass a gate, `m_is_active_input`, which is read when the event
 * arrives. The date line variant waits frame by frame for a quiet moment and then checks once for
 * a new day.
 */
#include "app/menu/AppScriptBaseMenuBase.h"

#include <utility>

#include "app/menu/AppMenuCheckDateLine.h"
#include "engine/scene/SceneObject.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "ui/button/AppButtonEventManager.h"
#include "ui/screen/AppFadeControl.h"

// Copies the whole block, `original` included. A null `info` leaves the present callbacks as they
// were.
void AppScriptBaseMenuBaseExtend::cCallbackInfo::Set(const CallbackInfo& info) {
    if (info) *this = *info;
}

void AppScriptBaseMenuBaseExtend::stSettingInfo::Set(const CallbackInfo& call, std::any org) {
    SetCallback(call);
    orgSetting = std::move(org);
}

// Writes into the existing block instead of swapping the pointer, so each `stSettingInfo` copied
// from this one sees the new callbacks too. With a null `call` the block still comes into being,
// but its contents don't change.
void AppScriptBaseMenuBaseExtend::stSettingInfo::SetCallback(const CallbackInfo& call) {
    if (!callback) callback = Make<cCallbackInfo>();
    callback->Set(call);
}

void AppScriptBaseMenuBaseExtend::Initialize(const std::any& /*data*/, CallbackInfo callback) {
    // Here the pointer itself is replaced, so a block shared with other settings isn't written to.
    // Null keeps the present block, which is what `AppMenuRoom::OnStandby` relies on when it
    // passes `nullptr`.
    if (callback) m_setting_info.callback = std::move(callback);
}

// Afterwards `IsAlreadyStandby` is true and `IsAlreadyInitialized` is false, even for a panel that
// was active before.
bool AppScriptBaseMenuBaseExtend::SetStandbyMode() {
    m_status_id = eMenuStatusID::Standby;
    m_is_initialized = false;
    return true;
}

bool AppScriptBaseMenuBaseExtend::OnExternalTransitionMenuEvent(OnRevMenuExternalTrans prg, const std::type_info& type,
                                                                const std::any& data) {
    m_on_rev_menu_trans = std::move(prg);
    // Keeping the address is enough, because a `type_info` object lives until the program ends.
    // The data is copied, since the caller's may be gone by the time the request is answered.
    m_ex_type = &type;
    m_ex_data = data;
    return true;
}

// Forgets the waiting request without answering it. The control does this to the panel it is
// leaving.
void AppScriptBaseMenuBaseExtend::ClearExternalTransitionParam() {
    m_on_rev_menu_trans = nullptr;
    m_ex_type = nullptr;
    m_ex_data.reset();
}

Ref<SceneObject> AppScriptBaseMenuBaseExtend::GetRootObject() {
    if (!m_root_obj) m_root_obj = GetSceneObject()->GetRoot();
    return m_root_obj;
}

void AppScriptBaseMenuBaseExtend::SetSettingInfoCallback(stSettingInfo& info, OnStandby onStandby,
                                                         OnInitialized onInitialized, OnSelectBackEnd onSelBackEnd,
                                                         OnSelectEnd onSelEnd, OnSelectEnd onErrEnd,
                                                         OnMenuEvent onEvent, OnSendMessage onSendMessage) {
    // Like `SetCallback`, this fills the existing block for all its holders. `original` is read
    // back into the new value, because the assignment replaces every field and would otherwise
    // empty it.
    if (!info.callback) info.callback = Make<cCallbackInfo>();
    *info.callback = {std::move(onStandby),     std::move(onInitialized), std::move(onSelBackEnd),
                      std::move(onSelEnd),      std::move(onErrEnd),      std::move(onEvent),
                      std::move(onSendMessage), info.callback->original};
}

// The empty block lets callers read a field without testing the pointer first. The reference is
// good only as long as the block it came from.
const AppScriptBaseMenuBaseExtend::cCallbackInfo& AppScriptBaseMenuBaseExtend::GetCallbacks() const {
    static const cCallbackInfo NONE;
    return m_setting_info.callback ? *m_setting_info.callback : NONE;
}

void AppScriptBaseMenuBaseExtend::CallOnSendMessage(Ref<Component> sender, int id, const std::any& data) const {
    GetCallbacks().onSendMessage(sender, id, data);
}

bool AppScriptBaseMenuBaseExtend::CallOnSelBackEnd(Ref<Component> sender, const std::any& data) const {
    const OnSelectBackEnd& callback = GetCallbacks().onSelBackEnd;
    return !callback || callback(sender, data);
}

void AppScriptBaseMenuBaseExtend::CallTransMenuEvent(int event_id, AppRoomManager::eRoomId room_id) const {
    // The room id travels inside the event's `std::any`, so a receiver must cast it to exactly
    // `AppRoomManager::eRoomId`, not to an integer.
    CallOnEvent(stEventInfo{event_id, nullptr, room_id});
}

void AppScriptBaseMenuBaseExtend::InitButtonEvent(int gp, bool is_most, AppButtonEvent::OnLongPress onLongPress,
                                                  AppButtonEvent::OnStateChange onStateChange,
                                                  AppButtonEvent::OnKeyRepeat onKeyRepeat,
                                                  AppButtonEvent::OnKeyRepeat onKeyRepeatRelease) {
    // A group behaves differently for having a handler at all, so one that is not wanted stays unset.
    const auto while_input_is_on = [this]<class Handler>(Handler handler) -> Handler {
        if (!handler.IsSet()) return nullptr;
        // The flag is tested at each event, so `SetActiveInput` takes effect without making the
        // group anew. The handler is captured by value because it has to outlive this call.
        return Bind(this, [this, handler](const AppButtonEvent::stEventInfo& info) {
            if (m_is_active_input) handler(info);
        });
    };
    const AppButtonEvent::OnSelect select = Bind(this, &AppScriptBaseMenuBaseExtend::OnSelectButtonEvent);
    const auto long_press = while_input_is_on(std::move(onLongPress));
    const auto state_change = while_input_is_on(std::move(onStateChange));
    const auto key_repeat = while_input_is_on(std::move(onKeyRepeat));
    const auto key_repeat_release = while_input_is_on(std::move(onKeyRepeatRelease));

    auto& buttons = AppButtonEventManager::Instance();
    if (is_most) {
        // The old group goes first, so a panel can call this on every `Initialize` and end up with
        // one group and its latest handlers.
        buttons.DeleteMostGroup(gp);
        buttons.CreateMostGroup(gp, select, long_press, state_change, key_repeat, key_repeat_release);
    } else {
        buttons.DeleteGroup(gp);
        buttons.CreateGroup(gp, select, long_press, state_change, key_repeat, key_repeat_release);
    }
}

void AppScriptBaseMenuBaseExtend::OnSelectButtonEvent(const AppButtonEvent::stEventInfo& info) {
    if (m_is_active_input) OnSelectButtonProcess(info);
}

// Arms the check again: a cleared `m_is_check_date_line` means that the check is still to come. As
// the fields start out as pending and active, a new panel gets its first check even without this
// call.
void AppScriptBaseDateLineMenuBaseExtend::InitializeDateLine() {
    InitCheckDateLine();
    SetActiveDateLineCheck(true);
}

bool AppScriptBaseDateLineMenuBaseExtend::CheckDateLine() {
    return AppMenuCheckDateLine::CheckDayChanged(true, true);
}

void AppScriptBaseDateLineMenuBaseExtend::OnFrame() {
    // Setting up the checker takes up this frame; the check itself waits for a later one.
    if (!AppMenuCheckDateLine::IsInitialized()) return AppMenuCheckDateLine::Initialize();
    if (m_is_check_date_line) return;

    const bool is_busy = AppFadeControl::IsNowFade() || AppRoomManager::GetInstance().IsNowChangeRoom() ||
                         AppMenuReqHttpFlowBase::IsNowRequestFlow();
    // Nothing is marked here, so a busy frame only postpones the check to the next.
    if (is_busy) return;

    // Marked before the check and also when checking is off. Turning it on later with
    // `SetActiveDateLineCheck` alone therefore brings no check; `InitCheckDateLine` has to clear
    // the mark.
    m_is_check_date_line = true;
    if (m_is_active_date_line) CheckDateLine();
}
