// The rank stadium: its leagues and limited events, the players' standings in them, their rankings, and ranked battles
// from their start to their end.

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "base/Enum.h"
#include "base/Format.h"
#include "base/Random.h"
#include "base/Text.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Ranked.h"
#include "server/api/Rewards.h"
#include "server/api/Winnings.h"

using namespace AppDataConst;
using namespace AppTableNameDef;
using namespace Api;

namespace {

// The server's own tables. A standing is a player's rating or points in one cycle of a type; the closed cycles are
// kept under user 0, since a cycle closes for every player at once.
const std::string STANDINGS = "rank_standing";
const std::string LEAGUE_RESULTS = "rank_league_result";
const std::string CLOSED_CYCLES = "rank_closed_cycle";
const StandingsTable STANDINGS_TABLE{STANDINGS, "rankstadium_type_id", "cycle"};

/// The most of a league's first places that move up a grade when it closes; as many of its last move down.
constexpr int RANK_BORDER = 3;
/// Where a player's rating starts in each cycle.
constexpr int FIRST_RATING = 1000;
constexpr int RANKING_TOP = 100;
constexpr int RANKING_AROUND = 50;
constexpr char RANK_CHANGE_STEP[] = "game.slans_rankchg";

constexpr Refusal REFUSED{AppHttpResult::eCode::E1401};
constexpr Refusal BATTLE_LEFT_OPEN{AppHttpResult::eCode::E1092};

constexpr eRankGrade GRADES[] = {eRankGrade::Gold,    eRankGrade::Silver3, eRankGrade::Silver2, eRankGrade::Silver1,
                                 eRankGrade::Bronze3, eRankGrade::Bronze2, eRankGrade::Bronze1};

bool IsRegularType(int type_id) {
    return type_id < ToInt(eRankstadiumTypeId::Special);
}

eIngameType IngameTypeOf(int type_id) {
    return IsRegularType(type_id) ? eIngameType::StaticRankStadium : eIngameType::LimitedRankStadium;
}

/// The grade one step up or down; Gold and Bronze I are the ends.
int MoveGrade(int grade, int steps) {
    const auto at = std::ranges::find(GRADES, static_cast<eRankGrade>(grade));
    if (at == std::end(GRADES)) return grade;
    const auto index = std::clamp<std::ptrdiff_t>(at - std::begin(GRADES) + steps, 0, std::size(GRADES) - 1);
    return ToInt(GRADES[index]);
}

// The dates of a type

/// One cycle of a type: a regular type has one a week, a limited one a single cycle over its dates.
struct Cycle {
    DateTime start;
    DateTime border; ///< Battles end here; the ranking is counted until `exec`.
    DateTime exec;   ///< The cycle closes in the first call after this.

