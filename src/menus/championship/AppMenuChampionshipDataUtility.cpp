/*
 * Holds the championship tables in memory, joins them with the player's progress into sorted
 * records, and decides what a first clear opens. Create fills the tables that the lookups search,
 * and Dispose lets them go. The player's rows sit in a separate map with its own lifetime:
 * CreateUserChampionshipMaster builds it and DestroyUserChampionshipMaster drops it. Section lists
 * made without that map show the sections as New, and chapter records are summed up from section
 * records, so they depend on it too.
 */
#include "menus/championship/AppMenuChampionshipDataUtility.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Singleton.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/user/AppUserDataHelper.h"

using Utility = AppMenuChampionshipDataUtility;

namespace {

// Condition ids run from 1 to 30 and their texts from 3600 to 3629; the rank texts begin right
// behind, at 3630. Another condition type would run into them.
constexpr int CONDITION_TYPES = 30;
constexpr int FIRST_CONDITION_TEXT = 3600;
constexpr int CONDITION_BY_RANK = 20;
constexpr int FIRST_CONDITION_WITH_CHARACTER = 25;
constexpr std::array RANK_TEXTS = {3632, 3631, 3630}; ///< For ranks 1, 2 and 3 or worse.

/// An achievement condition that has been met.
constexpr int CONDITION_CLEARED = 1;

/// A date is shown only for a row that ends.
std::string GetShownEndDate(int start_end_date_type, const std::string& end_date) {
    // This compares the order of the enum: types declared before EndDate count as rows without an
    // end, so a new type's position there decides whether its date is shown.
    return start_end_date_type < ToInt(AppDataConst::eStartEndDateType::EndDate) ? std::string() : end_date;
}

template <class T>
Array<T> SortedHighestFirst(std::vector<T> records) {
    // Null stands for "nothing to list", so callers of the list functions get the same answer for
    // no input and for input whose rows all dropped out.
    if (records.empty()) return nullptr;
    // The sort is stable: records with the same sort_no keep the order in which they came in.
    std::ranges::stable_sort(records, std::ranges::greater(), &T::sort_no);
    return Array<T>(records);
}

template <class Row>
std::shared_ptr<Row> FindById(const Rows<Row>& rows, int id) {
    // Empty pointers in the table are passed over, and of several rows with the same id the first
    // one is returned.
    const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row && row->id == id; });
    return found == rows.end() ? nullptr : *found;
}

bool IsCleared(const AppDbTable::AppUserChampionshipData* user) {
    return user && user->clear_times > 0;
}

} // namespace

Utility& Utility::GetInstance() {
    return Singleton<Utility>::Get();
}

void Utility::OnConstructed() {
    // Type 1 gets text 3600 - 1 + 1 = 3600 and type 30 gets 3629. GetAchievementConditionText
    // treats an id outside this map as unknown.
    for (int type = 1; type <= CONDITION_TYPES; ++type)
        m_achieve_contidion_text[type] = FIRST_CONDITION_TEXT - 1 + type;
}

void Utility::Create() {
    m_championship_type_list = AppLocalDbUtil::QueryAll<Type>();
    m_championship_chapter_list = AppLocalDbUtil::QueryAll<Chapter>();
    m_championship_section_list = AppLocalDbUtil::QueryAll<Section>();
    m_game_reward_list = AppLocalDbUtil::QueryAll<Reward>();
}

void Utility::Dispose() {
    // The user map goes with the tables, so the next CreateUserChampionshipMaster reads the
    // player's rows afresh.
    DestroyUserChampionshipMaster();
    m_championship_type_list = nullptr;
    m_championship_chapter_list = nullptr;
    m_championship_section_list = nullptr;
    m_game_reward_list = nullptr;
}

std::shared_ptr<Utility::Section> Utility::GetChampionshipMaster(int section_id) const {
    return FindById(m_championship_section_list, section_id);
}

std::shared_ptr<Utility::Type> Utility::GetChampionshipTypeMaster(int type_id) const {
    return FindById(m_championship_type_list, type_id);
}

std::shared_ptr<Utility::Chapter> Utility::GetChampionshipChapterMaster(int chapter_id) const {
    return FindById(m_championship_chapter_list, chapter_id);
}

Rows<Utility::Reward> Utility::GetGameRewardList(int section_id) const {
    const auto section = GetChampionshipMaster(section_id);
    if (!section || !m_game_reward_list) return nullptr;
    std::vector<std::shared_ptr<Reward>> rewards;
    for (const auto& reward : m_game_reward_list) {
        // Rewards hang on the section's game_reward_target_id, not on its own id, so sections with
        // the same target share their rewards. They come out in table order.
        if (reward && reward->target_id == section->game_reward_target_id) rewards.push_back(reward);
    }
    return rewards.empty() ? nullptr : Rows<Reward>(rewards);
}

