#include "battle/flow/sections/AppBattleSectionNet.h"

#include <algorithm>

#include "base/DateTime.h"
#include "battle/core/AppBattleManager.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "schema/realtime/AppNetBitConverter.h"

namespace AppBattleSectionNet {

bool IsActivated() {
    return AppNetContainerStatusManager::Instance().IsActivateNet();
}

bool IsHost() {
    return IsActivated() && AppNetContainerStatusManager::Instance().IsHost();
}

int64_t GetNowTicks() {
    return IsActivated() ? AppNetContainer::GetInstance().GetPresumedServerTickTime(false) : Clock::GetUtcNow().Ticks();
}

void DecideStartTime(int64_t delay) {
    AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
    const int64_t start = GetNowTicks() + delay;
    if (IsHost()) {
        Bytes data(sizeof(int64_t), '\0');
        AppNetBitConverter::SetBytes(data, 0, start);
        network.SendKeyValue(-1, std::string(AppBattleNetworkManager::KEY_START_TIME), data);
        network.SetBattleStartTime(start);
    } else if (AppBattleManager::IsAudienceMode()) {
        network.SetBattleStartTime(start);
    }
}

bool IsStartTimeReached() {
    const int64_t start = AppBattleNetworkManager::GetInstance().GetBattleStartTime();
    return start > 0 && start <= GetNowTicks();
}

bool IsHostWithoutStartTime() {
    return IsHost() && AppBattleNetworkManager::GetInstance().GetBattleStartTime() <= 0;
}

void NoteOpeningBegun() {
    AppBattleNetworkManager::GetInstance().SetOpeningFrame(Clock::GetFrameCount());
}

int64_t GetFightStartTicks() {
    const int64_t now = GetNowTicks();
    const AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
    const int64_t agreed = network.GetBattleStartTime();
    const int opening = network.GetOpeningFrame();
    if (agreed <= 0 || opening < 0) return now;
    const int64_t played =
        int64_t{Clock::GetFrameCount() - opening} * TimeSpan::TICKS_PER_SECOND / Clock::STEPS_PER_SECOND;
    const auto held_most = static_cast<int64_t>(OPENING_HELD_MOST_SECONDS * TimeSpan::TICKS_PER_SECOND);
    return now - std::clamp(now - (agreed + played), int64_t{0}, held_most);
}

} // namespace AppBattleSectionNet
