#pragma once

#include <string>
#include <string_view>

/// The result codes of the game server's calls, and what the client does about each.
namespace AppHttpResult {

/// S is a state of the server, E an error of the server; I and J are the client's own. The name is what is sent.
// clang-format off
enum class eCode {
    S0000, S0001, S0002, S0003, S0004, S0005, S0011, E0001, E0002, E0003, E0004, E0005, E0011, E0012, E0013, E0101,
    E0102, E0103, E0104, E0301, E0302, E0303, E0304, E0305, E0310, E0311, E0312, E0313, E0314, E0315, E0321, E0322,
    E0351, E0352, E0353, E0354, E0355, E1001, E1011, E1031, E1032, E1033, E1034, E1035, E1041, E1042, E1043, E1044,
    E1045, E1046, E1047, E1048, E1051, E1061, E1071, E1072, E1073, E1074, E1075, E1076, E1077, E1081, E1082, E1083,
    E1091, E1092, E1093, E1094, E1095, E1096, E1097, E1098, E1099, E1101, E1102, E1103, E1104, E1105, E1106, E1107,
    E1108, E1109, E1110, E1121, E1122, E1123, E1124, E1125, E1126, E1127, E1128, E1129, E1130, E1201, E1202, E1211,
    E1212, E1213, E1214, E1215, E1221, E1222, E1223, E1231, E1232, E1233, E1241, E1242, E1243, E1244, E1301, E1351,
    E1352, E1353, E1401, E1521, E1522, E1523, E1524, E1525, E1526, E1527, E1528, E1529, E1530, E1531, E1532, E1601,
    E1701, E1702, E1703, E1704, E1705, E1706, E1707, E1708, E1801, E1802, E1803, E1804, E1805, E1806, E1807, E1901,
    E2001, E2002, E2003, E2004, I0101, I0201, I0202, I0001, I0301, I1001, I1011, I1012, I1013, I1014, I1021, J1001,
    J1002, J1003, J1004,
};
// clang-format on

// The codes that mean the same in every call.
constexpr eCode SUCCESS = eCode::S0000;
constexpr eCode MAINTENANCE = eCode::S0001;
constexpr eCode SESSION_TIMEOUT = eCode::S0002;
constexpr eCode VERSION_UP = eCode::S0003;
constexpr eCode ACCOUNT_LOCKED = eCode::S0004;
constexpr eCode USER_NOT_FOUND = eCode::S0011;
constexpr eCode OBSOLETE_USER_DATA = eCode::E0012;
constexpr eCode USE_REVIEW_SERVER = eCode::E0103;
constexpr eCode BACK_TO_TITLE = eCode::I0001;
constexpr eCode NO_RESPONSE = eCode::I0101;
constexpr eCode UNREADABLE_REPLY = eCode::I0201;
constexpr eCode NO_RESULT_CODE = eCode::I0202;
constexpr eCode STORAGE_FAILED = eCode::I0301;

/// Our server's answer to a device whose account was moved to another one, which plays it now: to its calls, a code
/// whose box has a text of its own, and beside "S0011" from its login, this key set true.
constexpr eCode ACCOUNT_MOVED = eCode::E0011;
inline constexpr std::string_view ACCOUNT_MOVED_KEY = "account_moved";

enum class eCtrlType {
    Normal,
    NoResponse, ///< Send it again.
    VersionUp,
    SessionTimeout,
    AccountLocked,     ///< No code has this type.
    ComReqErrNoHandle, ///< The caller deals with it.
    ComReqErrStay,     ///< The caller deals with it, and the screen stays.
    ComReqErrToTitle,
    InnerResToTitle,  ///< The player has been told that the title comes next.
    ConnectChangeRev, ///< Send it again, to the review server.
    ObsoleteUserData, ///< Refresh the user tables, then send it again.
};

std::string ToString(eCode code);

/// Codes travel as texts, since the server may know more of them than we do.
bool operator==(std::string_view text, eCode code);

/// `ComReqErrToTitle` for any code that has no other type, known or not.
eCtrlType GetLocalState(std::string_view error);

} // namespace AppHttpResult
