#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "schema/AppDataConst.h"

class Call;

namespace Api {

/// Most players of one battle.
constexpr int BATTLE_MEMBER_MAX = 4;

/// The server's judgement of a battle that several players of a room share. Its members are the accounts that the
/// realtime server seated in it and that started it. Each end brings the player's report of everyone's places, or none
/// for a battle that it gave up or left. The battle is decided once every member has ended it, or once those who
/// have not have left its room, or a while after the realtime server saw it over, and no one's place is told before.
/// A member's place is the one that most reports give it, counted among the members alone, the worse one of a tie;
/// one whom no report places is the last. A battle of a single member counts for nothing.
namespace Judge {

/// The battles being judged, kept by the server as its own rows.
inline const std::string BATTLES = "judged_battle";

/// A played end that comes sooner than this after its battle began is refused: the start's count-down and the least
/// time in which a team's stocks can all be rung out. Unless all the others have left it by then.
constexpr double LEAST_FIGHT_SECONDS = 20;
/// How long after the realtime server saw a battle over its ends are waited for.
constexpr double ENDS_AWAITED_SECONDS = 60;
/// A battle whose room tells nothing of it is decided this long after it began: longer than any battle's clock with
/// its sudden death.
constexpr double LONGEST_BATTLE_SECONDS = 600;

/// The battle of the room that the caller joins, made by the first of its members to start it; its id. A battle that
/// somebody has ended already is not joined: a start that late makes a battle of its own.
int64_t Join(Call& call, AppDataConst::eIngameType kind, int64_t room_id, const Json& member_user_ids);

/// The final's battle of the room, which nobody starts: every member of it is taken to have started it when the
/// realtime server saw it begin, as `room` tells. Made by the first end of it; its id.
int64_t JoinAsFought(Call& call, int64_t room_id, const Json& member_user_ids, const Json& room);

/// Every player's place as an end reports them, by user id: what ReadOwnPlace has checked.
using Places = std::vector<std::pair<int64_t, int>>;
Places ReadPlaces(const Json& result);

/// A member's place in a decided battle.
struct Place {
    int64_t user_id = 0;
    int place = 0;        ///< From 1.
    bool left = false;    ///< It gave up or left, or its end never came: it gains nothing.
    int place_before = 0; ///< Its place in the standings when the battle was decided, before any end counted it.
};

/// A battle as the server decided it.
struct Outcome {
    int players = 0; ///< The members that started it.
    /// Whether it lasted long enough to pay gold, experience and rewards: one whom all the others left sooner than
    /// a battle can be fought takes its place, and nothing more.
    bool pays = false;
    std::vector<Place> places;
    std::vector<int64_t> settled; ///< The members whose end has counted it already.

    bool Counts() const { return players >= 2; }
    const Place* Find(int64_t user_id) const;
    bool IsSettled(int64_t user_id) const;
    /// The column of a table of four places ("gain_point1" to "gain_point4") that a place among the players takes:
    /// the first and the last are always the first and the last column.
    int ColumnOf(int place) const;
};

/// What an end of a battle comes to.
struct Ending {
    enum class Verdict {
        Decided,  ///< The outcome holds every member's place.
        Awaited,  ///< The others may still end it; the caller's end is kept.
        TooEarly, ///< A played end before the battle could have been fought: refused, and the caller is no member.
    };
    Verdict verdict = Verdict::Decided;
    Outcome outcome;
};

/// A member's place in its standings now, for the decision to keep.
using PlaceNow = std::function<int(int64_t user_id)>;

/// Keeps the caller's end of the battle, its report or none for a battle that it left (an end made again keeps the
/// first), and decides the battle once that is due. `room` is what the realtime server reports of its room.
Ending End(Call& call, int64_t battle_id, const std::optional<Places>& report, const Json& room,
           const PlaceNow& place_now);

/// A battle that has not counted for the caller yet.
struct Unsettled {
    int64_t battle_id = 0;
    int64_t room_id = 0;
};
/// The battles of an in-game type that have the caller as a member and have not counted for it, decided or not.
std::vector<Unsettled> FindUnsettled(Call& call, AppDataConst::eIngameType kind);

/// The battle has counted for the caller; it goes once it has for every member.
void MarkSettled(Call& call, int64_t battle_id);

} // namespace Judge

} // namespace Api
