// What the first-run tutorial gives: the tag that the player starts with, and the card of its gacha.

#include <algorithm>

#include "base/Enum.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "schema/TutorialGifts.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Rewards.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace {

constexpr char TAG_SELECT[] = "tutorial.tag_select";
constexpr char GACHA[] = "tutorial.gacha";

/// The server's own note of the card that the tutorial's gacha gave, which a later draw takes back.
constexpr char TUTORIAL_GACHA[] = "tutorial_gacha";
/// Its note of the tag that the player chose and of the rows that the choice gave, which a later choice takes back.
constexpr char TUTORIAL_TAG[] = "tutorial_tag";

/// As the client reads it: the step's own row, unless a row of a step that holds it (such as "tutorial" for
/// "tutorial.gacha") is there, which then decides.
bool IsStepDone(const Player& player, std::string_view step) {
    const Json* decisive = nullptr;
    const Json::List rows = player.GetRows(USER_TUTORIAL_PROG);
    for (const Json& row : rows) {
        const std::string& key = row["tutorial_ident"].AsString();
        const bool holds =
            key == step || (step.starts_with(key) && step.size() > key.size() && step[key.size()] == '.');
        if (!holds) continue;
        if (!decisive || key.size() <= (*decisive)["tutorial_ident"].AsString().size()) decisive = &row;
    }
    return decisive && (*decisive)["tutorial_done"].AsInt32() != ToInt(eTutorialDone::NotCleared);
}

void RefuseAfter(const Player& player, std::string_view step) {
    if (IsStepDone(player, step)) throw Refusal{Api::BAD_REQUEST};
}

/// The tables of a tag choice's gifts, with the note's list of the rows that it gave in each.
constexpr std::pair<const char*, const char*> TAG_GIFTS[] = {{USER_CHARA, "user_chara_ids"},
                                                             {USER_SUPPORT_CARD, "user_support_card_ids"}};

/// The columns of a team's slot that name a fighter or a card of the player.
constexpr const char* DECK_SLOT_COLUMNS[] = {"user_chara_id", "user_support_card_id1", "user_support_card_id2",
                                             "user_support_card_id3"};

/// Whether a slot of any of the player's teams names the row: a fighter and its cards share the ids of one table each,
/// so the slot's column for the row's table decides.
bool IsInTeam(const Player& player, const std::string& table, const Json& id) {
    const bool is_fighter = table == USER_CHARA;
    return std::ranges::any_of(player.GetRows(USER_DECK_SET), [&](const Json& slot) {
        return std::ranges::any_of(DECK_SLOT_COLUMNS, [&](std::string_view column) {
            return (column == DECK_SLOT_COLUMNS[0]) == is_fighter && slot[column] == id;
        });
    });
}

/// A row that the tutorial gave and that nothing has touched since: not sold, spent, strengthened or broken, and in
/// no team, whose slot would otherwise name a row that is gone. Every change dates a row later than its insertion, as
/// no two calls share a date.
std::optional<Json> FindAsGiven(const Player& player, const std::string& table, const Json& id) {
    std::optional<Json> row = player.FindRow(table, {{"id", id}});
    if (row && (*row)["update_date"] == (*row)["insert_date"] && !IsInTeam(player, table, id)) return row;
    return std::nullopt;
}

bool IsTagAsGiven(const Player& player, const Json& given) {
    return std::ranges::all_of(TAG_GIFTS, [&](const auto& gifts) {
        return std::ranges::all_of(given[gifts.second].Items(),
                                   [&](const Json& id) { return FindAsGiven(player, gifts.first, id).has_value(); });
    });
}

/// The fighters and cards that a tag choice gave go with it; all are there as given.
void TakeBackTag(Player& player, const Json& given) {
    for (const auto& [table, key] : TAG_GIFTS) {
        for (const Json& id : given[key].Items()) player.Delete(table, *FindAsGiven(player, table, id));
    }
    player.Delete(TUTORIAL_TAG, given);
}

bool HasMaster(Call& call, int support_card_id) {
    return std::ranges::any_of(call.catalog.GetRows(MASTER_SUPPORT_CARD),
                               [&](const Json& row) { return row["id"].AsInt64() == support_card_id; });
}

} // namespace

