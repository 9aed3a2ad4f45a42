// Following other players: the lists, a follow and its end, and another player's profile.
#include <algorithm>

#include "base/Enum.h"
#include "base/Log.h"
#include "schema/AppTableNameDef.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Player.h"
#include "server/api/Rewards.h"

using AppDataConst::eFollowType;
using AppHttpResult::eCode;
using namespace AppTableNameDef;

namespace {

/// The first player id; an account's is this plus its user id, in groups of three digits.
constexpr int64_t FIRST_PLAYER_ID = 100'000'000;

/// The server's own record of each player's last login.
constexpr char LAST_LOGIN[] = "last_login";

// An empty list means that there is no such account, which is how the callers below test whether a
// player exists.
Json::List GetUserData(Store& store, int64_t user_id) {
    return store.GetRows(user_id, USER_DATA);
}

// These are the followed players' user ids, not the ids of the follow rows. The size of the list
// is what CheckFollow holds against the player's limit.
std::vector<int64_t> FollowedIds(Store& store, int64_t user_id) {
    std::vector<int64_t> ids;
    for (const Json& row : store.GetRows(user_id, USER_FOLLOW)) ids.push_back(row["follow_user_id"].AsInt64());
    return ids;
}

/// In the order in which they followed.
std::vector<int64_t> FollowerIds(Store& store, int64_t user_id) {
    // A follow is stored only under the player who makes it, so finding followers means walking
    // the follow rows of all players and keeping the owners. The work grows with every follow on
    // the server, not with this player's.
    std::vector<int64_t> ids;
    for (const auto& [owner, row] : store.GetAllRows(USER_FOLLOW)) {
        if (row["follow_user_id"].AsInt64() == user_id) ids.push_back(owner);
    }
    return ids;
}

// The direction matters: this asks whether user_id follows other_id. Callers swap the two to ask
// the reverse.
bool Follows(Store& store, int64_t user_id, int64_t other_id) {
    const std::vector<int64_t> ids = FollowedIds(store, user_id);
    return std::ranges::find(ids, other_id) != ids.end();
}

/// The two fighters of the player's current team, slot by slot; 0 for a slot without one.
std::pair<int, int> GetTeamCharas(Store& store, int64_t user_id, const Json& user_data) {
    // A slot names a fighter by the id of the player's own row, which is then resolved to its
    // chara_id. If slot 1 holds user_chara_id 12 and that row has chara_id 4, while slot 0 has no
    // match, the result is {0, 4}.
    const int deck = user_data["cur_deck_idx"].AsInt32();
    const Json::List charas = store.GetRows(user_id, USER_CHARA);
    int ids[2] = {};
    for (const Json& slot : store.GetRows(user_id, USER_DECK_SET)) {
        const int index = slot["deck_slot_idx"].AsInt32();
        // The range test also guards the write into the array of two below.
        if (slot["deck_idx"].AsInt32() != deck || index < 0 || index > 1) continue;
        const auto chara = std::ranges::find(charas, slot["user_chara_id"], [](const Json& row) { return row["id"]; });
        if (chara != charas.end()) ids[index] = (*chara)["chara_id"].AsInt32();
    }
    return {ids[0], ids[1]};
}

// Both counts are given whichever list is asked for, and Mutual asks for both lists. They come
// from the follow rows themselves, not from the follow_num and follower_num columns that
// AddToCount keeps.
Json::Map Lists(Store& store, int64_t user_id, eFollowType which) {
    const std::vector<int64_t> follows = FollowedIds(store, user_id);
    const std::vector<int64_t> followers = FollowerIds(store, user_id);
    const auto summaries = [&](const std::vector<int64_t>& ids) {
        Json list = Json::MakeArray();
        // Each summary is made with user_id as the viewer, so its follow_type tells how this
        // player stands to the one listed.
        for (const int64_t id : ids) list.Append(Api::GetSummary(store, id, user_id));
        return list;
    };
    Json::Map lists = {{"follow_num", static_cast<int>(follows.size())},
                       {"follower_num", static_cast<int>(followers.size())}};
    if (which == eFollowType::Follow || which == eFollowType::Mutual)
        lists.emplace_back("follow_list", summaries(follows));
    if (which == eFollowType::Follower || which == eFollowType::Mutual) {
        lists.emplace_back("follower_list", summaries(followers));
    }
    return lists;
}

// The row is read afresh so that the amount is added to the current value. The result stops at
// zero: a count of 0 with -1 stays 0.
void AddToCount(Player& player, const char* column, int amount) {
    const Json user = player.GetUserData();
    player.Update(USER_DATA, user, {{column, std::max<int64_t>(user[column].AsInt64() + amount, 0)}});
}

// The first test that fails decides the code. The other's account must be known to exist before
// its follower limit is read with at(0), so the order can't be changed freely.
eCode CheckFollow(Store& store, int64_t user_id, int64_t other_id) {
    if (other_id == user_id) return eCode::E0005;
    const Json::List theirs = GetUserData(store, other_id);
    if (other_id == 0 || theirs.empty()) return eCode::E1041;
    if (Follows(store, user_id, other_id)) return eCode::E1042;
    // Copied, not referenced, since the list it comes from is gone at the end of the statement.
    // The player's own account has to exist, or at(0) throws.
    const Json own = GetUserData(store, user_id).at(0);
    // Reaching the limit is enough to refuse: with follow_num_max 50, the follow after the 50th is
    // turned down.
    if (std::ssize(FollowedIds(store, user_id)) >= own["follow_num_max"].AsInt64()) return eCode::E1044;
    if (std::ssize(FollowerIds(store, other_id)) >= theirs.at(0)["follower_num_max"].AsInt64()) return eCode::E1043;
    return eCode::S0000;
}

/// The player follows the other, whose count of followers grows with it. Both checked already.
void AddFollow(Player& player, Player& other, Catalog& catalog, DateTime now) {
    player.Insert(USER_FOLLOW, {{"follow_user_id", other.GetUserId()}});
    AddToCount(player, "follow_num", 1);
    AddToCount(other, "follower_num", 1);
    // The follow counts for the missions of the player who follows, not for those of the one
    // followed.
    Api::CountForMissions(player, catalog, now, Api::eMissionCount::Follows);
}

/// The player's row that follows the other goes, with both counts.
void RemoveFollow(Player& player, Player& other) {
    const std::optional<Json> row = player.FindRow(USER_FOLLOW, {{"follow_user_id", other.GetUserId()}});
    // Without a row the counts stay untouched, so ending the same follow twice lowers them once.
    if (!row) return;
    player.Delete(USER_FOLLOW, *row);
    AddToCount(player, "follow_num", -1);
    AddToCount(other, "follower_num", -1);
}

} // namespace

