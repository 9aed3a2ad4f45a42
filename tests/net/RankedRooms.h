#pragma once

// A ranked battle of the real server whose members send their battle frames over its rooms as games do, each at its
// own moments, and call its game server as games do, and what the judge paid each of them: in the rank stadium, a
// convention's qualifiers or its final.

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "RealtimeProcesses.h"
#include "ServerClients.h"
#include "base/Text.h"
#include "base/Url.h"
#include "schema/AppDataConst.h"
#include "schema/AppTableNameDef.h"
#include "schema/ServerPaths.h"
#include "schema/WireCipher.h"

namespace ranked_rooms {

using Moments = std::chrono::steady_clock;

constexpr int REGULAR = 11;
constexpr int COMPE = 31;
constexpr int BRONZE1_ROW = 7; ///< The league where every player starts.
constexpr int TRANS_BATTLE_SCENE = 1001;
constexpr int RANKED_END = 201;
/// In the server's time: 10:00 of a day of the week of 2027-03-01, a Monday, in UTC.
inline DateTime InTheWeek(int day) {
    return DateTime::FromParts(2027, 3, day, 10).value() - AppDataConst::SERVER_TIME_ZONE;
}
/// A Wednesday, on which the week's league is open, and so is the convention's first qualifier.
inline const DateTime LEAGUE_OPEN = InTheWeek(3);

/// Where a ranked battle is fought: its kind of game, a moment at which it runs, and the standings that it moves.
struct Venue {
    std::string name;
    int ingame_type = REGULAR;
    DateTime open;
    /// The convention's race; 0 for the rank stadium.
    int compe_id = 0;
    /// The standing of a player who has fought none there.
    int first_score = 1000;
    /// The convention's final, whose rooms its administrators make and its players join by number, and whose
    /// battles no start call opens.
    bool is_final = false;