void Api::UserTutorialCharaEntryRoot(Call& call) {
    const int type = GetIntegerBetween(call.params, "chara_entry_root_type", ToInt(eCharaEntryRootType::Type1),
                                       ToInt(eCharaEntryRootType::Type3));
    Player& player = call.GetPlayer();
    RefuseAfter(player, TAG_SELECT);

    // A tutorial cut off before the step ended comes back to the choice, and may choose another tag: the new choice
    // takes the place of the last, with its gifts, so that one tag's are kept, as the tutorial's gacha keeps its last
    // card. The same choice again keeps what it gave, whose rows the tutorial may have shown already. Gifts are given
    // once: when any of the last choice's has been sold, spent, strengthened or put in a team, that choice stays, and
    // the client, which takes the tag from the player's row, goes on with it.
    if (const std::optional<Json> given = player.FindRow(TUTORIAL_TAG, {})) {
        if ((*given)["chara_entry_root_type"].AsInt32() == type || !IsTagAsGiven(player, *given))
            return Api::UpdateMissions(player, call.catalog, call.now);
        TakeBackTag(player, *given);
    }

    player.Update(USER_DATA, player.GetUserData(), {{"chara_entry_root_type", type}});
    Json charas = Json::MakeArray();
    Json cards = Json::MakeArray();
    const int tag = type - ToInt(eCharaEntryRootType::Type1);
    for (int slot = 0; slot < TutorialGifts::TAG_PAIR_NUM; ++slot) {
        const int chara_id = TutorialGifts::TAG_CHARA_IDS[tag * TutorialGifts::TAG_PAIR_NUM + slot];
        if (!player.FindRow(USER_CHARA, {{"chara_id", chara_id}}))
            charas.Append(player.Insert(USER_CHARA, {{"chara_id", chara_id}, {"level", 1}})["id"]);

        const int card_id = TutorialGifts::MEMORY_IDS[tag * TutorialGifts::TAG_PAIR_NUM + slot];
        if (!player.FindRow(USER_SUPPORT_CARD, {{"support_card_id", card_id}})) {
            cards.Append(
                player.Insert(USER_SUPPORT_CARD, {{"support_card_id", card_id}, {"level", 1}, {"lb_num", 1}})["id"]);
        }
    }
    player.Insert(TUTORIAL_TAG,
                  {{"chara_entry_root_type", type}, {"user_chara_ids", charas}, {"user_support_card_ids", cards}});
    // The tag chooses the road of missions by which more fighters join, and the reply already brings it.
    Api::UpdateMissions(player, call.catalog, call.now);
}

void Api::UserTutorialRetryGachaExecute(Call& call) {
    const auto card_id = static_cast<int>(GetIntegerBetween(call.params, "retry_gacha_card_id", 1, INT32_MAX));
    if (!TutorialGifts::IsGachaCard(card_id) || !HasMaster(call, card_id)) throw Refusal{BAD_REQUEST};
    Player& player = call.GetPlayer();
    RefuseAfter(player, GACHA);

    // The player may have been cut off before the step ended and drawn again: only the last card is kept. The draw
    // gives one card once: when the last has been sold, spent, strengthened or put in a team, it was the player's,
    // and a new draw gives nothing but the table as it is.
    const std::optional<Json> given = player.FindRow(TUTORIAL_GACHA, {});
    const std::optional<Json> last =
        given ? FindAsGiven(player, USER_SUPPORT_CARD, (*given)["user_support_card_id"]) : std::nullopt;
    if (!given || last) {
        if (given) {
            player.Delete(USER_SUPPORT_CARD, *last);
            player.Delete(TUTORIAL_GACHA, *given);
        }
        const Json card = player.Insert(USER_SUPPORT_CARD, {{"support_card_id", card_id}, {"level", 1}, {"lb_num", 1}});
        player.Insert(TUTORIAL_GACHA, {{"user_support_card_id", card["id"]}});
    }

    Json table = Json::MakeObject({{"table_name", USER_SUPPORT_CARD},
                                   {"time_stamp", call.store.GetTableDates(player.GetUserId())[USER_SUPPORT_CARD]},
                                   {"records", Json::MakeArray(player.GetRows(USER_SUPPORT_CARD))}});
    call.SetResult("user_table_list", Json::MakeArray({std::move(table)}));
}
