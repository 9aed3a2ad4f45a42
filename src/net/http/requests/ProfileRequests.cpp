/*
 * Starts the player detail, name, title and debug calls, and decides how errors of the first three
 * end. Each Request fills its parameter before sending. The name and title changes go out through
 * SendInFront and end their errors through EndWithoutCallback, except for a refused name, which
 * gets a box.
 */
#include "net/http/requests/ProfileRequests.h"

using AppHttpResult::eCode;

namespace {

constexpr eCode PLAYER_NOT_FOUND = eCode::E1051;
constexpr int DETAIL_FAILED_TEXT = 1429;

} // namespace

bool AppMenuHttpReqUserDetailFlow::Request(Callback on_success, Callback on_error, const std::string& player_id) {
    m_request->SetTargetPlayerId(player_id);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqUserDetailFlow::CheckApplicationError() {
    if (IsStorageError()) return ShowErrorBox(eErrTypeID::ChangeTitleRoom, DETAIL_FAILED_TEXT);
    // E1051 and errors that aren't menu errors become Normal; any other menu error keeps the type
    // it came with. This path opens no box.
    if (m_error_str == PLAYER_NOT_FOUND || !IsMenuError()) m_error_type = eErrTypeID::Normal;
    return false;
}

bool AppMenuHttpRequestUserNameChange::Request(const std::string& user_name, Callback success_method,
                                               Callback error_method) {
    m_request->SetPlayerName(user_name);
    return SendInFront(std::move(success_method), std::move(error_method));
}

bool AppMenuHttpRequestUserNameChange::CheckApplicationError() {
    // Both codes get the same box, which tells the player that the name can't be used.
    if (m_error_str == eCode::E1221 || m_error_str == eCode::E1223) {
        m_data.reset();
        return ShowErrorBox(eErrTypeID::Normal, "設定できないプレイヤー名です。");
    }
    return EndWithoutCallback(IsMenuError() ? eErrTypeID::Normal : m_error_type);
}

bool AppMenuHttpRequestUserTitleChange::Request(Callback success_method, Callback error_method, int title_id) {
    m_request->SetRanknameIDs(title_id);
    return SendInFront(std::move(success_method), std::move(error_method));
}

bool AppMenuHttpRequestUserTitleChange::CheckApplicationError() {
    return EndWithoutCallback(IsMenuError() ? eErrTypeID::Normal : m_error_type);
}

bool AppMenuHttpReqDebugUserdataSituationSetFlow::Request(Callback on_success, Callback on_error, int type) {
    // The cast checks no range, so type has to be the number of an existing enumerator.
    m_request->SetSituationType(static_cast<AppDataConst::eDbgSituationSetType>(type));
    return Send(std::move(on_success), std::move(on_error));
}
