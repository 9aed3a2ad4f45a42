/*
 * Takes a ranked battle from the row of its start to the standings and the pay, for the two modes
 * that share these steps. An end checks the client's report, hands it to the judge and writes what
 * was decided to the standings; the battle's row is then deleted, or waits among the reported
 * battles until a settling pass finds it decided. A player's own end, a settling pass and the look
 * for due battles may each be the one that writes a battle's standings, so the battle itself keeps
 * whom it has written, and nobody is counted twice. Standings are stored under keys that begin
 * with ranking and cycle, and get their places only when sorted in memory. The remaining helpers
 * pay rewards by target id and build the answers.
 */
#include "server/api/Ranked.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "base/Enum.h"
#include "base/Random.h"
#include "base/Text.h"
#include "schema/AppTableNameDef.h"
#include "server/Store.h"
#include "server/api/Call.h"
#include "server/api/Winnings.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace Api {

namespace {

// FindOwnRoom throws this one refusal both for a room that does not fit and for a caller who is
// not in it, so the reply does not tell which it was.
constexpr Refusal REFUSED{AppHttpResult::eCode::E1401};

} // namespace

// Scans the table from its start and returns a copy of the first match. Unlike GrantRows it does
// not look at delete_flg, so a row with that flag set is found as well.
Json FindById(Catalog& catalog, const std::string& table, int64_t id) {
    const Json::List& rows = catalog.GetRows(table);
    const auto found = std::ranges::find_if(rows, [&](const Json& row) { return row["id"].AsInt64() == id; });
    return found == rows.end() ? Json() : *found;
}

// For another player the reference points into `other`, which must outlive its use; a second call
// with the same optional destroys the player that the first one returned.
Player& PlayerOf(Call& call, int64_t user_id, std::optional<Player>& other) {
    if (user_id == call.GetPlayer().GetUserId()) return call.GetPlayer();
    return other.emplace(call.store, user_id, call.now);
}

std::optional<Json> FindOpenBattle(Player& player, eIngameType kind) {
    return player.FindRow(OPEN_BATTLES, {{"ingame_type", ToInt(kind)}});
}

// With room 7 open and room 5 reported, asking for 5 gives the reported row, and asking for 7 the
// open one. Asking for 9 gives the open one too, so a caller that needs the very room must compare
// the row's room_id itself.
std::optional<Json> FindStartedBattle(Player& player, eIngameType kind, int64_t room_id) {
    // An end asked again for a battle that awaits the others comes after its player may have started the next.
    std::optional<Json> open = FindOpenBattle(player, kind);
    if (open && (*open)["room_id"].AsInt64() == room_id) return open;
    if (std::optional<Json> reported =
            player.FindRow(REPORTED_BATTLES, {{"ingame_type", ToInt(kind)}, {"room_id", room_id}}))
        return reported;
    return open;
}

Json FindOwnRoom(Call& call, int64_t room_id, int64_t client_id, eIngameType kind) {
    const Json room = call.FindRoom(room_id);
    // A ranked battle is fought only in a room that the matching made for its kind: no host picks its opponents.
    if (!room.IsObject() || room["ingame_type"].AsInt32() != ToInt(kind) || !room["made_by_matching"].AsBool())
        throw REFUSED;
    const Json* members = room.Find("members");
    // Both ids must match in the same member entry: the caller's account with another connection's
    // client id is refused. A room without a member list counts as one without the caller.
    const bool is_member =
        members && members->IsArray() && std::ranges::any_of(members->Items(), [&](const Json& m) {
            return m["client_id"].AsInt64() == client_id && m["user_id"].AsInt64() == call.GetPlayer().GetUserId();
        });
    if (!is_member) throw REFUSED;
    return room;
}

