/*
 * Reads a call's parameters and gathers its reply. The getters throw Refusal on bad input, so a
 * handler can use what they return without checking its type. GetPlayer needs Authenticate or
 * ActFor to have run first, since the call holds no player until then. TakeAnswer comes last,
 * because it moves the reply and the touched battles out of the call.
 */
#include "server/api/Call.h"

#include <limits>

#include "base/Enum.h"
#include "base/Text.h"
#include "schema/AppDataUtil.h"
#include "server/Catalog.h"
#include "server/api/Api.h"

namespace {

constexpr size_t PAGE_SIZE = 200;

void Require(const Json& value, bool (Json::*is_of_type)() const) {
    if (!(value.*is_of_type)()) throw Refusal{Api::BAD_REQUEST};
}

} // namespace

int64_t GetInteger(const Json& object, std::string_view key) {
    const Json& value = object[key];
    Require(value, &Json::IsInteger);
    return value.AsInt64();
}

int GetIntegerBetween(const Json& object, std::string_view key, int min, int max) {
    const int64_t value = GetInteger(object, key);
    // Compared in 64 bits before the cast: for a range of 0 to 10, 4294967297 is refused, where a
    // cast first would let it pass as 1.
    if (value < min || value > max) throw Refusal{Api::BAD_REQUEST};
    return static_cast<int>(value);
}

// Returns a reference rather than a copy, so `object` must outlive its use; the same holds for
// GetList.
const std::string& GetText(const Json& object, std::string_view key) {
    const Json& value = object[key];
    Require(value, &Json::IsString);
    return value.AsString();
}

const Json::List& GetList(const Json& object, std::string_view key) {
    const Json& value = object[key];
    Require(value, &Json::IsArray);
    return value.Items();
}

Call::Call(const Json& params, Store& store, Catalog& catalog, DateTime now, const Api::RoomSource& rooms,
           const Api::House& house, const Api::Sender& sender)
    : params(params),
      store(store),
      catalog(catalog),
      now(now),
      rooms(rooms),
      house(house),
      sender(sender),
      reply(Api::MakeReply(AppHttpResult::SUCCESS)) {}

void Call::Authenticate() {
    const std::optional<Store::Account> account = store.FindAccount(GetInteger(params, "user_id"));
    // An unknown user is decided before the token is read, and ends in the same SESSION_TIMEOUT as
    // a wrong token.
    if (!account || account->token_digest != GetDigest(GetText(params, "token"))) {
        // Optional, unlike the other parameters: without a text here the call still ends in
        // SESSION_TIMEOUT.
        const Json& uuid = params["uuid"];
        if (account && uuid.IsString() && Api::HasMovedFrom(store, account->user_id, GetDigest(uuid.AsString())))
            throw Refusal{AppHttpResult::ACCOUNT_MOVED};
        throw Refusal{AppHttpResult::SESSION_TIMEOUT};
    }
    ActFor(account->user_id);
}

void Call::ActFor(int64_t user_id) {
    // A second call replaces the player, so references taken from GetPlayer before it no longer
    // hold.
    m_player.emplace(store, user_id, now);
}

void Call::SetCode(AppHttpResult::eCode code) {
    reply.Set("result_code", ToString(code));
}

void Call::SetResult(std::string_view key, Json value) {
    Json* result = reply.Find("result");
    (result ? *result : reply.Set("result", nullptr)).Set(key, std::move(value));
}

DateTime Call::GetGameDayStart() const {
    // A constant that does not parse counts as hour 0.
    const int origin_hour = ParseInt(catalog.GetConstant("day_origin_hour")).value_or(0);
    return AppDataUtil::GetDayOriginDateTime(origin_hour, now);
}

void Call::SetPage(const Json::List& records) {
    // Capped at the record count, so an offset past the end gives an empty page instead of a span
    // out of bounds.
    const size_t first =
        std::min<size_t>(GetIntegerBetween(params, "offset", 0, std::numeric_limits<int>::max()), records.size());
    const auto page = std::span(records).subspan(first, std::min(PAGE_SIZE, records.size() - first));
    SetResult("total_count", records.size());
    // Counts up to the end of this page, not the page alone: with 450 records, offset 200 gives
    // 400 and offset 400 gives 450.
    SetResult("return_total_count", first + page.size());
    SetResult("records", Json::MakeArray({page.begin(), page.end()}));
}

bool IsOpenAt(const Json& row, DateTime now) {
    using enum AppDataConst::eStartEndDateType;
    // A set of bits: a bound whose bit is not set is not checked.
    const int type = row["start_end_date_type"].AsInt32();
    const std::string moment = now.ToString();
    // Compared as text, which follows time only while both sides share one fixed-width layout with
    // the largest unit first. The start is inclusive and the end exclusive.
    const bool has_started = !(type & ToInt(StartDate)) || row["start_date"].AsString() <= moment;
    const bool has_ended = (type & ToInt(EndDate)) && row["end_date"].AsString() <= moment;
    return has_started && !has_ended && row["delete_flg"].AsInt32() == 0;
}

bool IsWithin(std::string_view start, std::string_view end, DateTime now) {
    const std::optional<DateTime> from = DateTime::Parse(start);
    const std::optional<DateTime> to = DateTime::Parse(end);
    return from && to && *from <= now && now < *to;
}

Api::Answered Call::TakeAnswer() {
    // Must come before the reply is moved out below.
    if (Json::List changes = m_player ? m_player->TakeChanges() : Json::List(); !changes.empty())
        SetResult("op_logs", Json::MakeArray(std::move(changes)));
    Api::Answered answered{.reply = std::move(reply), .touched_battles = std::move(m_touched)};
    if (m_awaited) {
        answered.awaiting_others = Api::AwaitedBattle{.battle_id = m_awaited->first,
                                                      .room_id = m_awaited->second,
                                                      .user_id = m_player ? m_player->GetUserId() : 0};
    }
    return answered;
}
