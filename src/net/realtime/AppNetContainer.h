#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "base/DateTime.h"
#include "base/Shared.h"

/// What the client knows of the servers: their clock, and the values that any reply may carry.
class AppNetContainer : public Shared {
public:
    static constexpr int64_t UTC_OFFSET = 9 * TimeSpan::TICKS_PER_HOUR;

    static AppNetContainer& GetInstance();

    /// Notes what the server's clock (UTC) showed just now.
    void SetSnapshotServerTime(int64_t ticks);
    void SetSnapshotClientTime();
    int64_t GetSnapshotServerTime() const { return m_snapshot_server_time; }

    /// The snapshot plus the real time since. The local form is the server's, Japan time.
    int64_t GetPresumedServerTickTime(bool is_local_time) const;
    DateTime GetPresumedServerTime(bool is_local_time) const {
        return DateTime(GetPresumedServerTickTime(is_local_time));
    }

    void SetMaintMsg(std::string message) { m_maint_msg = std::move(message); }
    const std::string& GetMaintMsg() const { return m_maint_msg; }

    /// The app's page in the store.
    void SetAppUrl(std::string url) { m_app_url = std::move(url); }
    const std::string& GetAppUrl() const { return m_app_url; }

private:
    std::atomic<int64_t> m_snapshot_server_time = 0;
    std::atomic<int64_t> m_snapshot_client_time = 0;
    std::string m_maint_msg;
    std::string m_app_url;
};
