/*
 * Counts misses in refilling allowances and starts a timed refusal when one runs out. `CountMiss`
 * charges the caller's connection, its account if it has one, and its address, while `MayTry` only
 * reads the same state. Account and address records live in the two maps and are created by their
 * first miss, so a caller without a record there is not refused on that ground. Each miss also
 * gives `SweepIdle` the chance to forget records that no longer matter.
 */
#include "server/realtime/RoomNumberGuard.h"

#include <algorithm>
#include <vector>

#include "base/Format.h"

namespace {

using Clock = RoomNumberGuard::Clock;

std::string Describe(std::string_view who, const RoomNumberGuard::Bound& bound) {
    return Format("{0} used up its {1} at once and {2} a minute", who, bound.at_once, bound.per_minute);
}

} // namespace

double RoomNumberGuard::Allowance::Left(const Bound& bound, Clock::time_point now) const {
    if (!m_left) return bound.at_once;
    const double minutes = std::chrono::duration<double, std::ratio<60>>(now - m_since).count();
    return std::min<double>(bound.at_once, *m_left + minutes * bound.per_minute);
}

bool RoomNumberGuard::Allowance::Take(const Bound& bound, Clock::time_point now) {
    // A miss of one whose refusal still runs, as that of an account that joins beside its refused address, neither
    // lengthens the refusal nor tells of it again.
    m_left = std::max(0.0, Left(bound, now) - 1);
    m_since = now;
    // Less than one whole miss left means used up. With 5 at once, five quick misses leave 4, 3,
    // 2, 1 and 0, so the fifth begins the refusal and returns true.
    if (*m_left >= 1 || IsRefused(now)) return false;
    m_refused_until = now + REFUSED_FOR;
    return true;
}

bool RoomNumberGuard::Allowance::IsIdle(const Bound& bound, Clock::time_point now) const {
    return !IsRefused(now) && Left(bound, now) >= bound.at_once;
}

bool RoomNumberGuard::MayTry(const Caller& caller, Clock::time_point now) const {
    if (caller.connection.IsRefused(now)) return false;
    if (caller.user_id != 0) {
        const auto account = m_accounts.find(caller.user_id);
        if (account != m_accounts.end() && account->second.allowance.IsRefused(now)) return false;
    }
    const auto address = m_addresses.find(caller.address);
    // The few-misses exception lifts only the address's refusal; a refused connection or account
    // has already returned false above.
    return address == m_addresses.end() || !address->second.IsRefused(now) || HasMissedOnlyAFew(caller.user_id, now);
}

std::optional<std::string> RoomNumberGuard::CountMiss(const Caller& caller, Clock::time_point now) {
    std::vector<std::string> refused;
    if (caller.connection.Take(CONNECTION, now))
        refused.push_back(Describe(Format("the connection {0}", caller.client_id), CONNECTION));
    if (caller.user_id != 0) {
        Account& account = m_accounts[caller.user_id];
        if (account.allowance.Take(ACCOUNT, now))
            refused.push_back(Describe(Format("the account {0}", caller.user_id), ACCOUNT));
        account.misses.push_back(now);
        // Only the newest five times are kept, so the front is the fifth latest miss, and
        // `HasMissedOnlyAFew` need compare only that one with the hour.
        if (std::ssize(account.misses) > FEW_MISSES) account.misses.pop_front();
    }
    auto address = m_addresses.find(caller.address);
    if (address == m_addresses.end()) address = m_addresses.emplace(std::string(caller.address), Allowance()).first;
    if (address->second.Take(ADDRESS, now))
        refused.push_back(Describe(Format("the address {0}", caller.address), ADDRESS));
    // The sweep may erase from both maps, so it follows the last use of their entries. Those just
    // charged are below their whole and survive it.
    SweepIdle(now);

    if (refused.empty()) return std::nullopt;
    std::string notice = "room numbers that name no room: ";
    for (size_t i = 0; i < refused.size(); ++i) notice += (i == 0 ? "" : "; ") + refused[i];
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(REFUSED_FOR).count();
    return notice + Format(", and each is refused every join by number for {0} s", seconds);
}

bool RoomNumberGuard::HasMissedOnlyAFew(int64_t user_id, Clock::time_point now) const {
    if (user_id == 0) return false;
    const auto account = m_accounts.find(user_id);
    if (account == m_accounts.end()) return true;
    const std::deque<Clock::time_point>& misses = account->second.misses;
    return std::ssize(misses) < FEW_MISSES || now - misses.front() > FEW_MISSES_WITHIN;
}

void RoomNumberGuard::SweepIdle(Clock::time_point now) {
    // Those that missed lately are kept however many they are, so the next sweep waits until they have doubled.
    if (m_accounts.size() + m_addresses.size() <= m_sweep_at) return;
    std::erase_if(m_accounts, [now](const auto& each) {
        const Account& account = each.second;
        return account.allowance.IsIdle(ACCOUNT, now) &&
               (account.misses.empty() || now - account.misses.back() > FEW_MISSES_WITHIN);
    });
    std::erase_if(m_addresses, [now](const auto& each) { return each.second.IsIdle(ADDRESS, now); });
    // If 3,000 records remain, the next sweep comes above 6,000; if 1,000 remain, the floor of
    // 4,096 holds.
    m_sweep_at = std::max(KEPT_BEFORE_SWEEP, 2 * (m_accounts.size() + m_addresses.size()));
}
