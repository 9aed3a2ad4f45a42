/*
 * Handles following, unfollowing and listing players, and updates follow types in the current
 * room. Replies with lists become player summaries, while the follow type reply is written
 * straight into the room's members. The flows look refusal codes up in small tables and show the
 * matching text as a notice.
 */
#include "net/http/requests/FriendRequests.h"

#include <map>

#include "net/realtime/AppNetContainer.h"
#include "net/realtime/AppNetMember.h"
#include "net/realtime/AppNetRoom.h"
#include "storage/user/AppUserSummaryData.h"

using AppHttpResult::eCode;

namespace {

// Searched by `FindErrorText` with the code of the reply: E1042 gives text 1403, and a code that
// isn't listed gives no text.
constexpr CodeText FOLLOW_REFUSALS[] = {
    {eCode::E0005, 1412}, {eCode::E1041, 1404}, {eCode::E1042, 1403}, {eCode::E1043, 1402}, {eCode::E1044, 1401}};
constexpr CodeText DIVORCE_REFUSALS[] = {{eCode::E1041, 1404}, {eCode::E1046, 1406}, {eCode::E1047, 1407}};
constexpr int LIST_FAILED_TEXT = 1428;

std::vector<std::shared_ptr<AppUserSummaryData>> ReadPlayers(const Json& array) {
    const Rows<AppUserSummaryData> players = ReadRecords<AppUserSummaryData>(array);
    // Done for each player right after reading, so both friend lists carry their rank names from
    // the start.
    for (const auto& player : players) player->CacheRanknameMaster();
    return players.ToVector();
}

} // namespace

void AppFriendSummaryList::DeserializeFrom(const Json& src_data) {
    m_follow_num = AppDataUtil::GetIntValue(src_data, "follow_num");
    m_follower_num = AppDataUtil::GetIntValue(src_data, "follower_num");
    m_follow_list = ReadPlayers(src_data["follow_list"]);
    m_follower_list = ReadPlayers(src_data["follower_list"]);
}

void AppHttpRequestFriendFollowType::PreRequestParamSetting() {
    // A lobby can't stop for a download.
    SetIgnoreDlChk(true);
    AppHttpApi::PreRequestParamSetting();
}

void AppHttpRequestFriendFollowType::ReadResult(const Json& result) {
    std::map<int64_t, AppDataConst::eFollowType> follow_types;
    for (const Json& user : result["rel_users"].Items()) {
        // If a user is listed twice, the later entry wins.
        follow_types[AppDataUtil::GetLongValue(user, "user_id")] =
            AppDataUtil::GetEnumValue<AppDataConst::eFollowType>(user, "follow_type");
    }
    const auto& room = AppNetContainer::GetInstance().GetCurRoom();
    // The room may have been left by the time the reply arrives; then there is nothing to update.
    if (follow_types.empty() || !room) return;
    // Members that the reply leaves out keep their type.
    for (const auto& member : room->GetMemberList()) {
        if (!member) continue;
        // A reference, so that the new type is written to the member's own summary and not to a
        // copy.
        AppUserSummaryData& summary = member->GetUserSummaryData();
        // Uses `find`, because indexing the map would insert a default type for a member that the
        // reply leaves out, and then overwrite the real one.
        if (const auto found = follow_types.find(summary.m_user_id); found != follow_types.end())
            summary.m_follow_type = found->second;
    }
}

bool AppMenuHttpReqFriendRequestFlow::Request(Callback on_success, Callback on_error, const std::string& player_id) {
    m_request->SetFollowPlayerId(player_id);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqFriendRequestFlow::CheckApplicationError() {
    if (IsStorageError()) return ShowErrorBox(eErrTypeID::Normal);

    // Set for all errors that aren't storage errors, whether or not the code has a text. The
    // result tells the two apart: false once a notice is shown, true for an unlisted code.
    m_error_type = eErrTypeID::Normal;
    const std::optional<int> text = FindErrorText(FOLLOW_REFUSALS);
    if (text) ShowNotice(GetText(*text));
    return !text;
}

bool AppMenuHttpReqFriendDivorceFlow::Request(Callback on_success, Callback on_error, Callback on_app_error,
                                              const std::string& player_id, AppDataConst::eFollowType follow_type) {
    // Kept apart from the callbacks given to `Send`, since it runs from the refusal notice.
    m_on_app_error_callback = std::move(on_app_error);
    m_request->SetFollowPlayerId(player_id);
    m_request->SetFollowType(follow_type);
    return Send(std::move(on_success), std::move(on_error));
}

void AppMenuHttpReqFriendDivorceFlow::Release() {
    FriendListsFlow::Release();
    // Dropped so that the flow doesn't keep alive what the callback has captured.
    m_on_app_error_callback = nullptr;
}

bool AppMenuHttpReqFriendDivorceFlow::CheckApplicationError() {
    if (IsStorageError()) return ShowErrorBox();

    // Narrower than in the follow flow: an error that isn't a menu error keeps its type.
    if (IsMenuError()) m_error_type = eErrTypeID::Normal;
    const std::optional<int> text = FindErrorText(DIVORCE_REFUSALS);
    // The code and data are copied into the callback, because the flow's own members may have
    // changed by the time the notice runs it.
    if (text)
        ShowNotice(GetText(*text),
                   Bind(this, [this, code = m_error_str, data = m_data] { m_on_app_error_callback(code, data); }));
    return !text;
}

bool AppMenuHttpReqFriendListFlow::Request(Callback on_success, Callback on_error,
                                           AppDataConst::eFollowType follow_type) {
    m_request->SetFollowType(follow_type);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqFriendListFlow::CheckApplicationError() {
    // Storage errors lead to the title with a text of their own; the rest get the default box.
    return IsStorageError() ? ShowErrorBox(eErrTypeID::ChangeTitleRoom, LIST_FAILED_TEXT) : ShowErrorBox();
}
