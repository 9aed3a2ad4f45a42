#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/vqBase.h"
#include "schema/AppConstDef.h"
#include "storage/rows/RowsFwd.h"

/// The game's tunable values by key, from the table "constant". A key costs one query at most, even if it has no row.
class AppConstantContainer : public vqBase {
public:
    struct stConstInfo {
        std::optional<std::string> constant_value;
        std::optional<std::string> valid_date_start;
        std::optional<std::string> valid_date_end;
        int extinfo_type = 0;
    };

    struct ConstInfo : stConstInfo {
        void CopyFrom(const stConstInfo& src) { stConstInfo::operator=(src); }
    };

    static AppConstantContainer& GetInstance();
    void Dispose() override;

    // Empty or 0 for a key without a row, and for a value that is no such number.
    std::string GetConstStringValue(std::string_view constant_key);
    int GetConstIntValue(std::string_view constant_key);
    float GetConstFloatValue(std::string_view constant_key);

    // The same, with the whole entry. A miss reads all keys that are LIKE the pattern, if there is one.
    std::string GetConstStringValueWithInfo(std::string_view constant_key, ConstInfo& const_info,
                                            std::string_view constant_key_for_like = {});
    int GetConstIntValueWithInfo(std::string_view constant_key, ConstInfo& const_info,
                                 std::string_view constant_key_for_like = {});
    float GetConstFloatValueWithInfo(std::string_view constant_key, ConstInfo& const_info,
                                     std::string_view constant_key_for_like = {});

    /// Reads the rows in a range of ids, or all, in one query.
    void SetCache(int min_id = -1, int max_id = -1);
    void SetConstantData(const AppDbTable::AppMasterConstantData& constant_master);
    void ClearCache() { m_cache_data.clear(); }

private:
    stConstInfo InnerGetConstInfo(std::string_view constant_key, std::string_view constant_key_for_like);

    std::map<std::string, stConstInfo, std::less<>> m_cache_data;
};
