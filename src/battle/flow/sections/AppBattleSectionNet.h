#pragma once

#include <cstdint>
#include <optional>

class AppBattleTime;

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

/// The most of a hold in its opening that a game takes back, by beginning its fight that much sooner than its own
/// steps would: more than twice the freezes of a busy machine. A game held longer runs its clock behind the others' by
/// the rest, as its own time says.
constexpr double HOLD_TAKEN_BACK_MOST_SECONDS = 5;

/// How far behind its steps a game's opening must be for it to join the others' fight, once that has begun, rather
/// than play its opening to the end: less is the stutter of a busy machine, which ends its opening within a few frames
/// of the others' anyway.
constexpr double OPENING_BEHIND_JOINS_SECONDS = 0.25;

/// A game that finds its opening held up has read what the others sent meanwhile into its battle: the records that
/// waited for it come in over its first frames, the oldest first, as its connection reads what piled up on the socket,
/// and a record read late tells a fight's start as late. False while it is not held up.
bool HasHeardWhatWaited();

/// The agreed start time has come, and this game begins its opening now.
void NoteOpeningBegun();

/// How long this game was held up in its opening, in ticks: the server time now, less the later of the agreed start
/// time and the moment that this game heard it, less the steps that it has played of its opening since. Every game
/// plays the same opening step by step from the start time, so this is how far behind the others its opening is. A
/// start time already past when this game heard it counts from the moment heard: what a game never had to play, it
/// did not miss. None outside an opening, and never below 0.
std::optional<int64_t> FindOpeningHeldTicks();

/// Where this game, held up in its opening, is past the moment at which the others' fight began, notes that moment as
/// its own fight's start and answers true: it skips the rest of its opening and joins their fight at once. The moment
/// is the soonest start that the others' records tell, taken back by no more than this game was held, nor more than
/// `HOLD_TAKEN_BACK_MOST_SECONDS`. False while the opening is less than `OPENING_BEHIND_JOINS_SECONDS` behind, until
/// it has heard what waited for it (`HasHeardWhatWaited`), or while no other's fight has begun. Asked once a frame.
bool JoinOthersFight();

/// The server time in ticks at which this game's fight begins, as it goes into it: the others' start where it joined
/// their fight (`JoinOthersFight`). Otherwise it played its opening to the end, and begins its fight as long
/// after the agreed start as the opening's steps, as the others did: sooner than now by as long as it was held up
/// (`FindOpeningHeldTicks`), up to `HOLD_TAKEN_BACK_MOST_SECONDS`. Now where the start time was not agreed.
int64_t GetFightStartTicks();

/// Runs the battle clock from this game's fight's start (`GetFightStartTicks`), read off the server's time at once, so
/// that a fight that began before this game joined it shows its clock where it stands from the first frame.
void StartFightClock(AppBattleTime& clock);

} // namespace AppBattleSectionNet
