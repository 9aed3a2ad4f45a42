// Following another player, which the realtime rooms ask for after a battle between players.
#include "schema/AppTableNameDef.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "server/api/Player.h"

using AppHttpResult::eCode;

namespace {

Json::List FollowedIds(Store& store, int64_t user_id) {
    Json::List ids;
    for (const Json& row : store.GetRows(user_id, AppTableNameDef::USER_FOLLOW)) ids.push_back(row["follow_user_id"]);
    return ids;
}

int CountFollowers(Store& store, int64_t user_id) {
    const auto rows = store.GetAllRows(AppTableNameDef::USER_FOLLOW);
    return static_cast<int>(std::ranges::count_if(
        rows, [&](const auto& row) { return row.second["follow_user_id"].AsInt64() == user_id; }));
}

} // namespace

Json Api::Follow(Store& store, int64_t user_id, int64_t follow_user_id, DateTime now,
                 const std::function<Json(int64_t user_id)>& summary) {
    if (follow_user_id == user_id) return MakeReply(eCode::E0005);
    if (store.GetRows(follow_user_id, AppTableNameDef::USER_DATA).empty()) return MakeReply(eCode::E1041);
    const Json::List followed = FollowedIds(store, user_id);
    if (std::ranges::any_of(followed, [&](const Json& id) { return id.AsInt64() == follow_user_id; })) {
        return MakeReply(eCode::E1042);
    }
    if (std::ssize(followed) >= FOLLOW_LIMIT) return MakeReply(eCode::E1044);
    if (CountFollowers(store, follow_user_id) >= FOLLOW_LIMIT) return MakeReply(eCode::E1043);

    store.Transact([&] {
        Player(store, user_id, now).Insert(AppTableNameDef::USER_FOLLOW, {{"follow_user_id", follow_user_id}});
    });

    Json follows = Json::MakeArray();
    for (const Json& id : FollowedIds(store, user_id)) follows.Append(summary(id.AsInt64()));
    Json reply = MakeReply(eCode::S0000);
    reply.Set("result", Json::MakeObject({{"follow_num", static_cast<int>(follows.Items().size())},
                                          {"follower_num", CountFollowers(store, user_id)},
                                          {"follow_list", std::move(follows)},
                                          {"follower_list", Json::MakeArray()}}));
    return reply;
}
