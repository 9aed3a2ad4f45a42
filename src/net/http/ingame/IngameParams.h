/*
 * Holds the data of a battle's start request, end request and end response, for the championship
 * and two ranked modes. Three bases carry what all modes share, a second layer adds what the
 * ranked modes have in common, and the leaf structs fix the battle type in their constructors and
 * add the event's id or result. Callers fill or read the public fields, and the virtual
 * `CreateRequestParam` and `DeserializeFrom` convert them to and from JSON. A start request
 * converts both ways, because the server can hand it back.
 */
#pragma once

#include <vector>

#include "net/http/Records.h"
#include "schema/AppDataConst.h"

// What the client tells the server before and after a battle that the server judges, and what it hears back.

/// A reward that the battle itself granted.
struct AppGameRewardData {
    // Not virtual: `ReadRecords` is a template and calls this on the concrete type, so a new
    // reward struct needs no base, only this method.
    void DeserializeFrom(const Json& src_data);

    AppDataConst::eIngameRewardType m_ingame_reward_type = AppDataConst::eIngameRewardType::Battle;
    // Made from a JSON null, so there is an item to point to before `DeserializeFrom` replaces it.
    std::shared_ptr<AppItemData> m_item_data = ReadItem(nullptr);
};

/// A reward for having reached a number of points.
struct AppPointRewardData {
    void DeserializeFrom(const Json& src_data);
    const auto& GetPointRewardMaster() const { return m_point_reward_master_data; }

    int m_point_reward_id = 0;
    // Filled by `DeserializeFrom` and null until then. Check it before use, since the lookup
    // depends on the local master table.
    std::shared_ptr<AppDbTable::AppMasterPointRewardData> m_point_reward_master_data;
};

/// The reward of one of the rank stadium's daily missions.
struct AppDailyRewardData {
    void DeserializeFrom(const Json& record);
    const auto& GetMissionRankstadiumMaster() const { return m_mission_rankstadium_master; }
    const auto& GetPresentTplMaster() const { return m_present_tpl_master; }

    int m_mission_rankstadium_id = 0;
    std::shared_ptr<AppDbTable::AppMasterMissionRankstadiumData> m_mission_rankstadium_master;
    // Null if the mission row was not found, because the template's id comes from that row.
    std::shared_ptr<AppDbTable::AppMasterPresentTplData> m_present_tpl_master;
};

/// Registers a battle. The server gives it back for as long as the battle has not been ended.
struct AppIngameStartRequestParamBase : Shared {
    explicit AppIngameStartRequestParamBase(AppDataConst::eIngameType type) : m_ingame_type(type) {}

    // An override must call its base version, or the type keeps the value from the constructor.
    virtual void DeserializeFrom(const Json& src_data);
    // Adds keys to `fields` rather than returning an object, which lets each level of the
    // hierarchy contribute to the same one.
    virtual void CreateRequestParam(Json& fields) const;

    AppDataConst::eIngameType m_ingame_type;
};

/// Reports how a battle ended.
struct AppIngameEndRequestParamBase : Shared {
    explicit AppIngameEndRequestParamBase(AppDataConst::eIngameType type) : m_ingame_type(type) {}

    virtual void CreateRequestParam(Json& fields) const;

    AppDataConst::eIngameType m_ingame_type;
    // Must be set before the request is built, or `None` is what gets sent.
    AppDataConst::eIngameEndCode m_ingame_end_code = AppDataConst::eIngameEndCode::None;
    // Shared by all modes but written by the derived classes, inside "result_param".
    bool m_is_no_damage = false;
};

/// What the player gained by a battle.
struct AppIngameEndResponseParamBase : Shared {
    virtual void DeserializeFrom(const Json& src_data);

    int m_pre_gold_num = 0;
    int m_acquired_gold_num = 0;
    int m_pre_player_rank = 0;
    int m_pre_player_exp = 0;
    int m_acquired_player_exp = 0;
    // Null rather than empty if the battle brought no reward, so test it before looping.
    Rows<AppGameRewardData> m_game_reward_list;
};

// The championship

struct AppChampionshipStartRequestParam : AppIngameStartRequestParamBase {
    AppChampionshipStartRequestParam() : AppIngameStartRequestParamBase(AppDataConst::eIngameType::ChampionShip) {}

    void DeserializeFrom(const Json& src_data) override;
    void CreateRequestParam(Json& fields) const override;

    int m_championship_id = 0;
    int m_stage_id = 0;
    Json m_setting_param; ///< What it takes to resume the battle.
};

// The base fields and `m_stage_id` are sent at the top level, the remaining fields inside
// "result_param".
struct AppChampionshipEndRequestParam : AppIngameEndRequestParamBase {
    struct stCharaData {
        int chara_id = 0;
        int chara_use_cond = 0;
        // Value-initialised, so it holds the enumerator with value 0 until it is set.
        AppDataConst::eHpGaugeType hp_gauge_type{};
        float remain_hp = 0; ///< As a fraction of the maximum.
        int ring_out_own_count = 0;
        int ring_out_atk_count = 0;
        int atkh_hit_count = 0;
        int atkh_count = 0;
        int atksp_hit_count = 0;
        int atksp_count = 0;
        int atk_air_hit_count = 0;
        int atkh_air_hit_count = 0;
        int atksp_air_hit_count = 0;
        int atk_hit_count = 0;
        int atk_count = 0;
        int double_jump_count = 0;
        int atkh_ring_out_atk_count = 0;
        int sp_ring_out_atk_count = 0;
    };

