#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "base/Json.h"
#include "server/api/Api.h"

/// The ends of ranked battles that the server holds back while their battles' other players may still end them. A held
/// end takes no thread: its reply waits with its connection, and its call is asked again when another call changes its
/// battle or the rooms see its room change, or answered as it stands once its time is up or the server stops. One
/// watcher looks at the rooms of all of them.
///
/// It holds one end for a member and battle (a copy is answered at once) and a few for an account. An account's first
/// is held as long as fewer than `MOST` are, which only as many accounts at once in battles of their own reach; its
/// others share a far smaller bound, so that a few accounts fill nothing that anyone else needs.
class HeldEnds {
public:
    using SteadyClock = std::chrono::steady_clock;

    static constexpr int PER_ACCOUNT = 3;
    static constexpr int MOST = 1024;
    static constexpr int MOST_BEYOND_FIRST = 64;

    /// A held end's place, given back as it goes. It counts its battle's changes from when it was last seen.
    class Hold {
    public:
        Hold(HeldEnds& ends, const Api::AwaitedBattle& awaited, bool is_first, uint64_t seen)
            : m_ends(ends), m_awaited(awaited), m_is_first(is_first), m_seen(seen) {}
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        ~Hold() { m_ends.Release(*this); }

        const Api::AwaitedBattle& GetAwaited() const { return m_awaited; }

    private:
        friend class HeldEnds;
        HeldEnds& m_ends;
        const Api::AwaitedBattle m_awaited;
        const bool m_is_first;
        uint64_t m_seen; ///< Under the ends' lock.
    };

    /// What a waiting end does next: ask its call again (true), or send the answer that it holds (false). It runs on
    /// whichever thread ended the wait, with no lock of the ends held, and only hands the work on.
    using Then = std::function<void(bool ask_again)>;
    /// What of a room may let a held end be decided; compared with what it was when the end began to wait.
    using RoomReader = std::function<Json(int64_t room_id)>;

    HeldEnds(RoomReader read_room, std::chrono::milliseconds look_every);
    HeldEnds(const HeldEnds&) = delete;
    HeldEnds& operator=(const HeldEnds&) = delete;
    ~HeldEnds();

    /// A place for an end whose answer awaits the others, taken with that answer, before any other call can change
    /// the battle: the hold sees the battle's changes from here on. None for a copy of an end that is held already,
    /// past the bounds, or once the server stops.
    std::unique_ptr<Hold> Take(const Api::AwaitedBattle& awaited);
    /// The held end's call has been asked again: its changes count from here.
    void See(Hold& hold);
    /// A call has changed these battles: their waiting ends are asked again.
    void Touch(const std::vector<int64_t>& battle_ids);

    /// Until the hold's battle has changed since it was last seen (which may be at once), its room is no longer `room`,
    /// `until` has passed, or the server stops; then `then` runs once.
    void Wait(Hold& hold, Json room, SteadyClock::time_point until, Then then);

    /// Sends every waiting end's answer as it stands, and holds no more.
    void Stop();

    /// Those held now, waiting or being asked.
    int CountHeld() const;

private:
    struct Waiting {
        Hold* hold = nullptr;
        Json room;
        SteadyClock::time_point until;
        Then then;
    };
    struct Battle {
        int holds = 0;
        uint64_t changes = 0;
    };
    using Fired = std::vector<std::pair<Then, bool>>;

    void Release(Hold& hold);
    void Watch(const std::stop_token& stop);
    /// With the lock held.
    void FireChanged(int64_t battle_id, Fired& fired);
    static void Run(Fired& fired);

    const RoomReader m_read_room;
    const std::chrono::milliseconds m_look_every;

    mutable std::mutex m_mutex;
    std::set<std::pair<int64_t, int64_t>> m_held; ///< Account and battle.
    std::map<int64_t, int> m_per_account;
    int m_beyond_first = 0;
    std::map<int64_t, Battle> m_battles;   ///< Those with held ends.
    std::map<uint64_t, Waiting> m_waiting; ///< By the serial of their wait.
    uint64_t m_next_wait = 1;
    bool m_stopping = false;

    std::condition_variable_any m_wake;
    std::jthread m_watcher;
};
