// What load beside an honest room does to it: programs that send datagrams to the rooms' port as fast as they can,
// and a crowd of members in many rooms, each within what the rooms pass on for it. An honest pair of games streams its
// frames and passes words meanwhile, and hears the other's frames at their pace and its words soon.

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HandMadeClient.h"
#include "RealtimeProcesses.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORPA_UNDER_THE_SANITIZERS
#endif
#endif
#if defined(VORPA_UNDER_THE_SANITIZERS)
constexpr bool UNDER_THE_SANITIZERS = true;
#else
constexpr bool UNDER_THE_SANITIZERS = false;
#endif

double SecondsBetween(SteadyClock::time_point from, SteadyClock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

/// The processor time that a process has had so far, in seconds, and its resident memory now, in MB.
struct ProcessUse {
    double processor_seconds = 0;
    double resident_megabytes = 0;
};
ProcessUse UseOf(pid_t pid) {
    ProcessUse use;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // The fields after the program's name, which may hold spaces, and its closing parenthesis.
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i < 14 && fields >> field; ++i) {
    }
    double user = 0;
    double system = 0;
    fields >> user >> system;
    use.processor_seconds = (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string each; std::getline(status, each);) {
        if (each.starts_with("VmRSS:")) use.resident_megabytes = std::stod(each.substr(6)) / 1024;
    }
    return use;
}

/// What one game of the honest pair heard of the other over a while: the other's frames, as the game tells after each
/// of its steps how far the other's newest has counted and how many it has taken in round its ring, and the words
/// that the other sent, by their keys, when each came.
class Hearing {
public:
    Hearing(PeerProcess& peer, std::string other_id) : m_peer(peer), m_other_id(std::move(other_id)) {
        m_reader = std::jthread([this](std::stop_token stop) { Read(stop); });
    }
    ~Hearing() { m_reader.request_stop(); }
    struct FramesTold {
        SteadyClock::time_point at;
        int newest = 0; ///< The newest frame's count, which its sender counts up with each that it sends.
        int kept = 0;   ///< Where the game's ring of the other's frames stands, one on for each that came.
    };
    /// What the game told of the other's frames from `from` to `to`.
    std::vector<FramesTold> FramesBetween(SteadyClock::time_point from, SteadyClock::time_point to) const {
        const std::scoped_lock lock(m_mutex);
        std::vector<FramesTold> between;
        std::ranges::copy_if(m_frames, std::back_inserter(between),
                             [&](const FramesTold& told) { return told.at >= from && told.at <= to; });
        return between;
    }
    /// When the other's word of that key came; none while it hasn't.
    std::optional<SteadyClock::time_point> WordCame(const std::string& key) const {
        const std::scoped_lock lock(m_mutex);
        const auto found = m_words.find(key);
        return found == m_words.end() ? std::nullopt : std::optional(found->second);
    }

private:
    void Read(const std::stop_token& stop) {
        const std::string frame = "frame-of-" + m_other_id + " ";
        const std::string kept = "frame-of-" + m_other_id + "-kept ";
        const std::string word = "keyvalue " + m_other_id + " ";
        FramesTold told;
        while (!stop.stop_requested()) {
            const std::optional<std::string> line = m_peer.ReadLine(std::chrono::milliseconds(20));
            if (!line) continue;
            const SteadyClock::time_point now = SteadyClock::now();
            const std::scoped_lock lock(m_mutex);
            const bool is_frame = line->starts_with(frame);
            const bool is_kept = line->starts_with(kept);
            if (is_frame) told.newest = std::stoi(line->substr(frame.size()));
            if (is_kept) told.kept = std::stoi(line->substr(kept.size()));
            // A step tells of the newest frame first, where a newer one came, and then of its ring.
            if (is_kept) {
                told.at = now;
                m_frames.push_back(told);
            }
            if (line->starts_with(word)) {
                const std::string rest = line->substr(word.size());
                m_words.try_emplace(rest.substr(0, rest.find(' ')), now);
            }
        }
    }

    PeerProcess& m_peer;
    const std::string m_other_id;
    mutable std::mutex m_mutex;
    std::vector<FramesTold> m_frames;
    std::map<std::string, SteadyClock::time_point> m_words;
    std::jthread m_reader;
};

