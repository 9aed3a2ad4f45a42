/*
 * Gives each table of competitions, leagues and rank stadiums its own row class. The base decides
 * what a row holds besides its columns: `Row` adds no item, `FeeRow` an entry fee and `ItemRow`
 * one item.
 */
#pragma once

#include "schema/records/CompetitionRecords.h"
#include "storage/rows/ItemRows.h"

namespace AppDbTable {

class AppMasterCompeTypeData : public Row<CompeTypeRecord> {};
class AppMasterCompeRaceData : public Row<CompeRaceRecord> {};
class AppMasterCompeLeagueTypeData : public Row<CompeLeagueTypeRecord> {};
// `FeeRow` compiles only if the record has `fee_item_kind`, `fee_item_id` and `fee_item_amount`.
class AppMasterCompeData : public FeeRow<CompeRecord> {};
class AppMasterRankstadiumTypeData : public Row<RankstadiumTypeRecord> {};
class AppMasterRankstadiumData : public FeeRow<RankstadiumRecord> {};
class AppMasterLeagueTypeData : public Row<LeagueTypeRecord> {};
class AppMasterLeagueRewardData : public ItemRow<LeagueRewardRecord> {};
class AppMasterPointRewardData : public ItemRow<PointRewardRecord> {};
class AppMasterRankRewardData : public ItemRow<RankRewardRecord> {};
class AppMasterMissionRankstadiumData : public Row<MissionRankstadiumRecord> {};

} // namespace AppDbTable