    std::string Key() const { return start.ToString(); }
};

Cycle CycleAt(const Json& type, DateTime moment) {
    const std::string origin = type["agrgt_origin_date"].AsString();
    const int days = type["agrgt_cycle_days"].AsInt32();
    const DateTime start = AppDataUtil::GetNowOriginDateTime(origin, days, moment.ToString());
    const DateTime first = AppDataUtil::GetDateTimeFrom(origin);
    return {start, start + (AppDataUtil::GetDateTimeFrom(type["agrgt_border_date"].AsString()) - first),
            start + (AppDataUtil::GetDateTimeFrom(type["agrgt_exec_date"].AsString()) - first)};
}

Cycle CycleOfKey(const Json& type, const std::string& key) {
    return CycleAt(type, AppDataUtil::GetDateTimeFrom(key));
}

/// A type's state now, and whether its result is still shown after it ended.
struct TypeState {
    bool listed = false;
    eRankstadiumStatusType status = eRankstadiumStatusType::None;
    eRankstadiumResultFlg result = eRankstadiumResultFlg::None;
};

TypeState StateOf(const Call& call, const Json& type) {
    const Cycle cycle = CycleAt(type, call.now);
    if (call.IsOpen(type)) {
        const bool counting = cycle.border <= call.now && call.now < cycle.exec;
        return {true, counting ? eRankstadiumStatusType::Aggregate : eRankstadiumStatusType::Open};
    }
    // A limited event that has ended shows its result for a while.
    const bool ended = !IsRegularType(type["id"].AsInt32()) && type["end_date"].AsString() <= call.now.ToString();
    if (ended && call.now.ToString() < type["agrgt_result_end_date"].AsString())
        return {true, eRankstadiumStatusType::None, eRankstadiumResultFlg::Show};
    return {};
}

// Standings

int GetGrade(Player& player) {
    const Json user = player.GetUserData();
    const int grade = user["rank_grade"].AsInt32();
    return std::ranges::find(GRADES, static_cast<eRankGrade>(grade)) != std::end(GRADES) ? grade
                                                                                         : ToInt(eRankGrade::Bronze1);
}

/// The rank-stadium row that the player fights in for a type: its league's for the regular one, the event's own for
/// a limited one.
Json FindPlayedRow(Call& call, const Json& type) {
    const int type_id = type["id"].AsInt32();
    const int grade = GetGrade(call.GetPlayer());
    for (const Json& row : call.catalog.GetRows(MASTER_RANKSTADIUM)) {
        if (row["rankstadium_type_id"].AsInt32() != type_id || !call.IsOpen(row)) continue;
        if (!IsRegularType(type_id) || row["league_type_id"].AsInt32() == grade) return row;
    }
    return Json();
}

/// Every player's standing in one cycle of a type (and league, for the regular one), best first, as `SortStandings`
/// orders them.
std::vector<Json> RankedStandings(Call& call, int type_id, const std::string& cycle, int league) {
    std::vector<Json> standings = STANDINGS_TABLE.Read(call, type_id, cycle);
    if (IsRegularType(type_id))
        std::erase_if(standings, [&](const Json& row) { return row["league_type_id"].AsInt32() != league; });
    SortStandings(standings);
    return standings;
}

std::optional<Json> FindStanding(Player& player, int type_id, const std::string& cycle) {
    return player.FindRow(STANDINGS, {{"rankstadium_type_id", type_id}, {"cycle", cycle}});
}

/// The game day that a moment lies in, by the date on which it began: a day begins at the origin hour, as the
/// login days and the client's day change do.
std::string GetGameDay(Call& call) {
    return call.GetGameDayStart().Date().ToString();
}

/// The battles that the player fought today in a type.
int GetPlaysToday(Call& call, const Json& type) {
    const std::optional<Json> plays =
        call.GetPlayer().FindRow("rank_daily_plays", {{"rankstadium_type_id", type["id"]}, {"date", GetGameDay(call)}});
    return plays ? (*plays)["plays"].AsInt32() : 0;
}

Json::List PlayCountMissions(Call& call, int type_id) {
    Json::List missions;
    for (const Json& mission : call.catalog.GetRows(MASTER_MISSION_RANKSTADIUM)) {
        if (mission["rankstadium_type_id"].AsInt32() == type_id && call.IsOpen(mission)) missions.push_back(mission);
    }
    std::ranges::stable_sort(missions, {}, [](const Json& row) { return row["accomplish_num"].AsInt32(); });
    return missions;
}

// Closing the cycles

void MarkClosed(Call& call, int type_id, const std::string& cycle) {
    call.store.AddRow(Store::SERVER_ROWS, CLOSED_CYCLES,
                      Json::MakeObject({{"rankstadium_type_id", type_id}, {"cycle", cycle}}));
}

/// Each type's cycles that have closed.
std::set<std::pair<int, std::string>> GetClosedCycles(Call& call) {
    std::set<std::pair<int, std::string>> closed;
    for (const Json& row : call.store.GetRows(Store::SERVER_ROWS, CLOSED_CYCLES))
        closed.emplace(row["rankstadium_type_id"].AsInt32(), row["cycle"].AsString());
    return closed;
}

bool IsClosed(Call& call, int type_id, const std::string& cycle) {
    return GetClosedCycles(call).contains({type_id, cycle});
}

/// What a closed cycle pays comes to the present box under the name of the row that was played, saying what it is for,
/// so that the player sees it arrive.
GiveReward BoxedFor(const Json& row, std::string message) {
    return [title = row["name"].AsString(), message = std::move(message)](Player& player, const Json& reward) {
        BoxReward(player, reward, title, message);
    };
}

/// How many first places of a league of `players` move up when it closes, the border that its players are shown: no
/// player both rises and falls in a small league.
int PlacesMovingUp(size_t players) {
    return static_cast<int>(std::min<size_t>(RANK_BORDER, players / 2));
}

/// The border that a player of a type is told, its standings holding `players`: a league's places that move up, or
/// an event's first places.
int BorderOf(int type_id, size_t players) {
    return IsRegularType(type_id) ? PlacesMovingUp(players) : RANK_BORDER;
}

/// A league of the regular type: its first places go up a grade, as many of its last go down, and every player of it
/// gets the league's rewards and hears of the change.
void CloseLeague(Call& call, const Json& row, const std::string& cycle) {
    const int type_id = row["rankstadium_type_id"].AsInt32();
    const int league = row["league_type_id"].AsInt32();
    const std::vector<Json> standings = RankedStandings(call, type_id, cycle, league);
    const int count = static_cast<int>(standings.size());
    const int moving = PlacesMovingUp(standings.size());
    const GiveReward for_the_week = BoxedFor(row, Format("For your week in the {0}.", row["name"].AsString()));
    for (int place = 1; place <= count; ++place) {
        std::optional<Player> other;
        Player& player = PlayerOf(call, standings[place - 1]["user_id"].AsInt64(), other);
        const int steps = place <= moving ? -1 : place > count - moving ? 1 : 0;
        const int grade = MoveGrade(league, steps);
        player.Update(USER_DATA, player.GetUserData(), {{"rank_grade", grade}});
        GrantRows(player, call.catalog, MASTER_LEAGUE_REWARD, row["league_reward_target_id"].AsInt64(), {},
                  for_the_week);
        player.Put(LEAGUE_RESULTS, {{"rankstadium_type_id", type_id}},
                   {{"pre_rank_grade", league}, {"now_rank_grade", grade}});
    }
}

/// A limited event pays its final places.
void CloseEvent(Call& call, const Json& row, const std::string& cycle) {
    const std::vector<Json> standings = RankedStandings(call, row["rankstadium_type_id"].AsInt32(), cycle, 0);
    for (int place = 1; place <= static_cast<int>(standings.size()); ++place) {
        std::optional<Player> other;
        Player& player = PlayerOf(call, standings[place - 1]["user_id"].AsInt64(), other);
        PayRankRewards(player, call.catalog, row["rank_reward_target_id"].AsInt64(), place,
                       BoxedFor(row, Format("For place {0} in the {1}.", place, row["name"].AsString())));
    }
}

/// Closes every cycle whose time has come, for all its players at once, on standings that hold every battle fought
/// in it: one that still has a battle to decide closes once that is decided, by its deadline.
void CloseDueCycles(Call& call) {
    const std::set<std::pair<int, std::string>> closed = GetClosedCycles(call);
    std::set<std::pair<int, std::string>> due;
    for (const auto& [ranking, cycle] : STANDINGS_TABLE.ListCycles(call)) {
        const int type_id = static_cast<int>(ranking);
        const Json type = FindById(call.catalog, MASTER_RANKSTADIUM_TYPE, type_id);
        if (type.IsNull() || closed.contains({type_id, cycle})) continue;
        if (CycleOfKey(type, cycle).exec <= call.now) due.emplace(type_id, cycle);
    }
    for (const auto& [type_id, cycle] : due) {
        const Cycle closing = CycleOfKey(FindById(call.catalog, MASTER_RANKSTADIUM_TYPE, type_id), cycle);
        if (Judge::HasUndecided(call, {IngameTypeOf(type_id)}, closing.exec)) continue;
        MarkClosed(call, type_id, cycle);
        for (const Json& row : call.catalog.GetRows(MASTER_RANKSTADIUM)) {
            if (row["rankstadium_type_id"].AsInt32() != type_id) continue;
            if (IsRegularType(type_id)) {
                CloseLeague(call, row, cycle);
            } else {
                CloseEvent(call, row, cycle);
            }
        }
    }
}

// The list

Json MakeUserInfo(Call& call, const Json& type) {
    Player& player = call.GetPlayer();
    const int type_id = type["id"].AsInt32();
    const Cycle cycle = CycleAt(type, call.now);
    const std::optional<Json> standing = FindStanding(player, type_id, cycle.Key());
    const std::vector<Json> standings = RankedStandings(call, type_id, cycle.Key(), GetGrade(player));
    const int score = standing ? (*standing)["score"].AsInt32() : IsRegularType(type_id) ? FIRST_RATING : 0;

    Json info = Json::MakeObject({{"rank_no", PlaceOf(standings, player.GetUserId())},
                                  {"rank_border", BorderOf(type_id, standings.size())},
                                  {"rating", IsRegularType(type_id) ? score : 0},
                                  {"point", IsRegularType(type_id) ? 0 : score},
                                  {"mission_rankstadium_id", 0},
                                  {"mission_rankstadium_val", 0}});
    const int plays = GetPlaysToday(call, type);
    for (const Json& mission : PlayCountMissions(call, type_id)) {
        if (mission["accomplish_num"].AsInt32() <= plays) continue;
        info.Set("mission_rankstadium_id", mission["id"]);
        info.Set("mission_rankstadium_val", mission["accomplish_num"].AsInt32() - plays);
        break;
    }
    return info;
}

Json MakeEntry(Call& call, const Json& type, const Json& row, const TypeState& state) {
    Json entry = Json::MakeObject({{"rankstadium_id", row["id"]},
                                   {"rankstadium_status_type", ToInt(state.status)},
                                   {"rankstadium_result_flg", ToInt(state.result)},
                                   {"user_info", MakeUserInfo(call, type)}});
    if (IsRegularType(type["id"].AsInt32())) {
        if (const auto result = call.GetPlayer().FindRow(LEAGUE_RESULTS, {{"rankstadium_type_id", type["id"]}})) {
            entry.Set("league_result", Json::MakeObject({{"pre_rank_grade", (*result)["pre_rank_grade"]},
                                                         {"now_rank_grade", (*result)["now_rank_grade"]}}));
        }
    }
    return entry;
}

// Ranked battles

/// The row that a battle is asked for, of the kind that its in-game type says, and open now.
Json FindStartableRow(Call& call, int64_t rankstadium_id, eIngameType kind) {
    const Json row = FindById(call.catalog, MASTER_RANKSTADIUM, rankstadium_id);
    if (row.IsNull() || !call.IsOpen(row)) throw REFUSED;
    const Json type = FindById(call.catalog, MASTER_RANKSTADIUM_TYPE, row["rankstadium_type_id"].AsInt64());
    if (type.IsNull() || IngameTypeOf(type["id"].AsInt32()) != kind) throw REFUSED;
    // The regular type's row is the player's own league.
    if (StateOf(call, type).status != eRankstadiumStatusType::Open || FindPlayedRow(call, type)["id"] != row["id"])
        throw REFUSED;
    return row;
}

/// The daily plays, the play-count missions that they reach and their presents.
Json CountPlay(Call& call, const Json& type) {
    Player& player = call.GetPlayer();
    const int before = GetPlaysToday(call, type);
    const int after = before + 1;
    player.Put("rank_daily_plays", {{"rankstadium_type_id", type["id"]}, {"date", GetGameDay(call)}},
               {{"plays", after}});
    Json reached = Json::MakeArray();
    for (const Json& mission : PlayCountMissions(call, type["id"].AsInt32())) {
        if (mission["accomplish_num"].AsInt32() != after) continue;
        Api::BoxPresent(player, call.catalog, call.now, mission["present_tpl_id"].AsInt32());
        reached.Append(Json::MakeObject({{"mission_rankstadium_id", mission["id"]}}));
    }
    call.SetResult("daily_play_num", after);
    return reached;
}

/// What a place moves a standing by: a league's rating by the row's column that the place takes among the players, so
/// that the last of two loses as the last of four does, and an event's points by the place. One who left never gains.
int MoveOf(const Json& row, const Judge::Place& place) {
    const bool regular = IsRegularType(row["rankstadium_type_id"].AsInt32());
    const int move =
        row["gain_point" + std::to_string(regular ? Judge::Outcome::ColumnOf(place) : place.place)].AsInt32();
    return place.left ? std::min(0, move) : move;
}

/// The standings that a battle started with the row counts in: its type, the cycle that it began in and, for the
/// regular type, the row's league.
struct Counted {
    Json row;
    Json type;
    int type_id = 0;
    std::string cycle;
    int league = 0;

