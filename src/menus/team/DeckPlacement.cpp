// How a fighter or a set of cards that the player chose elsewhere goes into one team of the working copy: what is in
// the team already changes places rather than standing twice.

#include <algorithm>

#include "menus/team/AppTagEditSubMenu.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

using Sub = AppTagEditSubMenu;
using eSelect = TagEdit::eSelectButtonStatusID;
using AppDbTable::AppUserDeckSetData;

// CardOf, CardIds and the three id columns of a row all rest on this count, so it cannot be raised
// on its own.
constexpr int CARD_SLOTS = 3;

// Holds only for a deck with exactly DECK_CHARA_NUM rows, so a caller that passes this test may
// also index the other fighter as 1 - slot.
bool IsSlot(const Sub::DeckRows& rows, int slot) {
    return rows.GetCount() == Sub::DECK_CHARA_NUM && slot >= 0 && slot < rows.GetCount();
}

// Reads three entries without looking at the length; both callers turn away a null or shorter list
// first.
Sub::CardIds ToCardIds(const Array<int>& list) {
    return {list[0], list[1], list[2]};
}

} // namespace

// Gives a reference into the row, so a card place can be assigned or swapped directly. An index
// other than 0 or 1 lands on the third card, so the range has to be checked before.
int64_t& Sub::CardOf(AppUserDeckSetData& row, int card_slot) {
    switch (card_slot) {
        case 0: return row.user_support_card_id1;
        case 1: return row.user_support_card_id2;
        default: return row.user_support_card_id3;
    }
}

int64_t Sub::CardOf(const AppUserDeckSetData& row, int card_slot) {
    switch (card_slot) {
        case 0: return row.user_support_card_id1;
        case 1: return row.user_support_card_id2;
        default: return row.user_support_card_id3;
    }
}

// The rules, on the two rows of one deck

void Sub::SwapDeckSetCharaData(DeckRows& rows, int deck_slot_idx1, int deck_slot_idx2) {
    if (!IsSlot(rows, deck_slot_idx1) || !IsSlot(rows, deck_slot_idx2)) return;
    std::swap(rows[deck_slot_idx1]->user_chara_id, rows[deck_slot_idx2]->user_chara_id);
}

// The cards cross over place by place: rows with 1, 2, 3 and 4, 5, 6 become 4, 5, 6 and 1, 2, 3.
void Sub::SwapDeckSetSupportCard(DeckRows& rows) {
    if (rows.GetCount() != DECK_CHARA_NUM) return;
    for (int card = 0; card < CARD_SLOTS; ++card) std::swap(CardOf(*rows[0], card), CardOf(*rows[1], card));
}

// Both places may be on the same fighter. An empty place (0) is swapped like a card, which moves
// the card and leaves its old place empty.
void Sub::SwapDeckSetSupportCardData(DeckRows& rows, int deck_slot1_idx, int card_slot1_idx, int deck_slot2_idx,
                                     int card_slot2_idx) {
    if (!IsSlot(rows, deck_slot1_idx) || !IsSlot(rows, deck_slot2_idx)) return;
    if (card_slot1_idx < 0 || card_slot1_idx >= CARD_SLOTS || card_slot2_idx < 0 || card_slot2_idx >= CARD_SLOTS)
        return;
    std::swap(CardOf(*rows[deck_slot1_idx], card_slot1_idx), CardOf(*rows[deck_slot2_idx], card_slot2_idx));
}

