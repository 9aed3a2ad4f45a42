#include "schema/AppTableNameDef.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Payments.h"
#include "server/api/Rewards.h"

using namespace AppTableNameDef;
using AppHttpResult::eCode;

namespace {

// Each sends the player back to the title: a client that asks for these has lost track of its fighters.
constexpr Refusal NOT_OWNED{eCode::E1072};
constexpr Refusal INVALID_LEVEL{eCode::E1073};
constexpr Refusal GOLD_SHORT{eCode::E1071};
constexpr Refusal MATERIAL_SHORT{eCode::E1077};

Json FindMaster(Catalog& catalog, const Json& chara) {
    for (const Json& master : catalog.GetRows(MASTER_CHARA)) {
        if (master["id"] == chara["chara_id"]) return master;
    }
    throw NOT_OWNED;
}

} // namespace

void Api::UserCharaUpgrade(Call& call) {
    const int64_t chara_id = GetInteger(call.params, "user_chara_id");
    const int64_t level_up = GetInteger(call.params, "level");
    Player& player = call.GetPlayer();

    const std::optional<Json> chara = player.FindRow(USER_CHARA, {{"id", chara_id}});
    if (!chara) throw NOT_OWNED;
    const Json master = FindMaster(call.catalog, *chara);
    const int level = (*chara)["level"].AsInt32();
    const int cap = master["avail_level_max"].AsInt32();
    if (level_up < 1 || level_up > cap - level) throw INVALID_LEVEL;

    // The same sum over the same rows as the client's, so the two never differ.
    const int levels = static_cast<int>(level_up);
    const int cost_type = master["growth_cost_type"].AsInt32();
    const AppDbTable::Price price = AppDbTable::GetLevelUpPrice({cost_type, level, cap, (*chara)["exp"].AsInt32()},
                                                                levels, GetGrowthCosts(call.catalog, cost_type));
    PayGold(player, price.gold, GOLD_SHORT);
    PayItems(player, price, MATERIAL_SHORT);
    player.Update(USER_CHARA, *chara, {{"level", level + levels}, {"exp", 0}});
    // The missions that the new level clears change in the same reply.
    UpdateMissions(player, call.catalog, call.now);
}