    AppChampionshipEndRequestParam() : AppIngameEndRequestParamBase(AppDataConst::eIngameType::ChampionShip) {}

    void CreateRequestParam(Json& fields) const override;

    int m_stage_id = 0;
    int m_res_stock_num = 0;
    int m_chara_change_count = 0;
    int m_damage_floor_hit_count = 0;
    int m_elapsed_time = 0; ///< In whole seconds.
    int m_use_item_count = 0;
    // One entry per character, sent in the order of this vector.
    std::vector<stCharaData> m_chara_list;
};

// Adds the achievement states to the common gains; each pre and now pair is read from its own two
// keys.
struct AppChampionshipEndResponseParam : AppIngameEndResponseParamBase {
    void DeserializeFrom(const Json& src_data) override;

    // The section's three achievements, before and after.
    AppDataConst::eAchcondStatus m_pre_achcond_status1{}, m_now_achcond_status1{};
    AppDataConst::eAchcondStatus m_pre_achcond_status2{}, m_now_achcond_status2{};
    AppDataConst::eAchcondStatus m_pre_achcond_status3{}, m_now_achcond_status3{};
};

// What the two ranked modes share: their battles are fought in a realtime room.

struct RankedStartParam : AppIngameStartRequestParamBase {
    using AppIngameStartRequestParamBase::AppIngameStartRequestParamBase;

    int m_client_id = 0;
    int m_room_id = 0;
    // Sent as an empty object while it is null, as in the championship.
    Json m_setting_param;

protected:
    /// Reads all but the event's id; writes all.
    void ReadRoom(const Json& src_data);
    // `event_key` is the JSON key for `event_id`; the rest of the fields come from the members.
    void WriteWithEvent(Json& fields, std::string_view event_key, int event_id) const;
};

// Complete for both ranked modes, whose own structs add nothing but the battle type.
struct RankedEndParam : AppIngameEndRequestParamBase {
    struct stCharaData {
        int chara_id = 0;
        int ring_out_own_count = 0;
        int ring_out_atk_count = 0;
        int atkh_hit_count = 0;
        int atksp_hit_count = 0;
        int atkh_ring_out_atk_count = 0;
        int sp_ring_out_atk_count = 0;
    };

    struct stUserData {
        // Wider than the `int` client id, so do not pass it through an `int` on the way here.
        int64_t user_id = 0;
        int client_id = 0;
        int result_rank = 0; ///< From 1; 0 for one who was not placed.
    };

    using AppIngameEndRequestParamBase::AppIngameEndRequestParamBase;

    void CreateRequestParam(Json& fields) const override;

    int m_client_id = 0;
    int m_room_id = 0;
    std::vector<stCharaData> m_chara_list;
    std::vector<stUserData> m_user_list;
};

// Result fields common to both ranked modes. The grade is left to the derived structs, which store
// it as different types.
struct RankedEndResponse : AppIngameEndResponseParamBase {
    void DeserializeFrom(const Json& src_data) override;

    int m_pre_rank_no = 0;
    int m_now_rank_no = 0;
    int m_pre_rank_total_point = 0;
    int m_now_rank_total_point = 0;
    AppDataConst::eWithinEffType m_within_eff_type = AppDataConst::eWithinEffType::None;
    // Null if there was none. Its entries may lack their master row.
    Rows<AppPointRewardData> m_point_reward_list;
};

// The rank stadium

struct AppRankStadiumStartRequestParam : RankedStartParam {
    AppRankStadiumStartRequestParam() : RankedStartParam(AppDataConst::eIngameType::StaticRankStadium) {}

    void DeserializeFrom(const Json& src_data) override;
    // The inherited writer covers the room and the setting, so only the key and the id are given
    // here.
    void CreateRequestParam(Json& fields) const override { WriteWithEvent(fields, "rankstadium_id", m_rankstadium_id); }

    int m_rankstadium_id = 0;
};

// Gives the shared report its type, so the server can tell it from a convention's.
struct AppRankStadiumEndRequestParam : RankedEndParam {
    AppRankStadiumEndRequestParam() : RankedEndParam(AppDataConst::eIngameType::StaticRankStadium) {}
};

struct AppRankStadiumEndResponseParam : RankedEndResponse {
    void DeserializeFrom(const Json& src_data) override;

    // The starting value until a response is read; do not take it for a grade the server has sent.
    AppDataConst::eRankGrade m_rank_grade = AppDataConst::eRankGrade::Bronze3;
    Rows<AppDailyRewardData> m_daily_reward_list;
    int m_daily_play_num = 0;
};

// Conventions

struct AppCompeStartRequestParam : RankedStartParam {
    AppCompeStartRequestParam() : RankedStartParam(AppDataConst::eIngameType::Compe) {}

    void DeserializeFrom(const Json& src_data) override;
    // Same layout as the rank stadium's request except for this key, so a change to
    // `WriteWithEvent` affects both modes.
    void CreateRequestParam(Json& fields) const override { WriteWithEvent(fields, "compe_id", m_compe_id); }

    int m_compe_id = 0;
};

struct AppCompeEndRequestParam : RankedEndParam {
    AppCompeEndRequestParam() : RankedEndParam(AppDataConst::eIngameType::Compe) {}
};

struct AppCompeEndResponseParam : RankedEndResponse {
    void DeserializeFrom(const Json& src_data) override;

    // A plain number, not an `eRankGrade`, so it cannot be compared with the rank stadium's grade
    // without a conversion.
    int m_rank_grade = 0;
};