// The result tells the caller which rows to recalculate. With fighters 7 and 8, choosing 8 for
// slot 0 finds it in slot 1, leaves 8 and 7 and returns Both; choosing 9 leaves 9 and 8 and
// returns One.
Sub::eCharaChange Sub::PlaceChara(DeckRows& rows, int deck_slot_idx, int64_t user_chara_id) {
    if (!IsSlot(rows, deck_slot_idx)) return eCharaChange::None;
    for (int slot = 0; slot < rows.GetCount(); ++slot) {
        if (rows[slot]->user_chara_id != user_chara_id) continue;
        if (slot == deck_slot_idx) return eCharaChange::None;
        // The two change places, each with its own cards.
        SwapDeckSetCharaData(rows, slot, deck_slot_idx);
        // The cards are columns of the same rows, and the swap above moved only the fighters' ids.
        // Without this step each fighter would end up with the other's cards.
        SwapDeckSetSupportCard(rows);
        return eCharaChange::Both;
    }
    // Only the fighter's id is written, so a newcomer takes over the cards that the row already
    // holds.
    rows[deck_slot_idx]->user_chara_id = user_chara_id;
    return eCharaChange::One;
}

// Only reorders the fighter's own cards. With 10, 20, 30 held and 30, 10, 40 chosen, the first
// step gives 30, 20, 10 and the second 30, 10, 20; 40 matches nothing, so 20 waits in the last
// place for PlaceCardSet to replace it.
void Sub::GetExchangedList(DeckRows& rows, int deck_slot_idx, const CardIds& list) {
    if (!IsSlot(rows, deck_slot_idx)) return;
    AppUserDeckSetData& own = *rows[deck_slot_idx];
    // A chosen card that the fighter holds already moves to its chosen place first, and the card that it displaces
    // stays on the fighter until it is written over.
    for (int i = 0; i < CARD_SLOTS; ++i) {
        const int64_t chosen = list[static_cast<size_t>(i)];
        if (own.user_support_card_id1 == chosen) {
            if (i != 0) std::swap(own.user_support_card_id1, CardOf(own, i));
        } else if (own.user_support_card_id2 == chosen) {
            if (i == 0) std::swap(own.user_support_card_id2, own.user_support_card_id1);
            if (i == 2) std::swap(own.user_support_card_id2, own.user_support_card_id3);
        } else if (own.user_support_card_id3 == chosen && i != 2) {
            std::swap(own.user_support_card_id3, i == 0 ? own.user_support_card_id1 : own.user_support_card_id2);
        }
    }
}

// Entry i of the result is the place where the other fighter holds chosen card i, or -1. With
// check_same_slot set and 40, 50, 60 on the other fighter, choosing 60, 10, 0 gives 2, -1, -1.
std::array<int, 3> Sub::GetSettingSlotList(const DeckRows& rows, int deck_slot_idx, const CardIds& list,
                                           bool check_same_slot) {
    std::array<int, 3> places{-1, -1, -1};
    if (!IsSlot(rows, deck_slot_idx)) return places;
    const AppUserDeckSetData& other = *rows[1 - deck_slot_idx];
    for (int i = 0; i < CARD_SLOTS; ++i) {
        const int64_t chosen = list[static_cast<size_t>(i)];
        // An empty choice must not match an empty place on the other fighter, or PlaceCardSet
        // would swap the two and hand over a card that was only to be taken off.
        if (chosen == 0) continue;
        for (int place = 0; place < CARD_SLOTS; ++place) {
            if (!check_same_slot && other.deck_slot_idx == i && place == i) continue;
            if (CardOf(other, place) == chosen) {
                places[static_cast<size_t>(i)] = place;
                break;
            }
        }
    }
    return places;
}

