#pragma once

#include <map>
#include <memory>

#include "base/Delegate.h"
#include "framework/vqBase.h"
#include "schema/AppDataConst.h"
#include "storage/rows/RowsFwd.h"

namespace AppDbTable {
class AppMasterMissionData;
class AppUserMissionData;
} // namespace AppDbTable

/// Counts the missions whose reward the player can collect, by kind, for the mission badges. Weekly and limited ones
/// count only while their master row lets them be collected, so it keeps those master rows.
class AppMenuMissionManager : public vqBase {
public:
    struct stCallback {
        Delegate<void()> on_update;
    };

    struct stMissionNumInfo {
        int main = 0;
        int weekly = 0;
        int limited = 0;
        int character = 0;

        int Total() const { return main + weekly + limited + character; }
        bool operator==(const stMissionNumInfo&) const = default;
    };

    static AppMenuMissionManager& GetInstance();
    void OnConstructed() override { Initialize(); }

    bool Initialize();
    bool ReInitialize();
    bool CreateLimitedMissionList();
    void DestroyLimitedMissionList() { m_limited_mission_master_list.reset(); }
    void Release();
    void Dispose() override { Release(); }

    stMissionNumInfo GetMissionNum();
    static bool HasMission(const AppDbTable::AppMasterMissionData* mission_master, AppDataConst::eMissionState state);

    /// After a reply that changed missions: counts again, sets the side menu's badge and tells the listener.
    void OnUpdateMission();
    void SetCallback(stCallback callback) { m_callback = std::move(callback); }

private:
    void TakeUserMissions();

    stCallback m_callback;
    Rows<AppDbTable::AppUserMissionData> m_user_mission_data_list;
    std::unique_ptr<std::map<int, std::shared_ptr<AppDbTable::AppMasterMissionData>>> m_limited_mission_master_list;
};
