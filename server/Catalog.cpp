/*
 * Lists the tables and bundles that the server offers, and gives each a new version when its
 * contents differ from the edition in the store. The constructor's steps build on each other
 * through the member maps: the listed tables, then the constants with the caller's values, then
 * the bundles, and last the versions of them all. The Find methods only read those maps
 * afterwards, while GetRows still adds to its cache of rows when a table is first asked for.
 */
#include "server/Catalog.h"

#include <algorithm>

#include "base/ClientSettings.h"
#include "base/Enum.h"
#include "base/Files.h"
#include "base/Format.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "schema/BundleLayout.h"
#include "schema/records/Record.h"
#include "schema/sql/JsonTable.h"
#include "schema/sql/SqlDatabase.h"
#include "server/Store.h"

namespace fs = std::filesystem;
using AppTableNameDef::MASTER_CONSTANT;

namespace {

Bytes ReadContent(const fs::path& file) {
    std::optional<Bytes> bytes = ReadFile(file);
    if (!bytes) throw std::runtime_error(file.string() + ": cannot be read; has the content been built?");
    return std::move(*bytes);
}

} // namespace

// ReplaceConstants finds the constants' file through ListTables, and AssignVersions comes last
// because it digests the replaced constants and the listed bundles.
Catalog::Catalog(const fs::path& content_folder, const fs::path& data_folder, Store& store, DateTime now,
                 const std::map<std::string, std::string>& constants)
    : m_password(ClientSettings::Get().Text("database.password")) {
    ListTables(content_folder);
    ReplaceConstants(data_folder / "constant.db", constants);
    ListBundles(content_folder);
    store.Transact([&] { AssignVersions(store, now); });
}

void Catalog::ListTables(const fs::path& content_folder) {
    for (const TableLayout* layout : GetMasterLayouts()) {
        const fs::path file = content_folder / "tables" / (layout->GetTableName() + ".db");
        // Reading the whole file for its size makes an unreadable table stop the start here, with
        // the file named.
        m_tables[layout->GetTableName()] = {.file = file, .size = std::ssize(ReadContent(file))};
    }
    for (const TableLayout* layout : GetServerLayouts()) {
        m_own_tables[layout->GetTableName()] = content_folder / "server" / (layout->GetTableName() + ".db");
    }
}

void Catalog::ReplaceConstants(const fs::path& file, const std::map<std::string, std::string>& constants) {
    // This is a copy, changed in full before anything is written: an unknown key throws while the
    // file from an earlier start is still untouched.
    Json::List rows = GetRows(MASTER_CONSTANT);
    for (const auto& [key, value] : constants) {
        const auto row = std::ranges::find(rows, Json(key), [](const Json& each) { return each["constant_key"]; });
        if (row == rows.end()) throw std::runtime_error("the content has no constant \"" + key + "\"");
        row->Set("constant_value", value);
    }

    // A file from an earlier start would still hold its rows. Removing one that isn't there is no
    // error.
    fs::remove(file);
    SqlDatabase database(file, m_password);
    JsonTable(database, MASTER_CONSTANT, ReadScheme(FindLayout(MASTER_CONSTANT)->GetScheme())).Import(rows);
    m_tables[MASTER_CONSTANT] = {.file = file, .size = static_cast<int64_t>(file_size(file))};
    // GetRows has cached the content's own rows above. Without this line GetConstant would go on
    // giving the old values, and AssignVersions would digest them.
    m_rows[MASTER_CONSTANT] = std::move(rows);
}

void Catalog::ListBundles(const fs::path& content_folder) {
    std::error_code none;
    // With an error code, a missing folder gives an empty range instead of an exception, so
    // content without bundles is accepted.
    for (const fs::path& folder : fs::directory_iterator(content_folder / "bundles", none)) {
        const auto category = ParseEnum<BundleLayout::eCategory>(folder.filename().string());
        if (!category) continue;
        for (const fs::path& file : fs::directory_iterator(folder)) {
            m_bundles.push_back({.name = file.stem(),
                                 .category = ToInt(*category),
                                 .file = file,
                                 .size = static_cast<int64_t>(file_size(file))});
        }
    }
    // A directory is read in no particular order; sorting by path keeps the list the same from
    // start to start.
    std::ranges::sort(m_bundles, {}, &Bundle::file);
}