// With members 11 and 12 and caller 11, the entries 11 at place 1, 12 at place 0 and 0 at place 2
// pass and give 1. Listing 11 twice, or 12 at place 1 as well, refuses the call. A caller who is
// not listed gets 0, like one listed without a place.
int ReadOwnPlace(Call& call, const Json& result, const Json& battle) {
    std::set<int64_t> members;
    // The members come from the battle's own row, not from the room as it is now, so one who has
    // left the room since may still be reported.
    for (const Json& member : battle["member_user_ids"].Items()) members.insert(member.AsInt64());
    std::set<int64_t> seen_users;
    std::set<int> seen_places;
    int own = 0;
    const Json::List& users = GetList(result, "user_list");
    if (users.size() > BATTLE_MEMBER_MAX) throw Refusal{BAD_REQUEST};
    for (const Json& user : users) {
        if (!user.IsObject()) throw Refusal{BAD_REQUEST};
        const int64_t user_id = GetInteger(user, "user_id");
        // Read only for the check that comes with reading it; the value is not used.
        GetInteger(user, "client_id");
        const int place = GetIntegerBetween(user, "result_rank", 0, BATTLE_MEMBER_MAX);
        // Id 0 skips both tests, so several entries may carry it.
        if (user_id != 0 && (!members.contains(user_id) || !seen_users.insert(user_id).second))
            throw Refusal{BAD_REQUEST};
        if (place > 0 && !seen_places.insert(place).second) throw Refusal{BAD_REQUEST};
        if (user_id == call.GetPlayer().GetUserId()) own = place;
    }
    return own;
}

void GrantRows(Player& player, Catalog& catalog, const std::string& table, int64_t target_id,
               const std::function<bool(const Json&)>& takes, const GiveReward& give) {
    // An id of zero or below means that there is no reward, so rows that themselves hold target 0
    // are never handed out.
    if (target_id <= 0) return;
    for (const Json& row : catalog.GetRows(table)) {
        if (row["target_id"].AsInt64() != target_id || row["delete_flg"].AsInt32() != 0 || (takes && !takes(row)))
            continue;
        // An empty `give` grants the row directly; one that is set takes over the whole delivery,
        // and nothing is granted here beside it.
        give ? give(player, row) : player.Grant(row);
    }
}

// The range leaves out `before` and takes in `after`: from 90 to 200, thresholds 100 and 200 pay,
// while 90 and 300 do not. Points that stay or fall pay nothing. Nothing is recorded here, so
// `before` must be a value up to which the thresholds have been dealt with already.
Json PayPointRewards(Call& call, int64_t point_reward_target_id, int before, int after) {
    Json reached = Json::MakeArray();
    if (point_reward_target_id <= 0) return reached;
    for (const Json& reward : call.catalog.GetRows(MASTER_POINT_REWARD)) {
        if (reward["target_id"].AsInt64() != point_reward_target_id || reward["delete_flg"].AsInt32() != 0) continue;
        const int threshold = reward["thresh_point"].AsInt32();
        if (threshold <= before || threshold > after) continue;
        call.GetPlayer().Grant(reward);
        reached.Append(Json::MakeObject({{"point_reward_id", reward["id"]}}));
    }
    return reached;
}

// With bounds 1, 3 and 10, place 1 takes the rows of 1, places 2 and 3 those of 3, places 4 to 10
// those of 10, and place 11 nothing. A place of 0, as PlaceOf gives for no standing, is paid
// nothing.
void PayRankRewards(Player& player, Catalog& catalog, int64_t rank_reward_target_id, int place,
                    const GiveReward& give) {
    if (rank_reward_target_id <= 0 || place < 1) return;
    std::vector<int> bounds;
    for (const Json& reward : catalog.GetRows(MASTER_RANK_REWARD)) {
        if (reward["target_id"].AsInt64() == rank_reward_target_id) bounds.push_back(reward["rank_no"].AsInt32());
    }
    // The table's rows may come in any order, and lower_bound needs them sorted. Several rows with
    // the same bound are fine: the duplicates do not change which bound is found.
    std::ranges::sort(bounds);
    const auto bound = std::ranges::lower_bound(bounds, place);
    if (bound == bounds.end()) return;
    GrantRows(
        player, catalog, MASTER_RANK_REWARD, rank_reward_target_id,
        [&](const Json& reward) { return reward["rank_no"].AsInt32() == *bound; }, give);
}

namespace {

/// Marks, by the kind of their keys, the tables whose standings all have them.
constexpr char KEYED_STANDINGS[] = "keyed_standings";

/// What the keys of a ranking's cycle begin with.
std::string GetCyclePrefix(int64_t ranking, const std::string& cycle) {
    // The closing line break keeps one cycle from matching another that merely begins alike:
    // without it, the prefix for cycle "1" would also take in the keys of cycle "12".
    return std::to_string(ranking) + "\n" + cycle + "\n";
}

} // namespace

