#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "schema/AppDataConst.h"
#include "server/api/RankedJudge.h"

class Call;
class Catalog;
class Player;
class Store;

/// What the rank stadium and the conventions share: their battles between players of a realtime room, standings that
/// rank players by rating or points, and the rewards of places and thresholds.
namespace Api {

/// The table of battles that were started and not yet ended, one of each in-game type at most.
inline const std::string OPEN_BATTLES = "open_battle";
/// The table of battles that the player has ended and whose other players the server still awaits: their open rows,
/// which count once the battle is decided, at the player's next call of the mode.
inline const std::string REPORTED_BATTLES = "reported_battle";
/// A master row by its id, or null.
Json FindById(Catalog& catalog, const std::string& table, int64_t id);

/// The caller's own player, whose changes its reply carries, or another's in `other`.
Player& PlayerOf(Call& call, int64_t user_id, std::optional<Player>& other);

std::optional<Json> FindOpenBattle(Player& player, AppDataConst::eIngameType kind);

/// The caller's battle of an in-game type that it started and that has not counted for it yet: the one of that room,
/// open or ended and awaiting the others, or else the one that is open.
std::optional<Json> FindStartedBattle(Player& player, AppDataConst::eIngameType kind, int64_t room_id);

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

/// A mode's standings, a row of its table for each player and ranking (a rank stadium type's week, a convention race's
/// window), each found by its ranking without a look at any other's: however many weeks the store holds, a call reads
/// the standings of those that it shows. A standing carries a row key of the table's own kind,
/// "<ranking id>\n<cycle>\n<user id>"; those of an older store, which had none, are given theirs at the first look.
class StandingsTable {
public:
    /// The table, and its columns of the ranking's id and of its cycle.
    StandingsTable(std::string table, std::string ranking_column, std::string cycle_column);

    /// Every player's standing in the ranking's cycle, each with its "user_id", in no order.
    std::vector<Json> Read(Call& call, int64_t ranking, const std::string& cycle) const;
    /// Updates the player's standing in the ranking's cycle with `values`, or makes it with them.
    void Put(Call& call, Player& player, int64_t ranking, const std::string& cycle, const Json::Map& values) const;
    /// Each ranking and cycle that holds a standing, once, found in a look each.
    std::vector<std::pair<int64_t, std::string>> ListCycles(Call& call) const;

private:
    void KeyOlderStandings(Store& store) const;

    std::string m_table;
    std::string m_ranking_column;
    std::string m_cycle_column;
    std::string m_kind; ///< Of the row keys.
};

/// Standings best first: by their "score", then those who climbed to it before those who fell to it, then by who got
/// there first, then by user id.
void SortStandings(std::vector<Json>& standings);

/// The columns of a standing whose score goes from `before` to `after`: its score, and whether it fell to it. A score
/// that stays where it was leaves the way it came there as it was.
Json::Map ScoreColumns(int before, int after);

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

/// The caller's end of the battle that `open` started, as both modes take it: the report checked, kept and judged,
/// and what it decided written to the standings. A decided battle's row goes. While the others may still end it, the
/// row waits among the reported battles, so that the player may start its next battle; the answer, unless `quietly`,
/// says that it is not decided yet, marked as awaiting them.
Judge::Ending EndOpenBattle(Call& call, const Json& open, const EndRequest& request, bool quietly = false);

/// The battles of those in-game types that the caller reported and that have been decided since, each counted by
/// `settle` as its end would have counted it; with `closes_left_open`, as the mode's home has it, also those that a
/// game which has gone left open, once decided, so that the home shows the standing as it is and the next start takes
/// nothing more. The call's own answer is not theirs.
void SettleReportedBattles(Call& call, std::initializer_list<AppDataConst::eIngameType> kinds,
                           const std::function<void(const Json& reported, const Judge::Ending& ending)>& settle,
                           bool closes_left_open = false);

/// A member's row of the battle that it started, open or reported, until the battle has counted for it.
std::optional<Json> FindMembersOpenBattle(Call& call, int64_t user_id, int64_t battle_id);

/// Writes what the ending's places bring to the standings of the members that the battle has not written yet, as
/// the mode of its kind counts them, and keeps that in the battle: every member's standing holds a battle as soon as
/// it is decided, whether or not the member ever calls again. Its pay comes with the member's own end, or its next
/// look at the mode.
void WriteStandings(Call& call, Judge::Ending& ending);

/// What the ending's battle wrote to the member's standing; none before it did.
const Judge::Written* WrittenFor(const Judge::Ending& ending, int64_t user_id);

/// How each mode writes a battle's places to its standings, each member's place before the battle with it.
void WriteRankStadiumStandings(Call& call, Judge::Battle& battle, const std::vector<Judge::Place>& places);
void WriteConventionStandings(Call& call, Judge::Battle& battle, const std::vector<Judge::Place>& places);

/// How each mode counts, where the player looks, its battles that have been decided since: those it ended while the
/// others fought on, and those that a game which has gone left open (`SettleReportedBattles`); the convention also
/// counts a final's battle decided while the player was away. The mode's home does, and so does the look at open
/// battles on the way to the game's home, so that the first home of a start shows the pay of a battle that the last
/// game closed on.
void SettleRankStadiumBattles(Call& call);
void SettleConventionBattles(Call& call);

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
