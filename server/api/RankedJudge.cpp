#include "server/api/RankedJudge.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <ranges>
#include <set>
#include <tuple>

#include "base/Enum.h"
#include "server/api/Call.h"

using namespace AppDataConst;

namespace Api::Judge {

namespace {

/// A decided battle that some of its members never end is forgotten after this; their ends then count for nothing,
/// though what it did to their standings stays.
constexpr auto KEPT_FOR = TimeSpan::FromDays(7);
/// How many of the oldest battles each new one looks at, to forget those kept too long.
constexpr int FORGOTTEN_PER_BATTLE = 2;

// The battle's row

Json IdsToJson(const std::vector<int64_t>& ids) {
    Json list = Json::MakeArray();
    for (const int64_t id : ids) list.Append(id);
    return list;
}

std::vector<int64_t> IdsOf(const Json& list) {
    std::vector<int64_t> ids;
    for (const Json& each : list.Items()) ids.push_back(each.AsInt64());
    return ids;
}

Json PlacesToJson(const Places& places) {
    Json list = Json::MakeArray();
    for (const auto& [user_id, place] : places) list.Append(Json::MakeArray({user_id, place}));
    return list;
}

Places PlacesOf(const Json& list) {
    Places places;
    for (const Json& pair : list.Items()) {
        if (pair.Items().size() == 2) places.emplace_back(pair.Items()[0].AsInt64(), pair.Items()[1].AsInt32());
    }
    return places;
}

Json PlaceToJson(const Place& place) {
    return Json::MakeObject({{"user_id", place.user_id},
                             {"place", place.place},
                             {"among", place.among},
                             {"left", place.left},
                             {"counts", place.counts}});
}

Place PlaceOf(const Json& each) {
    return {.user_id = each["user_id"].AsInt64(),
            .place = each["place"].AsInt32(),
            .among = each["among"].AsInt32(),
            .left = each["left"].AsBool(),
            .counts = each["counts"].AsBool()};
}

Battle FromRow(const Json& row) {
    Battle battle{.id = row["id"].AsInt64(),
                  .kind = static_cast<eIngameType>(row["ingame_type"].AsInt32()),
                  .room_id = row["room_id"].AsInt64(),
                  .is_final = row["is_final"].AsBool(),
                  .start = DateTime::Parse(row["date"].AsString()).value_or(DateTime()),
                  .seated = IdsOf(row["member_user_ids"]),
                  .joined = IdsOf(row["joined_user_ids"]),
                  .removed = IdsOf(row["removed_user_ids"]),
                  .stalled = IdsOf(row["stalled_user_ids"]),
                  .settled = IdsOf(row["settled_user_ids"])};
    if (const Json* ticks = row.Find("start_ticks")) battle.start = DateTime(ticks->AsInt64());
    for (const auto& [user_id, seconds] : row["loaded_seconds"].Members())
        battle.loaded.emplace(std::stoll(user_id), seconds.AsReal());
    // Rows kept before each member's loading was kept held the moment when the last of them had loaded.
    if (const Json* began = row.Find("fight_began_seconds"); began && !row.Find("loaded_seconds")) {
        for (const int64_t member : battle.joined) battle.loaded.emplace(member, began->AsReal());
    }
    for (const Json& report : row["reports"].Items()) {
        Report each{.user_id = report["user_id"].AsInt64(), .seconds = report["seconds"].AsReal()};
        if (report["places"].IsArray()) each.places = PlacesOf(report["places"]);
        battle.reports.push_back(std::move(each));
    }
    for (const auto& [user_id, seconds] : row["left_seconds"].Members())
        battle.left_seconds.emplace(std::stoll(user_id), seconds.AsReal());
    for (const auto& [user_id, seen] : row["after_going"].Members()) {
        battle.after_going.emplace(std::stoll(user_id), AfterGoing{.seconds = seen["seconds"].AsReal(),
                                                                   .ran_on = IdsOf(seen["ran_on"]),
                                                                   .had_lost = seen["had_lost"].AsBool()});
    }
    if (const Json* decision = row.Find("decision")) {
        // Rows kept before the outcome said whether it pays kept the seconds that it was fought for.
        const Json* pays = row.Find("pays");
        Outcome outcome{.players = static_cast<int>(battle.Members().size()),
                        .pays = pays ? pays->AsBool() : row["fought_seconds"].AsReal() >= LEAST_FIGHT_SECONDS};
        for (const Json& each : decision->Items()) outcome.places.push_back(PlaceOf(each));
        battle.outcome = std::move(outcome);
    }
    for (const auto& [user_id, each] : row["written"].Members()) {
        battle.written.emplace(std::stoll(user_id), Written{.counted = each["counted"].AsBool(),
                                                            .before = each["before"].AsInt32(),
                                                            .after = each["after"].AsInt32(),
                                                            .pre_place = each["pre_place"].AsInt32()});
    }
    return battle;
}

Json ToRow(const Battle& battle) {
    Json reports = Json::MakeArray();
    for (const Report& report : battle.reports) {
        reports.Append(Json::MakeObject({{"user_id", report.user_id},
                                         {"places", report.places ? PlacesToJson(*report.places) : Json()},
                                         {"seconds", report.seconds}}));
    }
    Json left = Json::MakeObject();
    for (const auto& [user_id, seconds] : battle.left_seconds) left.Set(std::to_string(user_id), seconds);
    Json loaded = Json::MakeObject();
    for (const auto& [user_id, seconds] : battle.loaded) loaded.Set(std::to_string(user_id), seconds);
    Json after_going = Json::MakeObject();
    for (const auto& [user_id, seen] : battle.after_going) {
        after_going.Set(std::to_string(user_id), Json::MakeObject({{"seconds", seen.seconds},
                                                                   {"ran_on", IdsToJson(seen.ran_on)},
                                                                   {"had_lost", seen.had_lost}}));
    }
    Json row = Json::MakeObject({{"id", battle.id},
                                 {"ingame_type", ToInt(battle.kind)},
                                 {"room_id", battle.room_id},
                                 {"is_final", battle.is_final},
                                 {"date", battle.start.ToString()},
                                 {"start_ticks", battle.start.Ticks()},
                                 {"member_user_ids", IdsToJson(battle.seated)},
                                 {"joined_user_ids", IdsToJson(battle.joined)},
                                 {"removed_user_ids", IdsToJson(battle.removed)},
                                 {"reports", std::move(reports)},
                                 {"left_seconds", std::move(left)},
                                 {"loaded_seconds", std::move(loaded)},
                                 {"after_going", std::move(after_going)},
                                 {"stalled_user_ids", IdsToJson(battle.stalled)},
                                 {"settled_user_ids", IdsToJson(battle.settled)}});
    if (battle.outcome) {
        Json decision = Json::MakeArray();
        for (const Place& place : battle.outcome->places) decision.Append(PlaceToJson(place));
        row.Set("decision", std::move(decision));
        row.Set("pays", battle.outcome->pays);
    }
    Json written = Json::MakeObject();
    for (const auto& [user_id, each] : battle.written) {
        written.Set(std::to_string(user_id), Json::MakeObject({{"counted", each.counted},
                                                               {"before", each.before},
                                                               {"after", each.after},
                                                               {"pre_place", each.pre_place}}));
    }
    row.Set("written", std::move(written));
    return row;
}

bool Holds(const std::vector<int64_t>& ids, int64_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

std::optional<Battle> FindBattle(Call& call, int64_t id) {
    const std::optional<Json> row = call.store.FindRow(Store::SERVER_ROWS, BATTLES, id);
    if (!row) return std::nullopt;
    return FromRow(*row);
}

// What the room tells

const Json* BattleSeen(const Json& room) {
    return room.IsObject() ? room.Find("battle") : nullptr;
}

bool IsInRoom(const Json& room, int64_t user_id) {
    return std::ranges::any_of(room["members"].Items(),
                               [&](const Json& m) { return m["user_id"].AsInt64() == user_id; });
}

double SecondsSinceStart(Call& call, const Battle& battle) {
    return (call.now - battle.start).TotalSeconds();
}

/// When the call's game made it, in seconds after the battle's start, however long it then waited for its turn.
double SecondsSinceSent(Call& call, const Battle& battle) {
    return (call.GetSentAt() - battle.start).TotalSeconds();
}

/// When the rooms' battle began, in seconds after the judged battle's start: a final's start is its room's, so the
/// rooms' own moments hold for it as they are; another battle began at the first of its members' starts, and the
/// rooms' battle of it began about then. None where the rooms' battle is another one.
std::optional<double> RoomsStart(Call& call, const Battle& battle, const Json& room) {
    const Json* seen = BattleSeen(room);
    if (!seen) return std::nullopt;
    const double rooms_start = battle.is_final ? 0 : SecondsSinceStart(call, battle) - (*seen)["seconds"].AsReal();
    if (std::abs(rooms_start) > LEAST_FIGHT_SECONDS) return std::nullopt;
    return rooms_start;
}

/// When the rooms saw each member of their battle leave it, in seconds after the judged battle's start.
std::map<int64_t, double> LeavesSeen(const Json& room, double rooms_start) {
    std::map<int64_t, double> leaves;
    for (const Json& each : (*BattleSeen(room))["members"].Items()) {
        if (each.Find("left_seconds"))
            leaves.try_emplace(each["user_id"].AsInt64(), rooms_start + each["left_seconds"].AsReal());
    }
    return leaves;
}

/// When the rooms passed on a member's frames of the battle, in seconds after the judged battle's start.
struct FramesSeen {
    double first = 0;
    double last = 0;
    std::vector<std::pair<double, double>> pauses; ///< From and to, a pause that goes on until now among them.
    /// What its team had left by its frames, the least that they said: a team's stock never comes back, so a frame
    /// that says more than one before it is no word of the fight. -1 where the rooms did not tell.
    int stock = -1;
    /// Where that is none, when its frames first said so, whatever they said after; none where the rooms did not
    /// tell when.
    std::optional<double> out_since;
    /// When its battle clock ran out, by its first frame that said so; none where it did not, or the rooms did not
    /// tell. What each member still in the room had left then, by user id, as its frames had said by then.
    std::optional<double> clock_out;
    std::map<int64_t, int> stocks_at_clock_out;
    /// Whether the rooms dropped its game for its silence, where a game that is closed closes its connection.
    bool went_quiet = false;

    bool IsStall(const std::pair<double, double>& pause) const { return pause.second - pause.first >= STALLED_SECONDS; }

    /// Until when its frames said that its team had stock left: none for a team that has it still. One whose last
    /// frame says that it has none, where the rooms did not tell since when, is taken to have had none all along.
    std::optional<double> HadStockUntil() const {
        if (stock != 0) return std::nullopt;
        return out_since.value_or(-std::numeric_limits<double>::infinity());
    }
    /// Whether its frames still said that its team had stock left at that moment: what they said later, one way or
    /// the other, changes nothing of what they said then.
    bool HadStockAt(double seconds) const {
        const std::optional<double> until = HadStockUntil();
        return !until || *until > seconds;
    }

    /// Whether the game sent its frames all through those moments, neither stalled nor gone for any of them.
    bool RanThrough(double from, double to) const {
        return first <= from && std::ranges::none_of(pauses, [&](const auto& pause) {
                   return IsStall(pause) && pause.first < to && pause.second > from;
               });
    }

    /// How long the game sent its frames between those moments, the while that it stalled or was gone not counted.
    double RanFor(double from, double to) const {
        const auto overlap = [&](double begin, double end) {
            return std::max(0.0, std::min({end, to, last}) - std::max({begin, from, first}));
        };
        double ran = overlap(first, last);
        for (const auto& pause : pauses) {
            if (IsStall(pause)) ran -= overlap(pause.first, pause.second);
        }
        return std::max(0.0, ran);
    }

    /// Whether the game fought on past that moment, by its frames as they stood then and after, until `until`: its
    /// team still had stock left `FINISH_SECONDS` after, and its frames came all through those moments, where
    /// `through` counts them, or for `FOUGHT_ON_SECONDS` until then or until its team's last stock fell, its stalls
    /// not counted. One whose last stock fell within those moments fought nobody's fight on.
    bool FoughtOnPast(double seconds, double until, bool through) const {
        const std::optional<double> had_stock_until = HadStockUntil();
        if (had_stock_until && *had_stock_until <= seconds + FINISH_SECONDS) return false;
        return (through && RanThrough(seconds, seconds + FINISH_SECONDS)) ||
               RanFor(seconds, std::min(until, had_stock_until.value_or(until))) >= FOUGHT_ON_SECONDS;
    }
};

/// The frames of the battle that the rooms saw each member send, by user id; one that sent none has none.
std::map<int64_t, FramesSeen> AllFramesSeen(const Json& room, double rooms_start) {
    std::map<int64_t, FramesSeen> frames;
    for (const Json& each : (*BattleSeen(room))["members"].Items()) {
        const Json* sent = each.Find("frames");
        if (!sent) continue;
        FramesSeen seen{.first = rooms_start + (*sent)["first_seconds"].AsReal(),
                        .last = rooms_start + (*sent)["last_seconds"].AsReal(),
                        .stock = sent->Find("stock") ? (*sent)["stock"].AsInt32() : -1,
                        .went_quiet = each["went_quiet"].AsBool()};
        if (const Json* out = sent->Find("out_seconds")) seen.out_since = rooms_start + out->AsReal();
        for (const Json& pause : (*sent)["pauses"].Items()) {
            if (pause.Items().size() == 2)
                seen.pauses.emplace_back(rooms_start + pause.Items()[0].AsReal(),
                                         rooms_start + pause.Items()[1].AsReal());
        }
        if (const Json* out = sent->Find("clock_out")) {
            seen.clock_out = rooms_start + (*out)["seconds"].AsReal();
            for (const Json& each_stock : (*out)["stocks"].Items())
                seen.stocks_at_clock_out.try_emplace(each_stock["user_id"].AsInt64(), each_stock["stock"].AsInt32());
        }
        frames.try_emplace(each["user_id"].AsInt64(), std::move(seen));
    }
    return frames;
}

/// What a member had left by the record of a time-up: its own word then, where the record holds it, or else by its
/// last frame.
int StockAt(const FramesSeen& time_up, int64_t member, int last_stock) {
    const auto own = time_up.stocks_at_clock_out.find(member);
    return own == time_up.stocks_at_clock_out.end() ? last_stock : own->second;
}

/// Whether the gone member had less left than the best of the others in a time-up's record of every member's stock:
/// its own stock is its own word, and a lower one puts it only further behind. Where the record doesn't hold it, as
/// one made after it left, its last frame's stock stands for it.
bool IsBehindAt(const FramesSeen& time_up, int64_t gone, int gone_stock) {
    const int stock = StockAt(time_up, gone, gone_stock);
    if (stock < 0) return false;
    return std::ranges::any_of(time_up.stocks_at_clock_out,
                               [&](const auto& other) { return other.first != gone && other.second > stock; });
}

/// Whether the clock had ended the gone member's fight before it went, by the frames of every other member that went
/// on sending them after (`ran_on`). It is the others' clocks that tell, which the gone game can't move: each one's
/// had run out by then, with the gone one behind the best of them, so that no sudden death of its own followed; or
/// the gone game's own clock had run out before it went, with it behind the best of the others by their own frames
/// then, and each other's ran out no later than `CLOCKS_APART_SECONDS` after it, as two honest games' clocks stand
/// apart, with it still behind. So a game's own clock only gives it the loser's place that the others' frames had left
/// it, and only within that while of their own time up: one that quits mid-fight, or tied at the top, still leaves a
/// fight that goes on.
bool LostToTheClock(int64_t gone, double went, const std::vector<int64_t>& ran_on,
                    const std::map<int64_t, FramesSeen>& frames) {
    const auto gone_seen = frames.find(gone);
    const int gone_stock = gone_seen == frames.end() ? -1 : gone_seen->second.stock;
    const std::optional<double> own_time_up = gone_seen == frames.end() ? std::nullopt : gone_seen->second.clock_out;
    const bool lost_by_its_own_clock = own_time_up && *own_time_up <= went &&
                                       gone_seen->second.stocks_at_clock_out.contains(gone) &&
                                       IsBehindAt(gone_seen->second, gone, gone_stock);
    return !ran_on.empty() && std::ranges::all_of(ran_on, [&](int64_t member) {
        const FramesSeen& seen = frames.at(member);
        if (!seen.clock_out) return false;
        if (*seen.clock_out <= went && seen.stocks_at_clock_out.contains(gone))
            return IsBehindAt(seen, gone, gone_stock);
        return lost_by_its_own_clock && *seen.clock_out <= *own_time_up + CLOCKS_APART_SECONDS &&
               IsBehindAt(seen, gone, gone_stock);
    });
}

/// Keeps what the rooms saw of the others after each member's game left the battle, once the time that an end of a
/// fight going on then takes has passed. A game that is closed stops its frames a moment before its link goes, and
/// its going is its last frame, however long its link lingered; one that the rooms dropped for its silence, its frames
/// stopped long before, had stalled, and went when it was seen gone, as a stalled game may go on. Until the battle is
/// decided, a member whose game stalled in those moments but then went on sending its frames for
/// `FOUGHT_ON_SECONDS` before its end is taken to have run on too; it adds to what those moments decided, and takes
/// back no loss that they found. One whose frames came to say that its own team had no stock left runs on for nobody
/// from then, and what it ran before counts, however late the rooms are asked: a final's battle is first judged at
/// its first end.
void NoteAfterGoing(Battle& battle, const std::map<int64_t, FramesSeen>& frames, double now_seconds) {
    for (const auto& [gone, left] : battle.left_seconds) {
        const auto own = frames.find(gone);
        if (own != frames.end() && own->second.went_quiet && own->second.last <= left - STALLED_SECONDS &&
            !Holds(battle.stalled, gone))
            battle.stalled.push_back(gone);
    }
    for (const auto& [gone, left] : battle.left_seconds) {
        const auto own = frames.find(gone);
        const bool known = battle.after_going.contains(gone);
        AfterGoing seen = known ? battle.after_going.at(gone) : AfterGoing{};
        if (!known) {
            const bool closed = own != frames.end() && !Holds(battle.stalled, gone);
            seen.seconds = closed ? std::min(left, own->second.last) : left;
            if (now_seconds < seen.seconds + FINISH_SECONDS) continue;
        }
        const size_t ran_on_before = seen.ran_on.size();
        for (const int64_t member : battle.Members()) {
            const auto sent = frames.find(member);
            if (member == gone || sent == frames.end() || Holds(seen.ran_on, member)) continue;
            // One whose own frames came to say that its team had no stock left had lost, and fought nobody's fight on
            // from then: what it fought before counts, however late the rooms are asked.
            const Report* report = battle.FindReport(member);
            const double until = std::min(report ? report->seconds : now_seconds, now_seconds);
            if (sent->second.FoughtOnPast(seen.seconds, until, !known)) seen.ran_on.push_back(member);
        }
        if (known && seen.ran_on.size() == ran_on_before) continue;
        // Its own last frame's word that it had lost stands; the clock's is that of all who ran on. One taken in late
        // only adds to what the moments after the going decided: a loss, once decided, stands, whatever that one's
        // clock says, as a game that stalled then sends its own time up late.
        if (!known || own != frames.end()) {
            seen.had_lost = seen.had_lost || (own != frames.end() && own->second.stock == 0) ||
                            LostToTheClock(gone, seen.seconds, seen.ran_on, frames);
        }
        battle.after_going.insert_or_assign(gone, std::move(seen));
    }
}

/// Keeps when each member's game loaded the battle, from the frames that the rooms have seen so far: its first frame,
/// never before the start nor past `LONGEST_LOADING_SECONDS` after it, and never sooner than a look before saw it. A
/// game that sent none, having gone before it loaded, has none, and moves nothing: its going is counted from the
/// others' loading.
void NoteLoaded(Battle& battle, const std::map<int64_t, FramesSeen>& frames) {
    for (const int64_t member : battle.Members()) {
        const auto sent = frames.find(member);
        if (sent == frames.end()) continue;
        double& loaded = battle.loaded.try_emplace(member, 0).first->second;
        loaded = std::max(loaded, std::clamp(sent->second.first, 0.0, LONGEST_LOADING_SECONDS));
    }
}

/// Keeps what the realtime server tells of the battle's members, which it forgets after a while: those whom a
/// final's administrator took out of it, and when each member's game left: when the rooms saw it go, or else when the
/// server first saw it gone from its room. A game that went after its end is timed too, since its end may have come
/// before the others' fight was over.
void NoteRoom(Call& call, Battle& battle, const Json& room) {
    if (battle.outcome) return;
    if (const Json* seen = BattleSeen(room)) {
        for (const Json& each : (*seen)["removed"].Items()) {
            if (!Holds(battle.removed, each["user_id"].AsInt64())) battle.removed.push_back(each["user_id"].AsInt64());
        }
    }
    const std::optional<double> rooms_start = RoomsStart(call, battle, room);
    const std::map<int64_t, double> leaves = rooms_start ? LeavesSeen(room, *rooms_start) : std::map<int64_t, double>();
    if (battle.is_final) {
        for (const auto& [member, seconds] : leaves) battle.left_seconds.try_emplace(member, seconds);
    }
    if (!room.IsObject()) return;
    const double now_seconds = SecondsSinceStart(call, battle);
    for (const int64_t member : battle.Members()) {
        if (IsInRoom(room, member)) continue;
        const auto left = leaves.find(member);
        battle.left_seconds.try_emplace(member,
                                        left == leaves.end() ? now_seconds : std::min(left->second, now_seconds));
    }
    if (!rooms_start) return;
    // Where no member's frames came, the rooms saw nothing of who ran on: the ends' times alone tell.
    if (const std::map<int64_t, FramesSeen> frames = AllFramesSeen(room, *rooms_start); !frames.empty()) {
        NoteLoaded(battle, frames);
        NoteAfterGoing(battle, frames, now_seconds);
    }
}

/// Whether the member ended the battle by leaving it: a give-up, a closed game, or a played end too soon.
bool HasGivenUp(const Battle& battle, int64_t user_id) {
    const Report* report = battle.FindReport(user_id);
    return report && !report->places;
}

/// Whether a member other than `user_id` may still end the battle from its room: one that has not ended it and has
/// not been seen gone, or whose game the rooms dropped while it stalled. A room that the realtime server doesn't know
/// tells nothing of who left it.
bool IsFoughtOn(const Battle& battle, const Json& room, int64_t user_id) {
    return std::ranges::any_of(battle.Members(), [&](int64_t member) {
        if (member == user_id || battle.FindReport(member)) return false;
        // A game that the rooms dropped while it stalled sends its end when it goes on.
        if (battle.left_seconds.contains(member)) return Holds(battle.stalled, member);
        return room.IsNull() || IsInRoom(room, member);
    });
}

/// Whether the battle's outcome may be decided now: every member has ended it, or those who have not have left its
/// room, or all but one have given it up, so that the one left has won it whatever it reports, or the realtime
/// server saw it over a while ago, or it began longer ago than any battle lasts.
bool IsDue(Call& call, const Battle& battle, const Json& room) {
    if (!IsFoughtOn(battle, room, 0)) return true;
    const std::vector<int64_t> members = battle.Members();
    const auto given_up = std::ranges::count_if(members, [&](int64_t m) { return HasGivenUp(battle, m); });
    if (members.size() >= 2 && given_up >= std::ssize(members) - 1) return true;
    const Json* seen = BattleSeen(room);
    if (seen && seen->Find("over_seconds") && (*seen)["over_seconds"].AsReal() >= ENDS_AWAITED_SECONDS) return true;
    return SecondsSinceStart(call, battle) >= LONGEST_BATTLE_SECONDS;
}

// The decision

/// When the member's game was seen gone from its room, in seconds after the start; none for one never seen gone.
std::optional<double> WentAt(const Battle& battle, int64_t user_id) {
    const auto gone = battle.left_seconds.find(user_id);
    if (gone == battle.left_seconds.end()) return std::nullopt;
    return gone->second;
}

/// Whether the member's game stalled before it went: the rooms saw its frames stop long before its link went, as the
/// rooms drop a game that has sent nothing for a while, and such a game sends its end when it goes on.
bool StalledBeforeItWent(const Battle& battle, int64_t user_id) {
    return Holds(battle.stalled, user_id);
}

/// Whether the end was made from the room: it places the players, and came while its game was still there, or from a
/// game that the rooms dropped while it stalled. An end sent after a game that was closed went, from another
/// connection or device, is of a fight that it had left.
bool IsFromTheRoom(const Battle& battle, const Report& report) {
    const std::optional<double> went = WentAt(battle, report.user_id);
    return report.places && (!went || *went > report.seconds || StalledBeforeItWent(battle, report.user_id));
}

/// When a member that did not fight to the end left the battle, in seconds after its start: the earlier of its end,
/// if it ended by leaving, and when it was seen gone; `now_seconds` for one that did neither.
double LeftAt(const Battle& battle, int64_t user_id, double now_seconds) {
    const Report* report = battle.FindReport(user_id);
    const double gone = WentAt(battle, user_id).value_or(now_seconds);
    return report && !report->places ? std::min(report->seconds, gone) : gone;
}

/// Whether a member that left the battle at that moment, in seconds after its start, left it in its first seconds,
/// and so takes no part in the others' battle: sooner than `LEAST_FIGHT_SECONDS` into the fight as counted for it,
/// from the others' loading; or, where it went before the fight began, while another game was still to load it,
/// sooner than that after the start, as the first seconds were counted before the rooms told of loading, for it left
/// the other a fight still to fight.
bool LeftInTheFirstSeconds(const Battle& battle, int64_t member, double seconds) {
    if (seconds < battle.FightBeganFor(member)) return seconds < LEAST_FIGHT_SECONDS;
    return battle.FoughtFor(seconds, member) < LEAST_FIGHT_SECONDS;
}

/// A report's places counted among `placeable` alone, in its order, from 1; a member it gives no place has none.
std::map<int64_t, int> RanksAmong(const Places& places, const std::set<int64_t>& placeable) {
    std::vector<std::pair<int, int64_t>> placed;
    for (const auto& [user_id, place] : places) {
        if (place > 0 && placeable.contains(user_id)) placed.emplace_back(place, user_id);
    }
    std::ranges::sort(placed);
    std::map<int64_t, int> ranks;
    for (size_t i = 0; i < placed.size(); ++i) ranks.emplace(placed[i].second, static_cast<int>(i) + 1);
    return ranks;
}

/// The place that a report gives its own player among `ranked`: its own place, less those whom it puts ahead of it
/// and who are not among them, and at worst `last`. One that gives itself none is the last.
int OwnRank(const Report& report, const std::set<int64_t>& ranked, int last) {
    const auto own = std::ranges::find(*report.places, report.user_id, &std::pair<int64_t, int>::first);
    if (own == report.places->end() || own->second <= 0) return last;
    const auto ahead_and_gone = std::ranges::count_if(*report.places, [&](const auto& pair) {
        return pair.second > 0 && pair.second < own->second && !ranked.contains(pair.first);
    });
    return std::clamp(own->second - static_cast<int>(ahead_and_gone), 1, last);
}

/// The place that most reports give, the worse of a tie; a tie of two reports and more against as many is a dispute
/// that no place settles. None without a vote.
struct Vote {
    int place = 0;
    bool disputed = false;
};
std::optional<Vote> Count(const std::map<int, int>& votes) {
    if (votes.empty()) return std::nullopt;
    Vote vote;
    int most = 0;
    for (const auto& [each, count] : votes) {
        if (count > most) {
            std::tie(vote.place, most) = std::pair(each, count);
            vote.disputed = false;
        } else if (count == most) {
            vote.place = each;
            vote.disputed = count >= 2;
        }
    }
    return vote;
}

/// The place that the reports give one whose game closed: where they tie, the worst of the tied places that nobody
/// placed before holds, so that a report that puts it where its own player stands takes no place from it.
std::optional<Vote> CountClosed(const std::map<int, int>& votes, const std::set<int>& taken) {
    const std::optional<Vote> vote = Count(votes);
    if (!vote || !taken.contains(vote->place)) return vote;
    const int most = votes.at(vote->place);
    for (auto each = votes.rbegin(); each != votes.rend(); ++each) {
        if (each->second == most && !taken.contains(each->first)) return Vote{each->first, vote->disputed};
    }
    return vote;
}

/// The place of one who left: the last of all the members, whenever it went.
Place LeaverPlace(int64_t user_id, int players) {
    return {.user_id = user_id, .place = players, .among = players, .left = true, .counts = true};
}

/// Whether a report places `ahead` before `behind`: it places `ahead`, and `behind` after it or not at all.
bool PutsAhead(const Places& places, int64_t ahead, int64_t behind) {
    const auto place_of = [&](int64_t user_id) {
        const auto found = std::ranges::find(places, user_id, &std::pair<int64_t, int>::first);
        return found == places.end() || found->second <= 0 ? std::numeric_limits<int>::max() : found->second;
    };
    return place_of(ahead) < place_of(behind);
}

/// When the member's game left the battle, in seconds after the start: when the rooms saw its frames stop, if that
/// came before it was seen gone; none for one never seen gone.
std::optional<double> GoneAt(const Battle& battle, int64_t user_id) {
    if (const auto seen = battle.after_going.find(user_id); seen != battle.after_going.end())
        return seen->second.seconds;
    return WentAt(battle, user_id);
}

/// Whether the end's game went before the server could answer it: a game stays in its room until its end is
/// answered, so such a game closed or quit.
bool WentBeforeItsAnswer(const Battle& battle, const Report& report) {
    const std::optional<double> went = WentAt(battle, report.user_id);
    return went && *went < report.seconds + ENDS_HELD_SECONDS;
}

/// Whether the report's player fought on after the member's game went: its own end came too late to be of a fight
/// that was over then, and its game went on sending the battle's frames after, where the rooms could tell, as a game
/// that fights on does, and one that had stalled, with its end late for it, does not.
bool FoughtOnAfter(const Battle& battle, const Report& own, int64_t gone) {
    const std::optional<double> went = GoneAt(battle, gone);
    if (!went || own.seconds < *went + FINISH_SECONDS) return false;
    const auto seen = battle.after_going.find(gone);
    if (seen == battle.after_going.end()) return true;
    // The gone game's frames said that it had lost, which only its own end may contradict: one that puts it ahead of
    // this player is a claim that its frames can't excuse.
    const Report* theirs = battle.FindReport(gone);
    const bool claims_ahead = theirs && theirs->places && PutsAhead(*theirs->places, gone, own.user_id);
    return (!seen->second.had_lost || claims_ahead) && Holds(seen->second.ran_on, own.user_id);
}

/// Whether the reports may put a member ahead of `behind`, who fought on past it (after its game went, or after its
/// end came too soon): the report of `behind` does so, or two others' do. The word of `ahead` is not among them, and
/// one report alone never places it above such a player.
bool MayPutAhead(const std::vector<const Report*>& played, int64_t ahead, int64_t behind) {
    const auto own = std::ranges::find(played, behind, &Report::user_id);
    if (own != played.end() && PutsAhead(*(*own)->places, ahead, behind)) return true;
    return std::ranges::count_if(played, [&](const Report* report) {
               return report->user_id != ahead && PutsAhead(*report->places, ahead, behind);
           }) >= 2;
}

/// Whether one who fought to the end fought on after the member's game went, and the reports may not put the member
/// ahead of that one.
bool IsOutlasted(const Battle& battle, const std::vector<const Report*>& played, int64_t member) {
    return std::ranges::any_of(played, [&](const Report* own) {
        return FoughtOnAfter(battle, *own, member) && !MayPutAhead(played, member, own->user_id);
    });
}

/// The members who fought to the end: those whose end came from the room, less those whose game went before that end
/// could have its answer and whose end puts it ahead of one who fought on after it went. A game stays in its room
/// until its end is answered, so such a game closed or quit mid-fight, and its end is judged as one that came after
/// it went: its own word is none of the reports that may put it ahead of one who fought on. An end that puts its own
/// game behind every such one stands: it claims nothing that the fight after its going could have changed, as the
/// end of a player knocked out, or beaten, that closes its game at once.
std::set<int64_t> FoughtToTheEnd(const Battle& battle, const std::vector<int64_t>& members) {
    std::vector<const Report*> from_room;
    for (const int64_t member : members) {
        const Report* report = battle.FindReport(member);
        if (report && IsFromTheRoom(battle, *report)) from_room.push_back(report);
    }
    const auto claims_ahead = [&](const Report& report) {
        return std::ranges::any_of(from_room, [&](const Report* own) {
            return FoughtOnAfter(battle, *own, report.user_id) &&
                   PutsAhead(*report.places, report.user_id, own->user_id) &&
                   !MayPutAhead(from_room, report.user_id, own->user_id);
        });
    };
    std::set<int64_t> fought;
    for (const Report* report : from_room) {
        if (!WentBeforeItsAnswer(battle, *report) || !claims_ahead(*report)) fought.insert(report->user_id);
    }
    return fought;
}

/// Whether everyone who fought on after the member's game went, and ended, puts it ahead of itself by its own report:
/// a concession that can only cost its author, so that the word of others (an accomplice's) counts for nothing here.
bool ConcededByAllWhoFoughtOn(const Battle& battle, const std::vector<const Report*>& played, int64_t member) {
    bool anyone = false;
    for (const Report* own : played) {
        if (!FoughtOnAfter(battle, *own, member)) continue;
        if (!PutsAhead(*own->places, member, own->user_id)) return false;
        anyone = true;
    }
    return anyone;
}

/// Whether the fight was over when the member's game went, by the ends of those who fought to the end: one came in
/// before it went, or sooner after than a game can end a fight that was still going on when it went, or everyone who
/// fought on past it puts it ahead of itself; and nobody fought on past it whom the reports may not put behind it. An
/// end made before the game went proves nothing alone: a player knocked out of a room of three or four, or an
/// accomplice, ends while the others fight on. One never seen gone was there when the others' ends came.
bool WentAfterTheFight(const Battle& battle, const std::vector<const Report*>& played, int64_t member) {
    const double went = GoneAt(battle, member).value_or(std::numeric_limits<double>::infinity());
    const bool over_by_an_end =
        std::ranges::any_of(played, [&](const Report* report) { return report->seconds < went + FINISH_SECONDS; });
    // Where it had lost, or the rooms saw that none of them went on sending the battle's frames after it went, nobody
    // fought its fight after it: those that ended late had stalled.
    const auto seen = battle.after_going.find(member);
    const bool nobody_ran_on = seen != battle.after_going.end() && !played.empty() &&
                               (seen->second.had_lost || std::ranges::none_of(played, [&](const Report* report) {
                                    return Holds(seen->second.ran_on, report->user_id);
                                }));
    return (over_by_an_end || nobody_ran_on || ConcededByAllWhoFoughtOn(battle, played, member)) &&
           !IsOutlasted(battle, played, member);
}

/// Whether a played end came sooner than a fight can be fought: `LEAST_FIGHT_SECONDS` after the sooner of its own
/// game's first frame and the others' loading (`Battle::FightBeganFor`). A game that loaded before another had its
/// whole fight from its own loading, so another's late loading cuts no fight short; and a game's own first frame, as
/// late as it came, makes no end of its own early beside those whose fight had run since they loaded long before. One
/// whose game sent no frame is counted from the others' loading.
bool CameTooSoon(const Battle& battle, const Report& report) {
    const auto own = battle.loaded.find(report.user_id);
    const double others = battle.FightBeganFor(report.user_id);
    const double began = own != battle.loaded.end() ? std::min(own->second, others) : others;
    return report.seconds - began < LEAST_FIGHT_SECONDS;
}

/// Whether the member fought on past that moment, in seconds after the start: its own end, if any, came
/// `FINISH_SECONDS` or more after, its game was still there by then (or had stalled, and ends when it goes on), and,
/// where the rooms told of frames, it went on sending them, as after another's going, with its team's stock left then
/// by its frames, whatever they said after.
bool FoughtOnPast(const Battle& battle, const std::map<int64_t, FramesSeen>& frames, int64_t member, double seconds,
                  double now_seconds) {
    const Report* own = battle.FindReport(member);
    if (own && own->seconds < seconds + FINISH_SECONDS) return false;
    const std::optional<double> went = GoneAt(battle, member);
    if (went && *went < seconds + FINISH_SECONDS && !StalledBeforeItWent(battle, member)) return false;
    if (frames.empty()) return true;
    const auto sent = frames.find(member);
    return sent != frames.end() && sent->second.FoughtOnPast(seconds, own ? own->seconds : now_seconds, true);
}

/// Takes as leaves the played ends that came too soon (`CameTooSoon`) and put their player ahead of a member who
/// fought on past them, where neither that member's own report nor two others' put it there: sooner than a fight can
/// be fought, a battle is over only for those who say so alike. Decided once, at the decision, for every end alike,
/// so that ends that agree count the same in either order and at any spacing, and an end that puts its own player
/// behind the others stands whenever it came.
void LeaveEndsMadeTooSoon(Battle& battle, const std::map<int64_t, FramesSeen>& frames, double now_seconds) {
    std::vector<const Report*> played;
    for (const Report& report : battle.reports) {
        if (report.places) played.push_back(&report);
    }
    const std::vector<int64_t> members = battle.Members();
    std::vector<int64_t> leaving;
    for (const Report* end : played) {
        if (!CameTooSoon(battle, *end)) continue;
        if (std::ranges::any_of(members, [&](int64_t other) {
                return other != end->user_id && PutsAhead(*end->places, end->user_id, other) &&
                       FoughtOnPast(battle, frames, other, end->seconds, now_seconds) &&
                       !MayPutAhead(played, end->user_id, other);
            }))
            leaving.push_back(end->user_id);
    }
    for (Report& report : battle.reports) {
        if (Holds(leaving, report.user_id)) report.places.reset();
    }
}

/// Every member's place, as the judge's rules have it (see the namespace), decided `now_seconds` after the start.
/// The last standing, where one is known, had won whenever it went: its going is no leave of the first seconds.
Outcome Decide(const Battle& battle, double now_seconds, std::optional<int64_t> last_standing = std::nullopt) {
    const std::vector<int64_t> members = battle.Members();
    const int players = static_cast<int>(members.size());
    const bool fought_long_enough = now_seconds - battle.SoonestFightBegan() >= LEAST_FIGHT_SECONDS;
    // Those who fought to the end; those whose game closed after the first seconds without an end, or whose end
    // came only after it went or too soon before for its answer; and those who neither ended it nor were seen go.
    std::set<int64_t> stayers = FoughtToTheEnd(battle, members);
    std::set<int64_t> silent;
    std::set<int64_t> present;
    int left_early = 0;
    for (const int64_t member : members) {
        const Report* report = battle.FindReport(member);
        if (stayers.contains(member)) continue;
        if (!report && !battle.left_seconds.contains(member)) {
            present.insert(member);
        } else if (member != last_standing &&
                   LeftInTheFirstSeconds(battle, member, LeftAt(battle, member, now_seconds))) {
            ++left_early;
        } else if (!HasGivenUp(battle, member)) {
            silent.insert(member);
        }
    }
    const auto given_up = std::ranges::count_if(members, [&](int64_t m) { return HasGivenUp(battle, m); });
    if (stayers.empty() && present.size() == 1 && given_up == players - 1) {
        // All the others gave it up: the one left has won it, whether or not its end has come.
        stayers = std::move(present);
    } else if (fought_long_enough) {
        // At a deadline, one still there that never ended it is placed as one whose game closed.
        silent.insert(present.begin(), present.end());
    } else {
        left_early += static_cast<int>(present.size());
    }
    std::vector<const Report*> played;
    for (const int64_t stayer : stayers) {
        const Report* report = battle.FindReport(stayer);
        if (report && report->places) played.push_back(report);
    }
    // Without a report, nobody's place is known. One whose game closed while the fight went on left it as a leaver
    // does, whatever place a report gives it; the others' places are counted among themselves.
    if (stayers.empty()) silent.clear();
    std::erase_if(silent, [&](int64_t member) { return !WentAfterTheFight(battle, played, member); });

    // The reports' places are counted among those who fought to the end and the closed games that went after the
    // fight.
    std::set<int64_t> ranked = stayers;
    ranked.insert(silent.begin(), silent.end());
    const int last = static_cast<int>(stayers.size() + silent.size());
    const int among = players - left_early;
    std::map<int64_t, std::map<int, int>> votes;
    for (const Report* report : played) {
        for (const auto& [user_id, rank] : RanksAmong(*report->places, ranked)) {
            // An end whose game went before its answer was made before the fight of those who fought on after it
            // went was over: it tells its own place, not theirs.
            const Report* theirs = battle.FindReport(user_id);
            if (theirs != report && theirs && WentBeforeItsAnswer(battle, *report) &&
                FoughtOnAfter(battle, *theirs, report->user_id))
                continue;
            ++votes[user_id][rank];
        }
    }

    std::map<int64_t, Place> decided;
    const auto place_at = [&](int64_t user_id, int place, bool disputed) {
        decided[user_id] = {.user_id = user_id, .place = place, .among = among, .counts = among >= 2 && !disputed};
    };
    std::set<int> taken;
    for (const int64_t stayer : stayers) {
        const Vote vote = Count(votes[stayer]).value_or(Vote{.place = last});
        const Report* report = battle.FindReport(stayer);
        const int own = report && report->places ? OwnRank(*report, ranked, last) : 1;
        place_at(stayer, std::max(vote.place, own), vote.disputed);
        taken.insert(decided[stayer].place);
    }
    // Those that the reports name take the place that they give; the others share the worst of the places that
    // nobody else took: a game that closed is never placed better for having gone unnamed.
    std::vector<int64_t> unnamed;
    for (const int64_t member : silent) {
        if (const std::optional<Vote> vote = CountClosed(votes[member], taken)) {
            place_at(member, vote->place, vote->disputed);
            taken.insert(vote->place);
        } else {
            unnamed.push_back(member);
        }
    }
    int worst_left = last;
    while (worst_left > 1 && taken.contains(worst_left)) --worst_left;
    if (taken.contains(worst_left)) worst_left = last;
    for (const int64_t member : unnamed) place_at(member, worst_left, false);
    // However the places fell, a game that went, having ended first or not, is ahead of one who fought on after it
    // went only where that one's own report, or two others', put it there; otherwise it is last.
    for (const int64_t member : ranked) {
        if (std::ranges::any_of(played, [&](const Report* own) {
                return FoughtOnAfter(battle, *own, member) && !MayPutAhead(played, member, own->user_id) &&
                       decided.at(member).place < decided.at(own->user_id).place;
            }))
            place_at(member, last, false);
    }

    Outcome outcome{.players = players, .pays = fought_long_enough};
    for (const int64_t member : members) {
        const auto found = decided.find(member);
        outcome.places.push_back(found != decided.end() ? found->second : LeaverPlace(member, players));
    }
    return outcome;
}

/// Whether the gone member's fight ended at its own time up, ahead of every other member in `still_in`, each of whom
/// still had stock: its own clock had run out before it went, with each of them behind it by its record then, and
/// each of theirs ran out before it went or no later than `CLOCKS_APART_SECONDS` after its own, as two honest games'
/// clocks stand apart, with each behind it by its own frames at its own time up. It is their frames that tell, at
/// the end of their own fights: only a ring-out takes a stock, and a game decides its own fighter's and counts none
/// after its own time up, so that those moments could take nothing from the gone one, whether or not it stayed; and
/// one whose clock said that its time was up while the others' fights had longer to go left a fight that they could
/// still have turned. Its own stock is the least that its frames ever said: only its fall is a word of the fight,
/// since a team's stock never comes back, so a modified game that says more stock as its clock runs out gains
/// nothing by it.
bool AheadAtItsTimeUp(int64_t gone, double went, const std::vector<int64_t>& still_in,
                      const std::map<int64_t, FramesSeen>& frames) {
    const auto gone_seen = frames.find(gone);
    if (gone_seen == frames.end() || !gone_seen->second.clock_out || *gone_seen->second.clock_out > went ||
        !gone_seen->second.stocks_at_clock_out.contains(gone))
        return false;
    const FramesSeen& own = gone_seen->second;
    const int gone_stock = own.stock;
    return !still_in.empty() && std::ranges::all_of(still_in, [&](int64_t other) {
        const auto sent = frames.find(other);
        if (sent == frames.end() || !sent->second.clock_out) return false;
        const FramesSeen& seen = sent->second;
        const bool in_time = *seen.clock_out <= went || *seen.clock_out <= *own.clock_out + CLOCKS_APART_SECONDS;
        return in_time && StockAt(own, other, seen.stock) < gone_stock && StockAt(seen, other, seen.stock) < gone_stock;
    });
}

/// The member whose game went with its team's stock left while the frames of every other member still in the fight
/// said, as they stood then, that its own team had none: it was the last standing, and had won, though the others'
/// games had yet to show their knock-out when it went, and whatever their frames said after. So was one whose fight
/// ended at its own time up ahead of all those still in (`AheadAtItsTimeUp`), though their clocks had yet to run out
/// when it went. Those that the outcome has as leavers, having left or given up before it went, were out of that
/// fight, whatever stock their last frames gave them. None where the rooms told nothing of the frames of a member
/// still in it, or where it gave up itself.
std::optional<int64_t> GoneAsTheLastStanding(const Battle& battle, const Outcome& outcome,
                                             const std::map<int64_t, FramesSeen>& frames) {
    const std::vector<int64_t> members = battle.Members();
    // Still in at the going by its frames as they stood then, whatever they said after: as for who fought on after
    // it, one whose last stock fell within `FINISH_SECONDS` of it fought nobody's fight on. One whose frames told
    // nothing of its stock is.
    const auto still_in_at = [&](int64_t member, double went) {
        const auto sent = frames.find(member);
        return sent == frames.end() || sent->second.HadStockAt(went + FINISH_SECONDS);
    };
    const auto left_before = [&](int64_t member, double seconds) {
        const Place* place = outcome.Find(member);
        return place && place->left && LeftAt(battle, member, std::numeric_limits<double>::infinity()) < seconds;
    };
    for (const int64_t standing : members) {
        const std::optional<double> went = GoneAt(battle, standing);
        const auto own = frames.find(standing);
        if (!went || own == frames.end() || own->second.stock <= 0 || HasGivenUp(battle, standing)) continue;
        std::vector<int64_t> still_in;
        for (const int64_t other : members) {
            if (other != standing && still_in_at(other, *went) && !left_before(other, *went)) still_in.push_back(other);
        }
        if (still_in.empty() || AheadAtItsTimeUp(standing, *went, still_in, frames)) return standing;
    }
    return std::nullopt;
}

/// Puts the last standing first, and each that the places put ahead of it one place further down: their own frames
/// conceded it the fight, a word that can only cost those who give it, so that no end of theirs wins it over it.
void PutTheLastStandingFirst(Outcome& outcome, int64_t member) {
    const auto standing = std::ranges::find(outcome.places, member, &Place::user_id);
    if (standing == outcome.places.end() || (standing->place == 1 && !standing->left)) return;
    // The others' places are counted among the same players, the last standing among them, unless it left early.
    int among = outcome.players;
    for (Place& other : outcome.places) {
        if (other.user_id == member || other.left) continue;
        if (standing->left || other.place < standing->place) ++other.place;
        among = other.among;
    }
    *standing = {.user_id = member, .place = 1, .among = among, .counts = among >= 2};
}

// Keeping the battles

void SaveRow(Call& call, const Battle& battle) {
    call.store.SaveRow(ToRow(battle));
    call.TouchBattle(battle.id);
}

void RemoveUndecided(Call& call, int64_t battle_id) {
    for (const Json& row : call.store.GetRows(Store::SERVER_ROWS, UNDECIDED)) {
        if (row["battle_id"].AsInt64() == battle_id) call.store.RemoveRow(row["id"].AsInt64());
    }
}

/// The battle goes, with every member's note of it.
void Forget(Call& call, const Battle& battle) {
    for (const int64_t member : battle.seated) {
        for (const Json& membership : call.store.GetRows(member, MEMBERSHIPS)) {
            if (membership["battle_id"].AsInt64() == battle.id) call.store.RemoveRow(membership["id"].AsInt64());
        }
    }
    if (!battle.outcome) RemoveUndecided(call, battle.id);
    call.store.RemoveRow(battle.id);
}

bool IsForgotten(Call& call, const Battle& battle) {
    return battle.start < call.now - KEPT_FOR;
}

/// The battles of the caller's memberships that `takes` accepts; a membership of a battle that has gone goes too.
std::vector<Battle> FindMemberships(Call& call, const std::function<bool(const Json& membership)>& takes) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    std::vector<Battle> battles;
    for (const Json& membership : call.store.GetRows(user_id, MEMBERSHIPS)) {
        if (!takes(membership)) continue;
        std::optional<Battle> battle = FindBattle(call, membership["battle_id"].AsInt64());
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

int64_t AddBattle(Call& call, Battle battle) {
    for (const Json& oldest : call.store.GetFirstRows(Store::SERVER_ROWS, BATTLES, FORGOTTEN_PER_BATTLE)) {
        if (const Battle old = FromRow(oldest); IsForgotten(call, old)) Forget(call, old);
    }
    battle.id = call.store.AddRow(Store::SERVER_ROWS, BATTLES, Json::MakeObject());
    call.store.SaveRow(ToRow(battle));
    call.store.AddRow(Store::SERVER_ROWS, UNDECIDED, Json::MakeObject({{"battle_id", battle.id}}));
    for (const int64_t member : battle.seated) {
        call.store.AddRow(
            member, MEMBERSHIPS,
            Json::MakeObject(
                {{"battle_id", battle.id}, {"room_id", battle.room_id}, {"ingame_type", ToInt(battle.kind)}}));
    }
    call.TouchBattle(battle.id);
    return battle.id;
}

bool IsOfRoom(const Json& membership, eIngameType kind, int64_t room_id) {
    return membership["ingame_type"].AsInt32() == ToInt(kind) && membership["room_id"].AsInt64() == room_id;
}

/// Decides the battle if that is due, with what the room tells; whether it is decided now.
bool DecideIfDue(Call& call, Battle& battle, const Json& room) {
    if (battle.outcome || !IsDue(call, battle, room)) return false;
    const double now_seconds = SecondsSinceStart(call, battle);
    const std::optional<double> rooms_start = RoomsStart(call, battle, room);
    const std::map<int64_t, FramesSeen> frames =
        rooms_start ? AllFramesSeen(room, *rooms_start) : std::map<int64_t, FramesSeen>();
    LeaveEndsMadeTooSoon(battle, frames, now_seconds);
    battle.outcome = Decide(battle, now_seconds);
    if (const std::optional<int64_t> standing = GoneAsTheLastStanding(battle, *battle.outcome, frames)) {
        // However soon after another's loading it went, the others' own frames conceded it the fight.
        battle.outcome = Decide(battle, now_seconds, standing);
        PutTheLastStandingFirst(*battle.outcome, *standing);
    }
    RemoveUndecided(call, battle.id);
    return true;
}

/// What the battle comes to for the caller now.
Ending EndingOf(Call& call, const Battle& battle) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    if (battle.outcome) return {.outcome = *battle.outcome, .battle = battle};
    // One who gave up is the last of all, whatever the others' reports come to.
    if (HasGivenUp(battle, user_id)) {
        const int players = static_cast<int>(battle.Members().size());
        return {.outcome = {.players = players, .places = {LeaverPlace(user_id, players)}}, .battle = battle};
    }
    return {.verdict = Ending::Verdict::Awaited, .battle = battle};
}

/// The caller's battle, if it counts for the caller: a battle started before the server judged its battles, or
/// forgotten since, counts for nothing; so does one that a final's administrator took the caller out of.
std::optional<Battle> FindOwnBattle(Call& call, int64_t battle_id) {
    std::optional<Battle> battle = FindBattle(call, battle_id);
    if (!battle || !Holds(battle->joined, call.GetPlayer().GetUserId())) return std::nullopt;
    return battle;
}

} // namespace

std::vector<int64_t> Battle::Members() const {
    std::vector<int64_t> members;
    for (const int64_t member : joined) {
        if (!Holds(removed, member)) members.push_back(member);
    }
    return members;
}

double Battle::FightBeganFor(int64_t member) const {
    double began = 0;
    for (const auto& [other, seconds] : loaded) {
        if (other != member && !Holds(removed, other)) began = std::max(began, seconds);
    }
    return began;
}

double Battle::SoonestFightBegan() const {
    const std::vector<int64_t> members = Members();
    if (members.empty()) return 0;
    return std::ranges::min(members | std::views::transform([&](int64_t member) { return FightBeganFor(member); }));
}

double Battle::FoughtFor(double seconds, int64_t member) const {
    return std::max(0.0, seconds - FightBeganFor(member));
}

const Report* Battle::FindReport(int64_t user_id) const {
    const auto found = std::ranges::find(reports, user_id, &Report::user_id);
    return found == reports.end() ? nullptr : &*found;
}

bool Battle::IsSettled(int64_t user_id) const {
    return Holds(settled, user_id);
}

const Place* Outcome::Find(int64_t user_id) const {
    const auto found = std::ranges::find(places, user_id, &Place::user_id);
    return found == places.end() ? nullptr : &*found;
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
    const std::vector<int64_t> seated = IdsOf(member_user_ids);
    const auto of_room = [&](const Json& membership) { return IsOfRoom(membership, kind, room_id); };
    for (Battle& battle : FindMemberships(call, of_room)) {
        // A room's next battle, with the same members, is another: each player joins one battle of it once, and
        // none that somebody has ended.
        if (battle.seated != seated || Holds(battle.joined, user_id) || !battle.reports.empty() || battle.outcome)
            continue;
        battle.joined.push_back(user_id);
        SaveRow(call, battle);
        return battle.id;
    }
    // The battle began as its first start was sent, about when the rooms' battle began.
    return AddBattle(
        call, {.kind = kind, .room_id = room_id, .start = call.GetSentAt(), .seated = seated, .joined = {user_id}});
}

int64_t JoinAsFought(Call& call, int64_t room_id, const Json& member_user_ids, const Json& room) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    const std::vector<int64_t> seated = IdsOf(member_user_ids);
    const auto of_room = [&](const Json& membership) { return IsOfRoom(membership, eIngameType::Compe, room_id); };
    for (const Battle& battle : FindMemberships(call, of_room)) {
        if (battle.seated == seated && !battle.IsSettled(user_id)) return battle.id;
    }
    const Json* seen = BattleSeen(room);
    const double seconds = seen ? (*seen)["seconds"].AsReal() : 0;
    return AddBattle(call, {.kind = eIngameType::Compe,
                            .room_id = room_id,
                            .is_final = true,
                            .start = call.now - TimeSpan::FromSeconds(seconds),
                            .seated = seated,
                            .joined = seated});
}

Ending End(Call& call, int64_t battle_id, const std::optional<Places>& report, const Json& room) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    std::optional<Battle> found = FindOwnBattle(call, battle_id);
    if (!found) return {};
    Battle& battle = *found;
    const Json before = ToRow(battle);
    NoteRoom(call, battle, room);
    if (Holds(battle.removed, user_id)) return {};

