#include "server/api/RankedJudge.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "base/Enum.h"
#include "server/api/Call.h"

using namespace AppDataConst;

namespace Api::Judge {

namespace {

/// A battle that some of its members never end is forgotten after this; their ends then count for nothing.
constexpr auto KEPT_FOR = TimeSpan::FromDays(7);
/// How many of the oldest battles each new one looks at, to forget those kept too long.
constexpr int FORGOTTEN_PER_BATTLE = 2;

bool Holds(const Json& list, int64_t user_id) {
    return std::ranges::any_of(list.Items(), [&](const Json& each) { return each.AsInt64() == user_id; });
}

/// The battle's members who may still count: those who joined it, less those whom a final's administrator took out.
std::vector<int64_t> MembersOf(const Json& battle) {
    std::vector<int64_t> members;
    for (const Json& member : battle["joined_user_ids"].Items()) {
        if (!Holds(battle["removed_user_ids"], member.AsInt64())) members.push_back(member.AsInt64());
    }
    return members;
}

const Json* FindReport(const Json& battle, int64_t user_id) {
    for (const Json& report : battle["reports"].Items()) {
        if (report["user_id"].AsInt64() == user_id) return &report;
    }
    return nullptr;
}

/// Whether the member has ended the battle by leaving it: a give-up, a closed game, or a played end too soon.
bool HasLeft(const Json& battle, int64_t user_id) {
    const Json* report = FindReport(battle, user_id);
    return report && !(*report)["places"].IsArray();
}

Json ToJson(const Places& places) {
    Json list = Json::MakeArray();
    for (const auto& [user_id, place] : places) list.Append(Json::MakeArray({user_id, place}));
    return list;
}

const Json* BattleSeen(const Json& room) {
    return room.IsObject() ? room.Find("battle") : nullptr;
}

/// The seconds since the battle began: since the first start of it, or since its host started it in the realtime
/// room, whichever came later.
double SecondsSinceStart(Call& call, const Json& battle, const Json& room) {
    const std::optional<DateTime> first = DateTime::Parse(battle["date"].AsString());
    double seconds = first ? (call.now - *first).TotalSeconds() : 0;
    if (const Json* seen = BattleSeen(room); seen && seen->Find("seconds"))
        seconds = std::min(seconds, (*seen)["seconds"].AsReal());
    return seconds;
}

bool IsInRoom(const Json& room, int64_t user_id) {
    return std::ranges::any_of(room["members"].Items(),
                               [&](const Json& m) { return m["user_id"].AsInt64() == user_id; });
}

/// Whether a member other than `user_id` may still end the battle from its room: one that has not ended it and is
/// still there. A room that the realtime server doesn't know tells nothing of who left it.
bool IsFoughtOn(const Json& battle, const Json& room, int64_t user_id) {
    return std::ranges::any_of(MembersOf(battle), [&](int64_t member) {
        return member != user_id && !FindReport(battle, member) && (room.IsNull() || IsInRoom(room, member));
    });
}

/// Whether the battle's outcome may be decided now: every member has ended it, or those who have not have left its
/// room, or the realtime server saw it over a while ago, or it began longer ago than any battle lasts.
bool IsDue(Call& call, const Json& battle, const Json& room) {
    if (!IsFoughtOn(battle, room, 0)) return true;
    const Json* seen = BattleSeen(room);
    if (seen && seen->Find("over_seconds") && (*seen)["over_seconds"].AsReal() >= ENDS_AWAITED_SECONDS) return true;
    const std::optional<DateTime> first = DateTime::Parse(battle["date"].AsString());
    return !first || (call.now - *first).TotalSeconds() >= LONGEST_BATTLE_SECONDS;
}

/// Keeps what the realtime server tells of the battle's members, which it forgets after a while: those whom a
/// final's administrator took out of it, and when each that left the room left it.
void NoteRoom(Json& battle, const Json& room) {
    const Json* seen = BattleSeen(room);
    if (!seen) return;
    Json removed = battle["removed_user_ids"].IsArray() ? battle["removed_user_ids"] : Json::MakeArray();
    for (const Json& each : (*seen)["removed"].Items()) {
        if (!Holds(removed, each["user_id"].AsInt64())) removed.Append(each["user_id"]);
    }
    battle.Set("removed_user_ids", std::move(removed));
    Json left = battle["left_seconds"].IsObject() ? battle["left_seconds"] : Json::MakeObject();
    for (const Json& each : (*seen)["members"].Items()) {
        const std::string key = std::to_string(each["user_id"].AsInt64());
        if (each.Find("left_seconds") && !left.Find(key)) left.Set(key, each["left_seconds"]);
    }
    battle.Set("left_seconds", std::move(left));
}

/// When the member left the battle, in seconds after its start: its end's moment if it ended by leaving, or when
/// the realtime server saw it go, or now for one that is gone from a room that the server knows. None for a member
/// that fought to the end, or whose going nobody saw.
std::optional<double> LeftAfter(const Json& battle, const Json& room, int64_t user_id, double now_seconds) {
    if (const Json* report = FindReport(battle, user_id))
        return (*report)["places"].IsArray() ? std::nullopt : std::optional((*report)["seconds"].AsReal());
    if (const Json* seen = battle["left_seconds"].Find(std::to_string(user_id))) return seen->AsReal();
    if (room.IsObject() && !IsInRoom(room, user_id)) return now_seconds;
    return std::nullopt;
}

/// A report's places counted among `stayers` alone, in its order, from 1; a member it gives no place has none.
std::map<int64_t, int> AmongStayers(const Json& places, const std::set<int64_t>& stayers) {
    std::vector<std::pair<int, int64_t>> placed;
    for (const Json& pair : places.Items()) {
        const int64_t user_id = pair.Items().at(0).AsInt64();
        const int place = pair.Items().at(1).AsInt32();
        if (place > 0 && stayers.contains(user_id)) placed.emplace_back(place, user_id);
    }
    std::ranges::sort(placed);
    std::map<int64_t, int> ranks;
    for (size_t i = 0; i < placed.size(); ++i) ranks.emplace(placed[i].second, static_cast<int>(i) + 1);
    return ranks;
}

/// The place of one who left: the last of all the members, whenever it went.
Json LeaverPlace(int64_t user_id, int players, int place_before) {
    return Json::MakeObject({{"user_id", user_id},
                             {"place", players},
                             {"among", players},
                             {"left", true},
                             {"counts", true},
                             {"place_before", place_before}});
}

/// Every member's place: the leavers last of all, and those who fought to the end by their reports, among those of
/// them who didn't leave in the battle's first seconds; and each one's place in the standings as they are.
Json Decide(const Json& battle, const Json& room, double now_seconds, const PlaceNow& place_now) {
    const std::vector<int64_t> members = MembersOf(battle);
    const int players = static_cast<int>(members.size());
    std::set<int64_t> stayers;
    int left_early = 0;
    for (const int64_t member : members) {
        const bool has_report = FindReport(battle, member) != nullptr;
        if (has_report && !HasLeft(battle, member)) {
            stayers.insert(member);
            continue;
        }
        // One that never ended, still in the room at the deadline, left as late as can be.
        const std::optional<double> left = LeftAfter(battle, room, member, now_seconds);
        if (left && *left < LEAST_FIGHT_SECONDS) ++left_early;
    }
    // The others' battle is fought among those who didn't leave at once.
    const int among = players - left_early;
    std::map<int64_t, std::map<int, int>> votes;
    for (const int64_t stayer : stayers) {
        for (const auto& [user_id, place] : AmongStayers((*FindReport(battle, stayer))["places"], stayers))
            ++votes[user_id][place];
    }
    Json decided = Json::MakeArray();
    for (const int64_t member : members) {
        if (!stayers.contains(member)) {
            decided.Append(LeaverPlace(member, players, place_now(member)));
            continue;
        }
        // The place that most reports give, the worse of a tie; a tie of two reports and more against as many is a
        // dispute that no place settles.
        int place = static_cast<int>(stayers.size());
        int most = 0;
        bool disputed = false;
        for (const auto& [each, count] : votes[member]) {
            if (count > most) {
                std::tie(place, most) = std::pair(each, count);
                disputed = false;
            } else if (count == most) {
                place = each;
                disputed = count >= 2;
            }
        }
        decided.Append(Json::MakeObject({{"user_id", member},
                                         {"place", place},
                                         {"among", among},
                                         {"left", false},
                                         {"counts", among >= 2 && !disputed},
                                         {"place_before", place_now(member)}}));
    }
    return decided;
}

Place ToPlace(const Json& each) {
    return {.user_id = each["user_id"].AsInt64(),
            .place = each["place"].AsInt32(),
            .among = each["among"].AsInt32(),
            .left = each["left"].AsBool(),
            .counts = each["counts"].AsBool(),
            .place_before = each["place_before"].AsInt32()};
}

Outcome ToOutcome(const Json& battle, const Json& decided) {
    Outcome outcome{.players = static_cast<int>(MembersOf(battle).size()),
                    .pays = battle["fought_seconds"].AsReal() >= LEAST_FIGHT_SECONDS};
    for (const Json& each : decided.Items()) outcome.places.push_back(ToPlace(each));
    for (const Json& each : battle["settled_user_ids"].Items()) outcome.settled.push_back(each.AsInt64());
    return outcome;
}

std::optional<Json> FindBattle(Call& call, int64_t id) {
    return call.store.FindRow(Store::SERVER_ROWS, BATTLES, id);
}

void SaveBattle(Call& call, const Json& battle) {
    call.store.SaveRow(battle);
    call.TouchBattle(battle["id"].AsInt64());
}

/// The battle goes, with every member's note of it.
void Forget(Call& call, const Json& battle) {
    const int64_t id = battle["id"].AsInt64();
    for (const Json& member : battle["member_user_ids"].Items()) {
        for (const Json& membership : call.store.GetRows(member.AsInt64(), MEMBERSHIPS)) {
            if (membership["battle_id"].AsInt64() == id) call.store.RemoveRow(membership["id"].AsInt64());
        }
    }
    call.store.RemoveRow(id);
}

bool IsForgotten(Call& call, const Json& battle) {
    return battle["date"].AsString() < (call.now - KEPT_FOR).ToString();
}

/// The battles of the caller's memberships that `takes` accepts; a membership of a battle that has gone goes too.
std::vector<Json> FindMemberships(Call& call, const std::function<bool(const Json& membership)>& takes) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    std::vector<Json> battles;
    for (const Json& membership : call.store.GetRows(user_id, MEMBERSHIPS)) {
        if (!takes(membership)) continue;
        std::optional<Json> battle = FindBattle(call, membership["battle_id"].AsInt64());
        if (battle && IsForgotten(call, *battle)) {
            Forget(call, *battle);
            battle.reset();
        }
        if (!battle) {
            call.store.RemoveRow(membership["id"].AsInt64());
            continue;
        }
        battles.push_back(std::move(*battle));
    }
    return battles;
}

int64_t AddBattle(Call& call, eIngameType kind, int64_t room_id, const Json& member_user_ids, const Json& joined,
                  DateTime start) {
    for (const Json& oldest : call.store.GetFirstRows(Store::SERVER_ROWS, BATTLES, FORGOTTEN_PER_BATTLE)) {
        if (IsForgotten(call, oldest)) Forget(call, oldest);
    }
    const int64_t id = call.store.AddRow(Store::SERVER_ROWS, BATTLES,
                                         Json::MakeObject({{"ingame_type", ToInt(kind)},
                                                           {"room_id", room_id},
                                                           {"member_user_ids", member_user_ids},
                                                           {"joined_user_ids", joined},
                                                           {"removed_user_ids", Json::MakeArray()},
                                                           {"reports", Json::MakeArray()},
                                                           {"settled_user_ids", Json::MakeArray()},
                                                           {"date", start.ToString()}}));
    for (const Json& member : member_user_ids.Items()) {
        call.store.AddRow(member.AsInt64(), MEMBERSHIPS,
                          Json::MakeObject({{"battle_id", id}, {"room_id", room_id}, {"ingame_type", ToInt(kind)}}));
    }
    call.TouchBattle(id);
    return id;
}

bool IsOfRoom(const Json& membership, eIngameType kind, int64_t room_id) {
    return membership["ingame_type"].AsInt32() == ToInt(kind) && membership["room_id"].AsInt64() == room_id;
}

} // namespace