/// How long after a while of listening its words may still come.
constexpr std::chrono::milliseconds WORDS_WAITED_FOR{1'500};

/// What an honest pair heard of each other over a while.
struct PairHeard {
    double frames_a_second = 0;   ///< Newer frames of the other that a game took at its steps, the fewer of the two.
    double frames_that_came = 0;  ///< Of those that the other sent, the smaller share of the two.
    double longest_gap = 0;       ///< Between two newer frames of the other, or from the start or to the end.
    double slowest_word = 0;      ///< From the sender's word to the other's hearing it.
    int words_lost = 0;           ///< Not heard by `WORDS_WAITED_FOR` after the while.
    double server_processors = 0; ///< Of the server's processor time, over the while.
    double server_megabytes = 0;  ///< Resident at the end.

    friend std::ostream& operator<<(std::ostream& out, const PairHeard& heard) {
        return out << heard.frames_a_second << " frames a second, " << heard.frames_that_came
                   << " of those sent came, the longest gap " << heard.longest_gap << " s, the slowest word "
                   << heard.slowest_word << " s, " << heard.words_lost << " words lost; the server busy for "
                   << heard.server_processors << " of a processor, " << heard.server_megabytes << " MB";
    }
};

/// A host and a guest, the real realtime layer of a game each, in the host's room of the server, each streaming a
/// frame of its battle every step and hearing the other's.
class HonestPair {
public:
    explicit HonestPair(const ServerProcess& server) : m_server(server) {
        m_host.Send(server.GetConnectCommand(0));
        m_guest.Send(server.GetConnectCommand(1));
        const std::string room = m_host.WaitFor("^room [1-9]").substr(5);
        EXPECT_NE(room, "") << m_host.GetTranscript();
        EXPECT_NE(m_guest.WaitFor("^room [1-9]"), "") << m_guest.GetTranscript();
        m_guest.Send("join " + room);
        EXPECT_NE(m_guest.WaitFor("^changeroom 0$"), "") << m_guest.GetTranscript();
        for (PeerProcess* peer : {&m_host, &m_guest}) peer->Send("stream 1 0");
        m_host_id = m_host.GetClientId();
        m_guest_id = m_guest.GetClientId();
        EXPECT_NE(m_guest.WaitFor("^frame-of-" + m_host_id + " "), "") << m_guest.GetTranscript();
        EXPECT_NE(m_host.WaitFor("^frame-of-" + m_guest_id + " "), "") << m_host.GetTranscript();
        m_guest_hears.emplace(m_guest, m_host_id);
        m_host_hears.emplace(m_host, m_guest_id);
    }

    /// Listens for so long, the host sending a word to the room every fifth of a second, and gives what the pair
    /// heard meanwhile.
    PairHeard Listen(std::chrono::milliseconds time) {
        const SteadyClock::time_point from = SteadyClock::now();
        const ProcessUse use_before = UseOf(m_server.GetProcessId());
        std::vector<std::pair<std::string, SteadyClock::time_point>> sent;
        while (SteadyClock::now() - from < time) {
            const std::string key = "word-" + std::to_string(++m_words);
            sent.emplace_back(key, SteadyClock::now());
            m_host.Send("keyvalue " + key + " x");
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
        const SteadyClock::time_point to = SteadyClock::now();
        const ProcessUse use_after = UseOf(m_server.GetProcessId());
        // A word sent last has a while to come.
        const auto all_came = [&] {
            return std::ranges::all_of(
                sent, [&](const auto& word) { return m_guest_hears->WordCame(word.first).has_value(); });
        };
        for (const auto until = to + WORDS_WAITED_FOR; !all_came() && SteadyClock::now() < until;)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PairHeard heard{.frames_a_second = 1e9,
                        .frames_that_came = 1,
                        .server_processors =
                            (use_after.processor_seconds - use_before.processor_seconds) / SecondsBetween(from, to),
                        .server_megabytes = use_after.resident_megabytes};
        for (const Hearing* hearing : {&*m_guest_hears, &*m_host_hears}) {
            const std::vector<Hearing::FramesTold> told = hearing->FramesBetween(from, to);
            std::vector<SteadyClock::time_point> newer{from};
            int came = 0;
            for (size_t i = 1; i < told.size(); ++i) {
                if (told[i].newest != told[i - 1].newest) newer.push_back(told[i].at);
                // A step takes in far fewer than the ring holds.
                came += (told[i].kept - told[i - 1].kept + RING) % RING;
            }
            newer.push_back(to);
            heard.frames_a_second =
                std::min(heard.frames_a_second, static_cast<double>(newer.size() - 2) / SecondsBetween(from, to));
            for (size_t i = 1; i < newer.size(); ++i)
                heard.longest_gap = std::max(heard.longest_gap, SecondsBetween(newer[i - 1], newer[i]));
            const int counted = told.empty() ? 0 : told.back().newest - told.front().newest;
            heard.frames_that_came =
                std::min(heard.frames_that_came, counted > 0 ? static_cast<double>(came) / counted : 0.0);
        }
        for (const auto& [key, at] : sent) {
            const std::optional<SteadyClock::time_point> came = m_guest_hears->WordCame(key);
            if (!came) ++heard.words_lost;
            heard.slowest_word = std::max(heard.slowest_word, SecondsBetween(at, came.value_or(SteadyClock::now())));
        }
        return heard;
    }

private:
    /// The frames of each member that a game keeps, round a ring.
    static constexpr int RING = 256;

    const ServerProcess& m_server;
    PeerProcess m_host;
    PeerProcess m_guest;
    std::string m_host_id;
    std::string m_guest_id;
    int m_words = 0;
    std::optional<Hearing> m_guest_hears;
    std::optional<Hearing> m_host_hears;
};

/// Programs that each send datagrams to the rooms' datagram port, so many a second, in bursts, from a socket of its own
/// that never greeted the rooms, from when it is made until it is destroyed: how many they sent. They run at the
/// lowest priority, so that on a busy machine they send fewer rather than take the processors of the tests beside.
class DatagramFlood {
public:
    DatagramFlood(int port, int senders, double a_second, std::vector<Bytes> datagrams)
        : m_datagrams(std::move(datagrams)) {
        const auto burst_time = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(BURSTS * m_datagrams.size() * senders / a_second));
        for (int i = 0; i < senders; ++i) {
            m_senders.emplace_back([this, port, burst_time](const std::stop_token& stop) {
                setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), LOWEST_PRIORITY);
                const int out = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
                sockaddr_in to{.sin_family = AF_INET, .sin_port = htons(static_cast<uint16_t>(port))};
                to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
                size_t sent = 0;
                for (auto next = SteadyClock::now(); !stop.stop_requested(); next += burst_time) {
                    for (int burst = 0; burst < BURSTS; ++burst) {
                        for (const Bytes& datagram : m_datagrams) {
                            if (sendto(out, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to),
                                       sizeof to) > 0)
                                ++sent;
                        }
                    }
                    std::this_thread::sleep_until(next + burst_time);
                }
                close(out);
                m_sent += sent;
            });
        }
    }
    size_t Stop() {
        m_senders.clear();
        return m_sent;
    }