void Utility::CreateUserChampionshipMaster() {
    // An existing map is kept as it is. To take in rows that were added since,
    // DestroyUserChampionshipMaster has to run first.
    if (m_user_championship_table) return;
    // The map is made even when the player has no rows, which lets GetNextSectionID search it
    // without a null check.
    m_user_championship_table = std::make_unique<std::map<int, std::shared_ptr<UserSection>>>();
    for (const auto& row : AppUserDataHelper::GetUserChampionshipDataList()) {
        if (row) m_user_championship_table->emplace(row->championship_id, row);
    }
}

// The tests go from least to most advanced, and the first that fits decides. A section run 3 times
// and cleared once, with statuses 1, 1 and 0, is Clear; a third status of 1 makes it Complete.
Utility::eAchievementState Utility::GetAchievementState(const UserSection* user) {
    if (!user || user->executed_times < 1) return eAchievementState::New;
    if (user->clear_times < 1) return eAchievementState::NotClear;
    const bool all_met = user->achcond_status1 == CONDITION_CLEARED && user->achcond_status2 == CONDITION_CLEARED &&
                         user->achcond_status3 == CONDITION_CLEARED;
    return all_met ? eAchievementState::Complete : eAchievementState::Clear;
}

// Without a user row the section counts as New, with no goal met and the day's runs all left. With
// 3 runs a day and 1 used, rest_exec_num is 2. It is 0 both for used-up runs and for a section
// without a daily limit, so a caller must look at avail_cnt_per_day to tell them apart.
Utility::stUserChampionshipData Utility::CreateUserChampionshipData(const Section& master, const UserSection* user) {
    return {.id = master.id,
            .name = master.name,
            .sort_no = master.sort_no,
            .state = ToInt(GetAchievementState(user)),
            .end_date = GetShownEndDate(master.start_end_date_type, master.end_date),
            .cycle_type = master.cycle_type,
            .cycle_daylen = master.cycle_daylen,
            .week_origin_wday = master.week_origin_wday,
            .entry_cost_item = master.fee_item_id,
            .entry_cost_item_kind = master.fee_item_kind,
            .entry_cost_item_num = master.fee_item_amount,
            .achievement1 = user ? user->achcond_status1 : 0,
            .achievement2 = user ? user->achcond_status2 : 0,
            .achievement3 = user ? user->achcond_status3 : 0,
            // The count is the server's; no date is compared here.
            .rest_exec_num =
                master.avail_cnt_per_day >= 1 ? master.avail_cnt_per_day - (user ? user->daily_executed_times : 0) : 0};
}

Array<Utility::stUserChampionshipTypeData> Utility::GetChampionshipTypeDataList(
    const Rows<List::AppChampionshipTypeData>& types) {
    if (!types) return nullptr;
    std::vector<stUserChampionshipTypeData> records;
    for (const auto& type : types) {
        const auto master = type ? type->GetMasterData() : nullptr;
        // An entry that has no master row is left out, since its name, order and date come from
        // there.
        if (!master) continue;
        records.push_back({master->id, master->name, master->sort_no, master->resource_idstr,
                           GetShownEndDate(master->start_end_date_type, master->end_date)});
    }
    return SortedHighestFirst(std::move(records));
}

Array<Utility::stUserChampionshipData> Utility::GetUserChampionshipSectionList(
    const Rows<List::AppChampionshipData>& sections) {
    if (!sections) return nullptr;
    std::vector<stUserChampionshipData> records;
    for (const auto& section : sections) {
        const auto master = section ? section->GetMasterData() : nullptr;
        if (!master) continue;
        // A null user is valid input for CreateUserChampionshipData, so a section that was never
        // played still gets its record.
        const UserSection* user = nullptr;
        if (m_user_championship_table) {
            const auto found = m_user_championship_table->find(master->id);
            if (found != m_user_championship_table->end()) user = found->second.get();
        }
        records.push_back(CreateUserChampionshipData(*master, user));
    }
    return SortedHighestFirst(std::move(records));
}

