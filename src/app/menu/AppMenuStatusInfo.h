#pragma once

#include <any>
#include <array>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/AppConst.h"
#include "app/AppMenuConst.h"
#include "battle/core/AppBattleSetting.h"
#include "battle/cpu/AppCpuLevel.h"
#include "net/http/requests/RankingRequests.h"
#include "schema/AppDataConst.h"
#include "storage/rows/RowsFwd.h"

class AppNetRoomData;
class AppParamRoomSetting;

/// What one screen leaves for the next, and the menus for a battle: the mode, rules and stage that were chosen, and the
/// event that the player is in. It lasts for the whole run, and the screens read and write it directly.
class AppMenuStatusInfo {
public:
    enum class eBattleStandby { RoomData, TransBattle };

    /// What a room is handed through the mailbox. `data0` is usually the id of the panel to open.
    struct stMenuTransInfo {
        std::any data0;
        std::any data1;
        std::any data2;
    };

    struct stBattleRuleInfo {
        // Both leave sudden death out: that is the mode's to decide, not the player's.
        void Default();
        bool Equals(stBattleRuleInfo info) const;

        bool operator==(const stBattleRuleInfo&) const = default;

        AppDataConst::eBtlRule rule{};
        int member_num = 0;
        int time = 0; ///< In seconds.
        AppMenuConst::eLifeMode life{};
        AppDataConst::eItemRule item_rate_type{};
        bool is_gimmick = false;
        bool is_sudden_death = false;
        AppMenuConst::eCPUMode cpu{};
        bool is_open = false;
        int comment_id = 0;
        int stock = 0;
    };

    struct stBattleInfo {
        void Clear();

        AppConst::eBattleMode battle_mode{};
        AppConst::eBattleType battle_type{};
        bool is_stage_random = false;
        int stage_id = 0;
        stBattleRuleInfo rule_info;
    };

    struct stBattleSelectSupportCardInfo {
        void Clear() { *this = {}; }

        int support_card_id = 0;
        int support_card_lv = 1;
    };

    /// One slot of the battle-select and lobby screens.
    struct stBattleSelectInfo {
        void Clear() { *this = {}; }

        int player_no = 0;
        bool is_select = false;
        int chara_id = -1;
        std::string chara_name;
        int chara_level = 1;
        int atk_num = 0;
        int def_num = 0;
        int group = 0;
        bool bcpu = false;
        AppCpu::eLevel cpu_leve = AppCpu::eLevel::None;
        stBattleSelectSupportCardInfo support_card1;
        stBattleSelectSupportCardInfo support_card2;
        stBattleSelectSupportCardInfo support_card3;
    };

    struct stLobbyMemberInfo {
        /// Gives the master row back to its cache.
        void Clear();

        int character_id = -1;
        int character_lv = 1;
        int atk_num = 0;
        int def_num = 0;
        bool bcpu = false;
        AppCpu::eLevel cpu_level = AppCpu::eLevel::None;
        std::shared_ptr<AppDbTable::AppMasterCharaData> master_data;
        stBattleSelectSupportCardInfo support_card1;
        stBattleSelectSupportCardInfo support_card2;
        stBattleSelectSupportCardInfo support_card3;
    };

    /// One team in a lobby. A member's index may come from a peer; one outside the team is refused.
    struct stTeamLobbyInfo {
        void Clear();
        bool SetMember(int index, int character_id, int character_lev, int atk_num, int def_num);
        bool SetMember(int index, const stBattleSelectInfo& info);
        void DeleteMemberObject(int index);

        int slot = -1;
        std::string gym_name;
        std::string deck_name;
        int group = 0;
        std::array<stLobbyMemberInfo, AppMenuConst::TAG_CHARACTER_MAX> member_list;
    };

    /// A daily opening period. An end past midnight is written as 24 hours or more.
    struct stDurationTimeInfo {
        int start_hour = 0;
        int start_minute = 0;
        int start_second = 0;
        int end_hour = 0;
        int end_minute = 0;
        int end_second = 0;
    };

