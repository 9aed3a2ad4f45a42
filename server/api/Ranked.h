#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "schema/AppDataConst.h"

class Call;
class Catalog;
class Player;

/// What the rank stadium and the conventions share: their battles between players of a realtime room, standings that
/// rank players by rating or points, and the rewards of places and thresholds.
namespace Api {

/// The table of battles that were started and not yet ended, one of each in-game type at most.
inline const std::string OPEN_BATTLES = "open_battle";
/// Most players of one battle.
constexpr int BATTLE_MEMBER_MAX = 4;

/// A master row by its id, or null.
Json FindById(Catalog& catalog, const std::string& table, int64_t id);

/// The caller's own player, whose changes its reply carries, or another's in `other`.
Player& PlayerOf(Call& call, int64_t user_id, std::optional<Player>& other);

std::optional<Json> FindOpenBattle(Player& player, AppDataConst::eIngameType kind);

/// The room as the realtime server reports it: a room of that in-game type, with the caller as that client.
/// Refuses the call otherwise.
Json FindOwnRoom(Call& call, int64_t room_id, int64_t client_id, AppDataConst::eIngameType kind);

/// What the client reports of a battle's players, checked against the room's members that `battle` keeps: ids 0 or of
/// the members, each other id once, places 0 to 4, and none above 0 twice. The caller's own place, or 0.
int ReadOwnPlace(Call& call, const Json& result, const Json& battle);

/// How a row of a reward table reaches the player; without one it is granted at once.
using GiveReward = std::function<void(Player& player, const Json& reward)>;

/// Grants the rows of a reward table with that target id, those that `takes` accepts.
void GrantRows(Player& player, Catalog& catalog, const std::string& table, int64_t target_id,
               const std::function<bool(const Json&)>& takes = {}, const GiveReward& give = {});

/// Each threshold of the target's point rewards that the points pass, from `before` to `after`, pays once; the
/// answer's "point_reward" list.
Json PayPointRewards(Call& call, int64_t point_reward_target_id, int before, int after);

/// Pays the rank rewards of a target by final place: a place takes the rows of the first bound at or below which it
/// falls.
void PayRankRewards(Player& player, Catalog& catalog, int64_t rank_reward_target_id, int place,
                    const GiveReward& give = {});

/// Standings best first: by their "score", then by who got there first, then by user id.
void SortStandings(std::vector<Json>& standings);

/// The player's place among sorted standings, from 1; 0 when it has no standing.
int PlaceOf(const std::vector<Json>& standings, int64_t user_id);

/// The indexes of the standings that a ranking lists for its "ranking_extract_type": the top, those `around` the
/// caller, or the caller and those it follows.
std::vector<int> PickRankingEntries(Call& call, const std::vector<Json>& standings, int view, int top, int around);

/// The body of an IngameEnd as both modes read it: its end code, one of a played battle, a battle given up or one
/// left open, and the room. Refuses a bad body.
struct EndRequest {
    int64_t code = 0;
    int64_t room_id = 0;
    const Json* result = nullptr; ///< "result_param".
};
EndRequest ReadEndRequest(Call& call);

/// The distinct accounts among a realtime room's members: a second connection of one account, or a connection that
/// named none, is nobody of its own.
Json AccountsOf(const Json& members);

/// The accounts of a realtime room's battle members, for the open battle to keep.
Json MemberUserIds(const Json& room);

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

/// The caller's end of the battle that `open` started, as both modes take it: the report checked, kept and judged.
/// A decided battle's open row goes; one ended too early goes too, and the answer says E1401; while the others may
/// still end it, the row stays and the answer is marked as awaiting them.
Judge::Ending EndOpenBattle(Call& call, const Json& open, const EndRequest& request, const Judge::PlaceNow& place_now);

/// The open row of another member of the battle that the caller's open row `battle` started, if it has one.
std::optional<Json> FindMembersOpenBattle(Call& call, int64_t user_id, const Json& battle);

/// What another member of the battle will gain at its own end of it for its place, or none when it won't count in
/// these standings.
using PendingGain = std::function<std::optional<int>(const Judge::Place& place)>;

/// The standings once every member of the battle has ended it: those who have yet to have it counted count with what
/// their place brings them (from `first_score` without a standing), as they will when their end comes, so that players
/// who end one battle at once are not each told the place of its only finisher. They count as changed at `date`, as
/// the caller did. Sorted.
std::vector<Json> StandingsAfterBattle(Call& call, std::vector<Json> standings, const Judge::Outcome& outcome,
                                       int first_score, const std::string& date, const PendingGain& pending);

/// How a player's standing moved against the border, the places that go on or move up: up into them, down out of
/// them, or neither (also for a move within them or outside them, and where there is no border).
AppDataConst::eWithinEffType WithinChange(int pre_place, int now_place, int border);

/// Draws the game rewards of a battle's place for the caller and grants them; the answer's "game_reward" list.
Json GrantGameRewards(Call& call, int64_t game_reward_target_id, int score_after);

/// The part of an IngameEnd answer that both modes give alike, from the user data before the battle. `border` is the
/// number of places that go on or move up, which the answer's arrow is told against; a battle that moves nobody
/// needs none.
void SetEndAnswer(Call& call, const Json& user_before, int rank_grade, int pre_place, int now_place, int before,
                  int after, int gold, int exp, Json game_rewards, int border = 0);

/// A ranking's entry for a player: its name, level, title, the two fighters of its current deck, its place and
/// score, and whether the caller and it follow each other.
Json MakeRankingSummary(Call& call, int64_t user_id, int place, int rank_grade, int rating, int point);

} // namespace Api
