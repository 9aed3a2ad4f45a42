// What the client does with the server's words. Every handler runs on the main thread.
#include <algorithm>

#include "engine/Clock.h"
#include "net/http/requests/FriendRequests.h"
#include "net/realtime/AppClientConnection.h"
#include "net/realtime/AppClientInteractionProcessor.h"
#include "net/realtime/AppCommandDef.h"
#include "net/realtime/AppNetAddrInfo.h"
#include "net/realtime/AppNetContainer.h"

using namespace AppCommandDef;
using AppNetUtil::Atoi;
using AppNetUtil::Atol;

namespace {

/// The decoded bytes of a binary parameter; `ok` is false when it could not be decoded.
struct Raw {
    Bytes bytes;
    // Starts as false, so a Raw that was not filled in counts as failed. Handlers test this before
    // they use `bytes`.
    bool ok = false;
};

Raw Decode(std::string_view parameter) {
    Raw raw;
    // ExtractRawDataFromParam reports success with 0, hence the comparison.
    raw.ok = AppDataProcessor::ExtractRawDataFromParam(raw.bytes, parameter) == 0;
    return raw;
}

/// A JSON text from a peer. What does not parse reads as an empty object, so that no field is found.
Json ReadJson(const Raw& raw) {
    // A text that failed to decode and one that failed to parse end up the same. An array passes
    // through as an array, which OnApplyId relies on for its server list.
    std::optional<Json> json = raw.ok ? Json::Parse(raw.bytes) : std::nullopt;
    return json ? std::move(*json) : Json::MakeObject();
}

AppNetContainer& Container() {
    return AppNetContainer::GetInstance();
}

} // namespace

int AppClientInteractionProcessor::CommandCallback() {
    AppDataProcessor::CommandCallback();
    // The word, its parameters and the frame are copied into a record of their own, because on the
    // stream they are handled later, after the parser has moved on to other words.
    ReceivedCommand command{.word = std::string(GetCommandWord().GetContent())};
    // The frame's bytes are taken for the frame word alone, cut to at most UDPCOM_FRAME_DATA_LEN;
    // a shorter frame is kept at its own length. For other words `frame` stays empty.
    if (command.word == std::string_view(SPCMD_FRAME, 2))
        command.frame = Bytes(ByteView(GetFrame()).substr(0, AppNetConst::UDPCOM_FRAME_DATA_LEN));
    for (const auto& param : GetParams()) command.params.emplace_back(param->GetContent());
    // The stream may be parsed on the connection's I/O thread, so its words wait for the main thread; a datagram is
    // parsed there already.
    if (m_interaction_mode == eClientInteractionMode::Tcp) {
        // Appended in parse order, which is the order the main thread acts in. A room change
        // depends on this, since its words build on one another.
        m_received.commands.push_back(std::move(command));
    } else {
        Handle(command);
    }
    // The parser gets the same answer whether the word was acted on, stored or ignored.
    return CMDCALLBACK_RES_NORMAL;
}

bool AppClientInteractionProcessor::PassOverLongBlock(uint32_t length) {
    // The main thread tells of it with the words around it; a datagram is parsed there already.
    if (m_interaction_mode == eClientInteractionMode::Tcp) {
        // Only the length is kept, in a list apart from the words, so its position among them is
        // not recorded.
        m_received.passed_over.push_back(length);
    } else {
        m_connection.LogLongWordPassedOver(length);
    }
    return true;
}

