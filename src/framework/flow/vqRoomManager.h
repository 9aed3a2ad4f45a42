#pragma once

#include <limits>
#include <memory>

#include "base/Routine.h"
#include "base/Singleton.h"
#include "framework/container/vqList.h"

/// One screen of the game. It is made while the room before it still stands, so loading belongs in the fade-in.
class vqRoomBase : public vqBase {
public:
    void Dispose() override { Release(); }
    virtual void Release() {}

    virtual void FadeInStart() {}
    virtual void FadeInExecution() {}
    virtual bool IsFadeInEnd() { return true; }
    virtual void FadeOutStart() {}
    virtual void FadeOutExecution() {}
    virtual bool IsFadeOutEnd() { return true; }

    /// From the end of its fade-in to the end of its fade-out.
    virtual void Execution() {}
    virtual void PostExecution() {}
    virtual void OnPaused() {}
    virtual void OnResumed() {}

    int GetRoomId() const { return m_room_id; }
    void SetRoomId(int room_id) { m_room_id = room_id; }

private:
    int m_room_id = 0;
};

/// Holds the current room and the popup rooms over it, and changes them with their fades. The game derives from it to
/// say which rooms there are.
class vqRoomManager : public vqBase {
public:
    static constexpr int NO_ROOM = std::numeric_limits<int>::max();

    static vqRoomManager& GetInstance();

    void OnConstructed() override;
    void Dispose() override { Release(); }
    virtual void Initialize();

    /// Releases the current room; the popups stay.
    virtual void Release();

    /// False if that is the current room. A change that is under way is not looked at.
    virtual bool ChangeRoom(int room_id);
    virtual bool ShowPopupRoom(int room_id);
    virtual bool ClosePopupRoom(int room_id);

    bool IsRegistRoom(int room_id) const { return m_current_room && m_current_room->GetRoomId() == room_id; }
    int GetCurrentRoomId() const { return m_current_room ? m_current_room->GetRoomId() : NO_ROOM; }
    bool IsRegistPopupRoom(int room_id) const { return GetPopupRoomIndex(room_id) >= 0; }
    int GetPopupRoomIndex(int room_id) const;

    virtual void Execution() { TellRooms(&vqRoomBase::Execution); }
    virtual void PostExecution() { TellRooms(&vqRoomBase::PostExecution); }
    virtual void OnPaused() { TellRooms(&vqRoomBase::OnPaused); }
    virtual void OnResumed() { TellRooms(&vqRoomBase::OnResumed); }

protected:
    /// A new room with that id set, or null for an unknown id.
    virtual std::shared_ptr<vqRoomBase> CreateRoom(int /*room_id*/) { return nullptr; }

    virtual Routine ChangeRoomRoutine(int room_id);
    virtual Routine ShowPopupRoomRoutine(int room_id);
    virtual Routine ClosePopupRoomRoutine(int room_id);
    virtual void OnEndReleaseCurrentRoom() {}
    virtual void OnEndChangeRoom() {}

    std::shared_ptr<vqRoomBase> m_current_room;
    vqList<std::shared_ptr<vqRoomBase>> m_popup_rooms;

private:
    Routine DismissPopups();
    void TellRooms(void (vqRoomBase::*step)());

    /// The manager that was made last, so that a subclass's singleton is this class's too.
    static inline std::weak_ptr<vqRoomManager> m_instance;
};
