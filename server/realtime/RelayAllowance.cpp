#include "server/realtime/RelayAllowance.h"

#include <algorithm>

double RelayAllowance::Store::Left(double whole, double per_second, Clock::time_point now) {
    // The first look starts the clock: a new member has its whole allowance.
    if (m_since != Clock::time_point()) {
        const double seconds = std::chrono::duration<double>(now - m_since).count();
        m_left = std::min(whole, m_left + std::max(seconds, 0.0) * per_second);
    }
    m_since = now;
    return m_left;
}

RelayAllowance::Verdict RelayAllowance::Take(double amount, Clock::time_point now) {
    if (amount <= m_bounds.most_at_a_time && amount <= m_passed.Left(m_bounds.at_once, m_bounds.a_second, now)) {
        m_passed.Take(amount);
        return Verdict::PASS;
    }
    if (m_refusals.Left(m_bounds.refusals_at_once, m_bounds.refusals_a_minute / 60, now) < 1) return Verdict::DROP;
    m_refusals.Take(1);
    return Verdict::REFUSE;
}
