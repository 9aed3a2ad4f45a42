#pragma once

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"
#include "schema/AppDataConst.h"
#include "schema/AppHttpResult.h"

class Catalog;
class Store;

/// The game's API, apart from how calls and replies travel.
namespace Api {

constexpr auto BAD_REQUEST = AppHttpResult::eCode::E0001;
constexpr auto UNKNOWN_CALL = AppHttpResult::eCode::E0002;
constexpr auto INTERNAL_ERROR = AppHttpResult::eCode::E0004;

/// How many players may follow one. How many one may follow grows with the rank, as "player_param" says.
constexpr int FOLLOWER_LIMIT = 50;

/// What a server is started with, beyond its store and its content.
struct House {
    /// The test store that sells gems in place of a phone's. A server without one refuses every purchase.
    bool has_store = true;

    /// Seeds the gachas' draws: the same seed gives a player the same cards in the same order.
    uint64_t draw_seed = 0;

    /// New accounts start as players who have finished the tutorial and seen every help pop-up, for tests about
    /// something else. Otherwise a new account starts the tutorial.
    bool skip_tutorial = false;
};

/// The new accounts that each address made lately, which the server keeps in memory for as long as it runs: an address
/// makes at most `MOST` in any `TIME`, far more than a household's devices ever ask for, so that no program fills the
/// store with accounts and every call that reads across them slows. Past `MOST_ADDRESSES`, those whose last account is
/// oldest are forgotten first.
class NewAccounts {
public:
    static constexpr int MOST = 20;
    static constexpr TimeSpan TIME = TimeSpan::FromHours(1);
    static constexpr size_t MOST_ADDRESSES = 10'000;

    bool MayMake(const std::string& address, DateTime now) const;
    void Count(const std::string& address, DateTime now);

private:
    /// When each of an address's latest accounts was made, oldest first.
    std::map<std::string, std::deque<DateTime>> m_made;
};

/// What the server knows of where a call comes from.
struct Sender {
    /// None for the server's own calls, such as those that make its stand-ins, which nothing limits.
    std::string address;
    NewAccounts* new_accounts = nullptr;
    /// When its game made the call, where that was before the call's turn came behind others: the judge takes an
    /// end at the moment that its game sent it. None where the call is answered as it comes.
    std::optional<DateTime> sent_at;
};

/// What a new-device Login is told when its address has made its most accounts lately: the game's error that sends
/// the player back to the title, where it may try again later.
constexpr auto TOO_MANY_NEW_ACCOUNTS = AppHttpResult::eCode::E0001;

/// Every reply says that purchases are open, whatever its code.
Json MakeReply(AppHttpResult::eCode code);

/// What an end's reply says while its battle waits for its other players' ends, the code of a battle still open: its
/// result comes with a later call of the mode.
inline constexpr AppHttpResult::eCode NOT_DECIDED_YET = AppHttpResult::eCode::E1092;

/// The battle that an end awaits, and whose end it is.
struct AwaitedBattle {
    int64_t battle_id = 0;
    int64_t room_id = 0;
    int64_t user_id = 0;

