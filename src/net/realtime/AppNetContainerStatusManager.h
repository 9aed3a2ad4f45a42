#pragma once

#include "base/Singleton.h"

/// What the client knows of the servers' state.
class AppNetContainerStatusManager {
public:
    static AppNetContainerStatusManager& GetInstance() { return Singleton<AppNetContainerStatusManager>::Get(); }

    /// Set when a server has answered that it is in maintenance, until the player has been told.
    bool IsMaintenance() const { return m_is_maintenance; }
    void SetMaintenance(bool is_maintenance) { m_is_maintenance = is_maintenance; }

private:
    bool m_is_maintenance = false;
};
