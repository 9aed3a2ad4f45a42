// The conventions: the race that runs now, the players' standings in it, its rankings, and its battles from their
// start to their end. A race runs in windows, every week by its row's weekday and length or once over its dates; the
// first call after a window closes it, qualifying the best of it for the next race and paying its rewards.

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "base/Enum.h"
#include "base/Format.h"
#include "base/Random.h"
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

// The server's own tables. A standing is a player's rating or points in one window of a race; the closed windows
// are kept under user 0, since a window closes for every player at once.
const std::string STANDINGS = "compe_standing";
const std::string CLOSED_WINDOWS = "compe_closed_window";
const StandingsTable STANDINGS_TABLE{STANDINGS, "compe_id", "window"};
const std::string ADMINISTRATORS = "convention_admin";
/// The final's battles that have counted for a player, by the realtime room.
const std::string FINAL_ENDS = "compe_final_end";
/// The "user_type" of a final's entry, for a player and for an administrator of the final's rooms.
constexpr int USER_TYPE_PLAYER = 0;
constexpr int USER_TYPE_ADMINISTRATOR = 2;

constexpr int FIRST_RATING = 1000;
/// What a rated battle moves at most: the first of two gains it, the last loses it.
constexpr double RATING_STEP = 32;
constexpr int RANKING_TOP = 100;
constexpr int RANKING_AROUND = 10;
constexpr int FINAL_RACE = 3;
/// Races whose qualification "user_compe_reg" keeps.
constexpr int QUALIFYING_RACES = 3;

constexpr Refusal REFUSED{AppHttpResult::eCode::E1401};
constexpr Refusal BATTLE_LEFT_OPEN{AppHttpResult::eCode::E1092};

/// One compe row, the race it is, and the window of it that a moment falls in.
struct Race {
    Json row;
    Json race; ///< Its "compe_race" row.
    int number = 0;
    DateTime start;
    DateTime end;

    std::string Key() const { return start.ToString(); }
    int GetId() const { return row["id"].AsInt32(); }
    bool IsRated() const { return race["ranking_method"].AsInt32() == ToInt(eRankingMethod::Rating); }
};

/// 1 plus the races of the same convention that start earlier, as the client counts them.
int RaceNumberOf(Catalog& catalog, const Json& row) {
    std::set<int> earlier;
    for (const Json& other : catalog.GetRows(MASTER_COMPE)) {
        if (other["compe_type_id"] == row["compe_type_id"] && other["compe_race_id"] != row["compe_race_id"] &&
            other["start_date"].AsString() < row["start_date"].AsString())
            earlier.insert(other["compe_race_id"].AsInt32());
    }
    return static_cast<int>(earlier.size()) + 1;
}

/// The latest window of the row that began at or before `moment`; a row without a weekly cycle has one, its dates.
Race RaceAt(Catalog& catalog, const Json& row, DateTime moment) {
    Race race{row, FindById(catalog, MASTER_COMPE_RACE, row["compe_race_id"].AsInt64()), RaceNumberOf(catalog, row)};
    if (row["cycle_type"].AsInt32() == ToInt(eCycleType::Weekly)) {
        race.start = AppDataUtil::GetWeekOriginDateTime(0, row["week_origin_wday"].AsInt32(), moment);
        race.end = race.start + TimeSpan::FromDays(row["cycle_daylen"].AsInt32());
    } else {
        race.start = AppDataUtil::GetDateTimeFrom(row["start_date"].AsString());
        race.end = AppDataUtil::GetDateTimeFrom(row["end_date"].AsString());
    }
    return race;
}

Race RaceOfKey(Catalog& catalog, const Json& row, const std::string& key) {
    return RaceAt(catalog, row, AppDataUtil::GetDateTimeFrom(key));
}

/// The race whose window holds the present moment, of a convention that runs now.
std::optional<Race> FindRunningRace(Call& call, int64_t compe_type_id) {
    const Json type = FindById(call.catalog, MASTER_COMPE_TYPE, compe_type_id);
    if (type.IsNull() || !call.IsOpen(type)) return std::nullopt;
    for (const Json& row : call.catalog.GetRows(MASTER_COMPE)) {
        if (row["compe_type_id"].AsInt64() != compe_type_id || !call.IsOpen(row)) continue;
        Race race = RaceAt(call.catalog, row, call.now);
        if (race.start <= call.now && call.now < race.end && !race.race.IsNull()) return race;
    }
    return std::nullopt;
}

