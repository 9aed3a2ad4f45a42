#pragma once

#include <vector>

#include "app/menu/AppMenuEventManagerBase.h"
#include "storage/rows/RowsFwd.h"
#include "storage/rows/ShopRows.h"

struct AppGachaListData;

/// The gachas that are new, or on a limited sale, and that the player may still draw: they light the gacha badge.
class AppMenuGachaEventManager : public AppMenuEventManagerBase<AppDbTable::AppMasterGachaData> {
public:
    using Gacha = AppDbTable::AppMasterGachaData;

    /// A gacha with a start counts as new for this many days.
    static constexpr double VALID_LIMIT_DAY = 3.0;

    struct stGachaUserInfo {
        int gacha_id = 0;
        int user_executed_times = 0;
    };

    static AppMenuGachaEventManager& GetInstance();

    /// Reads the gachas anew, and keeps those that count now.
    void Initialize() override;
    void Release() override;

    void SetGachaUserInfo(const ::Rows<AppGachaListData>& reply);
    void AddUserExecutedTimes(int gacha_id, int add);

    bool HasLimit(const Gacha& row) const override;
    std::string GetStartDate(const Gacha& row) const override { return row.start_date; }
    std::string GetEndDate(const Gacha& row) const override { return row.end_date; }
    bool IsValidEvent(const Gacha& row, DateTime cur_time) const override;

    static bool HasSale(const Gacha* row) { return row && row->limsale_type > 0; }
    static std::string GetSaleStartDate(const Gacha& row) { return row.limsale_start_date; }
    static std::string GetSaleEndDate(const Gacha& row) { return row.limsale_end_date; }
    static bool HasExecuteTimes(const Gacha* row) { return row && row->exectimes_each_user > 0; }

    /// What the player may still draw of a gacha that has a limit; 0 without one. It may be negative.
    int GetRestExecTimes(const Gacha* row) const;

    /// Whether one of `rows` is among those kept.
    bool IsContains(const ::Rows<Gacha>& rows) const;

private:
    void CreateCacheDataList();
    void ClearCacheDataList() { m_cache_data_list.clear(); }

    /// Absent until the first list from the server.
    std::optional<std::vector<stGachaUserInfo>> m_gacha_user_list;
};