    bool IsRegular() const { return IsRegularType(type_id); }
    int FirstScore() const { return IsRegular() ? FIRST_RATING : 0; }
};

std::optional<Counted> CountedIn(Call& call, const Json& started) {
    Counted counted{.row = FindById(call.catalog, MASTER_RANKSTADIUM, started["rankstadium_id"].AsInt64())};
    if (counted.row.IsNull()) return std::nullopt;
    counted.type = FindById(call.catalog, MASTER_RANKSTADIUM_TYPE, counted.row["rankstadium_type_id"].AsInt64());
    if (counted.type.IsNull()) return std::nullopt;
    counted.type_id = counted.type["id"].AsInt32();
    counted.cycle = started["cycle"].IsString() ? started["cycle"].AsString() : CycleAt(counted.type, call.now).Key();
    counted.league = counted.IsRegular() ? counted.row["league_type_id"].AsInt32() : 0;
    return counted;
}

std::vector<Json> StandingsOf(Call& call, const Counted& counted) {
    return RankedStandings(call, counted.type_id, counted.cycle, counted.league);
}

/// A battle that counts for nothing, or not yet: the answer tells the standing as it is.
void AnswerUncounted(Call& call, const Json& type, int pre_place, int score) {
    SetEndAnswer(call, call.GetPlayer().GetUserData(), GetGrade(call.GetPlayer()), pre_place, pre_place, score, score,
                 0, 0, Json::MakeArray());
    call.SetResult("daily_reward", Json::MakeArray());
    call.SetResult("daily_play_num", GetPlaysToday(call, type));
    call.SetResult("point_reward", Json::MakeArray());
}

/// A decided battle's end for the caller: what its place pays, its standing as the decision wrote it and what it
/// reached. One who left gains nothing, neither gold, experience, rewards nor a play of the day, and loses what its
/// place loses. A battle of one member, not decided yet, or of a week closed before it was decided counts for nothing.
void Settle(Call& call, const Counted& counted, const Judge::Ending& ending) {
    Player& player = call.GetPlayer();
    const Json& row = counted.row;
    const Json user = player.GetUserData();
    const std::vector<Json> standings = StandingsOf(call, counted);
    const int place_now = PlaceOf(standings, player.GetUserId());
    const Judge::Outcome& outcome = ending.outcome;
    const Judge::Place* own = outcome.Find(player.GetUserId());
    const Judge::Written* written = WrittenFor(ending, player.GetUserId());
    if (ending.verdict != Judge::Ending::Verdict::Decided || !outcome.Counts() || !own || !own->counts || !written ||
        !written->counted) {
        const std::optional<Json> standing = FindStanding(player, counted.type_id, counted.cycle);
        return AnswerUncounted(call, counted.type, place_now,
                               standing ? (*standing)["score"].AsInt32() : counted.FirstScore());
    }
    const Judge::Written& moved = *written;

    const std::string p = std::to_string(own->place);
    // One who left, or a battle over sooner than it could have been fought, pays nothing.
    const bool paid = !own->left && outcome.pays;
    const int gold = !paid ? 0 : std::max(0, row["gain_gold" + p].AsInt32());
    const int exp = !paid ? 0 : std::max(0, row["gain_player_exp" + p].AsInt32());
    if (gold > 0)
        player.Grant(Json::MakeObject({{"item_kind", ToInt(eItemKind::Gold)}, {"item_id", 0}, {"item_amount", gold}}));
    if (exp > 0) Api::AddExperience(call, exp);

    Json rewards =
        !paid ? Json::MakeArray() : GrantGameRewards(call, row["game_reward_target_id" + p].AsInt64(), moved.after);
    if (counted.cycle == CycleAt(counted.type, call.now).Key()) {
        player.Update(USER_DATA, player.GetUserData(),
                      {{"rank_no", place_now}, {"rating", counted.IsRegular() ? moved.after : 0}});
    }
    SetEndAnswer(call, user, counted.IsRegular() ? counted.league : GetGrade(player), moved.pre_place, place_now,
                 moved.before, moved.after, gold, exp, std::move(rewards), BorderOf(counted.type_id, standings.size()));
    if (!paid) {
        call.SetResult("daily_reward", Json::MakeArray());
        call.SetResult("daily_play_num", GetPlaysToday(call, counted.type));
    } else {
        call.SetResult("daily_reward", CountPlay(call, counted.type));
    }
    call.SetResult("point_reward", counted.IsRegular() ? Json::MakeArray()
                                                       : PayPointRewards(call, row["point_reward_target_id"].AsInt64(),
                                                                         moved.before, moved.after));

    const Json progress = player.FindRow(USER_RANKSTADIUM, {{"rankstadium_id", row["id"]}}).value_or(Json());
    player.Put(USER_RANKSTADIUM, {{"rankstadium_id", row["id"]}},
               {{"finished_times", progress["finished_times"].AsInt32() + 1}});
}

/// The player's ended battles that the others' ends have decided since: each counts now, as its end would have. The
/// home also ends those that a game which has gone left open.
void SettleReported(Call& call, bool closes_left_open) {
    using enum eIngameType;
    SettleReportedBattles(
        call, {StaticRankStadium, LimitedRankStadium},
        [&](const Json& reported, const Judge::Ending& ending) {
            if (const std::optional<Counted> counted = CountedIn(call, reported)) Settle(call, *counted, ending);
        },
        closes_left_open);
}

// Rankings

Json SummaryOf(Call& call, int64_t user_id, const Json& standing, int place, bool regular) {
    const int score = standing["score"].AsInt32();
    return MakeRankingSummary(call, user_id, place, regular ? standing["league_type_id"].AsInt32() : 0,
                              regular ? score : 0, regular ? 0 : score);
}

} // namespace