/// The place in a race that a player must reach to take part in the next: the next race's "compe_join_val", 0 after
/// the last race.
int BorderAfter(Catalog& catalog, const Race& race) {
    for (const Json& row : catalog.GetRows(MASTER_COMPE)) {
        if (row["compe_type_id"] != race.row["compe_type_id"] || RaceNumberOf(catalog, row) != race.number + 1)
            continue;
        return FindById(catalog, MASTER_COMPE_RACE, row["compe_race_id"].AsInt64())["compe_join_val"].AsInt32();
    }
    return 0;
}

// Standings

/// Whether the standings of a window hold the stand-ins that take part in it without having fought there.
enum class Unfought { Left, Held };

/// Every player's standing in one window of a race, best first, as `SortStandings` orders them.
/// The rankings and the places list only those who fought.
std::vector<Json> RankedStandings(Call& call, int compe_id, const std::string& window,
                                  Unfought unfought = Unfought::Left) {
    std::vector<Json> standings = STANDINGS_TABLE.Read(call, compe_id, window);
    if (unfought == Unfought::Left)
        std::erase_if(standings, [](const Json& row) { return row["unfought"].AsInt32() != 0; });
    SortStandings(standings);
    return standings;
}

int ScoreOf(Player& player, const Race& race) {
    const auto standing = player.FindRow(STANDINGS, {{"compe_id", race.GetId()}, {"window", race.Key()}});
    return standing ? (*standing)["score"].AsInt32() : race.IsRated() ? FIRST_RATING : 0;
}

// Closing the windows

/// Each race's windows that have closed.
std::set<std::pair<int, std::string>> GetClosedWindows(Call& call) {
    std::set<std::pair<int, std::string>> closed;
    for (const Json& row : call.store.GetRows(Store::SERVER_ROWS, CLOSED_WINDOWS))
        closed.emplace(row["compe_id"].AsInt32(), row["window"].AsString());
    return closed;
}

bool IsClosed(Call& call, int compe_id, const std::string& window) {
    return GetClosedWindows(call).contains({compe_id, window});
}

/// The race's qualification of every player follows this window: those within the border take part in the next race,
/// and so do the stand-ins that took part without fighting; no one else does.
void Qualify(Call& call, const Race& race, const std::vector<Json>& standings) {
    if (race.number > QUALIFYING_RACES) return;
    const std::string column = "join_qual_compe_race" + std::to_string(race.number);
    const int border = BorderAfter(call.catalog, race);
    std::set<int64_t> qualified;
    for (int place = 1; place <= std::min<int>(border, standings.size()); ++place)
        qualified.insert(standings[place - 1]["user_id"].AsInt64());
    for (const Json& standing : RankedStandings(call, race.GetId(), race.Key(), Unfought::Held)) {
        if (standing["unfought"].AsInt32() != 0) qualified.insert(standing["user_id"].AsInt64());
    }

    std::set<int64_t> users = qualified;
    for (const auto& [user_id, row] : call.store.GetAllRows(USER_COMPE_REG)) {
        if (row["compe_type_id"] == race.row["compe_type_id"]) users.insert(user_id);
    }
    for (const int64_t user_id : users) {
        std::optional<Player> other;
        Player& player = PlayerOf(call, user_id, other);
        player.Put(USER_COMPE_REG, {{"compe_type_id", race.row["compe_type_id"]}},
                   {{column, qualified.contains(user_id) ? 1 : 0}});
    }
}

/// Rewards of a closed window come to the present box, under the race's name and with what they are for, so that the
/// player sees them arrive, whenever it comes back.
GiveReward BoxedFor(const Race& race, std::string_view what_for) {
    const std::string& name = race.row["name"].AsString();
    return [title = name, message = Format(what_for, name)](Player& player, const Json& reward) {
        BoxReward(player, reward, title, message);
    };
}

