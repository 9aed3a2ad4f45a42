#pragma once

#include "schema/records/UserRecords.h"
#include "storage/rows/ItemRows.h"

namespace AppDbTable {

class AppUserRanknameData : public Row<UserRanknameRecord> {};
class AppUserFollowData : public Row<UserFollowRecord> {};
class AppUserDeckData : public Row<UserDeckRecord> {};
class AppUserMissionData : public Row<UserMissionRecord> {};
class AppUserChampionshipData : public Row<UserChampionshipRecord> {};
class AppUserRankstadiumData : public Row<UserRankstadiumRecord> {};
class AppUserCompeData : public Row<UserCompeRecord> {};
class AppUserCompeRegData : public Row<UserCompeRegRecord> {};

class AppUserData : public Row<UserRecord> {
public:
    void Dispose() override;

    /// The three words of the player's title; null for one that has no master row.
    const Rows<AppMasterRanknameData>& GetRanknameMaster();
    void CacheRanknameMaster();

private:
    Rows<AppMasterRanknameData> m_master_rankname_data;
};

class AppUserItemData : public Row<UserItemRecord> {
public:
    void Dispose() override;

    const std::shared_ptr<AppMasterItemData>& GetItemMaster();
    void CacheItemMaster(const AppMasterItemData& master);

private:
    std::shared_ptr<AppMasterItemData> m_master_data;
};

class AppUserPresentData : public ItemListRow<UserPresentRecord> {
public:
    void PostQuery() override;
    void Dispose() override;
    void CopyFrom(const AppUserPresentData& src);
    void DeserializeFrom(const Json& src_data, AppDataConst::eMustExists = AppDataConst::eMustExists::True);

    /// Takes the texts to show from the template, or from the row itself if `master` is null.
    void InitText(const AppMasterPresentTplData* master);
    const std::string& GetTitle() const { return m_title; }
    const std::string& GetMessage() const { return m_message; }

private:
    std::string m_title;
    std::string m_message;
};

class AppUserTutorialProgData : public Row<UserTutorialProgRecord> {
public:
    void Dispose() override;
    void CopyFrom(const AppUserTutorialProgData& src);

    // Whether the server has been told the present value, so that none is sent twice.
    bool GetTutorialProgPosted() const { return m_tutorial_prog_posted; }
    void SetTutorialProgPosted(bool posted) { m_tutorial_prog_posted = posted; }
    bool GetTutorialDonePosted() const { return m_tutorial_done_posted; }
    void SetTutorialDonePosted(bool posted) { m_tutorial_done_posted = posted; }

private:
    bool m_tutorial_prog_posted = false;
    bool m_tutorial_done_posted = false;
};

class AppUserCharaData : public Row<UserCharaRecord> {
public:
    void Dispose() override;
    void CopyFrom(const AppUserCharaData& src);

    /// The row's own copy, read on first use; null if the master table has none.
    const std::shared_ptr<AppMasterCharaData>& GetCharaMaster();
    void CacheCharaMaster(const AppMasterCharaData& chara);

    // Not stored: see AppUserDataUtil::CalculateUserCharaParam.
    int m_btl_attack = 0;
    int m_btl_defence = 0;

private:
    std::shared_ptr<AppMasterCharaData> m_master_chara_data;
};

class AppUserSupportCardData : public Row<UserSupportCardRecord> {
public:
    void Dispose() override;
    void CopyFrom(const AppUserSupportCardData& src);

    /// The row's own copy, read on first use; null if the master table has none.
    const std::shared_ptr<AppMasterSupportCardData>& GetSupportCardMaster();
    void CacheSupportCardMaster(const AppMasterSupportCardData& support);

    // Not stored: see AppUserDataUtil::CalculateUserSupportCardParam.
    int m_btl_attack = 0;
    int m_btl_defence = 0;

private:
    std::shared_ptr<AppMasterSupportCardData> m_master_support_card_data;
};

/// What a deck slot brings into battle. Not stored: see AppUserDataUtil::CalculateUserDeckSetParam.
struct DeckSetBattleValues {
    float btl_hp_max = 0;
    int btl_attack = 0;
    int btl_defence = 0;
    float btl_atk_rate_ground = 0;
    float btl_atk_rate_air = 0;
    float btl_atkh_rate_ground = 0;
    float btl_atkh_rate_air = 0;
    float btl_atksp_rate_ground = 0;
    float btl_atksp_rate_air = 0;
    float btl_weight = 0;
    float btl_cool_down_time_sp = 0;
    float btl_move_speed = 0;
    int btl_air_jump_max = 0;
    float btl_jump_init_ground = 0;
    float btl_jump_init_air = 0;
    float btl_gravity_acc = 0;
    float btl_gravity_max = 0;
    float btl_drop_speed = 0;
    float btl_brake_speed = 0;
    float btl_move_dec_rate = 0;
    float btl_ground_move_check = 0;
    float btl_ground_cliff_check_dist = 0;
    float btl_ground_cliff_check_up = 0;
    float btl_ground_cliff_check_push = 0;
    float btl_move_lerp_acc = 0;
    float btl_move_dec_rate_ground = 0;
    float btl_move_dec_rate_air = 0;
};

class AppUserDeckSetData : public Row<UserDeckSetRecord>, public DeckSetBattleValues {
public:
    void Dispose() override;
    void CopyFrom(const AppUserDeckSetData& src);

    std::vector<int64_t> GetUserSupportCardIds() const {
        return {user_support_card_id1, user_support_card_id2, user_support_card_id3};
    }
};

} // namespace AppDbTable
