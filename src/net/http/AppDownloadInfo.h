#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Json.h"

/// Which tables a check against the server has found to fetch.
namespace AppDownloadInfo {

struct stDownloadInfo {
    std::string table_name;
    int version = 0; ///< Of a master table's file.
    int amount = 0;  ///< In bytes.
};
using TableList = std::vector<stDownloadInfo>;

/// Table names with their update dates.
using DateList = std::vector<std::pair<std::string, std::string>>;

/// The tables that differ from the server's, and the dates to note once they are stored.
struct Selection {
    /// Those of `server_tables` whose date is not the local one, be it older or newer.
    static Selection Of(const Json& server_tables, const DateList& local_dates);

    int64_t GetSize() const;

    TableList tables;
    DateList dates;
};

/// Where a page of a long list stands.
struct Page {
    /// Empty for a page that leaves more to fetch but gets no further than `offset`: asking on would never end.
    static std::optional<Page> Of(const Json& result, int offset);

    bool IsLast() const { return return_total_count >= total_count; }

    int total_count = 0;
    int return_total_count = 0; ///< The next page's offset.
};

/// The local dates as a check sends them.
Json::List ToCheckList(const DateList& dates);

} // namespace AppDownloadInfo
