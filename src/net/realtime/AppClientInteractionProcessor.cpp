// The words the client sends. Each goes out as one packed block.
#include "net/realtime/AppClientInteractionProcessor.h"

#include <ctime>

#include "engine/Clock.h"
#include "net/realtime/AppClientConnection.h"
#include "net/realtime/AppNetContainer.h"
#include "schema/realtime/AccountProof.h"
#include "storage/AppNetDataContainer.h"

namespace {

/// A binary parameter: "#", the length, "__", the bytes, "__".
std::string Bin(ByteView bytes) {
    // Three bytes "abc" become "#3__abc__". The length comes first, so the bytes themselves may
    // contain "," or "__" without ending the parameter.
    std::string text = "#" + std::to_string(bytes.size()) + "__";
    text.append(bytes);
    return text + "__";
}

/// A word and its parameters, each behind a ",", ended by one NUL.
std::string Command(std::string_view word, std::initializer_list<std::string> params) {
    // Command("SYNCSTATE", {"2"}) gives "SYNCSTATE,2" and a NUL; an empty list gives the bare word
    // and its NUL. Parameters are not escaped, so a "," inside one splits it unless it was wrapped
    // by Bin().
    std::string text(word);
    for (const std::string& param : params) text += "," + param;
    text += '\0';
    return text;
}

std::string Number(int64_t value) {
    return std::to_string(value);
}

} // namespace

AppClientInteractionProcessor::AppClientInteractionProcessor(AppClientConnection& connection,
                                                             eClientInteractionMode mode)
    : AppDataProcessor(connection.GetCipher()), m_connection(connection), m_interaction_mode(mode) {}

void AppClientInteractionProcessor::Send_INITUDP() {
    // Reads the client id and the server's datagram port from the connection, so both must be set
    // first; OnApplyId does that before it calls this.
    m_connection.UdpSendAll(
        Command("INITUDP", {Number(m_connection.GetClientId()), Number(m_connection.GetServerPortnoDiagram())}));
}

void AppClientInteractionProcessor::Send_DOWNLOADSETTING(const std::string& target_client_ids) {
    // The ids arrive already joined by ",", and each becomes a parameter of its own: client 5
    // asking for "5,7" sends "DOWNLOADSETTING,5,5,7".
    m_connection.TcpSendAll(Command("DOWNLOADSETTING", {Number(m_connection.GetClientId()), target_client_ids}));
}

void AppClientInteractionProcessor::Send_UPLOADSETTING() {
    AppNetContainer& container = AppNetContainer::GetInstance();
    AppParamRoomSetting& setting = container.GetParamRoomSetting();
    // This is a reference to the container's own setting, so the current antenna value stays in it
    // after the word has gone out.
    setting.m_antenna = container.GetFrameCntInfo().antenna;
    const AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    Json json = setting.SerializeToJson();
    // Only a player who is signed in speaks for an account; the server believes the user id on this proof alone.
    if (!account.GetToken().empty()) {
        // The proof joins the token's digest with the client id and the user id sent below, so all
        // three must belong to the same session. It has to be set before Dump() turns the JSON
        // into text.
        json.Set(AccountProof::FIELD, AccountProof::Make(AccountProof::GetTokenDigest(account.GetToken()),
                                                         m_connection.GetClientId(), account.GetUserId()));
    }
    m_connection.TcpSendAll(Command("UPLOADSETTING", {Number(m_connection.GetClientId()), Number(account.GetUserId()),
                                                      Number(static_cast<int>(m_connection.GetMatchingAtConnectMode())),
                                                      Number(m_connection.GetRoomJoinOk()),
                                                      Number(m_connection.GetCurInputRoomId()), Bin(json.Dump())}));
}

void AppClientInteractionProcessor::Send_REQUSEUDP() {
    m_connection.TcpSendAll(Command("REQUSEUDP", {}));
}

void AppClientInteractionProcessor::Send_CHGROOM(int input_room_id, bool join_as_audience,
                                                 const std::string* opt_json) {
    // Kept for the answer: if the room turns out to be on another server, OnChangeRoomRes picks
    // the reconnect trigger by this flag, 2 for audience and 1 otherwise.
    m_join_as_audience = join_as_audience;
    // Starts the room change. OnBroadMember moves Requesting on to Holding, and the state returns
    // to None once the result has been told.
    m_holding_chgroomres_state = eHoldingChgroomresState::Requesting;
    // Without JSON the word has two parameters; a third, empty one is not sent in its place.
    if (opt_json) {
        m_connection.TcpSendAll(
            Command("CHGROOM", {Number(input_room_id), Number(join_as_audience ? 1 : 0), Bin(*opt_json)}));
    } else {
        m_connection.TcpSendAll(Command("CHGROOM", {Number(input_room_id), Number(join_as_audience ? 1 : 0)}));
    }
}

