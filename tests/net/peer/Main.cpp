// One player of a realtime room, in a process of its own, for the tests: it takes commands on its input, steps the
// realtime layer 30 times a second, and writes what happens as lines on its output.
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "base/DateTime.h"
#include "base/Shared.h"
#include "base/Singleton.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/net/AppBattleNetworkManager.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"
#include "schema/AppDataUtil.h"
#include "schema/realtime/AppNetBitConverter.h"
#include "storage/AppNetDataContainer.h"

namespace {

void Say(const std::string& line) {
    // The test reads the lines as they come, so each goes out at once.
    std::cout << line << '\n' << std::flush;
}

using ePlNetworkState = AppCharacterBase::ePlNetworkState;

/// The newest frame of the member that its ring holds; its client id is 0 before any came.
const AppNetFrameData& NewestFrameOf(AppNetMember& member) {
    return member.GetFrameDataBuf()[(member.GetCurFrameDataIdx() + 255) % 256];
}

/// The other member of the room that has sent a frame, if any: the one whose battle a host of two follows.
MemberPtr FindOtherWithFrames() {
    AppNetContainer& net = AppNetContainer::GetInstance();
    for (const MemberPtr& member : net.GetCurRoom()->GetMemberList()) {
        if (member != net.GetMemberSelf() && NewestFrameOf(*member).data.client_id != 0) return member;
    }
    return nullptr;
}

Bytes FromHex(std::string_view hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    return bytes;
}

/// Watches the container and tells what changed.
class Peer : public Shared {
public:
    void OnConstructed() override {
        AppNetContainer& net = AppNetContainer::GetInstance();
        net.AddHandleRoomMemberJoin(Bind(this, &Peer::OnJoin));
        net.AddHandleRoomMemberLeft(Bind(this, &Peer::OnLeft));
        net.AddHandleKeyValueReceived(Bind(this, &Peer::OnKeyValue));
        net.AddHandleMemberObjDataReceived(Bind(this, &Peer::OnDeck));
        net.AddHandleUlParamRoomSettingReceived(Bind(this, &Peer::OnRules));
        net.AddHandleReqFriendReceived(Bind(this, &Peer::OnFriend));
        net.AddHandleKickRoomMemberReceived(Bind(this, &Peer::OnKick));
    }