/// A window that has ended: its qualification, and its league and rank rewards for everyone in it.
void CloseWindow(Call& call, const Race& race) {
    call.store.AddRow(Store::SERVER_ROWS, CLOSED_WINDOWS,
                      Json::MakeObject({{"compe_id", race.GetId()}, {"window", race.Key()}}));
    const std::vector<Json> standings = RankedStandings(call, race.GetId(), race.Key());
    Qualify(call, race, standings);
    const GiveReward for_taking_part = BoxedFor(race, "For taking part in the {0}.");
    for (int place = 1; place <= static_cast<int>(standings.size()); ++place) {
        std::optional<Player> other;
        Player& player = PlayerOf(call, standings[place - 1]["user_id"].AsInt64(), other);
        GrantRows(player, call.catalog, MASTER_LEAGUE_REWARD, race.row["league_reward_target_id"].AsInt64(), {},
                  for_taking_part);
        PayRankRewards(player, call.catalog, race.row["rank_reward_target_id"].AsInt64(), place,
                       BoxedFor(race, Format("For place {0} in the {{0}}.", place)));
    }
}

/// Closes every window whose time has come, for all its players at once, on standings that hold every battle fought
/// in it: one that still has a battle to decide closes once that is decided, by its deadline.
void CloseDueWindows(Call& call) {
    const std::set<std::pair<int, std::string>> closed = GetClosedWindows(call);
    std::set<std::pair<int, std::string>> open;
    for (const auto& [compe_id, window] : STANDINGS_TABLE.ListCycles(call)) {
        if (!closed.contains({static_cast<int>(compe_id), window})) open.emplace(static_cast<int>(compe_id), window);
    }
    for (const auto& [compe_id, window] : open) {
        const Json row = FindById(call.catalog, MASTER_COMPE, compe_id);
        if (row.IsNull()) continue;
        const Race race = RaceOfKey(call.catalog, row, window);
        if (race.end <= call.now && !Judge::HasUndecided(call, {eIngameType::Compe}, race.end)) CloseWindow(call, race);
    }
}

/// The stand-ins stand for the many players of a busy server, most of whom would go through a qualifier: so they take
/// part in each race that qualifies for another found by matching, and the close of its window lets them through.
/// Until they fight in it they are listed nowhere and take nobody's place. They stay out of the race that leads to the
/// final, whose places are for players.
void EnterStandIns(Call& call, const Race& race) {
    if (race.number + 1 >= FINAL_RACE || IsClosed(call, race.GetId(), race.Key())) return;
    for (const int64_t user_id : GetStandInUserIds(call.store)) {
        std::optional<Player> other;
        Player& player = PlayerOf(call, user_id, other);
        const Json::Map key{{"compe_id", race.GetId()}, {"window", race.Key()}};
        if (!player.FindRow(STANDINGS, key))
            STANDINGS_TABLE.Put(call, player, race.GetId(), race.Key(),
                                {{"score", ScoreOf(player, race)}, {"unfought", 1}});
    }
}

// The list

bool IsAdministrator(Player& player) {
    return !player.GetRows(ADMINISTRATORS).empty();
}

Json MakeEntry(Call& call, const Race& race) {
    Player& player = call.GetPlayer();
    const int score = ScoreOf(player, race);
    const std::vector<Json> standings = RankedStandings(call, race.GetId(), race.Key());
    const Json info = Json::MakeObject({{"rank_no", PlaceOf(standings, player.GetUserId())},
                                        {"rank_border", BorderAfter(call.catalog, race)},
                                        {"rating", race.IsRated() ? score : 0},
                                        {"point", race.IsRated() ? 0 : score}});
    const bool administers = race.number == FINAL_RACE && IsAdministrator(player);
    return Json::MakeObject({{"compe_id", race.GetId()},
                             {"compe_status_type", ToInt(eCompeStatusType::Open)},
                             {"compe_result_flg", ToInt(eCompeResultFlg::None)},
                             {"user_info", info},
                             {"user_type", administers ? USER_TYPE_ADMINISTRATOR : USER_TYPE_PLAYER}});
}

// Battles

/// The rating's move for a place among `players`: as much up for the first as down for the last.
int RatingMove(int place, int players) {
    if (players < 2) return 0;
    return static_cast<int>(std::lround(RATING_STEP * (players + 1 - 2 * place) / (players - 1)));
}

/// What a place among the battle's players moves a standing of the race by; one who left never gains.
int MoveOf(const Race& race, const Judge::Place& place) {
    const int move = race.IsRated() ? RatingMove(place.place, place.among)
                                    : race.row["gain_point" + std::to_string(place.place)].AsInt32();
    return place.left ? std::min(0, move) : move;
}

