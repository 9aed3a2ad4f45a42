#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "schema/AppDataConst.h"
#include "schema/realtime/AppNetFrameData.h"

class Call;

namespace Api {

/// Most players of one battle.
constexpr int BATTLE_MEMBER_MAX = 4;

/// The server's judgement of a battle that several players of a room share. No client decides it: not the room's
/// host, not a lone member, not a flood of calls.
///
/// Its members are the accounts that the realtime server seated in it and that started it, less any whom a final's
/// administrator took out of it. Its start is the server's own: the first of its members' starts. Each end brings the
/// player's report of everyone's places, or none for a battle that it gave up or left. One who gives up is the last
/// of all the members, and knows it at its end. The others' places wait until every member has ended it, or those who
/// have not have left its room (a game that stalled until the rooms dropped it may still end it), or all but one have
/// given it up, or the deadlines below: the server itself decides it then (`DecideIfDue`), whether or not anybody
/// calls. A room that the realtime server doesn't know (it has started again since) tells nothing of who left or of
/// frames, so only the ends and the deadlines decide.
///
/// A place is the one that most of those who fought to the end give it, counted among those whom the reports may
/// place, and never better than the player's own report places it; where one report stands against one, the worse
/// place, and where two stand against two, the place is in dispute and the battle counts for nothing to that member.
/// A game that went while the fight went on left as a leaver does, whatever place a report gives it, and the others'
/// places are counted without it; one that went after the fight is placed by the reports in, and paid by its place:
/// where they name it, as they name it (of places named as often, the worst that nobody who fought to the end holds),
/// and otherwise at the worst place that the others' own places leave. No game that went, having ended first or not,
/// is ahead of one who fought on after it went unless that one's own report or two others' put it there. A single
/// report that places the others is taken as it stands. With no report at all, nobody is placed, and all are last. A
/// battle of a single member counts for nothing.
///
/// The judge's rules of time, each with the constant that bounds it:
/// - A game loaded the battle when the rooms passed on its first frame, at the latest `LONGEST_LOADING_SECONDS` after
///   the start; a game that has sent none by then is not loading, and did not fight.
/// - A team's stock is the least that its member's frames said, and it is out from the first of them that said it had
///   none, whatever they say after: a team's stock never comes back. Who was still in, or fought on, at a moment is
///   read from the frames as they stood then: one whose last stock fell within `FINISH_SECONDS` after was out.
/// - A played end sooner than `LEAST_FIGHT_SECONDS` after the sooner of its own game's first frame and the others'
///   loading came too soon, as told once, at the decision, for every end alike; it leaves the battle where it puts its
///   player ahead of one who fought on past it and neither that one's report nor two others' put it there. Ends that
///   agree stand in any order.
/// - A leave sooner than `LEAST_FIGHT_SECONDS` after every other game had loaded (`Battle::FightBeganFor`), never its
///   own, is no part of the others' battle, which counts for nothing to one who stayed alone; one that went before the
///   fight began, while another had yet to load it, is timed from the start.
/// - A battle pays gold once fought `LEAST_FIGHT_SECONDS` from the soonest of the members' counts
///   (`Battle::SoonestFightBegan`).
/// - One fought on after a game went, or past an end, where its own end came `FINISH_SECONDS` or more after and the
///   rooms saw it send frames all through that while, or for `FOUGHT_ON_SECONDS` between the two, its stalls of
///   `STALLED_SECONDS` or more not counted. One whose frames came to say that its team had no stock left fought on
///   after a game went, or past an end, only until then, and not at all where that came within `FINISH_SECONDS` of
///   it, however late the judge looks.
/// - An end whose game went sooner than `ENDS_HELD_SECONDS` after it, before its answer, while another fought on after
///   it went, stands only where it puts its own game behind all who did; otherwise its game is judged by its going.
/// - Nobody fought on after a game that went after the battle clock of each of those who ran on had run out with it
///   behind the best of them, or after its own had, where each of theirs ran out within `CLOCKS_APART_SECONDS`.
/// - A game that went with its team's stock left while the frames of every other member still in the fight said, as
///   they stood then, that its own team had none was the last standing, and is first, however soon after another's
///   loading it went: those who had left or given up before are out. So is one that went after its own clock had run
///   out with it ahead of every other still in, where each of theirs ran out before it went or within
///   `CLOCKS_APART_SECONDS` after its own, with it still ahead by their frames then; its own stock there is the least
///   that its frames said, so that more stock said as its clock runs out puts it ahead of nobody.
/// - Ends are awaited `ENDS_AWAITED_SECONDS` after the rooms saw the battle over, and every battle is decided
///   `LONGEST_BATTLE_SECONDS` after its start.
namespace Judge {

/// The battles being judged, kept by the server as its own rows.
inline const std::string BATTLES = "judged_battle";
/// Each member's own list of the battles that it is a member of and that have not counted for it yet, by which a
/// battle is found without a look at the others.
inline const std::string MEMBERSHIPS = "judged_battle_of";
/// The battles not decided yet, which the server looks at as their deadlines come.
inline const std::string UNDECIDED = "judged_battle_undecided";

/// The shortest fight: its count-down and the least time in which a team's stocks can all be rung out. A played end
/// sooner than this after its own game's first frame came too soon, and leaves the battle where it claims a place
/// ahead of one who fought on past it. One who leaves this soon after every other game had loaded the battle
/// (`Battle::FightBeganFor`) takes no part in the others' battle, since loading takes as long as the machine makes
/// it; and a battle pays once fought this long.
constexpr double LEAST_FIGHT_SECONDS = 20;
/// How long after the realtime server saw a battle over its ends are waited for.
constexpr double ENDS_AWAITED_SECONDS = 60;
/// A battle that has not been decided otherwise is decided this long after it began: longer than any battle's clock
/// with its sudden death.
constexpr double LONGEST_BATTLE_SECONDS = 600;
/// The least time from the finish of a fight to the game's end of it: every game shows its "Game set" this long before
/// it ends the battle. So the end of one who fought to the end that came in this long or longer after another
/// member's game went was of a fight still going on when that game went, and one that came sooner, or before, may
/// have been of a fight already over.
constexpr double FINISH_SECONDS = 2.4;
/// The longest that an end which awaits the others waits for its answer: the server holds it back this long at most,
/// and a game stays in its room until its end is answered. So a game that went sooner after its end, while another
/// fought on, closed or quit without hearing it.
constexpr double ENDS_HELD_SECONDS = 30;
/// A game that sent no frame of its battle for this long had stalled or gone: one that runs sends one every step,
/// while it fights, shows the fight over and awaits its end's answer, however busy its machine.
constexpr double STALLED_SECONDS = 2;
/// How far apart two honest games' battle clocks may stand (`AppNetFrameData::CLOCKS_APART_SECONDS`). A game whose own
/// clock ran out with it a stock behind, and that went before the others' had, lost to the clock where each of theirs
/// ran out no later than this after its own.
constexpr double CLOCKS_APART_SECONDS = AppNetFrameData::CLOCKS_APART_SECONDS;
/// A game whose frames came for this long, its stalls not counted, between another member's going and its own end
/// fought on after that going, though it stalled just then: one whose fight was over by then had no more than the
/// rest of its "Game set" to show before its end, `FINISH_SECONDS` and the moment that its end takes to go out.
constexpr double FOUGHT_ON_SECONDS = 2 * FINISH_SECONDS;
/// The longest after a battle's start that a game's loading holds the others' fight back: a first frame that comes
/// later moves the fight's beginning no further. Honest games load within a few seconds of the start, and the
/// slowest of a busy machine within this: a member that has sent no frame by then is not loading but did not fight.
constexpr double LONGEST_LOADING_SECONDS = 30;

/// Every player's place as an end reports them, by user id: what ReadOwnPlace has checked.
using Places = std::vector<std::pair<int64_t, int>>;
Places ReadPlaces(const Json& result);

/// A member's place in a decided battle.
struct Place {
    int64_t user_id = 0;
    int place = 0;      ///< From 1.
    int among = 0;      ///< The number of players that the place is counted among.
    bool left = false;  ///< It gave up or left, or its end never came: it gains nothing.
    bool counts = true; ///< False where the battle counts for nothing to it, though it was a member.
};

/// A battle as the server decided it.
struct Outcome {
    int players = 0; ///< The members that started it.
    /// Whether it lasted long enough to pay gold, experience and rewards: one whom all the others left sooner than
    /// a battle can be fought takes its place, and nothing more.
    bool pays = false;
    std::vector<Place> places;

