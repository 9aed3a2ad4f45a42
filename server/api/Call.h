#pragma once

#include <optional>

#include "schema/AppHttpResult.h"
#include "server/Catalog.h"
#include "server/api/Api.h"
#include "server/api/Player.h"

/// Thrown to end a call with that code. Whatever it has changed is undone.
struct Refusal {
    AppHttpResult::eCode code;
};

// Parameters come from outside: one that is missing or of another type refuses the call.
int64_t GetInteger(const Json& object, std::string_view key);
int GetIntegerBetween(const Json& object, std::string_view key, int min, int max);
const std::string& GetText(const Json& object, std::string_view key);
const Json::List& GetList(const Json& object, std::string_view key);

/// Whether a master row's date window holds that moment.
bool IsOpenAt(const Json& row, DateTime now);

/// Whether `now` is at or after `start` and before `end`, both "yyyy-MM-dd HH:mm:ss"; never without both.
bool IsWithin(std::string_view start, std::string_view end, DateTime now);

/// One call, as its handler sees it.
class Call {
public:
    Call(const Json& params, Store& store, Catalog& catalog, DateTime now, const Api::RoomSource& rooms = {},
         const Api::House& house = {}, const Api::Sender& sender = {});

    /// Refuses the call unless its token is that of its user's last login.
    void Authenticate();
    void ActFor(int64_t user_id);
    Player& GetPlayer() { return m_player.value(); }

    /// For a code that comes with a result.
    void SetCode(AppHttpResult::eCode code);
    void SetResult(std::string_view key, Json value);

    /// Puts the page of `records` that begins at the parameter "offset" into the result.
    void SetPage(const Json::List& records);

    /// When the game day of the present moment began: a day begins at the content's origin hour, as the client's day
    /// change and its daily countdowns take it.
    DateTime GetGameDayStart() const;

    /// Whether a master row's date window holds the present moment.
    bool IsOpen(const Json& row) const { return IsOpenAt(row, now); }

    /// When the game made the call: before `now` where the call waited for its turn behind others.
    DateTime GetSentAt() const { return sender.sent_at.value_or(now); }

    /// What the realtime rooms report of a room; null for one that is not there.
    Json FindRoom(int64_t room_id) const { return rooms ? rooms(room_id) : Json(); }

    /// The reply is one given while the battle's other players may still end it (see Api::Answered).
    void AwaitOthers(int64_t battle_id, int64_t room_id) { m_awaited = {battle_id, room_id}; }
    /// The judged battle has changed: ends held for it may be answered now.
    void TouchBattle(int64_t battle_id) { m_touched.push_back(battle_id); }

    /// The reply with the row changes that the call has made, and what it did to judged battles.
    Api::Answered TakeAnswer();

    const Json& params;
    Store& store;
    Catalog& catalog;
    const DateTime now;
    const Api::RoomSource rooms;
    const Api::House house;
    const Api::Sender sender;
    Json reply;

private:
    std::optional<Player> m_player;
    std::optional<std::pair<int64_t, int64_t>> m_awaited; ///< Battle and room.
    std::vector<int64_t> m_touched;
};
