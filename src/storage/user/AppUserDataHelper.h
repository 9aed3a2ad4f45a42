#pragma once

#include "app/AppMenuConst.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataUtil.h"
#include "ui/dialog/AppMessageBox.h"

class AppSupportCardDetailData;

/// How screens read the signed-in player's data. `Load` and `Get` read a table only if it isn't loaded. The rows are
/// AppUserDataContainer's, and a server reply may dispose them.
namespace AppUserDataHelper {

void LoadUserData();
std::shared_ptr<AppDbTable::AppUserData> GetUserData();
/// The player's gold; 0 without the player's row.
int GetGoldNum();

void LoadUserCharaDataList(bool is_cache, bool is_calc);
void UnloadUserCharaDataList();
Rows<AppDbTable::AppUserCharaData> GetUserCharaDataList();

void LoadUserSupportCardDataList(bool is_cache, bool is_calc);
void UnloadUserSupportCardDataList();
Rows<AppDbTable::AppUserSupportCardData> GetUserSupportCardDataList(); ///< Never null.

void LoadUserDeckDataList();
void UnloadUserDeckDataList();
Rows<AppDbTable::AppUserDeckData> GetUserDeckDataList(); ///< Does not load.

void LoadUserDeckSetDataList(bool is_calc);
void UnloadUserDeckSetDataList();
Rows<AppDbTable::AppUserDeckSetData> GetUserDeckSetDataList();

void LoadUserItemDataList();
void UnloadUserItemDataList();
Rows<AppDbTable::AppUserItemData> GetUserItemDataList();
/// How many of the item with that id the player owns, whatever its kind: 0 for none.
int GetItemNumPossess(int item_id);

void LoadUserPresentDataList();
void UnloadUserPresentDataList();
Rows<AppDbTable::AppUserPresentData> GetUserPresentDataList();

void LoadUserChampionshipDataList();
void UnloadUserChampionshipDataList();
Rows<AppDbTable::AppUserChampionshipData> GetUserChampionshipDataList();

void LoadUserMissionDataList();
void UnloadUserMissionDataList();
Rows<AppDbTable::AppUserMissionData> GetUserMissionDataList();

void LoadUserRanknameDataList();
void UnloadUserRanknameDataList();
Rows<AppDbTable::AppUserRanknameData> GetUserRanknameDataList();

// Characters, cards, decks and deck slots together
void LoadUserDeckData();
void UnloadUserDeckData();

/// All but the player's own row. With `reload` the tutorial's progress is read again at once.
void UnloadAll(bool reload);

/// By the character's master id.
std::shared_ptr<AppDbTable::AppUserCharaData> GetUserCharaData(int id);
std::shared_ptr<AppDbTable::AppUserChampionshipData> GetUserChampionshipData(int section_id);
Rows<AppDbTable::AppUserPresentData> GetReceivableUserPresentDataList();

// Decks
Rows<AppDbTable::AppUserCharaData> GetCurrentDeckData();
Rows<AppDbTable::AppUserCharaData> GetUserCharaDataListByDeckIndex(int index);

/// Copies of one deck's slots, freshly calculated; null if it has none.
Rows<AppDbTable::AppUserDeckSetData> GetUserDeckSetDataList(int deck_idx);
bool IsSetSupportCardInDeck(int64_t user_support_card_id);
bool IsSetSupportCardInDeck(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& support_card);

// Cards among those that are loaded. A list is null if nothing matches.
std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t user_support_card_id);
Rows<AppDbTable::AppUserSupportCardData> GetUserSupportCardDataList(int support_card_id);
Rows<AppDbTable::AppUserSupportCardData> GetUserSupportCardDataList(
    const Rows<AppDbTable::AppUserSupportCardData>& list, int support_card_id);

// The most advanced copy of a card other than the row `id`, if that was limit-broken or strengthened at all
std::shared_ptr<AppDbTable::AppUserSupportCardData> GetOtherLimitBreakSupportCard(int support_card_id, int64_t id);
std::shared_ptr<AppDbTable::AppUserSupportCardData> GetOtherStrengthSupportCardList(int support_card_id, int64_t id);

/// Whether the player has more than `excess` cards over the limit.
bool IsOverMaxSupportCard(int excess);
bool IsOverMaxSupportCardForGacha();
bool CanExpandMaxMemory();
bool IsSetSupportCardFavorite(const std::shared_ptr<AppDbTable::AppUserSupportCardData>& support_card);
bool IsSetSupportCardFavorite(int favorite_flg);

// What a sale should warn of; null if there is none.
Rows<AppSupportCardDetailData> GetRareSupportCardList(const Rows<AppSupportCardDetailData>& support_card_list,
                                                      AppMenuConst::eRarity rarity);
Rows<AppSupportCardDetailData> GetLimitBreakSupportCardList(const Rows<AppSupportCardDetailData>& support_card_list);
Rows<AppSupportCardDetailData> GetStrengthSupportCardList(const Rows<AppSupportCardDetailData>& support_card_list);

AppUserDataUtil::AppSellData GetSellInfo(const Rows<AppSupportCardDetailData>& support_card_list);
std::shared_ptr<AppDbTable::AppUserSupportCardData> ConvertUserSupportCardData(
    const AppSupportCardDetailData& detail_data);

// Whether the player's rank opens a mode. If not, `is_err_window` shows a box that names the rank needed.
bool IsUnlockFreeMatch(bool is_err_window, AppMessageBoxButton::OnSelect on_end = {});
bool IsUnlockRankStadium(bool is_err_window, AppMessageBoxButton::OnSelect on_end = {});
bool IsUnlockConvention(bool is_err_window, AppMessageBoxButton::OnSelect on_end = {});

} // namespace AppUserDataHelper
