// One player of a realtime room, in a process of its own, for the tests: it takes commands on its input, steps the
// realtime layer 30 times a second, and writes what happens as lines on its output.
#include <poll.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <thread>

#include "base/Shared.h"
#include "base/Singleton.h"
#include "engine/Clock.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/AppNetDataContainer.h"

namespace {

void Say(const std::string& line) {
    // The test reads the lines as they come, so each goes out at once.
    std::cout << line << '\n' << std::flush;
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
            // stock that the team has left and how long the battle clock has run; "stream off" stops them, and the
            // heart beats go on.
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
            // The host's hand-over into the battle: each member's tag pair in the room data, and the battle flag.
            const RoomPtr& room = net.GetCurRoom();
            AppNetRoomData::stData& data = room->GetRoomData().data;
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
        } else if (verb == "quit") {
            return false;
        }
        return true;
    }

    void Step() {
        AppNetContainer& net = AppNetContainer::GetInstance();
        Clock::Advance();
        net.Update();
        if (m_stream) {
            AppNetFrameData frame;
            frame.data.frame_count = ++m_stream->count;
            frame.data.team_score = static_cast<int32_t>(static_cast<uint32_t>(m_stream->stock) << 24);
            frame.data.from_start_time = m_stream->clock;
            frame.data.client_id = net.GetMemberSelf()->GetClientId();
            net.GetMemberSelf()->RegistSelfFrameData(&frame);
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
            if (member == self) continue;
            const auto& ring = member->GetFrameDataBuf();
            const AppNetFrameData& newest = ring[(member->GetCurFrameDataIdx() + 255) % 256];
            if (newest.data.client_id != 0)
                Report("frame-of-" + std::to_string(member->GetClientId()), std::to_string(newest.data.frame_count));
            // And how many of its frames it has kept, round its ring.
            Report("frame-of-" + std::to_string(member->GetClientId()) + "-kept",
                   std::to_string(member->GetCurFrameDataIdx()));
        }
    }

private:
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
