/*
 * Sorts and filters the player's characters, support cards and missions for menus, and answers
 * small lookups on user and master rows. The sorts for characters and cards choose a key by
 * condition and hand it to `SortBy`, which compares with `GetSortValue` and settles ties with
 * `GetLastKeys`. The filters work on a copy and leave the given rows alone. Lookups that find
 * nothing answer with an empty value, zero, false, a `None` type or, for a stage, -1.
 */
#include "app/helper/MenuLists.h"

#include <algorithm>
#include <compare>
#include <limits>
#include <map>
#include <tuple>

#include "base/Enum.h"
#include "base/Format.h"
#include "framework/util/vqRandom.h"
#include "net/http/requests/MissionRequests.h"
#include "storage/AppItemData.h"
#include "storage/AppLocalize.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/master/AppMasterCharaDataHelper.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/GeneralRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/UserRows.h"
#include "storage/user/AppUserDataHelper.h"

namespace AppMenuHelper {
namespace {

using namespace AppDbTable;
using AppDataConst::eRarity;
using AppMenuConst::eConditionType;
using AppMenuConst::eSortType;
using WorksById = std::map<int, std::shared_ptr<AppMasterWorksData>>;

constexpr int TEXT_DEFAULT_DECK_NAME = 2214;
constexpr int WORDS_IN_A_TITLE = 3;

int Sign(std::strong_ordering order, eSortType sort_type = eSortType::Up) {
    // Each comparison is 1 or 0, so the difference is 1, 0 or -1. `Down` swaps the sides and
    // leaves a tie at 0.
    const int sign = (order > 0) - (order < 0);
    return sort_type == eSortType::Down ? -sign : sign;
}

/// The lower goes first. What has no works row, or no master at all, goes after all that have.
template <class Master>
std::tuple<int64_t, int64_t> GetLastKeys(const Master* master, const WorksById& all_works) {
    constexpr int64_t LAST = std::numeric_limits<int64_t>::max();
    if (!master) return {LAST, LAST};

    const auto works = all_works.find(master->works_id);
    // The id is negated so that the higher one goes first: 12 and 7 become -12 and -7. Widening it
    // beforehand keeps the negation from overflowing. A master without a works row gets `LAST`
    // only as its first key, which still puts it ahead of a missing master.
    return {works != all_works.end() ? works->second->priority : LAST, -int64_t{master->id}};
}

const AppMasterCharaData* GetMaster(AppUserCharaData& chara) {
    return chara.GetCharaMaster().get();
}

const AppMasterSupportCardData* GetMaster(AppUserSupportCardData& card) {
    return card.GetSupportCardMaster().get();
}

int GetRarityNum(AppUserSupportCardData& card) {
    // A card without a master ranks with the lowest rarity.
    return GetMaster(card) ? ConvRarityTypeToNum(static_cast<eRarity>(GetMaster(card)->rarity)) : 0;
}

/// Rows that tie on the key and on their masters stay in their order.
template <class Row, class Key>
void SortBy(std::vector<std::shared_ptr<Row>>& list, eSortType sort_type, Key key) {
    // The works are fetched once for the whole sort, not for each comparison.
    const WorksById& works = AppMasterWorksDataHelper::GetDic();
    std::ranges::stable_sort(list, [&](const auto& a, const auto& b) {
        // `invoke` lets the key be a member pointer, a function or a lambda. Both rows are
        // dereferenced, so the list must hold no null.
        const int order = GetSortValue(std::invoke(key, *a), std::invoke(key, *b), sort_type);
        // The direction affects only the key. With `Down`, rows of equal level still go by
        // ascending works priority and then by descending id.
        return order != 0 ? order < 0 : GetLastKeys(GetMaster(*a), works) < GetLastKeys(GetMaster(*b), works);
    });
}

/// The conditions that characters and cards have in common.
template <class Row>
void SortByOwnValue(std::vector<std::shared_ptr<Row>>& list, eSortType sort_type, eConditionType condition_type) {
    switch (condition_type) {
        case eConditionType::Get: return SortBy(list, sort_type, &Row::insert_date);
        case eConditionType::Level: return SortBy(list, sort_type, &Row::level);
        case eConditionType::Attack: return SortBy(list, sort_type, &Row::m_btl_attack);
        case eConditionType::Defence: return SortBy(list, sort_type, &Row::m_btl_defence);
        default: return;
    }
}

const AppMasterCharaData* FindOwnedCharaMaster(int chara_id) {
    for (const auto& chara : AppUserDataHelper::GetUserCharaDataList()) {
        // The first row with this id decides, even if its master is null.
        if (chara && chara->chara_id == chara_id) return GetMaster(*chara);
    }
    return nullptr;
}

} // namespace

void SortCharacterDataList(CharacterList& list, eSortType sort_type, eConditionType condition_type) {
    if (condition_type == eConditionType::Works) {
        // A constant key makes every pair a tie, so the works priority and the id alone set the
        // order and `sort_type` has no effect.
        SortBy(list, sort_type, [](const AppUserCharaData&) { return 0; });
    } else {
        SortByOwnValue(list, sort_type, condition_type);
    }
}

void SortSupportCardDataList(SupportCardList& list, eSortType sort_type, eConditionType condition_type) {
    if (condition_type == eConditionType::Rare) {
        SortBy(list, sort_type, GetRarityNum);
    } else if (condition_type == eConditionType::LimitBreak) {
        // Of two copies of a card with as many limit breaks, the higher level goes first.
        std::ranges::stable_sort(list, std::greater(), &AppUserSupportCardData::level);
        // The main order has to be sorted last. `SortBy` is stable, so the order by level survives
        // where limit breaks, works and id all tie.
        SortBy(list, sort_type, &AppUserSupportCardData::lb_num);
    } else {
        SortByOwnValue(list, sort_type, condition_type);
    }
}

void SortMissionAcheivementList(std::vector<std::shared_ptr<AppUserMissionSummaryData>>& list) {
    std::ranges::stable_sort(list, {}, [](const auto& mission) {
        // False sorts before true, so the test is for not being cleared.
        return std::pair(mission->m_mission_state != AppDataConst::eMissionState::Cleared, mission->m_mission_id);
    });
}

int GetSortValue(int a, int b, eSortType sort_type) {
    // 3 and 5 give -1 with `Up` and 1 with `Down`.
    return Sign(a <=> b, sort_type);
}

int GetSortValue(std::string_view a, std::string_view b, eSortType sort_type) {
    // Texts are compared character by character, so "10" goes before "9". Dates sort by time only
    // if their fields have a fixed width.
    return Sign(a <=> b, sort_type);
}

int SortLastCharaMaster(const AppMasterCharaData& a, const AppMasterCharaData& b) {
    const WorksById& works = AppMasterWorksDataHelper::GetDic();
    // There is no direction here. At equal priority, ids 5 and 8 give 1, because the higher id
    // goes first.
    return Sign(GetLastKeys(&a, works) <=> GetLastKeys(&b, works));
}

int SortLastSupportCardMaster(const AppMasterSupportCardData& a, const AppMasterSupportCardData& b) {
    const WorksById& works = AppMasterWorksDataHelper::GetDic();
    return Sign(GetLastKeys(&a, works) <=> GetLastKeys(&b, works));
}

CharacterList GetFilterCharacterList(const Rows<AppUserCharaData>& data_list, int /*filter_flag*/) {
    return data_list.ToVector();
}

SupportCardList GetFilterSupportCardList(const Rows<AppUserSupportCardData>& data_list, int filter_flag, int works_id) {
    const auto is_left_out = [&](const std::shared_ptr<AppUserSupportCardData>& card) {
        const AppMasterSupportCardData* master = GetMaster(*card);
        // Without a master, neither works nor rarity is known. Such a card passes when all works
        // are wanted, whatever the flag says, and is left out when one is asked for.
        if (!master) return works_id != 0;
        if (works_id != 0 && master->works_id != works_id) return true;

        const auto rarity = static_cast<eRarity>(master->rarity);
        // `ConvRarityTypeToNum` gives 0 for unknown codes too. Without this check they would be
        // left out along with N.
        const bool has_bit = rarity == eRarity::N || rarity == eRarity::R || rarity == eRarity::SR;
        // A set bit hides its rarity. Flag 5 is binary 101: shifted by 0 for N or by 2 for SR its
        // lowest bit is 1, so both go, and shifted by 1 for R it is 0, so R stays.
        return has_bit && (filter_flag >> ConvRarityTypeToNum(rarity) & 1) != 0;
    };

    SupportCardList cards = data_list.ToVector();
    std::erase_if(cards, is_left_out);
    return cards;
}

int ConvRarityTypeToNum(eRarity rarity) {
    switch (rarity) {
        case eRarity::R: return 1;
        case eRarity::SR: return 2;
        case eRarity::SSR: return 3;
        default: return 0;
    }
}

int GetTotalRareMedal(const std::vector<std::shared_ptr<AppItemData>>& item_list) {
    int total = 0;
    for (const auto& item : item_list) {
        if (item && static_cast<AppDataConst::eItemKind>(item->GetItemKind()) == AppDataConst::eItemKind::RareMedal)
            total += item->GetItemAmount();
    }
    return total;
}

bool IsValidDeckData(const Rows<AppUserCharaData>& deck) {
    // The length is tested first because `first` needs that many elements. Slots beyond them are
    // not looked at.
    return deck.Length() >= AppMenuConst::TAG_CHARACTER_MAX &&
           std::ranges::all_of(deck.Span().first(AppMenuConst::TAG_CHARACTER_MAX),
                               [](const auto& chara) { return chara && chara->chara_id != 0; });
}

int GetRandomStageId(const Rows<AppMasterStageData>& master_stage_list) {
    std::vector<int> ids;
    for (const auto& stage : master_stage_list) {
        if (stage->list_enabled_flg > 0) ids.push_back(stage->id);
    }
    // The empty case comes first, as there would be no id to pick and the upper bound would be -1.
    return ids.empty() ? -1 : ids[vqRandom::vqEngineGenerator::Range(0, static_cast<int>(ids.size()) - 1)];
}

bool IsExistStageIdDb(int stage_id) {
    return AppLocalDbUtil::QueryData<AppMasterStageData>(AppMasterStageData::TABLE_NAME, stage_id) != nullptr;
}

AppDataConst::ePartnerType GetPartnerType(const AppMasterCharaData* master) {
    if (!master || master->partner_chara_id <= 0) return AppDataConst::ePartnerType::None;

    const auto partner = AppMasterCharaDataHelper::Get(master->partner_chara_id);
    if (!partner) return AppDataConst::ePartnerType::None;

    // The type is in the partner's row, not in that of `master`. It is read before `Delete`, so
    // the answer doesn't depend on what becomes of the row.
    const auto type = static_cast<AppDataConst::ePartnerType>(partner->partner_type);
    AppMasterCharaDataHelper::Delete(partner->id);
    return type;
}

std::optional<std::string> GetCharaNameOnUserData(int chara_id) {
    const AppMasterCharaData* master = FindOwnedCharaMaster(chara_id);
    // No value means that the character isn't owned or has no master. An empty name in the master
    // would still be a value.
    return master ? std::optional(master->name) : std::nullopt;
}

std::optional<std::string> GetCharaShortNameOnUserData(int chara_id) {
    const AppMasterCharaData* master = FindOwnedCharaMaster(chara_id);
    return master ? std::optional(master->short_name) : std::nullopt;
}

std::string GetUserDeckName(int deck_index, bool is_def) {
    for (const auto& deck : AppUserDataHelper::GetUserDeckDataList()) {
        // Decks are matched by their stored index, not by their place in the list. A row with an
        // empty name gives that empty name, not the default.
        if (deck->deck_idx == deck_index) return deck->deck_name;
    }
    // Indices start at 0 but the number put into the name starts at 1, so deck 0 gets 1.
    return is_def ? Format(AppLocalize::GetMsg(TEXT_DEFAULT_DECK_NAME), deck_index + 1) : "";
}

std::string CombineRankNameList(const Rows<AppMasterRanknameData>& rankname_list) {
    if (rankname_list.Length() != WORDS_IN_A_TITLE) return {};

    std::string title;
    for (const auto& word : rankname_list) {
        // The words are joined without spaces. A null one is skipped but has counted towards the
        // three.
        if (word) title += word->name;
    }
    return title;
}

std::string CombineRankName(int rankname_1, int rankname_2, int rankname_3) {
    const std::vector ids{rankname_1, rankname_2, rankname_3};
    // The words appear in the order in which the query returns them.
    return CombineRankNameList(
        AppLocalDbUtil::QueryDataList<AppMasterRanknameData>(AppMasterRanknameData::TABLE_NAME, ids));
}

int GetTotalGemValue() {
    const auto user = AppUserDataHelper::GetUserData();
    // Without user data the total is 0, the same as for a player who has no gems.
    return user ? user->free_gem_num + user->paid_gem_num : 0;
}

} // namespace AppMenuHelper
