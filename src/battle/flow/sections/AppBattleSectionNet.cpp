/*
 * Agrees the start of a networked battle and works out when this game's own fight begins on the
 * server's clock. The state is kept in the network manager: the start time, and a record of the
 * opening with its first frame, the hold measured so far and a joined fight. NoteOpeningBegun has
 * to run before a hold can be measured, and JoinOthersFight has to succeed before
 * GetFightStartTicks can answer with the others' start. StartFightClock then hands that answer to
 * the battle clock.
 */
#include "battle/flow/sections/AppBattleSectionNet.h"

#include <algorithm>

#include "base/DateTime.h"
#include "battle/core/AppBattleManager.h"
#include "battle/core/AppBattleTime.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetContainerStatusManager.h"
#include "schema/realtime/AppNetBitConverter.h"

namespace AppBattleSectionNet {

namespace {

int64_t ToTicks(double seconds) {
    return static_cast<int64_t>(seconds * TimeSpan::TICKS_PER_SECOND);
}

} // namespace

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
        // The second value, start less the delay, is the moment of the decision itself.
        network.SetBattleStartTime(start, start - delay);
    } else if (AppBattleManager::IsAudienceMode()) {
        network.SetBattleStartTime(start, start - delay);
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
    AppBattleNetworkManager::GetInstance().GetOpening().frame = Clock::GetFrameCount();
}

std::optional<int64_t> FindOpeningHeldTicks() {
    const AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
    const int64_t agreed = network.GetBattleStartTime();
    const AppBattleNetworkManager::stOpening& opening = network.GetOpening();
    // Without an agreed start or a noted first frame there is nothing to measure from, which is
    // not the same as a hold of 0.
    if (agreed <= 0 || opening.frame < 0) return std::nullopt;
    const int64_t counted_from = std::max(agreed, opening.heard);
    // Multiplying before dividing keeps the part of a second that the frames make up. With the
    // start agreed for 100 s, heard at 98 s, 2 s of steps played and the time now 103 s, the hold
    // is 103 - (100 + 2) = 1 s.
    const int64_t played =
        int64_t{Clock::GetFrameCount() - opening.frame} * TimeSpan::TICKS_PER_SECOND / Clock::STEPS_PER_SECOND;
    return std::max(GetNowTicks() - (counted_from + played), int64_t{0});
}

bool HasHeardWhatWaited() {
    const AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
    // Without a connection nothing waits on a socket for the game: what it has heard is all there is.
    return network.GetOpening().held_frame >= 0 &&
           (!AppNetContainer::GetInstance().GetClientConnection().IsOpen() ||
            network.GetDatagramsCaughtUpRead() > network.GetOpening().caught_up_when_held);
}

bool JoinOthersFight() {
    AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
    AppBattleNetworkManager::stOpening& opening = network.GetOpening();
    const std::optional<int64_t> held = FindOpeningHeldTicks();
    if (!held || *held < ToTicks(OPENING_BEHIND_JOINS_SECONDS)) {
        opening.held_frame = -1;
        return false;
    }
    // A game already behind may be held again: what waited for it then is heard anew.
    if (opening.held_frame < 0 || *held - opening.held_ticks > ToTicks(OPENING_BEHIND_JOINS_SECONDS)) {
        opening.held_frame = Clock::GetFrameCount();
        opening.caught_up_when_held = AppNetContainer::GetInstance().GetClientConnection().GetDatagramsCaughtUp();
    }
    // Renewed on each call, so the test above sees only the growth since the last one: a hold that
    // stays at 1 s keeps its wait, while a jump from 1 s to 1.5 s starts it again.
    opening.held_ticks = *held;
    if (!HasHeardWhatWaited()) return false;
    const std::optional<int64_t> began = network.FindOthersFightBegan();
    if (!began) return false;
    const int64_t now = GetNowTicks();
    // Held for 2 s with the others' fight begun 3 s ago, this game starts its own 2 s ago; a start
    // told as later than now becomes now.
    opening.joined_fight = std::clamp(*began, now - std::min(*held, ToTicks(HOLD_TAKEN_BACK_MOST_SECONDS)), now);
    return true;
}

int64_t GetFightStartTicks() {
    const AppBattleNetworkManager& network = AppBattleNetworkManager::GetInstance();
    if (network.GetBattleStartTime() > 0 && network.GetOpening().joined_fight > 0) {
        return network.GetOpening().joined_fight;
    }
    const int64_t held = FindOpeningHeldTicks().value_or(0);
    return GetNowTicks() - std::min(held, ToTicks(HOLD_TAKEN_BACK_MOST_SECONDS));
}

void StartFightClock(AppBattleTime& clock) {
    clock.SetStartServerTime(GetFightStartTicks());
    clock.SetUpdate(true);
    clock.Execution();
}

} // namespace AppBattleSectionNet
