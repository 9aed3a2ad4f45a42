#pragma once

#include <tuple>

#include "storage/rows/UserRows.h"

/// One player's user tables in memory. A table that is null is not loaded.
///
/// The rows belong to the container: replacing or clearing a table disposes them, so screens read them again after a
/// server reply.
class AppUserDataContainerBase : public vqBase {
public:
    void Dispose() override;

    template <class Row>
    Rows<Row> GetTable() const {
        return std::get<Rows<Row>>(m_tables);
    }

    std::shared_ptr<AppDbTable::AppUserData> GetUserData() const { return m_user_data; }
    auto GetUserCharaDataList() const { return GetTable<AppDbTable::AppUserCharaData>(); }
    auto GetUserSupportCardDataList() const { return GetTable<AppDbTable::AppUserSupportCardData>(); }
    auto GetUserDeckDataList() const { return GetTable<AppDbTable::AppUserDeckData>(); }
    auto GetUserDeckSetDataList() const { return GetTable<AppDbTable::AppUserDeckSetData>(); }
    auto GetUserItemDataList() const { return GetTable<AppDbTable::AppUserItemData>(); }
    auto GetUserFollowDataList() const { return GetTable<AppDbTable::AppUserFollowData>(); }
    auto GetUserPresentDataList() const { return GetTable<AppDbTable::AppUserPresentData>(); }
    auto GetUserMissionDataList() const { return GetTable<AppDbTable::AppUserMissionData>(); }
    auto GetUserTutorialProgDataList() const { return GetTable<AppDbTable::AppUserTutorialProgData>(); }
    auto GetUserChampionshipDataList() const { return GetTable<AppDbTable::AppUserChampionshipData>(); }
    auto GetUserRankstadiumDataList() const { return GetTable<AppDbTable::AppUserRankstadiumData>(); }
    auto GetUserRanknameDataList() const { return GetTable<AppDbTable::AppUserRanknameData>(); }
    auto GetUserCompeDataList() const { return GetTable<AppDbTable::AppUserCompeData>(); }
    auto GetUserCompeRegDataList() const { return GetTable<AppDbTable::AppUserCompeRegData>(); }

    // By row id; null if there is no such row.
    std::shared_ptr<AppDbTable::AppUserCharaData> GetUserCharaData(int64_t search_id) const;
    std::shared_ptr<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(int64_t search_id) const;
    std::shared_ptr<AppDbTable::AppUserDeckSetData> GetUserDeckSetData(int64_t search_id) const;

    /// One entry for each id, or none at all if the cards are not loaded.
    Rows<AppDbTable::AppUserSupportCardData> GetUserSupportCardData(const std::vector<int64_t>& search_ids) const;

    /// In the order of the deck's slots; null if it has no characters.
    Rows<AppDbTable::AppUserCharaData> GetUserCharaDataListByDeckIndex(int deck_idx) const;

    /// Those that have not expired. Never null.
    Rows<AppDbTable::AppUserPresentData> GetReceivableUserPresentDataList() const;

    void ClearUserData() { DisposeAndDrop(m_user_data); }

protected:
    template <class Row>
    void SetTable(const Rows<Row>& rows) {
        ClearTable<Row>();
        std::get<Rows<Row>>(m_tables) = rows;
    }

    template <class Row>
    void ClearTable() {
        DisposeAll(std::get<Rows<Row>>(m_tables));
    }

    void ClearAllTables();

    std::shared_ptr<AppDbTable::AppUserData> m_user_data;

private:
    std::tuple<Rows<AppDbTable::AppUserCharaData>, Rows<AppDbTable::AppUserSupportCardData>,
               Rows<AppDbTable::AppUserDeckData>, Rows<AppDbTable::AppUserDeckSetData>,
               Rows<AppDbTable::AppUserItemData>, Rows<AppDbTable::AppUserFollowData>,
               Rows<AppDbTable::AppUserPresentData>, Rows<AppDbTable::AppUserMissionData>,
               Rows<AppDbTable::AppUserTutorialProgData>, Rows<AppDbTable::AppUserChampionshipData>,
               Rows<AppDbTable::AppUserRankstadiumData>, Rows<AppDbTable::AppUserRanknameData>,
               Rows<AppDbTable::AppUserCompeData>, Rows<AppDbTable::AppUserCompeRegData>>
        m_tables;
};