// The kind is built from the member m_table, because the argument has been moved from by then.
// Members are initialized in the order of their declaration, so m_table must stay declared before
// m_kind.
StandingsTable::StandingsTable(std::string table, std::string ranking_column, std::string cycle_column)
    : m_table(std::move(table)),
      m_ranking_column(std::move(ranking_column)),
      m_cycle_column(std::move(cycle_column)),
      m_kind(m_table + "_by_cycle") {}

// Walks every standing of the table, which is costly, so a claim under the table's kind lets it
// happen once. Read and ListCycles call it first, since both find standings by key alone and would
// miss rows that have none.
void StandingsTable::KeyOlderStandings(Store& store) const {
    if (store.IsClaimed(KEYED_STANDINGS, m_kind)) return;
    store.Claim(KEYED_STANDINGS, m_kind);
    // A player may hold standings in many cycles; the set has the rows of each owner walked once
    // rather than once for every standing.
    std::set<int64_t> owners;
    for (const auto& [owner, row] : store.GetAllRows(m_table)) owners.insert(owner);
    for (const int64_t owner : owners) {
        for (const Json& row : store.GetRows(owner, m_table)) {
            const std::string prefix = GetCyclePrefix(row[m_ranking_column].AsInt64(), row[m_cycle_column].AsString());
            store.KeyRow(m_kind, prefix + std::to_string(owner), row["id"].AsInt64());
        }
    }
}

std::vector<Json> StandingsTable::Read(Call& call, int64_t ranking, const std::string& cycle) const {
    KeyOlderStandings(call.store);
    std::vector<Json> standings;
    for (auto& [user_id, row] : call.store.GetKeyedRows(m_kind, GetCyclePrefix(ranking, cycle))) {
        // PlaceOf and SortStandings read the user id from the row itself, so the owner is put into
        // it here.
        row.Set("user_id", user_id);
        standings.push_back(std::move(row));
    }
    return standings;
}

void StandingsTable::Put(Call& call, Player& player, int64_t ranking, const std::string& cycle,
                         const Json::Map& values) const {
    const Json::Map key{{m_ranking_column, ranking}, {m_cycle_column, cycle}};
    player.Put(m_table, key, values);
    // A new row has its id only once it is stored, so the row is read back after the Put. The call
    // to value() throws if it cannot be found.
    const int64_t id = player.FindRow(m_table, key).value()["id"].AsInt64();
    // The key has the same form as in KeyOlderStandings, so a standing gets the same key whichever
    // of the two writes it.
    call.store.KeyRow(m_kind, GetCyclePrefix(ranking, cycle) + std::to_string(player.GetUserId()), id);
}

// Relies on the keys being ordered byte by byte. The result follows that order, not the numbers:
// ranking 10 comes before ranking 2.
std::vector<std::pair<int64_t, std::string>> StandingsTable::ListCycles(Call& call) const {
    KeyOlderStandings(call.store);
    std::vector<std::pair<int64_t, std::string>> cycles;
    // A look finds the first key of the next cycle, which the ends of the cycle's prefix skip to.
    std::string from;
    while (const std::optional<std::string> key = call.store.FindFirstKey(m_kind, from)) {
        // In the key "3\n12\n77" the breaks are at 1 and 4, which gives ranking 3 and cycle "12".
        // The next look then starts at "3\n12" followed by the character after a line break, past
        // every user of that cycle.
        const size_t ranking_end = key->find('\n');
        const size_t cycle_end = key->find('\n', ranking_end + 1);
        // Cutting before the check below does no harm: when no line break was found, substr takes
        // the whole key, and the check then throws.
        const std::optional<int64_t> ranking = ParseInt64(key->substr(0, ranking_end));
        if (ranking_end == std::string::npos || cycle_end == std::string::npos || !ranking)
            throw std::runtime_error("a key of " + m_kind + " is not one of a standing: " + *key);
        cycles.emplace_back(*ranking, key->substr(ranking_end + 1, cycle_end - ranking_end - 1));
        // What comes after every key that begins with the cycle's prefix, which ends in a line break.
        from = key->substr(0, cycle_end) + static_cast<char>('\n' + 1);
    }
    return cycles;
}

/// Set on a standing whose last move took its score down: a player who gave up or lost its way to a score stands
/// below the one who won its way there, who may have reached it later, as the one it beat.
const std::string FELL = "fell";