void AppClientInteractionProcessor::Handle(const ReceivedCommand& command) {
    const std::string_view word = command.word;
    // These are views into `command`. They are valid for the length of this call, so a handler
    // must copy whatever it wants to keep.
    const Params p(command.params.begin(), command.params.end());
    const int id = ToClientCommandId(word);
    // A word that has no client command id is dropped without a trace.
    if (id < 0 || id >= CLIENT_COMMAND_ID_MAX) return;
    const auto n = std::ssize(p);
    // Each word is accepted from the socket it belongs to. P2PSENDINGUDP must come as a datagram
    // and the other words over the stream; the frame word is the exception and is taken from
    // either.
    const bool tcp = m_interaction_mode == eClientInteractionMode::Tcp;

    switch (id) {
        case CLIENT_COMMAND_ID_APPLYID:
            if (tcp) OnApplyId(p);
            break;
        case CLIENT_COMMAND_ID_BROADMEMBER:
            // The parameters come in groups of four. Zero also passes this test: OnBroadMember
            // then finds no entry of its own and returns, while OnDownloadSettingRes skips its
            // loop but can still finish a held room change.
            if (tcp && n % 4 == 0) OnBroadMember(p);
            break;
        case CLIENT_COMMAND_ID_DOWNLOADSETTINGRES:
            if (tcp && n % 4 == 0) OnDownloadSettingRes(p);
            break;
        case CLIENT_COMMAND_ID_F: m_connection.ReceiveFrameDataProc(command.frame); break;
        case CLIENT_COMMAND_ID_RMMBJOIN:
            // This word must have exactly two parameters. The minimum counts below let longer
            // words through, and extra parameters at the end are ignored.
            if (tcp && n == 2) OnRoomMemberJoin(p);
            break;
        case CLIENT_COMMAND_ID_RMMBLEAVE:
            if (tcp && n >= 1) OnRoomMemberLeave(p);
            break;
        case CLIENT_COMMAND_ID_CHGROOMRES:
            if (tcp && n >= 1) OnChangeRoomRes(p);
            break;
        case CLIENT_COMMAND_ID_SETROOMJOINOKRES:
            if (tcp && n >= 2) OnSetRoomJoinOkRes(p);
            break;
        case CLIENT_COMMAND_ID_SYNCSTATERES:
            if (tcp && n >= 3) OnSyncStateRes(p);
            break;
        case CLIENT_COMMAND_ID_MEMBERDATARES:
            if (tcp && n >= 3) OnMemberDataRes(p);
            break;
        case CLIENT_COMMAND_ID_ROOMDATARES:
            if (tcp && n >= 4) OnRoomDataRes(p);
            break;
        case CLIENT_COMMAND_ID_KEYVALUERES:
            // A minimum covers every index that the handler reads without a check of its own: this
            // one reads up to p[4] and so needs five. Raise it together with the handler.
            if (tcp && n >= 5) OnKeyValueRes(p);
            break;
        case CLIENT_COMMAND_ID_PERFTESTRES:
            if (tcp && n >= 5) OnPerfTestRes(p);
            break;
        case CLIENT_COMMAND_ID_SEARCHROOMRES:
            if (tcp && n >= 2) OnSearchRoomRes(p);
            break;
        case CLIENT_COMMAND_ID_KICKROOMMEMBERRES:
            if (tcp && n >= 2) OnKickRoomMemberRes(p);
            break;
        case CLIENT_COMMAND_ID_MEMBEROBJDATARES:
            if (tcp && n >= 3) OnMemberObjDataRes(p);
            break;
        case CLIENT_COMMAND_ID_ROOMDISSOLVEANNOUNCE:
            if (tcp) Container().AddInnerEvtCommonNotify(AppNetConst::eCommonNotifyType::RoomDissolveAnnounce);
            break;
        case CLIENT_COMMAND_ID_ULPARAMROOMSETTINGRES:
            if (tcp && n >= 3) OnUlParamRoomSettingRes(p);
            break;
        case CLIENT_COMMAND_ID_REQFRIENDRES:
            if (tcp && n >= 3) OnReqFriendRes(p);
            break;
        case CLIENT_COMMAND_ID_ANALOGYINITRES:
            if (tcp && n >= 1) OnAnalogyInitRes(p);
            break;
        case CLIENT_COMMAND_ID_ANALOGYUDPRES:
            if (tcp && n >= 8) OnAnalogyUdpRes(p);
            break;
        case CLIENT_COMMAND_ID_P2PSENDINGUDP:
            if (!tcp && n >= 1) OnP2PSendingUdp(p);
            break;
        case CLIENT_COMMAND_ID_CHOICECONNECTION:
            if (tcp && n >= 2) OnChoiceConnection(p);
            break;
        default: break;
    }
}

