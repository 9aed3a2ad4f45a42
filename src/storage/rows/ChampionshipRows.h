/*
 * Gives the championship tables their row classes. Two of them add nothing to their columns, while
 * the third also holds battle settings, a fee item and a list of reward items.
 */
#pragma once

#include "schema/records/ChampionshipRecords.h"
#include "storage/rows/ItemRows.h"

// A declaration is enough for the shared pointer below; code that uses the object itself needs the
// full definition.
class AppChampionshipBattleSettingData;

namespace AppDbTable {

class AppMasterChampionshipTypeData : public Row<ChampionshipTypeRecord> {};
class AppMasterChampionshipChData : public Row<ChampionshipChRecord> {};

class AppMasterChampionshipData : public Row<ChampionshipRecord> {
public:
    void PostQuery() override;
    void Dispose() override;

    const std::shared_ptr<AppChampionshipBattleSettingData>& GetBattleSettingData();
    void CreateBattleSettingData();
    void ClearBattleSettingData();

    const std::shared_ptr<AppItemData>& GetFeeItemData();

    /// The rewards of the three achievement conditions.
    const AppItemList& GetAchcondItemData();
    void CreateItemData();
    void ClearItemData();

private:
    std::shared_ptr<AppChampionshipBattleSettingData> m_battle_setting;
    std::shared_ptr<AppItemData> m_fee_item_data;
    AppItemList m_achcond_item_data;
};

} // namespace AppDbTable
