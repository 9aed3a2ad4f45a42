/*
 * Translates between the battle structs and the JSON that is exchanged with the server. Each
 * override calls its base first and then adds its own keys, so one flat object collects the fields
 * of the whole class chain. End requests also carry a nested "result_param" with the battle's
 * statistics and lists. Rewards are read as records that look up their master rows in the local
 * database while they are being read, so the master tables have to be in place by then.
 */
#include "net/http/ingame/IngameParams.h"

#include "base/Enum.h"
#include "schema/AppDataUtil.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CompetitionRows.h"
#include "storage/rows/RewardRows.h"

using namespace AppDataConst;
using namespace AppDataUtil;
using namespace AppDbTable;

namespace {

// Turns a null into `{}`, so the key is sent as an object even if no setting was stored.
Json OrEmptyObject(const Json& value) {
    return value.IsNull() ? Json::MakeObject() : value;
}

// The names on the left are the keys the server reads, so a renamed field must keep its key. Enums
// go out as their integer values.
Json ToJson(const AppChampionshipEndRequestParam::stCharaData& chara) {
    return Json::MakeObject({
        {"chara_id", chara.chara_id},
        {"chara_use_cond", chara.chara_use_cond},
        {"hp_gauge_type", ToInt(chara.hp_gauge_type)},
        {"remain_hp", chara.remain_hp},
        {"ring_out_own_count", chara.ring_out_own_count},
        {"ring_out_atk_count", chara.ring_out_atk_count},
        {"atkh_hit_count", chara.atkh_hit_count},
        {"atkh_count", chara.atkh_count},
        {"atksp_hit_count", chara.atksp_hit_count},
        {"atksp_count", chara.atksp_count},
        {"atk_air_hit_count", chara.atk_air_hit_count},
        {"atkh_air_hit_count", chara.atkh_air_hit_count},
        {"atksp_air_hit_count", chara.atksp_air_hit_count},
        {"atk_hit_count", chara.atk_hit_count},
        {"atk_count", chara.atk_count},
        {"double_jump_count", chara.double_jump_count},
        {"atkh_ring_out_atk_count", chara.atkh_ring_out_atk_count},
        {"sp_ring_out_atk_count", chara.sp_ring_out_atk_count},
    });
}

// A shorter set than the championship's: the ranked modes send no remaining HP, no use condition
// and no plain attack counts.
Json ToJson(const RankedEndParam::stCharaData& chara) {
    return Json::MakeObject({
        {"chara_id", chara.chara_id},
        {"ring_out_own_count", chara.ring_out_own_count},
        {"ring_out_atk_count", chara.ring_out_atk_count},
        {"atkh_hit_count", chara.atkh_hit_count},
        {"atksp_hit_count", chara.atksp_hit_count},
        {"atkh_ring_out_atk_count", chara.atkh_ring_out_atk_count},
        {"sp_ring_out_atk_count", chara.sp_ring_out_atk_count},
    });
}

Json ToJson(const RankedEndParam::stUserData& user) {
    return Json::MakeObject(
        {{"user_id", user.user_id}, {"client_id", user.client_id}, {"result_rank", user.result_rank}});
}

// The entry type selects the `ToJson` overload. An empty vector becomes an empty array, so the key
// is still sent.
template <class Entry>
Json ToJsonArray(const std::vector<Entry>& entries) {
    Json array = Json::MakeArray();
    for (const Entry& entry : entries) array.Append(ToJson(entry));
    return array;
}

} // namespace

void AppGameRewardData::DeserializeFrom(const Json& src_data) {
    m_ingame_reward_type = GetEnumValue<eIngameRewardType>(src_data, "ingame_reward_type");
    // The item's keys lie beside "ingame_reward_type" in the same object, so the whole source is
    // passed on.
    m_item_data = ReadItem(src_data);
}

void AppPointRewardData::DeserializeFrom(const Json& src_data) {
    m_point_reward_id = GetIntValue(src_data, "point_reward_id");
    // One query per reward, made at once, so later readers of the row need no database access.
    m_point_reward_master_data = AppLocalDbUtil::QueryData<AppMasterPointRewardData>(m_point_reward_id);
}