    /// The rank stadium's opening hours. Without any, it is always open.
    struct stDurationTimeCheckInfo {
        void Clear() { *this = {}; }
        void Initialize(DateTime time, std::string_view duration_str);

        /// From "12:00;13:00,19:00;26:00". A number that can't be read leaves no periods at all.
        void CreateDurationList(std::string_view time_str);

        bool IsOpen(DateTime now) const;

        /// That long after `base_time`. Only the regular stadium has opening hours.
        bool IsOpen(float elapsed_sec) const;

        DateTime base_time;
        std::vector<stDurationTimeInfo> duration_list;
    };

    struct stRankStadiumInfo {
        void Clear() { *this = {}; }

        /// The entry and the rows are copied, so that they outlast the list that they came from.
        void CopyFrom(const stRankStadiumInfo& info);

        bool IsValid() const { return rank_stadium_data && rank_stadium_master; }
        int GetRankStadiumID() const { return rank_stadium_data ? rank_stadium_data->m_rankstadium_id : 0; }
        AppDataConst::eRankstadiumStatusType GetRankStadiumStatus() const;
        bool IsNowResult() const;
        bool IsChangeRankResult() const;

        /// Until the present cycle is counted up.
        TimeSpan GetRestTime(DateTime now) const;

        bool is_regular = true;
        std::shared_ptr<AppHttpRequestRankstadiumList::AppRankstadiumData> rank_stadium_data;
        std::shared_ptr<AppDbTable::AppMasterRankstadiumData> rank_stadium_master;
        std::shared_ptr<AppDbTable::AppMasterRankstadiumTypeData> rank_stadium_type_master;
        std::string url;
        std::string sub_title;
        std::string league_resource_id_str;
        DateTime init_date = AppDataConst::UNIX_EPOCH_DATETIME;
    };

    struct stConventionInfo {
        void Clear() { *this = {}; }

        /// The entry and the rows are copied, so that they outlast the list that they came from.
        void CopyFrom(const stConventionInfo& info);

        bool IsValid() const { return compe_data && compe_master && compe_type_master; }
        int GetCompeID() const { return compe_data ? compe_data->m_compe_id : 0; }
        int GetCompeTypeID() const;
        AppDataConst::eCompeStatusType GetCompeStatus() const;
        AppDataConst::eCompeResultFlg GetResultFlg() const;
        bool IsNowResult() const { return GetResultFlg() == AppDataConst::eCompeResultFlg::Show; }
        bool CanGamePlay() const { return user_type == AppMenuConst::eConventionUserType::Player; }
        TimeSpan GetRestTime(DateTime now) const;

        /// A convention has no ranks to change.
        bool IsChangeRankResult() const { return false; }

        AppMenuConst::eConventionUserType user_type = AppMenuConst::eConventionUserType::Player;
        AppMenuConst::eConventionLeagueType league_type = AppMenuConst::eConventionLeagueType::Primary;
        bool can_join = false;
        std::shared_ptr<AppHttpRequestCompeList::AppCompeData> compe_data;
        std::shared_ptr<AppDbTable::AppMasterCompeData> compe_master;
        std::shared_ptr<AppDbTable::AppMasterCompeTypeData> compe_type_master;
        std::string league_resource_id_str;
        DateTime init_date = AppDataConst::UNIX_EPOCH_DATETIME;
        std::string url;
    };

    struct stChampionshipInfo {
        int section_id = 0;
        int current_deck_id = 0;
        bool clear_state = false; ///< The section was cleared before.
    };

    struct stTutorialInfo {
        int GetTagType() const { return tag_type; }

        /// Entry types count from 1, tags from 0.
        void SetTagType(int chara_entry_type) { tag_type = chara_entry_type > 0 ? chara_entry_type - 1 : 0; }

        int tag_type = 0;
    };

    static AppMenuStatusInfo& Instance();
    static void Release();

    // The choices of rule, and their texts

