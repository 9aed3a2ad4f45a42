#pragma once

#include "storage/user/AppUserDataContainerBase.h"
#include "storage/user/AppUserSummaryData.h"

/// Another player's profile, decks, characters and cards, from a server reply. Its rows have no calculated values.
class AppOtherUserDataContainer : public AppUserDataContainerBase {
public:
    void Dispose() override;
    void InnerClear() { ClearUserSummaryData(); }

    const std::shared_ptr<AppUserSummaryData>& GetUserSummaryData() const { return m_user_summary_data; }
    void ClearUserSummaryData() { DisposeAndDrop(m_user_summary_data); }

    /// From a player-detail reply or its "result". A table without rows stays as it was.
    void DeserializeForUserDetail(const Json& data);
    void InnerDeserializeFrom(const Json& table_data);

private:
    std::shared_ptr<AppUserSummaryData> m_user_summary_data;
};
