#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/Application.h"
#include "schema/sql/JsonTable.h"
#include "storage/db/AppLocalDbManager.h"

/// Puts the compiled master tables into the player's folder, as a finished download does.
inline void InstallMasterTables() {
    std::filesystem::copy(Application::GetContentFolder() / "tables", Application::GetProfileFolder(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

/// Replaces the rows of a table.
template <class Record>
void PutRows(const std::vector<Record>& records) {
    Json rows = Json::MakeArray();
    for (const Record& record : records) rows.Append(RecordToJson(record));
    ASSERT_TRUE(
        AppLocalDbManager::GetInstance().ImportJsonData(Record::TABLE_NAME, rows, LayoutOf<Record>().GetScheme()));
}
