/*
 * Keeps account of held replies and decides when each one goes on. A place comes from Take, Wait
 * parks its callback, and the wait ends through Touch, the watcher's look at the rooms, Stop, or
 * Release as the hold goes. One mutex guards the maps, the counts and m_stopping; callbacks are
 * moved out under it and run after it is let go, so that they can call back in here. A change
 * counter for each battle closes the gap between an answer and the wait that follows it.
 */
#include "server/HeldEnds.h"

HeldEnds::HeldEnds(RoomReader read_room, std::chrono::milliseconds look_every)
    : m_read_room(std::move(read_room)), m_look_every(look_every) {
    m_watcher = std::jthread([this](const std::stop_token& stop) { Watch(stop); });
}

HeldEnds::~HeldEnds() {
    // Waiting ends get their answers before the watcher is told to go; the stop request then wakes
    // it from either of its waits, and the join lets a room read in progress finish. Holds must be
    // gone by the end of this, since each calls Release on this object from its destructor.
    Stop();
    m_watcher.request_stop();
    m_watcher.join();
}

std::unique_ptr<HeldEnds::Hold> HeldEnds::Take(const Api::AwaitedBattle& awaited) {
    const std::scoped_lock lock(m_mutex);
    const auto per_account = m_per_account.find(awaited.user_id);
    const int held_by_account = per_account == m_per_account.end() ? 0 : per_account->second;
    const bool is_first = held_by_account == 0;
    // The insertion into m_held comes last, so that an end refused by a bound leaves nothing
    // behind. With 64 ends beyond the first held, an account that holds one is refused a second,
    // while an account that holds none still gets its place.
    if (m_stopping || std::ssize(m_held) >= MOST || held_by_account >= PER_ACCOUNT ||
        (!is_first && m_beyond_first >= MOST_BEYOND_FIRST) ||
        !m_held.emplace(awaited.user_id, awaited.battle_id).second)
        return nullptr;
    ++m_per_account[awaited.user_id];
    if (!is_first) ++m_beyond_first;
    Battle& battle = m_battles[awaited.battle_id];
    ++battle.holds;
    // The hold starts from the count as it stands: taken at 4, with a Touch making it 5 before
    // Wait is called, it is asked again at once.
    return std::make_unique<Hold>(*this, awaited, is_first, battle.changes);
}

void HeldEnds::See(Hold& hold) {
    const std::scoped_lock lock(m_mutex);
    // Changes counted up to here no longer end this hold's next wait, so a change that the asked
    // call has not taken into account must come after this.
    hold.m_seen = m_battles[hold.m_awaited.battle_id].changes;
}

void HeldEnds::Touch(const std::vector<int64_t>& battle_ids) {
    Fired fired;
    {
        const std::scoped_lock lock(m_mutex);
        for (const int64_t id : battle_ids) {
            const auto battle = m_battles.find(id);
            // A battle without holds gets no entry, as no Release would come to erase it.
            if (battle == m_battles.end()) continue;
            // Counted even if no end waits just now, for those between their answer and Wait. An
            // id given twice counts twice, which does no harm: Wait compares for inequality alone.
            ++battle->second.changes;
            FireChanged(id, fired);
        }
    }
    Run(fired);
}

void HeldEnds::Wait(Hold& hold, Json room, SteadyClock::time_point until, Then then) {
    Fired fired;
    bool is_first_waiting = false;
    {
        // The comparison and the insertion share one lock, so a Touch either came before and shows
        // in the count, or comes after and finds the wait in the map. A time already past isn't
        // looked at here; the watcher answers that end at its next look.
        const std::scoped_lock lock(m_mutex);
        if (m_stopping) {
            fired.emplace_back(std::move(then), false);
        } else if (m_battles[hold.m_awaited.battle_id].changes != hold.m_seen) {
            // Its battle changed between its answer and now.
            fired.emplace_back(std::move(then), true);
        } else {
            is_first_waiting = m_waiting.empty();
            m_waiting.emplace(m_next_wait++, Waiting{&hold, std::move(room), until, std::move(then)});
        }
    }
    Run(fired);
    // The watcher sleeps while nobody waits.
    if (is_first_waiting) m_wake.notify_all();
}