void AppClientInteractionProcessor::OnApplyId(const Params& p) {
    AppNetContainer& container = Container();
    // A greeting that lacks the probe ports gives no identity: without them the probing would read ports
    // that were never sent.
    if (std::ssize(p) >= 7) {
        // p[0] is the client id, p[1] the server's datagram port, and the probe ports start at
        // p[2]. Seven parameters reach p[6], so ANALOGY_SOCKET_NUM must not exceed 5 under this
        // check.
        const int client_id = Atoi(p[0]);
        if (p.size() >= 8) {
            // The server list in p[7] is optional. If it cannot be read it comes back as an empty
            // object, fails the IsArray test and leaves `servers` empty.
            const Json list = ReadJson(Decode(p[7]));
            std::vector<AppNetAddrInfo> servers;
            if (list.IsArray()) {
                for (const Json& element : list.Items()) {
                    AppNetAddrInfo info;
                    info.DeserializeFrom(element, AppDataConst::eMustExists::False);
                    // An entry without an address or with a port below 1 is skipped, and the rest
                    // of the list is still used.
                    if (!info.m_addr.empty() && info.m_port >= 1) servers.push_back(std::move(info));
                }
            }
            // An empty result does not wipe the servers already known; OnChangeRoomRes looks them
            // up when a room is on another server.
            if (!servers.empty()) m_connection.ReplaceAddrInfoList(std::move(servers));
        }
        // The id and the port go in before Send_INITUDP, which reads both from the connection.
        m_connection.SetClientId(client_id);
        m_connection.SetServerPortnoDiagram(Atoi(p[1]));
        if (AppNetConnectAnalogy* analogy = m_connection.GetNetConnectAnalogy()) {
            for (int i = 0; i < AppNetConst::ANALOGY_SOCKET_NUM; ++i)
                analogy->m_server_analogy_portno_diagram[i] = Atoi(p[2 + i]);
        }

        // The datagram client has to exist before INITUDP goes out through it. This runs in the
        // stream's processor, but Send_INITUDP uses the connection's datagram send whichever
        // processor calls it.
        m_connection.CreateUdpClient();
        Send_INITUDP();
        m_connection.UdpBeginReceive();

        const RoomPtr& room = container.GetCurRoom();
        const MemberPtr& self = container.GetMemberSelf();
        room->SetRoomJoinOk(m_connection.GetRoomJoinOk());
        // Looked up before self takes the new id, so a hit that is not self is another member
        // holding that id.
        const MemberPtr present = room->GetMember(client_id);
        const bool listed = std::ranges::find(room->GetMemberList(), self) != room->GetMemberList().end();
        if (present != self) {
            // Another member with the id is removed first, so that two members do not answer to it
            // once self has it.
            if (present) room->RemoveMember(present.get());
            self->SetClientId(client_id);
            if (!listed) {
                // Self is grabbed just when it is added to the list. If it is already listed, a
                // second greeting changes the id and nothing else here.
                self->Grab();
                room->AddMember(self);
            }
        }
        self->SetClientId(client_id);
        // A provisional role: OnDownloadSettingRes replaces it with the one the server sends for
        // this client.
        self->SetRoleInRoom(AppNetConst::eRoleInRoom::Host);
    }

    // From here on the steps also run for a greeting that was too short, so the counters are set
    // again and the pending apply-id result is removed even when no identity was taken.
    if (container.GetInitestHeartBeatCnt() != 0) {
        container.SetInitestHeartBeatCnt(AppNetConst::INITEST_HEART_BEAT_SEND_NUM);
        container.SetInitestCnt(AppNetConst::INITEST_HEART_BEAT_WAIT_NUM);
    } else {
        container.SetInitestCnt(AppNetConst::INITEST_HEART_BEAT_WAIT_NUM - AppNetConst::INITEST_HEART_BEAT_SEND_NUM);
    }
    container.RemoveHandleApplyIdResult();
}

void AppClientInteractionProcessor::OnBroadMember(const Params& p) {
    AppNetContainer& container = Container();
    const RoomPtr& room = container.GetCurRoom();
    const MemberPtr& self = container.GetMemberSelf();
    const int own_id = m_connection.GetClientId();

    // p.size() stands for "not found", since a real group starts below it.
    size_t own = p.size();
    for (size_t i = 0; i < p.size(); i += 4) {
        if (Atoi(p[i]) == own_id) {
            own = i;
            break;
        }
    }
    // A list that does not name this client is ignored as a whole: the room stays as it is and no
    // settings are requested.
    if (own == p.size()) return;

    // In each group, index 0 is the client id, 2 the room id and 3 the input room id. A different
    // room id means this client has moved, so the old member list is cleared before the new ids
    // are set. The same id keeps the members.
    if (Atoi(p[own + 2]) != room->GetRoomId()) {
        room->ClearMemberList(self.get());
        room->SetRoomId(Atoi(p[own + 2]));
        room->SetInputRoomId(Atoi(p[own + 3]));
    }
    std::string ids;
    for (size_t i = 0; i < p.size(); i += 4) {
        const int client_id = Atoi(p[i]);
        // A new member gets just its id here. Its slot, role and profile come with the answer to
        // the DOWNLOADSETTING sent below.
        if (client_id != own_id && !room->GetMember(client_id)) {
            auto member = std::make_shared<AppNetMember>();
            member->SetClientId(client_id);
            room->AddMember(member);
        }
        // This client's own id is included, since its slot and role come back the same way. With
        // own id 5 and one other member 7, the text is "5,7".
        ids += (ids.empty() ? "" : ",") + std::to_string(client_id);
    }
    // Holding makes OnChangeRoomRes keep a successful result back until the members' settings have
    // arrived. A list that comes with no room change under way leaves the state at None.
    if (m_holding_chgroomres_state == eHoldingChgroomresState::Requesting)
        m_holding_chgroomres_state = eHoldingChgroomresState::Holding;
    Send_DOWNLOADSETTING(ids);
}

