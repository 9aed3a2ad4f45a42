// The player's name and title, as the More menu changes them.

#include <algorithm>

#include "base/Text.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Names.h"
#include "server/api/Rewards.h"

using AppHttpResult::eCode;
using namespace AppTableNameDef;

void Api::UserPlayerNameEdit(Call& call) {
    const std::string& name = GetText(call.params, "player_name");
    // The name is checked before the player is read, so a refused one changes nothing.
    switch (Names::CheckPlayerName(name)) {
        case Names::PlayerNameFault::None: break;
        case Names::PlayerNameFault::Malformed: throw Refusal{eCode::E1221};
        case Names::PlayerNameFault::Reserved: throw Refusal{eCode::E1223};
    }

    Player& player = call.GetPlayer();
    const Json user = player.GetUserData();
    // Sending the current name again succeeds quietly, without a write and without counting
    // towards the name-change missions.
    if (user["player_name"].AsString() == name) return;
    player.Update(USER_DATA, user, {{"player_name", name}});
    CountForMissions(player, call.catalog, call.now, eMissionCount::NameChanges);
}

void Api::UserRanknameEdit(Call& call) {
    // Each title travels as an object of its own, under its slot: [{"0": id}].
    constexpr std::string_view SLOTS[] = {"0", "1", "2"};
    // Runs parallel to SLOTS: the position of a slot picks its column, so both arrays must keep
    // the same order and length.
    constexpr const char* COLUMNS[] = {"rankname_id1", "rankname_id2", "rankname_id3"};

    Player& player = call.GetPlayer();
    Json::Map changes;
    const Json::List& titles = GetList(call.params, "rankname_ids");
    if (titles.empty() || titles.size() > std::size(SLOTS)) throw Refusal{BAD_REQUEST};
    for (const Json& title : titles) {
        // Exactly one member is required, which makes the front() below valid and leaves no second
        // slot unread.
        if (!title.IsObject() || title.Members().size() != 1) throw Refusal{BAD_REQUEST};
        const auto slot = std::ranges::find(SLOTS, title.Members().front().first);
        if (slot == std::end(SLOTS)) throw Refusal{BAD_REQUEST};
        const int64_t id = GetInteger(title, *slot);
        // The player must own each title. The changes are only collected in this loop, so a
        // refusal at a later entry leaves the earlier ones unwritten too.
        if (!player.FindRow(USER_RANKNAME, {{"rankname_id", id}})) throw Refusal{eCode::E1241};
        // For example, slot "2" is at index 2 and sets rankname_id3; slots that are not sent keep
        // their titles.
        changes.emplace_back(COLUMNS[slot - std::begin(SLOTS)], id);
    }
    if (changes.empty()) throw Refusal{BAD_REQUEST};

    const Json user = player.GetUserData();
    // Only a request in which every sent slot already holds its title is skipped; one differing
    // slot writes them all and counts as a single change.
    if (std::ranges::all_of(changes, [&](const Json::Member& change) { return user[change.first] == change.second; }))
        return;
    player.Update(USER_DATA, user, changes);
    CountForMissions(player, call.catalog, call.now, eMissionCount::TitleChanges);
}