/// A decided battle's result for the caller: what its place pays, its standing as the decision wrote it and the
/// point rewards it reached. One who left gains nothing and loses what its place loses. A battle of one member, not
/// decided yet, or of a window closed before it was decided counts for nothing.
void Settle(Call& call, const Race& race, const Judge::Ending& ending) {
    Player& player = call.GetPlayer();
    const Json user = player.GetUserData();
    const int place_now = PlaceOf(RankedStandings(call, race.GetId(), race.Key()), player.GetUserId());
    const Judge::Outcome& outcome = ending.outcome;
    const Judge::Place* own = outcome.Find(player.GetUserId());
    const Judge::Written* written = WrittenFor(ending, player.GetUserId());
    if (ending.verdict != Judge::Ending::Verdict::Decided || !outcome.Counts() || !own || !own->counts || !written ||
        !written->counted) {
        const int score = ScoreOf(player, race);
        SetEndAnswer(call, user, 0, place_now, place_now, score, score, 0, 0, Json::MakeArray());
        call.SetResult("point_reward", Json::MakeArray());
        return;
    }

    const std::string p = std::to_string(own->place);
    // One who left, or a battle over sooner than it could have been fought, pays nothing.
    const bool paid = !own->left && outcome.pays;
    const int gold = !paid ? 0 : std::max(0, race.row["gain_gold" + p].AsInt32());
    const int exp = !paid ? 0 : std::max(0, race.row["gain_player_exp" + p].AsInt32());
    if (gold > 0)
        player.Grant(Json::MakeObject({{"item_kind", ToInt(eItemKind::Gold)}, {"item_id", 0}, {"item_amount", gold}}));
    if (exp > 0) AddExperience(call, exp);

    Json rewards = !paid ? Json::MakeArray()
                         : GrantGameRewards(call, race.row["game_reward_target_id" + p].AsInt64(), written->after);
    SetEndAnswer(call, user, 0, written->pre_place, place_now, written->before, written->after, gold, exp,
                 std::move(rewards), BorderAfter(call.catalog, race));
    const int64_t point_target = race.IsRated() ? 0 : race.row["point_reward_target_id"].AsInt64();
    call.SetResult("point_reward", PayPointRewards(call, point_target, written->before, written->after));

    const Json progress = player.FindRow(USER_COMPE, {{"compe_id", race.GetId()}}).value_or(Json());
    player.Put(USER_COMPE, {{"compe_id", race.GetId()}},
               {{"finished_times", progress["finished_times"].AsInt32() + 1},
                {"rank_no", place_now},
                {"rating", race.IsRated() ? written->after : 0},
                {"total_point", race.IsRated() ? 0 : written->after}});
}

/// The fee of a row, as an item to take; none when the row has none.
std::optional<Json> FeeOf(const Json& row) {
    if (row["fee_item_kind"].AsInt32() == 0 || row["fee_item_amount"].AsInt32() <= 0) return std::nullopt;
    return Json::MakeObject({{"item_kind", row["fee_item_kind"]},
                             {"item_id", row["fee_item_id"]},
                             {"item_amount", row["fee_item_amount"]}});
}

bool HasQualified(Player& player, const Race& race) {
    if (race.number <= 1) return true;
    const auto reg = player.FindRow(USER_COMPE_REG, {{"compe_type_id", race.row["compe_type_id"]}});
    return reg && (*reg)["join_qual_compe_race" + std::to_string(race.number - 1)].AsInt32() == 1;
}

/// The final of a convention that runs now.
std::optional<Race> FindRunningFinal(Call& call) {
    for (const Json& type : call.catalog.GetRows(MASTER_COMPE_TYPE)) {
        std::optional<Race> race = FindRunningRace(call, type["id"].AsInt64());
        if (race && race->number == FINAL_RACE) return race;
    }
    return std::nullopt;
}

/// The race of a qualifier's battle that the player started, as its row keeps it.
std::optional<Race> RaceOfStarted(Call& call, const Json& started) {
    const Json row = FindById(call.catalog, MASTER_COMPE, started["compe_id"].AsInt64());
    if (row.IsNull()) return std::nullopt;
    return RaceOfKey(call.catalog, row, started["window"].AsString());
}

/// The player's qualifier battles that the others' ends have decided since: each counts now, as its end would have.
/// The home also ends those that a game which has gone left open.
void SettleReported(Call& call, bool closes_left_open) {
    SettleReportedBattles(
        call, {eIngameType::Compe},
        [&](const Json& reported, const Judge::Ending& ending) {
            if (const std::optional<Race> race = RaceOfStarted(call, reported)) Settle(call, *race, ending);
        },
        closes_left_open);
}