// The user id as the last criterion leaves no two players tied, so everyone who reads the same
// standings sees the same places.
void SortStandings(std::vector<Json>& standings) {
    std::ranges::stable_sort(standings, [](const Json& a, const Json& b) {
        if (a["score"].AsInt64() != b["score"].AsInt64()) return a["score"].AsInt64() > b["score"].AsInt64();
        if (a[FELL].AsInt32() != b[FELL].AsInt32()) return a[FELL].AsInt32() < b[FELL].AsInt32();
        // The dates are compared as text, which is the order of time only while they are written
        // at a fixed width with the largest unit first.
        if (a["update_date"].AsString() != b["update_date"].AsString())
            return a["update_date"].AsString() < b["update_date"].AsString();
        return a["user_id"].AsInt64() < b["user_id"].AsInt64();
    });
}

// From 100 to 80 gives score 80 and a fallen mark of 1, from 80 to 120 gives 120 and 0, and from
// 80 to 80 gives the score alone, so that the update does not touch the mark.
Json::Map ScoreColumns(int before, int after) {
    Json::Map columns = {{"score", after}};
    if (after != before) columns.emplace_back(FELL, after < before ? 1 : 0);
    return columns;
}

// The place is just the position in the list, so the standings must have been through
// SortStandings. Players with equal scores still get different places.
int PlaceOf(const std::vector<Json>& standings, int64_t user_id) {
    const auto found =
        std::ranges::find_if(standings, [&](const Json& row) { return row["user_id"].AsInt64() == user_id; });
    return found == standings.end() ? 0 : static_cast<int>(found - standings.begin()) + 1;
}

std::vector<int> PickRankingEntries(Call& call, const std::vector<Json>& standings, int view, int top, int around) {
    const int64_t own_id = call.GetPlayer().GetUserId();
    const int own_place = PlaceOf(standings, own_id);
    int first = 0;
    int last = std::min<int>(standings.size(), top);
    // With own place 10 and `around` 3, the indexes 6 to 12 are taken, which are places 7 to 13;
    // both ends are cut to the list. A caller without a standing gets the top instead.
    if (view == ToInt(eRankingExtractType::Type2) && own_place > 0) {
        first = std::max(0, own_place - 1 - around);
        last = std::min<int>(standings.size(), own_place + around);
    }
    // Indexes are returned rather than rows, so that the true place, index plus one, survives the
    // leaving out of players whom the caller does not follow.
    std::vector<int> picked;
    for (int i = first; i < last; ++i) {
        const int64_t user_id = standings[i]["user_id"].AsInt64();
        if (view == ToInt(eRankingExtractType::Type3) && user_id != own_id &&
            !call.GetPlayer().FindRow(USER_FOLLOW, {{"follow_user_id", user_id}}))
            continue;
        picked.push_back(i);
    }
    return picked;
}

EndRequest ReadEndRequest(Call& call) {
    const int64_t code = GetInteger(call.params, "ingame_end_code");
    GetInteger(call.params, "client_id");
    const int64_t room_id = GetInteger(call.params, "room_id");
    const Json& result = call.params["result_param"];
    if (!result.IsObject()) throw Refusal{BAD_REQUEST};
    GetInteger(result, "is_no_damage");
    for (const Json& chara : GetList(result, "chara_list")) {
        if (!chara.IsObject()) throw Refusal{BAD_REQUEST};
    }
    using enum eIngameEndCode;
    // Of the three accepted codes only RankStadiumEnd brings a report of places; EndOpenBattle
    // ends the battle without one for the other two.
    if (code != ToInt(RankStadiumEnd) && code != ToInt(GiveUp) && code != ToInt(Destruction))
        throw Refusal{BAD_REQUEST};
    // The result is a pointer into the call's parameters, so the request must not outlive them.
    return {code, room_id, &result};
}

// Members with the ids 5, 0, 5 and 8 give the list 5, 8, in the order in which each was first
// seen.
Json AccountsOf(const Json& members) {
    std::set<int64_t> seen;
    Json ids = Json::MakeArray();
    for (const Json& member : members.Items()) {
        const int64_t user_id = member["user_id"].AsInt64();
        if (user_id != 0 && seen.insert(user_id).second) ids.Append(user_id);
    }
    return ids;
}

Json MemberUserIds(const Json& room) {
    return AccountsOf(room["members"]);
}