    bool operator==(const AwaitedBattle&) const = default;
};

/// A call's reply, and what the server that sends it learns of the ranked battles beside it.
struct Answered {
    Json reply;
    /// For an end that came while its battle's other players may still end it, whose reply says that the battle is
    /// not decided yet (`NOT_DECIDED_YET`). The server may hold such a reply back and ask again as the battle's events
    /// come, so that the player hears the outcome once the others' ends have come; only when it has waited too long
    /// does it send it.
    std::optional<AwaitedBattle> awaiting_others;
    /// The judged battles that the call changed, whose held ends may be answered now.
    std::vector<int64_t> touched_battles;
};

/// One player follows another, as the result screen of a battle between them asks. The reply has the game's result
/// code and, on success, both of the follower's lists.
Json Follow(Store& store, Catalog& catalog, int64_t user_id, int64_t follow_user_id, DateTime now);

/// A player's public profile, with the follow type that `viewer_id` sees (none for 0); an empty object for nobody.
Json GetSummary(Store& store, int64_t user_id, int64_t viewer_id = 0);

/// As players see and type it: "100-000-001".
std::string MakePlayerId(int64_t user_id);

/// The user id of the account with that player id, or 0.
int64_t FindPlayer(Store& store, std::string_view player_id);

/// Lets the account make and watch the rooms of conventions' finals.
void MarkConventionAdministrator(Store& store, int64_t user_id);

/// Whether the account may make a final's room now: an administrator of a convention whose final runs.
bool MayHostFinal(Store& store, Catalog& catalog, DateTime now, int64_t user_id);

/// Whether the account may take a battle seat in a final's room now: one that went through the second qualifier of a
/// convention whose final runs, as only such a player's end of the final's battle counts.
bool MayPlayFinal(Store& store, Catalog& catalog, DateTime now, int64_t user_id);

/// Whether the account was moved off that device to another, which plays it now.
bool HasMovedFrom(Store& store, int64_t user_id, std::string_view device_digest);

/// Keeps the moment, which friend lists show.
void NoteLogin(Store& store, int64_t user_id, DateTime now);

/// An account of the server's own that stands in for a player where a mode needs others and none are there: an
/// ordinary account at the rank at which the ranked modes open, reached through a Vorpa ID as a moved account is.
struct StandIn {
    int64_t user_id = 0;
    std::string id_name; ///< Its Vorpa ID's.
};

/// How a stand-in shows itself to the players it meets, as a player would have chosen: its name, the three words of
/// its title (ids of "rankname" rows) and its team, two fighters (ids of "chara" rows) under a name of its own.
struct StandInLook {
    std::string name;
    std::array<int, 3> title{};
    std::string team_name;
    std::array<int, 2> fighters{};
};

/// The looks of a file of the stand-ins: a JSON array of objects with "name", "title", "team" and "fighters". Throws
/// std::runtime_error, naming the file, when it can't be read or an entry lacks a part.
std::vector<StandInLook> ReadStandInLooks(const std::filesystem::path& file);

/// The first `count` stand-ins, each made when it is first asked for. Stand-in `slot` takes `looks[slot]`, when there
/// is one: its name once it is made, and its title and team at every call, so that they follow the file.
std::vector<StandIn> KeepStandIns(Store& store, Catalog& catalog, DateTime now, int count,
                                  std::span<const StandInLook> looks = {});

/// The user ids of the stand-ins made so far.
std::vector<int64_t> GetStandInUserIds(Store& store);

/// Whether the player may fight in a convention's qualifier that runs now, as its battle start would decide by the
/// places of the race before: in the race of that id, which ranks by that method, or in any for the id 0.
bool MayEnterQualifier(Store& store, Catalog& catalog, DateTime now, int64_t user_id, int compe_race_id,
                       AppDataConst::eRankingMethod ranking_method);

/// A gacha's detail page as it stands at `now`: what it tells between "<!-- sale -->" and "<!-- /sale -->" holds only
/// while the sale of a gacha whose page it is (by the path below the pages' version, "gacha/harbour.html") runs, and
/// is left out at any other time, so that the page never offers a price that the draw doesn't ask.
std::string ShowGachaPage(Catalog& catalog, DateTime now, std::string_view page, std::string html);

/// What the realtime rooms report of one of theirs: its "ingame_type" and its "members", each with its "client_id"
/// and "user_id". Null for a room that is not there.
using RoomSource = std::function<Json(int64_t room_id)>;

/// What a look at the ranked battles whose time has come did.
struct DueBattles {
    std::vector<int64_t> decided; ///< Their ids, whose held ends may be answered now.
    /// Those that could not be decided, by id, with why: each is left as it was, to be tried again at the next look.
    std::vector<std::pair<int64_t, std::string>> failed;
};

/// Decides every ranked battle whose time has come, whether or not any of its members calls, and writes it to their
/// standings: each battle as a transaction of its own, so that one that fails holds up no other.
DueBattles DecideDueBattles(Store& store, Catalog& catalog, DateTime now, const RoomSource& rooms);

/// Runs one call as one transaction; a call of a ranked mode first decides the battles due by now, each on its own.
/// `now` is in the server's time zone. Without `rooms`, no room is there.
Answered AnswerCall(std::string_view api, const Json& params, Store& store, Catalog& catalog, DateTime now,
                    const RoomSource& rooms = {}, const House& house = {}, const Sender& sender = {});
/// Its reply alone.
Json Answer(std::string_view api, const Json& params, Store& store, Catalog& catalog, DateTime now,
            const RoomSource& rooms = {}, const House& house = {}, const Sender& sender = {});

} // namespace Api
