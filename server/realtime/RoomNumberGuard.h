#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// Bounds how often the rooms are asked for numbers that name no room. A room made "by number only" is its host's
/// word to a friend; a program that tried every number in turn would find it within seconds and take the friend's
/// seat. Each such miss counts against the connection that made it, its account and its address, and a connection
/// that has used up any of their allowances is refused every join by number for a while, whatever room the number
/// names, so that a refusal tells it nothing. A player who mistypes a number now and then never comes near them.
///
/// Many players may share one address, a household's or a whole machine's: beside a walker that has used up their
/// address's allowance, an account that has itself missed only a few times lately still joins by number. A connection
/// without an account has no such place of its own, as a program makes those as fast as it likes.
class RoomNumberGuard {
public:
    using Clock = std::chrono::steady_clock;

    /// So many misses at once, and then so many more a minute.
    struct Bound {
        int at_once = 0;
        int per_minute = 0;
    };
    static constexpr Bound CONNECTION{.at_once = 5, .per_minute = 30};
    static constexpr Bound ACCOUNT{.at_once = 5, .per_minute = 30};
    static constexpr Bound ADDRESS{.at_once = 20, .per_minute = 30};
    /// How long a connection, an account or an address is refused once it has used up its allowance.
    static constexpr std::chrono::minutes REFUSED_FOR{5};
    /// An account that has missed fewer than so many times within so long joins beside a refused address.
    static constexpr int FEW_MISSES = 5;
    static constexpr std::chrono::hours FEW_MISSES_WITHIN{1};
    /// The accounts and addresses kept before those that have nothing to remember are first forgotten; after that,
    /// whenever twice as many as the last time left are kept.
    static constexpr size_t KEPT_BEFORE_SWEEP = 4'096;

    /// What is left of one allowance, and until when it is refused for having been used up.
    class Allowance {
    public:
        bool IsRefused(Clock::time_point now) const { return m_refused_until && now < *m_refused_until; }
        /// Counts a miss against the bound: whether that begins a refusal.
        bool Take(const Bound& bound, Clock::time_point now);
        /// Whether it is whole again and refuses nothing, so that forgetting it changes nothing.
        bool IsIdle(const Bound& bound, Clock::time_point now) const;

    private:
        double Left(const Bound& bound, Clock::time_point now) const;

        std::optional<double> m_left; ///< None while it is whole.
        Clock::time_point m_since;
        std::optional<Clock::time_point> m_refused_until;
    };

    /// Who asks: its connection's allowance, which the connection keeps, its client id, its account (0 for none) and
    /// its address.
    struct Caller {
        Allowance& connection;
        int client_id = 0;
        int64_t user_id = 0;
        std::string_view address;
    };

    /// Whether the caller may try a room number now.
    bool MayTry(const Caller& caller, Clock::time_point now) const;

    /// Counts a number that named no room. Where that begins a refusal, what the log is to say of it, once.
    std::optional<std::string> CountMiss(const Caller& caller, Clock::time_point now);

private:
    struct Account {
        Allowance allowance;
        /// When its latest misses were, at most `FEW_MISSES` of them, oldest first.
        std::deque<Clock::time_point> misses;
    };

    bool HasMissedOnlyAFew(int64_t user_id, Clock::time_point now) const;
    void SweepIdle(Clock::time_point now);

    std::map<int64_t, Account> m_accounts;
    std::map<std::string, Allowance, std::less<>> m_addresses;
    size_t m_sweep_at = KEPT_BEFORE_SWEEP;
};