Judge::Ending EndOpenBattle(Call& call, const Json& open, const EndRequest& request, bool quietly) {
    const bool played = request.code == ToInt(eIngameEndCode::RankStadiumEnd);
    std::optional<Judge::Places> report;
    if (played) {
        // Called for its checks, not for the place it returns. It comes before the judge reads the
        // places, so that a report naming strangers or giving a place twice refuses the call
        // before anything is stored.
        ReadOwnPlace(call, *request.result, open);
        report = Judge::ReadPlaces(*request.result);
    }
    const int64_t room_id = open["room_id"].AsInt64();
    const Json room = call.FindRoom(room_id);
    // A row without a battle id has nothing for the judge to look up; its ending carries no
    // battle, and WriteStandings then does nothing.
    const bool judged = open.Find("battle_id") != nullptr;
    Judge::Ending ending = judged ? Judge::End(call, open["battle_id"].AsInt64(), report, room) : Judge::Ending{};
    WriteStandings(call, ending);
    Player& player = call.GetPlayer();
    // The mark set by the move below tells which table the row came from, so that the right one is
    // deleted and a battle ended again is not inserted a second time.
    const bool reported = open.Find("reported") != nullptr;
    if (ending.verdict == Judge::Ending::Verdict::Decided) {
        player.Delete(reported ? REPORTED_BATTLES : OPEN_BATTLES, open);
        return ending;
    }
    if (!reported) {
        // Its end is the server's now: the player's next battle does not wait for the others' silence.
        player.Delete(OPEN_BATTLES, open);
        Json::Map fields;
        for (const auto& [key, value] : open.Members()) {
            // The id is that of the row in the table it leaves, so it is not carried over. The
            // rest is, since the battle and room ids are what a later look finds the battle by.
            if (key != "id") fields.emplace_back(key, value);
        }
        fields.emplace_back("reported", true);
        player.Insert(REPORTED_BATTLES, fields);
    }
    if (!quietly) {
        call.SetCode(NOT_DECIDED_YET);
        call.AwaitOthers(open["battle_id"].AsInt64(), room_id);
    }
    return ending;
}

namespace {

/// A battle that the caller left open, as the judge has decided it since; none while it is undecided, which the
/// game's own next start closes, or its deadline decides.
std::optional<Judge::Ending> FindDecidedLeftOpen(Call& call, const Json& open) {
    if (!open.Find("battle_id")) return std::nullopt;
    // Only looks at the battle and hands in no end for the caller, unlike EndOpenBattle.
    Judge::Ending ending = Judge::Look(call, open["battle_id"].AsInt64(), call.FindRoom(open["room_id"].AsInt64()));
    if (!ending.battle || !ending.battle->outcome) return std::nullopt;
    WriteStandings(call, ending);
    // The row goes together with the finding, so the next look does not count the battle again.
    call.GetPlayer().Delete(OPEN_BATTLES, open);
    return ending;
}

} // namespace

void SettleReportedBattles(Call& call, std::initializer_list<eIngameType> kinds,
                           const std::function<void(const Json& reported, const Judge::Ending& ending)>& settle,
                           bool closes_left_open) {
    // The result stays null here. EndOpenBattle reads it only for a played battle, so this must
    // keep a code other than RankStadiumEnd.
    const EndRequest none{.code = ToInt(eIngameEndCode::Destruction)};
    const auto of_kinds = [&](const Json& row) {
        return std::ranges::find(kinds, static_cast<eIngameType>(row["ingame_type"].AsInt32())) != kinds.end();
    };
    bool settled = false;
    Player& player = call.GetPlayer();
    for (const std::string& table : {REPORTED_BATTLES, OPEN_BATTLES}) {
        if (table == OPEN_BATTLES && !closes_left_open) continue;
        for (const Json& started : player.GetRows(table)) {
            if (!of_kinds(started)) continue;
            // A battle that a closed game left open, and that the others have decided since, is counted where the
            // player looks, not at a later battle's start: no end of its own is taken, since its game may have
            // closed after the fight was over, and the reports in have placed it.
            const std::optional<Judge::Ending> ending =
                table == OPEN_BATTLES ? FindDecidedLeftOpen(call, started) : EndOpenBattle(call, started, none, true);
            // A battle still undecided is passed over, and its row stays for a later look.
            if (!ending || ending->verdict != Judge::Ending::Verdict::Decided) continue;
            settle(started, *ending);
            // Marked after `settle` has run. WriteStandings passes over members who are marked as
            // settled.
            if (started.Find("battle_id")) Judge::MarkSettled(call, started["battle_id"].AsInt64());
            settled = true;
        }
    }
    // Whatever `settle` put into the result is dropped as a whole, so a call must settle before it
    // sets any answer of its own.
    if (settled) call.reply.Remove("result");
}