    bool Run(const std::string& line) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        AppNetContainer& net = AppNetContainer::GetInstance();
        if (verb == "connect") {
            std::string host;
            int port = 0;
            int64_t user_id = 0;
            // The session's token, "-" for a player who never signed in.
            std::string token;
            words >> host >> port >> user_id >> token;
            AppNetDataContainer::GetInstance().SetToken(token == "-" ? "" : token);
            // The kind of game its room is for, when it is given.
            if (int kind = 0; words >> kind)
                net.GetParamRoomSetting().m_ingame_type = static_cast<AppDataConst::eIngameType>(kind);
            AppNetDataContainer::GetInstance().SetUserId(user_id);
            net.GetClientConnection().ReplaceAddrInfoList({{.m_srv_id = 1, .m_addr = host, .m_port = port}});
            net.ActivateNet(AppNetConst::eActivateMode::ForHost);
        } else if (verb == "rules") {
            AppParamRoomSetting setting = net.GetParamRoomSetting();
            words >> reinterpret_cast<int&>(setting.m_btl_rule) >> setting.m_btl_duration_sec;
            // The number of players, whether the room is public and its kind of game are left as they are unless
            // they are given.
            if (int players = 0; words >> players) setting.m_btl_member_max = players;
            words >> reinterpret_cast<int&>(setting.m_public_rule) >> reinterpret_cast<int&>(setting.m_ingame_type);
            net.UlParamRoomSetting(setting, Bind(this, &Peer::OnResult));
        } else if (verb == "deck") {
            words >> net.GetMemberSelf()->GetMemberObjData().m_user_deck_set_data_list[0].m_chara_id;
            net.GetMemberSelf()->SendSelfMemberObjData(Bind(this, &Peer::OnResult));
        } else if (verb == "team") {
            // The tag pair that a lobby shows, and whether the player is ready.
            auto& data = net.GetMemberSelf()->GetMemberData().data;
            int ready = 0;
            words >> data.now_tag_char_id_0 >> data.now_tag_char_id_1 >> ready;
            data.first_tag_char_id_0 = data.now_tag_char_id_0;
            data.first_tag_char_id_1 = data.now_tag_char_id_1;
            data.is_standby = ready != 0;
            net.GetMemberSelf()->SendSelfMemberData(Bind(this, &Peer::OnResult));
        } else if (verb == "copy-team") {
            // The decks and the tag pair of the member of that client id become its own, sent as a game sends them,
            // ready: a program has no decks of its own that a game could build a fighter from. The frames that it
            // streams give its fighters the HP of those decks.
            int client_id = 0;
            words >> client_id;
            const MemberPtr other = net.GetCurRoom()->GetMember(client_id);
            // Until its tag pair has come, which may be after its decks, there is no team to copy: no fighter is
            // numbered 0.
            if (!other || other->GetMemberData().data.now_tag_char_id_0 <= 0) {
                Say("result -1");
                return true;
            }
            const MemberPtr& self = net.GetMemberSelf();
            self->GetMemberObjData() = other->GetMemberObjData();
            auto& data = self->GetMemberData().data;
            const auto& others = other->GetMemberData().data;
            data.now_tag_char_id_0 = data.first_tag_char_id_0 = others.now_tag_char_id_0;
            data.now_tag_char_id_1 = data.first_tag_char_id_1 = others.now_tag_char_id_1;
            data.is_standby = true;
            const auto& decks = self->GetMemberObjData().m_user_deck_set_data_list;
            m_fighter.player_hp =
                AppPlayer::PackMembers(static_cast<float>(decks[0].m_btl_hp_max),
                                       static_cast<float>(decks[1].m_btl_hp_max), AppPlayer::HP_SCALE);
            self->SendSelfMemberObjData(Bind(this, &Peer::OnResult));
            self->SendSelfMemberData(Bind(this, &Peer::OnResult));
        } else if (verb == "follow") {
            int64_t user_id = 0;
            words >> user_id;
            net.ReqFriend(user_id, Bind(this, &Peer::OnResult));
        } else if (verb == "search") {
            AppParamRoomSearch options;
            const bool given = ReadSearchOptions(words, options);
            net.SearchRoom(given ? &options : nullptr, Bind(this, &Peer::OnSearch));
        } else if (verb == "auto") {
            // The options of a search. Automatic matching takes only the rules from them, and the rest from the
            // container's own options for it, which are set to the same.
            AppParamRoomSearch options;
            ReadSearchOptions(words, options);
            AppParamRoomSearch& automatic = net.GetParamRoomSearchForAuto();
            automatic.m_cond_member_full = options.m_cond_member_full;
            automatic.m_ingame_type = options.m_ingame_type;
            automatic.m_avoid_user_id_list = options.m_avoid_user_id_list;
            net.ChangeRoomAuto(&options, Bind(this, &Peer::OnChangeRoom));
        } else if (verb == "open") {
            int join_ok = 0;
            words >> join_ok;
            net.SetRoomJoinOk(join_ok, Bind(this, &Peer::OnResult));
        } else if (verb == "join") {
            int room = 0;
            words >> room;
            net.ChangeRoom(room, Bind(this, &Peer::OnChangeRoom));
        } else if (verb == "keyvalue") {
            std::string key;
            std::string value;
            words >> key >> value;
            net.SendKeyValue(-1, key, value, Bind(this, &Peer::OnResult));
        } else if (verb == "keybytes") {
            // A key value of bytes given in hex, to the whole room.
            std::string key;
            std::string hex;
            words >> key >> hex;
            net.SendKeyValue(-1, key, FromHex(hex), Bind(this, &Peer::OnResult));
        } else if (verb == "fighter") {
            // What the streamed frames say of its fighter from now on, as a game's say of one standing on the stage:
            // where it stands, not lost, and the network states that it reports, by their numbers.
            words >> m_fighter.transform_pos_x >> m_fighter.transform_pos_y;
            m_fighter.lose_time = AppTeamManager::NOT_LOST_TIME;
            m_fighter.pl_net_flag = 0;
            for (int state = 0; words >> state;) m_fighter.pl_net_flag |= 1 << state;
        } else if (verb == "start") {
            // As a battle's host, once its guests are ready: the agreed start time, that many seconds before the
            // server's time now, as a modified host may send where the seconds are more than 0. Its own opening
            // begins now, and its fight as many steps later as the other member's opening takes, as that member's
            // frame counts tell; the streamed frames' clock runs from there to the limit given, in seconds, where its
            // fighter comes to the check for a sudden death.
            double before = 0;
            m_fight = Fight{};
            words >> before >> m_fight->limit;
            const int64_t now = GetServerTicks();
            Bytes start(sizeof(int64_t), '\0');
            AppNetBitConverter::SetBytes(start, 0, now - static_cast<int64_t>(before * TimeSpan::TICKS_PER_SECOND));
            net.SendKeyValue(-1, std::string(AppBattleNetworkManager::KEY_START_TIME), start,
                             Bind(this, &Peer::OnResult));
            m_fight->opening_began = now;
            if (const MemberPtr other = FindOtherWithFrames())
                m_fight->others_frame = NewestFrameOf(*other).data.frame_count;
        } else if (verb == "frame") {
            AppNetFrameData frame;
            words >> frame.data.frame_count;
            // Then, if given, the stock that the player's team has left, where the frame carries it, and how long its
            // battle clock has run.
            if (int stock = 0; words >> stock)
                frame.data.team_score = static_cast<int32_t>(static_cast<uint32_t>(stock) << 24);
            words >> frame.data.from_start_time;
            frame.data.client_id = net.GetMemberSelf()->GetClientId();
            Say(net.GetMemberSelf()->RegistSelfFrameData(&frame) ? "frame-sent" : "frame-refused");
        } else if (verb == "stream") {
            // A frame of the battle every step from now on, as a game sends from its loading to its result, with the
            // stock that the team has left and how long the battle clock has run (or the clock of the fight that it
            // hosts, after a "start"), and what "fighter" set; "stream off" stops them, and the heart beats go on.
            std::string stock;
            words >> stock;
            if (stock == "off") {
                m_stream.reset();
            } else {
                m_stream = Stream{.stock = std::stoi(stock)};
                words >> m_stream->clock;
            }
        } else if (verb == "flood") {
            // As a modified game may: a key value of that many bytes to the whole room every step from now on;
            // "flood off" stops it.
            std::string size;
            words >> size;
            m_flood = size == "off" ? 0 : std::stoul(size);
        } else if (verb == "line-up") {
            // The host's hand-over into the battle: each member's tag pair in the room data, and the battle flag; and
            // where they are given, the stage, each team's stock and the life mode, as a ranked room's host decides
            // them for its guests' games, with a seed of the moment.
            const RoomPtr& room = net.GetCurRoom();
            AppNetRoomData::stData& data = room->GetRoomData().data;
            for (int slot = 0; slot < AppNetConst::ROOM_BATTLE_MEMBER_MAX; ++slot) {
                data.CharacterId(slot, 0) = -1;
                data.CharacterId(slot, 1) = -1;
            }
            if (int stage = 0; words >> stage) {
                data.stage_id = stage;
                words >> data.team_stock >> data.life_mode;
                data.random_seed = static_cast<int32_t>(Clock::GetUtcNow().Ticks());
            }
            for (const MemberPtr& member : room->GetMemberList()) {
                const int slot = member->GetSlotInRoom();
                if (slot < 0 || slot >= AppNetConst::ROOM_BATTLE_MEMBER_MAX) continue;
                data.CharacterId(slot, 0) = member->GetMemberData().data.now_tag_char_id_0;
                data.CharacterId(slot, 1) = member->GetMemberData().data.now_tag_char_id_1;
            }
            data.trans_battle = true;
            room->SendRoomData(Bind(this, &Peer::OnResult));
        } else if (verb == "sync") {
            int state = 0;
            words >> state;
            net.SyncState(state, Bind(this, &Peer::OnResult));
        } else if (verb == "kick") {
            int target = 0;
            words >> target;
            net.KickRoomMember(target, Bind(this, &Peer::OnKickResult));
        } else if (verb == "server-date") {
            // The game server's time as a reply of its told it ("server_date"), from which the battle that it hosts
            // presumes the server's time, as a game does from its replies.
            std::string date;
            std::getline(words >> std::ws, date);
            m_server_date =
                ServerDate{.ticks = AppDataUtil::GetDateTimeFrom(date).Ticks() - AppNetContainer::UTC_OFFSET,
                           .told = std::chrono::steady_clock::now()};
        } else if (verb == "quiet") {
            // It tells no more of the others' frames, for a test that leaves its lines unread for a while: what it
            // does not read would fill the pipe, and hold the peer in the middle of a step.
            m_quiet = true;
        } else if (verb == "quit") {
            return false;
        }
        return true;
    }