void Api::WriteRankStadiumStandings(Call& call, Judge::Battle& battle, const std::vector<Judge::Place>& places) {
    const bool counts = battle.outcome ? battle.outcome->Counts() : battle.Members().size() >= 2;
    struct Member {
        Judge::Place place;
        Counted counted;
    };
    // Every member's place before the battle comes first, so that none is told a place that another's move made.
    std::vector<Member> members;
    for (const Judge::Place& place : places) {
        const std::optional<Json> started = FindMembersOpenBattle(call, place.user_id, battle.id);
        std::optional<Counted> counted = started ? CountedIn(call, *started) : std::nullopt;
        if (!counted || !counts || !place.counts || IsClosed(call, counted->type_id, counted->cycle)) continue;
        battle.written[place.user_id].pre_place = PlaceOf(StandingsOf(call, *counted), place.user_id);
        members.push_back({place, std::move(*counted)});
    }
    for (const auto& [place, counted] : members) {
        std::optional<Player> other;
        Player& player = PlayerOf(call, place.user_id, other);
        const std::optional<Json> standing = FindStanding(player, counted.type_id, counted.cycle);
        Judge::Written& written = battle.written[place.user_id];
        written.counted = true;
        written.before = standing ? (*standing)["score"].AsInt32() : counted.FirstScore();
        written.after = std::max(0, written.before + MoveOf(counted.row, place));
        Json::Map columns = ScoreColumns(written.before, written.after);
        columns.insert(columns.begin(), {{"rankstadium_id", counted.row["id"]}, {"league_type_id", counted.league}});
        STANDINGS_TABLE.Put(call, player, counted.type_id, counted.cycle, columns);
    }
}

