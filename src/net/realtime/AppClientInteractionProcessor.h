#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "net/realtime/AppNetConnectAnalogy.h"
#include "schema/realtime/AppDataProcessor.h"

class AppClientConnection;
class AppParamRoomSetting;

/// The command processor of one of the connection's sockets: it builds the client's words and acts on the
/// server's.
///
/// The datagram processor acts on each word as it parses it, on the main thread. The stream's processor may parse on
/// the connection's I/O thread too, when more came than its stock holds, so it only keeps what it parsed, and the main
/// thread takes that and acts on it (`TakeReceived`, `Handle`).
class AppClientInteractionProcessor : public AppDataProcessor {
public:
    enum class eClientInteractionMode { Tcp, Udp };
    enum class eHoldingChgroomresState { None, Requesting, Holding };

    /// One of the server's words as the parser left it: the command word, its parameters in their raw form, and for
    /// a frame datagram its bytes.
    struct ReceivedCommand {
        std::string word;
        std::vector<Bytes> params;
        Bytes frame;
    };
    /// What the stream's processor parsed since it was last asked: the words in their order, and the lengths of the
    /// blocks too long to take, which it passed over.
    struct Received {
        std::vector<ReceivedCommand> commands;
        std::vector<uint32_t> passed_over;
    };

    AppClientInteractionProcessor(AppClientConnection& connection, eClientInteractionMode mode);

    eClientInteractionMode GetInteractionMode() const { return m_interaction_mode; }
    eHoldingChgroomresState GetHoldingChgroomresState() const { return m_holding_chgroomres_state; }
    void SetHoldingChgroomresState(eHoldingChgroomresState state) { m_holding_chgroomres_state = state; }
    int GetComSeqBase() const { return m_com_seq_base; }
    void Disconnected() {}

    /// The stream processor's words since the last call. Whoever calls holds the lock that its parsing runs under.
    Received TakeReceived() { return std::exchange(m_received, {}); }
    /// Acts on one word that the stream's processor kept; on the main thread.
    void Handle(const ReceivedCommand& command);

    // The client's words.
    void Send_INITUDP();
    void Send_DOWNLOADSETTING(const std::string& target_client_ids);
    void Send_UPLOADSETTING();
    void Send_REQUSEUDP();
    void Send_CHGROOM(int input_room_id, bool join_as_audience, const std::string* opt_json);
    void Send_SETROOMJOINOK(int room_join_ok);
    void Send_SYNCSTATE(int sync_state);
    void Send_MEMBERDATA(int client_id, ByteView data);
    void Send_MEMBEROBJDATA(int client_id, const std::string& data);
    void Send_ROOMDATA(int room_id, ByteView data);
    void Send_KEYVALUE(int sender_client_id, int target_slot_in_room, const std::string& key, ByteView value);
    void send_PerfTest(int send_data_size, int recv_data_size);
    void send_SEARCHROOM(int client_id, const std::string* opt_json);
    void send_KICKROOMMEMBER(int client_id, int target_id);
    void send_ULPARAMROOMSETTING(AppParamRoomSetting& ul_param_room_setting);
    void send_REQFRIEND(int64_t follow_user_id);
    void send_ANALOGYINIT(int client_id);
    void send_ANALOGYUDP(int client_id, int num);
    void send_P2PENDANALOGY(int client_id);
    void send_P2PSENDINGUDP(const AppNetConnectAnalogy::EndPoint& ep, int client_id);
    void send_P2PENDSENDING(int client_id, int send_client_id);

    void SendToServer_tcp(const std::string& command_and_params);
    void SendToServer_udp(const std::string& command_and_params);
    void SendToDirect_udp(const std::string& addr, int port, const std::string& command_and_params);

protected:
    int CommandCallback() override;
    bool PassOverLongBlock(uint32_t length) override;

private:
    using Params = std::vector<std::string_view>;

    void OnApplyId(const Params& p);
    void OnBroadMember(const Params& p);
    void OnDownloadSettingRes(const Params& p);
    void OnRoomMemberJoin(const Params& p);
    void OnRoomMemberLeave(const Params& p);
    void OnChangeRoomRes(const Params& p);
    void OnSetRoomJoinOkRes(const Params& p);
    void OnSyncStateRes(const Params& p);
    void OnMemberDataRes(const Params& p);
    void OnRoomDataRes(const Params& p);
    void OnKeyValueRes(const Params& p);
    void OnPerfTestRes(const Params& p);
    void OnSearchRoomRes(const Params& p);
    void OnKickRoomMemberRes(const Params& p);
    void OnMemberObjDataRes(const Params& p);
    void OnUlParamRoomSettingRes(const Params& p);
    void OnReqFriendRes(const Params& p);
    void OnAnalogyInitRes(const Params& p);
    void OnAnalogyUdpRes(const Params& p);
    void OnP2PSendingUdp(const Params& p);
    void OnChoiceConnection(const Params& p);

    /// Puts member `client_id` in `slot`; the member, and whether it counts as joined.
    std::pair<std::shared_ptr<class AppNetMember>, bool> PlaceMember(int client_id, int slot);

    AppClientConnection& m_connection;
    eClientInteractionMode m_interaction_mode;
    bool m_join_as_audience = false;
    eHoldingChgroomresState m_holding_chgroomres_state = eHoldingChgroomresState::None;
    int m_holding_chgroomres_val = 0;
    int m_com_seq_base = 0;
    Received m_received;
};