// Take 10, 20, 30 here, 40, 50, 60 on the other fighter and 40, 10, 20 chosen. Reordering gives
// 30, 10, 20, then 40 and 30 change places. Without the reordering, 10 would go to the other
// fighter and be written here as well, and 30 would be lost. The result names the places to
// redraw.
std::vector<Sub::stCardPlace> Sub::PlaceCardSet(DeckRows& rows, int deck_slot_idx, const CardIds& list) {
    std::vector<stCardPlace> changed;
    if (!IsSlot(rows, deck_slot_idx)) return changed;
    GetExchangedList(rows, deck_slot_idx, list);
    // Looked up once, before the first swap. A swap alters only the place it names on the other
    // fighter, so the entries for the remaining distinct cards still hold.
    const std::array<int, 3> on_other = GetSettingSlotList(rows, deck_slot_idx, list, true);
    const int other = 1 - deck_slot_idx;
    for (int card = 0; card < CARD_SLOTS; ++card) {
        const int place = on_other[static_cast<size_t>(card)];
        if (place >= 0) {
            // Taken from the other fighter, which gets what stood here in its place.
            SwapDeckSetSupportCardData(rows, deck_slot_idx, card, other, place);
            changed.push_back({other, place});
        } else {
            // The card comes from outside the team, is in this place already, or is 0, which
            // empties the place.
            CardOf(*rows[deck_slot_idx], card) = list[static_cast<size_t>(card)];
        }
        changed.push_back({deck_slot_idx, card});
    }
    return changed;
}

// The first chosen card that the other fighter holds decides the wording; an empty string means
// there is nothing to ask. The range tests need each fighter's three card entries to stay adjacent
// in the enum.
std::string Sub::GetExchangeWarning(const DeckRows& rows, const CardIds& list, eSelectButtonStatusID selected_btn) {
    if (rows.GetCount() != DECK_CHARA_NUM) return {};
    const bool main = selected_btn >= eSelect::MainCard1Change && selected_btn <= eSelect::MainCard3Change;
    const bool partner = selected_btn >= eSelect::SubCard1Change && selected_btn <= eSelect::SubCard3Change;
    const int own_slot = main ? 0 : 1;
    AppUserDeckSetData& own = *rows[own_slot];
    AppUserDeckSetData& other = *rows[1 - own_slot];
    for (int i = 0; i < CARD_SLOTS; ++i) {
        const int64_t chosen = list[static_cast<size_t>(i)];
        if (chosen == 0) continue;
        const bool held = chosen == other.user_support_card_id1 || chosen == other.user_support_card_id2 ||
                          chosen == other.user_support_card_id3;
        if (!held) continue;
        const std::string who = main ? "パートナー" : partner ? "メイン" : "";
        // If the place to be filled holds a card, the text speaks of an exchange; if it is empty,
        // the other fighter just loses the card.
        const std::string ending =
            CardOf(own, i) != 0 ? "と交換されます</size></color>" : "から外れます</size></color>";
        return "デッキを変更しますがよろしいですか？\n<color=red><size=24>一部のカードが" + who + ending;
    }
    return {};
}

// The same on the working copy, with the display following

void Sub::InitializeDeckSetData(int deck_idx, int deck_slot_idx) {
    DeckRows* rows = GetUsableDeck(deck_idx);
    if (!rows || deck_slot_idx < 0 || deck_slot_idx >= rows->GetCount()) return;
    const std::shared_ptr<AppUserDeckSetData>& row = (*rows)[deck_slot_idx];
    std::vector<std::shared_ptr<AppDbTable::AppUserSupportCardData>> cards;
    for (int card = 0; card < CARD_SLOTS; ++card) {
        const int64_t id = CardOf(*row, card);
        // An empty place still adds a null entry, so the index in the list stays equal to the card
        // place.
        cards.push_back(id != 0 ? GetUserSupportCardData(id) : nullptr);
    }
    AppUserDataUtil::CalculateUserDeckSetParam(row, GetUserCharaData(row->user_chara_id),
                                               Rows<AppDbTable::AppUserSupportCardData>(cards));
}

