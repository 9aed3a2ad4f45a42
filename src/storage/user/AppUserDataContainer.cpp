/*
 * Caches the player's own tables from the local database and refreshes them when told which tables
 * have changed. Each Load method replaces a cached table through LoadTable; some then attach
 * master rows, texts or battle values to the rows just stored. Deck slots depend on characters and
 * support cards, so those are loaded and calculated before the slots. ReloadChangedTables is the
 * entry for refreshes: it lets ReloadUserData renew the independent tables and then recalculates
 * the three dependent ones together.
 */
#include "storage/user/AppUserDataContainer.h"

#include <algorithm>
#include <set>

#include "base/Singleton.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/RewardRows.h"
#include "storage/rows/ShopRows.h"
#include "storage/user/AppUserDataUtil.h"
#include "storage/user/AppUserSummaryData.h"

using namespace AppDbTable;

namespace {

constexpr int OWN_ROW_ID = 1;

/// Calls `attach` with each row and the master row that `get_id` names, if there is one. It takes one query.
template <class Master, class Row, class GetId, class Attach>
void JoinMasters(const Rows<Row>& rows, GetId get_id, Attach attach) {
    // A set asks for each master once: rows with ids 5, 5 and 8 lead to a query for 5 and 8. Rows
    // whose master is not found are skipped without a call to `attach`.
    std::set<int> ids;
    // std::invoke lets callers pass a pointer to a column or method as well as a lambda. `get_id`
    // runs twice for each row and must give the same id both times.
    for (const auto& row : rows) ids.insert(std::invoke(get_id, *row));
    const Rows<Master> masters = AppLocalDbUtil::QueryDataList<Master>(Master::TABLE_NAME, ids);
    for (const auto& row : rows) {
        if (const auto master = FindRow(masters, &Master::id, std::invoke(get_id, *row)))
            std::invoke(attach, *row, *master);
    }
}

// Fetches the parameters of all characters in one query, keyed by character and level, then
// matches them by chara_id alone. This counts on one row per chara_id, since emplace keeps only
// the first level it is given.
void CalculateCharas(const Rows<AppUserCharaData>& charas) {
    std::map<int, int> levels;
    for (const auto& chara : charas) levels.emplace(chara->chara_id, chara->level);
    const auto params = AppLocalDbUtil::QueryCharaParamMasterData(levels);
    for (const auto& chara : charas) {
        if (const auto param = FindRow(params, &AppMasterCharaParamData::chara_id, chara->chara_id))
            AppUserDataUtil::CalculateUserCharaParam(chara, param.get());
    }
}

void CalculateCards(const Rows<AppUserSupportCardData>& cards) {
    JoinMasters<AppMasterGrowthCurveData>(
        FilterRows(cards, [](AppUserSupportCardData& card) { return card.GetSupportCardMaster() != nullptr; }),
        [](AppUserSupportCardData& card) { return card.GetSupportCardMaster()->growth_curve_id; },
        [](AppUserSupportCardData& card, const AppMasterGrowthCurveData& curve) {
            AppUserDataUtil::CalculateUserSupportCardParam(SharedFrom(&card), &curve);
        });
}

} // namespace

AppUserDataContainer& AppUserDataContainer::GetInstance() {
    return Singleton<AppUserDataContainer>::Get();
}

void AppUserDataContainer::Dispose() {
    ClearBtlMemberSummaryDataList();
    AppUserDataContainerBase::Dispose();
    // Comes last because it lets go of the instance, and the calls above still need its members.
    Singleton<AppUserDataContainer>::Drop();
}

// Stores the query result and hands back the cached rows. They are shared pointers, so whatever a
// caller attaches to them afterwards is seen by users of the cache too.
template <class Row>
Rows<Row> AppUserDataContainer::LoadTable() {
    SetTable(AppLocalDbUtil::QueryAll<Row>());
    return GetTable<Row>();
}

