/*
 * Reads and changes one player's rows in the store. Changes end in Insert, Update or Delete, which
 * stamp the row with the call's one change date and pass it to Log; for the client's tables, Log
 * sets the table's date and collects the change for TakeChanges. Grant, Take and CanHold work on
 * an item of a master row and choose the table and column by its kind.
 */
#include "server/api/Player.h"

#include <algorithm>

#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "schema/records/Record.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace {

bool IsUserTable(std::string_view table) {
    return table.starts_with("user_");
}

// Columns come from the table's layout, text as "" and the rest as 0. A table without a layout
// starts with no columns, so its rows hold just what is set.
Json MakeEmptyRow(std::string_view table) {
    Json row = Json::MakeObject();
    if (const TableLayout* layout = FindLayout(table)) {
        for (const auto& [column, type] : layout->GetScheme().Members())
            row.Set(column, type == "text" ? Json("") : Json(0));
    }
    return row;
}

// True for empty `values`, so FindRow with {} gives the first row and an Update without values
// does nothing.
bool HasValues(const Json& row, const Json::Map& values) {
    return std::ranges::all_of(values, [&](const Json::Member& value) { return row[value.first] == value.second; });
}

} // namespace

// With the last change at 12:00:05, a call at 12:00:05 or earlier is dated 12:00:06. Every change
// of the call carries that one date.
Player::Player(Store& store, int64_t user_id, DateTime now) : m_store(store), m_user_id(user_id) {
    // Dates are how a client notices that it has missed a change, so no two calls may share one.
    m_change_date = std::max(now, AppDataUtil::GetDateTimeFrom(GetLastChange()) + TimeSpan::FromSeconds(1)).ToString();
}

std::string Player::GetLastChange() const {
    // The epoch is the floor, so a player without table dates still gives a date that the
    // constructor can parse.
    std::string last = UNIX_EPOCH;
    for (const auto& [table, date] : m_store.GetTableDates(m_user_id)) last = std::max(last, date);
    return last;
}

std::optional<Json> Player::FindRow(const std::string& table, const Json::Map& values) const {
    for (Json& row : GetRows(table)) {
        if (HasValues(row, values)) return std::move(row);
    }
    return std::nullopt;
}

Json Player::GetUserData() const {
    return GetRows(USER_DATA).at(0);
}

Json Player::Insert(const std::string& table, const Json::Map& values) {
    Json row = MakeEmptyRow(table);
    if (row.Find("user_id")) row.Set("user_id", m_user_id);
    for (const auto& [column, value] : values) row.Set(column, value);
    row.Set("insert_date", m_change_date);
    row.Set("update_date", m_change_date);
    // The store gives the id, so it is set after the row is added, and before the row is logged so
    // that the client hears of it.
    row.Set("id", m_store.AddRow(m_user_id, table, row));
    Log("insert", table, row);
    return row;
}

void Player::Update(const std::string& table, Json row, const Json::Map& values) {
    // The comparison is with the row handed in, not with the store, so callers pass one they have
    // just read.
    if (HasValues(row, values)) return;
    for (const auto& [column, value] : values) row.Set(column, value);
    row.Set("update_date", m_change_date);
    m_store.SaveRow(row);
    Log("update", table, row);
}

void Player::Put(const std::string& table, const Json::Map& key, const Json::Map& values) {
    if (std::optional<Json> row = FindRow(table, key)) return Update(table, std::move(*row), values);

    // A new row needs the key's columns too, or the next Put with that key wouldn't find it.
    Json::Map all = key;
    all.insert(all.end(), values.begin(), values.end());
    Insert(table, all);
}

void Player::Delete(const std::string& table, const Json& row) {
    m_store.RemoveRow(row["id"].AsInt64());
    // The client dates its copy of the table by the rows it hears of, so the row goes out dated by its removal.
    Json removed = row;
    removed.Set("update_date", m_change_date);
    Log("delete", table, removed);
}

void Player::Log(const char* operation, const std::string& table, const Json& row) {
    if (!IsUserTable(table)) return;
    m_store.SetTableDate(m_user_id, table, m_change_date);
    m_changes.push_back(Json::MakeArray({operation, table, row}));
}

