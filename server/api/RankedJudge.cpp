#include "server/api/RankedJudge.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "base/Enum.h"
#include "server/api/Call.h"

using namespace AppDataConst;

namespace Api {

namespace Judge {

namespace {

/// A battle that some of its members never end is forgotten after this; their ends then count for nothing.
constexpr auto KEPT_FOR = TimeSpan::FromDays(7);

Json FindBattle(Call& call, int64_t id) {
    for (Json& battle : call.store.GetRows(Store::SERVER_ROWS, BATTLES)) {
        if (battle["id"].AsInt64() == id) return std::move(battle);
    }
    return Json();
}

bool Holds(const Json& list, int64_t user_id) {
    return std::ranges::any_of(list.Items(), [&](const Json& each) { return each.AsInt64() == user_id; });
}

const Json* FindReport(const Json& battle, int64_t user_id) {
    for (const Json& report : battle["reports"].Items()) {
        if (report["user_id"].AsInt64() == user_id) return &report;
    }
    return nullptr;
}

Json ToJson(const Places& places) {
    Json list = Json::MakeArray();
    for (const auto& [user_id, place] : places) list.Append(Json::MakeArray({user_id, place}));
    return list;
}

/// The seconds since the battle began: since the first start of it, or since its host started it in the realtime
/// room, whichever came later.
double SecondsSinceStart(Call& call, const Json& battle, const Json& room) {
    const std::optional<DateTime> first = DateTime::Parse(battle["date"].AsString());
    double seconds = first ? (call.now - *first).TotalSeconds() : 0;
    if (const Json* seen = room.IsObject() ? room.Find("battle") : nullptr; seen && seen->Find("seconds"))
        seconds = std::min(seconds, (*seen)["seconds"].AsReal());
    return seconds;
}

/// Whether a member other than `user_id` may still end the battle from its room: one that has not ended it and is
/// still there.
bool IsFoughtOn(const Json& battle, const Json& room, int64_t user_id) {
    const Json members = room.IsObject() ? room["members"] : Json::MakeArray();
    return std::ranges::any_of(battle["joined_user_ids"].Items(), [&](const Json& member) {
        return member.AsInt64() != user_id && !FindReport(battle, member.AsInt64()) &&
               std::ranges::any_of(members.Items(), [&](const Json& m) { return m["user_id"] == member; });
    });
}

/// Whether the battle's outcome may be decided now: every member has ended it, or those who have not have left its
/// room, or the realtime server saw it over a while ago, or it began longer ago than any battle lasts.
bool IsDue(Call& call, const Json& battle, const Json& room) {
    if (!IsFoughtOn(battle, room, 0)) return true;
    const Json* seen = room.IsObject() ? room.Find("battle") : nullptr;
    if (seen && seen->Find("over_seconds") && (*seen)["over_seconds"].AsReal() >= ENDS_AWAITED_SECONDS) return true;
    const std::optional<DateTime> first = DateTime::Parse(battle["date"].AsString());
    return !first || (call.now - *first).TotalSeconds() >= LONGEST_BATTLE_SECONDS;
}

/// A report's places counted among the members alone, in its order, from 1; a member it gives no place has none.
std::map<int64_t, int> AmongMembers(const Json& places, const Json& members) {
    std::vector<std::pair<int, int64_t>> placed;
    for (const Json& pair : places.Items()) {
        const int64_t user_id = pair.Items().at(0).AsInt64();
        const int place = pair.Items().at(1).AsInt32();
        if (place > 0 && Holds(members, user_id)) placed.emplace_back(place, user_id);
    }
    std::ranges::sort(placed);
    std::map<int64_t, int> ranks;
    for (size_t i = 0; i < placed.size(); ++i) ranks.emplace(placed[i].second, static_cast<int>(i) + 1);
    return ranks;
}

/// Every member's place by the reports: the one that most of them give it, the worse of a tie, or the last; and its
/// place in the standings as they are.
Json Decide(const Json& battle, const PlaceNow& place_now) {
    const Json& members = battle["joined_user_ids"];
    const int players = static_cast<int>(members.Items().size());
    std::map<int64_t, std::map<int, int>> votes;
    for (const Json& report : battle["reports"].Items()) {
        if (!report["places"].IsArray()) continue;
        for (const auto& [user_id, place] : AmongMembers(report["places"], members)) ++votes[user_id][place];
    }
    Json decided = Json::MakeArray();
    for (const Json& member : members.Items()) {
        const int64_t user_id = member.AsInt64();
        int place = players;
        int most = 0;
        for (const auto& [each, count] : votes[user_id]) {
            if (count >= most) std::tie(place, most) = std::pair(each, count);
        }
        const Json* report = FindReport(battle, user_id);
        const bool left = !report || !(*report)["places"].IsArray();
        decided.Append(Json::MakeObject(
            {{"user_id", user_id}, {"place", place}, {"left", left}, {"place_before", place_now(user_id)}}));
    }
    return decided;
}

Outcome ToOutcome(const Json& battle) {
    Outcome outcome{.players = static_cast<int>(battle["joined_user_ids"].Items().size()),
                    .pays = battle["fought_seconds"].AsReal() >= LEAST_FIGHT_SECONDS};
    for (const Json& each : battle["decision"].Items())
        outcome.places.push_back({each["user_id"].AsInt64(), each["place"].AsInt32(), each["left"].AsBool(),
                                  each["place_before"].AsInt32()});
    for (const Json& each : battle["settled_user_ids"].Items()) outcome.settled.push_back(each.AsInt64());
    return outcome;
}

int64_t AddBattle(Call& call, eIngameType kind, int64_t room_id, const Json& member_user_ids, const Json& joined,
                  DateTime start) {
    return call.store.AddRow(Store::SERVER_ROWS, BATTLES,
                             Json::MakeObject({{"ingame_type", ToInt(kind)},
                                               {"room_id", room_id},
                                               {"member_user_ids", member_user_ids},
                                               {"joined_user_ids", joined},
                                               {"reports", Json::MakeArray()},
                                               {"settled_user_ids", Json::MakeArray()},
                                               {"date", start.ToString()}}));
}

/// The battles kept, without those forgotten.
Json::List KeptBattles(Call& call) {
    const std::string oldest = (call.now - KEPT_FOR).ToString();
    Json::List kept;
    for (Json& battle : call.store.GetRows(Store::SERVER_ROWS, BATTLES)) {
        if (battle["date"].AsString() < oldest) {
            call.store.RemoveRow(battle["id"].AsInt64());
        } else {
            kept.push_back(std::move(battle));
        }
    }
    return kept;
}

} // namespace

const Place* Outcome::Find(int64_t user_id) const {
    const auto found = std::ranges::find(places, user_id, &Place::user_id);
    return found == places.end() ? nullptr : &*found;
}

bool Outcome::IsSettled(int64_t user_id) const {
    return std::ranges::find(settled, user_id) != settled.end();
}

int Outcome::ColumnOf(int place) const {
    if (players < 2) return std::clamp(place, 1, BATTLE_MEMBER_MAX);
    return 1 + (std::clamp(place, 1, players) - 1) * (BATTLE_MEMBER_MAX - 1) / (players - 1);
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
    for (Json& battle : KeptBattles(call)) {
        // A room's next battle, with the same members, is another: each player joins one battle of it once, and
        // none that somebody has ended.
        if (battle["ingame_type"].AsInt32() != ToInt(kind) || battle["room_id"].AsInt64() != room_id ||
            battle["member_user_ids"] != member_user_ids || Holds(battle["joined_user_ids"], user_id) ||
            !battle["reports"].Items().empty())
            continue;
        Json joined = battle["joined_user_ids"];
        joined.Append(user_id);
        battle.Set("joined_user_ids", std::move(joined));
        call.store.SaveRow(battle);
        return battle["id"].AsInt64();
    }
    return AddBattle(call, kind, room_id, member_user_ids, Json::MakeArray({user_id}), call.now);
}

int64_t JoinAsFought(Call& call, int64_t room_id, const Json& member_user_ids, const Json& room) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    for (const Json& battle : KeptBattles(call)) {
        if (battle["ingame_type"].AsInt32() == ToInt(eIngameType::Compe) && battle["room_id"].AsInt64() == room_id &&
            battle["member_user_ids"] == member_user_ids && !Holds(battle["settled_user_ids"], user_id))
            return battle["id"].AsInt64();
    }
    const Json* seen = room.IsObject() ? room.Find("battle") : nullptr;
    const double seconds = seen ? (*seen)["seconds"].AsReal() : 0;
    return AddBattle(call, eIngameType::Compe, room_id, member_user_ids, member_user_ids,
                     call.now - TimeSpan::FromSeconds(seconds));
}

Ending End(Call& call, int64_t battle_id, const std::optional<Places>& report, const Json& room,
           const PlaceNow& place_now) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    // A battle started before the server judged its battles, or forgotten since, counts for nothing.
    Json battle = FindBattle(call, battle_id);
    if (battle.IsNull() || !Holds(battle["joined_user_ids"], user_id)) return {};