// Reads the store directly, because the member need not be the caller. Both tables are searched,
// since the row moves from one to the other when its player ends before the battle is decided.
std::optional<Json> FindMembersOpenBattle(Call& call, int64_t user_id, int64_t battle_id) {
    for (const std::string& table : {OPEN_BATTLES, REPORTED_BATTLES}) {
        for (Json& open : call.store.GetRows(user_id, table)) {
            if (open["battle_id"].AsInt64() == battle_id) return std::move(open);
        }
    }
    return std::nullopt;
}

// May be called any number of times for one battle: once all its places are written, it returns
// without saving again. It changes the battle inside `ending`, which is where WrittenFor reads
// afterwards.
void WriteStandings(Call& call, Judge::Ending& ending) {
    if (!ending.battle) return;
    Judge::Battle& battle = *ending.battle;
    // A member whose end counted the battle has it in its standing already, as a battle kept from before the judge
    // wrote its members' standings has for those who ended it then.
    std::vector<Judge::Place> unwritten;
    for (const Judge::Place& place : ending.outcome.places) {
        if (!battle.written.contains(place.user_id) && !battle.IsSettled(place.user_id)) unwritten.push_back(place);
    }
    if (unwritten.empty()) return;
    if (battle.kind == eIngameType::Compe) {
        WriteConventionStandings(call, battle, unwritten);
    } else {
        WriteRankStadiumStandings(call, battle, unwritten);
    }
    // A member that the mode could not count in any standings has it written as counting for nothing.
    for (const Judge::Place& place : unwritten) battle.written.try_emplace(place.user_id);
    // Saved only after the mode has filled in what it wrote; without this the next ending of the
    // same battle would add the same places to the standings again.
    Judge::Save(call, battle);
}

// The pointer leads into the ending's own battle, so it is good only while that ending lives. Null
// covers both an ending without a battle and a member not written yet.
const Judge::Written* WrittenFor(const Judge::Ending& ending, int64_t user_id) {
    if (!ending.battle) return nullptr;
    const auto found = ending.battle->written.find(user_id);
    return found == ending.battle->written.end() ? nullptr : &found->second;
}

// First collects the undecided battles, then decides each that is due in a transaction of its own,
// so that one failure does not hold up the others. The result lists those decided and, with their
// messages, those that failed; a battle not due yet appears in neither.
DueBattles DecideDueBattles(Store& store, Catalog& catalog, DateTime now, const RoomSource& rooms) {
    const Json no_params = Json::MakeObject();
    DueBattles due;
    std::vector<int64_t> undecided;
    // Damage that the judge runs into takes the store out of service, as a call's does, and nothing more is decided.
    try {
        Call call(no_params, store, catalog, now, rooms);
        undecided = Judge::FindUndecided(call);
    } catch (const std::exception& error) {
        // Damage to the store ends the look with an empty result; any other error goes on to the
        // caller.
        if (store.TakesOutOfService(error, "the judge's look for the ranked battles due")) return due;
        throw;
    }
    for (const int64_t battle_id : undecided) {
        // Each battle has a call of its own, which acts for nobody: every member whose standing it writes is another
        // player.
        Call call(no_params, store, catalog, now, rooms);
        call.ActFor(Store::SERVER_ROWS);
        try {
            store.Transact([&] {
                std::optional<Judge::Battle> battle = Judge::DecideIfDue(call, battle_id);
                if (!battle) return;
                // The initializers run in order, so the outcome is copied out before the battle
                // that holds it is moved. Taking the battle first would read the outcome from a
                // moved-from object.
                Judge::Ending ending{.outcome = *battle->outcome, .battle = std::move(battle)};
                WriteStandings(call, ending);
                due.decided.push_back(battle_id);
            });
        } catch (const std::exception& error) {
            // The id is added inside the transaction, which may still fail after that, so it is
            // taken out again here. Otherwise one battle could be listed as both decided and
            // failed.
            std::erase(due.decided, battle_id);
            if (store.TakesOutOfService(error, "the judging of ranked battle " + std::to_string(battle_id))) break;
            due.failed.emplace_back(battle_id, error.what());
        }
    }
    return due;
}