/// Counts a final's battle for the caller once it is decided; until then the answer tells the standing as it is.
void SettleFinal(Call& call, const Race& race, int64_t room_id, int64_t battle_id, const Judge::Ending& ending) {
    const bool decided = ending.verdict == Judge::Ending::Verdict::Decided;
    if (decided) call.GetPlayer().Insert(FINAL_ENDS, {{"room_id", room_id}});
    Settle(call, race, ending);
    if (decided) Judge::MarkSettled(call, battle_id);
}

/// A final's battle is started by no request: its members are the players whom the realtime server saw in the room's
/// battle slots when its host started it, each of whom ends it once, and it counts in the running final.
void EndFinalBattle(Call& call, const EndRequest& request) {
    using enum eIngameEndCode;
    if (request.code == ToInt(Destruction)) throw REFUSED;
    const Json room = call.FindRoom(request.room_id);
    const Json* fighters = room.IsObject() ? room.Find("final_battle_members") : nullptr;
    if (!fighters || !fighters->IsArray()) throw REFUSED;
    Player& player = call.GetPlayer();
    const int64_t client_id = GetInteger(call.params, "client_id");
    const bool fought = std::ranges::any_of(fighters->Items(), [&](const Json& fighter) {
        return fighter["user_id"].AsInt64() == player.GetUserId() && fighter["client_id"].AsInt64() == client_id;
    });
    if (!fought || player.FindRow(FINAL_ENDS, {{"room_id", request.room_id}})) throw REFUSED;

    CloseDueWindows(call);
    // Only a player who went through the second qualifier has a place in the final.
    const std::optional<Race> race = FindRunningFinal(call);
    if (!race || !HasQualified(player, *race)) throw REFUSED;
    const Json battle = Json::MakeObject({{"member_user_ids", AccountsOf(*fighters)}});
    std::optional<Judge::Places> report;
    if (request.code == ToInt(RankStadiumEnd)) {
        ReadOwnPlace(call, *request.result, battle);
        report = Judge::ReadPlaces(*request.result);
    }
    const int64_t battle_id = Judge::JoinAsFought(call, request.room_id, battle["member_user_ids"], room);
    Judge::Ending ending = Judge::End(call, battle_id, report, room);
    WriteStandings(call, ending);
    if (ending.verdict == Judge::Ending::Verdict::Awaited) {
        call.SetCode(NOT_DECIDED_YET);
        call.AwaitOthers(battle_id, request.room_id);
    }
    SettleFinal(call, *race, request.room_id, battle_id, ending);
}

/// The final's battles that the player has left, having given up or closed its game, or whose end it was told before
/// they were decided: each counts once decided, at the place that the reports in gave it. No end of its own is taken
/// for a closed game, which may have closed after the fight was over. The answer of the call is not theirs.
void SettleLeftFinals(Call& call) {
    const std::vector<Judge::Unsettled> unsettled = Judge::FindUnsettled(call, eIngameType::Compe);
    const std::optional<Race> race = unsettled.empty() ? std::nullopt : FindRunningFinal(call);
    if (!race || !HasQualified(call.GetPlayer(), *race)) return;
    const int64_t user_id = call.GetPlayer().GetUserId();
    for (const Judge::Unsettled& battle : unsettled) {
        if (!battle.is_final || call.GetPlayer().FindRow(FINAL_ENDS, {{"room_id", battle.room_id}})) continue;
        // One still in the battle's room ends it from there.
        const Json room = call.FindRoom(battle.room_id);
        if (room.IsObject() && std::ranges::any_of(room["members"].Items(), [&](const Json& member) {
                return member["user_id"].AsInt64() == user_id;
            }))
            continue;
        Judge::Ending ending = Judge::Look(call, battle.battle_id, room);
        if (ending.verdict != Judge::Ending::Verdict::Decided || (ending.battle && !ending.battle->outcome)) continue;
        WriteStandings(call, ending);
        SettleFinal(call, *race, battle.room_id, battle.battle_id, ending);
    }
    call.reply.Remove("result");
}

} // namespace

