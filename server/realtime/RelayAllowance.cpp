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

RelayAllowance::Verdict RelayAllowance::Take(size_t bytes, Clock::time_point now) {
    const double size = static_cast<double>(bytes);
    if (bytes <= MOST_WORD_BYTES && size <= m_bytes.Left(BYTES_AT_ONCE, BYTES_A_SECOND, now)) {
        m_bytes.Take(size);
        return Verdict::PASS;
    }
    if (m_refusals.Left(REFUSALS_AT_ONCE, REFUSALS_A_MINUTE / 60, now) < 1) return Verdict::DROP;
    m_refusals.Take(1);
    return Verdict::REFUSE;
}
