/*
 * Builds a table of battle rewards by event type, over several frames, and answers lookups from
 * it. Create starts a coroutine that groups the listed events by type, loads their league, point
 * or rank reward rows and stores one entry for each type; End then publishes the table and calls
 * the callback. Until the status is Active, Get returns an empty entry. The list builders share
 * one pattern: query the rows, keep them in the entry, then repeatedly take one step's rows out of
 * a working copy and turn them into a detail.
 */
#include "battle/flow/AppBattleRewardData.h"

#include <algorithm>

#include "app/menu/AppMenuStatusInfo.h"
#include "base/Enum.h"
#include "base/Singleton.h"
#include "framework/vqRoutine.h"
#include "storage/db/AppLocalDbUtil.h"

using namespace AppDbTable;

namespace AppRewardData {

namespace {

template <class Row>
using RowList = std::vector<std::shared_ptr<Row>>;

// The result is a separate vector, so callers can sort it and take rows out while the entry's
// master array keeps the full query result. Null rows give an empty vector.
template <class Row>
RowList<Row> ToList(const Rows<Row>& rows) {
    return rows ? rows.ToVector() : RowList<Row>{};
}

/// The rows of a reward table for one target, in the order of the query.
template <class Row>
Rows<Row> QueryTarget(int target_id) {
    return AppLocalDbUtil::Select<Row>(Row::TABLE_NAME, {}, "target_id = :target_id", {}, {{":target_id", target_id}});
}

/// Moves the rows that pass the test out of `rows`, in their order.
template <class Row, class Test>
RowList<Row> TakeOut(RowList<Row>& rows, Test test) {
    RowList<Row> taken;
    std::erase_if(rows, [&](const std::shared_ptr<Row>& row) {
        if (!test(*row)) return false;
        // The pointer is copied here because erase_if overwrites or destroys the matching slots
        // afterwards.
        taken.push_back(row);
        return true;
    });
    return taken;
}

// Needs at least one row, as the first one becomes the detail's reward_master. The items follow
// the order of the rows.
template <class Row>
stRewardDetailInfo MakeDetail(const stRewardTypeInfo& type_info, const RowList<Row>& rows) {
    Array<stRewardItemInfo> items(static_cast<int>(rows.size()));
    for (int i = 0; const auto& row : rows) items[i++] = {row->item_kind, row->item_id, row->item_amount};
    return {type_info, items, rows.front()};
}

/// Keeps the rows and gives a new list for their steps; with no rows, null and an empty list.
template <class Row>
std::vector<stRewardDetailInfo>* StartList(const Rows<Row>& rows, Rows<Row>& master_array, stRewardParamInfo& info) {
    master_array = rows.Length() > 0 ? rows : nullptr;
    if (!master_array) {
        info.Clear();
        return nullptr;
    }
    // A new list is made rather than the old one emptied. The entry owns it, so the returned
    // pointer is good only while the entry keeps this list.
    info.reward_list = std::make_shared<std::vector<stRewardDetailInfo>>();
    return info.reward_list.get();
}

template <class Row>
void DisposeRows(Rows<Row>& rows) {
    if (rows) DisposeAll(rows);
}

} // namespace

void stRewardDetailInfo::Clear() {
    reward_type_info.Clear();
    for (stRewardItemInfo& item : item_array) item.Clear();
    item_array = nullptr;
}

void stRewardParamInfo::Clear() {
    if (!reward_list) return;
    for (stRewardDetailInfo& detail : *reward_list) detail.Clear();
    // Copies of this struct share the list, so emptying it empties it for them too, which merely
    // dropping the pointer would not do.
    reward_list->clear();
    reward_list = nullptr;
}

void stRewardInfo::Clear() {
    DisposeRows(point_reward_master_array);
    DisposeRows(rank_reward_master_array);
    DisposeRows(league_reward_master_array);
    point_param_info.Clear();
    rank_param_info.Clear();
    league_param_info.Clear();
}

void CreateLeagueRewardList(stRewardInfo& out_info, std::span<const stRewardTypeInfo> reward_type_info_array) {
    // One query fetches the rows of all the targets, and the loop below deals them out to the
    // events.
    std::vector<int64_t> targets;
    for (const stRewardTypeInfo& type_info : reward_type_info_array) targets.push_back(type_info.target_id);
    const auto rows =
        targets.empty() ? nullptr
                        : AppLocalDbUtil::Select<AppMasterLeagueRewardData>(
                              AppMasterLeagueRewardData::TABLE_NAME, {}, AppLocalDbUtil::IsOneOf("target_id", targets));
    auto* const details = StartList(rows, out_info.league_reward_master_array, out_info.league_param_info);
    if (!details) return;

    RowList<AppMasterLeagueRewardData> remaining = ToList(rows);
    for (const stRewardTypeInfo& type_info : reward_type_info_array) {
        const auto taken = TakeOut(remaining, [&](const auto& row) { return row.target_id == type_info.target_id; });
        // An event whose target has no rows gets no detail, which also keeps MakeDetail from an
        // empty list. When two events share a target, the first takes the rows and the second is
        // left out.
        if (!taken.empty()) details->push_back(MakeDetail(type_info, taken));
    }
}

void CreatePointRewardList(stRewardInfo& out_info, const stRewardTypeInfo& reward_type_info) {
    const auto rows = QueryTarget<AppMasterPointRewardData>(reward_type_info.target_id);
    auto* const details = StartList(rows, out_info.point_reward_master_array, out_info.point_param_info);
    if (!details) return;

    // The front row always matches its own threshold, so each pass removes at least one row and
    // the loop ends. Thresholds 100, 500, 100 give a step of two items for 100 and a step of one
    // for 500.
    for (RowList<AppMasterPointRewardData> remaining = ToList(rows); !remaining.empty();) {
        const int thresh_point = remaining.front()->thresh_point;
        details->push_back(MakeDetail(
            reward_type_info, TakeOut(remaining, [&](const auto& row) { return row.thresh_point == thresh_point; })));
    }
    // Puts the highest threshold first, here 500 before 100. The downcast holds because StartList
    // gave a fresh list and the loop above filled it from point rows alone.
    std::ranges::stable_sort(*details, std::greater{}, [](const stRewardDetailInfo& detail) {
        return static_cast<const AppMasterPointRewardData&>(*detail.reward_master).thresh_point;
    });
}

void CreateRankRewardList(stRewardInfo& out_info, const stRewardTypeInfo& reward_type_info) {
    const auto rows = QueryTarget<AppMasterRankRewardData>(reward_type_info.target_id);
    auto* const details = StartList(rows, out_info.rank_reward_master_array, out_info.rank_param_info);
    if (!details) return;

    RowList<AppMasterRankRewardData> remaining = ToList(rows);
    // Sorting first puts the steps in ascending rank and the items of a rank in id order. Rows
    // (rank 2, id 7), (1, 9), (1, 4) become rank 1 with ids 4 and 9, then rank 2 with id 7.
    std::ranges::sort(remaining, {}, [](const auto& row) { return std::pair(row->rank_no, row->id); });
    while (!remaining.empty()) {
        const int rank_no = remaining.front()->rank_no;
        details->push_back(
            MakeDetail(reward_type_info, TakeOut(remaining, [&](const auto& row) { return row.rank_no == rank_no; })));
    }
}

} // namespace AppRewardData

