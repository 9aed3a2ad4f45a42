/*
 * Gathers the limits, intervals and enumerations that the realtime classes share. Some are bound
 * to code elsewhere by position or size, so changing a number or the order of enumerators can
 * alter behaviour far from here. Times ending in SEC are in seconds.
 */
#pragma once

#include <cstdint>

#include "base/DateTime.h"

/// The realtime layer's constants and enumerations.
namespace AppNetConst {

// Nine hours in ticks, to be added to a UTC time: 15:00 becomes 00:00 of the next day.
constexpr int64_t UTC_OFFSET = 9 * TimeSpan::TICKS_PER_HOUR;
constexpr int RECV_BUF_LEN = 4096;
constexpr int UDPCOM_FRAME_DATA_LEN = 160;
constexpr int FRAME_DATA_MINLEN = 64;
constexpr int FRAME_DATA_BUFSIZE = 256;
constexpr float FRAME_DATA_INTERVAL_SEC_MIN = 0.025f;
constexpr int NET_ROOM_DATA_LEN = 512;
constexpr int NET_MEMBER_DATA_LEN = 512;
constexpr int BIN_HEAD_SUM_BUFLEN = 32;
constexpr int ROOM_MEMBER_MAX = 40;
constexpr int ROOM_BATTLE_MEMBER_MAX = 4;
constexpr int MEMBER_NUM_PER_SERVER = 200;
constexpr float HEART_BEAT_INTERVAL_SEC = 3.0f;
constexpr float HEART_BEAT_INTERVAL_EMERGENCY_SEC = 0.5f;
constexpr int INITEST_HEART_BEAT_WAIT_NUM = 150;
// The heart beats counted while the line is measured; DescribeConnectStage subtracts those left
// from this number.
constexpr int INITEST_HEART_BEAT_SEND_NUM = 60;
// Ceiling of the sent count. Above it, CountSent scales the received count down by the same ratio.
constexpr float FRAME_CNT_HAT = 10.0f;
constexpr int EMERGENCY_CHATTER_MAX = 10;
constexpr float TIMEOUT_CMD_SEC = 30.0f;
constexpr int TIMEOUT_REFER_SEC = 10;
constexpr float TIMEOUT_REFER_RATIO = 0.3f;
constexpr float TO_EMERGENCY_RATIO = 0.85f;
constexpr float ADMIT_ROUNDTRIP_SEC = 3.0f;
constexpr float EMERGENCY_SUSTAINSEC_REDUCTION = 0.95f;
constexpr int ANALOGY_SOCKET_NUM = 5;
// Together with P2P_ANALOGY_UDP_SEND_INTERVAL_SEC this bounds how long peers are probed.
constexpr int P2P_ANALOGY_UDP_SEND_MAX = 10;

/// Every client marks the room and member records that it uploads with this.
constexpr int32_t REALTIME_CHECK_CONSTANT = 0x5652'0000;
constexpr float P2P_ANALOGY_UDP_SEND_INTERVAL_SEC = 0.1f;

// The values are explicit and have gaps, so they cannot serve as indexes into a dense table.
enum class eSrvConType {
    None = 0,
    Nodef = 1,
    Training = 3,
    StaticRankStadium = 11,
    LimitedRankStadium = 21,
    Compe = 31,
    Max = 32
};
enum class eStatus { None, ConnectionEnabled, ConnectionFailed, ConnectionDisconnected, Max };
enum class eKickStatus { None, Kicked, Max };
enum class eComCondition { Normal, PreEmergency, Emergency, ToDisconnect, Max };
// ActivateNet uses the value as an index into its SETTINGS table, so a new mode needs a row at the
// same position, before Max.
enum class eActivateMode { Auto, ForHost, ForClient, ReconnectTargetSrvRoom, ReconnectTargetSrvRoomAsAudience, Max };
enum class eMatchingAtConnectMode { None, AutoMatching, TargetMatching, TargetMatchingAsAudience, Max };
enum class eFrameDataType { Default, HeartBeat, Max };
enum class eRoleInRoom { Client, Host, Audience };
enum class eCondMemberFull { None, ExculdeBattleMemberFull, ExculdeMemberFull };
enum class eCommonNotifyType { RoomDissolveAnnounce = 1 };
enum class eConnectAnalogyType { None, ConnectAnalogyP2P, ConnectAnalogyRelay };
enum class eP2pDirectAnalogy { Off, On };
enum class eUseAutomatching { None, Automatching, Automatching_IgnoreLeague };

} // namespace AppNetConst