// With a border of 8, moving from 9 to 8 is Up, 8 to 9 is Down, 3 to 1 is None, and a first place
// of 3 after 0 is Up. A border of 0 has no place within it, so it always gives None.
eWithinEffType WithinChange(int pre_place, int now_place, int border) {
    // No place yet is outside the border too.
    const auto within = [border](int place) { return place >= 1 && place <= border; };
    if (within(pre_place) == within(now_place)) return eWithinEffType::None;
    return within(now_place) ? eWithinEffType::Up : eWithinEffType::Down;
}

Json GrantGameRewards(Call& call, int64_t game_reward_target_id, int score_after) {
    Player& player = call.GetPlayer();
    Json rewards = Json::MakeArray();
    // The seed mixes player, score and time: player 2 at score 10 gives 2,000,006 plus 79,190 plus
    // the ticks. The arithmetic is unsigned, so a large sum wraps around without harm. The same
    // three values always give the same seed.
    Random random(static_cast<uint64_t>(player.GetUserId()) * 1'000'003 + static_cast<uint64_t>(score_after) * 7'919 +
                  static_cast<uint64_t>(call.now.Ticks()));
    for (const Json& reward : DrawGameRewards(call.catalog, game_reward_target_id, random)) {
        player.Grant(reward);
        rewards.Append(MakeGameReward(eIngameRewardType::Battle, reward));
    }
    return rewards;
}

// The gold, level and experience from before the battle are taken from `user_before`, so the
// caller must read that before it grants anything.
void SetEndAnswer(Call& call, const Json& user_before, int rank_grade, int pre_place, int now_place, int before,
                  int after, int gold, int exp, Json game_rewards, int border) {
    const Json answer = Json::MakeObject({{"rank_grade", rank_grade},
                                          {"pre_rank_no", pre_place},
                                          {"now_rank_no", now_place},
                                          {"pre_rank_total_point", before},
                                          {"now_rank_total_point", after},
                                          {"within_eff_type", ToInt(WithinChange(pre_place, now_place, border))},
                                          {"pre_gold_num", user_before["gold_num"]},
                                          {"acquired_gold_num", gold},
                                          {"pre_player_rank", user_before["player_level"]},
                                          {"pre_player_exp", user_before["player_exp"]},
                                          {"acquired_player_exp", exp},
                                          {"game_reward", std::move(game_rewards)}});
    // The values are set one by one, so that other keys which a mode has put into the result are
    // kept.
    for (const auto& [key, value] : answer.Members()) call.SetResult(key, value);
}

Json MakeRankingSummary(Call& call, int64_t user_id, int place, int rank_grade, int rating, int point) {
    Player other(call.store, user_id, call.now);
    const Json user = other.GetUserData();
    Json summary = Json::MakeObject({{"user_id", user_id}});
    for (const char* key : {"player_id", "player_name", "player_level", "rankname_id1", "rankname_id2", "rankname_id3"})
        summary.Set(key, user[key]);
    summary.Set("rank_grade", rank_grade);
    summary.Set("rank_no", place);
    summary.Set("rating", rating);
    summary.Set("point", point);

    // The two fighters of the player's current deck.
    const int deck = user["cur_deck_idx"].AsInt32();
    // Both fighters start at 0, which is what the entry shows for an empty slot or for one whose
    // character row is not found.
    for (const char* slot_key : {"chara_id", "chara_id2"}) summary.Set(slot_key, 0);
    for (const Json& slot : other.GetRows(USER_DECK_SET)) {
        if (slot["deck_idx"].AsInt32() != deck) continue;
        // The slot names the player's own character row; the entry needs the chara_id that this
        // row holds, hence the second lookup.
        const std::optional<Json> chara = other.FindRow(USER_CHARA, {{"id", slot["user_chara_id"]}});
        if (!chara) continue;
        summary.Set(slot["deck_slot_idx"].AsInt32() == 0 ? "chara_id" : "chara_id2", (*chara)["chara_id"]);
    }
    const bool follows = call.GetPlayer().FindRow(USER_FOLLOW, {{"follow_user_id", user_id}}).has_value();
    const bool followed = other.FindRow(USER_FOLLOW, {{"follow_user_id", call.GetPlayer().GetUserId()}}).has_value();
    // The two directions are joined as flags: 0 when neither follows, and both values combined
    // when each follows the other.
    summary.Set("follow_type",
                (follows ? ToInt(eFollowType::Follow) : 0) | (followed ? ToInt(eFollowType::Follower) : 0));
    return summary;
}

} // namespace Api