using namespace AppRewardData;

namespace {

/// The types of the listed events in their order, and every event of each type.
template <class Row, class TypeColumn>
std::vector<std::pair<int, std::vector<std::shared_ptr<Row>>>> GroupByType(const Rows<Row>& rows,
                                                                           std::span<const int> id_list,
                                                                           TypeColumn type_column) {
    std::vector<std::pair<int, std::vector<std::shared_ptr<Row>>>> types;
    for (const int id : id_list) {
        const auto row = FindRow(rows, &Row::id, id);
        // Ids without a row are skipped, as are further ids of a type already noted. Ids of types
        // 2, 1, 2 give the types 2, 1.
        if (!row || std::ranges::count(types, (*row).*type_column, &decltype(types)::value_type::first) > 0) continue;
        types.emplace_back((*row).*type_column, std::vector<std::shared_ptr<Row>>{});
    }
    // Members come from the whole table, so events that were not listed join their type as well.
    // Each type was read from a row of this table, so no member list is empty and callers may use
    // front().
    for (auto& [type_id, members] : types) {
        for (const auto& row : rows) {
            if ((*row).*type_column == type_id) members.push_back(row);
        }
    }
    return types;
}

/// One event for each row, the highest `sort_no` first.
template <class Row, class RaceOf>
std::vector<stRewardTypeInfo> LeagueInfos(std::vector<std::shared_ptr<Row>> rows, RaceOf race_of) {
    // Sorts the function's own copy, so the caller's order stays as it was. Events with equal
    // sort_no keep their order.
    std::ranges::stable_sort(rows, std::greater{}, [](const auto& row) { return row->sort_no; });
    std::vector<stRewardTypeInfo> infos;
    infos.reserve(rows.size());
    for (const auto& row : rows) infos.push_back({row->name, row->league_reward_target_id, race_of(*row)});
    return infos;
}

} // namespace

bool AppBattleRewardData::Create(eRewardMode mode, std::span<const int> id_list, OnEnd on_end) {
    return Singleton<AppBattleRewardData>::Get().CreateExe(mode, id_list, std::move(on_end));
}

bool AppBattleRewardData::CreateExe(eRewardMode mode, std::span<const int> id_list, OnEnd on_end) {
    // A refused call returns false and never calls on_end. A finished table does not block a new
    // call; it is cleared and rebuilt.
    if (id_list.empty() || m_status == eStatusID::Create) return false;

    Clear();
    // Set before the routine starts, so that a second Create or a Release is turned away while it
    // fills the table.
    m_status = eStatusID::Create;
    m_reward_mode = mode;
    // The span may refer to memory that is gone by the time the coroutine resumes in a later
    // frame, so the ids are copied and passed by value.
    const std::vector<int> ids(id_list.begin(), id_list.end());
    vqRoutine::Execution(mode == eRewardMode::RankStadium ? CreateRankStadium(ids, std::move(on_end))
                                                          : CreateConvention(ids, std::move(on_end)));
    return true;
}

