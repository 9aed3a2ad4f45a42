// The records of AppMenuStatusInfo.

#include <algorithm>

#include "app/helper/MenuDates.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "base/Text.h"
#include "schema/AppDataUtil.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/CompetitionRows.h"

using namespace AppDataConst;

namespace {

// After a plain assignment both sides share one record, and a change made through one would show
// in the other. This gives the holder a record of its own; null stays null.
template <class Record>
void MakeOwnCopy(std::shared_ptr<Record>& record) {
    if (!record) return;

    const auto copy = Make<Record>();
    // Filled before `record` is replaced, because `record` is still the source.
    copy->CopyFrom(*record);
    record = copy;
}

bool IsMemberIndex(int index) {
    return index >= 0 && index < AppMenuConst::TAG_CHARACTER_MAX;
}

/// 12:34:56 is 123456, which orders like the time and can't overflow whatever the table says.
int64_t ToClockNumber(int64_t hour, int64_t minute, int64_t second) {
    // Minutes and seconds are not carried over: 12:75 becomes 127500, which sorts after 12:59:59
    // and before 13:00:00.
    return hour * 10'000 + minute * 100 + second;
}

} // namespace

// The new value is built in full before it is assigned, so `is_sudden_death` on the right is still
// the old one. A field added to the record should be listed here too, or it gets its member
// initializer.
void AppMenuStatusInfo::stBattleRuleInfo::Default() {
    *this = {.rule = eBtlRule::StockScore,
             .member_num = AppMenuConst::MAX_MULTI_BATTLE_MEMBER,
             .time = 120,
             .life = AppMenuConst::eLifeMode::Full,
             .item_rate_type = eItemRule::Rule1,
             .is_gimmick = true,
             .is_sudden_death = is_sudden_death,
             .cpu = AppMenuConst::eCPUMode::Normal,
             .is_open = true,
             .comment_id = 0,
             .stock = AppMenuConst::BATTLE_TEAM_STOCK_DEF};
}

bool AppMenuStatusInfo::stBattleRuleInfo::Equals(stBattleRuleInfo info) const {
    // `info` is a copy, so evening out the flag doesn't reach the caller. The defaulted comparison
    // then covers the other fields, including ones added later.
    info.is_sudden_death = is_sudden_death;
    return info == *this;
}

// Not the same as a fresh record: the stage is -1 instead of 0, the rules are the defaults, and
// sudden death stays as it was.
void AppMenuStatusInfo::stBattleInfo::Clear() {
    battle_mode = AppConst::eBattleMode::Training;
    battle_type = AppConst::eBattleType::Single;
    is_stage_random = false;
    stage_id = -1;
    rule_info.Default();
}

// Lobbies

void AppMenuStatusInfo::stLobbyMemberInfo::Clear() {
    // Before the reset, which would lose the id.
    if (master_data) AppMasterCharaDataHelper::Delete(master_data->id);
    *this = {};
}

void AppMenuStatusInfo::stTeamLobbyInfo::Clear() {
    // Resetting the team alone would drop the rows without handing them back through `Delete`.
    for (stLobbyMemberInfo& member : member_list) member.Clear();
    *this = {};
}

bool AppMenuStatusInfo::stTeamLobbyInfo::SetMember(int index, int character_id, int character_lev, int atk_num,
                                                   int def_num) {
    if (!IsMemberIndex(index)) return false;

    stLobbyMemberInfo& member = member_list[index];
    // The old row has to go back before the pointer is overwritten. The CPU fields and support
    // cards stay as they are; the other overload sets those.
    if (member.master_data) AppMasterCharaDataHelper::Delete(member.master_data->id);
    member.master_data = AppMasterCharaDataHelper::Get(character_id);
    member.character_id = character_id;
    member.character_lv = character_lev;
    member.atk_num = atk_num;
    member.def_num = def_num;
    return true;
}

bool AppMenuStatusInfo::stTeamLobbyInfo::SetMember(int index, const stBattleSelectInfo& info) {
    // Does the index check and the exchange of rows. Once it has succeeded, the index is valid for
    // the access below.
    if (!SetMember(index, info.chara_id, info.chara_level, info.atk_num, info.def_num)) return false;

    stLobbyMemberInfo& member = member_list[index];
    member.bcpu = info.bcpu;
    member.cpu_level = info.cpu_leve;
    member.support_card1 = info.support_card1;
    member.support_card2 = info.support_card2;
    member.support_card3 = info.support_card3;
    return true;
}

void AppMenuStatusInfo::stTeamLobbyInfo::DeleteMemberObject(int index) {
    if (IsMemberIndex(index)) member_list[index].Clear();
}

// Opening hours

void AppMenuStatusInfo::stDurationTimeCheckInfo::Initialize(DateTime time, std::string_view duration_str) {
    // The start from which the `IsOpen` that takes elapsed seconds counts.
    base_time = time;
    CreateDurationList(duration_str);
}

