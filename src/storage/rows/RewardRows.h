/*
 * Declares the row classes for rewards, presents, missions and rank names, nearly all of them bare
 * names for a record with a shared row base. Only the mission row adds state: an expiry date that
 * PostQuery computes from the columns.
 */
#pragma once

#include "base/DateTime.h"
#include "schema/records/RewardRecords.h"
#include "storage/rows/ItemRows.h"

namespace AppDbTable {

class AppMasterGameRewardData : public ItemRow<GameRewardRecord> {};
class AppMasterLogboData : public Row<LogboRecord> {};
class AppMasterLogboRewardData : public ItemRow<LogboRewardRecord> {};
class AppMasterPresentTplData : public ItemListRow<PresentTplRecord> {};
class AppMasterPresentRegData : public ItemListRow<PresentRegRecord> {};
class AppMasterMissionCharaData : public Row<MissionCharaRecord> {};
class AppMasterMissionCharaEntryData : public Row<MissionCharaEntryRecord> {};
class AppMasterRanknameData : public Row<RanknameRecord> {};

class AppMasterMissionData : public Row<MissionRecord> {
public:
    void PostQuery() override;
    void Dispose() override;

    /// When the reward can no longer be collected; the epoch if there is no such limit.
    DateTime GetRewardExpirationDate() const { return m_reward_expiration_date; }

private:
    // Not a column, so Row::CopyFrom does not copy it but has PostQuery compute it again;
    // DeserializeFrom alone leaves it unchanged.
    DateTime m_reward_expiration_date;
};

} // namespace AppDbTable