void Sub::ChangeDeckSetCharaData(int deck_idx, int deck_slot_idx, int64_t user_chara_id) {
    DeckRows* rows = GetUsableDeck(deck_idx);
    if (!rows) return;
    switch (PlaceChara(*rows, deck_slot_idx, user_chara_id)) {
        // Covers a bad slot as well as a fighter who stands there already; neither the parameters
        // nor the models are touched.
        case eCharaChange::None: return;
        case eCharaChange::Both:
            InitializeDeckSetData(deck_idx, 0);
            InitializeDeckSetData(deck_idx, 1);
            return ChangeModel(deck_idx, true, true);
        case eCharaChange::One:
            InitializeDeckSetData(deck_idx, deck_slot_idx);
            return ChangeModel(deck_idx, deck_slot_idx == 0, deck_slot_idx == 1);
    }
}

void Sub::ChangeDeckSetSupportCardData(int deck_idx, int deck_slot_idx, const Array<int>& user_support_card_id_list) {
    DeckRows* rows = GetUsableDeck(deck_idx);
    if (!rows || !user_support_card_id_list || user_support_card_id_list.Length() < CARD_SLOTS) return;
    RefreshAfterCards(deck_idx, PlaceCardSet(*rows, deck_slot_idx, ToCardIds(user_support_card_id_list)));
}

// If the card stands elsewhere in the team, even on the same fighter, the two places change over.
// An id that yields no card empties the place.
void Sub::ChangeDeckSetSupportCardData(int deck_idx, int deck_slot_idx, int deck_card_slot,
                                       int64_t user_support_card_id) {
    DeckRows* rows = GetUsableDeck(deck_idx);
    if (!rows || !IsSlot(*rows, deck_slot_idx) || deck_card_slot < 0 || deck_card_slot >= CARD_SLOTS) return;
    const auto card = GetUserSupportCardData(user_support_card_id);
    if (card) {
        for (int slot = 0; slot < rows->GetCount(); ++slot) {
            for (int place = 0; place < CARD_SLOTS; ++place) {
                if (CardOf(*(*rows)[slot], place) != card->id) continue;
                if (slot == deck_slot_idx && place == deck_card_slot) return;
                SwapDeckSetSupportCardData(*rows, deck_slot_idx, deck_card_slot, slot, place);
                return RefreshAfterCards(deck_idx, {{slot, place}, {deck_slot_idx, deck_card_slot}});
            }
        }
    }
    // Reached with a card only when neither fighter holds it, so writing it here cannot make it
    // stand twice.
    CardOf(*(*rows)[deck_slot_idx], deck_card_slot) = card ? card->id : 0;
    RefreshAfterCards(deck_idx, {{deck_slot_idx, deck_card_slot}});
}

// Several places can lie on one fighter, so the rows are collected first and each is recalculated
// once: places 0, 1 and 2 of slot 0 with place 0 of slot 1 make two recalculations but four icon
// updates.
void Sub::RefreshAfterCards(int deck_idx, const std::vector<stCardPlace>& changed) {
    std::array<bool, DECK_CHARA_NUM> touched{};
    for (const stCardPlace& place : changed) touched[static_cast<size_t>(place.deck_slot)] = true;
    for (int slot = 0; slot < DECK_CHARA_NUM; ++slot) {
        if (touched[static_cast<size_t>(slot)]) InitializeDeckSetData(deck_idx, slot);
    }
    for (const stCardPlace& place : changed) ChangeSupportCardIcon(deck_idx, place.deck_slot, place.card_slot);
    ReInitializeTagEditItem(deck_idx);
}

// False means that no box was opened and prg was not passed on, whether the list was unusable or
// no card comes from the other fighter. Only on true does the box hold prg.
bool Sub::OpenSupportCardChangeConfirm(const Array<int>& support_card_id, eSelectButtonStatusID selected_btn,
                                       AppMessageBoxButton::OnSelect prg) {
    const DeckRows* rows = GetUsableDeck(m_current_index);
    if (!rows || !support_card_id || support_card_id.Length() < CARD_SLOTS) return false;
    const std::string warning = GetExchangeWarning(*rows, ToCardIds(support_card_id), selected_btn);
    if (warning.empty()) return false;
    AppMessageBox::ShowConfirm("", warning, std::move(prg));
    return true;
}
