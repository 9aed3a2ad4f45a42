#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/vqBase.h"
#include "net/http/requests/ChampionshipRequests.h"
#include "storage/rows/ChampionshipRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"

/// What the championship screens read of the course: its four master tables, the player's progress by section, the
/// lists of categories, chapters and sections that the server opens, which section opens next, and the texts of the
/// achievement conditions.
class AppMenuChampionshipDataUtility : public vqBase {
public:
    enum class eAchievementState { New, NotClear, Clear, Complete };

    struct stUserChampionshipTypeData {
        int id = 0;
        std::string name;
        int sort_no = 0;
        std::string resource_idstr;
        std::string end_date;
    };

    struct stUserChampionshipChData {
        int id = 0;
        int type = 0;
        std::string name;
        int sort_no = 0;
        int state = 0;
        std::string end_date;
        int cycle_type = 0;
        int cycle_daylen = 0;
        int week_origin_wday = 0;
        std::string resource_str;
        int rest_exec_num = 0;
    };

    struct stUserChampionshipData {
        int id = 0;
        std::string name;
        int sort_no = 0;
        int state = 0;
        std::string end_date;
        int cycle_type = 0;
        int cycle_daylen = 0;
        int week_origin_wday = 0;
        int entry_cost_item = 0;
        int entry_cost_item_kind = 0;
        int entry_cost_item_num = 0;
        int achievement1 = 0;
        int achievement2 = 0;
        int achievement3 = 0;
        int rest_exec_num = 0;
    };

    using Type = AppDbTable::AppMasterChampionshipTypeData;
    using Chapter = AppDbTable::AppMasterChampionshipChData;
    using Section = AppDbTable::AppMasterChampionshipData;
    using Reward = AppDbTable::AppMasterGameRewardData;
    using UserSection = AppDbTable::AppUserChampionshipData;
    using List = AppHttpRequestChampionshipList;

    static AppMenuChampionshipDataUtility& GetInstance();
    void OnConstructed() override;

    void Create();
    void Dispose() override;

    const Rows<Type>& GetChampionshipMasterTypeList() const { return m_championship_type_list; }
    const Rows<Chapter>& GetChampionshipMasterChList() const { return m_championship_chapter_list; }
    const Rows<Section>& GetChampionshipMasterList() const { return m_championship_section_list; }
    const Rows<Reward>& GetGameRewardMasterList() const { return m_game_reward_list; }

    std::shared_ptr<Section> GetChampionshipMaster(int section_id) const;
    std::shared_ptr<Type> GetChampionshipTypeMaster(int type_id) const;
    std::shared_ptr<Chapter> GetChampionshipChapterMaster(int chapter_id) const;

    /// Null without a match.
    Rows<Reward> GetGameRewardList(int section_id) const;

    void CreateUserChampionshipMaster();
    void DestroyUserChampionshipMaster() { m_user_championship_table.reset(); }

    // Sorted by `sort_no`, the highest first; null for no input or an empty result.
    Array<stUserChampionshipTypeData> GetChampionshipTypeDataList(const Rows<List::AppChampionshipTypeData>& types);
    Array<stUserChampionshipChData> GetUserChampionshipChapterList(const Rows<List::AppChampionshipChData>& chapters);
    Array<stUserChampionshipData> GetUserChampionshipSectionList(const Rows<List::AppChampionshipData>& sections);

    static stUserChampionshipData CreateUserChampionshipData(const Section& master, const UserSection* user);
    static eAchievementState GetAchievementState(const UserSection* user);

    /// Cleared in the last battle, and not before it.
    bool IsFirstClear(int section_id) const;

    /// The section that the first clear of `section_id` opens: -1 when it was no first clear, 0 when none opens.
    int GetNextSectionID(int section_id);
    bool IsChangeChapter(int cur_section_id, int next_section_id) const;

    std::string GetAchievementConditionText(int condition_id, int value_a, int value_b) const;

private:
    /// The user rows belong to the user-data cache.
    std::unique_ptr<std::map<int, std::shared_ptr<UserSection>>> m_user_championship_table;

    Rows<Type> m_championship_type_list;
    Rows<Chapter> m_championship_chapter_list;
    Rows<Section> m_championship_section_list;
    Rows<Reward> m_game_reward_list;
    std::map<int, int> m_achieve_contidion_text;
};
