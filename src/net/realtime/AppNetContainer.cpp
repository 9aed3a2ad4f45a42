#include "net/realtime/AppNetContainer.h"

#include "base/Singleton.h"
#include "engine/Clock.h"

namespace {

int64_t GetClientTicks() {
    return TimeSpan::FromSeconds(Clock::GetPreciseRealTime()).Ticks();
}

} // namespace

AppNetContainer& AppNetContainer::GetInstance() {
    return Singleton<AppNetContainer>::Get();
}

void AppNetContainer::SetSnapshotServerTime(int64_t ticks) {
    m_snapshot_server_time = ticks;
    SetSnapshotClientTime();
}

void AppNetContainer::SetSnapshotClientTime() {
    m_snapshot_client_time = GetClientTicks();
}

int64_t AppNetContainer::GetPresumedServerTickTime(bool is_local_time) const {
    return m_snapshot_server_time + (GetClientTicks() - m_snapshot_client_time) + (is_local_time ? UTC_OFFSET : 0);
}