const Place* Outcome::Find(int64_t user_id) const {
    const auto found = std::ranges::find(places, user_id, &Place::user_id);
    return found == places.end() ? nullptr : &*found;
}

bool Outcome::IsSettled(int64_t user_id) const {
    return std::ranges::find(settled, user_id) != settled.end();
}

int Outcome::ColumnOf(const Place& place) {
    if (place.among < 2) return std::clamp(place.place, 1, BATTLE_MEMBER_MAX);
    return 1 + (std::clamp(place.place, 1, place.among) - 1) * (BATTLE_MEMBER_MAX - 1) / (place.among - 1);
}

Places ReadPlaces(const Json& result) {
    Places places;
    for (const Json& user : result["user_list"].Items()) {
        if (user["user_id"].AsInt64() != 0)
            places.emplace_back(user["user_id"].AsInt64(), user["result_rank"].AsInt32());
    }
    return places;
}

int64_t Join(Call& call, eIngameType kind, int64_t room_id, const Json& member_user_ids) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    const auto of_room = [&](const Json& membership) { return IsOfRoom(membership, kind, room_id); };
    for (Json& battle : FindMemberships(call, of_room)) {
        // A room's next battle, with the same members, is another: each player joins one battle of it once, and
        // none that somebody has ended.
        if (battle["member_user_ids"] != member_user_ids || Holds(battle["joined_user_ids"], user_id) ||
            !battle["reports"].Items().empty())
            continue;
        Json joined = battle["joined_user_ids"];
        joined.Append(user_id);
        battle.Set("joined_user_ids", std::move(joined));
        SaveBattle(call, battle);
        return battle["id"].AsInt64();
    }
    return AddBattle(call, kind, room_id, member_user_ids, Json::MakeArray({user_id}), call.now);
}