    bool Counts() const { return players >= 2; }
    const Place* Find(int64_t user_id) const;
    /// The column of a table of four places ("gain_point1" to "gain_point4") that a place takes among the players it
    /// is counted among: the first and the last are always the first and the last column.
    static int ColumnOf(const Place& place);
};

/// What a battle's place did to a member's standing, written for every member as the battle is decided.
struct Written {
    bool counted = false; ///< Whether its standing moved: it counts in standings that were still open.
    int before = 0;       ///< Its score then, and after.
    int after = 0;
    int pre_place = 0; ///< Its place in the standings before the battle was written to them; 0 for none.
};

/// One member's end of the battle.
struct Report {
    int64_t user_id = 0;
    std::optional<Places> places; ///< None for an end that left the battle.
    double seconds = 0;           ///< After the battle's start.
};

/// What the rooms saw of the others after a member's game left the battle. None where the rooms could not tell, as
/// after they started again.
struct AfterGoing {
    /// When its game left the battle, in seconds after the start: when its last frame of the battle came, or when it
    /// was seen gone if that was sooner.
    double seconds = 0;
    /// Those of the others whose games went on sending frames of the battle for the `FINISH_SECONDS` after, as a game
    /// does that fights on, and one that has stalled or gone does not; or that, stalled then, sent them for
    /// `FOUGHT_ON_SECONDS` between the going and their ends, as seen until the battle was decided. None whose own
    /// frames said that its team had no stock left: it had lost, and fought nobody's fight on.
    std::vector<int64_t> ran_on;
    /// Whether it had lost, and nobody fought its fight after it: its last frame said that its team had no stock left,
    /// or the clock of each of those who ran on had run out before it went, with it behind the best of them, or its
    /// own had, with it behind them, and each of theirs ran out within `CLOCKS_APART_SECONDS` after. A member taken
    /// into `ran_on` later only adds to what the `FINISH_SECONDS` after the going decided: a loss, once decided,
    /// stands, whatever that member's clock, held back while it stalled, says.
    bool had_lost = false;
};

/// A battle being judged, from its first start until it has counted for every member.
struct Battle {
    int64_t id = 0;
    AppDataConst::eIngameType kind{};
    int64_t room_id = 0;
    /// A convention final's battle, which nobody starts: its start is when its host began it.
    bool is_final = false;
    DateTime start;
    /// When each member's game sent its first frame of the battle as the rooms saw it, having loaded it, in seconds
    /// after the start: never before the start, nor past `LONGEST_LOADING_SECONDS`. Each game sends its first frame
    /// once it has loaded the battle, and waits until every other one still connected has loaded it before its fight
    /// counts down. None for a member whose game sent none; empty where the rooms told nothing of frames, and then the
    /// fight is counted from the start.
    std::map<int64_t, double> loaded;
    std::vector<int64_t> seated;  ///< The room's accounts at its first start; a battle of other members is another.
    std::vector<int64_t> joined;  ///< Those of them who started it.
    std::vector<int64_t> removed; ///< Those whom a final's administrator took out of it.
    std::vector<Report> reports;
    /// When each member's game was seen gone from its room, in seconds after the start, whether or not it had ended.
    std::map<int64_t, double> left_seconds;
    /// What the rooms saw after a member's game went, once `FINISH_SECONDS` had passed: by the member.
    std::map<int64_t, AfterGoing> after_going;
    /// The members whose games stalled before they went: the rooms dropped them for their silence, their frames
    /// stopped `STALLED_SECONDS` or more before, where a game that is closed closes its own connection. Such a game
    /// sends its end when it goes on.
    std::vector<int64_t> stalled;
    std::optional<Outcome> outcome;
    std::map<int64_t, Written> written; ///< By user id.
    std::vector<int64_t> settled;       ///< The members whose end has counted it already.

