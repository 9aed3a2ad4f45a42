#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/Records.h"

class AppUserSummaryData;

/// Whom the player follows, and who follows the player.
struct AppFriendSummaryList {
    void DeserializeFrom(const Json& src_data);

    int m_follow_num = 0;
    int m_follower_num = 0;
    std::vector<std::shared_ptr<AppUserSummaryData>> m_follow_list;
    std::vector<std::shared_ptr<AppUserSummaryData>> m_follower_list;
};

/// A call that is answered with the friend lists.
template <ApiName NAME>
class FriendListsRequest : public AppHttpApi<NAME> {
public:
    const std::shared_ptr<AppFriendSummaryList>& GetFriendSummaryList() const { return m_friend_summary_list; }

private:
    void ReadResult(const Json& result) override { m_friend_summary_list = ReadRecord<AppFriendSummaryList>(result); }

    std::shared_ptr<AppFriendSummaryList> m_friend_summary_list;
};

/// Follows a player.
class AppHttpRequestFriendRequest : public FriendListsRequest<"FriendRequest"> {
public:
    void SetFollowPlayerId(const std::string& player_id) { m_follow_player_id = player_id; }

private:
    Field<std::string> m_follow_player_id{this, "follow_player_id"};
};

/// Ends a follow relation.
class AppHttpRequestFriendDivorce : public FriendListsRequest<"FriendDivorce"> {
public:
    void SetFollowPlayerId(const std::string& player_id) { m_follow_player_id = player_id; }
    void SetFollowType(AppDataConst::eFollowType type) { m_follow_type = type; }

private:
    Field<std::string> m_follow_player_id{this, "follow_player_id"};
    Field<AppDataConst::eFollowType> m_follow_type{this, "follow_type"};
};

class AppHttpRequestFriendList : public FriendListsRequest<"FriendList"> {
public:
    void SetFollowType(AppDataConst::eFollowType type) { m_follow_type = type; }

private:
    Field<AppDataConst::eFollowType> m_follow_type{this, "follow_type"};
};

/// Learns how the player stands to the other members of the realtime room, and notes it in their summaries.
class AppHttpRequestFriendFollowType : public AppHttpApi<"FriendFollowType"> {
public:
    void SetRelUserIds(const std::vector<int64_t>& ids) { m_rel_user_ids = ids; }

private:
    void PreRequestParamSetting() override;
    void ReadResult(const Json& result) override;

    Field<std::vector<int64_t>> m_rel_user_ids{this, "rel_user_ids"};
};

template <class HttpRequest>
class FriendListsFlow : public AppMenuReqHttpFlow<HttpRequest> {
public:
    const std::shared_ptr<AppFriendSummaryList>& GetFriendSummaryList() const {
        return this->m_request->GetFriendSummaryList();
    }
};

class AppMenuHttpReqFriendRequestFlow : public FriendListsFlow<AppHttpRequestFriendRequest> {
public:
    bool Request(Callback on_success, Callback on_error, const std::string& player_id);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpReqFriendDivorceFlow : public FriendListsFlow<AppHttpRequestFriendDivorce> {
public:
    /// `on_app_error` runs when the box that explains a refusal is closed; `on_error` has run by then.
    bool Request(Callback on_success, Callback on_error, Callback on_app_error, const std::string& player_id,
                 AppDataConst::eFollowType follow_type);
    void Release() override;

private:
    bool CheckApplicationError() override;

    Callback m_on_app_error_callback;
};

class AppMenuHttpReqFriendListFlow : public FriendListsFlow<AppHttpRequestFriendList> {
public:
    bool Request(Callback on_success, Callback on_error, AppDataConst::eFollowType follow_type);

private:
    bool CheckApplicationError() override;
};