void AppClientInteractionProcessor::Send_SETROOMJOINOK(int room_join_ok) {
    m_connection.TcpSendAll(Command("SETROOMJOINOK", {Number(room_join_ok)}));
}

void AppClientInteractionProcessor::Send_SYNCSTATE(int sync_state) {
    m_connection.TcpSendAll(Command("SYNCSTATE", {Number(sync_state)}));
}

namespace {

/// A word with raw bytes, assembled as bytes in a buffer whose whole storage goes out: the zeros behind the
/// content are terminators to the receiver.
Bytes BinaryCommand(std::string_view before, ByteView raw, std::string_view after) {
    // The pieces are appended in wire order. As the whole storage is returned, the size of the
    // block does not follow the size of the content, unlike the blocks built by Command().
    AppBinData buffer(AppDataProcessor::BUFFER_LIMIT);
    buffer.Append(before);
    buffer.Append(raw);
    buffer.Append(after);
    return buffer.GetValue();
}

std::string BinHead(ByteView raw) {
    // The opening half of Bin(). Whoever uses it must put the raw bytes next and then close them
    // with "__", so the two formats have to change together.
    return "#" + std::to_string(raw.size()) + "__";
}

} // namespace

void AppClientInteractionProcessor::Send_MEMBERDATA(int client_id, ByteView data) {
    // For client 5 and three bytes this sends "MEMBERDATA,5,#3__", the bytes, "__" and a NUL. The
    // NUL is added to a std::string because a plain literal would lose it when converted to a
    // string_view.
    m_connection.TcpSendAll(
        BinaryCommand("MEMBERDATA," + Number(client_id) + "," + BinHead(data), data, std::string("__") + '\0'));
}

void AppClientInteractionProcessor::Send_MEMBEROBJDATA(int client_id, const std::string& data) {
    // Object data is text, so it goes through Command() and the block is just as long as its
    // content.
    m_connection.TcpSendAll(Command("MEMBEROBJDATA", {Number(client_id), Bin(data)}));
}

void AppClientInteractionProcessor::Send_ROOMDATA(int room_id, ByteView data) {
    m_connection.TcpSendAll(
        BinaryCommand("ROOMDATA," + Number(room_id) + "," + BinHead(data), data, std::string("__") + '\0'));
}

void AppClientInteractionProcessor::Send_KEYVALUE(int sender_client_id, int target_slot_in_room, const std::string& key,
                                                  ByteView value) {
    // Steps through 1 to 32766 and then starts again: 32765 gives 32766, and 32766 gives 1. Zero
    // is the value before the first send and does not come back.
    m_com_seq_base = m_com_seq_base + 1 >= 32767 ? 1 : m_com_seq_base + 1;
    // The key is a complete binary parameter, while the value has just its head here. The value's
    // bytes and its closing "__" are added by the call below, followed by the sequence number as
    // the last parameter.
    const std::string before = "KEYVALUE," + Number(sender_client_id) + "," + Number(target_slot_in_room) + "," +
                               Bin(key) + "," + BinHead(value);
    m_connection.TcpSendAll(BinaryCommand(before, value, "__," + Number(m_com_seq_base) + '\0'));
}

void AppClientInteractionProcessor::send_PerfTest(int send_data_size, int recv_data_size) {
    // The device's own local clock, as seconds and nanoseconds since 1970.
    const DateTime now = Clock::GetUtcNow();
    std::tm local{};
    const std::time_t seconds =
        static_cast<std::time_t>((now - DateTime::UNIX_EPOCH).Ticks() / TimeSpan::TICKS_PER_SECOND);
    localtime_r(&seconds, &local);
    // Shifts the UTC seconds by the zone's offset, for example by 32400 at UTC+9. OnPerfTestRes
    // applies the same shift, so the offset cancels out when it subtracts.
    const int64_t local_seconds = seconds + local.tm_gmtoff;
    // What is left of the ticks after whole seconds, at 100 nanoseconds a tick: a remainder of 5
    // ticks gives 500.
    const int64_t nanoseconds = (now - DateTime::UNIX_EPOCH).Ticks() % TimeSpan::TICKS_PER_SECOND * 100;
    // A negative size would turn into a huge unsigned length, so it becomes an empty filler. The
    // size parameter below still carries the number as it was given.
    const std::string filler(std::max(send_data_size, 0), 'a');
    const std::string before = "PERFTEST," + Number(send_data_size) + "," + Number(recv_data_size) + "," +
                               Number(local_seconds) + "," + Number(nanoseconds) + "," + BinHead(filler);
    m_connection.TcpSendAll(BinaryCommand(before, filler, std::string("__") + '\0'));
}