// Follows two links: the id in the record finds the mission row, and that row's `present_tpl_id`
// finds the present template.
void AppDailyRewardData::DeserializeFrom(const Json& record) {
    m_mission_rankstadium_id = GetIntValue(record, "mission_rankstadium_id");
    m_mission_rankstadium_master = AppLocalDbUtil::QueryData<AppMasterMissionRankstadiumData>(m_mission_rankstadium_id);
    // Without a mission row there is no template id to look up, so the template becomes null too.
    // Readers must be ready for either pointer to be null.
    m_present_tpl_master =
        m_mission_rankstadium_master
            ? AppLocalDbUtil::QueryData<AppMasterPresentTplData>(m_mission_rankstadium_master->present_tpl_id)
            : nullptr;
}

void AppIngameStartRequestParamBase::DeserializeFrom(const Json& src_data) {
    // Replaces the type that the constructor set with the one the server has on record.
    m_ingame_type = GetEnumValue<eIngameType>(src_data, "ingame_type");
}

void AppIngameStartRequestParamBase::CreateRequestParam(Json& fields) const {
    fields.Set("ingame_type", ToInt(m_ingame_type));
}

// `m_is_no_damage` is left out here because it belongs inside "result_param", which the derived
// classes build.
void AppIngameEndRequestParamBase::CreateRequestParam(Json& fields) const {
    fields.Set("ingame_type", ToInt(m_ingame_type));
    fields.Set("ingame_end_code", ToInt(m_ingame_end_code));
}

// The "pre" values are from before the battle and the "acquired" ones are gains. With 100 gold
// before and 30 acquired, a display would run from 100 to 130.
void AppIngameEndResponseParamBase::DeserializeFrom(const Json& src_data) {
    m_pre_gold_num = GetIntValue(src_data, "pre_gold_num");
    m_acquired_gold_num = GetIntValue(src_data, "acquired_gold_num");
    m_pre_player_rank = GetIntValue(src_data, "pre_player_rank");
    m_pre_player_exp = GetIntValue(src_data, "pre_player_exp");
    m_acquired_player_exp = GetIntValue(src_data, "acquired_player_exp");
    // An empty array gives a null list, so null means that there was no reward.
    m_game_reward_list = ReadRecords<AppGameRewardData>(src_data["game_reward"]);
}

void AppChampionshipStartRequestParam::DeserializeFrom(const Json& src_data) {
    AppIngameStartRequestParamBase::DeserializeFrom(src_data);
    m_championship_id = GetIntValue(src_data, "championship_id");
    m_stage_id = GetIntValue(src_data, "stage_id");
    // Kept as raw JSON and not interpreted here, so it goes back out in the form it came in.
    m_setting_param = src_data["setting_param"];
}

void AppChampionshipStartRequestParam::CreateRequestParam(Json& fields) const {
    AppIngameStartRequestParamBase::CreateRequestParam(fields);
    fields.Set("championship_id", m_championship_id);
    fields.Set("stage_id", m_stage_id);
    fields.Set("setting_param", OrEmptyObject(m_setting_param));
}

// The stage id stands at the top level next to the type and the end code; the statistics go one
// level deeper.
void AppChampionshipEndRequestParam::CreateRequestParam(Json& fields) const {
    AppIngameEndRequestParamBase::CreateRequestParam(fields);
    fields.Set("stage_id", m_stage_id);

    // `Set` returns a reference to the stored object, so the calls on `result` fill it in place
    // inside `fields`. A copy would leave "result_param" empty.
    Json& result = fields.Set("result_param", Json::MakeObject());
    // Sent as 0 or 1 instead of a JSON boolean.
    result.Set("is_no_damage", int(m_is_no_damage));
    result.Set("res_stock_num", m_res_stock_num);
    result.Set("chara_change_count", m_chara_change_count);
    result.Set("damage_floor_hit_count", m_damage_floor_hit_count);
    result.Set("elapsed_time", m_elapsed_time);
    result.Set("use_item_count", m_use_item_count);
    result.Set("chara_list", ToJsonArray(m_chara_list));
}