void AppUserDataContainer::ReloadChangedTables(const std::vector<std::string>& change_list) {
    bool is_calculate = false;
    ReloadUserData(change_list, is_calculate);
    if (!is_calculate) return;

    // One changed table of the three renews all that are cached, since a slot's values are built
    // from its character and cards. If only the character table changed, the slots still have to
    // be recalculated. Slots come last so that they read fresh values.
    AppUserDataContainer& cache = GetInstance();
    if (cache.GetUserCharaDataList()) cache.LoadUserCharaDataList(true, true);
    if (cache.GetUserSupportCardDataList()) cache.LoadUserSupportCardDataList(true, true);
    if (cache.GetUserDeckSetDataList()) cache.LoadUserDeckSetDataList(true);
}

// Renews only what has been loaded before, apart from the tutorial progress. `is_calculate` is set
// to true but never to false, so the caller has to start it at false.
void AppUserDataContainer::ReloadUserData(const std::vector<std::string>& change_list, bool& is_calculate) {
    AppUserDataContainer& cache = GetInstance();
    const auto has_changed = [&](std::string_view table) { return std::ranges::count(change_list, table) > 0; };
    // A null list was never loaded and so cannot be stale; it will be read when it is first
    // loaded.
    const auto is_stale = [&]<class Row>(const Rows<Row>& rows) { return rows && has_changed(Row::TABLE_NAME); };
    const auto reload_if_stale = [&]<class Row>(const Rows<Row>& rows) {
        if (is_stale(rows)) cache.LoadTable<Row>();
    };

    if (cache.GetUserData() && has_changed(AppTableNameDef::USER_DATA)) cache.LoadUserData(true);
    // Characters, cards and deck slots are only reported here, not reloaded, because their order
    // matters and ReloadChangedTables takes care of it.
    if (is_stale(cache.GetUserCharaDataList()) || is_stale(cache.GetUserSupportCardDataList()) ||
        is_stale(cache.GetUserDeckSetDataList()))
        is_calculate = true;
    // Presents need their own loader, as a plain LoadTable would leave their texts empty.
    if (is_stale(cache.GetUserPresentDataList())) cache.LoadUserPresentDataList();
    // Reloaded even if it was not cached, because the tutorial container has to receive the new
    // progress.
    if (has_changed(AppTableNameDef::USER_TUTORIAL_PROG)) {
        cache.LoadUserTutorialProgDataList();
        AppUserTutorialProgDataContainer::GetInstance().SetDeepCopyUserTutorialList(
            cache.GetUserTutorialProgDataList());
    }
    reload_if_stale(cache.GetUserDeckDataList());
    // Reloaded without master rows; an item reads its own when GetItemMaster is called.
    reload_if_stale(cache.GetUserItemDataList());
    reload_if_stale(cache.GetUserFollowDataList());
    reload_if_stale(cache.GetUserMissionDataList());
    reload_if_stale(cache.GetUserChampionshipDataList());
    reload_if_stale(cache.GetUserRankstadiumDataList());
    reload_if_stale(cache.GetUserRanknameDataList());
    reload_if_stale(cache.GetUserCompeDataList());
    reload_if_stale(cache.GetUserCompeRegDataList());
}

void AppUserDataContainer::LoadUserData(bool is_cache_master_data) {
    // Cleared before the query, so a failed read leaves no user data instead of outdated data.
    ClearUserData();
    m_user_data = AppLocalDbUtil::QueryData<AppUserData>(OWN_ROW_ID);
    if (m_user_data && is_cache_master_data) m_user_data->CacheRanknameMaster();
}

void AppUserDataContainer::LoadUserCharaDataList(bool is_cache_master_data, bool is_calculate) {
    const auto charas = LoadTable<AppUserCharaData>();
    // Gives every character its master in one query, where GetCharaMaster would read them one at a
    // time.
    if (is_cache_master_data)
        JoinMasters<AppMasterCharaData>(charas, &AppUserCharaData::chara_id, &AppUserCharaData::CacheCharaMaster);
    if (is_calculate) CalculateCharas(charas);
}

