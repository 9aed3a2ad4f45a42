#pragma once

#include <chrono>
#include <cstddef>

/// Bounds what one member of a room makes the rooms pass on to the others: each word that they relay for it, and its
/// relayed bytes a second, or its frames a second. A game's words are small and few: its largest is its decks' record,
/// 2.3 KB, and its busiest second, as it enters a room, passes on 11 KB; in a fight it passes on key values of a few
/// dozen bytes. Its frames come one a step, 31 a second at most and 4 in a tenth of one. Past a bound a word is
/// refused, and the member hears its failure, and a frame is lost, as a datagram may be; a member that keeps on is one
/// to drop, as no game is. The others are never blamed: whatever one member sends, what it makes wait for them is what
/// these bounds let by.
class RelayAllowance {
public:
    using Clock = std::chrono::steady_clock;

    /// What one member may have passed on, in bytes or in frames, and how often it may be refused before it goes.
    struct Bounds {
        /// The most of one word, or one frame.
        double most_at_a_time;
        /// The most at once, and then so much more a second.
        double at_once;
        double a_second;
        /// The words or frames refused at once before the member is dropped, and then so many more a minute.
        double refusals_at_once;
        double refusals_a_minute;
    };

    /// A member's relayed words, in bytes: one word of seven times a game's largest, six times a game's busiest second
    /// at once and then 16 KB a second, and 4 words refused at once and then 6 a minute.
    static constexpr Bounds WORDS{16 << 10, 64 << 10, 16 << 10, 4, 6};
    /// A member's frames, heart beats among them: twice a game's rate, with three seconds of a game's frames at once,
    /// and as many refused at once as a game sends in half a minute, then one a second. A program that sends them as
    /// fast as it can goes within a few milliseconds, one that sends four times a game's rate within 17 s.
    static constexpr Bounds FRAMES{1, 90, 60, 900, 60};

    enum class Verdict {
        PASS,   ///< The rooms pass the word or frame on.
        REFUSE, ///< The word is refused, and the member hears so; the frame is lost.
        DROP,   ///< The member has kept on past the bounds, and goes.
    };

    explicit RelayAllowance(const Bounds& bounds = WORDS)
        : m_most_at_a_time(bounds.most_at_a_time),
          m_passed(bounds.at_once, bounds.a_second),
          m_refusals(bounds.refusals_at_once, bounds.refusals_a_minute / 60) {}

    /// Counts so much, bytes of a word or a frame, that the rooms would pass on for the member now.
    Verdict Take(double amount, Clock::time_point now);

private:
    /// An allowance that comes back at a steady pace up to its whole: a new member has it whole.
    class Bucket {
    public:
        Bucket(double whole, double per_second) : m_whole(whole), m_per_second(per_second), m_left(whole) {}
        /// Takes so much from what is left now, where that is enough; whether it was.
        bool TryTake(double amount, Clock::time_point now);

    private:
        double m_whole;
        double m_per_second;
        double m_left;
        /// When it was last looked at; none before the first look, which starts its clock.
        Clock::time_point m_since;
    };

    double m_most_at_a_time;
    Bucket m_passed;
    Bucket m_refusals;
};