    if (!battle.Find("decision") && !FindReport(battle, user_id)) {
        // Sooner than it could have been fought, a battle is over only for one whom everybody else has left.
        if (report && SecondsSinceStart(call, battle, room) < LEAST_FIGHT_SECONDS &&
            IsFoughtOn(battle, room, user_id)) {
            Json joined = Json::MakeArray();
            for (const Json& member : battle["joined_user_ids"].Items()) {
                if (member.AsInt64() != user_id) joined.Append(member);
            }
            battle.Set("joined_user_ids", std::move(joined));
            call.store.SaveRow(battle);
            return {.verdict = Ending::Verdict::TooEarly};
        }
        Json reports = battle["reports"];
        reports.Append(Json::MakeObject({{"user_id", user_id}, {"places", report ? ToJson(*report) : Json()}}));
        battle.Set("reports", std::move(reports));
        call.store.SaveRow(battle);
    }
    if (!battle.Find("decision")) {
        if (!IsDue(call, battle, room)) return {.verdict = Ending::Verdict::Awaited};
        battle.Set("decision", Decide(battle, place_now));
        battle.Set("fought_seconds", SecondsSinceStart(call, battle, room));
        call.store.SaveRow(battle);
    }
    return {.verdict = Ending::Verdict::Decided, .outcome = ToOutcome(battle)};
}

std::vector<Unsettled> FindUnsettled(Call& call, eIngameType kind) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    std::vector<Unsettled> unsettled;
    for (const Json& battle : KeptBattles(call)) {
        if (battle["ingame_type"].AsInt32() != ToInt(kind) || !Holds(battle["joined_user_ids"], user_id) ||
            Holds(battle["settled_user_ids"], user_id))
            continue;
        unsettled.push_back({battle["id"].AsInt64(), battle["room_id"].AsInt64()});
    }
    return unsettled;
}

void MarkSettled(Call& call, int64_t battle_id) {
    Json battle = FindBattle(call, battle_id);
    if (battle.IsNull()) return;
    Json settled = battle["settled_user_ids"];
    settled.Append(call.GetPlayer().GetUserId());
    const bool all_settled = std::ranges::all_of(battle["joined_user_ids"].Items(),
                                                 [&](const Json& member) { return Holds(settled, member.AsInt64()); });
    if (all_settled) return call.store.RemoveRow(battle_id);
    battle.Set("settled_user_ids", std::move(settled));
    call.store.SaveRow(battle);
}

} // namespace Judge

} // namespace Api