void Api::SettleRankStadiumBattles(Call& call) {
    SettleReported(call, true);
}

void Api::RankstadiumList(Call& call) {
    CloseDueCycles(call);
    SettleRankStadiumBattles(call);
    Json list = Json::MakeArray();
    for (const Json& type : call.catalog.GetRows(MASTER_RANKSTADIUM_TYPE)) {
        const TypeState state = StateOf(call, type);
        if (!state.listed) continue;
        const Json row = FindPlayedRow(call, type);
        if (row.IsNull()) continue;
        list.Append(MakeEntry(call, type, row, state));
    }
    call.SetResult("rankstadium_list", std::move(list));
}

void Api::RankingList(Call& call) {
    CloseDueCycles(call);
    const int type_id = static_cast<int>(GetInteger(call.params, "rankstadium_type_id"));
    const int league = static_cast<int>(GetInteger(call.params, "league_type_id"));
    const int view = GetIntegerBetween(call.params, "ranking_extract_type", ToInt(eRankingExtractType::Type1),
                                       ToInt(eRankingExtractType::Type3));
    const Json type = FindById(call.catalog, MASTER_RANKSTADIUM_TYPE, type_id);
    if (type.IsNull()) throw REFUSED;
    const bool regular = IsRegularType(type_id);

    const std::vector<Json> standings = RankedStandings(call, type_id, CycleAt(type, call.now).Key(), league);
    Json list = Json::MakeArray();
    for (const int i : PickRankingEntries(call, standings, view, RANKING_TOP, RANKING_AROUND))
        list.Append(SummaryOf(call, standings[i]["user_id"].AsInt64(), standings[i], i + 1, regular));
    call.SetResult("user_list", std::move(list));
}

