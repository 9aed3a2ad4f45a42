#pragma once

#include <chrono>
#include <cstddef>

/// Bounds what one member of a room makes the rooms pass on to the others: each word that they relay for it, and its
/// relayed bytes a second. A game's words are small and few: its largest is its decks' record, 2.3 KB, and its
/// busiest second, as it enters a room, passes on 11 KB; in a fight it passes on key values of a few dozen bytes. A
/// word past a bound is refused, and the member hears its failure; one that keeps on is one to drop, as no game is.
/// The others are never blamed: whatever one member sends, what it makes wait for them is what these bounds let by.
class RelayAllowance {
public:
    using Clock = std::chrono::steady_clock;

    /// The most bytes of one relayed word, seven times a game's largest.
    static constexpr size_t MOST_WORD_BYTES = 16 << 10;
    /// The relayed bytes of a member at once, six times a game's busiest second, and then so many more a second.
    static constexpr double BYTES_AT_ONCE = 64 << 10;
    static constexpr double BYTES_A_SECOND = 16 << 10;
    /// The words refused a member at once before it is dropped, and then so many more a minute.
    static constexpr double REFUSALS_AT_ONCE = 4;
    static constexpr double REFUSALS_A_MINUTE = 6;

    enum class Verdict {
        PASS,   ///< The rooms pass the word on.
        REFUSE, ///< The word is refused, and the member hears so.
        DROP,   ///< The member has kept on past the bounds, and goes.
    };

    /// Counts a word of so many bytes that the rooms would pass on for the member now.
    Verdict Take(size_t bytes, Clock::time_point now);

private:
    /// An allowance that comes back at a steady pace up to its whole.
    class Store {
    public:
        explicit Store(double whole) : m_left(whole) {}
        /// What is left now, having come back at so much a second since it was last taken from.
        double Left(double whole, double per_second, Clock::time_point now);
        void Take(double amount) { m_left -= amount; }

    private:
        double m_left;
        Clock::time_point m_since;
    };

    Store m_bytes{BYTES_AT_ONCE};
    Store m_refusals{REFUSALS_AT_ONCE};
};
