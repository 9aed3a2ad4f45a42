/*
 * Builds the tutorial's fighters, cards and decks as rows in memory, in the same row types as the
 * player's data. Loading a tag clears the old rows, then makes the fighters, the cards and the
 * decks in that order, because a deck slot refers to the ids of the other two. The lookups hand
 * out shared pointers to these rows, so a change made through one shows in the manager. Card
 * changes after loading go through PutCardsOnFirstDeck, which updates the slot and its calculated
 * values together.
 */
#include "menus/title/tutorial/AppTutorialUserDataManager.h"

#include <algorithm>

#include "app/menu/AppMenuStatusInfo.h"
#include "base/Singleton.h"
#include "net/realtime/AppNetContainer.h"
#include "schema/AppDataConst.h"
#include "schema/TutorialGifts.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"
#include "storage/user/AppUserDataUtil.h"

using Manager = AppTutorialUserDataManager;

namespace {

using TutorialGifts::MEMORY_IDS;
using TutorialGifts::TAG_CHARA_IDS;

bool IsTag(int index) {
    return index >= 0 && index < Manager::TAG_TYPE_NUM;
}

// The id table is flat, one tag's fighters after another's: with two to a tag, tag 3 slot 1 is
// entry 7.
auto QueryChara(int tag, int slot) {
    return AppLocalDbUtil::QueryData<AppDbTable::AppMasterCharaData>(AppTableNameDef::MASTER_CHARA,
                                                                     TAG_CHARA_IDS[tag * Manager::TAG_PAIR_NUM + slot]);
}

template <class Row>
std::shared_ptr<Row> FindById(const Rows<Row>& rows, int64_t id) {
    const auto found = std::ranges::find_if(rows, [&](const auto& row) { return row->id == id; });
    return found == rows.end() ? nullptr : *found;
}

} // namespace

Manager& Manager::GetInstance() {
    return Singleton<Manager>::Get();
}

void Manager::LoadTutorialUserData(int tag_index) {
    // Resets the tag index along with the lists, so the new index has to be stored after it. With
    // an unknown tag the lists then stay null.
    UnloadTutorialUserData();
    m_select_tag_index = tag_index;
    if (!IsTag(tag_index)) return;
    CreateCharas();
    CreateCards();
    CreateDecks();
    InitTutorialSupportCard();
}

void Manager::LoadForPlayersTag() {
    const auto player = AppUserDataHelper::GetUserData();
    if (!player) return;
    auto& tutorial = AppMenuStatusInfo::Instance().m_tutorial_info;
    tutorial.SetTagType(player->chara_entry_root_type);
    // Read back from the hand-over state, so the rows are built for the tag which that state
    // holds.
    LoadTutorialUserData(tutorial.GetTagType());
}

void Manager::CreateCharas() {
    m_chara_list = Rows<Chara>(TAG_PAIR_NUM);
    for (int slot = 0; slot < TAG_PAIR_NUM; ++slot) {
        Chara& chara = *(m_chara_list[slot] = Make<Chara>());
        // Row ids are local to the tutorial and start at 1, whatever the tag; chara_id is the one
        // that points into the master table.
        chara.id = slot + 1;
        chara.chara_id = TAG_CHARA_IDS[m_select_tag_index * TAG_PAIR_NUM + slot];
        chara.level = 1;
        if (const auto master = QueryChara(m_select_tag_index, slot)) chara.CacheCharaMaster(*master);
    }
}

void Manager::CreateCards() {
    // Taken once, before the loop, so that all the cards carry the same time.
    const std::string now =
        AppNetContainer::GetInstance().GetPresumedServerTime(true).ToString(AppDataConst::FORMAT_DATETIME);
    // Unlike the fighters, the cards of the whole gift table are created, not just the loaded
    // tag's. GetSetDeckSupportCardList relies on this when it indexes by tag.
    m_support_card_list = Rows<Card>(int(MEMORY_IDS.size()));
    for (int i = 0; i < m_support_card_list.Length(); ++i) {
        Card& card = *(m_support_card_list[i] = Make<Card>());
        card.id = i + 1;
        card.support_card_id = MEMORY_IDS[i];
        card.level = card.lb_num = 1;
        card.insert_date = now;
        if (const auto master = card.GetSupportCardMaster()) {
            card.m_btl_attack = master->btl_attack_init;
            card.m_btl_defence = master->btl_defence_init;
        }
    }
}

