// The present box: presents for every player, rewards that did not fit, and taking them out.

#include "base/Enum.h"
#include "base/Text.h"
#include "schema/AppDataUtil.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Rewards.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace Api {

namespace {

/// The presents for every player that this one has had.
const std::string DELIVERED_TABLE = "present_delivered";

/// The end of a present made now, or "" for none.
std::string GetExpirationDate(const Json& source, DateTime now) {
    // The end is fixed once, when the row is made. With a value of "7", a present made on the 1st
    // ends on the 8th at the same time of day; a value that does not parse counts as 0 days and so
    // ends at once.
    const auto type = AppDataUtil::GetEnumValue<eExpirationType>(source, "expiration_type");
    const std::string& value = source["expiration_val"].AsString();
    if (type == eExpirationType::DateTime) return AppDataUtil::CorrectDatetimeFormat(value);
    if (type == eExpirationType::Value) return (now + TimeSpan::FromDays(ParseInt(value).value_or(0))).ToString();
    return "";
}

bool IsBoxFull(const Player& player) {
    return std::ssize(player.GetRows(USER_PRESENT)) >= RETAIN_LIMIT_PRESENT;
}

// The item, the texts and the end are written into the player's own row, so receiving it needs no
// look at the catalog. Callers check for a full box first, since nothing here does.
void AddPresent(Player& player, const Json& source, int present_tpl_id, DateTime now) {
    player.Insert(USER_PRESENT, {{"present_tpl_id", present_tpl_id},
                                 {"title", source["title"]},
                                 {"message", source["message"]},
                                 {"item_kind", source["item_kind"]},
                                 {"item_id", source["item_id"]},
                                 {"item_amount", source["item_amount"]},
                                 {"expiration_type", source["expiration_type"]},
                                 {"expiration_date", GetExpirationDate(source, now)}});
}

/// A present is over from its very moment on, as the box shows it.
bool IsExpired(const Json& present, DateTime now) {
    // Both moments are compared as text, which follows time only while they share one format with
    // the largest unit first.
    return present["expiration_type"].AsInt32() != ToInt(eExpirationType::None) &&
           present["expiration_date"].AsString() <= now.ToString();
}

// Each outcome comes back as a code rather than a refusal, so one bad id does not stop a list of
// them.
eReceiveResult Receive(Call& call, int64_t user_present_id) {
    Player& player = call.GetPlayer();
    const std::optional<Json> present = player.FindRow(USER_PRESENT, {{"id", user_present_id}});
    if (!present) return eReceiveResult::UserPresentIdNotFound;
    // Expiry is tested before space, so an ended present leaves the box even when the player could
    // not hold it.
    if (IsExpired(*present, call.now)) {
        player.Delete(USER_PRESENT, *present);
        return eReceiveResult::Expired;
    }
    // Nothing has changed yet at this point: the present stays in the box and can be asked for
    // again.
    if (!player.CanHold(*present)) return eReceiveResult::Over;

    // The row itself serves as the reward, as it carries the same item columns. Deleting it
    // afterwards keeps a second request from granting it again.
    player.Grant(*present);
    player.Delete(USER_PRESENT, *present);
    CountForMissions(player, call.catalog, call.now, eMissionCount::PresentsReceived);
    return eReceiveResult::Success;
}

Json MakeResult(int64_t user_present_id, eReceiveResult result) {
    return Json::MakeObject({{"receive_result", ToInt(result)}, {"user_present_id", user_present_id}});
}

} // namespace

void DeliverPresents(Player& player, Catalog& catalog, DateTime now) {
    const std::string moment = now.ToString();
    for (const Json& present : catalog.GetRows(MASTER_PRESENT_REG)) {
        if (present["delete_flg"].AsInt32() != 0 || present["start_date"].AsString() > moment) continue;
        // The delivered row outlasts the present, so one that was received or has expired is not
        // handed out again.
        if (player.FindRow(DELIVERED_TABLE, {{"present_reg_id", present["id"]}})) continue;
        // One that has ended is no present any more; a full box takes it at a later call.
        const std::string end = GetExpirationDate(present, now);
        // A skipped present gets no delivered row. One that lasts a number of days counts them
        // from this call, not from its start date.
        if ((!end.empty() && end <= moment) || IsBoxFull(player)) continue;

        AddPresent(player, present, 0, now);
        player.Insert(DELIVERED_TABLE, {{"present_reg_id", present["id"]}});
    }
}

// Returns false both for a full box and for an id that the catalog does not have; in neither case
// is anything added.
bool BoxPresent(Player& player, Catalog& catalog, DateTime now, int present_tpl_id) {
    if (IsBoxFull(player)) return false;
    for (const Json& present : catalog.GetRows(MASTER_PRESENT_TPL)) {
        if (present["id"].AsInt32() != present_tpl_id) continue;
        AddPresent(player, present, present_tpl_id, now);
        return true;
    }
    return false;
}

void BoxReward(Player& player, const Json& reward, const std::string& title, const std::string& message) {
    // With no room in the box the reward goes straight to the player instead of being lost, and
    // the title and message are not used.
    if (IsBoxFull(player)) return player.Grant(reward);
    // A reward boxed here has no end: with the type None, IsExpired is false whatever the date
    // column holds.
    player.Insert(USER_PRESENT, {{"present_tpl_id", 0},
                                 {"title", title},
                                 {"message", message},
                                 {"item_kind", reward["item_kind"]},
                                 {"item_id", reward["item_id"]},
                                 {"item_amount", reward["item_amount"]},
                                 {"expiration_type", ToInt(eExpirationType::None)},
                                 {"expiration_date", ""}});
}

void UserPresentReceive(Call& call) {
    const int64_t id = GetInteger(call.params, "user_present_id");
    const Json result = MakeResult(id, Receive(call, id));
    // A single present answers with its two fields at the top level, while the collective call
    // puts the same pair into a list.
    for (const auto& [key, value] : result.Members()) call.SetResult(key, value);
}

void UserPresentCollectivelyReceive(Call& call) {
    Json list = Json::MakeArray();
    // The ids are taken in order and each gets its own entry, so some can succeed while others are
    // Over or Expired.
    for (const int64_t id : GetIdList(call, "user_present_ids")) list.Append(MakeResult(id, Receive(call, id)));
    call.SetResult("receive_list", std::move(list));
}

} // namespace Api
