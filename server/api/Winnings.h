#pragma once

#include <cstdint>

#include "base/Json.h"
#include "schema/AppDataConst.h"

class Call;
class Catalog;
class Random;

/// What battles pay, as the championship and the rank stadium share it.
namespace Api {

/// One row of each group of a "game_reward" target, drawn by the rows' weights.
Json::List DrawGameRewards(Catalog& catalog, int64_t target_id, Random& random);

/// An entry of an IngameEnd's "game_reward" list.
Json MakeGameReward(AppDataConst::eIngameRewardType type, const Json& item);

/// The row of "player_param" for a rank, or null when the table has none.
const Json* FindRankRow(Catalog& catalog, int rank);

/// How many players one may follow at a rank: the figure that its rank-up announces, and 0 for a rank that the table
/// lacks.
int GetFollowLimit(Catalog& catalog, int rank);

/// Experience within the rank, as the user row keeps it: each rank that it fills is passed, with its bonus.
void AddExperience(Call& call, int gained);

} // namespace Api