void Manager::CreateDecks() {
    m_deck_set_list = Rows<DeckSlot>(DECK_SET_MAX);
    for (int i = 0; i < DECK_SET_MAX; ++i) {
        DeckSlot& slot = *(m_deck_set_list[i] = Make<DeckSlot>());
        slot.id = i + 1;
        // With two fighters to a tag, the 12 rows make 6 decks: row 5 is deck 2, slot 1. Rows of
        // one deck are adjacent and in slot order.
        slot.deck_idx = i / TAG_PAIR_NUM;
        slot.deck_slot_idx = i % TAG_PAIR_NUM;
        slot.user_chara_id = m_chara_list[slot.deck_slot_idx]->id;
        // The main fighter's slot names the tag's first card in every deck; 0 stands for no card.
        slot.user_support_card_id1 = slot.deck_slot_idx == 0 ? GetSetDeckSupportCardList()[0]->id : 0;
        AppUserDataUtil::CalculateUserDeckSetParam(m_deck_set_list[i], m_chara_list[slot.deck_slot_idx],
                                                   Rows<Card>{nullptr, nullptr, nullptr});
    }
}

// The first rows of the list are deck 0, so the slot number serves as the row index and also picks
// the fighter and the card. The count must not exceed TAG_PAIR_NUM, the length of the fighter
// list.
void Manager::PutCardsOnFirstDeck(int slots) {
    if (!m_deck_set_list) return;
    const Rows<Card> cards = GetSetDeckSupportCardList();
    for (int slot = 0; slot < slots; ++slot) {
        m_deck_set_list[slot]->user_support_card_id1 = cards[slot]->id;
        AppUserDataUtil::CalculateUserDeckSetParam(m_deck_set_list[slot], m_chara_list[slot],
                                                   Rows<Card>{cards[slot], nullptr, nullptr});
    }
}

Array<std::string> Manager::GetTagNameList(int cur_tag_idx) {
    if (!IsTag(cur_tag_idx)) return nullptr;
    const auto main = QueryChara(cur_tag_idx, 0);
    const auto partner = QueryChara(cur_tag_idx, 1);
    // One missing master row replaces both names with placeholders, so the caller still gets two
    // entries.
    if (!main || !partner) return {std::string("マスタなし１"), std::string("マスタなし２")};
    return {main->name, partner->name};
}

std::shared_ptr<Manager::Chara> Manager::GetUserCharaData(int64_t search_id) const {
    return FindById(m_chara_list, search_id);
}

std::shared_ptr<Manager::Card> Manager::GetUserSupportCardData(int64_t search_id) const {
    return FindById(m_support_card_list, search_id);
}

Rows<Manager::Card> Manager::GetUserSupportCardData(std::span<const int64_t> search_ids) const {
    if (!m_support_card_list) return nullptr;
    std::vector<std::shared_ptr<Card>> cards;
    for (const int64_t id : search_ids) {
        // Unknown ids are skipped, so the result can be shorter than the request and its positions
        // need not match. The order of the ids is kept, and a repeated id gives the same row
        // twice.
        if (const auto card = GetUserSupportCardData(id)) cards.push_back(card);
    }
    return Rows<Card>(cards);
}

Rows<Manager::Card> Manager::GetSetDeckSupportCardList() const {
    if (!m_support_card_list) return nullptr;
    // Tag 2 starts at index 4 with two cards to a tag, which gives the cards with ids 5 and 6.
    const int first = m_select_tag_index * TAG_PAIR_NUM;
    return {m_support_card_list[first], m_support_card_list[first + 1]};
}

Rows<Manager::DeckSlot> Manager::GetUserDeckSetData(int deck_idx) const {
    std::vector<std::shared_ptr<DeckSlot>> slots;
    std::ranges::copy_if(m_deck_set_list, std::back_inserter(slots),
                         [&](const auto& slot) { return slot->deck_idx == deck_idx; });
    return Rows<DeckSlot>(slots);
}

Rows<Manager::Chara> Manager::GetUserCurrentDeckSetCharaList(int cur_deck_idx) const {
    if (!m_deck_set_list) return nullptr;
    const Rows<Chara> charas(TAG_PAIR_NUM);
    for (const auto& slot : GetUserDeckSetData(cur_deck_idx))
        charas[slot->deck_slot_idx] = GetUserCharaData(slot->user_chara_id);
    return charas;
}
