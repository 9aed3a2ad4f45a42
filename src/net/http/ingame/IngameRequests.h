#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/ingame/IngameParams.h"

// A battle that the server judges is framed by a start and an end. One that was started and never ended stays open on
// the server, until the client resumes or ends it.

/// Asks for the player's open battles.
class AppHttpRequestIngameCheck : public AppHttpApi<"IngameCheck"> {
public:
    using OpenBattles = std::vector<std::shared_ptr<AppIngameStartRequestParamBase>>;

    /// There are some; a success means that there are none.
    static constexpr auto BATTLE_OPEN = AppHttpResult::eCode::E1092;

    const OpenBattles& GetResponse() const { return m_response_param; }
    std::shared_ptr<AppIngameStartRequestParamBase> GetResponse(AppDataConst::eIngameType ingame_type) const;
    bool IsContains(AppDataConst::eIngameType ingame_type) const { return GetResponse(ingame_type) != nullptr; }

private:
    bool HasResult() const override { return m_error == BATTLE_OPEN; }
    void ReadResult(const Json& result) override;

    OpenBattles m_response_param;
};

/// A call whose fields are written by a parameter object.
template <ApiName NAME, class Param>
class IngameRequest : public AppHttpApi<NAME> {
public:
    void SetRequestParam(std::shared_ptr<Param> request_param) { m_request_param = std::move(request_param); }

    void Dispose() override {
        AppHttpApi<NAME>::Dispose();
        m_request_param = nullptr;
    }

protected:
    Json GetFields() const override {
        Json fields;
        if (m_request_param) m_request_param->CreateRequestParam(fields);
        return fields;
    }

    std::shared_ptr<Param> m_request_param;
};

class AppHttpRequestIngameStart : public IngameRequest<"IngameStart", AppIngameStartRequestParamBase> {};

class AppHttpRequestIngameEnd : public IngameRequest<"IngameEnd", AppIngameEndRequestParamBase> {
public:
    /// Without parameters nothing is sent, and the call ends towards the title.
    void Create(AppHttpResponseBase& response) override;

    const std::shared_ptr<AppIngameEndResponseParamBase>& GetResponse() const { return m_response_param; }

private:
    void ReadResult(const Json& result) override;

    std::shared_ptr<AppIngameEndResponseParamBase> m_response_param;
};

/// Open battles come as an error of type `Normal`, whose data is the `OpenBattles`.
class AppMenuHttpReqIngameCheckFlow : public AppMenuReqHttpFlow<AppHttpRequestIngameCheck> {
public:
    bool Request(Callback on_success, Callback on_error) { return Send(std::move(on_success), std::move(on_error)); }

    bool IsContains(AppDataConst::eIngameType ingame_type) const { return m_request->IsContains(ingame_type); }
    std::shared_ptr<AppIngameStartRequestParamBase> GetResponseData(AppDataConst::eIngameType ingame_type) const {
        return m_request->GetResponse(ingame_type);
    }

private:
    bool CheckApplicationError() override;
};

/// An error of type `ProcessMove` means that another battle of the player's is open.
class AppMenuHttpReqIngameStartFlow : public AppMenuReqHttpFlow<AppHttpRequestIngameStart> {
public:
    using Param = std::shared_ptr<AppIngameStartRequestParamBase>;

    bool Request(Callback on_success, Callback on_error, Param setting_param, bool is_filter, bool is_front,
                 eFilterType filter_type);

    // These set the parameters' kind first.
    bool RequestChampionship(Callback on_success, Callback on_error, Param setting_param);
    bool RequestRankStadium(bool is_static, Callback on_success, Callback on_error, Param setting_param, bool is_filter,
                            bool is_front, eFilterType filter_type);
    bool RequestCompe(Callback on_success, Callback on_error, Param setting_param, bool is_filter, bool is_front,
                      eFilterType filter_type);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpReqIngameEndFlow : public AppMenuReqHttpFlow<AppHttpRequestIngameEnd> {
public:
    using Param = std::shared_ptr<AppIngameEndRequestParamBase>;

    bool Request(Callback on_success, Callback on_error, Param param, bool maintenance_auto);

    // These set the parameters' kind first.
    bool RequestChampionship(Callback on_success, Callback on_error, Param param, bool maintenance_auto);
    bool RequestRankStadium(bool is_static, Callback on_success, Callback on_error, Param param, bool maintenance_auto);
    bool RequestConvention(Callback on_success, Callback on_error, Param param, bool maintenance_auto);

    const std::shared_ptr<AppIngameEndResponseParamBase>& GetResponse() const { return m_request->GetResponse(); }

    // Null for a result of another kind.
    auto GetChampionshipResponse() const {
        return std::dynamic_pointer_cast<AppChampionshipEndResponseParam>(GetResponse());
    }
    auto GetRankStadiumResponse() const {
        return std::dynamic_pointer_cast<AppRankStadiumEndResponseParam>(GetResponse());
    }
    auto GetConventionResponse() const { return std::dynamic_pointer_cast<AppCompeEndResponseParam>(GetResponse()); }

private:
    bool CheckApplicationError() override;
};
