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

/// The most that a game takes its fight's start back by, for an opening that it played late: more than twice the
/// freezes of a busy machine, and all that the host's start time can take off another's fight.
constexpr double OPENING_HELD_MOST_SECONDS = 5;

/// The agreed start time has come, and this game begins its opening now.
void NoteOpeningBegun();

/// The server time in ticks at which this game's fight begins, as it goes into it. Every game plays the same opening
/// from the agreed start time, step by step, so the fight begins that long after it: a game that its machine held up
/// as the start time came or in its opening, whose steps came late, begins its fight when the others began theirs,
/// its clock as far on as theirs, rather than as late as it was held up. Never later than now, and never more
/// than `OPENING_HELD_MOST_SECONDS` before it; now where the start time was not agreed.
int64_t GetFightStartTicks();

} // namespace AppBattleSectionNet