void AppMenuStatusInfo::stDurationTimeCheckInfo::CreateDurationList(std::string_view time_str) {
    // Reading again replaces the periods instead of adding to them. The sample text gives two:
    // 12:00 to 13:00 and 19:00 to 26:00.
    duration_list.clear();
    for (const std::string& period : Split(time_str, ",")) {
        const auto ends = Split(period, ";");
        // A period without both ends, or an end without minutes, is skipped alone and the others
        // stay.
        if (ends.size() < 2) continue;
        const auto start = Split(ends[0], ":");
        const auto end = Split(ends[1], ":");
        if (start.size() < 2 || end.size() < 2) continue;

        const std::array numbers{ParseInt(start[0]), ParseInt(start[1]), ParseInt(end[0]), ParseInt(end[1])};
        // Periods already read are dropped as well, and an empty list counts as open all day.
        if (!std::ranges::all_of(numbers, [](auto number) { return number.has_value(); })) return duration_list.clear();
        duration_list.push_back({*numbers[0], *numbers[1], 0, *numbers[2], *numbers[3], 0});
    }
}

bool AppMenuStatusInfo::stDurationTimeCheckInfo::IsOpen(DateTime now) const {
    const int64_t today = ToClockNumber(now.Hour(), now.Minute(), now.Second());
    // The same moment on the clock of a period that began yesterday: 01:30 is 13000 today and
    // 253000 from yesterday.
    const int64_t from_yesterday = today + ToClockNumber(24, 0, 0);

    return duration_list.empty() || std::ranges::any_of(duration_list, [&](const stDurationTimeInfo& period) {
               const int64_t start = ToClockNumber(period.start_hour, period.start_minute, period.start_second);
               const int64_t end = ToClockNumber(period.end_hour, period.end_minute, period.end_second);
               // With 19:00 to 26:00, 01:30 is tested as 253000, which lies between 190000 and
               // 260000: open. At 20:00 the shifted 440000 is past the end, so 200000 is tested:
               // open too. At 02:00:01 the shifted 260001 is just too late and 20001 is before the
               // start: closed. Both ends belong to the period.
               const int64_t time = from_yesterday <= end ? from_yesterday : today;
               return start <= time && time <= end;
           });
}

bool AppMenuStatusInfo::stDurationTimeCheckInfo::IsOpen(float elapsed_sec) const {
    // Whether the stadium is regular comes from the shared status, not from this record, so that
    // must be filled first.
    return !Instance().m_rank_stadium_info.is_regular || IsOpen(base_time + TimeSpan::FromSeconds(elapsed_sec));
}

// The rank stadium

void AppMenuStatusInfo::stRankStadiumInfo::CopyFrom(const stRankStadiumInfo& info) {
    *this = info;
    // The assignment has copied the plain fields but only the pointers to these three.
    MakeOwnCopy(rank_stadium_data);
    MakeOwnCopy(rank_stadium_master);
    MakeOwnCopy(rank_stadium_type_master);
}

eRankstadiumStatusType AppMenuStatusInfo::stRankStadiumInfo::GetRankStadiumStatus() const {
    return rank_stadium_data ? rank_stadium_data->m_rankstadium_status_type : eRankstadiumStatusType::None;
}

bool AppMenuStatusInfo::stRankStadiumInfo::IsNowResult() const {
    // The data is tested first because the status is None without an entry too, and an empty
    // record would pass for a result.
    return rank_stadium_data && !is_regular && GetRankStadiumStatus() == eRankstadiumStatusType::None;
}

bool AppMenuStatusInfo::stRankStadiumInfo::IsChangeRankResult() const {
    // Needs a regular stadium, while `IsNowResult` needs a special one, so the two can't both be
    // true.
    return is_regular && rank_stadium_data && rank_stadium_data->m_league_result_data;
}

TimeSpan AppMenuStatusInfo::stRankStadiumInfo::GetRestTime(DateTime now) const {
    if (!rank_stadium_type_master) return {};

    const auto& type = *rank_stadium_type_master;
    // The helper works out the cycle's date from the origin, length and execution date for the
    // given moment, which it takes as text. Subtracting `now` leaves the remaining time.
    return AppDataUtil::GetNowAdjustedDateTime(type.agrgt_origin_date, type.agrgt_cycle_days, type.agrgt_exec_date,
                                               now.ToString()) -
           now;
}

// Conventions

void AppMenuStatusInfo::stConventionInfo::CopyFrom(const stConventionInfo& info) {
    *this = info;
    MakeOwnCopy(compe_data);
    MakeOwnCopy(compe_master);
    MakeOwnCopy(compe_type_master);
}

int AppMenuStatusInfo::stConventionInfo::GetCompeTypeID() const {
    return compe_master ? compe_master->compe_type_id : 0;
}

eCompeStatusType AppMenuStatusInfo::stConventionInfo::GetCompeStatus() const {
    return compe_data ? compe_data->m_compe_status_type : eCompeStatusType::None;
}

eCompeResultFlg AppMenuStatusInfo::stConventionInfo::GetResultFlg() const {
    // None for a missing entry makes `IsNowResult` false without a test of its own.
    return compe_data ? compe_data->m_compe_result_flg : eCompeResultFlg::None;
}

TimeSpan AppMenuStatusInfo::stConventionInfo::GetRestTime(DateTime now) const {
    // Without a type row the span is empty, which looks the same as no time left. The difference
    // isn't clamped once the end date has passed.
    return compe_type_master ? AppMenuHelper::GetDateTime(compe_type_master->end_date) - now : TimeSpan();
}