void Api::WriteConventionStandings(Call& call, Judge::Battle& battle, const std::vector<Judge::Place>& places) {
    const bool counts = battle.outcome ? battle.outcome->Counts() : battle.Members().size() >= 2;
    const std::optional<Race> final = battle.is_final ? FindRunningFinal(call) : std::nullopt;
    struct Member {
        Judge::Place place;
        Race race;
    };
    // Every member's place before the battle comes first, so that none is told a place that another's move made.
    std::vector<Member> members;
    for (const Judge::Place& place : places) {
        std::optional<Race> race;
        if (battle.is_final) {
            std::optional<Player> other;
            if (final && HasQualified(PlayerOf(call, place.user_id, other), *final)) race = final;
        } else if (const std::optional<Json> started = FindMembersOpenBattle(call, place.user_id, battle.id)) {
            race = RaceOfStarted(call, *started);
        }
        if (!race || !counts || !place.counts || IsClosed(call, race->GetId(), race->Key())) continue;
        battle.written[place.user_id].pre_place =
            PlaceOf(RankedStandings(call, race->GetId(), race->Key()), place.user_id);
        members.push_back({place, std::move(*race)});
    }
    for (const auto& [place, race] : members) {
        std::optional<Player> other;
        Player& player = PlayerOf(call, place.user_id, other);
        Judge::Written& written = battle.written[place.user_id];
        written.counted = true;
        written.before = ScoreOf(player, race);
        written.after = std::max(0, written.before + MoveOf(race, place));
        Json::Map columns = ScoreColumns(written.before, written.after);
        columns.emplace_back("unfought", 0);
        STANDINGS_TABLE.Put(call, player, race.GetId(), race.Key(), columns);
    }
}

bool Api::MayEnterQualifier(Store& store, Catalog& catalog, DateTime now, int64_t user_id, int compe_race_id,
                            eRankingMethod ranking_method) {
    const Json no_params = Json::MakeObject();
    Call call(no_params, store, catalog, now);
    call.ActFor(user_id);
    for (const Json& type : catalog.GetRows(MASTER_COMPE_TYPE)) {
        const std::optional<Race> race = FindRunningRace(call, type["id"].AsInt64());
        if (!race || race->number >= FINAL_RACE) continue;
        const bool is_asked_for =
            compe_race_id == 0 || (race->race["id"].AsInt32() == compe_race_id &&
                                   race->race["ranking_method"].AsInt32() == ToInt(ranking_method));
        if (is_asked_for && HasQualified(call.GetPlayer(), *race)) return true;
    }
    return false;
}

void Api::MarkConventionAdministrator(Store& store, int64_t user_id) {
    if (store.GetRows(user_id, ADMINISTRATORS).empty()) store.AddRow(user_id, ADMINISTRATORS, Json::MakeObject());
}

bool Api::MayPlayFinal(Store& store, Catalog& catalog, DateTime now, int64_t user_id) {
    if (!store.FindAccount(user_id)) return false;
    const Json no_params = Json::MakeObject();
    Call call(no_params, store, catalog, now);
    call.ActFor(user_id);
    const std::optional<Race> race = FindRunningFinal(call);
    return race && HasQualified(call.GetPlayer(), *race);
}

bool Api::MayHostFinal(Store& store, Catalog& catalog, DateTime now, int64_t user_id) {
    if (!store.FindAccount(user_id)) return false;
    const Json no_params = Json::MakeObject();
    Call call(no_params, store, catalog, now);
    call.ActFor(user_id);
    return IsAdministrator(call.GetPlayer()) && FindRunningFinal(call).has_value();
}

void Api::SettleConventionBattles(Call& call) {
    SettleLeftFinals(call);
    SettleReported(call, true);
}

void Api::CompeList(Call& call) {
    CloseDueWindows(call);
    SettleConventionBattles(call);
    Json list = Json::MakeArray();
    for (const Json& type : call.catalog.GetRows(MASTER_COMPE_TYPE)) {
        if (const std::optional<Race> race = FindRunningRace(call, type["id"].AsInt64())) {
            EnterStandIns(call, *race);
            list.Append(MakeEntry(call, *race));
        }
    }
    call.SetResult("compe_list", std::move(list));
}