private:
    static constexpr int LOWEST_PRIORITY = 19;
    /// Each sender's datagrams, so many times over, between two looks at the clock.
    static constexpr int BURSTS = 8;

    const std::vector<Bytes> m_datagrams;
    std::atomic<size_t> m_sent = 0;
    std::vector<std::jthread> m_senders;
};

/// The rooms' datagram port, as a new connection's greeting gives it.
int DatagramPortOf(const ServerProcess& server) {
    HandMadeClient asker(server.GetRealtimePort());
    Greeting(asker);
    return asker.GetRoomsDatagramPort();
}

/// What the honest pair heard under the load, beside what it heard just before: its frames within what a game's line
/// takes for sound, and its words, none lost and none late.
void ExpectHeardAsBefore(const PairHeard& paced, const PairHeard& loaded) {
    std::cout << "before the load: " << paced << "\nunder it: " << loaded
              << "\n"; // A game takes its line for troubled once fewer than 85 in 100 of its frames come back. How many
                       // it takes in a
    // second is its step's pace and the other's, which a busy machine slows.
    EXPECT_GE(loaded.frames_that_came, 0.85);
    // The rooms note a second without a member's frames as a pause of its fight.
    EXPECT_LT(loaded.longest_gap, 1.0);
    EXPECT_EQ(loaded.words_lost, 0);
    EXPECT_LT(loaded.slowest_word, 1.0);
}

