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

    /// Reads the table, and starts it at version 0 if it has no row "All". False if that can't be written.
    [[nodiscard]] bool Load();

    int GetAllVersion() const;
    bool IsOutdated(const stDownLoadFile& file) const;

    /// In one transaction.
    bool Record(std::span<const stDownLoadFile> files);
    bool RaiseAllVersion(int version);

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
