#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/DateTime.h"
#include "server/Store.h"

/// One player's tables for the length of a call. It dates every change and logs it for the client.
/// Tables whose names don't begin with "user_" are the server's own: the client never hears of them.
class Player {
public:
    Player(Store& store, int64_t user_id, DateTime now);

    int64_t GetUserId() const { return m_user_id; }

    /// The date of the newest of the tables.
    std::string GetLastChange() const;

    Json::List GetRows(const std::string& table) const { return m_store.GetRows(m_user_id, table); }

    /// The first row that has all these values.
    std::optional<Json> FindRow(const std::string& table, const Json::Map& values) const;
    Json GetUserData() const;

    /// Columns that `values` leaves out are 0 or empty. Gives the whole row.
    Json Insert(const std::string& table, const Json::Map& values);

    /// Values that the row has already are no change.
    void Update(const std::string& table, Json row, const Json::Map& values);

    /// Updates the row that has the values of `key`, or inserts one.
    void Put(const std::string& table, const Json::Map& key, const Json::Map& values);

    /// The row goes, and the client hears of it as a "delete".
    void Delete(const std::string& table, const Json& row);

    /// Gives the item in a master row's "item_kind", "item_id" and "item_amount", as far as the player may hold it.
    void Grant(const Json& item);

    /// Takes such an item, as a fee: false, with nothing taken, when the player holds less of it, it is of a kind
    /// that can't be paid, or its amount is below 0.
    bool Take(const Json& item);

    /// Whether the player can take the whole of such an item without passing its holding limit.
    bool CanHold(const Json& item) const;

    /// The changes so far, as a reply's "op_logs".
    Json::List TakeChanges() { return std::exchange(m_changes, {}); }

private:
    void Log(const char* operation, const std::string& table, const Json& row);
    void AddCapped(const std::string& table, const Json& row, const char* column, int amount, int limit);

    Store& m_store;
    int64_t m_user_id;
    std::string m_change_date;
    Json::List m_changes;
};