void Api::CompeRankingList(Call& call) {
    const int64_t type_id = GetInteger(call.params, "compe_type_id");
    const int64_t race_id = GetInteger(call.params, "compe_race_id");
    const int64_t league_id = GetInteger(call.params, "compe_league_type_id");
    const int view = GetIntegerBetween(call.params, "ranking_extract_type", ToInt(eRankingExtractType::Type1),
                                       ToInt(eRankingExtractType::Type3));
    CloseDueWindows(call);
    const Json::List& rows = call.catalog.GetRows(MASTER_COMPE);
    const auto row = std::ranges::find_if(rows, [&](const Json& each) {
        return each["compe_type_id"].AsInt64() == type_id && each["compe_race_id"].AsInt64() == race_id &&
               each["compe_league_type_id"].AsInt64() == league_id;
    });
    if (row == rows.end()) throw REFUSED;

    const Race race = RaceAt(call.catalog, *row, call.now);
    const std::vector<Json> standings = RankedStandings(call, race.GetId(), race.Key());
    Json list = Json::MakeArray();
    for (const int i : PickRankingEntries(call, standings, view, RANKING_TOP, RANKING_AROUND)) {
        const int score = standings[i]["score"].AsInt32();
        list.Append(MakeRankingSummary(call, standings[i]["user_id"].AsInt64(), i + 1, 0, race.IsRated() ? score : 0,
                                       race.IsRated() ? 0 : score));
    }
    call.SetResult("user_list", std::move(list));
}

void Api::CompeStart(Call& call) {
    const int64_t client_id = GetInteger(call.params, "client_id");
    const int64_t room_id = GetInteger(call.params, "room_id");
    const int64_t compe_id = GetInteger(call.params, "compe_id");
    if (!call.params["setting_param"].IsObject()) throw Refusal{BAD_REQUEST};
    CloseDueWindows(call);
    SettleReported(call, false);

    Player& player = call.GetPlayer();
    if (FindOpenBattle(player, eIngameType::Compe)) throw BATTLE_LEFT_OPEN;
    const Json row = FindById(call.catalog, MASTER_COMPE, compe_id);
    const std::optional<Race> race =
        row.IsNull() ? std::nullopt : FindRunningRace(call, row["compe_type_id"].AsInt64());
    // The final is fought in the rooms of its administrators, and no battle of it is started here.
    if (!race || race->GetId() != compe_id || race->number >= FINAL_RACE) throw REFUSED;
    if (!HasQualified(player, *race)) throw REFUSED;
    const Json room = FindOwnRoom(call, room_id, client_id, eIngameType::Compe);
    if (const std::optional<Json> fee = FeeOf(row); fee && !player.Take(*fee)) throw REFUSED;

    player.Insert(OPEN_BATTLES, {{"ingame_type", ToInt(eIngameType::Compe)},
                                 {"client_id", client_id},
                                 {"room_id", room_id},
                                 {"compe_id", compe_id},
                                 {"window", race->Key()},
                                 {"setting_param", call.params["setting_param"]},
                                 {"member_user_ids", MemberUserIds(room)},
                                 {"battle_id", Judge::Join(call, eIngameType::Compe, room_id, MemberUserIds(room))}});
    const Json progress = player.FindRow(USER_COMPE, {{"compe_id", compe_id}}).value_or(Json());
    player.Put(USER_COMPE, {{"compe_id", compe_id}},
               {{"compe_type_id", row["compe_type_id"]},
                {"compe_race_id", row["compe_race_id"]},
                {"executed_times", progress["executed_times"].AsInt32() + 1}});
}

void Api::CompeEnd(Call& call) {
    const EndRequest request = ReadEndRequest(call);
    GetList(*request.result, "user_list");
    using enum eIngameEndCode;

    Player& player = call.GetPlayer();
    const std::optional<Json> open = FindStartedBattle(player, eIngameType::Compe, request.room_id);
    if (!open) return EndFinalBattle(call, request);
    // Closing a battle left open needs no room: the game that knew it is gone.
    if (request.code != ToInt(Destruction) && (*open)["room_id"].AsInt64() != request.room_id) throw REFUSED;
    // A battle given up or left open ends as the place that the others saw it take, or the last.
    const Json row = FindById(call.catalog, MASTER_COMPE, (*open)["compe_id"].AsInt64());
    if (row.IsNull()) throw REFUSED;
    const Race race = RaceOfKey(call.catalog, row, (*open)["window"].AsString());
    const Judge::Ending ending = EndOpenBattle(call, *open, request);
    CloseDueWindows(call);
    Settle(call, race, ending);
    if (ending.verdict == Judge::Ending::Verdict::Decided && open->Find("battle_id"))
        Judge::MarkSettled(call, (*open)["battle_id"].AsInt64());
}