void AppChampionshipEndResponseParam::DeserializeFrom(const Json& src_data) {
    AppIngameEndResponseParamBase::DeserializeFrom(src_data);
    // Three pairs of status before and after; comparing the two values of a pair shows what this
    // battle changed.
    m_pre_achcond_status1 = GetEnumValue<eAchcondStatus>(src_data, "pre_achcond_status1");
    m_now_achcond_status1 = GetEnumValue<eAchcondStatus>(src_data, "now_achcond_status1");
    m_pre_achcond_status2 = GetEnumValue<eAchcondStatus>(src_data, "pre_achcond_status2");
    m_now_achcond_status2 = GetEnumValue<eAchcondStatus>(src_data, "now_achcond_status2");
    m_pre_achcond_status3 = GetEnumValue<eAchcondStatus>(src_data, "pre_achcond_status3");
    m_now_achcond_status3 = GetEnumValue<eAchcondStatus>(src_data, "now_achcond_status3");
}

// The event's id is missing here because its key differs by mode; the derived `DeserializeFrom`
// reads it afterwards.
void RankedStartParam::ReadRoom(const Json& src_data) {
    AppIngameStartRequestParamBase::DeserializeFrom(src_data);
    m_client_id = GetIntValue(src_data, "client_id");
    m_room_id = GetIntValue(src_data, "room_id");
    m_setting_param = src_data["setting_param"];
}

// Writes the fields common to both ranked modes and puts the event's id under the mode's own key,
// "rankstadium_id" or "compe_id".
void RankedStartParam::WriteWithEvent(Json& fields, std::string_view event_key, int event_id) const {
    AppIngameStartRequestParamBase::CreateRequestParam(fields);
    fields.Set("client_id", m_client_id);
    fields.Set("room_id", m_room_id);
    fields.Set(event_key, event_id);
    fields.Set("setting_param", OrEmptyObject(m_setting_param));
}

// Both ranked modes use this as it is. Unlike the championship, the statistics come with a list of
// the users in the room.
void RankedEndParam::CreateRequestParam(Json& fields) const {
    AppIngameEndRequestParamBase::CreateRequestParam(fields);
    fields.Set("client_id", m_client_id);
    fields.Set("room_id", m_room_id);

    // Again a reference into `fields`, so what follows is nested under "result_param".
    Json& result = fields.Set("result_param", Json::MakeObject());
    result.Set("is_no_damage", int(m_is_no_damage));
    result.Set("chara_list", ToJsonArray(m_chara_list));
    result.Set("user_list", ToJsonArray(m_user_list));
}

void RankedEndResponse::DeserializeFrom(const Json& src_data) {
    AppIngameEndResponseParamBase::DeserializeFrom(src_data);
    m_pre_rank_no = GetIntValue(src_data, "pre_rank_no");
    m_now_rank_no = GetIntValue(src_data, "now_rank_no");
    m_pre_rank_total_point = GetIntValue(src_data, "pre_rank_total_point");
    m_now_rank_total_point = GetIntValue(src_data, "now_rank_total_point");
    m_within_eff_type = GetEnumValue<eWithinEffType>(src_data, "within_eff_type");
    // Null if no point reward was reached, as with the game rewards.
    m_point_reward_list = ReadRecords<AppPointRewardData>(src_data["point_reward"]);
}

void AppRankStadiumStartRequestParam::DeserializeFrom(const Json& src_data) {
    ReadRoom(src_data);
    m_rankstadium_id = GetIntValue(src_data, "rankstadium_id");
}

// Adds to the ranked result the grade, the daily rewards and the number of plays that day; the
// base call also fills the point rewards.
void AppRankStadiumEndResponseParam::DeserializeFrom(const Json& src_data) {
    RankedEndResponse::DeserializeFrom(src_data);
    m_rank_grade = GetEnumValue<eRankGrade>(src_data, "rank_grade");
    // Each entry runs its own master lookups, and an empty array again gives null.
    m_daily_reward_list = ReadRecords<AppDailyRewardData>(src_data["daily_reward"]);
    m_daily_play_num = GetIntValue(src_data, "daily_play_num");
}

void AppCompeStartRequestParam::DeserializeFrom(const Json& src_data) {
    ReadRoom(src_data);
    m_compe_id = GetIntValue(src_data, "compe_id");
}

void AppCompeEndResponseParam::DeserializeFrom(const Json& src_data) {
    RankedEndResponse::DeserializeFrom(src_data);
    // Read as a plain integer here, while the rank stadium turns the same key into an
    // `eRankGrade`.
    m_rank_grade = GetIntValue(src_data, "rank_grade");
}