std::string Api::MakePlayerId(int64_t user_id) {
    // User id 42 gives 100000042, then 100000-042, then 100-000-042. The later dash goes in first,
    // so that position 3 still means the same place. The grouping holds while the sum has nine
    // digits.
    return std::to_string(FIRST_PLAYER_ID + user_id).insert(6, "-").insert(3, "-");
}

int64_t Api::FindPlayer(Store& store, std::string_view player_id) {
    std::string digits;
    for (const char c : player_id) {
        if (c != '-') digits += c;
    }
    // Nine plain digits always fit the conversion below, which would throw on text without a
    // number or one too large.
    if (digits.size() != 9 || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return 0;
    // 100-000-042 gives 42, while 100-000-000 gives 0 and anything lower a negative number,
    // neither of which is an account.
    const int64_t user_id = std::stoll(digits) - FIRST_PLAYER_ID;
    // Only the form that players are shown: the same digits grouped otherwise name nobody.
    if (user_id <= 0 || MakePlayerId(user_id) != player_id) return 0;
    // A well-formed id that no account has is answered with 0 too, so callers have one value to
    // test.
    return GetUserData(store, user_id).empty() ? 0 : user_id;
}

void Api::NoteLogin(Store& store, int64_t user_id, DateTime now) {
    Player(store, user_id, now).Put(LAST_LOGIN, {}, {{"login_date", now.ToString()}});
}

// The player as seen by viewer_id. A viewer of 0 means nobody in particular, and follow_type is
// then None. An unknown user gives an empty object, not an error.
Json Api::GetSummary(Store& store, int64_t user_id, int64_t viewer_id) {
    const Json::List rows = GetUserData(store, user_id);
    if (rows.empty()) return Json::MakeObject();
    const Json& user = rows.front();

    // The type is told from the viewer's side: if the viewer follows this player and isn't
    // followed back it is Follow, the reverse is Follower, and both together are Mutual.
    const bool follows = viewer_id != 0 && Follows(store, viewer_id, user_id);
    const bool followed = viewer_id != 0 && Follows(store, user_id, viewer_id);
    const eFollowType type = follows && followed ? eFollowType::Mutual
                             : follows           ? eFollowType::Follow
                             : followed          ? eFollowType::Follower
                                                 : eFollowType::None;
    const auto [chara, partner] = GetTeamCharas(store, user_id, user);
    const Json::List logins = store.GetRows(user_id, LAST_LOGIN);

    Json summary =
        Json::MakeObject({{"user_id", user_id}, {"player_id", MakePlayerId(user_id)}, {"follow_type", ToInt(type)}});
    for (const char* key : {"player_name", "profile", "player_level", "rankname_id1", "rankname_id2", "rankname_id3",
                            "rank_grade", "rank_no", "rating"}) {
        summary.Set(key, user[key]);
    }
    summary.Set("point", 0);
    summary.Set("chara_id", chara);
    summary.Set("chara_id2", partner);
    // A player with no login noted gets the epoch, so that the field is present in every summary.
    summary.Set("login_date", logins.empty() ? Json(AppDataConst::UNIX_EPOCH) : logins.front()["login_date"]);
    return summary;
}

// The same follow as FriendRequest makes, but for a caller without a Call: refusals come back as a
// reply with their code, where FriendRequest throws them.
Json Api::Follow(Store& store, Catalog& catalog, int64_t user_id, int64_t follow_user_id, DateTime now) {
    Json reply;
    try {
        // The check, the writes and the lists share one transaction, so the limits are tested
        // against the same rows that the follow is added to.
        store.Transact([&] {
            const eCode code = CheckFollow(store, user_id, follow_user_id);
            // Made before the test, so that a refusal leaves the lambda with its code in the reply
            // and nothing written.
            reply = MakeReply(code);
            if (code != eCode::S0000) return;
            Player player(store, user_id, now);
            Player other(store, follow_user_id, now);
            AddFollow(player, other, catalog, now);
            reply.Set("result", Json::MakeObject(Lists(store, user_id, eFollowType::Mutual)));
        });
    } catch (const std::exception& error) {
        // Asked first, because a failure that puts the store out of service is answered as
        // maintenance and not as an ordinary error.
        if (store.TakesOutOfService(error, "the rooms' follow")) return MakeReply(AppHttpResult::MAINTENANCE);
        // Whatever else leaves the file sound, such as another connection that held it past the store's wait, is
        // answered as a call's failure is: thrown, it would end the thread that makes the rooms' follows, and the
        // server with it.
        Log::Error("the rooms' follow: " + std::string(error.what()));
        return MakeReply(INTERNAL_ERROR);
    }
    return reply;
}

void Api::FriendList(Call& call) {
    // The number is held to the range from Follow to Mutual before it becomes an enum value.
    const auto which = eFollowType(
        GetIntegerBetween(call.params, "follow_type", ToInt(eFollowType::Follow), ToInt(eFollowType::Mutual)));
    for (auto& [key, value] : Lists(call.store, call.GetPlayer().GetUserId(), which)) call.SetResult(key, value);
}

void Api::FriendRequest(Call& call) {
    Player& player = call.GetPlayer();
    const int64_t other_id = FindPlayer(call.store, GetText(call.params, "follow_player_id"));
    // FindPlayer's 0 for an unknown id needs no test here, since CheckFollow answers it with
    // E1041.
    if (const eCode code = CheckFollow(call.store, player.GetUserId(), other_id); code != eCode::S0000) {
        throw Refusal{code};
    }
    Player other(call.store, other_id, call.now);
    AddFollow(player, other, call.catalog, call.now);
    // Read after the follow is added, so the reply already has the new player and count.
    for (auto& [key, value] : Lists(call.store, player.GetUserId(), eFollowType::Mutual)) call.SetResult(key, value);
}

void Api::FriendDivorce(Call& call) {
    Player& player = call.GetPlayer();
    const std::string& player_id = GetText(call.params, "follow_player_id");
    // The range stops at Follower, so one call ends one direction; a mutual follow takes two calls
    // to undo fully.
    const auto type = eFollowType(
        GetIntegerBetween(call.params, "follow_type", ToInt(eFollowType::Follow), ToInt(eFollowType::Follower)));
    const int64_t other_id = FindPlayer(call.store, player_id);
    if (other_id == 0 || other_id == player.GetUserId()) throw Refusal{eCode::E1041};

    Player other(call.store, other_id, call.now);
    if (type == eFollowType::Follow) {
        // RemoveFollow returns silently when there is no row, so the refusal has to be decided
        // here.
        if (!Follows(call.store, player.GetUserId(), other_id)) throw Refusal{eCode::E1046};
        RemoveFollow(player, other);
    } else {
        // The follower's own row goes; its client hears of that as of any table that changed meanwhile.
        if (!Follows(call.store, other_id, player.GetUserId())) throw Refusal{eCode::E1047};
        // The arguments are swapped because the other player is the one who follows: their
        // follow_num falls, and this player's follower_num.
        RemoveFollow(other, player);
    }
    for (auto& [key, value] : Lists(call.store, player.GetUserId(), eFollowType::Mutual)) call.SetResult(key, value);
}

void Api::UserDetail(Call& call) {
    const int64_t user_id = FindPlayer(call.store, GetText(call.params, "target_player_id"));
    if (user_id == 0) throw Refusal{eCode::E1051};
    // The caller is the viewer, so the profile's follow_type is told from the caller's side.
    call.SetResult("user_summary_data", GetSummary(call.store, user_id, call.GetPlayer().GetUserId()));
}