stRewardInfo AppBattleRewardData::Get(int type_id) {
    const AppBattleRewardData* table = Singleton<AppBattleRewardData>::Find();
    if (!table || table->m_status != eStatusID::Active) return {};
    const auto found = table->m_dic.find(type_id);
    // The returned copy still shares its reward lists with the table, so a later Release or Create
    // empties them for the caller too.
    return found == table->m_dic.end() ? stRewardInfo{} : found->second;
}

void AppBattleRewardData::Release() {
    AppBattleRewardData* table = Singleton<AppBattleRewardData>::Find();
    // While the table is being built the coroutine still writes to this object, so it must not be
    // dropped.
    if (!table || table->m_status == eStatusID::Create) return;

    table->Clear();
    table->m_status = eStatusID::Invalid;
    Singleton<AppBattleRewardData>::Drop();
}

void AppBattleRewardData::Clear() {
    for (auto& [type_id, entry] : m_dic) entry.Clear();
    m_dic.clear();
    m_reward_mode = eRewardMode::Max;
}

void AppBattleRewardData::End(eStatusID status, const OnEnd& on_end) {
    // The status changes before the callback runs, so the callback can already call Get. No member
    // is touched after it, which lets the callback call Release as well.
    m_status = status;
    on_end();
}

int AppBattleRewardData::GetRankingType(const RaceRows& race_array, int race_id) {
    const auto race = FindRow(race_array, &AppMasterCompeRaceData::id, race_id);
    return race ? race->ranking_method : -1;
}

Routine AppBattleRewardData::CreateRankStadium(std::vector<int> id_list, OnEnd on_end) {
    const RankstadiumRows rows = AppLocalDbUtil::QueryAll<AppMasterRankstadiumData>();
    for (const auto& [type_id, members] : GroupByType(rows, id_list, &AppMasterRankstadiumData::rankstadium_type_id)) {
        stRewardInfo entry;
        const AppMasterRankstadiumData& first = *members.front();
        // The first member decides for the whole type. A regular type lists the league rewards of
        // all its members, while another type uses the point and rank targets of the first member
        // alone.
        if (AppMenuStatusInfo::IsRegularRankStadium(&first)) {
            CreateLeagueRewardList(entry, LeagueInfos(members, [](const auto&) { return 0; }));
            // Stored once its lists are built; the yields spread the queries over frames.
            m_dic[type_id] = entry;
            co_yield NextFrame;
        } else {
            CreatePointRewardList(entry, {first.name, first.point_reward_target_id, 0});
            co_yield NextFrame;
            CreateRankRewardList(entry, {first.name, first.rank_reward_target_id, 0});
            m_dic[type_id] = entry;
            co_yield NextFrame;
        }
    }
    End(eStatusID::Active, on_end);
}

Routine AppBattleRewardData::CreateConvention(std::vector<int> id_list, OnEnd on_end) {
    const CompeRows rows = AppLocalDbUtil::QueryAll<AppMasterCompeData>();
    const RaceRows races = AppLocalDbUtil::QueryAll<AppMasterCompeRaceData>();
    if (!rows || rows.Length() == 0 || !races || races.Length() == 0) {
        // Even without data the callback is called, so a caller waiting for the end is not left
        // hanging; Get then returns empty entries.
        End(eStatusID::Invalid, on_end);
        co_return;
    }

    for (const auto& [type_id, members] : GroupByType(rows, id_list, &AppMasterCompeData::compe_type_id)) {
        stRewardInfo entry;
        // One type may mix both methods, so its events are split and the two results fill
        // different lists of the same entry. Events with another method, or without a race row,
        // fall into neither split.
        for (const auto method : {AppDataConst::eRankingMethod::Rating, AppDataConst::eRankingMethod::Point}) {
            std::vector<std::shared_ptr<AppMasterCompeData>> split;
            for (const auto& row : members) {
                if (GetRankingType(races, row->compe_race_id) == ToInt(method)) split.push_back(row);
            }
            if (split.empty()) continue;

            if (method == AppDataConst::eRankingMethod::Rating) {
                CreateLeagueRewardList(entry, LeagueInfos(split, [](const auto& row) { return row.compe_race_id; }));
                co_yield NextFrame;
            } else {
                // The reference stays good across the yield because split lives in the coroutine
                // frame and shares ownership of the row.
                const AppMasterCompeData& first = *split.front();
                CreatePointRewardList(entry, {first.name, first.point_reward_target_id, first.compe_race_id});
                co_yield NextFrame;
                CreateRankRewardList(entry, {first.name, first.rank_reward_target_id, first.compe_race_id});
            }
        }
        // Stored even when neither split had events, so such a type has an entry with no rewards.
        m_dic[type_id] = entry;
        co_yield NextFrame;
    }
    End(eStatusID::Active, on_end);
}
