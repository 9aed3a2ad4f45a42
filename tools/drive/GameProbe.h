#pragma once

#include "app/room/AppRoomManager.h"
#include "drive/Driver.h"

/// What a driver may know of the running game.
inline Driver::Probe MakeGameProbe() {
    Driver::Probe probe;

    // Nothing, while a change runs.
    probe.room = [] {
        const AppRoomManager& rooms = AppRoomManager::GetInstance();
        const auto room = static_cast<AppRoomManager::eRoomId>(rooms.GetCurrentRoomId());
        return std::string(rooms.IsNowChangeRoom() ? "" : EnumName(room));
    };
    return probe;
}
