#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"

/// Another player's profile and teams. The caller reads the reply.
class AppHttpRequestUserDetail : public AppHttpApi<"UserDetail"> {
public:
    void SetTargetPlayerId(const std::string& player_id) { m_target_player_id = player_id; }

private:
    Field<std::string> m_target_player_id{this, "target_player_id"};
};

class AppHttpRequestUserPlayerNameEdit : public AppHttpApi<"UserPlayerNameEdit"> {
public:
    void SetPlayerName(const std::string& player_name) { m_player_name = player_name; }

private:
    Field<std::string> m_player_name{this, "player_name"};
};

/// Changes the title under the player's name.
class AppHttpRequestUserRanknameEdit : public AppHttpApi<"UserRanknameEdit"> {
public:
    /// Each id travels in an object of its own, under its position.
    void SetRanknameIDs(int rankname_id) { m_rankname_ids = Json::List{Json::MakeObject({{"0", rankname_id}})}; }

private:
    Field<Json::List> m_rankname_ids{this, "rankname_ids"};
};

// These two put the player's data into a prepared state, during development.

class AppHttpRequestDebugUserdataReset : public AppHttpApi<"DebugUserdataReset"> {
public:
    void SetResetType(AppDataConst::eDbgResetType type) { m_reset_type = type; }

private:
    Field<AppDataConst::eDbgResetType> m_reset_type{this, "dbg_reset_type"};
};

class AppHttpRequestDebugUserdataSituationSet : public AppHttpApi<"DebugUserdataSituationSet"> {
public:
    void SetSituationType(AppDataConst::eDbgSituationSetType type) { m_situation_type = type; }

private:
    Field<AppDataConst::eDbgSituationSetType> m_situation_type{this, "dbg_situation_set_type"};
};

/// An error of type `Normal` means that there is no such player.
class AppMenuHttpReqUserDetailFlow : public AppMenuReqHttpFlow<AppHttpRequestUserDetail> {
public:
    bool Request(Callback on_success, Callback on_error, const std::string& player_id);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpRequestUserNameChange : public AppMenuReqHttpFlow<AppHttpRequestUserPlayerNameEdit> {
public:
    bool Request(const std::string& user_name, Callback success_method, Callback error_method);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpRequestUserTitleChange : public AppMenuReqHttpFlow<AppHttpRequestUserRanknameEdit> {
public:
    bool Request(Callback success_method, Callback error_method, int title_id);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpReqDebugUserdataSituationSetFlow : public AppMenuReqHttpFlow<AppHttpRequestDebugUserdataSituationSet> {
public:
    bool Request(Callback on_success, Callback on_error, int type);

private:
    bool ErrorWork() override { return ShowErrorBox(); }
};
