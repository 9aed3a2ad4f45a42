/*
 * Compares the server's table list with the local dates and works out what to fetch, how large it
 * is and whether a paged list still advances.
 */
#include "net/http/AppDownloadInfo.h"

#include <algorithm>

#include "schema/AppDataUtil.h"

namespace AppDownloadInfo {

using namespace AppDataUtil;

Selection Selection::Of(const Json& server_tables, const DateList& local_dates) {
    Selection selection;
    for (const Json& table : server_tables.Items()) {
        // Name and date are compared as one pair. With ("a", "1") held locally, the server's ("a",
        // "1") is skipped, while ("a", "2") and an unknown ("b", "1") are both taken.
        const std::pair dated(GetStringValue(table, "table_name"), GetStringValue(table, "timestamp"));
        if (dated.first.empty() || std::ranges::count(local_dates, dated) > 0) continue;
        selection.tables.push_back({dated.first, GetIntValue(table, "version"), GetIntValue(table, "amount")});
        selection.dates.push_back(dated);
    }
    return selection;
}

int64_t Selection::GetSize() const {
    // Summed in 64 bits: three tables of 1,000,000,000 bytes would already exceed an `int`.
    int64_t size = 0;
    for (const stDownloadInfo& table : tables) size += table.amount;
    return size;
}

std::optional<Page> Page::Of(const Json& result, int offset) {
    const Page page{GetIntValue(result, "total_count"), GetIntValue(result, "return_total_count")};
    // With a total of 250 and offset 100, a returned count of 200 is accepted, but 100 gives
    // nothing.
    return page.IsLast() || page.return_total_count > offset ? std::optional(page) : std::nullopt;
}

Json::List ToCheckList(const DateList& dates) {
    Json::List list;
    for (const auto& [table, date] : dates)
        list.push_back(Json::MakeObject({{"table_name", table}, {"timestamp", date}}));
    return list;
}

} // namespace AppDownloadInfo
