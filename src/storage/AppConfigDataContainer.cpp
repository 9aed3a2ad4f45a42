/*
 * Keeps a map of texts in memory over a local database table. LoadDbConfigData has to run first,
 * since it replaces the whole map; after that SetConfig changes the map alone, and nothing reaches
 * the table until SaveDbConfigData. The modified flag links the two.
 */
#include "storage/AppConfigDataContainer.h"

#include "base/Enum.h"
#include "base/Singleton.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/LocalRows.h"

using namespace AppDbTable;

AppConfigDataContainer& AppConfigDataContainer::GetInstance() {
    return Singleton<AppConfigDataContainer>::Get();
}

void AppConfigDataContainer::Dispose() {
    InnerClear();
    Singleton<AppConfigDataContainer>::Drop();
}

// Also takes back the loaded flag, so the next load queries the table again.
void AppConfigDataContainer::InnerClear() {
    *this = {};
}

void AppConfigDataContainer::SetConfig(eConfigKey key, std::string value) {
    m_config_dict[std::string(EnumName(key))] = std::move(value);
    m_data_modified = true;
}

const std::string* AppConfigDataContainer::Find(eConfigKey key) const {
    const auto entry = m_config_dict.find(EnumName(key));
    return entry != m_config_dict.end() ? &entry->second : nullptr;
}

void AppConfigDataContainer::LoadDbConfigData() {
    if (m_already_loaded) return;
    m_data_modified = false;
    m_config_dict.clear();
    for (const auto& row : AppLocalDbUtil::QueryAll<AppLocalConfigData>())
        m_config_dict[row->config_key] = row->config_value;
    // ImportDefault raises the modified flag again through SetConfig, so its save really writes.
    if (m_config_dict.empty()) ImportDefault();
    m_already_loaded = true;
}

void AppConfigDataContainer::SaveDbConfigData() {
    if (!m_data_modified) return;
    Json records = Json::MakeArray();
    // Ids are numbered afresh from 0 in key order, so they don't identify an entry from one save
    // to the next.
    int id = 0;
    for (const auto& [key, value] : m_config_dict) records.Append(RecordToJson(LocalConfigRecord{id++, key, value}));
    m_data_modified = !AppLocalDbManager::GetInstance().ImportJsonData(AppTableNameDef::LOCAL_CONFIG, records);
}

void AppConfigDataContainer::ImportDefault() {
    constexpr eConfigKey KEY = eConfigKey::Ogcmn_unconfirmed_mission_ids;
    SetConfig(KEY, GetDefaultValue<std::string>(KEY));
    SaveDbConfigData();
}