std::pair<MemberPtr, bool> AppClientInteractionProcessor::PlaceMember(int client_id, int slot) {
    AppNetContainer& container = Container();
    const RoomPtr& room = container.GetCurRoom();
    const MemberPtr& self = container.GetMemberSelf();
    // `a` is the member now in the slot and `b` the member with the announced id; either may be
    // null, and both may be the same object. Self never counts as `a`, so its slot is not taken
    // over.
    MemberPtr a = room->GetMemberBySlotInRoom(slot, self.get());
    if (a == self) a = nullptr;
    const MemberPtr b = room->GetMember(client_id);

    MemberPtr member;
    bool joined = false;
    // `b` is known by id alone, as OnBroadMember creates it, while `a` still sits in the slot. If
    // client 7 holds slot 2 and client 9 is announced there, 7's object becomes client 9.
    if (a && b && a != b && b->GetSlotInRoom() < 0) {
        // The announced member takes the place of the one that held its slot, with its record.
        std::swap(a->GetMemberData(), b->GetMemberData());
        // The swap has already moved the data received for `b` into `a`. The local pointer keeps
        // `b` alive after its removal, so Release() can still be called on it.
        room->RemoveMember(b.get());
        b->Release();
        member = a;
        joined = true;
    } else if (a) {
        member = a;
        // If `a` and `b` are the same object, a known member was announced again and has not newly
        // joined. If there is no `b`, the id is new and takes over the slot's object.
        joined = b == nullptr;
    } else if (b) {
        // The slot is free and the member is known, so it simply moves there. It may still count
        // as joined through the test at the end.
        member = b;
    } else {
        member = std::make_shared<AppNetMember>();
        member->SetClientId(client_id);
        room->AddMember(member);
        joined = true;
    }
    // A slot's member that another game takes over keeps none of the frames that the game before sent: they count
    // from that game's start, and a battle would take the last of them for the newcomer's newest, and drop the
    // newcomer's own as late for as long as that game had run.
    if (member->GetClientId() != client_id) member->ForgetFrames();
    // Must follow the comparison above, which needs the member's previous id.
    member->SetClientId(client_id);
    member->SetSlotInRoom(slot);
    // A member whose connection is off counts as joined even if it was known, for instance after
    // it left and came back. Callers then switch the connection on, so a repeated announcement
    // does not raise a second join.
    return {member, joined || !member->GetConnectionEnabled()};
}

void AppClientInteractionProcessor::OnDownloadSettingRes(const Params& p) {
    AppNetContainer& container = Container();
    const MemberPtr& self = container.GetMemberSelf();
    const int own_id = m_connection.GetClientId();
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        const int client_id = Atoi(p[i]);
        const Raw raw = Decode(p[i + 1]);
        // A profile that does not decode as a binary parameter is tried as plain JSON text. If
        // that fails too, it reads as an empty object.
        const Json profile = ReadJson(raw.ok ? raw : Raw{Bytes(p[i + 1]), true});
        const auto role = static_cast<AppNetConst::eRoleInRoom>(Atoi(p[i + 2]));
        const int slot = Atoi(p[i + 3]);
        // The own entry skips PlaceMember, which does not treat self as a slot's holder, and
        // raises no joined event.
        if (client_id == own_id) {
            self->SetSlotInRoom(slot);
            self->SetRoleInRoom(role);
            if (!self->GetConnectionEnabled()) self->SetConnectionEnabled(true);
            self->GetUserSummaryData().DeserializeFrom(profile, AppDataConst::eMustExists::False);
            continue;
        }
        const auto [member, joined] = PlaceMember(client_id, slot);
        member->SetRoleInRoom(role);
        member->GetUserSummaryData().DeserializeFrom(profile, AppDataConst::eMustExists::False);
        // For a member already connected, the new role and profile are enough; what follows is for
        // newcomers.
        if (!joined) continue;
        member->SetConnectionEnabled(true);
        // A newcomer changes the number of active members that OnAnalogyUdpRes waits for, so the
        // reports gathered so far are cleared and the probing starts again.
        if (container.GetParamRoomSetting().m_p2p_direct_analogy == AppNetConst::eP2pDirectAnalogy::On) {
            if (AppNetConnectAnalogy* analogy = m_connection.GetNetConnectAnalogy()) analogy->Clear();
            send_ANALOGYINIT(own_id);
        }
        container.AddInnerEvtJoinedMember(member);
    }
    // Completes the room change that OnChangeRoomRes held back. It comes after the loop, so the
    // joined events are queued before the result.
    if (m_holding_chgroomres_state == eHoldingChgroomresState::Holding) {
        container.AddInnerEvtChangeRoomResult(m_holding_chgroomres_val);
        m_holding_chgroomres_state = eHoldingChgroomresState::None;
    }
}

