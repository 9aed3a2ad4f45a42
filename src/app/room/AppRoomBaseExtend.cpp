/*
 * Holds what the rooms share: fades, the reading of posted messages, the answer to a wish to
 * leave, and the way home from a room that is not there yet. The relay room builds on it:
 * `FadeInStart` takes the posted target, and `Execution` goes there once the change into the relay
 * has ended.
 */
#include "app/room/AppRoomBaseExtend.h"

#include <utility>

#include "app/menu/AppScriptBaseMenuControlBase.h"
#include "app/room/AppRoomManager.h"
#include "base/NotBuiltYet.h"
#include "framework/vqSendMessage.h"
#include "ui/screen/AppFadeControl.h"

using eRoomId = AppRoomManager::eRoomId;

namespace {

constexpr float DEFAULT_FADE_TIME = -1;

} // namespace

bool AppRoomBaseExtend::OnExternalTransitionEvent(OnExternalTransition prg, const std::type_info& type) {
    m_on_ex_transition = std::move(prg);
    // A `std::type_info` lives until the program ends, so the bare pointer stays valid.
    m_ex_type = &type;
    return true;
}

int AppRoomBaseExtend::GetCurrentMenuId() const {
    return m_control_com ? m_control_com->GetCurrentMenuId() : AppScriptBaseMenuControlBase::NO_MENU;
}

void AppRoomBaseExtend::StartFadeIn() {
    AppFadeControl::StartFadeIn(DEFAULT_FADE_TIME, false, AppFadeControl::eFadeType::None, "");
}

void AppRoomBaseExtend::StartFadeOut() {
    AppFadeControl::StartFadeOut(DEFAULT_FADE_TIME, false, AppFadeControl::eFadeType::None, "");
}

bool AppRoomBaseExtend::IsLeavingForBattle() {
    return AppRoomManager::GetInstance().GetNextRoomId() == ToInt(eRoomId::Battle);
}

std::any AppRoomBaseExtend::TakeMessage(std::string_view receiver) {
    auto& mailbox = vqSendMessage::GetInstance();
    const auto messages = mailbox.Peek(receiver, 0);
    mailbox.Delete(receiver);
    return messages.GetCount() > 0 ? messages[0].detail.data : std::any();
}

void AppRoomBaseExtend::TurnBackUnbuilt(std::string_view what) {
    NotBuiltYet(what, AskedBy::Player);
    const bool can_go_home = GetRoomId() != ToInt(eRoomId::Title);
    // `ChangeRoom` refuses if home is already the current room or a change is running. The screen
    // is then cleared here, as no new room will do it.
    if (!can_go_home || !AppRoomManager::GetInstance().ChangeRoom(eRoomId::Home)) StartFadeIn();
}

void AppRoomTransAnyRoom::FadeInStart() {
    const std::any target = TakeMessage(MAILBOX);
    // The pointer form of `any_cast` gives null for another type or an empty value, so a missing
    // message ends at -1, which `Execution` turns into the title.
    const auto* room = std::any_cast<eRoomId>(&target);
    const auto* number = std::any_cast<int>(&target);
    m_trans_room_id = room ? ToInt(*room) : number ? *number : -1;
    m_is_trans = false;
}

void AppRoomTransAnyRoom::Execution() {
    AppRoomManager& rooms = AppRoomManager::GetInstance();
    // `ChangeRoom` would refuse during a running change, so the one attempt waits for its end.
    if (m_is_trans || rooms.IsNowChangeRoom()) return;

    m_is_trans = true;
    rooms.ChangeRoom(m_trans_room_id >= 0 ? m_trans_room_id : ToInt(eRoomId::Title));
}
