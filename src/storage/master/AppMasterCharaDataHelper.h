#pragma once

#include "storage/master/AppMasterCacheBase.h"
#include "storage/rows/CharacterRows.h"

/// The shared rows of the table "chara". Whoever gets one gives it back with `Delete`, and never disposes it.
class AppMasterCharaDataHelper : public AppMasterCacheBase<AppDbTable::AppMasterCharaData> {
public:
    using Master = AppDbTable::AppMasterCharaData;

    static constexpr size_t MAX_CACHE = 60;

    AppMasterCharaDataHelper() : AppMasterCacheBase(MAX_CACHE) {}

    static AppMasterCharaDataHelper& Instance();

    /// Disposes every row, held or not.
    static void Release();

    static std::shared_ptr<Master> Get(int id);
    static Rows<Master> Get(const std::vector<int>& id_list);

    // Whether all were held.
    static bool Delete(int id);
    static bool Delete(const std::vector<int>& list);
    static bool Delete(const std::shared_ptr<Master>& master);
    static bool Delete(const Rows<Master>& list);

    // The id in digits for a character that has no row.
    static std::string GetCharaName(int id);
    static std::string GetCharaShortName(int id);

private:
    static std::string GetText(int id, std::string Master::* column);

    Rows<Master> GetMasterDataList(const std::vector<int>& id_list) override;
};