void AppClientInteractionProcessor::OnRoomMemberJoin(const Params& p) {
    const int client_id = Atoi(p[0]);
    // This client's own join is not an event for itself; its slot comes with the settings.
    if (client_id == m_connection.GetClientId()) return;
    const auto [member, joined] = PlaceMember(client_id, Atoi(p[1]));
    if (!joined) return;
    // Switched on before the event, so that PlaceMember reports the member as already joined if
    // the word comes again.
    member->SetConnectionEnabled(true);
    Container().AddInnerEvtJoinedMember(member);
}

void AppClientInteractionProcessor::OnRoomMemberLeave(const Params& p) {
    AppNetContainer& container = Container();
    const RoomPtr& room = container.GetCurRoom();
    // The host is updated before the own-id check, so it takes effect even when the word is about
    // this client. A missing id, or one of 0 or less, keeps the present host.
    if (p.size() >= 2 && Atoi(p[1]) > 0) room->UpdateHostMember(Atoi(p[1]));
    const int client_id = Atoi(p[0]);
    if (client_id == m_connection.GetClientId()) return;
    const MemberPtr member = room->GetMember(client_id);
    // A member that is unknown, or that has already left, raises no second event.
    if (!member || !member->GetConnectionEnabled()) return;
    // The member stays in the room's list with its connection off. PlaceMember can find it there
    // later by slot or by id.
    member->SetConnectionEnabled(false);
    container.AddInnerEvtLeftMember(member);
}

void AppClientInteractionProcessor::OnChangeRoomRes(const Params& p) {
    AppNetContainer& container = Container();
    int result = Atoi(p[0]);
    // A new room starts open for joining. The connection and the room each hold the flag, and both
    // are set before the result may be held back.
    if (result == CHGROOMRES_VAL_NEWROOM) {
        m_connection.SetRoomJoinOk(1);
        container.GetCurRoom()->SetRoomJoinOk(1);
    }
    if (result == CHGROOMRES_VAL_SUCCESS || result == CHGROOMRES_VAL_NEWROOM) {
        // The member list came first, so the result waits for OnDownloadSettingRes to tell it. If
        // the state is still Requesting, the result is told at once below and the state ends at
        // None.
        if (m_holding_chgroomres_state == eHoldingChgroomresState::Holding) {
            m_holding_chgroomres_val = result;
            return;
        }
    } else if (result == CHGROOMRES_VAL_ISOTHERSRVROOM) {
        const int srv_id = p.size() >= 2 ? Atoi(p[1]) : -1;
        // With a known server the change continues there: the reconnect is triggered and no result
        // event is raised here. A missing server id is looked up as -1.
        if (m_connection.GetAddrInfo(srv_id)) {
            m_connection.SetCurSrvId(srv_id);
            // The room id is replaced only by a positive one. Send_UPLOADSETTING passes the
            // current value to the server.
            if (p.size() >= 3 && Atoi(p[2]) > 0) m_connection.SetCurInputRoomId(Atoi(p[2]));
            container.SetReconnectTrigger(m_join_as_audience ? 2 : 1);
            return;
        }
        // A server that is not in the list cannot be reached, so the room is reported as not
        // found.
        result = CHGROOMRES_VAL_NOTFOUND;
    }
    container.AddInnerEvtChangeRoomResult(result);
    m_holding_chgroomres_state = eHoldingChgroomresState::None;
}

void AppClientInteractionProcessor::OnSetRoomJoinOkRes(const Params& p) {
    const int result = Atoi(p[0]);
    // Zero is success. On any other result the connection and the room keep their flags, and the
    // event still carries the result.
    if (result == 0) {
        m_connection.SetRoomJoinOk(Atoi(p[1]));
        Container().GetCurRoom()->SetRoomJoinOk(Atoi(p[1]));
    }
    Container().AddInnerEvtSetRoomJoinOkResult(result);
}