void HeldEnds::Stop() {
    Fired fired;
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the same lock that empties the map, so that a Wait arriving later is answered
        // at once instead of being parked with nobody to end it. A second call finds nothing to
        // send.
        m_stopping = true;
        for (auto& [serial, waiting] : m_waiting) fired.emplace_back(std::move(waiting.then), false);
        m_waiting.clear();
    }
    Run(fired);
}

int HeldEnds::CountHeld() const {
    const std::scoped_lock lock(m_mutex);
    return static_cast<int>(m_held.size());
}

void HeldEnds::Release(Hold& hold) {
    // What a wait of its own would have done goes only once the lock is let go.
    std::vector<Then> dropped;
    const std::scoped_lock lock(m_mutex);
    const Api::AwaitedBattle& awaited = hold.m_awaited;
    // Waits point at their hold without owning it, so they must leave the map before it dies.
    // Their callbacks are dropped without being run.
    for (auto waiting = m_waiting.begin(); waiting != m_waiting.end();) {
        if (waiting->second.hold != &hold) {
            ++waiting;
            continue;
        }
        dropped.push_back(std::move(waiting->second.then));
        waiting = m_waiting.erase(waiting);
    }
    m_held.erase({awaited.user_id, awaited.battle_id});
    if (--m_per_account[awaited.user_id] == 0) m_per_account.erase(awaited.user_id);
    // Goes by what the hold was when taken, not by what the account has left: if an account's
    // first end goes before its second, the second still counts here until it goes too.
    if (!hold.m_is_first) --m_beyond_first;
    // The battle's count goes with its last hold and starts from 0 again later; no hold is left
    // that remembers the old one.
    if (--m_battles[awaited.battle_id].holds == 0) m_battles.erase(awaited.battle_id);
}

void HeldEnds::FireChanged(int64_t battle_id, Fired& fired) {
    for (auto waiting = m_waiting.begin(); waiting != m_waiting.end();) {
        if (waiting->second.hold->m_awaited.battle_id != battle_id) {
            ++waiting;
            continue;
        }
        fired.emplace_back(std::move(waiting->second.then), true);
        waiting = m_waiting.erase(waiting);
    }
}

void HeldEnds::Run(Fired& fired) {
    for (auto& [then, ask_again] : fired) then(ask_again);
}

void HeldEnds::Watch(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (!stop.stop_requested()) {
        m_wake.wait(lock, stop, [this] { return !m_waiting.empty(); });
        if (stop.stop_requested()) return;

        // The rooms are read without the lock, which every call's answer takes; each room once.
        std::set<int64_t> rooms;
        // Ids are copied out because holds and waits can vanish while the lock is off. A wait that
        // begins meanwhile in a room not read this time is left for the next look, unless its time
        // is up.
        for (const auto& [serial, waiting] : m_waiting) rooms.insert(waiting.hold->m_awaited.room_id);
        lock.unlock();
        std::map<int64_t, Json> states;
        for (const int64_t room : rooms) states.emplace(room, m_read_room(room));
        lock.lock();

        Fired fired;
        const auto now = SteadyClock::now();
        for (auto waiting = m_waiting.begin(); waiting != m_waiting.end();) {
            const auto state = states.find(waiting->second.hold->m_awaited.room_id);
            const bool room_changed = state != states.end() && state->second != waiting->second.room;
            if (now < waiting->second.until && !room_changed) {
                ++waiting;
                continue;
            }
            // Time that has run out wins over a changed room: the end then sends the answer it
            // holds and isn't asked again.
            fired.emplace_back(std::move(waiting->second.then), room_changed && now < waiting->second.until);
            waiting = m_waiting.erase(waiting);
        }
        lock.unlock();
        Run(fired);
        // Callbacks are destroyed before the lock is taken again, as one that owns a Hold would
        // enter Release, which takes the same mutex.
        fired.clear();
        lock.lock();
        // The predicate is false throughout, so a notification doesn't cut the pause short; it
        // ends after m_look_every or on a stop request. This bounds how often rooms are read, and
        // a wait can outlast its time by about one pause and one reading.
        m_wake.wait_for(lock, stop, m_look_every, [] { return false; });
    }
}
