#pragma once

#include <map>

#include "storage/rows/CharacterRows.h"

/// The whole table "works", from `RegistAll` until `Release`. Its rows need not be given back.
class AppMasterWorksDataHelper {
public:
    using Master = AppDbTable::AppMasterWorksData;

    static AppMasterWorksDataHelper& Instance();
    static void RegistAll();
    static void Release();

    static std::shared_ptr<Master> Get(int id);

    /// A new array, in the table's order.
    static Rows<Master> GetAll();
    static const std::map<int, std::shared_ptr<Master>>& GetDic() { return Instance().m_dic; }

private:
    std::map<int, std::shared_ptr<Master>> m_dic;
};