    bool IsConvention() const { return ingame_type == COMPE; }
};
inline const Venue RANK_STADIUM{.name = "the rank stadium", .open = LEAGUE_OPEN};
/// The convention's races run Monday to Wednesday, Thursday and Friday, and on the weekend; its qualifiers count a
/// rating and points, its final points.
inline const Venue FIRST_QUALIFIER{
    .name = "the first qualifier", .ingame_type = COMPE, .open = InTheWeek(3), .compe_id = 1, .first_score = 1000};
inline const Venue SECOND_QUALIFIER{
    .name = "the second qualifier", .ingame_type = COMPE, .open = InTheWeek(4), .compe_id = 2, .first_score = 0};
inline const Venue FINAL{
    .name = "the final", .ingame_type = COMPE, .open = InTheWeek(6), .compe_id = 3, .first_score = 0, .is_final = true};

/// Lets the server's first `players` accounts into every race of the convention, as those who went through the
/// qualifiers before it, and makes the `administrators` accounts after them the final's administrators. The server
/// is started again to take them.
inline void EnterConvention(ServerProcess& server, int players, int administrators) {
    server.Kill();
    {
        Store store(server.GetDataFolder() / "private" / "server.db");
        store.Transact([&] {
            for (int i = 0; i < players; ++i) {
                store.AddRow(server.GetUserId(i), AppTableNameDef::USER_COMPE_REG,
                             Json::MakeObject(
                                 {{"compe_type_id", 1}, {"join_qual_compe_race1", 1}, {"join_qual_compe_race2", 1}}));
            }
            for (int i = players; i < players + administrators; ++i)
                Api::MarkConventionAdministrator(store, server.GetUserId(i));
        });
    }
    server.Start();
}

/// A call of the game server's API as a game makes it, in the session of that account, its words sealed with `cipher`.
/// Any thread may make one: the cipher is read from the settings, which only the main thread may do, before.
inline Json CallGameServer(const ServerProcess& server, const WireCipher& cipher, int64_t user_id,
                           const std::string& token, const std::string& api, Json params) {
    params.Set("user_id", user_id);
    params.Set("token", token);
    params.Set("ignore_dl_chk", 1);
    httplib::SSLClient client("127.0.0.1", server_clients::GetPort(server.GetApiUrl()));
    client.set_ca_cert_path(server.GetCaFile().c_str());
    client.enable_server_certificate_verification(true);
    client.set_read_timeout(std::chrono::seconds(60));
    const httplib::Result reply =
        client.Post(std::string(ServerPaths::API) + "/" + api, "param=" + EscapeUrl(cipher.EncodeBody(params.Dump())),
                    "application/x-www-form-urlencoded");
    if (!reply) return Json::MakeObject({{"result_code", httplib::to_string(reply.error())}});
    const std::optional<std::string> text = cipher.DecodeBody(reply->body);
    return text ? Json::Parse(*text).value_or(Json()) : Json();
}

/// A call of the game server's API as a game makes it, in the session of that account; on the main thread.
inline Json CallGameServer(const ServerProcess& server, int64_t user_id, const std::string& token,
                           const std::string& api, Json params) {
    return CallGameServer(server, WireCipher::FromSettings(), user_id, token, api, std::move(params));
}

/// A member's place in the end of a ranked battle.
struct Placed {
    int64_t user_id = 0;
    int client_id = 0;
    int place = 0;
};

/// The end of a ranked battle at the venue as a member's game sends it.
inline Json MakeEnd(const Venue& venue, int client_id, int64_t room_id, const std::vector<Placed>& places) {
    Json users = Json::MakeArray();
    for (const Placed& each : places) {
        users.Append(
            Json::MakeObject({{"user_id", each.user_id}, {"client_id", each.client_id}, {"result_rank", each.place}}));
    }
    return Json::MakeObject(
        {{"ingame_type", venue.ingame_type},
         {"ingame_end_code", RANKED_END},
         {"client_id", client_id},
         {"room_id", room_id},
         {"result_param",
          Json::MakeObject({{"is_no_damage", 0}, {"chara_list", Json::MakeArray()}, {"user_list", users}})}});
}

/// Reads the server's store beside the running server, as another program on its machine may: one whose server is
/// busy with it waits and tries again.
template <typename Read>
auto ReadRunningStore(const ServerProcess& server, const Read& read) {
    for (int attempt = 1;; ++attempt) {
        try {
            Store store(server.GetDataFolder() / "private" / "server.db");
            return read(store);
        } catch (const std::exception&) {
            if (attempt == 20) throw;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

/// A player's rating or points at the venue and its gold, as the server's store holds them; the venue's first
/// standing before it fought there.
inline std::pair<int, int> ReadHoldings(const ServerProcess& server, int64_t user_id,
                                        const Venue& venue = RANK_STADIUM) {
    return ReadRunningStore(server, [&](Store& store) {
        Json::List standings = store.GetRows(user_id, venue.IsConvention() ? "compe_standing" : "rank_standing");
        if (venue.IsConvention()) {
            std::erase_if(standings,
                          [&](const Json& standing) { return standing["compe_id"].AsInt32() != venue.compe_id; });
        }
        const Json::List users = store.GetRows(user_id, "user_data");
        return std::pair(standings.empty() ? venue.first_score : standings.back()["score"].AsInt32(),
                         users.empty() ? 0 : users[0]["gold_num"].AsInt32());
    });
}

/// Whether the judge has decided the battle of that room: its record holds the decision, or has gone once the battle
/// counted for every member. `record` gets the judge's record while it has one.
inline bool IsJudged(const ServerProcess& server, int64_t room_id, std::string& record) {
    Json::List battles =
        ReadRunningStore(server, [](Store& store) { return store.GetRows(Store::SERVER_ROWS, "judged_battle"); });
    std::erase_if(battles, [&](const Json& battle) { return battle["room_id"].AsInt64() != room_id; });
    if (!battles.empty()) {
        record.clear();
        for (const Json& battle : battles) record += battle.Dump() + "\n";
    }
    return std::ranges::all_of(battles, [](const Json& battle) { return battle.Find("decision") != nullptr; });
}

/// The number after `start` on the last line of the peer's that begins so; 0 where none does.
inline int64_t LastNumberAfter(const PeerProcess& peer, const std::string& start) {
    const std::string transcript = "\n" + peer.GetTranscript();
    const size_t at = transcript.rfind("\n" + start);
    return at == std::string::npos ? 0 : std::stoll(transcript.substr(at + 1 + start.size()));
}

/// A room's member, as its game is to the rooms and to the game server.
struct Member {
    std::unique_ptr<PeerProcess> peer;
    int64_t user_id = 0;
    std::string token;
    int client_id = 0;
    /// How many times it was told what its frames say from then on, and whether its machine holds it still.
    int streams = 0;
    bool frozen = false;
};

class RankedRoom;

/// What one member does, at its moment after the battle's start.
struct Step {
    double at = 0;
    std::function<void(RankedRoom&)> act;
};

/// A ranked battle of the real server, from the seating of its room to what it paid. Its members are the server's
/// accounts from `first_account` on, so that several rooms fight side by side. A final's room is made by the
/// administrator of the account `administrator`.
class RankedRoom {
public:
    RankedRoom(ServerProcess& server, int players, int first_account = 0, const Venue& venue = RANK_STADIUM,
               int administrator = -1)
        : m_server(server), m_cipher(WireCipher::FromSettings()), m_venue(venue) {
        for (int i = first_account; i < first_account + players; ++i) {
            m_members.push_back(MakeMember(i));
            m_accounts.push_back(i);
        }
        if (venue.is_final) {
            m_administrator.emplace(MakeMember(administrator));
            m_administrator_account = administrator;
        }
    }

    /// Seats the members and starts the battle: by the automatic matching, or in a final's room, which the members
    /// join by its number. `others` are the accounts of rooms seated at the same time, which the members avoid, as
    /// players avoid their last opponents, so that each room holds its own members alone.
    ::testing::AssertionResult SeatAndBegin(int clock_limit, const std::vector<int64_t>& others = {}) {
        if (::testing::AssertionResult seated = m_venue.is_final ? SeatInFinal() : SeatByMatching(others); !seated)
            return seated;
        PeerProcess& host = m_venue.is_final ? *m_administrator->peer : *m_members[0].peer;
        if (clock_limit > 0) {
            host.Send("rules 1 " + std::to_string(clock_limit));
            if (host.WaitFor("^result 0$", 60).empty()) return Failed(host, "no clock's limit");
        }
        host.Send("sync " + std::to_string(TRANS_BATTLE_SCENE));
        if (host.WaitFor("^result 0$", 60).empty()) return Failed(host, "no start");
        host.Send("line-up");
        if (host.WaitFor("^result 0$", 60).empty()) return Failed(host, "no setting");
        m_room_id = LastNumberAfter(host, "room-id ");
        for (Member& member : m_members) member.client_id = std::stoi(member.peer->GetClientId());

        // A final's battle starts with its host's setting; another's at the first of its members' starts, and each
        // game begins its fight once its own start is answered, which a busy store may make late: the steps count
        // from the last answer.
        if (m_venue.is_final) {
            m_start = Moments::now();
            return ::testing::AssertionSuccess();
        }
        for (size_t i = 0; i < m_members.size(); ++i) {
            Json params = Json::MakeObject({{"ingame_type", m_venue.ingame_type},
                                            {"client_id", m_members[i].client_id},
                                            {"room_id", m_room_id},
                                            {"setting_param", Json::MakeObject()}});
            if (m_venue.IsConvention()) {
                params.Set("compe_id", m_venue.compe_id);
            } else {
                params.Set("rankstadium_id", BRONZE1_ROW);
            }
            const Json reply = Call("IngameStart", std::move(params), i);
            if (reply["result_code"].AsString() != "S0000")
                return ::testing::AssertionFailure() << "the start of " << i << ": " << reply.Dump();
        }
        m_start = Moments::now();
        return ::testing::AssertionSuccess();
    }

    /// Keeps each member's rating and gold before the battle, as the server's store holds them. A read of the store
    /// beside the server's writes may make them fail, so rooms that fight side by side read it before any starts.
    void NoteHoldings() {
        m_before.clear();
        for (size_t i = 0; i < m_members.size(); ++i) m_before.push_back(Holdings(i));
    }

    /// Takes the steps at their moments, the members' games running meanwhile.
    void Play(std::vector<Step> steps) {
        std::ranges::stable_sort(steps, {}, &Step::at);
        for (const Step& step : steps) {
            const Moments::time_point due =
                m_start + std::chrono::duration_cast<Moments::duration>(std::chrono::duration<double>(step.at));
            while (Moments::now() < due) {
                Drain();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            step.act(*this);
        }
    }

    // What the members' games do

    /// Its game sends a frame every step, with its team's stock and its battle clock: from its loading on.
    void SendFrames(int as, int stock, double clock = 0) {
        m_members[as].peer->Send("stream " + std::to_string(stock) + " " + std::to_string(clock));
        ++m_members[as].streams;
    }
    /// Its game, a modified one, floods the room with a key value of that many bytes every step; 0 stops it.
    void Flood(int as, size_t bytes) {
        m_members[as].peer->Send("flood " + (bytes == 0 ? std::string("off") : std::to_string(bytes)));
    }
    /// Its game sends no more frames, its link to the rooms going on.
    void StopFrames(int as) { m_members[as].peer->Send("stream off"); }
    /// Its game is closed.
    /// Its game is closed. A game sends what it says in its next frame, a step later, and one closed after that
    /// moment has sent it: a close that a busy machine let come late comes after that frame still.
    void Close(int as) {
        Member& member = m_members[as];
        const Moments::time_point patience = Moments::now() + std::chrono::seconds(10);
        const auto streamed = [&] {
            return std::ranges::count(Split(member.peer->GetTranscript(), "\n"), std::string("streamed"));
        };
        while (!member.frozen && streamed() < member.streams && !member.peer->HasEnded() && Moments::now() < patience)
            member.peer->ReadLine(std::chrono::milliseconds(10));
        member.peer->Kill();
    }
    /// Its machine is too busy for its game, which sends nothing meanwhile, and then goes on.
    void Freeze(int as) {
        m_members[as].peer->Stop();
        m_members[as].frozen = true;
    }
    void Thaw(int as) {
        m_members[as].peer->Continue();
        m_members[as].frozen = false;
    }
    /// Its end, with the places of `places` in the room's order, 0 for a member that it leaves out as a game does one
    /// no longer in its room. Made from anywhere, it may wait for the others.
    void End(int as, std::vector<int> places) {
        std::vector<Placed> placed;
        for (size_t i = 0; i < places.size(); ++i) {
            if (places[i] != 0) placed.push_back({m_members[i].user_id, m_members[i].client_id, places[i]});
        }
        Json params = MakeEnd(m_venue, m_members[as].client_id, m_room_id, placed);
        m_ends.push_back(std::async(std::launch::async, [this, as, params] { return Call("IngameEnd", params, as); }));
    }

    /// What each member gained, once the battle is decided and each one's home has counted it.
    ::testing::AssertionResult Gained(std::vector<int>& points, std::vector<int>& gold) {
        if (::testing::AssertionResult answered = AwaitEnds(); !answered) return answered;
        // The server decides a battle by itself at the latest a minute after the rooms saw it over.
        const Moments::time_point deadline = Moments::now() + std::chrono::seconds(120);
        while (!IsDecided()) {
            if (Moments::now() > deadline) return ::testing::AssertionFailure() << "the battle was never decided";
            Drain();
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
        for (size_t i = 0; i < m_members.size(); ++i) {
            const Json list = Call(m_venue.IsConvention() ? "CompeList" : "RankstadiumList", Json::MakeObject(), i);
            if (list["result_code"].AsString() != "S0000")
                return ::testing::AssertionFailure() << "the home of " << i << ": " << list.Dump();
            const std::pair<int, int> now = Holdings(i);
            points.push_back(now.first - m_before[i].first);
            gold.push_back(now.second - m_before[i].second);
        }
        return ::testing::AssertionSuccess();
    }

    /// Waits for the answers to the members' ends, each once.
    ::testing::AssertionResult AwaitEnds() {
        for (std::future<Json>& end : std::exchange(m_ends, {})) {
            const Json reply = end.get();
            // An end still undecided when its hold is over is answered as a battle still open.
            if (reply["result_code"].AsString() != "S0000" && reply["result_code"].AsString() != "E1092")
                return ::testing::AssertionFailure() << "an end was refused: " << reply.Dump();
        }
        return ::testing::AssertionSuccess();
    }

    /// The judge's record of the battle as it was decided, and what the games said but for their frames, for
    /// whoever looks into what went wrong.
    std::string GetRecord() const {
        std::string record = m_record;
        for (const Member& member : m_members) {
            record += "A game said:\n";
            for (const std::string& line : Split(member.peer->GetTranscript(), "\n")) {
                if (!line.starts_with("frame-of-") && !line.starts_with("states-of-")) record += line + "\n";
            }
        }
        return record;
    }

    /// Reads what the members' games said, so that none waits on a full pipe: each tells every frame of the others.
    void Drain() {
        const auto drain = [](Member& member) {
            if (member.peer->HasEnded()) return;
            while (member.peer->ReadLine(std::chrono::milliseconds(3))) {
            }
        };
        std::ranges::for_each(m_members, drain);
        if (m_administrator) drain(*m_administrator);
    }

    /// The accounts of its members.
    std::vector<int64_t> GetUserIds() const {
        std::vector<int64_t> ids;
        for (const Member& member : m_members) ids.push_back(member.user_id);
        return ids;
    }

private:
    Member MakeMember(int account) const {
        return {.peer = std::make_unique<PeerProcess>(),
                .user_id = m_server.GetUserId(account),
                .token = m_server.GetToken(account)};
    }

    ::testing::AssertionResult SeatByMatching(const std::vector<int64_t>& others) {
        std::string search = "auto rules 1 1 1 kind " + std::to_string(m_venue.ingame_type);
        for (const int64_t other : others) search += " avoid " + std::to_string(other);
        for (size_t i = 0; i < m_members.size(); ++i) {
            PeerProcess& peer = *m_members[i].peer;
            peer.Send(m_server.GetConnectCommand(m_accounts[i]) + " " + std::to_string(m_venue.ingame_type));
            if (peer.WaitFor("^room-id [1-9]", 60).empty()) return Failed(peer, "no room of its own");
            peer.Send(search);
            // The first makes the room that the matching fills, the others join it.
            if (peer.WaitFor(i == 0 ? "^changeroom 6$" : "^changeroom 0$", 60).empty()) return Failed(peer, "no match");
        }
        return AwaitJoined(*m_members[0].peer, m_members.size() - 1);
    }

    /// The administrator's game makes the final's room, which it hosts from the audience, and the members' games
    /// join it by its number.
    ::testing::AssertionResult SeatInFinal() {
        PeerProcess& administrator = *m_administrator->peer;
        administrator.Send(m_server.GetConnectCommand(m_administrator_account) + " " + std::to_string(COMPE));
        const std::string number = administrator.WaitFor("^room [1-9]", 60);
        if (number.empty()) return Failed(administrator, "no final's room");
        for (size_t i = 0; i < m_members.size(); ++i) {
            PeerProcess& peer = *m_members[i].peer;
            peer.Send(m_server.GetConnectCommand(m_accounts[i]) + " " + std::to_string(COMPE));
            if (peer.WaitFor("^room-id [1-9]", 60).empty()) return Failed(peer, "no room of its own");
            peer.Send("join " + number.substr(5));
            if (peer.WaitFor("^changeroom 0$", 60).empty()) return Failed(peer, "no seat in the final's room");
        }
        return AwaitJoined(administrator, m_members.size());
    }

    static ::testing::AssertionResult AwaitJoined(PeerProcess& host, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            if (host.WaitFor("^joined [0-9]+", 60).empty()) return Failed(host, "nobody joined");
        }
        return ::testing::AssertionSuccess();
    }

    Json Call(const std::string& api, Json params, size_t as) const {
        return CallGameServer(m_server, m_cipher, m_members[as].user_id, m_members[as].token, api, std::move(params));
    }

    std::pair<int, int> Holdings(size_t as) const { return ReadHoldings(m_server, m_members[as].user_id, m_venue); }

    bool IsDecided() { return IsJudged(m_server, m_room_id, m_record); }

    static ::testing::AssertionResult Failed(const PeerProcess& peer, const std::string& why) {
        return ::testing::AssertionFailure() << why << ":\n" << peer.GetTranscript();
    }

    ServerProcess& m_server;
    /// Made on the main thread, for the ends that are called from threads of their own.
    const WireCipher m_cipher;
    Venue m_venue;
    std::vector<Member> m_members;
    /// The final's administrator, whose game hosts its room.
    std::optional<Member> m_administrator;
    int m_administrator_account = -1;
    std::vector<int> m_accounts; ///< Each member's account among the server's.
    int64_t m_room_id = 0;
    Moments::time_point m_start;
    std::vector<std::pair<int, int>> m_before;
    std::vector<std::future<Json>> m_ends;
    std::string m_record;
};

/// A battle of a room, what its members do in it and what the judge is to pay them.
struct Case {
    std::string name;
    std::string what;
    int players = 2;
    std::vector<Step> steps;
    /// What each member's standing and gold gain by the battle, in the room's order.
    std::vector<int> points;
    std::vector<int> gold;
    /// The clock's limit that the room's host gives, if any.
    int clock_limit = 0;
    /// The gold that it may pay instead, where a moment of the case lies so near a bound of the judge's that a busy
    /// machine's delay puts it on either side; none where it may not.
    std::vector<int> or_gold;
};

inline Step At(double at, std::function<void(RankedRoom&)> act) {
    return {at, std::move(act)};
}

/// Every member's game loads the battle a second in, with a stock left, unless the case says otherwise.
inline std::vector<Step> LoadedAtOnce(int players) {
    std::vector<Step> steps;
    for (int i = 0; i < players; ++i) steps.push_back(At(1, [i](RankedRoom& b) { b.SendFrames(i, 1); }));
    return steps;
}

inline std::string Shown(const std::vector<int>& numbers) {
    std::string shown;
    for (const int each : numbers) shown += (shown.empty() ? "" : " ") + std::to_string(each);
    return "{" + shown + "}";
}

/// The steps, or the cases, of `first` and then those of `then`.
template <typename Each>
std::vector<Each> Joined(std::vector<Each> first, const std::vector<Each>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace ranked_rooms