Array<Utility::stUserChampionshipChData> Utility::GetUserChampionshipChapterList(
    const Rows<List::AppChampionshipChData>& chapters) {
    if (!chapters) return nullptr;
    std::vector<stUserChampionshipChData> records;
    for (const auto& chapter : chapters) {
        const auto master = chapter ? chapter->GetMasterData() : nullptr;
        if (!master) continue;

        // A chapter is as far as its least advanced section.
        int state = INT_MAX;
        int rest = 0;
        for (const auto& section : GetUserChampionshipSectionList(chapter->m_championship_list)) {
            // The minimum works because the enum rises from New (0) to Complete (3): sections at
            // 3, 2 and 0 make the chapter 0, New. Reordering the enum would change this.
            state = std::min(state, section.state);
            // Sections without a daily limit add 0 here, so the sum counts the runs of limited
            // sections only.
            rest += section.rest_exec_num;
        }
        records.push_back({.id = master->id,
                           .type = master->championship_type_id,
                           .name = master->name,
                           .sort_no = master->sort_no,
                           .state = state,
                           .end_date = GetShownEndDate(master->start_end_date_type, master->end_date),
                           .cycle_type = master->cycle_type,
                           .cycle_daylen = master->cycle_daylen,
                           .week_origin_wday = master->week_origin_wday,
                           .resource_str = master->resource_idstr,
                           .rest_exec_num = rest});
    }
    return SortedHighestFirst(std::move(records));
}

bool Utility::IsFirstClear(int section_id) const {
    const auto user = AppUserDataHelper::GetUserChampionshipData(section_id);
    // The user row tells how things stand now, while clear_state is what
    // SetChampionshipMenuStatusInfo noted before the battle. That flag belongs to the section
    // handed over then, so section_id must be the same one.
    return IsCleared(user.get()) && !AppMenuStatusInfo::Instance().m_championship_info.clear_state;
}

int Utility::GetNextSectionID(int section_id) {
    // The map must exist before the lambda below searches it.
    CreateUserChampionshipMaster();
    if (!IsFirstClear(section_id) || !m_championship_section_list) return -1;

    const auto holds = [&](int condition) {
        // A condition below 1 is an unused slot and counts as met.
        if (condition < 1) return true;
        const auto found = m_user_championship_table->find(condition);
        if (found == m_user_championship_table->end()) return false;
        const eAchievementState state = GetAchievementState(found->second.get());
        return state == eAchievementState::Clear || state == eAchievementState::Complete;
    };
    for (const auto& row : m_championship_section_list) {
        if (!row) continue;
        const std::array conditions = {row->open_cond_championship_id1, row->open_cond_championship_id2,
                                       row->open_cond_championship_id3};
        // Only rows that name the cleared section can be opened by it. Without this test, a row
        // that has no conditions, or whose conditions were met long ago, would be returned as new.
        if (std::ranges::find(conditions, section_id) == conditions.end()) continue;
        // With conditions 10, 11 and 0, clearing 11 opens the row if 10 is cleared as well,
        // because 0 holds by itself. When several rows qualify, the first in table order wins.
        if (std::ranges::all_of(conditions, holds)) return row->id;
    }
    return 0;
}

bool Utility::IsChangeChapter(int cur_section_id, int next_section_id) const {
    const auto current = GetChampionshipMaster(cur_section_id);
    const auto next = GetChampionshipMaster(next_section_id);
    if (!current || !next) return false;
    // Chapters are compared by id, so this relies on later chapters having higher ids.
    return current->championship_ch_id < next->championship_ch_id && IsFirstClear(cur_section_id);
}

std::string Utility::GetAchievementConditionText(int condition_id, int value_a, int value_b) const {
    const auto text = m_achieve_contidion_text.find(condition_id);
    if (text == m_achieve_contidion_text.end()) return {};
    const std::string format = AppLocalize::GetMsg(text->second);

    if (condition_id == CONDITION_BY_RANK) {
        // Rank 1 picks text 3632, rank 2 picks 3631, and other values pick 3630. The chosen text
        // then fills the format of condition 20, which is 3619.
        const size_t rank = value_a == 1 ? 0 : value_a == 2 ? 1 : 2;
        return Format(format, AppLocalize::GetMsg(RANK_TEXTS[rank]));
    }
    // From id 25 on, value_a is a character id and is shown as a name.
    if (condition_id >= FIRST_CONDITION_WITH_CHARACTER) {
        const auto character = AppMasterCharaDataHelper::Get(value_a);
        // A character that the master data lacks is shown by its number, so the sentence still has
        // something in that place.
        const std::string name = character ? character->short_name : std::to_string(value_a);
        return Format(format, name, value_b);
    }
    return Format(format, value_a, value_b);
}
