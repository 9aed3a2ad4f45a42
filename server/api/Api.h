#pragma once

#include <functional>
#include <string_view>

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

/// How many players one may follow, and how many may follow one.
constexpr int FOLLOW_LIMIT = 50;

Json MakeReply(AppHttpResult::eCode code);

/// One player follows another, as the result screen of a battle between them asks. The reply has the game's result
/// code and, on success, the follower's lists, each player in them told by `summary`.
Json Follow(Store& store, int64_t user_id, int64_t follow_user_id, DateTime now,
            const std::function<Json(int64_t user_id)>& summary);

/// Runs one call as one transaction. `now` is in the server's time zone.
Json Answer(std::string_view api, const Json& params, Store& store, Catalog& catalog, DateTime now);

} // namespace Api
