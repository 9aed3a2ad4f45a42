#pragma once

#include <algorithm>
#include <deque>
#include <map>
#include <vector>

#include "storage/rows/Row.h"

/// Shares master rows by id and counts who holds them. The rows released last are kept for the next to ask.
template <class Row>
class AppMasterCacheBase {
public:
    explicit AppMasterCacheBase(size_t max) : m_max(max) {}
    virtual ~AppMasterCacheBase() = default;

    /// Each row that these give carries one reference for the caller.
    std::shared_ptr<Row> GetMaster(int id) { return id == 0 ? nullptr : GetMaster(std::vector{id})[0]; }

    /// An entry for each id, null where there is no row. All that are missing take one query.
    Rows<Row> GetMaster(const std::vector<int>& id_list) {
        std::vector<int> missing;
        for (const int id : id_list) {
            if (!m_entries.contains(id)) missing.push_back(id);
        }
        if (!missing.empty()) RegistCacheList(GetMasterDataList(missing));

        Rows<Row> rows(static_cast<int>(id_list.size()));
        std::ranges::transform(id_list, rows.begin(), [&](int id) { return Acquire(id); });
        return rows;
    }

    /// All rows that the cache has, by ascending id.
    Rows<Row> GetRegistAll() {
        std::vector<int> ids;
        for (const auto& [id, entry] : m_entries) ids.push_back(id);
        return GetMaster(ids);
    }

    std::map<int, std::shared_ptr<Row>> GetRegistAllDic() {
        std::map<int, std::shared_ptr<Row>> rows;
        for (const auto& row : GetRegistAll()) rows.emplace(row->id, row);
        return rows;
    }

    /// Takes over rows that nobody holds yet.
    void RegistCacheList(const Rows<Row>& list) {
        for (const auto& row : list) {
            if (row && !m_entries.try_emplace(row->id, stInfo{0, row}).second) row->Dispose();
        }
    }

    /// How many hold the row: 0 for one that nobody holds or the cache lacks.
    int GetReferenceCount(int id) const { return m_entries.contains(id) ? m_entries.at(id).count : 0; }

    /// These two give false for a row that nobody holds.
    bool AddReferenceCount(int id) { return IsHeld(id) && Acquire(id); }

    bool SubReferenceCount(int id) {
        if (!IsHeld(id)) return false;
        if (--m_entries[id].count == 0) m_log.push_back(id);
        if (m_log.size() > m_max) {
            m_entries.extract(m_log.front()).mapped().master_data->Dispose();
            m_log.pop_front();
        }
        return true;
    }

    /// Disposes every row, held or not.
    void ReleaseExe() {
        for (const auto& [id, entry] : m_entries) entry.master_data->Dispose();
        m_entries.clear();
        m_log.clear();
    }

protected:
    virtual Rows<Row> GetMasterDataList(const std::vector<int>& id_list) = 0;

private:
    struct stInfo {
        int count = 0;
        std::shared_ptr<Row> master_data;
    };

    bool IsHeld(int id) const { return m_entries.contains(id) && m_entries.at(id).count > 0; }

    std::shared_ptr<Row> Acquire(int id) {
        const auto entry = m_entries.find(id);
        if (entry == m_entries.end()) return nullptr;
        if (entry->second.count++ == 0) std::erase(m_log, id);
        return entry->second.master_data;
    }

    size_t m_max;
    std::map<int, stInfo> m_entries;
    std::deque<int> m_log; ///< The rows that were released, the oldest first.
};