    /// Those who joined it, less those taken out of it.
    std::vector<int64_t> Members() const;
    /// When its fight began as counted for the member's going, in seconds after the start: once every other
    /// member's game that loaded it had sent its first frame. The others' loading held its fight back, and no game's
    /// own first frame moves its own first seconds: a game that loads late, or says it did, makes its quit no earlier
    /// by that. The start where no other's frame came.
    double FightBeganFor(int64_t member) const;
    /// The soonest that the fight began for any member, as `FightBeganFor` counts it: once all but the last of the
    /// games to load had. A battle pays once fought `LEAST_FIGHT_SECONDS` from then.
    double SoonestFightBegan() const;
    /// How long it had been fought, as counted for the member, at a moment `seconds` after the start: none before
    /// its fight began.
    double FoughtFor(double seconds, int64_t member) const;
    const Report* FindReport(int64_t user_id) const;
    bool IsSettled(int64_t user_id) const;
};

/// The battle of the room that the caller joins, made by the first of its members to start it; its id. A battle that
/// somebody has ended already is not joined: a start that late makes a battle of its own.
int64_t Join(Call& call, AppDataConst::eIngameType kind, int64_t room_id, const Json& member_user_ids);

/// The final's battle of the room, which nobody starts: every member of it is taken to have started it when the
/// realtime server saw it begin, as `room` tells. Made by the first end of it; its id.
int64_t JoinAsFought(Call& call, int64_t room_id, const Json& member_user_ids, const Json& room);

/// What an end of a battle, or a look at it, comes to.
struct Ending {
    enum class Verdict {
        Decided, ///< The outcome holds the caller's place, or it has none, and then the battle counts for nothing to
                 ///< it.
        Awaited, ///< The others may still end it; the caller's end is kept.
    };
    Verdict verdict = Verdict::Decided;
    /// Every member's place once decided; while the battle awaits the others, the caller's alone if it gave up.
    Outcome outcome;
    /// The battle as it stands; none for one that counts for nothing to the caller.
    std::optional<Battle> battle;
};

/// Keeps the caller's end of the battle, its report or none for a battle that it left (an end made again keeps the
/// first), and decides the battle once that is due. `room` is what the realtime server reports of its room.
Ending End(Call& call, int64_t battle_id, const std::optional<Places>& report, const Json& room);

/// The battle as the caller's look finds it, with what the room tells, decided if that is due; it keeps no end.
Ending Look(Call& call, int64_t battle_id, const Json& room);

/// The battles not decided yet, by id, oldest first.
std::vector<int64_t> FindUndecided(Call& call);

/// Decides the battle if its time has come, with what its room tells; the battle if it is decided now. A battle that
/// is no longer undecided leaves the list of those.
std::optional<Battle> DecideIfDue(Call& call, int64_t battle_id);

/// Whether a battle of those kinds that began before `moment` has yet to be decided.
bool HasUndecided(Call& call, std::initializer_list<AppDataConst::eIngameType> kinds, DateTime moment);

/// Keeps what the battle's record now holds, such as what was written to its members' standings.
void Save(Call& call, const Battle& battle);

/// A battle that has not counted for the caller yet.
struct Unsettled {
    int64_t battle_id = 0;
    int64_t room_id = 0;
    bool is_final = false;
};
/// The battles of an in-game type that have the caller as a member and have not counted for it, decided or not.
std::vector<Unsettled> FindUnsettled(Call& call, AppDataConst::eIngameType kind);

/// The battle has counted for the caller; it goes once it has for every member.
void MarkSettled(Call& call, int64_t battle_id);

} // namespace Judge

} // namespace Api
