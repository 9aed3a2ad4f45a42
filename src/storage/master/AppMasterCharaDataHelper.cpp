/*
 * Hands out character rows from one shared, counted cache and takes them back. Each row from `Get`
 * adds a reference and each `Delete` removes one, so the two have to be paired. The name getters
 * do both themselves and leave the caller only a string.
 */
#include "storage/master/AppMasterCharaDataHelper.h"

#include "base/Singleton.h"
#include "storage/db/AppLocalDbUtil.h"

using AppDbTable::AppMasterCharaData;

AppMasterCharaDataHelper& AppMasterCharaDataHelper::Instance() {
    return Singleton<AppMasterCharaDataHelper>::Get();
}

void AppMasterCharaDataHelper::Release() {
    Instance().ReleaseExe();
}

std::shared_ptr<AppMasterCharaData> AppMasterCharaDataHelper::Get(int id) {
    // Ids below 1 never reach the cache and cause no query.
    return id < 1 ? nullptr : Instance().GetMaster(id);
}

Rows<AppMasterCharaData> AppMasterCharaDataHelper::Get(const std::vector<int>& id_list) {
    return Instance().GetMaster(id_list);
}

bool AppMasterCharaDataHelper::Delete(int id) {
    return Instance().SubReferenceCount(id);
}

bool AppMasterCharaDataHelper::Delete(const std::vector<int>& list) {
    bool were_held = true;
    // `&=` doesn't stop at the first false, so the ids after one that wasn't held are still given
    // back. An id listed twice loses two references.
    for (const int id : list) were_held &= Delete(id);
    return were_held;
}

bool AppMasterCharaDataHelper::Delete(const std::shared_ptr<Master>& master) {
    return master && Delete(master->id);
}

bool AppMasterCharaDataHelper::Delete(const Rows<Master>& list) {
    bool were_held = static_cast<bool>(list);
    // A null entry, which `Get` leaves for an id without a row, doesn't turn the result false.
    for (const auto& master : list) were_held &= !master || Delete(master);
    return were_held;
}

std::string AppMasterCharaDataHelper::GetCharaName(int id) {
    return GetText(id, &Master::name);
}

std::string AppMasterCharaDataHelper::GetCharaShortName(int id) {
    return GetText(id, &Master::short_name);
}

std::string AppMasterCharaDataHelper::GetText(int id, std::string Master::* column) {
    const auto master = Get(id);
    // Copied while the reference is held, since a row that was given back can be disposed later.
    std::string text = master ? (*master).*column : std::to_string(id);
    Delete(master);
    return text;
}

Rows<AppMasterCharaData> AppMasterCharaDataHelper::GetMasterDataList(const std::vector<int>& id_list) {
    return AppLocalDbUtil::QueryDataList<Master>(Master::TABLE_NAME, id_list);
}
