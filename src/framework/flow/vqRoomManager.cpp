/*
 * Runs room changes and popups as routines that spread the fades over frames. The public calls
 * only check the id against the rooms already in place and start a routine, so true means begun,
 * not finished. TellRooms steps a room only while it is m_current_room or listed in m_popup_rooms,
 * and the routines decide when it enters and leaves those.
 */
#include "framework/flow/vqRoomManager.h"

#include "framework/vqRoutine.h"

namespace {

// The room is taken by value so that the routine keeps it alive between frames. A fade that has
// already ended costs no frame.
Routine FadeIn(std::shared_ptr<vqRoomBase> room) {
    room->FadeInStart();
    while (!room->IsFadeInEnd()) {
        room->FadeInExecution();
        co_yield NextFrame;
    }
}

Routine FadeOutAndRelease(std::shared_ptr<vqRoomBase> room) {
    room->FadeOutStart();
    while (!room->IsFadeOutEnd()) {
        room->FadeOutExecution();
        co_yield NextFrame;
    }
    room->Release();
}

} // namespace

vqRoomManager& vqRoomManager::GetInstance() {
    return m_instance.expired() ? Singleton<vqRoomManager>::Get() : *m_instance.lock();
}

void vqRoomManager::OnConstructed() {
    m_instance = SharedFrom(this);
    Initialize();
}

void vqRoomManager::Initialize() {
    m_current_room = nullptr;
    m_popup_rooms = {};
}

void vqRoomManager::Release() {
    if (const auto room = m_current_room) room->Dispose();
    m_current_room = nullptr;
}

bool vqRoomManager::ChangeRoom(int room_id) {
    if (IsRegistRoom(room_id)) return false;
    vqRoutine::Execution(ChangeRoomRoutine(room_id));
    return true;
}

bool vqRoomManager::ShowPopupRoom(int room_id) {
    if (IsRegistPopupRoom(room_id)) return false;
    vqRoutine::Execution(ShowPopupRoomRoutine(room_id));
    return true;
}

bool vqRoomManager::ClosePopupRoom(int room_id) {
    if (!IsRegistPopupRoom(room_id)) return false;
    vqRoutine::Execution(ClosePopupRoomRoutine(room_id));
    return true;
}

int vqRoomManager::GetPopupRoomIndex(int room_id) const {
    for (int i = 0; i < m_popup_rooms.GetCount(); ++i) {
        if (m_popup_rooms[i]->GetRoomId() == room_id) return i;
    }
    return -1;
}

Routine vqRoomManager::ChangeRoomRoutine(int room_id) {
    const std::shared_ptr<vqRoomBase> next_room = CreateRoom(room_id);

    co_yield DismissPopups();
    // The old room stays current, and so goes on being stepped, until its fade-out ends. From then
    // until the new fade-in ends there is no current room.
    if (m_current_room) co_yield FadeOutAndRelease(m_current_room);
    m_current_room = nullptr;
    OnEndReleaseCurrentRoom();
    co_yield NextFrame;

    // If CreateRoom gave null, the change still completes, with GetCurrentRoomId() at NO_ROOM.
    if (next_room) co_yield FadeIn(next_room);
    m_current_room = next_room;
    OnEndChangeRoom();
    co_yield NextFrame;
}

Routine vqRoomManager::ShowPopupRoomRoutine(int room_id) {
    const std::shared_ptr<vqRoomBase> room = CreateRoom(room_id);
    if (!room) co_return;
    co_yield FadeIn(room);
    m_popup_rooms.Add(room);
    co_yield NextFrame;
}

Routine vqRoomManager::ClosePopupRoomRoutine(int room_id) {
    // A room change may have taken it since it was asked for.
    const int index = GetPopupRoomIndex(room_id);
    if (index < 0) co_return;
    const std::shared_ptr<vqRoomBase> room = m_popup_rooms[index];
    co_yield FadeOutAndRelease(room);
    // Removed by value, because the list may have shifted during the fade: a popup found at index
    // 1 is at 0 once the one before it has gone.
    m_popup_rooms.Remove(room);
    co_yield NextFrame;
}

Routine vqRoomManager::DismissPopups() {
    for (const auto& popup : m_popup_rooms) popup->FadeOutStart();

    // They get one step of their fade, whether or not that finishes it.
    bool fading = false;
    for (const auto& popup : m_popup_rooms) {
        if (popup->IsFadeOutEnd()) continue;
        popup->FadeOutExecution();
        fading = true;
    }
    if (fading) co_yield NextFrame;

    for (const auto& popup : m_popup_rooms) popup->Release();
    m_popup_rooms = {};
}

void vqRoomManager::TellRooms(void (vqRoomBase::*step)()) {
    // The local copy keeps the room alive if its own step replaces m_current_room.
    if (const auto room = m_current_room) (*room.*step)();
    for (const auto& popup : m_popup_rooms) (*popup.*step)();
}