// An amount past a gem, gold or item limit is cut off and lost; CanHold tells beforehand whether
// it would be.
void Player::Grant(const Json& item) {
    const int id = item["item_id"].AsInt32();
    const int amount = item["item_amount"].AsInt32();

    switch (AppDataUtil::GetEnumValue<eItemKind>(item, "item_kind")) {
        case eItemKind::None: break;
        case eItemKind::PaidGem:
            AddCapped(USER_DATA, GetUserData(), "paid_gem_num", amount, RETAIN_LIMIT_PAID_GEM);
            break;
        case eItemKind::FreeGem:
            AddCapped(USER_DATA, GetUserData(), "free_gem_num", amount, RETAIN_LIMIT_FREE_GEM);
            break;
        case eItemKind::Gold: AddCapped(USER_DATA, GetUserData(), "gold_num", amount, RETAIN_LIMIT_GOLD); break;
        case eItemKind::Rankname: Put(USER_RANKNAME, {{"rankname_id", id}}, {{"num", 1}}); break;
        case eItemKind::SupportCard:
            // Each copy is a row of its own, so an amount of 3 inserts 3 cards.
            for (int i = 0; i < amount; ++i)
                Insert(USER_SUPPORT_CARD, {{"support_card_id", id}, {"level", 1}, {"lb_num", 1}});
            break;
        default:
            // Makes the row with a "num" of 0 if the player has none and changes nothing
            // otherwise, so that value() below has a row to give.
            Put(USER_ITEM, {{"item_id", id}}, {});
            AddCapped(USER_ITEM, FindRow(USER_ITEM, {{"item_id", id}}).value(), "num", amount,
                      RETAIN_LIMIT_UPG_MATERIAL);
    }
}

bool Player::Take(const Json& item) {
    // A fee of less than nothing would pay the player.
    const int64_t amount = item["item_amount"].AsInt64();
    if (amount < 0) return false;
    if (amount == 0) return true;

    const auto take = [&](const std::string& table, const Json& row, const char* column) {
        if (row[column].AsInt64() < amount) return false;
        Update(table, row, {{column, row[column].AsInt64() - amount}});
        return true;
    };
    switch (AppDataUtil::GetEnumValue<eItemKind>(item, "item_kind")) {
        case eItemKind::None: return true;
        case eItemKind::PaidGem: return take(USER_DATA, GetUserData(), "paid_gem_num");
        case eItemKind::FreeGem: return take(USER_DATA, GetUserData(), "free_gem_num");
        case eItemKind::Gold: return take(USER_DATA, GetUserData(), "gold_num");
        case eItemKind::Rankname:
        case eItemKind::SupportCard: return false;
        default: {
            const std::optional<Json> held = FindRow(USER_ITEM, {{"item_id", item["item_id"]}});
            return held && take(USER_ITEM, *held, "num");
        }
    }
}

bool Player::CanHold(const Json& item) const {
    const int64_t amount = item["item_amount"].AsInt64();
    if (amount < 0) return false;
    const auto fits = [&](const Json& row, const char* column, int64_t limit) {
        // Holding 95 of a limit of 100, an amount of 5 fits and 6 doesn't.
        return amount <= limit - row[column].AsInt64();
    };

    switch (AppDataUtil::GetEnumValue<eItemKind>(item, "item_kind")) {
        case eItemKind::None:
        case eItemKind::Rankname: return true;
        case eItemKind::PaidGem: return fits(GetUserData(), "paid_gem_num", RETAIN_LIMIT_PAID_GEM);
        case eItemKind::FreeGem: return fits(GetUserData(), "free_gem_num", RETAIN_LIMIT_FREE_GEM);
        case eItemKind::Gold: return fits(GetUserData(), "gold_num", RETAIN_LIMIT_GOLD);
        case eItemKind::SupportCard:
            // std::ssize is signed, so a player over the maximum gets a negative room rather than
            // a huge one.
            return amount <= GetUserData()["support_card_num_max"].AsInt64() - std::ssize(GetRows(USER_SUPPORT_CARD));
        default: {
            const std::optional<Json> held = FindRow(USER_ITEM, {{"item_id", item["item_id"]}});
            return amount <= RETAIN_LIMIT_UPG_MATERIAL - (held ? (*held)["num"].AsInt64() : 0);
        }
    }
}

void Player::AddCapped(const std::string& table, const Json& row, const char* column, int amount, int limit) {
    // The sum is made in 64 bits, so it can't overflow an int before it is cut to the limit.
    Update(table, row, {{column, std::min<int64_t>(row[column].AsInt64() + amount, limit)}});
}
