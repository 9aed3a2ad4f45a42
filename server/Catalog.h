#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Json.h"

class Store;

/// The content that the server offers: master tables and bundles. Each gets a new version when the server starts and
/// finds it changed.
class Catalog {
public:
    struct Table {
        std::filesystem::path file;
        int version = 0;
        std::string timestamp;
        int64_t size = 0;
    };

    struct Bundle {
        std::string name;
        int category = 0;
        std::filesystem::path file;
        int version = 0;
        int64_t size = 0;
    };

    /// `constants` replace those of the content, in a copy of that table in `data_folder`.
    Catalog(const std::filesystem::path& content_folder, const std::filesystem::path& data_folder, Store& store,
            DateTime now, const std::map<std::string, std::string>& constants);

    const std::map<std::string, Table>& GetTables() const { return m_tables; }
    const std::vector<Bundle>& GetBundles() const { return m_bundles; }

    /// The highest of the bundles' versions.
    int GetContentVersion() const;

    // Only what is listed can be found. Any thread may ask.
    std::optional<std::filesystem::path> FindTableFile(const std::string& table) const;
    std::optional<std::filesystem::path> FindBundleFile(const std::string& path) const;

    /// The rows of a listed table, or of one of the server's own, read on first use.
    const Json::List& GetRows(const std::string& table);

    /// Empty for a key without a row.
    std::string GetConstant(std::string_view key);
    /// What `GetConstant` gives of the catalog of that content and `constants`, read before there is one, as the
    /// store's start needs the game day.
    static std::string ReadConstant(const std::filesystem::path& content_folder,
                                    const std::map<std::string, std::string>& constants, std::string_view key);

private:
    void ListTables(const std::filesystem::path& content_folder);
    void ReplaceConstants(const std::filesystem::path& file, const std::map<std::string, std::string>& constants);
    void ListBundles(const std::filesystem::path& content_folder);
    void AssignVersions(Store& store, DateTime now);

    std::string m_password;
    std::map<std::string, Table> m_tables;
    std::map<std::string, std::filesystem::path> m_own_tables; ///< Read by the server alone, and never listed.
    std::vector<Bundle> m_bundles;
    std::map<std::string, std::filesystem::path> m_bundle_files; ///< By their path below the bundles' address.
    std::map<std::string, Json::List> m_rows;
};
