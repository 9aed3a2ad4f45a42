/*
 * Charges an amount to one refilling bucket, and each amount turned away costs one unit of a
 * second bucket, whose running short turns a refusal into a drop.
 */
#include "server/realtime/RelayAllowance.h"

#include <algorithm>

bool RelayAllowance::Bucket::TryTake(double amount, Clock::time_point now) {
    if (m_since != Clock::time_point()) {
        const double seconds = std::chrono::duration<double>(now - m_since).count();
        m_left = std::min(m_whole, m_left + std::max(seconds, 0.0) * m_per_second);
    }
    m_since = now;
    if (amount > m_left) return false;
    m_left -= amount;
    return true;
}

RelayAllowance::Verdict RelayAllowance::Take(double amount, Clock::time_point now) {
    // The size test comes first, so an oversized amount takes nothing from `m_passed`.
    if (amount <= m_most_at_a_time && m_passed.TryTake(amount, now)) return Verdict::PASS;
    return m_refusals.TryTake(1, now) ? Verdict::REFUSE : Verdict::DROP;
}
