/*
 * Looks up texts by id in a cache that fills from the database on demand. The one-argument GetMsg
 * relies on the other overload, which asks ReadAround to fill a gap and then searches the cache
 * again. All of it works on the one shared instance.
 */
#include "storage/AppLocalize.h"

#include <algorithm>
#include <limits>

#include "base/Format.h"
#include "base/Log.h"
#include "base/Singleton.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"

using AppTableNameDef::MASTER_LOCALIZE;

AppLocalize& AppLocalize::GetInstance() {
    return Singleton<AppLocalize>::Get();
}

std::string AppLocalize::GetMsg(int id) {
    bool is_success = false;
    std::string text = GetMsg(id, is_success);
    // The fault is kept for a positive id while the table's database file exists; before that, a
    // missing text is simply empty.
    if (!is_success && id > 0 && AppLocalDbManager::IsExistDBFile(MASTER_LOCALIZE))
        Log::Fault(Format("there is no text {0}", id));
    return text;
}

std::string AppLocalize::GetMsg(int id, bool& is_success) {
    AppLocalize& texts = GetInstance();
    if (!texts.m_cache_data.contains(id)) texts.ReadAround(id);
    const auto entry = texts.m_cache_data.find(id);
    // A cached row whose text is null counts as missing too.
    is_success = entry != texts.m_cache_data.end() && entry->second;
    return is_success ? *entry->second : "";
}

void AppLocalize::ReadAround(int id) {
    constexpr int HALF = RECS_AT_ONCE / 2;
    // HALF is 15, so id 100 reads from 85 to 115. Near the ends the middle is moved: id 3 reads
    // from 0 to 30, and the largest int can't overflow.
    const int middle = std::clamp(id, HALF, std::numeric_limits<int>::max() - HALF);
    const auto read = [&] {
        return AppLocalDbUtil::QueryDataList<AppDbTable::AppMasterLocalizeData>(MASTER_LOCALIZE, middle - HALF,
                                                                                middle + HALF);
    };
    // A file that the read finds damaged is set aside as it fails, and the packaged texts take its place.
    auto rows = read();
    if (!rows) rows = read();
    for (const auto& row : rows) m_cache_data.try_emplace(row->id, row->txt);
}
