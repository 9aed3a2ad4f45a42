/*
 * Brings the game up once per test and leaves it in an empty room, so that tests of the shell
 * begin without a menu, box, filter or fade of the title. SetUp starts the game, enters and leaves
 * the title, clears the screen and then puts an EmptyRoom in place as the current room. Tests
 * reach the manager through Rooms() and wait for a change with WaitForChangeTo.
 */
#pragma once

#include "app/room/AppRoomBaseExtend.h"
#include "menus/title/AppStandbyScreen.h"
#include "support/GameTest.h"
#include "ui/dialog/AppMessageBox.h"
#include "ui/screen/AppFadeControl.h"
#include "ui/screen/AppFilterControl.h"

/// Shows nothing, and can keep someone who wants to leave it waiting.
class EmptyRoom : public AppRoomBaseExtend {
public:
    using AppRoomBaseExtend::m_on_ex_transition;
    using AppRoomBaseExtend::TakeMessage;

    // The base call stands first so that it runs even while lets_go is false; the other way round,
    // && would skip it. A test then gives the late answer through m_on_ex_transition.
    bool OnExternalTransitionEvent(OnExternalTransition prg, const std::type_info& type) override {
        return AppRoomBaseExtend::OnExternalTransitionEvent(prg, type) && lets_go;
    }

    bool lets_go = true;
};

/// The started game, with a clear screen and an empty room that passes for home.
class ShellTest : public GameTest {
protected:
    using eRoomId = AppRoomManager::eRoomId;

    void SetUp() override {
        StartGame();
        driver.WaitRoom("Title");
        // No room has the id RoomMax, so the title is left and nothing takes its place.
        Rooms().ChangeRoom(eRoomId::RoomMax);
        driver.WaitUntil([] { return !Rooms().IsNowChangeRoom(); }, "the title to be left");

        AppStandbyScreen::Hide();
        AppMessageBox::HideAll();
        AppFilterControl::HideAllFilter();
        AppFadeControl::SetAlpha(0);
        driver.Frames(30);

        room->SetRoomId(ToInt(eRoomId::Home));
        // Written straight into the manager, without a change: no fade or load runs for this room.
        Rooms().*OpenRoomManager::CURRENT_ROOM = room;
    }

    static AppRoomManager& Rooms() { return AppRoomManager::GetInstance(); }

    // Returns once the manager is heading for the room, which may be before the room is entered.
    void WaitForChangeTo(eRoomId id) {
        driver.WaitUntil([id] { return Rooms().GetNextRoomId() == ToInt(id); },
                         "a change to " + std::string(EnumName(id)), 200);
    }

    std::shared_ptr<EmptyRoom> room = Make<EmptyRoom>();

private:
    // A derived class may name the protected member, and the pointer it forms has the base's type,
    // so it works on the real manager. No object of this struct is made.
    struct OpenRoomManager : AppRoomManager {
        static constexpr auto CURRENT_ROOM = &OpenRoomManager::m_current_room;
    };
};
