#pragma once

#include <cstdint>

/// How the battle's sections agree their moments with the other clients of a battle against other players.
namespace AppBattleSectionNet {

/// The realtime connection is activated.
bool IsActivated();

/// This client leads the room.
bool IsHost();

/// The server's time as this client presumes it, with an activated connection, else the clock's UTC; in ticks.
int64_t GetNowTicks();

/// The host decides a start `delay` ticks from now and tells everyone; one who only watches keeps it for itself.
void DecideStartTime(int64_t delay);

/// A start time was agreed and has come.
bool IsStartTimeReached();

/// The host's start time is not set, and it has to decide again.
bool IsHostWithoutStartTime();

} // namespace AppBattleSectionNet
