// The player's teams: who fights in each, with which cards, and their names.

#include <algorithm>
#include <set>

#include "base/Text.h"
#include "schema/AppTableNameDef.h"
#include "server/api/Call.h"
#include "server/api/Handlers.h"
#include "server/api/Names.h"

using namespace AppTableNameDef;

namespace {

// Two calls edit the player's decks. A deck edit writes each slot it is sent through SetSlot, then
// CheckDeck reads the whole deck back from the player's rows, so slots that the call left out are
// checked together with the changed ones. The check therefore throws after rows are updated, and a
// refused edit leaves no trace only if the throw undoes them. A rename looks up the deck and tests
// the name before it writes.
constexpr Refusal INVALID_DECK{AppHttpResult::eCode::E1034};
constexpr Refusal INVALID_DECK_NAME{AppHttpResult::eCode::E1035};
constexpr int MAX_DECK_NAME = 10;
constexpr const char* CARD_COLUMNS[] = {"user_support_card_id1", "user_support_card_id2", "user_support_card_id3"};

// The lookup covers only this player's rows, so an id from the call that belongs to somebody else
// is refused like one that doesn't exist.
Json RequireRow(const Player& player, const std::string& table, const Json::Map& values) {
    std::optional<Json> row = player.FindRow(table, values);
    if (!row) throw INVALID_DECK;
    return std::move(*row);
}

// All ids are looked up before the one Update at the end, so a slot is never written with some of
// its values refused.
void SetSlot(Player& player, int64_t deck_idx, const Json& slot) {
    Json::Map values = {
        {"user_chara_id", RequireRow(player, USER_CHARA, {{"id", GetInteger(slot, "user_chara_id")}})["id"]}};
    for (const char* column : CARD_COLUMNS) {
        // Zero stands for no card, and a negative number is stored as zero: -1 becomes 0 and skips
        // the lookup, while 7 must be the id of a card row.
        const int64_t card = std::max<int64_t>(GetInteger(slot, column), 0);
        if (card != 0) RequireRow(player, USER_SUPPORT_CARD, {{"id", card}});
        values.emplace_back(column, card);
    }
    player.Update(USER_DECK_SET,
                  RequireRow(player, USER_DECK_SET,
                             {{"deck_idx", deck_idx}, {"deck_slot_idx", GetInteger(slot, "deck_slot_idx")}}),
                  values);
}

/// No fighter, card or kind of card may be in a deck twice: the two fighters of a team share their kinds.
void CheckDeck(const Player& player, int64_t deck_idx) {
    // The sets live across all slots of the deck, and insert's second is false for a value already
    // there. Card rows 5 and 9 that both have support_card_id 30 pass as cards, but the second
    // fails as a kind.
    std::set<int64_t> fighters;
    std::set<int64_t> cards;
    std::set<int64_t> kinds;
    for (const Json& slot : player.GetRows(USER_DECK_SET)) {
        if (slot["deck_idx"] != deck_idx) continue;
        if (!fighters.insert(slot["user_chara_id"].AsInt64()).second) throw INVALID_DECK;
        for (const char* column : CARD_COLUMNS) {
            const int64_t card = slot[column].AsInt64();
            // Empty places all hold 0, so they must be skipped before the sets would take them for
            // duplicates.
            if (card == 0) continue;
            const Json row = RequireRow(player, USER_SUPPORT_CARD, {{"id", card}});
            if (!cards.insert(card).second || !kinds.insert(row["support_card_id"].AsInt64()).second) {
                throw INVALID_DECK;
            }
        }
    }
}

bool IsDeckName(const std::string& name) {
    const std::u32string characters = ToCharacters(name);
    // The limit is on what CountCharacters gives, not on the bytes of the text. A name of spaces
    // alone has a length in range, so it needs its own test.
    const int length = Names::CountCharacters(characters);
    return length >= 1 && length <= MAX_DECK_NAME && !std::ranges::all_of(characters, Names::IsSpace) &&
           !Names::HasRefusedCharacter(characters);
}

} // namespace

void Api::UserDeckEdit(Call& call) {
    Player& player = call.GetPlayer();
    for (const Json& deck : GetList(call.params, "userdeck_list")) {
        const int64_t deck_idx = GetInteger(deck, "deck_idx");
        // A deck sent without a slot list is left as it is, not emptied.
        if (!deck.Find("deck_slot_list")) continue;
        for (const Json& slot : GetList(deck, "deck_slot_list")) SetSlot(player, deck_idx, slot);
        CheckDeck(player, deck_idx);
    }

    // The current deck must be one the player has; it is looked up even if no deck was edited.
    const Json current = RequireRow(player, USER_DECK, {{"deck_idx", GetInteger(call.params, "cur_deck_idx")}});
    player.Update(USER_DATA, player.GetUserData(), {{"cur_deck_idx", current["deck_idx"]}});
}

void Api::UserDeckNameEdit(Call& call) {
    Player& player = call.GetPlayer();
    const std::optional<Json> deck = player.FindRow(USER_DECK, {{"deck_idx", GetInteger(call.params, "deck_idx")}});
    const std::string& name = GetText(call.params, "deck_name");
    if (!deck || !IsDeckName(name)) throw INVALID_DECK_NAME;
    if ((*deck)["deck_name"].AsString() != name) player.Update(USER_DECK, *deck, {{"deck_name", name}});
}
