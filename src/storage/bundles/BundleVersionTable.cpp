/*
 * Keeps a copy of the local version table in a map by file name and category, so that checks need
 * no query. `Load` has to come first, because new rows are numbered on from the highest id that
 * `Read` saw. Updates change the map and then the table, and `Read` restores the map if the write
 * fails. The row "All" passes through the same methods as any bundle.
 */
#include "storage/bundles/BundleVersionTable.h"

#include <algorithm>

#include "base/Enum.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/LocalRows.h"

namespace AppAssetBundleDownLoad {
namespace {

using VersionRow = AppDbTable::AppLocalAssetBundleVersionData;
using AppAssetBundleHelper::DB_TABLE_NAME;

// The category is the enum's zero value and not the struct's default `Invalid`. It is part of the
// key, so each access to the row has to use it.
stDownLoadFile AllAt(int version) {
    return {BundleVersionTable::ASSET_BUNDLE_VERSION_RECORD_ALL, 0, version, BundleLayout::eCategory{}};
}

} // namespace

bool BundleVersionTable::Load() {
    AppLocalDbManager& database = AppLocalDbManager::GetInstance();
    if (!database.GetConnectionWithOpenIfNotOpend(DB_TABLE_NAME, true)) return false;
    if (!database.IsTableExists(DB_TABLE_NAME)) database.CreateTable<VersionRow>(DB_TABLE_NAME);
    Read();
    // This writes only if the row is missing: a stored version 5 is not below 0, so it stays.
    return UpdateAllVersion(0);
}

void BundleVersionTable::Read() {
    *this = {};
    for (const auto& row : AppLocalDbUtil::QueryAll<VersionRow>()) {
        // Of two rows with the same name and category the first one read is kept, but the ids of
        // both count towards the highest.
        m_entries.try_emplace({row->resource_idstr, BundleLayout::eCategory(row->category)}, row->id, row->version);
        m_last_id = std::max(m_last_id, row->id);
    }
}

int BundleVersionTable::GetAllVersion() const {
    const stDownLoadFile all = AllAt(0);
    const auto entry = m_entries.find({all.file_name, all.category});
    return entry != m_entries.end() ? entry->second.version : 0;
}

bool BundleVersionTable::CheckUpdateVersion(const stDownLoadFile& file) const {
    const auto entry = m_entries.find({file.file_name, file.category});
    // With version 3 stored, a file in version 3 needs no update and one in version 4 does. An
    // unknown file always does.
    return entry == m_entries.end() || entry->second.version < file.version;
}

bool BundleVersionTable::UpdateAllVersion(int version) {
    const stDownLoadFile all = AllAt(version);
    return !CheckUpdateVersion(all) || UpdateVersionList({&all, 1});
}

bool BundleVersionTable::UpdateVersionList(std::span<const stDownLoadFile> files) {
    Rows<VersionRow> rows(static_cast<int>(files.size()));
    for (int index = 0; const stDownLoadFile& file : files) {
        Entry& entry = m_entries[{file.file_name, file.category}];
        // Id 0 marks an entry that `operator[]` has just added. After a last id of 7 it gets 8,
        // while a known entry keeps its id, so that its row is replaced and not doubled.
        entry = {entry.id != 0 ? entry.id : ++m_last_id, file.version};

        VersionRow& row = *(rows[index++] = Make<VersionRow>());
        row.id = entry.id;
        row.resource_idstr = file.file_name;
        row.version = file.version;
        row.resource_var = ToInt(AppAssetBundleHelper::GetResourceVar());
        row.category = ToInt(file.category);
    }

    const bool written = AppLocalDbManager::GetInstance().InsertAll(DB_TABLE_NAME, rows, "OR REPLACE");
    // The map already has the new versions, so after a failed write it is read back from the
    // table.
    if (!written) Read();
    return written;
}

bool BundleVersionTable::DeleteVersion(int id) {
    const bool deleted = AppLocalDbManager::GetInstance().DeleteJsonData(
        DB_TABLE_NAME, Json::MakeArray({Json::MakeObject({{DB_COLUMN_ID, id}})}));
    Read();
    return deleted;
}

bool BundleVersionTable::Forget(const std::string& file_name, BundleLayout::eCategory category) {
    const auto entry = m_entries.find({file_name, category});
    // A bundle without a row counts as deleted. The id is passed by value, as `DeleteVersion`
    // reads the table again and `entry` is invalid after that.
    const bool deleted = entry == m_entries.end() || DeleteVersion(entry->second.id);
    // "All" goes only upwards as downloads end; here it comes down, or the check would ask only for newer bundles.
    const stDownLoadFile all = AllAt(0);
    // `UpdateAllVersion` would refuse to go down to 0, so the row is written directly. It stands
    // first in the condition so that it is written even if the deletion failed.
    return UpdateVersionList({&all, 1}) && deleted;
}

} // namespace AppAssetBundleDownLoad