void AppClientInteractionProcessor::OnSyncStateRes(const Params& p) {
    AppNetContainer& container = Container();
    const int result = Atoi(p[0]);
    if (result == 0) {
        // The new state applies to the whole room, so each listed member gets it. The result event
        // below goes just to the client named in p[2].
        for (const MemberPtr& member : container.GetCurRoom()->GetMemberList()) member->SetSyncState(Atoi(p[1]));
    }
    if (Atoi(p[2]) == m_connection.GetClientId()) container.AddInnerEvtSyncStateResult(result);
}

void AppClientInteractionProcessor::OnMemberDataRes(const Params& p) {
    AppNetContainer& container = Container();
    const int result = Atoi(p[0]);
    const int client_id = Atoi(p[1]);
    const Raw raw = Decode(p[2]);
    MemberPtr member;
    if (result == 0 && raw.ok) {
        member = container.GetCurRoom()->GetMember(client_id);
        // Self keeps its own copy when its data comes back from the server, but the received event
        // below is still raised for it.
        if (member && member != container.GetMemberSelf()) member->GetMemberData().CopyDataFrom(raw.bytes);
    }
    // A result of 0 whose bytes could not be decoded is told to the sender as 1, so success is not
    // reported for data that was not read.
    if (client_id == m_connection.GetClientId()) container.AddInnerEvtMemberDataResult(raw.ok ? result : 1);
    if (member) container.AddInnerEvtMemberDataReceived(member);
}

void AppClientInteractionProcessor::OnRoomDataRes(const Params& p) {
    AppNetContainer& container = Container();
    const int result = Atoi(p[0]);
    const Raw raw = Decode(p[3]);
    const RoomPtr& room = container.GetCurRoom();
    // The room id must match the current room, so data for a room this client has left is not
    // copied. The client that sent it still gets its result below.
    const bool filled = result == 0 && raw.ok && Atoi(p[2]) == room->GetRoomId();
    if (filled) room->GetRoomData().CopyDataFrom(raw.bytes);
    if (Atoi(p[1]) == m_connection.GetClientId()) container.AddInnerEvtRoomDataResult(raw.ok ? result : 1);
    if (filled) container.AddInnerEvtRoomDataReceived(room);
}

void AppClientInteractionProcessor::OnKeyValueRes(const Params& p) {
    AppNetContainer& container = Container();
    const int result = Atoi(p[0]);
    const int sender = Atoi(p[1]);
    const int target_slot = Atoi(p[2]);
    const Raw key = Decode(p[3]);
    const Raw value = Decode(p[4]);
    const bool decoded = key.ok && value.ok;
    // The sender hears the result first, even a failure. The received event further down needs
    // both a zero result and a key and value that decoded.
    if (sender == m_connection.GetClientId()) container.AddInnerEvtKeyValueResult(decoded ? result : 1);
    if (result != 0 || !decoded) return;
    // A target of -1 is for everyone in the room, and any other value is for that slot alone:
    // target 3 is dropped by a client in slot 2.
    if (target_slot != -1 && target_slot != container.GetMemberSelf()->GetSlotInRoom()) return;
    // The buffer has one byte more than the value, so even an empty value gets a buffer of size 1.
    AppNetReceivedKeyValue record{result, sender, target_slot, key.bytes,
                                  std::make_shared<AppBinData>(static_cast<int>(value.bytes.size()) + 1)};
    record.m_value->Append(value.bytes);
    container.AddInnerEvtKeyValueReceived(std::move(record));
}

void AppClientInteractionProcessor::OnPerfTestRes(const Params& p) {
    const DateTime now = Clock::GetUtcNow();
    std::tm local{};
    const int64_t ticks = (now - DateTime::UNIX_EPOCH).Ticks();
    const auto seconds = static_cast<std::time_t>(ticks / TimeSpan::TICKS_PER_SECOND);
    localtime_r(&seconds, &local);
    AppNetResultPerfTest record;
    // p[2] and p[3] are the seconds and nanoseconds that send_PerfTest wrote, built from the same
    // shifted clock, so the difference is the round trip.
    record.m_rtt.tv_sec = seconds + local.tm_gmtoff - Atol(p[2]);
    // The parts are subtracted separately, and tv_nsec may be negative. From 10 s and 900000000 ns
    // to 11 s and 100000000 ns gives 1 and -800000000, which add up to 200 ms.
    record.m_rtt.tv_nsec = static_cast<int32_t>(ticks % TimeSpan::TICKS_PER_SECOND * 100 - Atol(p[3]));
    Container().AddInnerEvtPerfTestResult(record);
}

