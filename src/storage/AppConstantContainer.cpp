/*
 * Looks up constants by key and fills a map from the database as they are asked for. The public
 * getters all end in InnerGetConstInfo, which queries on a miss and answers from the map; the
 * number getters then parse the text they get. Rows enter through SetConstantData, whether a key,
 * a pattern or a range of ids was read. An entry stays until ClearCache, or until SetConstantData
 * replaces it.
 */
#include "storage/AppConstantContainer.h"

#include "base/Singleton.h"
#include "base/Text.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/GeneralRows.h"

using AppDbTable::AppMasterConstantData;

namespace {

int ToInteger(std::string_view text) {
    return ParseInt(text).value_or(0);
}

// Commas that group digits are taken out first: "1,200.5" gives 1200.5.
float ToReal(std::string_view text) {
    return ParseFloat(ReplaceAll(text, ",", "")).value_or(0);
}

} // namespace

AppConstantContainer& AppConstantContainer::GetInstance() {
    return Singleton<AppConstantContainer>::Get();
}

void AppConstantContainer::Dispose() {
    ClearCache();
    Singleton<AppConstantContainer>::Drop();
}

std::string AppConstantContainer::GetConstStringValue(std::string_view constant_key) {
    return InnerGetConstInfo(constant_key, {}).constant_value.value_or("");
}

int AppConstantContainer::GetConstIntValue(std::string_view constant_key) {
    return ToInteger(GetConstStringValue(constant_key));
}

float AppConstantContainer::GetConstFloatValue(std::string_view constant_key) {
    return ToReal(GetConstStringValue(constant_key));
}

std::string AppConstantContainer::GetConstStringValueWithInfo(std::string_view constant_key, ConstInfo& const_info,
                                                              std::string_view constant_key_for_like) {
    // The caller's whole entry is replaced, so after a miss it holds nothing left over from an
    // earlier key.
    const_info.CopyFrom(InnerGetConstInfo(constant_key, constant_key_for_like));
    return const_info.constant_value.value_or("");
}

int AppConstantContainer::GetConstIntValueWithInfo(std::string_view constant_key, ConstInfo& const_info,
                                                   std::string_view constant_key_for_like) {
    return ToInteger(GetConstStringValueWithInfo(constant_key, const_info, constant_key_for_like));
}

float AppConstantContainer::GetConstFloatValueWithInfo(std::string_view constant_key, ConstInfo& const_info,
                                                       std::string_view constant_key_for_like) {
    return ToReal(GetConstStringValueWithInfo(constant_key, const_info, constant_key_for_like));
}

void AppConstantContainer::SetCache(int min_id, int max_id) {
    for (const auto& row :
         AppLocalDbUtil::QueryDataList<AppMasterConstantData>(AppTableNameDef::MASTER_CONSTANT, min_id, max_id))
        SetConstantData(*row);
}

void AppConstantContainer::SetConstantData(const AppMasterConstantData& constant_master) {
    // Only the value comes from the row; the dates stay empty and extinfo_type stays 0.
    m_cache_data[constant_master.constant_key] = {constant_master.constant_value};
}

AppConstantContainer::stConstInfo AppConstantContainer::InnerGetConstInfo(std::string_view constant_key,
                                                                          std::string_view constant_key_for_like) {
    const bool is_pattern = !constant_key_for_like.empty();
    const std::string_view word = is_pattern ? constant_key_for_like : constant_key;
    // Either entry rules out a query. After the pattern "a_%" has read a_1 and a_2, the map also
    // holds "a_%" itself, so asking for a_3 with that pattern gives an empty entry without a
    // query.
    if (!word.empty() && !m_cache_data.contains(constant_key) && !m_cache_data.contains(word)) {
        stConstInfo last;
        for (const auto& row : AppLocalDbUtil::QueryConstantMasterDataList(word, is_pattern)) {
            SetConstantData(*row);
            last.constant_value = row->constant_value;
        }
        // This entry marks a missing key or a pattern as read.
        m_cache_data.emplace(word, last);
    }
    // Looks for the key even after a pattern was read, as the pattern's own entry holds just the
    // value of the last row.
    const auto entry = m_cache_data.find(constant_key);
    return entry != m_cache_data.end() ? entry->second : stConstInfo();
}
