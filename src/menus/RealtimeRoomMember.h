#pragma once

#include <optional>

#include "net/realtime/AppNetContainer.h"

/// What every menu that takes a seat in a room of the realtime servers does for the player's own member.
namespace RealtimeRoomMember {

/// Clears the own member and asks for a connection as a client to the servers of `server`, whose rooms hold games
/// of `ingame`.
void Connect(AppNetConst::eSrvConType server, AppDataConst::eIngameType ingame);

/// The player's current team to the other members of the room: its deck's set, then its two fighters, as the first
/// pair and the pair now fighting, with whether the player is ready when `standby` says so.
void SendOwnTeam(std::optional<bool> standby);

} // namespace RealtimeRoomMember
