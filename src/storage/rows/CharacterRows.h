#pragma once

#include "schema/Growth.h"
#include "schema/records/CharacterRecords.h"
#include "storage/rows/ItemRows.h"

namespace AppDbTable {

class AppMasterCharaData : public Row<CharaRecord> {};
class AppMasterCharaParamData : public Row<CharaParamRecord> {};
class AppMasterCondEffData : public Row<CondEffRecord> {};
class AppMasterSkillData : public Row<SkillRecord> {};
class AppMasterWorksData : public Row<WorksRecord> {};

class AppMasterGrowthCostData : public Row<GrowthCostRecord> {
public:
    void PostQuery() override {
        ClearItemList();
        CreateItemList();
    }
    void Dispose() override {
        Row::Dispose();
        ClearItemList();
    }

    /// The five materials; those that aren't used are of kind None.
    const AppItemList& GetItemList();
    void CreateItemList();
    void ClearItemList() { DisposeAll(m_item_list); }

private:
    AppItemList m_item_list;
};

class AppMasterGrowthCurveData : public Row<GrowthCurveRecord> {
public:
    double GetCoef(int idx) const { return GetGrowthCoef(*this, idx); }

    /// How much of its growth a card has at `level_ratio`, which is 0 at level 1 and 1 at the highest level.
    double CalculateGrowthRatio(double level_ratio) const { return EvaluateGrowthCurve(*this, level_ratio); }
};

class AppMasterSupportCardData : public Row<SupportCardRecord> {
public:
    // `lb_num` counts from 1. Both give 0 for one that is out of range.
    int GetLevelMaxByLb(int lb_num) const { return GetCardLevelCap(*this, lb_num); }
    int GetLbCostGoldByLb(int lb_num) const { return GetCardLimitBreakGold(*this, lb_num); }
};

} // namespace AppDbTable