void Catalog::AssignVersions(Store& store, DateTime now) {
    std::map<std::string, Store::Edition> editions = store.GetEditions();

    // All that has changed shares the next version, and a date that no earlier edition has.
    Store::Edition next{.version = 1, .timestamp = now.ToString()};
    for (const auto& [name, edition] : editions) {
        // With editions at versions 3 and 5, the next is 6. Its date is the later of now and one
        // second past each earlier date, so it moves forward even when the clock has been set
        // back.
        next.version = std::max(next.version, edition.version + 1);
        next.timestamp = std::max(
            next.timestamp, (AppDataUtil::GetDateTimeFrom(edition.timestamp) + TimeSpan::FromSeconds(1)).ToString());
    }
    const auto get_edition = [&](const std::string& name, ByteView contents) {
        // Only the digest differs from item to item; version and date stay as computed above.
        // Unchanged contents keep their edition, and changed ones go to the store and the map
        // together.
        next.digest = GetDigest(contents);
        if (editions[name].digest != next.digest) store.SaveEdition(name, editions[name] = next);
        return editions[name];
    };

    for (auto& [name, table] : m_tables) {
        // Our own copy of the constants is encrypted with a new salt at every start, so its rows have to tell.
        const Store::Edition edition = get_edition(
            name, name == MASTER_CONSTANT ? Json::MakeArray(GetRows(name)).Dump() : ReadContent(table.file));
        table.version = edition.version;
        table.timestamp = edition.timestamp;
    }

    using enum AppDataConst::eResourceVar;
    for (Bundle& bundle : m_bundles) {
        // The category is part of the edition's name, so bundles of the same name in two
        // categories are versioned apart.
        bundle.version = get_edition(Format("{0}/{1}", bundle.category, bundle.name), ReadContent(bundle.file)).version;

        // One set of pictures serves every GPU.
        for (const AppDataConst::eResourceVar variant : {IOS, Adreno, Mali, MaliT624, Tegra}) {
            const std::string folder =
                BundleLayout::GetCategoryFolder(BundleLayout::eCategory(bundle.category), variant);
            // The version is part of the path, so a changed bundle is offered at a new path and
            // its former one is no longer found.
            m_bundle_files[Format("{0}/{1}/{2}/{3}", BundleLayout::GetRootFolder(), bundle.version, folder,
                                  BundleLayout::GetFileName(bundle.name))] = bundle.file;
        }
    }
}

int Catalog::GetContentVersion() const {
    // The maximum of an empty range is undefined, hence the test first.
    return m_bundles.empty() ? 0 : std::ranges::max(m_bundles, {}, &Bundle::version).version;
}

std::optional<fs::path> Catalog::FindTableFile(const std::string& table) const {
    const auto found = m_tables.find(table);
    return found == m_tables.end() ? std::nullopt : std::optional(found->second.file);
}

std::optional<fs::path> Catalog::FindBundleFile(const std::string& path) const {
    const auto found = m_bundle_files.find(path);
    return found == m_bundle_files.end() ? std::nullopt : std::optional(found->second);
}

// The server's own table wins over a listed one of the same name, and a name in neither map throws
// std::out_of_range. The reference stays valid while other tables are cached, since a std::map
// doesn't move its elements.
const Json::List& Catalog::GetRows(const std::string& table) {
    if (!m_rows.contains(table)) {
        const auto own = m_own_tables.find(table);
        const fs::path& file = own != m_own_tables.end() ? own->second : m_tables.at(table).file;
        m_rows.emplace(table,
                       SqlDatabase(file, m_password).Query("SELECT * FROM " + QuoteSqlName(table) + " ORDER BY id"));
    }
    return m_rows[table];
}

namespace {

// The first row with the key counts. A missing key and an empty value give the same result.
std::string FindConstant(const Json::List& rows, std::string_view key) {
    for (const Json& row : rows) {
        if (row["constant_key"] == key) return row["constant_value"].AsString();
    }
    return {};
}

} // namespace

std::string Catalog::GetConstant(std::string_view key) {
    return FindConstant(GetRows(MASTER_CONSTANT), key);
}

std::string Catalog::ReadConstant(const fs::path& content_folder, const std::map<std::string, std::string>& constants,
                                  std::string_view key) {
    // A given value is returned without opening the content, even for a key that ReplaceConstants
    // would refuse because the content lacks it.
    if (const auto given = constants.find(std::string(key)); given != constants.end()) return given->second;
    const fs::path file = content_folder / "tables" / (std::string(MASTER_CONSTANT) + ".db");
    // Opening would make a file that is missing.
    ReadContent(file);
    return FindConstant(SqlDatabase(file, ClientSettings::Get().Text("database.password"))
                            .Query("SELECT * FROM " + QuoteSqlName(MASTER_CONSTANT) + " ORDER BY id"),
                        key);
}