// Programs on the players' machine that send the rooms' datagram port frames and greetings in the names of no
// connection, 100,000 a second in all, beside a connection that never greets from its datagram socket, leave an honest
// pair its frames and words: each such datagram costs the rooms' thread a look at its first bytes, many read in one
// call, a turn deciphers a few greetings at most, and those that come while the thread waits for a processor wait for
// it. Before, each cost it a call of its own and a frame's copy or a greeting's deciphering: under the sanitizers 56 in
// 100 of the other's frames reached each game, and optimised, beside three programs that sent as fast as they could,
// 46 in 100.
TEST(RealtimeLoad, StrangersThatFloodTheDatagramPortLeaveAnHonestPairItsFramesAndWords) {
    constexpr int SENDERS = 3;
    // What the rooms' thread takes in on a busy machine now, under the sanitizers too.
    constexpr double A_SECOND = 100'000;
    ServerProcess server({"Aster", "Bramble"});
    HonestPair pair(server);
    ASSERT_FALSE(HasFailure());
    const PairHeard paced = pair.Listen(std::chrono::seconds(1));
    std::vector<Bytes> datagrams;
    for (int id = 1'000; id < 1'008; ++id) {
        datagrams.push_back(MakeFrame(id, id));
        datagrams.push_back(
            AppNetUtil::MakePackedData("INITUDP," + std::to_string(id) + ",1" + '\0', WireCipher::FromSettings()));
    }
    // A connection that never greets from a datagram socket keeps the rooms reading greetings.
    HandMadeClient silent(server.GetRealtimePort());
    Greeting(silent);
    DatagramFlood flood(DatagramPortOf(server), SENDERS, A_SECOND, datagrams);
    const PairHeard loaded = pair.Listen(std::chrono::seconds(2));
    std::cout << flood.Stop() << " datagrams sent\n";
    ExpectHeardAsBefore(paced, loaded);
}

/// Connections made by hand, each in a room of its own, that each send their room small key values at a pace within
/// what the rooms pass on for one member, and read what they hear, from when it is made until it is destroyed.
class Crowd {
public:
    Crowd(int port, int members, int words_a_second) {
        for (int i = 0; i < members; ++i) EXPECT_NE(m_members.emplace_back(ConnectByHand(port)).number, "");
        m_speaker = std::jthread([this, words_a_second](const std::stop_token& stop) { Speak(stop, words_a_second); });
    }

private:
    void Speak(const std::stop_token& stop, int words_a_second) {
        const auto turn = std::chrono::duration_cast<SteadyClock::duration>(std::chrono::seconds(1)) / words_a_second;
        for (SteadyClock::time_point next = SteadyClock::now(); !stop.stop_requested(); next += turn) {
            for (HandMadePlayer& member : m_members)
                member.client->TrySay("KEYVALUE," + member.id + ",-1," + Bin("key") + "," + Bin("value"));
            for (HandMadePlayer& member : m_members) member.client->DiscardWaiting();
            std::this_thread::sleep_until(next + turn);
        }
    }

    std::vector<HandMadePlayer> m_members;
    std::jthread m_speaker;
};

// 180 connections, each in a room of its own, each send their room 40 small key values a second, well within what the
// rooms pass on for one member, and leave an honest pair in another room its frames and words: the rooms look at their
// report of every room only after a word that may change a room, and make it afresh only when it has. Before, they
// made it after every word: the pair heard half a frame of the other's a second, with gaps of 1.3 s, and 8 of its 10
// words came more than 2 s late or not at all; under the sanitizers, with 8 words a second each, it heard nothing.
TEST(RealtimeLoad, ACrowdWithinItsAllowancesInManyRoomsLeavesAnHonestPairItsFramesAndWords) {
    constexpr int MEMBERS = 180;
    // The sanitizers make each word cost the rooms' thread about nine times what it costs it optimised.
    constexpr int WORDS_A_SECOND = UNDER_THE_SANITIZERS ? 8 : 40;
    ServerProcess server({"Aster", "Bramble"});
    HonestPair pair(server);
    ASSERT_FALSE(HasFailure());
    const PairHeard paced = pair.Listen(std::chrono::seconds(1));
    const Crowd crowd(server.GetRealtimePort(), MEMBERS, WORDS_A_SECOND);
    ASSERT_FALSE(HasFailure());
    ExpectHeardAsBefore(paced, pair.Listen(std::chrono::seconds(2)));
}

} // namespace
