/*
 * Keeps the gachas that deserve the badge right now, judged from the local table and the player's
 * draw counts. SetGachaUserInfo has to come before Initialize: while the counts are absent,
 * GetRestExecTimes gives 0 and no gacha passes. AddUserExecutedTimes changes the counts alone and
 * doesn't rebuild the kept list.
 */
#include "menus/gacha/AppMenuGachaEventManager.h"

#include <algorithm>

#include "base/Enum.h"
#include "base/Singleton.h"
#include "net/http/requests/GachaRequests.h"
#include "storage/db/AppLocalDbUtil.h"

namespace {

/// Strictly between the two, as a date that does not parse is never.
bool IsStrictlyBetween(std::optional<DateTime> start, std::optional<DateTime> end, DateTime now) {
    return start && end && *start < now && now < *end;
}

} // namespace

AppMenuGachaEventManager& AppMenuGachaEventManager::GetInstance() {
    return Singleton<AppMenuGachaEventManager>::Get();
}

void AppMenuGachaEventManager::Initialize() {
    CreateCacheDataList();
}

void AppMenuGachaEventManager::CreateCacheDataList() {
    ClearCacheDataList();
    // The time is read once, so that all rows are judged at the same moment.
    const DateTime now = AppMenuHelper::GetServerNow();
    for (const auto& row : AppLocalDbUtil::QueryAll<Gacha>()) {
        if (row && IsValidEvent(*row, now)) m_cache_data_list.push_back(row);
    }
}

void AppMenuGachaEventManager::Release() {
    m_gacha_user_list.reset();
    ClearCacheDataList();
}

void AppMenuGachaEventManager::SetGachaUserInfo(const ::Rows<AppGachaListData>& reply) {
    // A missing reply keeps the earlier counts; a present one replaces them all.
    if (!reply) return;
    m_gacha_user_list.emplace();
    for (const auto& each : reply) {
        if (each) m_gacha_user_list->push_back({each->m_gacha_id, each->m_user_executed_times});
    }
}

void AppMenuGachaEventManager::AddUserExecutedTimes(int gacha_id, int add) {
    if (!m_gacha_user_list) return;
    const auto found = std::ranges::find(*m_gacha_user_list, gacha_id, &stGachaUserInfo::gacha_id);
    // A gacha that the server's list didn't name starts from the draws added now.
    if (found == m_gacha_user_list->end()) {
        m_gacha_user_list->push_back({gacha_id, add});
    } else {
        found->user_executed_times += add;
    }
}

bool AppMenuGachaEventManager::HasLimit(const Gacha& row) const {
    using enum AppDataConst::eStartEndDateType;
    return row.start_end_date_type == ToInt(StartDate) || row.start_end_date_type == ToInt(StartEndDate);
}

bool AppMenuGachaEventManager::IsValidEvent(const Gacha& row, DateTime cur_time) const {
    if (HasLimit(row)) {
        const auto start = DateTime::Parse(GetStartDate(row));
        if (!start) return false;
        // The row's own end date plays no part here. A start of 1 June 00:00 gives an end of 4
        // June 00:00, and both of those instants are already outside.
        const DateTime end = *start + TimeSpan::FromSeconds(VALID_LIMIT_DAY * 24 * 60 * 60);
        if (IsStrictlyBetween(start, end, cur_time) && GetRestExecTimes(&row) > 0) return true;
    }
    // A gacha past its first days can still count through a limited sale, with the same need for
    // draws left.
    if (!HasSale(&row)) return false;
    return IsStrictlyBetween(DateTime::Parse(GetSaleStartDate(row)), DateTime::Parse(GetSaleEndDate(row)), cur_time) &&
           GetRestExecTimes(&row) > 0;
}

int AppMenuGachaEventManager::GetRestExecTimes(const Gacha* row) const {
    if (!row || row->exectimes_each_user == 0 || !m_gacha_user_list) return 0;
    const auto found = std::ranges::find(*m_gacha_user_list, row->id, &stGachaUserInfo::gacha_id);
    // With a limit of 5 and 3 draws made, 2 are left; 6 draws made give -1. Callers therefore test
    // for more than 0.
    return found == m_gacha_user_list->end() ? 0 : row->exectimes_each_user - found->user_executed_times;
}

bool AppMenuGachaEventManager::IsContains(const ::Rows<Gacha>& rows) const {
    if (m_cache_data_list.empty() || rows.Length() == 0) return false;
    return std::ranges::any_of(rows, [&](const auto& row) {
        // The kept rows need no null check, as CreateCacheDataList stores none that are null.
        return row && std::ranges::any_of(m_cache_data_list, [&](const auto& kept) { return kept->id == row->id; });
    });
}