void AppClientInteractionProcessor::OnSearchRoomRes(const Params& p) {
    const int result = Atoi(p[0]);
    const Raw raw = Decode(p[1]);
    auto record = std::make_shared<AppNetReceivedSearchRoom>();
    // An undecodable answer is recorded as 1. The room list is filled in only for a zero result
    // that decoded.
    record->m_searchroom_res = raw.ok ? result : 1;
    if (result == 0 && raw.ok) {
        const Json json = ReadJson(raw);
        // `json` is a named local because `rooms` may refer into it and is read throughout the
        // loop. A missing list fails the IsArray test.
        const Json& rooms = AppDataUtil::GetJsonValue(json, "room_list", AppDataConst::eMustExists::False);
        if (rooms.IsArray()) {
            for (const Json& element : rooms.Items()) {
                record->m_room_list.emplace_back().DeserializeFrom(element, AppDataConst::eMustExists::False);
            }
        }
    }
    // Both events share one record, so a change made through one would be seen through the other.
    Container().AddInnerEvtSearchRoomResult(record);
    Container().AddInnerEvtSearchRoomReceived(record);
}

void AppClientInteractionProcessor::OnKickRoomMemberRes(const Params& p) {
    AppNetContainer& container = Container();
    const AppNetReceivedKickRoomMember record{Atoi(p[0]), Atoi(p[1])};
    // The status is set before the events are queued, so whoever handles them already finds this
    // client marked as kicked.
    if (record.m_target_client_id == m_connection.GetClientId())
        container.SetKickStatus(AppNetConst::eKickStatus::Kicked);
    container.AddInnerEvtKickRoomMemberResult(record);
    container.AddInnerEvtKickRoomMemberReceived(record);
}

void AppClientInteractionProcessor::OnMemberObjDataRes(const Params& p) {
    AppNetContainer& container = Container();
    const int result = Atoi(p[0]);
    const int client_id = Atoi(p[1]);
    const Raw raw = Decode(p[2]);
    // Null covers a failed result, undecoded bytes and an unknown id alike, so the steps below
    // need to test just the pointer.
    const MemberPtr member = result == 0 && raw.ok ? container.GetCurRoom()->GetMember(client_id) : nullptr;
    // As with member data, self is not overwritten by its own echo, though the received event is
    // still raised for it.
    if (member && member != container.GetMemberSelf())
        member->GetMemberObjData().DeserializeFrom(ReadJson(raw), AppDataConst::eMustExists::False, true);
    if (client_id == m_connection.GetClientId()) container.AddInnerEvtMemberObjDataResult(raw.ok ? result : 1);
    if (member) container.AddInnerEvtMemberObjDataReceived(member);
}

void AppClientInteractionProcessor::OnUlParamRoomSettingRes(const Params& p) {
    AppNetContainer& container = Container();
    const int result = Atoi(p[0]);
    const Raw raw = Decode(p[2]);
    // An empty text leaves the room setting unchanged without turning the result into a failure.
    if (result == 0 && raw.ok && !raw.bytes.empty())
        container.GetParamRoomSetting().DeserializeFrom(ReadJson(raw), AppDataConst::eMustExists::False);
    if (Atoi(p[1]) == m_connection.GetClientId()) container.AddInnerEvtUlParamRoomSettingResult(raw.ok ? result : 1);
    // Raised whatever the result was, with the setting as it now stands, so a receiver cannot take
    // the event as proof of a change.
    container.AddInnerEvtUlParamRoomSettingReceived(container.GetParamRoomSetting());
}

void AppClientInteractionProcessor::OnReqFriendRes(const Params& p) {
    AppNetContainer& container = Container();
    const int result = Atoi(p[0]);
    const Raw raw = Decode(p[2]);
    auto record = std::make_shared<AppNetReceivedReqFriend>();
    record->m_req_friend_res = result;
    if (result == 0 && raw.ok) {
        const Json json = ReadJson(raw);
        record->m_req_friend_result_code = AppDataUtil::GetStringValue(json, "result_code");
        // The friend list is created for this code alone. A receiver has to check the code or the
        // pointer before it reads the list.
        if (record->m_req_friend_result_code == "S0000") {
            record->m_friend_summary_list = std::make_shared<AppFriendSummaryList>();
            record->m_friend_summary_list->DeserializeFrom(AppDataUtil::GetDictionaryValue(json, "result"));
        }
    }
    // The result goes to the client that asked, named in p[1], while the received event is raised
    // on every client that gets the word.
    if (Atoi(p[1]) == m_connection.GetClientId()) container.AddInnerEvtReqFriendResult(result);
    container.AddInnerEvtReqFriendReceived(record);
}

