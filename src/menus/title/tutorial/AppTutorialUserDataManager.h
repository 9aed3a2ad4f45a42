#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "schema/TutorialGifts.h"
#include "storage/rows/RowsFwd.h"

/// The fighters, cards and decks that the tutorial plays with in place of the player's own. They exist only in memory,
/// from `LoadTutorialUserData` on; until then the lists are null.
class AppTutorialUserDataManager {
public:
    static constexpr int DECK_SET_MAX = 12;
    static constexpr int TAG_PAIR_NUM = TutorialGifts::TAG_PAIR_NUM;
    static constexpr int TAG_TYPE_NUM = TutorialGifts::TAG_TYPE_NUM;

    using Chara = AppDbTable::AppUserCharaData;
    using Card = AppDbTable::AppUserSupportCardData;
    using DeckSlot = AppDbTable::AppUserDeckSetData;

    static AppTutorialUserDataManager& GetInstance();

    /// The tag's main fighter holds its first card, and the partner none.
    void LoadTutorialUserData(int tag_index);

    /// Loads the tag that the server has noted for the player, and makes it the hand-over state's. Nothing without a
    /// player.
    void LoadForPlayersTag();
    void UnloadTutorialUserData() { *this = {}; }

    // The cards of deck 0: the main fighter's alone, and the partner's too.
    void InitTutorialSupportCard() { PutCardsOnFirstDeck(1); }
    void SetTutorialSupportCard() { PutCardsOnFirstDeck(TAG_PAIR_NUM); }

    /// Null for an unknown tag.
    static Array<std::string> GetTagNameList(int cur_tag_idx);

    const Rows<Chara>& GetUserCharaList() const { return m_chara_list; }
    std::shared_ptr<Chara> GetUserCharaData(int64_t search_id) const;

    const Rows<Card>& GetUserSupportCardDataList() const { return m_support_card_list; }
    std::shared_ptr<Card> GetUserSupportCardData(int64_t search_id) const;
    Rows<Card> GetUserSupportCardData(std::span<const int64_t> search_ids) const;

    /// The loaded tag's two.
    Rows<Card> GetSetDeckSupportCardList() const;

    const Rows<DeckSlot>& GetUserDeckSetDataList() const { return m_deck_set_list; }

    // By slot.
    Rows<DeckSlot> GetUserDeckSetData(int deck_idx) const;
    Rows<Chara> GetUserCurrentDeckSetCharaList(int cur_deck_idx) const;

private:
    void CreateCharas();
    void CreateCards();
    void CreateDecks();
    void PutCardsOnFirstDeck(int slots);

    int m_select_tag_index = 0;
    Rows<Chara> m_chara_list;
    Rows<Card> m_support_card_list;
    Rows<DeckSlot> m_deck_set_list;
};
