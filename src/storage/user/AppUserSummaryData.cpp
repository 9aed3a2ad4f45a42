/*
 * Holds one player's public profile, read from JSON, and looks up the words of that player's title
 * in the local database. DeserializeFrom copies plain values only; the title rows are queried by
 * their three ids on the first GetRanknameMaster and then kept.
 */
#include "storage/user/AppUserSummaryData.h"

#include "schema/AppDataUtil.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/RewardRows.h"

using namespace AppDataConst;
using namespace AppDataUtil;

// The rows are disposed first, because the assignment then resets the fields and drops this
// object's handle on them.
void AppUserSummaryData::InnerClear() {
    DisposeAll(m_master_rankname_data);
    *this = {};
}

void AppUserSummaryData::DeserializeFrom(const Json& src_data, eMustExists) {
    m_user_id = GetLongValue(src_data, "user_id");
    m_follow_type = GetEnumValue<eFollowType>(src_data, "follow_type");
    m_player_id = GetStringValue(src_data, "player_id");
    m_player_name = GetStringValue(src_data, "player_name");
    m_profile = GetStringValue(src_data, "profile");
    m_login_date = GetStringValue(src_data, "login_date");
    m_player_level = GetIntValue(src_data, "player_level");
    m_rankname_id1 = GetIntValue(src_data, "rankname_id1");
    m_rankname_id2 = GetIntValue(src_data, "rankname_id2");
    m_rankname_id3 = GetIntValue(src_data, "rankname_id3");
    m_rank_grade = GetIntValue(src_data, "rank_grade");
    m_rank_no = GetIntValue(src_data, "rank_no");
    m_rating = GetIntValue(src_data, "rating");
    m_point = GetIntValue(src_data, "point");
    m_chara_id = GetIntValue(src_data, "chara_id");
    m_chara_id2 = GetIntValue(src_data, "chara_id2");
}

// Returns rows already held without comparing ids: after another DeserializeFrom,
// CacheRanknameMaster loads those of the new title.
const Rows<AppDbTable::AppMasterRanknameData>& AppUserSummaryData::GetRanknameMaster() {
    if (!m_master_rankname_data) CacheRanknameMaster();
    return m_master_rankname_data;
}

void AppUserSummaryData::CacheRanknameMaster() {
    DisposeAll(m_master_rankname_data);
    m_master_rankname_data = AppLocalDbUtil::QueryTitleWords(m_rankname_id1, m_rankname_id2, m_rankname_id3);
}