    // An end made too soon is told apart only at the decision, alike for every end (`LeaveEndsMadeTooSoon`).
    if (!battle.outcome && !battle.FindReport(user_id))
        battle.reports.push_back({.user_id = user_id, .places = report, .seconds = SecondsSinceSent(call, battle)});
    DecideIfDue(call, battle, room);
    // Only a change wakes the ends held for the battle, which ask again when woken.
    if (ToRow(battle) != before) SaveRow(call, battle);
    return EndingOf(call, battle);
}

Ending Look(Call& call, int64_t battle_id, const Json& room) {
    std::optional<Battle> found = FindOwnBattle(call, battle_id);
    if (!found) return {};
    Battle& battle = *found;
    const Json before = ToRow(battle);
    NoteRoom(call, battle, room);
    if (Holds(battle.removed, call.GetPlayer().GetUserId())) return {};
    DecideIfDue(call, battle, room);
    if (ToRow(battle) != before) SaveRow(call, battle);
    return EndingOf(call, battle);
}

std::vector<int64_t> FindUndecided(Call& call) {
    std::vector<int64_t> ids;
    for (const Json& undecided : call.store.GetRows(Store::SERVER_ROWS, UNDECIDED))
        ids.push_back(undecided["battle_id"].AsInt64());
    return ids;
}

