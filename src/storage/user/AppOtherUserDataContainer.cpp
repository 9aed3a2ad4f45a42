/*
 * Fills the container from a player-detail reply: first the summary, then each table by its name.
 * The reply's wrappers are optional, so the same code takes a whole reply or an inner part. Rows
 * are read from JSON and stored without calculating battle values.
 */
#include "storage/user/AppOtherUserDataContainer.h"

using namespace AppDbTable;

namespace {

// Returns a reference into `data`, which must outlive it.
const Json& MemberOrSelf(const Json& data, std::string_view key) {
    const Json* member = data.Find(key);
    return member ? *member : data;
}

template <class Row>
Rows<Row> ReadRows(const Json::List& records) {
    Rows<Row> rows(static_cast<int>(records.size()));
    for (int i = 0; i < rows.Length(); ++i) {
        rows[i] = Make<Row>();
        rows[i]->DeserializeFrom(records[i]);
    }
    return rows;
}

} // namespace

void AppOtherUserDataContainer::Dispose() {
    ClearUserSummaryData();
    AppUserDataContainerBase::Dispose();
}

void AppOtherUserDataContainer::DeserializeForUserDetail(const Json& data) {
    const Json& detail = MemberOrSelf(data, "result");
    if (const Json* summary = detail.Find("user_summary_data")) {
        ClearUserSummaryData();
        m_user_summary_data = Make<AppUserSummaryData>();
        m_user_summary_data->DeserializeFrom(*summary);
        m_user_summary_data->CacheRanknameMaster();
    }

    const Json& tables = MemberOrSelf(detail, "user_table_list");
    // The tables may come as an array or as one table object. Without a "user_table_list" member,
    // `detail` itself is read as a table.
    if (!tables.IsArray()) InnerDeserializeFrom(tables);
    for (const Json& table : tables.Items()) InnerDeserializeFrom(table);
}

void AppOtherUserDataContainer::InnerDeserializeFrom(const Json& table_data) {
    const std::string& name = table_data["table_name"].AsString();
    const Json::List& records = table_data["rows"].Items();
    // Returns before anything is cleared, so an empty table does not wipe cached rows.
    if (records.empty()) return;

    if (name == AppTableNameDef::USER_DATA) {
        ClearUserData();
        // The container holds a single user row, so records after the first are not kept.
        m_user_data = ReadRows<AppUserData>(records)[0];
    } else if (name == AppTableNameDef::USER_DECK) {
        SetTable(ReadRows<AppUserDeckData>(records));
    } else if (name == AppTableNameDef::USER_DECK_SET) {
        SetTable(ReadRows<AppUserDeckSetData>(records));
    } else if (name == AppTableNameDef::USER_CHARA) {
        SetTable(ReadRows<AppUserCharaData>(records));
    } else if (name == AppTableNameDef::USER_SUPPORT_CARD) {
        SetTable(ReadRows<AppUserSupportCardData>(records));
    }
}