void AppUserDataContainer::LoadUserSupportCardDataList(bool is_cache_master_data, bool is_calculate) {
    const auto cards = LoadTable<AppUserSupportCardData>();
    if (is_cache_master_data) {
        JoinMasters<AppMasterSupportCardData>(cards, &AppUserSupportCardData::support_card_id,
                                              &AppUserSupportCardData::CacheSupportCardMaster);
    }
    if (is_calculate) CalculateCards(cards);
}

void AppUserDataContainer::LoadUserDeckSetDataList(bool is_calculate) {
    const auto slots = LoadTable<AppUserDeckSetData>();
    if (!is_calculate || slots.Length() == 0) return;

    // The slots need calculated characters and cards, so a missing list is loaded with
    // calculation. A list already cached is used as it stands, which is why ReloadChangedTables
    // renews both before it comes here.
    if (!GetUserCharaDataList()) LoadUserCharaDataList(true, true);
    if (!GetUserSupportCardDataList()) LoadUserSupportCardDataList(true, true);
    for (const auto& slot : slots) {
        AppUserDataUtil::CalculateUserDeckSetParam(slot, GetUserCharaData(slot->user_chara_id),
                                                   GetUserSupportCardData(slot->GetUserSupportCardIds()));
    }
}

void AppUserDataContainer::LoadUserItemDataList(bool is_cache_master) {
    const auto items = LoadTable<AppUserItemData>();
    if (is_cache_master)
        JoinMasters<AppMasterItemData>(items, &AppUserItemData::item_id, &AppUserItemData::CacheItemMaster);
}

// Fills the texts in two passes, split by present_tpl_id. For ids 0, 5 and 5, the first present
// shows its own title and message, and a single query for template 5 serves the other two. A
// present whose template is not found keeps the empty texts that PostQuery gave it.
void AppUserDataContainer::LoadUserPresentDataList() {
    const auto presents = LoadTable<AppUserPresentData>();
    for (const auto& present : presents) {
        if (present->present_tpl_id < 1) present->InitText(nullptr);
    }
    JoinMasters<AppMasterPresentTplData>(
        FilterRows(presents, [](const AppUserPresentData& present) { return present.present_tpl_id > 0; }),
        &AppUserPresentData::present_tpl_id,
        [](AppUserPresentData& present, const AppMasterPresentTplData& master) { present.InitText(&master); });
}

// From here to LoadUserCompeRegDataList the loaders just replace the cached rows, as nothing has
// to be joined or calculated for them.
void AppUserDataContainer::LoadUserDeckDataList() {
    LoadTable<AppUserDeckData>();
}

void AppUserDataContainer::LoadUserFollowDataList() {
    LoadTable<AppUserFollowData>();
}

void AppUserDataContainer::LoadUserMissionDataList() {
    LoadTable<AppUserMissionData>();
}

void AppUserDataContainer::LoadUserTutorialProgDataList() {
    LoadTable<AppUserTutorialProgData>();
}

void AppUserDataContainer::LoadUserChampionshipDataList() {
    LoadTable<AppUserChampionshipData>();
}

void AppUserDataContainer::LoadUserRankstadiumDataList() {
    LoadTable<AppUserRankstadiumData>();
}

void AppUserDataContainer::LoadUserRanknameDataList() {
    LoadTable<AppUserRanknameData>();
}

void AppUserDataContainer::LoadUserCompeDataList() {
    LoadTable<AppUserCompeData>();
}

void AppUserDataContainer::LoadUserCompeRegDataList() {
    LoadTable<AppUserCompeRegData>();
}

void AppUserDataContainer::SetBtlMemberSummaryDataList(const Rows<AppUserSummaryData>& summary_data_list) {
    // Given the list it already holds, clearing would dispose the very rows that are to be kept.
    if (summary_data_list == m_btl_member_summary_data_list) return;
    ClearBtlMemberSummaryDataList();
    // The container disposes these rows when the list is replaced or cleared, so the caller must
    // not count on them after that.
    m_btl_member_summary_data_list = summary_data_list;
}

void AppUserDataContainer::ClearBtlMemberSummaryDataList() {
    DisposeAll(m_btl_member_summary_data_list);
}
