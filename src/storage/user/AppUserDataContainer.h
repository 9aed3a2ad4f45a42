#pragma once

#include <string>
#include <vector>

#include "storage/user/AppUserDataContainerBase.h"

class AppUserSummaryData;

/// The signed-in player's tables, read from "user_data.db". Loading always replaces; screens go through
/// AppUserDataHelper, which loads only what is missing.
class AppUserDataContainer : public AppUserDataContainerBase {
public:
    static AppUserDataContainer& GetInstance();
    void Dispose() override;

    /// Brings the loaded tables up to date after a server reply has changed those named.
    static void ReloadChangedTables(const std::vector<std::string>& change_list);

    /// The first half of that. Characters, cards and deck slots depend on each other, so it only sets `is_calculate`
    /// for them.
    static void ReloadUserData(const std::vector<std::string>& change_list, bool& is_calculate);

    // What isn't attached or calculated here, a row reads when it is first asked.
    void LoadUserData(bool is_cache_master_data);
    void LoadUserCharaDataList(bool is_cache_master_data, bool is_calculate);
    void LoadUserSupportCardDataList(bool is_cache_master_data, bool is_calculate);

    /// Calculating needs the characters and the cards, and loads them if they are missing.
    void LoadUserDeckSetDataList(bool is_calculate);
    void LoadUserItemDataList(bool is_cache_master);
    void LoadUserPresentDataList();
    void LoadUserDeckDataList();
    void LoadUserFollowDataList();
    void LoadUserMissionDataList();
    void LoadUserTutorialProgDataList();
    void LoadUserChampionshipDataList();
    void LoadUserRankstadiumDataList();
    void LoadUserRanknameDataList();
    void LoadUserCompeDataList();
    void LoadUserCompeRegDataList();

    /// All but the player's own row.
    void UnloadAll() { ClearAllTables(); }
    void UnloadUserData() { ClearUserData(); }
    void UnloadUserCharaDataList() { ClearTable<AppDbTable::AppUserCharaData>(); }
    void UnloadUserSupportCardDataList() { ClearTable<AppDbTable::AppUserSupportCardData>(); }
    void UnloadUserDeckDataList() { ClearTable<AppDbTable::AppUserDeckData>(); }
    void UnloadUserDeckSetDataList() { ClearTable<AppDbTable::AppUserDeckSetData>(); }
    void UnloadUserItemDataList() { ClearTable<AppDbTable::AppUserItemData>(); }
    void UnloadUserFollowDataList() { ClearTable<AppDbTable::AppUserFollowData>(); }
    void UnloadUserPresentDataList() { ClearTable<AppDbTable::AppUserPresentData>(); }
    void UnloadUserMissionDataList() { ClearTable<AppDbTable::AppUserMissionData>(); }
    void UnloadUserTutorialProgDataList() { ClearTable<AppDbTable::AppUserTutorialProgData>(); }
    void UnloadUserChampionshipDataList() { ClearTable<AppDbTable::AppUserChampionshipData>(); }
    void UnloadUserRankstadiumDataList() { ClearTable<AppDbTable::AppUserRankstadiumData>(); }
    void UnloadUserRanknameDataList() { ClearTable<AppDbTable::AppUserRanknameData>(); }
    void UnloadUserCompeDataList() { ClearTable<AppDbTable::AppUserCompeData>(); }
    void UnloadUserCompeRegDataList() { ClearTable<AppDbTable::AppUserCompeRegData>(); }

    /// Takes over the summaries of a battle's members.
    void SetBtlMemberSummaryDataList(const Rows<AppUserSummaryData>& summary_data_list);
    void ClearBtlMemberSummaryDataList();

private:
    template <class Row>
    Rows<Row> LoadTable();

    Rows<AppUserSummaryData> m_btl_member_summary_data_list;
};
