/*
 * Maps the text of a result code to the client's reaction. The text is matched with the
 * enumerators' names, so renaming one changes which replies it recognizes. A switch picks the
 * codes with a reaction of their own, and the list above it parts the rest.
 */
#include "schema/AppHttpResult.h"

#include <algorithm>

#include "base/Enum.h"

namespace AppHttpResult {

namespace {

using enum eCode;

// clang-format off
constexpr eCode LEFT_TO_THE_CALLER[] = {
    S0004, S0011, E0003, E0102, E0301, E0302, E0303, E0304, E0305, E0310, E0311, E0312, E0313, E0314, E0315, E0351,
    E0352, E0353, E0354, E0355, E1034, E1035, E1041, E1042, E1043, E1044, E1046, E1047, E1051, E1061, E1092, E1123,
    E1128, E1130, E1201, E1221, E1223, E1241, E1242, E1243, E1401, E1525, E1526, E1530, E1531, E1532, E1701, E1702, E1703, E1705, E1706,
    E1707, E1708, E1802, E1803, E1804, E1805, E1806, E1807, E1901, E2001, E2002, E2003, E2004, I1001, I1011, I1012,
    I1013, I1014, I1021,
};
// clang-format on

} // namespace

std::string ToString(eCode code) {
    return std::string(EnumName(code));
}

bool operator==(std::string_view text, eCode code) {
    // Compares names without parsing, so an unknown text simply equals no code.
    return text == EnumName(code);
}

eCtrlType GetLocalState(std::string_view error) {
    const std::optional<eCode> code = ParseEnum<eCode>(error);
    if (!code) return eCtrlType::ComReqErrToTitle;

    switch (*code) {
        case SUCCESS: return eCtrlType::Normal;
        case NO_RESPONSE: return eCtrlType::NoResponse;
        case VERSION_UP: return eCtrlType::VersionUp;
        case SESSION_TIMEOUT: return eCtrlType::SessionTimeout;
        // Needs its own case: it is not in the list, so the default would lead to the title.
        case E0005: return eCtrlType::ComReqErrStay;
        case OBSOLETE_USER_DATA: return eCtrlType::ObsoleteUserData;
        case USE_REVIEW_SERVER: return eCtrlType::ConnectChangeRev;
        case BACK_TO_TITLE: return eCtrlType::InnerResToTitle;
        default:
            // MAINTENANCE and ACCOUNT_MOVED are not listed and lead to the title; ACCOUNT_LOCKED
            // and USER_NOT_FOUND are listed and go to the caller.
            return std::ranges::count(LEFT_TO_THE_CALLER, *code) > 0 ? eCtrlType::ComReqErrNoHandle
                                                                     : eCtrlType::ComReqErrToTitle;
    }
}

} // namespace AppHttpResult
