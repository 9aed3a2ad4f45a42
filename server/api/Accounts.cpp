#include <algorithm>
#include <array>

#include "base/Digest.h"
#include "base/Enum.h"
#include "base/Format.h"
#include "base/Text.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Api.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Rewards.h"
#include "server/api/Winnings.h"

using namespace AppDataConst;
using namespace AppTableNameDef;

namespace {

constexpr int TOKEN_BYTES = 16;

constexpr int STARTING_GOLD = 20'000;
constexpr int STARTING_GEMS = 500;
constexpr size_t STARTING_CARDS = 12;
constexpr int DECK_COUNT = 6;

/// Spare copies outside the decks, by rarity, so that a new player has cards to break and to sell.
constexpr std::pair<eRarity, int> SPARE_CARDS[] = {{eRarity::N, 3}, {eRarity::R, 1}, {eRarity::SR, 1}};

/// Sparks to strengthen cards with: the small ones and the bright ones.
constexpr std::pair<int, int> STARTING_MATERIALS[] = {{4001, 10}, {4002, 5}};
constexpr int SLOTS_PER_DECK = 2;

/// The first word of each position, so that a new player's title has all three. Only the word that begins it is the
/// player's to own: the title page offers the owned words for the title's beginning, where a word of the middle or the
/// end would stand twice in the title.
std::array<int, 3> AddTitles(Player& player, Catalog& catalog) {
    std::array<int, 3> words{};
    for (const Json& title : catalog.GetRows(MASTER_RANKNAME)) {
        const int position = title["rankname_pos"].AsInt32();
        if (position < ToInt(eRanknamePos::First) || position > ToInt(eRanknamePos::Last)) continue;
        int& word = words[position - ToInt(eRanknamePos::First)];
        if (word == 0) word = title["id"].AsInt32();
    }
    if (words[0] != 0) player.Insert(USER_RANKNAME, {{"rankname_id", words[0]}, {"num", 1}});
    return words;
}

void AddProfile(Player& player, Catalog& catalog) {
    const auto [first, center, last] = AddTitles(player, catalog);

    player.Insert(USER_DATA, {
                                 {"player_name", Format("Rookie {0}", player.GetUserId())},
                                 {"player_level", 1},
                                 {"gold_num", STARTING_GOLD},
                                 {"free_gem_num", STARTING_GEMS},
                                 {"rankname_id1", first},
                                 {"rankname_id2", center},
                                 {"rankname_id3", last},
                                 {"follow_num_max", Api::GetFollowLimit(catalog, 1)},
                                 {"follower_num_max", Api::FOLLOWER_LIMIT},
                                 {"chara_entry_root_type", ToInt(eCharaEntryRootType::Type1)},
                                 {"rank_grade", ToInt(eRankGrade::Bronze1)},
                                 {"support_card_num_max", RETAIN_LIMIT_INI_SUPPORT_CARD},
                             });
}

/// Whether a mission unlocks it: such a fighter waits for its player to get there.
bool IsUnlockedByMission(Catalog& catalog, const Json& chara) {
    return std::ranges::any_of(catalog.GetRows(MASTER_MISSION_CHARA_ENTRY),
                               [&](const Json& entry) { return entry["entry_chara_id"] == chara["id"]; });
}

/// Every character but those to unlock, some cards, and decks that all differ.
void AddTeams(Player& player, Catalog& catalog) {
    std::vector<int64_t> charas;
    for (const Json& chara : catalog.GetRows(MASTER_CHARA)) {
        if (chara["partner_type"].AsInt32() != 0) continue; // A partner comes with its fighter.
        if (IsUnlockedByMission(catalog, chara)) continue;
        charas.push_back(player.Insert(USER_CHARA, {{"chara_id", chara["id"]}, {"level", 1}})["id"].AsInt64());
    }
    if (charas.size() < SLOTS_PER_DECK) throw std::runtime_error("the content has too few characters for a team");

    std::vector<int64_t> cards;
    for (const Json& card : catalog.GetRows(MASTER_SUPPORT_CARD)) {
        if (cards.size() == STARTING_CARDS) break;
        cards.push_back(
            player.Insert(USER_SUPPORT_CARD, {{"support_card_id", card["id"]}, {"level", 1}, {"lb_num", 1}})["id"]
                .AsInt64());
    }

    for (int deck = 0; deck < DECK_COUNT; ++deck) {
        player.Insert(USER_DECK, {{"deck_idx", deck}, {"deck_name", Format("Team {0}", deck + 1)}});
        for (int slot = 0; slot < SLOTS_PER_DECK; ++slot) {
            // Each round through the roster starts one further on, which makes new pairs.
            const size_t place = deck * SLOTS_PER_DECK + slot;
            const size_t round = deck * SLOTS_PER_DECK / charas.size();
            player.Insert(USER_DECK_SET, {
                                             {"deck_idx", deck},
                                             {"deck_slot_idx", slot},
                                             {"user_chara_id", charas[(place + round) % charas.size()]},
                                             {"user_support_card_id1", place < cards.size() ? cards[place] : 0},
                                         });
        }
    }
}

/// Outside the decks: spare copies of the first card of each rarity, and sparks.
void AddSpares(Player& player, Catalog& catalog) {
    const Json::List& masters = catalog.GetRows(MASTER_SUPPORT_CARD);
    for (const auto& [rarity, copies] : SPARE_CARDS) {
        const auto card =
            std::ranges::find_if(masters, [&](const Json& row) { return row["rarity"] == ToInt(rarity); });
        if (card == masters.end()) continue;
        for (int i = 0; i < copies; ++i) {
            player.Insert(USER_SUPPORT_CARD, {{"support_card_id", (*card)["id"]}, {"level", 1}, {"lb_num", 1}});
        }
    }
    for (const auto& [item_id, amount] : STARTING_MATERIALS) {
        player.Grant(Json::MakeObject(
            {{"item_kind", ToInt(eItemKind::ForUpgrade)}, {"item_id", item_id}, {"item_amount", amount}}));
    }
}

Store::Account CreateAccount(Call& call) {
    const Api::Sender& sender = call.sender;
    if (sender.new_accounts) {
        if (!sender.new_accounts->MayMake(sender.address, call.now)) throw Refusal{Api::TOO_MANY_NEW_ACCOUNTS};
        sender.new_accounts->Count(sender.address, call.now);
    }
    const Store::Account account = call.store.CreateAccount();
    Player player(call.store, account.user_id, call.now);
    AddProfile(player, call.catalog);
    AddTeams(player, call.catalog);
    AddSpares(player, call.catalog);
    // A new player has no step of the tutorial behind them, and so starts it.
    if (call.house.skip_tutorial) {
        for (const char* step : {"tutorial", "help"}) {
            player.Insert(USER_TUTORIAL_PROG,
                          {{"tutorial_ident", step}, {"tutorial_done", ToInt(eTutorialDone::Cleared)}});
        }
    }
    Api::UpdateMissions(player, call.catalog, call.now);
    Api::DeliverPresents(player, call.catalog, call.now);

    // A result makes the client start afresh, so only a new account has one.
    call.SetResult("table_name", USER_DATA);
    call.SetResult("record", player.GetUserData());
    return account;
}

/// The account that the device names is no longer its own: it was moved to another device.
bool IsMovedAway(Call& call, const std::string& device_digest) {
    return call.params.Find("user_id") &&
           Api::HasMovedFrom(call.store, GetInteger(call.params, "user_id"), device_digest);
}

Store::Account FindAccount(Call& call, const std::string& device_digest) {
    const auto account =
        call.params.Find("user_id") ? call.store.FindAccount(GetInteger(call.params, "user_id")) : std::nullopt;
    if (!account || account->device_digest != device_digest) throw Refusal{AppHttpResult::USER_NOT_FOUND};
    return *account;
}

} // namespace

void Api::Login(Call& call) {
    const std::string& uuid = GetText(call.params, "uuid");
    if (uuid.empty()) throw Refusal{BAD_REQUEST};
    const auto type =
        eLoginType(GetIntegerBetween(call.params, "login_type", ToInt(eLoginType::Normal), ToInt(eLoginType::New)));

    if (type == eLoginType::Normal && IsMovedAway(call, GetDigest(uuid))) {
        call.SetCode(AppHttpResult::USER_NOT_FOUND);
        call.reply.Set(AppHttpResult::ACCOUNT_MOVED_KEY, true);
        return;
    }
    Store::Account account = type == eLoginType::New ? CreateAccount(call) : FindAccount(call, GetDigest(uuid));
    const std::string token = ToHex(MakeSecureRandomBytes(TOKEN_BYTES));
    account.device_digest = GetDigest(uuid);
    account.token_digest = GetDigest(token);
    call.store.SaveAccount(account);
    Api::NoteLogin(call.store, account.user_id, call.now);

    call.reply.Set("token", token);
    call.reply.Set("user_id", account.user_id);
    call.reply.Set("player_id", Api::MakePlayerId(account.user_id));
    call.reply.Set("dgnt_notice", Json::MakeArray());
}
