#pragma once

#include <memory>

#include "base/Json.h"
#include "base/Shared.h"
#include "storage/rows/RowsFwd.h"

class AppItemData;

/// The item in the keys "item_kind", "item_id" and "item_amount".
std::shared_ptr<AppItemData> ReadItem(const Json& source);

/// Null for a JSON null.
template <class Record>
std::shared_ptr<Record> ReadRecord(const Json& source) {
    if (source.IsNull()) return nullptr;
    const auto record = Make<Record>();
    record->DeserializeFrom(source);
    return record;
}

/// A list that is there but may be empty; null only for what is no array.
template <class Record>
Rows<Record> ReadRecordArray(const Json& array) {
    if (!array.IsArray()) return nullptr;
    Rows<Record> records(static_cast<int>(array.Items().size()));
    for (int i = 0; const Json& item : array.Items()) (records[i++] = Make<Record>())->DeserializeFrom(item);
    return records;
}

/// Null for an empty array too.
template <class Record>
Rows<Record> ReadRecords(const Json& array) {
    return array.Items().empty() ? nullptr : ReadRecordArray<Record>(array);
}
