// The small calls on the way to the home screen and the lobbies.

#include <limits>

#include "base/Enum.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Ranked.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace {

constexpr size_t MAX_STEP_NAME = 64;

Json::Map GetStepKey(const Call& call) {
    const std::string& step = GetText(call.params, "tutorial_ident");
    if (step.empty() || step.size() > MAX_STEP_NAME) throw Refusal{Api::BAD_REQUEST};
    return {{"tutorial_ident", step}};
}

} // namespace

void Api::IngameCheck(Call& call) {
    // A ranked battle that the game left open as it closed, and that the others have decided since, counts before the
    // open ones are told: the game asks on its way to the home, which then shows what the battle paid.
    SettleRankStadiumBattles(call);
    SettleConventionBattles(call);
    const Json::List open_battles = call.GetPlayer().GetRows("open_battle");
    if (open_battles.empty()) return;
    call.SetCode(AppHttpResult::eCode::E1092);
    call.SetResult("ingame_list", Json::MakeArray(open_battles));
}

void Api::FriendFollowType(Call& call) {
    const auto follows = [&](int64_t user_id, int64_t other_id) {
        return Player(call.store, user_id, call.now).FindRow(USER_FOLLOW, {{"follow_user_id", other_id}}).has_value();
    };

    const int64_t own_id = call.GetPlayer().GetUserId();
    Json relations = Json::MakeArray();
    for (const Json& other : GetList(call.params, "rel_user_ids")) {
        if (!other.IsInteger()) throw Refusal{BAD_REQUEST};
        const int type = (follows(own_id, other.AsInt64()) ? ToInt(eFollowType::Follow) : 0) |
                         (follows(other.AsInt64(), own_id) ? ToInt(eFollowType::Follower) : 0);
        relations.Append(Json::MakeObject({{"user_id", other}, {"follow_type", type}}));
    }
    call.SetResult("rel_users", std::move(relations));
}

void Api::UserTutorialProgress(Call& call) {
    const int progress = GetIntegerBetween(call.params, "tutorial_prog", 0, std::numeric_limits<int>::max());
    call.GetPlayer().Put(USER_TUTORIAL_PROG, GetStepKey(call), {{"tutorial_prog", progress}});
}

void Api::UserTutorialDone(Call& call) {
    // Only an end is stored: a row "tutorial" or "help" that is not done would hide the steps below it.
    const Json::Map step = GetStepKey(call);
    if (GetInteger(call.params, "tutorial_done") != ToInt(eTutorialDone::Cleared)) return;
    call.GetPlayer().Put(USER_TUTORIAL_PROG, step, {{"tutorial_done", ToInt(eTutorialDone::Cleared)}});
    OnTutorialStepDone(call, step.front().second.AsString());
}