void AppClientInteractionProcessor::OnAnalogyInitRes(const Params&) {
    // Relay is the setting while probing runs, and it stays if there is no datagram processor.
    // OnChoiceConnection replaces it with the server's decision.
    m_connection.SetConnectAnalogyType(AppNetConst::eConnectAnalogyType::ConnectAnalogyRelay);
    AppClientInteractionProcessor* udp = m_connection.GetInteractionProcessorUdp();
    if (!udp) return;
    // One datagram for each probe port. The answers come back over the stream, to OnAnalogyUdpRes.
    for (int num = 0; num < AppNetConst::ANALOGY_SOCKET_NUM; ++num)
        udp->send_ANALOGYUDP(Container().GetMemberSelf()->GetClientId(), num);
}

void AppClientInteractionProcessor::OnAnalogyUdpRes(const Params& p) {
    AppNetContainer& container = Container();
    AppNetConnectAnalogy* analogy = m_connection.GetNetConnectAnalogy();
    if (!analogy) return;
    const int own_id = container.GetMemberSelf()->GetClientId();
    const int client_id = Atoi(p[1]);
    const Raw addr = Decode(p[6]);
    const Raw nat_addr = Decode(p[7]);
    // The first report about this client fixes its own NAT address; later ones do not change it.
    if (client_id == own_id && !analogy->m_nat_ip_address) analogy->m_nat_ip_address = nat_addr.bytes;

    const AppNetConnectAnalogy::sAnalogyUdpData report{client_id,      Atoi(p[2]), addr.bytes,
                                                       nat_addr.bytes, Atoi(p[3]), Atoi(p[4])};
    auto& reports = analogy->m_analogy_udp_data_list;
    // An equal report is not added twice, since a repeat would bring the count below to its target
    // too early.
    if (std::ranges::find(reports, report) == reports.end()) reports.push_back(report);

    const auto& members = container.GetCurRoom()->GetMemberList();
    // Members without a slot or with their connection off are left out, because no reports are
    // awaited from them.
    const auto active = std::ranges::count_if(members, [](const MemberPtr& member) {
        return member->GetSlotInRoom() != -1 && member->GetConnectionEnabled();
    });
    // Waits until there is a report for each active member and probe: three active members need
    // three times ANALOGY_SOCKET_NUM.
    if (std::ssize(reports) < active * AppNetConst::ANALOGY_SOCKET_NUM) return;

    // The order matters, because try_emplace below keeps the first endpoint it gets for a client
    // and ignores the later ones.
    std::ranges::stable_sort(
        reports, [](const auto& x, const auto& y) { return AppNetConnectAnalogy::CompareAnalogyUdpData(x, y) < 0; });
    for (const auto& each : reports) {
        // Targets are the other clients that share this client's NAT address, and each is reached
        // at the `addr` it reported. While the own NAT address is unknown, no target is added.
        if (each.client_id == own_id || !analogy->m_nat_ip_address || each.nat_addr != *analogy->m_nat_ip_address)
            continue;
        analogy->m_p2p_target_endpoint_map.try_emplace(each.client_id,
                                                       AppNetConnectAnalogy::EndPoint{each.addr, each.port});
    }
    // Sent even if no target was found. The flag set next stays at 1 until OnChoiceConnection
    // clears it.
    send_P2PENDANALOGY(own_id);
    analogy->SetIsP2PAnalogyUDPSending(1);
}

void AppClientInteractionProcessor::OnP2PSendingUdp(const Params& p) {
    AppNetConnectAnalogy* analogy = m_connection.GetNetConnectAnalogy();
    const int peer = Atoi(p[0]);
    // A peer may send this datagram many times. Once it is in the list, the repeats are ignored
    // and the server is told of it once.
    if (!analogy ||
        std::ranges::find(analogy->m_p2p_sended_client_id_list, peer) != analogy->m_p2p_sended_client_id_list.end())
        return;
    // The word came in as a datagram, but the report to the server goes out through the stream's
    // processor.
    if (AppClientInteractionProcessor* tcp = m_connection.GetInteractionProcessorTcp())
        tcp->send_P2PENDSENDING(Container().GetMemberSelf()->GetClientId(), peer);
    analogy->m_p2p_sended_client_id_list.push_back(peer);
}

void AppClientInteractionProcessor::OnChoiceConnection(const Params& p) {
    // p[1] is the server's choice as the number of the connection type. With the choice made,
    // direct sending is switched off.
    m_connection.SetConnectAnalogyType(static_cast<AppNetConst::eConnectAnalogyType>(Atoi(p[1])));
    if (AppNetConnectAnalogy* analogy = m_connection.GetNetConnectAnalogy()) analogy->SetIsP2PAnalogyUDPSending(0);
}
