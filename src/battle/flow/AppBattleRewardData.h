#pragma once

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/Array.h"
#include "base/Delegate.h"
#include "base/Routine.h"
#include "framework/vqBase.h"
#include "storage/rows/CompetitionRows.h"

/// What the master data promises for one kind of ranked event: league rewards by placement, point rewards by
/// threshold and rank rewards by final place.
namespace AppRewardData {

struct stRewardItemInfo {
    void Clear() { *this = {}; }

    int kind = 0; ///< AppDataConst::eItemKind
    int id = 0;
    int num = 0;
};

/// The event that a reward step belongs to.
struct stRewardTypeInfo {
    void Clear() { *this = {}; }

    std::string name;
    int target_id = 0; ///< Selects the rows of a reward table.
    int race_id = 0;   ///< 0 for the rank stadium.
};

/// One step of a reward: every item of it, and the first of its master rows.
struct stRewardDetailInfo {
    /// The items are zeroed where they are, so that copies see it.
    void Clear();

    stRewardTypeInfo reward_type_info;
    Array<stRewardItemInfo> item_array;
    std::shared_ptr<vqBase> reward_master;
};

/// Shared by the copies of an entry.
struct stRewardParamInfo {
    bool IsValidData() const { return reward_list && !reward_list->empty(); }
    void Clear();

    std::shared_ptr<std::vector<stRewardDetailInfo>> reward_list;
};

struct stRewardInfo {
    bool IsValidPointData() const { return point_param_info.IsValidData(); }
    bool IsValidRankData() const { return rank_param_info.IsValidData(); }
    bool IsValidLeagueData() const { return league_param_info.IsValidData(); }

    /// Disposes the rows and empties the lists, for the copies too.
    void Clear();

    Rows<AppDbTable::AppMasterPointRewardData> point_reward_master_array;
    Rows<AppDbTable::AppMasterRankRewardData> rank_reward_master_array;
    Rows<AppDbTable::AppMasterLeagueRewardData> league_reward_master_array;
    stRewardParamInfo point_param_info;
    stRewardParamInfo rank_param_info;
    stRewardParamInfo league_param_info;
};

/// A step for each event, in their order. An event whose target an earlier one had gets none.
void CreateLeagueRewardList(stRewardInfo& out_info, std::span<const stRewardTypeInfo> reward_type_info_array);

/// A step for each threshold, the highest first.
void CreatePointRewardList(stRewardInfo& out_info, const stRewardTypeInfo& reward_type_info);

/// A step for each rank, the first first.
void CreateRankRewardList(stRewardInfo& out_info, const stRewardTypeInfo& reward_type_info);

} // namespace AppRewardData

/// The rewards of the rank stadium's or the conventions' event types, built from the master tables over a few frames
/// when a menu's event list arrives, and read by the reward screens.
class AppBattleRewardData : public Shared {
public:
    enum class eStatusID { Invalid, Active, Create };
    enum class eRewardMode { RankStadium, Convention, Max };

    using OnEnd = Delegate<void()>;

    /// `id_list` holds the ids of the mode's events. False, and no `on_end`, for none or while a build runs.
    static bool Create(eRewardMode mode, std::span<const int> id_list, OnEnd on_end);

    /// The entry of a rank stadium or convention type; an empty one until the build is through.
    static AppRewardData::stRewardInfo Get(int type_id);

    /// Kept while a build runs.
    static void Release();

    eStatusID GetStatus() const { return m_status; }

private:
    using RankstadiumRows = Rows<AppDbTable::AppMasterRankstadiumData>;
    using CompeRows = Rows<AppDbTable::AppMasterCompeData>;
    using RaceRows = Rows<AppDbTable::AppMasterCompeRaceData>;

    bool CreateExe(eRewardMode mode, std::span<const int> id_list, OnEnd on_end);
    void Clear();

    Routine CreateRankStadium(std::vector<int> id_list, OnEnd on_end);
    Routine CreateConvention(std::vector<int> id_list, OnEnd on_end);
    void End(eStatusID status, const OnEnd& on_end);

    /// The race's `ranking_method`, or -1.
    static int GetRankingType(const RaceRows& race_array, int race_id);

    eStatusID m_status = eStatusID::Invalid;
    eRewardMode m_reward_mode = eRewardMode::Max;
    std::map<int, AppRewardData::stRewardInfo> m_dic;
};