    /// The times that may be chosen; only -1 where there is no choice.
    static std::span<const int> GetBattleTimeList(AppConst::eBattleMode mode, AppConst::eBattleType type);
    int GetNowBattleTimeIndex(AppConst::eBattleMode mode, AppConst::eBattleType type) const;

    static std::string GetRuleStringOnAppDataConst(AppDataConst::eBtlRule rule);
    static int GetRuleCPULevelTypeNum();
    static std::string GetRuleStringCPUMode(int index);
    static int GetRuleLifeModeTypeNum();
    static std::string GetRuleStringLifeMode(int index);

    /// A rule that the menus do not know is played as stock and score.
    static AppBattleSetting::eBattleRule ConvMenuRuleToBattleRule(AppDataConst::eBtlRule rule);

    /// -1 means that nobody takes damage.
    static float ConvMenuRuleLifeToBattleRuleLife(AppMenuConst::eLifeMode life);
    static AppDataConst::eGimmickRule ConvMenuIsGimmickToGimmickRule(bool is_gimmick);
    static AppDataConst::eSuddenDeathFlg ConvMenuIsSuddenDeathToSuddenDeathFlg(bool is_sudden_death);
    static AppDataConst::ePublicRule ConvMenuIsOpenToPublicRule(bool is_open);

    static bool IsRegularRankStadium(const AppDbTable::AppMasterRankstadiumData* master);

    // Filling `m_battle_info`

    void SetTrainingSingleBattleInfoFromConfigData();
    void SetTrainingMultiBattleInfoFromConfigData();
    void SetRankStadiumBattleInfoFromNetContainer() {
        SetEventBattleInfoFromNetContainer(AppConst::eBattleMode::RankStadium);
    }
    void SetConventionOtherFinalBattleInfoFromNetContainer() {
        SetEventBattleInfoFromNetContainer(AppConst::eBattleMode::Convention);
    }
    void SetDefaultConventionBattleInfo();
    bool SetMenuRuleInfoFromParamRoomSetting(const AppParamRoomSetting* room_setting);

    // Filling the battle's setting from the realtime room, for a networked battle. Each takes the setting of the battle
    // that is about to open, and changes nothing while the client is in no room.

    void SetBattleSettingFromRoomData(AppBattleSetting& setting) const;
    void SetRankStadiumBattleSettingFromRoomData(AppBattleSetting& setting, int rank_stadium_id) const;
    void SetConventionBattleSettingFromRoomData(AppBattleSetting& setting, int convention_id) const;

    /// What a new room's host decides for everyone: stage, life mode, stock, and a seed of the moment.
    void SetMultiBattleInfoToNetRoomData(AppNetRoomData& room_data) const;

    /// The reverse: stage, random flag, life mode and stock, from the room that was joined.
    void SetMultiBattleInfoFromNetRoomData(const AppNetRoomData& room_data);

    /// The joined room's data and its rules; false, with the rules unchanged, while either is missing.
    bool SetMultiBattleInfoFromNetData();

    /// The event's stage or the one chosen last; if there is no such stage, the table's first.
    void SetBattleStageInfoFromConfigData(AppConst::eBattleMode mode, AppConst::eBattleType type);

    /// In training, the choice is also kept for next time.
    void SaveBattleStageInfo(AppMenuConst::eMenuMode mode, AppConst::eBattleType btl_type, bool is_random,
                             int stage_id);

    AppMenuConst::eMenuMode m_menu_mode = AppMenuConst::eMenuMode::Invalid;
    stBattleInfo m_battle_info;
    std::array<stBattleSelectInfo, AppMenuConst::BATTLE_SELECT_INFO_MAX> m_battle_select_info;
    int m_sns_click_count = 0;
    stChampionshipInfo m_championship_info;
    stRankStadiumInfo m_rank_stadium_info{.is_regular = false};
    stConventionInfo m_convention_info;
    stTutorialInfo m_tutorial_info;

private:
    void SetEventBattleInfoFromNetContainer(AppConst::eBattleMode mode);
};