void Api::RankStadiumStart(Call& call) {
    const auto kind = static_cast<eIngameType>(GetInteger(call.params, "ingame_type"));
    const int64_t client_id = GetInteger(call.params, "client_id");
    const int64_t room_id = GetInteger(call.params, "room_id");
    const int64_t rankstadium_id = GetInteger(call.params, "rankstadium_id");
    if (!call.params["setting_param"].IsObject()) throw Refusal{BAD_REQUEST};
    CloseDueCycles(call);
    SettleReported(call, false);

    Player& player = call.GetPlayer();
    if (FindOpenBattle(player, kind)) throw BATTLE_LEFT_OPEN;
    const Json row = FindStartableRow(call, rankstadium_id, kind);
    const Json room = FindOwnRoom(call, room_id, client_id, kind);

    const Json members = MemberUserIds(room);
    const Json type = FindById(call.catalog, MASTER_RANKSTADIUM_TYPE, row["rankstadium_type_id"].AsInt64());
    player.Insert(OPEN_BATTLES, {{"ingame_type", ToInt(kind)},
                                 {"client_id", client_id},
                                 {"room_id", room_id},
                                 {"rankstadium_id", row["id"]},
                                 {"cycle", CycleAt(type, call.now).Key()},
                                 {"setting_param", call.params["setting_param"]},
                                 {"member_user_ids", members},
                                 {"battle_id", Judge::Join(call, kind, room_id, members)}});
    const Json progress = player.FindRow(USER_RANKSTADIUM, {{"rankstadium_id", row["id"]}}).value_or(Json());
    player.Put(USER_RANKSTADIUM, {{"rankstadium_id", row["id"]}},
               {{"executed_times", progress["executed_times"].AsInt32() + 1}});
}