std::optional<Battle> DecideIfDue(Call& call, int64_t battle_id) {
    std::optional<Battle> battle = FindBattle(call, battle_id);
    if (!battle || battle->outcome) {
        RemoveUndecided(call, battle_id);
        return std::nullopt;
    }
    const Json room = call.FindRoom(battle->room_id);
    const Json before = ToRow(*battle);
    NoteRoom(call, *battle, room);
    const bool now_decided = DecideIfDue(call, *battle, room);
    if (ToRow(*battle) != before) SaveRow(call, *battle);
    if (!now_decided) return std::nullopt;
    return battle;
}

bool HasUndecided(Call& call, std::initializer_list<eIngameType> kinds, DateTime moment) {
    return std::ranges::any_of(call.store.GetRows(Store::SERVER_ROWS, UNDECIDED), [&](const Json& undecided) {
        const std::optional<Battle> battle = FindBattle(call, undecided["battle_id"].AsInt64());
        return battle && !battle->outcome && battle->start < moment &&
               std::ranges::find(kinds, battle->kind) != kinds.end();
    });
}

void Save(Call& call, const Battle& battle) {
    SaveRow(call, battle);
}

std::vector<Unsettled> FindUnsettled(Call& call, eIngameType kind) {
    const int64_t user_id = call.GetPlayer().GetUserId();
    const auto of_kind = [&](const Json& membership) { return membership["ingame_type"].AsInt32() == ToInt(kind); };
    std::vector<Unsettled> unsettled;
    for (const Battle& battle : FindMemberships(call, of_kind)) {
        if (Holds(battle.joined, user_id) && !battle.IsSettled(user_id))
            unsettled.push_back({battle.id, battle.room_id, battle.is_final});
    }
    return unsettled;
}

void MarkSettled(Call& call, int64_t battle_id) {
    std::optional<Battle> battle = FindBattle(call, battle_id);
    if (!battle) return;
    const int64_t user_id = call.GetPlayer().GetUserId();
    if (!battle->IsSettled(user_id)) battle->settled.push_back(user_id);
    const bool all_settled = battle->outcome && std::ranges::all_of(battle->joined, [&](int64_t member) {
                                 return battle->IsSettled(member);
                             });
    if (all_settled) return Forget(call, *battle);
    call.store.SaveRow(ToRow(*battle));
    for (const Json& membership : call.store.GetRows(user_id, MEMBERSHIPS)) {
        if (membership["battle_id"].AsInt64() == battle_id) call.store.RemoveRow(membership["id"].AsInt64());
    }
}

} // namespace Api::Judge