int64_t JoinAsFought(Call& call, int64_t room_id, const Json& member_user_ids, const Json& room) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    const auto of_room = [&](const Json& membership) { return IsOfRoom(membership, eIngameType::Compe, room_id); };
    for (const Json& battle : FindMemberships(call, of_room)) {
        if (battle["member_user_ids"] == member_user_ids && !Holds(battle["settled_user_ids"], user_id))
            return battle["id"].AsInt64();
    }
    const Json* seen = BattleSeen(room);
    const double seconds = seen ? (*seen)["seconds"].AsReal() : 0;
    return AddBattle(call, eIngameType::Compe, room_id, member_user_ids, member_user_ids,
                     call.now - TimeSpan::FromSeconds(seconds));
}

Ending End(Call& call, int64_t battle_id, const std::optional<Places>& report, const Json& room,
           const PlaceNow& place_now) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    // A battle started before the server judged its battles, or forgotten since, counts for nothing; so does one that
    // a final's administrator took the caller out of.
    std::optional<Json> found = FindBattle(call, battle_id);
    if (!found || !Holds((*found)["joined_user_ids"], user_id)) return {};
    Json& battle = *found;
    const Json as_found = battle;
    NoteRoom(battle, room);
    if (Holds(battle["removed_user_ids"], user_id)) return {};

    const double seconds = SecondsSinceStart(call, battle, room);
    if (!battle.Find("decision") && !FindReport(battle, user_id)) {
        // Sooner than it could have been fought, a battle is over only for one whom everybody else has left: anyone
        // else who ends it then leaves it.
        const bool leaves = !report || (seconds < LEAST_FIGHT_SECONDS && IsFoughtOn(battle, room, user_id));
        Json reports = battle["reports"];
        reports.Append(Json::MakeObject(
            {{"user_id", user_id}, {"places", leaves ? Json() : ToJson(*report)}, {"seconds", seconds}}));
        battle.Set("reports", std::move(reports));
    }
    if (!battle.Find("decision") && IsDue(call, battle, room)) {
        battle.Set("decision", Decide(battle, room, seconds, place_now));
        battle.Set("fought_seconds", seconds);
    }
    // Only a change wakes the ends held for the battle, which ask again when woken.
    if (battle != as_found) SaveBattle(call, battle);
    if (const Json* decision = battle.Find("decision")) return {.outcome = ToOutcome(battle, *decision)};
    // One who left is the last of all, whatever the others' reports come to.
    if (HasLeft(battle, user_id)) {
        const int players = static_cast<int>(MembersOf(battle).size());
        return {.outcome = ToOutcome(battle, Json::MakeArray({LeaverPlace(user_id, players, place_now(user_id))}))};
    }
    return {.verdict = Ending::Verdict::Awaited};
}

