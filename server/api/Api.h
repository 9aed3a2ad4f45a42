#pragma once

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

Json MakeReply(AppHttpResult::eCode code);

/// Runs one call as one transaction. `now` is in the server's time zone.
Json Answer(std::string_view api, const Json& params, Store& store, Catalog& catalog, DateTime now);

} // namespace Api
