#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <utility>

#include "schema/BundleLayout.h"

namespace AppAssetBundleDownLoad {

/// One bundle on the content server.
struct stDownLoadFile {
    std::string file_name;
    int64_t file_size = 0;
    int version = 0;
    BundleLayout::eCategory category = BundleLayout::eCategory::Invalid;
};

/// The local table of the version of each bundle on the device. Its row "All" has the content version up to which the
/// device has every bundle.
class BundleVersionTable {
public:
    static constexpr char ASSET_BUNDLE_VERSION_RECORD_ALL[] = "All";
    static constexpr char DB_COLUMN_ID[] = "id";
    static constexpr char DB_COLUMN_RESOURCE_IDSTR[] = "resource_idstr";

    /// Reads the table, and starts it at version 0 if it has no row "All". False if that can't be written.
    [[nodiscard]] bool Load();

    int GetAllVersion() const;

    /// Whether the device lacks the file in that version.
    bool CheckUpdateVersion(const stDownLoadFile& file) const;

    /// In one transaction.
    bool UpdateVersionList(std::span<const stDownLoadFile> files);

    /// Only ever upwards.
    bool UpdateAllVersion(int version);

    /// The device no longer has the bundle of that row.
    bool DeleteVersion(int id);

    /// The device no longer has that bundle, in any version: the next check fetches it again.
    bool Forget(const std::string& file_name, BundleLayout::eCategory category);

private:
    struct Entry {
        int id = 0;
        int version = 0;
    };

    void Read();

    std::map<std::pair<std::string, BundleLayout::eCategory>, Entry> m_entries;
    int m_last_id = 0;
};

} // namespace AppAssetBundleDownLoad
