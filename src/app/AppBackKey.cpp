/*
 * When Escape is released, the registration with the lowest id either runs its handler or has its
 * button clicked. The map is sorted by id, so its first entry is the one in front. If the checks
 * fail or that entry declines, the player gets a system message and the next entry is not tried.
 * During a pause the key is dropped without a message.
 */
#include "app/AppBackKey.h"

#include <algorithm>

#include "app/AppApplicationManager.h"
#include "app/room/AppRoomManager.h"
#include "engine/input/Input.h"
#include "ui/button/AppButtonEventManager.h"

namespace AppBackKey {

namespace {

bool PressButton(const sButtonInfo& button) {
    AppButtonEventManager& hub = AppButtonEventManager::Instance();
    const auto& [is_most, group, object] = button;
    const int priority = is_most ? hub.GetMostButtonPriority(group, object) : hub.GetButtonPriority(group, object);
    if (priority < 0 || !(is_most ? hub.IsActiveMostButton(group, priority) : hub.IsActiveButton(group, priority)))
        return false;
    is_most ? hub.SetForcePressMostButton(group, object) : hub.SetForcePressButton(group, object);
    return true;
}

} // namespace

void AppReturn::OnCreate() {
    // False selects the delayed list, so the key stays dead for RESUME_DELAY after a resume.
    // OnDeleted has to pass the same flag.
    AppApplicationManager::RegistOnAppPausedCallback(Bind(this, &AppReturn::OnAppPaused), false);
}

void AppReturn::OnDeleted() {
    AppApplicationManager::UnRegistOnAppPausedCallback(Bind(this, &AppReturn::OnAppPaused), false);
}

bool AppReturn::RegistCallbackButton(eProcessPriId id, bool isMostButton, int gpPri, Ref<SceneObject> obj) {
    const AppButtonEventManager& hub = AppButtonEventManager::Instance();
    if (!(isMostButton ? hub.IsRegistMostButton(gpPri, obj) : hub.IsRegistButton(gpPri, obj))) return false;
    // No handler is stored, and CallbackTop takes its absence as the sign to press the button.
    m_callbacks[id] = {id, {isMostButton, gpPri, obj}};
    return true;
}

sInfo AppReturn::GetRegistInfo(eProcessPriId id) const {
    const auto found = m_callbacks.find(id);
    return found == m_callbacks.end() ? sInfo() : found->second;
}

void AppReturn::Reset(const std::vector<eProcessPriId>& list) {
    std::erase_if(m_callbacks, [&](const auto& entry) { return std::ranges::count(list, entry.first) == 0; });
}

void AppReturn::OnAfterFrame() {
    if (m_app_pause || !Input::WentUp(Button::Escape)) return;
    if (!CheckActiveBackKeyEvent() || !CallbackTop()) AppApplicationManager::ShowBackKeyLimitSystemMessage();
}

bool AppReturn::CheckActiveBackKeyEvent() const {
    if (Input::IsTextEntryOn() || !m_req_process || m_callbacks.empty()) return false;
    return AppRoomManager::GetInstance().GetCurrentRoom() && !AppRoomManager::GetInstance().IsNowChangeRoom();
}

bool AppReturn::CallbackTop() {
    // A copy, because the handler may release or replace its own registration while it runs.
    const sInfo top = m_callbacks.begin()->second;
    // With one limit at Popup (8) and the other at MaxSize, Popup is served and Menu (15) is
    // refused.
    if (top.id > std::min(m_http_limit, m_priority_limit)) return false;
    return top.prg ? top.prg() : PressButton(top.btnInfo);
}

} // namespace AppBackKey
