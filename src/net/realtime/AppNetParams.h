/*
 * Holds the data of room settings, room searches and received room messages. Three of the records
 * list their JSON keys in a static `VisitFields`, which calls a visitor with each key and a
 * reference to its field; reading assigns through that reference, writing only looks at it. The
 * two parameter classes take their starting values from `Clear`, which their constructors run. The
 * received records are bare structs that start at zero, empty or null.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Json.h"
#include "net/realtime/AppNetConst.h"
#include "schema/AppDataConst.h"
#include "schema/realtime/AppBinData.h"
#include "schema/realtime/AppNetUtil.h"

// A `shared_ptr` member can hold a type that is incomplete here, but code that looks inside the
// list needs the full definition.
struct AppFriendSummaryList;

/// The settings of a room, as its host uploads them and every member receives them.
class AppParamRoomSetting {
public:
    AppParamRoomSetting() { Clear(); }

    void Clear();
    // Nothing to give back: the fields are plain values.
    void Release() {}
    void DeserializeFrom(const Json& src_data, AppDataConst::eMustExists must_exists);
    Json SerializeToJson() const;
    void CopyFrom(const AppParamRoomSetting& src_data) { *this = src_data; }

    // One list serves both directions, so key and field cannot drift apart between reading and
    // writing. The key texts are the outside format: a member can be renamed freely, but a changed
    // key no longer matches data that uses the old one. A member left out here is neither read nor
    // written.
    template <class Visit>
    static void VisitFields(AppParamRoomSetting& s, Visit&& visit) {
        visit("btl_rule", s.m_btl_rule);
        visit("btl_member_max", s.m_btl_member_max);
        visit("btl_duration_sec", s.m_btl_duration_sec);
        visit("item_rule", s.m_item_rule);
        visit("gimmick_rule", s.m_gimmick_rule);
        visit("sudden_death_flg", s.m_sudden_death_flg);
        visit("public_rule", s.m_public_rule);
        visit("room_comment_id", s.m_room_comment_id);
        visit("p2p_direct_analogy", s.m_p2p_direct_analogy);
        visit("ingame_type", s.m_ingame_type);
        visit("antenna", s.m_antenna);
        visit("compe_race_id", s.m_compe_race_id);
        visit("compe_ranking_method", s.m_compe_ranking_method);
    }

    // These initialisers do not outlast construction, as `Clear` assigns each field again. A new
    // field needs a line there too, or a reused object keeps its old value after `Clear`.
    AppDataConst::eBtlRule m_btl_rule{};
    int m_btl_member_max = 0;
    int m_btl_duration_sec = 0;
    AppDataConst::eItemRule m_item_rule{};
    AppDataConst::eGimmickRule m_gimmick_rule{};
    AppDataConst::eSuddenDeathFlg m_sudden_death_flg{};
    AppDataConst::ePublicRule m_public_rule{};
    int m_room_comment_id = 0;
    AppNetConst::eP2pDirectAnalogy m_p2p_direct_analogy{};
    AppDataConst::eIngameType m_ingame_type{};
    // `JsonFields` goes by the exact type: a `float` uses the float accessors, while a `double`
    // would fall through to the integer ones.
    float m_antenna = 0;
    int m_compe_race_id = 0;
    AppDataConst::eRankingMethod m_compe_ranking_method{};
};

/// What a room search, or automatic matching, asks for.
class AppParamRoomSearch {
public:
    AppParamRoomSearch() { Clear(); }

    void Clear();
    void Release() {}
    void DeserializeFrom(const Json& src_data, AppDataConst::eMustExists must_exists);
    Json SerializeToJson() const;
    // Copies the id list too, so the two objects can be changed independently.
    void CopyFrom(const AppParamRoomSearch& src_data) { *this = src_data; }

    /// Only the three rule filters.
    void CopyBattleRuleFrom(const AppParamRoomSearch& src_data);

    /// All but the list of players to avoid, which has a form of its own.
    template <class Visit>
    static void VisitFields(AppParamRoomSearch& s, Visit&& visit) {
        visit("use_automatching", s.m_use_automatching);
        visit("btl_rule_stock_score_on", s.m_btl_rule_stock_score_on);
        visit("btl_rule_stock_on", s.m_btl_rule_stock_on);
        visit("btl_rule_score_on", s.m_btl_rule_score_on);
        visit("cond_member_full", s.m_cond_member_full);
        // The list is visited with the rest, so a visitor for this class needs an overload for
        // `std::vector<int64_t>`. `JsonFields::ReadAll` has none and would not compile for this
        // record.
        visit(AVOID_USER_ID_LIST, s.m_avoid_user_id_list);
        visit("ingame_type", s.m_ingame_type);
        visit("compe_race_id", s.m_compe_race_id);
        visit("compe_ranking_method", s.m_compe_ranking_method);
    }
    static constexpr std::string_view AVOID_USER_ID_LIST = "avoid_user_id_list";

    AppNetConst::eUseAutomatching m_use_automatching{};
    // The three switches are independent: 1, 0, 1 asks for the first and third rule but not the
    // second. `Clear` sets them all to 1.
    int m_btl_rule_stock_score_on = 0;
    int m_btl_rule_stock_on = 0;
    int m_btl_rule_score_on = 0;
    AppNetConst::eCondMemberFull m_cond_member_full{};
    std::vector<int64_t> m_avoid_user_id_list;
    AppDataConst::eIngameType m_ingame_type{};
    int m_compe_race_id = 0;
    AppDataConst::eRankingMethod m_compe_ranking_method{};
};

/// A key-value message from another member.
struct AppNetReceivedKeyValue {
    int m_keyvalue_res = 0;
    int m_sender_client_id = 0;
    // A slot, whereas the sender above is a client id. `AppNetRoom::GetMemberBySlotInRoom` looks
    // up the one, `GetMember` the other.
    int m_target_slot_in_room = 0;
    std::string m_key;
    // Null until set. Copies of the message share one payload, so a change made through one copy
    // shows in the others.
    std::shared_ptr<AppBinData> m_value;
};

struct AppNetReceivedKickRoomMember {
    int m_kickroommember_res = 0;
    int m_target_client_id = 0;
};

struct AppNetReceivedReqFriend {
    int m_req_friend_res = 0;
    std::string m_req_friend_result_code;
    // Null until set, which is not the same as a list without entries.
    std::shared_ptr<AppFriendSummaryList> m_friend_summary_list;
};

/// The rooms that a search found.
struct AppNetReceivedSearchRoom {
    /// One room that a search found.
    struct Room {
        // Assigns every member, so an object used for a second room keeps nothing of the first
        // once the read is complete.
        void DeserializeFrom(const Json& src_data, AppDataConst::eMustExists must_exists);

        // Carries only part of the settings: the sudden-death flag, the in-game type and the race
        // fields are not among the keys, so a found room cannot fill a whole
        // `AppParamRoomSetting`.
        template <class Visit>
        static void VisitFields(Room& r, Visit&& visit) {
            visit("client_id", r.m_client_id);
            visit("user_id", r.m_user_id);
            visit("srv_id", r.m_srv_id);
            visit("input_room_id", r.m_input_room_id);
            visit("room_join_ok", r.m_room_join_ok);
            visit("battle_member_num", r.m_battle_member_num);
            // This key is `battle_member_max`, but `btl_member_max` in `AppParamRoomSetting`, so
            // the two key lists are not interchangeable.
            visit("battle_member_max", r.m_battle_member_max);
            visit("btl_rule", r.m_btl_rule);
            visit("btl_duration_sec", r.m_btl_duration_sec);
            visit("item_rule", r.m_item_rule);
            visit("gimmick_rule", r.m_gimmick_rule);
            visit("public_rule", r.m_public_rule);
            visit("room_comment_id", r.m_room_comment_id);
            visit("player_id", r.m_player_id);
            visit("antenna", r.m_antenna);
            visit("follow_type", r.m_follow_type);
            visit("host_name", r.m_host_name);
            visit("profile", r.m_profile);
            visit("player_level", r.m_player_level);
            visit("rankname_id1", r.m_rankname_id1);
            visit("rankname_id2", r.m_rankname_id2);
            visit("rankname_id3", r.m_rankname_id3);
            visit("rank_grade", r.m_rank_grade);
            visit("rank_no", r.m_rank_no);
            visit("chara_id", r.m_chara_id);
            visit("login_date", r.m_login_date);
        }

        int m_client_id = 0;
        int m_user_id = 0;
        int m_srv_id = 0;
        int m_input_room_id = 0;
        int m_room_join_ok = 0;
        int m_battle_member_num = 0;
        int m_battle_member_max = 0;
        AppDataConst::eBtlRule m_btl_rule{};
        int m_btl_duration_sec = 0;
        AppDataConst::eItemRule m_item_rule{};
        AppDataConst::eGimmickRule m_gimmick_rule{};
        AppDataConst::ePublicRule m_public_rule{};
        int m_room_comment_id = 0;
        std::string m_player_id;
        float m_antenna = 0;
        AppDataConst::eFollowType m_follow_type{};
        std::string m_host_name;
        std::string m_profile;
        int m_player_level = 0;
        int m_rankname_id1 = 0;
        int m_rankname_id2 = 0;
        int m_rankname_id3 = 0;
        AppDataConst::eRankGrade m_rank_grade{};
        int m_rank_no = 0;
        int m_chara_id = 0;
        std::string m_login_date;
    };

    int m_searchroom_res = 0;
    // Also empty before it is filled, so emptiness alone does not tell a search without hits from
    // one without an answer.
    std::vector<Room> m_room_list;
};

struct AppNetResultPerfTest {
    int m_perftest_res = 0;
    AppTimespec m_rtt;
};