    void Step() {
        AppNetContainer& net = AppNetContainer::GetInstance();
        Clock::Advance();
        net.Update();
        if (m_fight) FollowFight();
        if (m_stream) {
            AppNetFrameData frame;
            frame.data = m_fighter;
            frame.data.frame_count = ++m_stream->count;
            frame.data.team_score = static_cast<int32_t>(static_cast<uint32_t>(m_stream->stock) << 24);
            frame.data.from_start_time = m_fight ? GetFightClock() : m_stream->clock;
            frame.data.client_id = net.GetMemberSelf()->GetClientId();
            net.GetMemberSelf()->RegistSelfFrameData(&frame);
            // The first frame of what it was told to say has gone out: whoever closes it after may now.
            if (m_stream->count == 1) Say("streamed");
        }
        if (m_flood > 0)
            net.SendKeyValue(-1, std::string(FLOOD_KEY), Bytes(m_flood, 'f'), Bind(this, &Peer::OnFloodResult));
        Report("status", std::to_string(static_cast<int>(net.GetNetStatus())));
        const MemberPtr& self = net.GetMemberSelf();
        Report("me", std::to_string(self->GetClientId()) + " slot " + std::to_string(self->GetSlotInRoom()) +
                         (self->GetRoleInRoom() == AppNetConst::eRoleInRoom::Host ? " host" : " guest"));
        Report("room", std::to_string(net.GetCurRoom()->GetInputRoomId()));
        Report("room-id", std::to_string(net.GetCurRoom()->GetRoomId()));
        Report("datagram-port", std::to_string(net.GetClientConnection().GetUdpLocalPort()));
        if (const AppNetConnectAnalogy* analogy = net.GetClientConnection().GetNetConnectAnalogy())
            Report("direct-peers", std::to_string(analogy->m_p2p_target_endpoint_map.size()));
        for (const MemberPtr& member : net.GetCurRoom()->GetMemberList()) {
            if (member == self || m_quiet) continue;
            const AppNetFrameData& newest = NewestFrameOf(*member);
            if (newest.data.client_id != 0) {
                Report("frame-of-" + std::to_string(member->GetClientId()), std::to_string(newest.data.frame_count));
                // And the network states that its fighter reports, as bits.
                Report("states-of-" + std::to_string(member->GetClientId()), std::to_string(newest.data.pl_net_flag));
            }
            // And how many of its frames it has kept, round its ring.
            Report("frame-of-" + std::to_string(member->GetClientId()) + "-kept",
                   std::to_string(member->GetCurFrameDataIdx()));
        }
    }

private:
    /// The server's time in ticks, as a game presumes it from the game server's last reply and its own clock since,
    /// where it was told a date; otherwise as the rooms' container presumes it, which only a game's frames move on.
    int64_t GetServerTicks() const {
        if (!m_server_date) return AppNetContainer::GetInstance().GetPresumedServerTickTime(false);
        const auto since = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                                 m_server_date->told);
        return m_server_date->ticks + since.count() * TimeSpan::TICKS_PER_MILLISECOND / 1000;
    }

    /// Where it hosts a battle whose start it sent: its fight begins once the other member's frames show that member's
    /// fight begun, as many of that member's steps after its own opening began as the member took from the frame
    /// it had sent then.
    void FollowFight() {
        if (m_fight->began >= 0) {
            // At its time up its fighter reports that it has come to the check for a sudden death, as a game's does.
            if (GetFightClock() >= m_fight->limit) {
                m_fighter.pl_net_flag |= 1 << static_cast<int>(ePlNetworkState::ReadyToChkSuddenDeath);
                Report("fight", "time-up");
            }
            return;
        }
        const MemberPtr other = FindOtherWithFrames();
        if (!other) return;
        const AppNetFrameData::stFrame& newest = NewestFrameOf(*other).data;
        if (newest.from_start_time <= 0 || m_fight->others_frame < 0) return;
        m_fight->began = m_fight->opening_began + int64_t{newest.frame_count - m_fight->others_frame} *
                                                      TimeSpan::TICKS_PER_SECOND / Clock::STEPS_PER_SECOND;
        Report("fight", "began");
    }

    /// How long its fight has run by the server's time, up to its limit; 0 before it began.
    float GetFightClock() const {
        if (m_fight->began < 0) return 0;
        const int64_t ran = GetServerTicks() - m_fight->began;
        return std::clamp(static_cast<float>(static_cast<double>(ran) / TimeSpan::TICKS_PER_SECOND), 0.0f,
                          m_fight->limit);
    }

    /// Any of these after the defaults: "rules" and the three rule flags (stock-and-score, stock, score), "full" and
    /// its condition, "kind" and the game's kind, "avoid" and a user id. Whether any was given.
    static bool ReadSearchOptions(std::istringstream& words, AppParamRoomSearch& options) {
        bool given = false;
        for (std::string key; words >> key; given = true) {
            if (key == "rules") {
                words >> options.m_btl_rule_stock_score_on >> options.m_btl_rule_stock_on >>
                    options.m_btl_rule_score_on;
            } else if (key == "full") {
                words >> reinterpret_cast<int&>(options.m_cond_member_full);
            } else if (key == "kind") {
                words >> reinterpret_cast<int&>(options.m_ingame_type);
            } else if (key == "avoid") {
                words >> options.m_avoid_user_id_list.emplace_back();
            }
        }
        return given;
    }

    /// Says a value when it differs from the last one said under that name.
    void Report(const std::string& name, const std::string& value) {
        std::string& last = m_said[name];
        if (last == value) return;
        last = value;
        Say(name + " " + value);
    }

    void OnJoin(const MemberPtr& member) {
        Say("joined " + std::to_string(member->GetClientId()) + " " + member->GetUserSummaryData().m_player_name);
    }
    void OnLeft(const MemberPtr& member) { Say("left " + std::to_string(member->GetClientId())); }
    void OnKeyValue(const AppNetReceivedKeyValue& record) {
        // A flood's words would fill the test's pipe.
        if (record.m_key == FLOOD_KEY) return;
        Say("keyvalue " + std::to_string(record.m_sender_client_id) + " " + record.m_key + " " +
            record.m_value->ConvertToUtf8Value());
    }
    void OnDeck(const MemberPtr& member) {
        Say("deck " + std::to_string(member->GetClientId()) + " " +
            std::to_string(member->GetMemberObjData().m_user_deck_set_data_list[0].m_chara_id));
    }
    void OnRules(const AppParamRoomSetting& setting) {
        Say("rules " + std::to_string(static_cast<int>(setting.m_btl_rule)) + " " +
            std::to_string(setting.m_btl_duration_sec));
    }
    void OnKick(const AppNetReceivedKickRoomMember& record) {
        Say("kick " + std::to_string(record.m_target_client_id));
    }
    void OnKickResult(const AppNetReceivedKickRoomMember& record) {
        Say("kick-result " + std::to_string(record.m_kickroommember_res));
    }
    void OnResult(int result) { Say("result " + std::to_string(result)); }
    void OnFloodResult(int) {}
    void OnFriend(const AppNetReceivedReqFriend& reply) {
        Say("friend " + (reply.m_req_friend_result_code.empty() ? "-" : reply.m_req_friend_result_code));
    }
    void OnChangeRoom(int result) { Say("changeroom " + std::to_string(result)); }
    void OnSearch(const AppNetReceivedSearchRoom& record) {
        for (const AppNetReceivedSearchRoom::Room& room : record.m_room_list)
            Say("found " + std::to_string(room.m_input_room_id) + " " + room.m_host_name + " rule " +
                std::to_string(static_cast<int>(room.m_btl_rule)));
        Say("searched " + std::to_string(record.m_room_list.size()));
    }

    std::map<std::string, std::string> m_said;
    /// The frames that it sends every step, while it does.
    struct Stream {
        int stock = 0;
        float clock = 0;
        int count = 0;
    };
    std::optional<Stream> m_stream;
    /// What the streamed frames say of its fighter.
    AppNetFrameData::stFrame m_fighter;
    /// The battle that it hosts, from the start that it sent.
    struct Fight {
        int64_t opening_began = 0; ///< The server's time at which it sent the start.
        int others_frame = -1;     ///< The other member's newest frame count then.
        int64_t began = -1;        ///< The server's time at which its fight began; -1 before.
        float limit = 0;           ///< The fight's time, in seconds.
    };
    std::optional<Fight> m_fight;
    bool m_quiet = false; ///< It tells nothing of the others' frames.
    /// The server's time as the game server last told it, and when.
    struct ServerDate {
        int64_t ticks = 0;
        std::chrono::steady_clock::time_point told;
    };
    std::optional<ServerDate> m_server_date;
    static constexpr std::string_view FLOOD_KEY = "flood";
    size_t m_flood = 0; ///< The bytes of each key value of a flood; 0 for none.
};

} // namespace

int main() {
    Clock::SetTimeSource(MakeWallClock());
    const auto peer = Make<Peer>();
    std::string pending;
    for (bool running = true; running;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        while (running && poll(&input, 1, 0) > 0) {
            char buffer[256];
            const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
            if (n <= 0) {
                running = false;
                break;
            }
            pending.append(buffer, n);
            for (size_t end; running && (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1))
                running = peer->Run(pending.substr(0, end));
        }
        peer->Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1000 / Clock::STEPS_PER_SECOND));
    }
    AppNetContainer::GetInstance().DisactivateNet();
    TearDownSingletons();
    return 0;
}
