/*
 * Pays the login bonus: for each open campaign not yet collected on this game day it grants one
 * frame's reward, stores the new count and reports the state of the campaign's frames. The same
 * call runs DeliverPresents and counts the day once for the missions. The played day and each
 * campaign's progress both hold the start of the game day as text, so a second call on the same
 * day pays no campaign twice.
 */
#include <algorithm>

#include "base/Enum.h"
#include "base/Text.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Rewards.h"

using namespace AppDataConst;

namespace {

/// For each campaign, how many days the player has collected and the last of them.
const std::string PROGRESS_TABLE = "login_bonus";

/// The last game day on which the player came, for the missions that count days.
const std::string PLAYED_TABLE = "played_day";

// The frames of one campaign by ascending "frame_no", as the number of days collected is an index
// into this list.
Json::List GetDays(Catalog& catalog, const Json& campaign) {
    Json::List days = catalog.GetRows(AppTableNameDef::MASTER_LOGBO_REWARD);
    std::erase_if(days, [&](const Json& day) { return day["target_id"] != campaign["logbo_reward_target_id"]; });
    std::ranges::sort(days, {}, [](const Json& day) { return day["frame_no"].AsInt32(); });
    return days;
}

Json Summarize(const Json& campaign, const Json::List& days, size_t today) {
    using enum eLogboReceiveStatus;
    Json frames = Json::MakeArray();
    for (size_t i = 0; i < days.size(); ++i) {
        // With `today` at 2, frames 0 and 1 are already received, 2 is received now and the rest
        // are None.
        const eLogboReceiveStatus status = i < today ? AlreadyReceive : i == today ? NowReceive : None;
        frames.Append(Json::MakeObject({{"logbo_reward_id", days[i]["id"]}, {"logbo_receive_status", ToInt(status)}}));
    }
    return Json::MakeObject({{"logbo_id", campaign["id"]}, {"frame_list", frames}});
}

} // namespace

void Api::UserLogboRewardReceive(Call& call) {
    Player& player = call.GetPlayer();
    const std::string game_day = call.GetGameDayStart().ToString();

    Api::DeliverPresents(player, call.catalog, call.now);
    // An empty key matches any row, so this table keeps a single row per player.
    if (const std::optional<Json> played = player.FindRow(PLAYED_TABLE, {});
        !played || (*played)["day"].AsString() < game_day) {
        player.Put(PLAYED_TABLE, {}, {{"day", game_day}});
        Api::CountForMissions(player, call.catalog, call.now, Api::eMissionCount::DaysPlayed);
    } else {
        Api::UpdateMissions(player, call.catalog, call.now);
    }

    Json granted = Json::MakeArray();
    for (const Json& campaign : call.catalog.GetRows(AppTableNameDef::MASTER_LOGBO)) {
        const Json::Map key = {{"logbo_id", campaign["id"]}};
        const Json progress = player.FindRow(PROGRESS_TABLE, key).value_or(Json());
        if (!call.IsOpen(campaign) || progress["last_day"].AsString() >= game_day) continue;

        const Json::List days = GetDays(call.catalog, campaign);
        const size_t collected = progress["collected"].AsInt32();
        const bool loops = campaign["logbo_cyclic_flg"] == ToInt(eLogboCyclicFlg::Loop);
        if (days.empty() || (collected >= days.size() && !loops)) continue;

        // A looping campaign of 7 frames with 9 collected pays index 9 % 7 = 2, the third frame.
        // The empty test above keeps the divisor from being 0.
        const size_t today = collected % days.size();
        player.Grant(days[today]);
        player.Put(PROGRESS_TABLE, key, {{"collected", collected + 1}, {"last_day", game_day}});
        granted.Append(Summarize(campaign, days, today));
    }
    call.SetResult("logbo_list", std::move(granted));
}
