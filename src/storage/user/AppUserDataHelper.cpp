/*
 * Puts load-on-demand in front of the shared container: a getter first makes sure its table is in
 * memory, then hands out the container's rows. The queries on decks, cards, items and unlocks are
 * built on those getters, while the lookups that filter cards by id look only at what is already
 * loaded. No state is kept here, so whatever one screen loads or unloads is seen by the others.
 * The deck queries depend on order, because characters and cards must be in memory before slots
 * can be calculated.
 */
#include "storage/user/AppUserDataHelper.h"

#include <algorithm>

#include "base/Enum.h"
#include "base/Format.h"
#include "menus/supportcard/AppSupportCardDetailData.h"
#include "storage/AppConstantContainer.h"
#include "storage/AppLocalize.h"
#include "storage/user/AppUserDataContainer.h"

using namespace AppDbTable;

namespace AppUserDataHelper {
namespace {

using Cards = Rows<AppUserSupportCardData>;
using CardDetails = Rows<AppSupportCardDetailData>;

// The deck query takes an answer from memory only if it has at least this many characters.
constexpr int DECK_SIZE = 2;
// These three texts are formatted with the needed rank as their one argument.
constexpr int TEXT_FREE_MATCH_LOCKED = 2046;
constexpr int TEXT_RANK_STADIUM_LOCKED = 2048;
constexpr int TEXT_CONVENTION_LOCKED = 2049;

AppUserDataContainer& Cache() {
    return AppUserDataContainer::GetInstance();
}

int GetConstant(std::string_view key) {
    return AppConstantContainer::GetInstance().GetConstIntValue(key);
}

// Finds the copy with the highest `measure`, which is a pointer to the limit-break count or the
// level. The bar starts at 1, the value of an untouched copy, so such a copy never qualifies and
// the result can be null. On a tie the first row wins: levels 1, 5 and 5 give the first 5. Only
// loaded cards are searched.
std::shared_ptr<AppUserSupportCardData> FindBestOtherCopy(int support_card_id, int64_t id,
                                                          int UserSupportCardRecord::* measure) {
    std::shared_ptr<AppUserSupportCardData> best;
    for (const auto& card : GetUserSupportCardDataList(support_card_id)) {
        if (card->id != id && (*card).*measure > (best ? (*best).*measure : 1)) best = card;
    }
    return best;
}

// A missing player row counts as locked. `on_end` is handed only to the message box, so a caller
// gets no callback when the mode is open or when `is_err_window` is false.
bool IsUnlocked(std::string_view rank_key, int text_id, bool is_err_window, AppMessageBoxButton::OnSelect on_end) {
    const int needed_rank = GetConstant(rank_key);
    const auto user = GetUserData();
    if (user && user->player_level >= needed_rank) return true;
    if (is_err_window) AppMessageBox::ShowYes("", Format(AppLocalize::GetMsg(text_id), needed_rank), std::move(on_end));
    return false;
}

} // namespace

void LoadUserData() {
    // The null check is what keeps a loaded row from being replaced, since the container's own
    // load always replaces. If a load leaves the row null, the next call tries again. The table
    // loaders below follow the same pattern.
    if (!Cache().GetUserData()) Cache().LoadUserData(false);
}

std::shared_ptr<AppUserData> GetUserData() {
    LoadUserData();
    return Cache().GetUserData();
}

int GetGoldNum() {
    const auto user = GetUserData();
    return user ? static_cast<int>(user->gold_num) : 0;
}

// Both flags matter only when this call really loads. A table that was first loaded without
// calculation stays that way, even if a later call passes true.
void LoadUserCharaDataList(bool is_cache, bool is_calc) {
    if (!Cache().GetUserCharaDataList()) Cache().LoadUserCharaDataList(is_cache, is_calc);
}

void UnloadUserCharaDataList() {
    Cache().UnloadUserCharaDataList();
}

Rows<AppUserCharaData> GetUserCharaDataList() {
    LoadUserCharaDataList(true, true);
    return Cache().GetUserCharaDataList();
}

void LoadUserSupportCardDataList(bool is_cache, bool is_calc) {
    if (!Cache().GetUserSupportCardDataList()) Cache().LoadUserSupportCardDataList(is_cache, is_calc);
}

void UnloadUserSupportCardDataList() {
    Cache().UnloadUserSupportCardDataList();
}

Rows<AppUserSupportCardData> GetUserSupportCardDataList() {
    LoadUserSupportCardDataList(true, true);
    const auto cards = Cache().GetUserSupportCardDataList();
    // Turns a table that is still null into an empty list, so that callers can count and loop
    // without a check.
    return cards ? cards : Cards(0);
}

void LoadUserDeckDataList() {
    if (!Cache().GetUserDeckDataList()) Cache().LoadUserDeckDataList();
}

void UnloadUserDeckDataList() {
    Cache().UnloadUserDeckDataList();
}

Rows<AppUserDeckData> GetUserDeckDataList() {
    return Cache().GetUserDeckDataList();
}

void LoadUserDeckSetDataList(bool is_calc) {
    if (!Cache().GetUserDeckSetDataList()) Cache().LoadUserDeckSetDataList(is_calc);
}

void UnloadUserDeckSetDataList() {
    Cache().UnloadUserDeckSetDataList();
}

Rows<AppUserDeckSetData> GetUserDeckSetDataList() {
    // Asks for calculated slots, so this getter can bring the characters and cards into memory as
    // well.
    LoadUserDeckSetDataList(true);
    return Cache().GetUserDeckSetDataList();
}

void LoadUserItemDataList() {
    if (!Cache().GetUserItemDataList()) Cache().LoadUserItemDataList(false);
}

void UnloadUserItemDataList() {
    Cache().UnloadUserItemDataList();
}

Rows<AppUserItemData> GetUserItemDataList() {
    LoadUserItemDataList();
    return Cache().GetUserItemDataList();
}

int GetItemNumPossess(int item_id) {
    for (const auto& item : GetUserItemDataList()) {
        // The first row with the id gives the answer; amounts are not added up over rows.
        if (item && item->item_id == item_id) return item->num;
    }
    return 0;
}

void LoadUserPresentDataList() {
    if (!Cache().GetUserPresentDataList()) Cache().LoadUserPresentDataList();
}

void UnloadUserPresentDataList() {
    Cache().UnloadUserPresentDataList();
}

Rows<AppUserPresentData> GetUserPresentDataList() {
    LoadUserPresentDataList();
    return Cache().GetUserPresentDataList();
}

void LoadUserChampionshipDataList() {
    if (!Cache().GetUserChampionshipDataList()) Cache().LoadUserChampionshipDataList();
}

void UnloadUserChampionshipDataList() {
    Cache().UnloadUserChampionshipDataList();
}

Rows<AppUserChampionshipData> GetUserChampionshipDataList() {
    LoadUserChampionshipDataList();
    return Cache().GetUserChampionshipDataList();
}

void LoadUserMissionDataList() {
    if (!Cache().GetUserMissionDataList()) Cache().LoadUserMissionDataList();
}

void UnloadUserMissionDataList() {
    Cache().UnloadUserMissionDataList();
}

Rows<AppUserMissionData> GetUserMissionDataList() {
    LoadUserMissionDataList();
    return Cache().GetUserMissionDataList();
}

void LoadUserRanknameDataList() {
    if (!Cache().GetUserRanknameDataList()) Cache().LoadUserRanknameDataList();
}

void UnloadUserRanknameDataList() {
    Cache().UnloadUserRanknameDataList();
}

Rows<AppUserRanknameData> GetUserRanknameDataList() {
    LoadUserRanknameDataList();
    return Cache().GetUserRanknameDataList();
}

// Characters and cards come before the slots, because calculating the slots needs both.
void LoadUserDeckData() {
    LoadUserCharaDataList(true, true);
    LoadUserSupportCardDataList(true, true);
    LoadUserDeckDataList();
    LoadUserDeckSetDataList(true);
}

void UnloadUserDeckData() {
    UnloadUserDeckSetDataList();
    UnloadUserDeckDataList();
    UnloadUserSupportCardDataList();
    UnloadUserCharaDataList();
}

void UnloadAll(bool reload) {
    Cache().UnloadAll();
    // Calls the container's loader directly, without a null check, because the table has just been
    // cleared.
    if (reload) Cache().LoadUserTutorialProgDataList();
}

// Matches the character's master id, whereas the container's method of the same name matches the
// row id. The two numbers are not interchangeable.
std::shared_ptr<AppUserCharaData> GetUserCharaData(int id) {
    return FindRow(GetUserCharaDataList(), &AppUserCharaData::chara_id, id);
}

std::shared_ptr<AppUserChampionshipData> GetUserChampionshipData(int section_id) {
    return FindRow(GetUserChampionshipDataList(), &AppUserChampionshipData::championship_id, section_id);
}

Rows<AppUserPresentData> GetReceivableUserPresentDataList() {
    LoadUserPresentDataList();
    return Cache().GetReceivableUserPresentDataList();
}

Rows<AppUserCharaData> GetCurrentDeckData() {
    const auto user = GetUserData();
    return user ? GetUserCharaDataListByDeckIndex(user->cur_deck_idx) : nullptr;
}

Rows<AppUserCharaData> GetUserCharaDataListByDeckIndex(int index) {
    // A full deck found in memory is returned without any loading. Otherwise the missing tables
    // are loaded and the query runs once more, and that second answer stands even if it is still
    // short: a deck with one character returns a list of one.
    if (const auto charas = Cache().GetUserCharaDataListByDeckIndex(index); charas.Length() >= DECK_SIZE) return charas;
    LoadUserCharaDataList(true, true);
    LoadUserDeckSetDataList(true);
    return Cache().GetUserCharaDataListByDeckIndex(index);
}

Rows<AppUserDeckSetData> GetUserDeckSetDataList(int deck_idx) {
    // The lookups in the loop below go straight to the container and don't load, so both tables
    // must be in memory first. Otherwise the slots would be calculated without their characters
    // and cards.
    LoadUserCharaDataList(true, true);
    LoadUserSupportCardDataList(true, true);
    const auto slots =
        FilterRows(GetUserDeckSetDataList(), [&](const AppUserDeckSetData& slot) { return slot.deck_idx == deck_idx; });
    for (auto& slot : slots) {
        // The list entry is swapped for a copy before the calculation writes to it, so the
        // container's slot row keeps its values. The character and card rows passed along are the
        // container's own and are recalculated in place.
        slot = CopyRow(*slot);
        AppUserDataUtil::CalculateUserDeckSetParam(slot, Cache().GetUserCharaData(slot->user_chara_id),
                                                   Cache().GetUserSupportCardData(slot->GetUserSupportCardIds()));
    }
    return slots;
}

bool IsSetSupportCardInDeck(int64_t user_support_card_id) {
    return std::ranges::any_of(GetUserDeckSetDataList(), [&](const auto& slot) {
        return std::ranges::count(slot->GetUserSupportCardIds(), user_support_card_id) > 0;
    });
}

bool IsSetSupportCardInDeck(const std::shared_ptr<AppUserSupportCardData>& support_card) {
    return support_card && IsSetSupportCardInDeck(support_card->id);
}

std::shared_ptr<AppUserSupportCardData> GetUserSupportCardData(int64_t user_support_card_id) {
    return Cache().GetUserSupportCardData(user_support_card_id);
}

Cards GetUserSupportCardDataList(int support_card_id) {
    return GetUserSupportCardDataList(Cache().GetUserSupportCardDataList(), support_card_id);
}

Cards GetUserSupportCardDataList(const Cards& list, int support_card_id) {
    return FilterRows(list,
                      [&](const AppUserSupportCardData& card) { return card.support_card_id == support_card_id; });
}

std::shared_ptr<AppUserSupportCardData> GetOtherLimitBreakSupportCard(int support_card_id, int64_t id) {
    return FindBestOtherCopy(support_card_id, id, &UserSupportCardRecord::lb_num);
}

std::shared_ptr<AppUserSupportCardData> GetOtherStrengthSupportCardList(int support_card_id, int64_t id) {
    return FindBestOtherCopy(support_card_id, id, &UserSupportCardRecord::level);
}

// The limit itself is still allowed: with a maximum of 100 and an excess of 10, 110 cards give
// false and 111 give true. Without a player row the answer is false.
bool IsOverMaxSupportCard(int excess) {
    const auto user = GetUserData();
    const int owned = GetUserSupportCardDataList().Length();
    return user && owned > 0 && user->support_card_num_max + excess < owned;
}

bool IsOverMaxSupportCardForGacha() {
    return IsOverMaxSupportCard(GetConstant(AppConstDef::SUPPORT_CARD_EXT_NUM));
}

bool CanExpandMaxMemory() {
    const auto user = GetUserData();
    // Strictly less, so the answer turns false once the count reaches the maximum.
    return user && user->sc_num_expansion_cnt < GetConstant(AppConstDef::SC_NUM_EXPANSION_CNT_MAX);
}

bool IsSetSupportCardFavorite(const std::shared_ptr<AppUserSupportCardData>& support_card) {
    return support_card && IsSetSupportCardFavorite(support_card->favorite_flg);
}

bool IsSetSupportCardFavorite(int favorite_flg) {
    return favorite_flg != 0;
}

CardDetails GetRareSupportCardList(const CardDetails& support_card_list, AppMenuConst::eRarity rarity) {
    using enum AppDataConst::eRarity;
    // The menu's rarity is used as an index here, so its values must run from 0 to 3 in this
    // order. The code found is then a lower bound: index 2 picks SR and keeps every card whose
    // code is at least that of SR.
    static constexpr AppDataConst::eRarity CODES[] = {N, R, SR, SSR};
    return FilterRows(support_card_list, [&](const AppSupportCardDetailData& card) {
        const auto& master = card.GetSupportCardMaster();
        // Cards without master data are left out, as their rarity is unknown.
        return master && master->rarity >= ToInt(CODES[ToInt(rarity)]);
    });
}

CardDetails GetLimitBreakSupportCardList(const CardDetails& support_card_list) {
    // The count starts at 1, so only a value above 1 means that the card was limit-broken.
    return FilterRows(support_card_list, [](const AppSupportCardDetailData& card) { return card.lb_num > 1; });
}

CardDetails GetStrengthSupportCardList(const CardDetails& support_card_list) {
    return FilterRows(support_card_list, [](const AppSupportCardDetailData& card) { return card.level > 1; });
}

AppUserDataUtil::AppSellData GetSellInfo(const CardDetails& support_card_list) {
    std::vector<std::shared_ptr<AppUserSupportCardData>> cards;
    for (const auto& detail : support_card_list) {
        // Only null details are dropped here. A detail without a user row adds a null card, which
        // the sale calculation skips.
        if (detail) cards.push_back(detail->GetUserSupportCardData());
    }
    return AppUserDataUtil::GetInfoBySupportCardSell(Cards(cards));
}

std::shared_ptr<AppUserSupportCardData> ConvertUserSupportCardData(const AppSupportCardDetailData& detail_data) {
    return detail_data.GetUserSupportCardData();
}

// This check and the next two differ only in the constant that holds the needed rank and in the
// text shown.
bool IsUnlockFreeMatch(bool is_err_window, AppMessageBoxButton::OnSelect on_end) {
    return IsUnlocked(AppConstDef::PLAYER_RANK_FOR_FREE_MATCH, TEXT_FREE_MATCH_LOCKED, is_err_window,
                      std::move(on_end));
}

bool IsUnlockRankStadium(bool is_err_window, AppMessageBoxButton::OnSelect on_end) {
    return IsUnlocked(AppConstDef::PLAYER_RANK_FOR_RANKSTADIUM, TEXT_RANK_STADIUM_LOCKED, is_err_window,
                      std::move(on_end));
}

bool IsUnlockConvention(bool is_err_window, AppMessageBoxButton::OnSelect on_end) {
    return IsUnlocked(AppConstDef::PLAYER_RANK_FOR_CONVENTION, TEXT_CONVENTION_LOCKED, is_err_window,
                      std::move(on_end));
}

} // namespace AppUserDataHelper