void AppClientInteractionProcessor::send_SEARCHROOM(int client_id, const std::string* opt_json) {
    if (opt_json) {
        m_connection.TcpSendAll(Command("SEARCHROOM", {Number(client_id), Bin(*opt_json)}));
    } else {
        m_connection.TcpSendAll(Command("SEARCHROOM", {Number(client_id)}));
    }
}

void AppClientInteractionProcessor::send_KICKROOMMEMBER(int client_id, int target_id) {
    m_connection.TcpSendAll(Command("KICKROOMMEMBER", {Number(client_id), Number(target_id)}));
}

void AppClientInteractionProcessor::send_ULPARAMROOMSETTING(AppParamRoomSetting& ul_param_room_setting) {
    // Writes the current antenna value into the caller's object, which is why the parameter is not
    // const.
    ul_param_room_setting.m_antenna = AppNetContainer::GetInstance().GetFrameCntInfo().antenna;
    m_connection.TcpSendAll(Command("ULPARAMROOMSETTING", {Number(m_connection.GetClientId()),
                                                           Bin(ul_param_room_setting.SerializeToJson().Dump())}));
}

void AppClientInteractionProcessor::send_REQFRIEND(int64_t follow_user_id) {
    m_connection.TcpSendAll(Command("REQFRIEND", {Number(m_connection.GetClientId()), Number(follow_user_id)}));
}

void AppClientInteractionProcessor::send_ANALOGYINIT(int client_id) {
    m_connection.TcpSendAll(Command("ANALOGYINIT", {Number(client_id)}));
}

void AppClientInteractionProcessor::send_ANALOGYUDP(int client_id, int num) {
    const AppNetConnectAnalogy* analogy = m_connection.GetNetConnectAnalogy();
    // `num` indexes the server's probe ports below, so anything outside 0 to ANALOGY_SOCKET_NUM -
    // 1 sends nothing, and neither does a connection without analogy data.
    if (!analogy || num < 0 || num >= AppNetConst::ANALOGY_SOCKET_NUM) return;
    // Each `num` goes to its own server port and carries the local port and address as this device
    // sees them.
    m_connection.UdpSendDirect(
        m_connection.GetIpAddress(), analogy->m_server_analogy_portno_diagram[num],
        Command("ANALOGYUDP", {Number(client_id), Number(num), Number(m_connection.GetUdpLocalPort()),
                               Bin(analogy->m_my_ip_address)}));
}

void AppClientInteractionProcessor::send_P2PENDANALOGY(int client_id) {
    m_connection.TcpSendAll(Command("P2PENDANALOGY", {Number(client_id)}));
}

void AppClientInteractionProcessor::send_P2PSENDINGUDP(const AppNetConnectAnalogy::EndPoint& ep, int client_id) {
    // Goes straight to another client's endpoint instead of the server. The client that gets it
    // answers in OnP2PSendingUdp.
    m_connection.UdpSendDirect(ep.address, ep.port, Command("P2PSENDINGUDP", {Number(client_id)}));
}

void AppClientInteractionProcessor::send_P2PENDSENDING(int client_id, int send_client_id) {
    // `send_client_id` is the peer whose datagram arrived. This goes over the stream although the
    // datagram processor is what noticed the peer.
    m_connection.TcpSendAll(Command("P2PENDSENDING", {Number(client_id), Number(send_client_id)}));
}

void AppClientInteractionProcessor::SendToServer_tcp(const std::string& command_and_params) {
    // The text goes out as given. Unlike the words above, it gets no separators and no closing NUL
    // here, so the caller has to supply them.
    m_connection.TcpSendAll(command_and_params);
}

void AppClientInteractionProcessor::SendToServer_udp(const std::string& command_and_params) {
    m_connection.UdpSendAll(command_and_params);
}

void AppClientInteractionProcessor::SendToDirect_udp(const std::string& addr, int port,
                                                     const std::string& command_and_params) {
    m_connection.UdpSendDirect(addr, port, command_and_params);
}
