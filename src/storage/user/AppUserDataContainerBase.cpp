/*
 * Answers queries over one player's in-memory tables and empties those tables; nothing here reads
 * the database. Lookups by id search the loaded table, and the deck query chains two of them, from
 * the deck's slots to the character row that each slot names. Every query works only with what has
 * been loaded before it is called.
 */
#include "storage/user/AppUserDataContainerBase.h"

#include <algorithm>

#include "net/realtime/AppNetContainer.h"

using namespace AppDbTable;

void AppUserDataContainerBase::Dispose() {
    ClearUserData();
    ClearAllTables();
}

void AppUserDataContainerBase::ClearAllTables() {
    // The fold visits each table in the tuple, so a table type added to m_tables is cleared here
    // too. The player's own row is outside the tuple.
    std::apply([](auto&... tables) { (DisposeAll(tables), ...); }, m_tables);
}

std::shared_ptr<AppUserCharaData> AppUserDataContainerBase::GetUserCharaData(int64_t search_id) const {
    return FindRow(GetUserCharaDataList(), &AppUserCharaData::id, search_id);
}

std::shared_ptr<AppUserSupportCardData> AppUserDataContainerBase::GetUserSupportCardData(int64_t search_id) const {
    return FindRow(GetUserSupportCardDataList(), &AppUserSupportCardData::id, search_id);
}

std::shared_ptr<AppUserDeckSetData> AppUserDataContainerBase::GetUserDeckSetData(int64_t search_id) const {
    return FindRow(GetUserDeckSetDataList(), &AppUserDeckSetData::id, search_id);
}

Rows<AppUserSupportCardData> AppUserDataContainerBase::GetUserSupportCardData(
    const std::vector<int64_t>& search_ids) const {
    Rows<AppUserSupportCardData> cards(GetUserSupportCardDataList() ? static_cast<int>(search_ids.size()) : 0);
    // An id without a row leaves a null entry, so positions still match search_ids.
    for (int i = 0; i < cards.Length(); ++i) cards[i] = GetUserSupportCardData(search_ids[i]);
    return cards;
}

Rows<AppUserCharaData> AppUserDataContainerBase::GetUserCharaDataListByDeckIndex(int deck_idx) const {
    const auto slots = FilterRows(GetUserDeckSetDataList(), [&](const AppUserDeckSetData& slot) {
        return slot.deck_idx == deck_idx && slot.user_chara_id > 0;
    });
    // Slots with an equal index keep their table order.
    std::ranges::stable_sort(slots, {}, [](const auto& slot) { return slot->deck_slot_idx; });

    std::vector<std::shared_ptr<AppUserCharaData>> charas;
    for (const auto& slot : slots) {
        // A slot whose character row isn't loaded is skipped, so the list can be shorter than the
        // deck.
        if (auto chara = GetUserCharaData(slot->user_chara_id)) charas.push_back(std::move(chara));
    }
    return charas.empty() ? nullptr : Rows<AppUserCharaData>(charas);
}

Rows<AppUserPresentData> AppUserDataContainerBase::GetReceivableUserPresentDataList() const {
    const std::string now = AppNetContainer::GetInstance().GetPresumedServerTime(true).ToString();
    const auto presents = FilterRows(GetUserPresentDataList(), [&](const AppUserPresentData& present) {
        // Dates are compared as text, which relies on both sides having the same format, largest
        // unit first. A date equal to now has expired.
        return present.expiration_type == 0 || present.expiration_date > now;
    });
    return presents ? presents : Rows<AppUserPresentData>(0);
}