std::vector<Unsettled> FindUnsettled(Call& call, eIngameType kind) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    const auto of_kind = [&](const Json& membership) { return membership["ingame_type"].AsInt32() == ToInt(kind); };
    std::vector<Unsettled> unsettled;
    for (const Json& battle : FindMemberships(call, of_kind)) {
        if (Holds(battle["joined_user_ids"], user_id) && !Holds(battle["settled_user_ids"], user_id))
            unsettled.push_back({battle["id"].AsInt64(), battle["room_id"].AsInt64()});
    }
    return unsettled;
}

void MarkSettled(Call& call, int64_t battle_id) {
    std::optional<Json> battle = FindBattle(call, battle_id);
    if (!battle) return;
    const int64_t user_id = call.GetPlayer().GetUserId();
    Json settled = (*battle)["settled_user_ids"];
    if (!Holds(settled, user_id)) settled.Append(user_id);
    const bool all_settled = std::ranges::all_of((*battle)["joined_user_ids"].Items(),
                                                 [&](const Json& member) { return Holds(settled, member.AsInt64()); });
    if (all_settled) return Forget(call, *battle);
    battle->Set("settled_user_ids", std::move(settled));
    call.store.SaveRow(*battle);
    for (const Json& membership : call.store.GetRows(user_id, MEMBERSHIPS)) {
        if (membership["battle_id"].AsInt64() == battle_id) call.store.RemoveRow(membership["id"].AsInt64());
    }
}

} // namespace Api::Judge
