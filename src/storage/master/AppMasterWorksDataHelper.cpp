/*
 * Keeps a whole table in one shared map by id and answers lookups from memory, without counting
 * references. `RegistAll` has to run first; until then, and after `Release`, `Get` finds nothing.
 */
#include "storage/master/AppMasterWorksDataHelper.h"

#include "base/Singleton.h"
#include "storage/db/AppLocalDbUtil.h"

using AppDbTable::AppMasterWorksData;

AppMasterWorksDataHelper& AppMasterWorksDataHelper::Instance() {
    return Singleton<AppMasterWorksDataHelper>::Get();
}

void AppMasterWorksDataHelper::RegistAll() {
    // Disposes the rows of an earlier load, so pointers taken before a reload must not be used
    // after it.
    Release();
    for (const auto& row : AppLocalDbUtil::QueryAll<Master>()) Instance().m_dic.emplace(row->id, row);
}

void AppMasterWorksDataHelper::Release() {
    for (const auto& [id, row] : std::exchange(Instance().m_dic, {})) row->Dispose();
}

std::shared_ptr<AppMasterWorksData> AppMasterWorksDataHelper::Get(int id) {
    const auto entry = GetDic().find(id);
    return entry != GetDic().end() ? entry->second : nullptr;
}

Rows<AppMasterWorksData> AppMasterWorksDataHelper::GetAll() {
    std::vector<std::shared_ptr<Master>> rows;
    for (const auto& [id, row] : GetDic()) rows.push_back(row);
    return Rows<Master>(rows);
}
