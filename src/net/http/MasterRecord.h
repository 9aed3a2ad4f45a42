#pragma once

#include <algorithm>
#include <vector>

#include "net/http/Records.h"
#include "storage/db/AppLocalDbUtil.h"

/// A record of a reply that stands for one row of a master table. `Record` names it with `GetMasterId`.
template <class Record, class Row>
class MasterRecord {
public:
    /// Gives every record its row, with one query for all.
    static void JoinMasterData(const std::ranges::range auto& records) {
        std::vector<int> ids;
        for (const std::shared_ptr<Record>& record : records) ids.push_back(record->GetMasterId());

        const auto rows = AppLocalDbUtil::QueryDataList<Row>(Row::TABLE_NAME, ids);
        for (const std::shared_ptr<Record>& record : records) {
            if (const auto row = FindRow(rows, &Row::id, record->GetMasterId())) record->CacheMasterData(*row);
        }
    }

    /// Keeps a copy.
    void CacheMasterData(const Row& master) { m_master_data = CopyRow(master); }

    /// Null if the table has no such row.
    const std::shared_ptr<Row>& GetMasterData() {
        return AppLocalDbUtil::QueryOnce(m_master_data, static_cast<Record*>(this)->GetMasterId());
    }

private:
    MasterRecord() = default;
    friend Record;

    std::shared_ptr<Row> m_master_data;
};

/// Like `ReadRecords`, and each has its master row.
template <class Record>
Rows<Record> ReadJoinedRecords(const Json& array) {
    const Rows<Record> records = ReadRecords<Record>(array);
    Record::JoinMasterData(records);
    return records;
}