void Api::RankStadiumEnd(Call& call) {
    const auto kind = static_cast<eIngameType>(GetInteger(call.params, "ingame_type"));
    const EndRequest request = ReadEndRequest(call);
    using enum eIngameEndCode;

    Player& player = call.GetPlayer();
    const std::optional<Json> open = FindStartedBattle(player, kind, request.room_id);
    // Closing a battle left open needs no room: the game that knew it is gone.
    if (!open || (request.code != ToInt(Destruction) && (*open)["room_id"].AsInt64() != request.room_id)) throw REFUSED;
    const std::optional<Counted> counted = CountedIn(call, *open);
    // A battle of a row that the content no longer has closes all the same, and counts for nothing.
    if (!counted && request.code != ToInt(Destruction)) throw REFUSED;
    // A battle given up, or left open when the game closed, is lost as the last place.
    const Judge::Ending ending = EndOpenBattle(call, *open, request);
    CloseDueCycles(call);
    if (!counted) return;
    Settle(call, *counted, ending);
    if (ending.verdict == Judge::Ending::Verdict::Decided && open->Find("battle_id"))
        Judge::MarkSettled(call, (*open)["battle_id"].AsInt64());
}

void Api::OnTutorialStepDone(Call& call, const std::string& step) {
    if (step != RANK_CHANGE_STEP) return;
    for (const Json& result : call.GetPlayer().GetRows(LEAGUE_RESULTS)) call.GetPlayer().Delete(LEAGUE_RESULTS, result);
}
