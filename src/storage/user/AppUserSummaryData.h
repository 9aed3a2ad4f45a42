#pragma once

#include <cstdint>
#include <string>

#include "framework/vqBase.h"
#include "schema/AppDataConst.h"
#include "storage/rows/RowsFwd.h"

class Json;

/// A player's public profile, as friend lists, rankings and rooms carry it.
class AppUserSummaryData : public vqBase {
public:
    void Dispose() override { InnerClear(); }
    void InnerClear();
    void DeserializeFrom(const Json& src_data, AppDataConst::eMustExists = AppDataConst::eMustExists::True);

    /// The three words of the player's title; null for one that has no master row.
    const Rows<AppDbTable::AppMasterRanknameData>& GetRanknameMaster();
    void CacheRanknameMaster();

    int64_t m_user_id = 0;
    std::string m_player_id;
    AppDataConst::eFollowType m_follow_type = AppDataConst::eFollowType::None;
    std::string m_player_name;
    std::string m_profile;
    int m_player_level = 0;
    int m_rankname_id1 = 0;
    int m_rankname_id2 = 0;
    int m_rankname_id3 = 0;
    int m_rank_grade = 0; ///< eRankGrade
    int m_rank_no = 0;
    int m_rating = 0;
    int m_point = 0;
    int m_chara_id = 0;
    int m_chara_id2 = 0; ///< The partner.
    std::string m_login_date;

private:
    Rows<AppDbTable::AppMasterRanknameData> m_master_rankname_data;
};
