#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"
#include "net/http/Records.h"

// Moving an account to another device: the old one links it to an outside identity, and the new one takes it over
// through that. The identity is the publisher's account id (QID), given by a code, or the platform's game account.

/// What every transfer call answers.
struct TransferResultData {
    void DeserializeFrom(const Json& json);

    int transit_cnt_per_month = 0;
    int transit_cnt_per_month_max = 0;

    // Of the account that was taken over.
    int64_t user_id = 0;
    std::string player_id;
};

template <ApiName NAME>
class TransferRequest : public AppHttpApi<NAME, AppHttpRequestBase> {
public:
    using ResultData = TransferResultData;

    /// Null until an accepted reply has come.
    const std::shared_ptr<ResultData>& GetResultData() const { return m_result_data; }

protected:
    void ReadResult(const Json& result) override { m_result_data = ReadRecord<ResultData>(result); }

private:
    std::shared_ptr<ResultData> m_result_data;
};

template <ApiName NAME>
class AttachRequest : public TransferRequest<NAME> {
public:
    /// Whether to link although the identity belongs to another account.
    void SetConflict(bool flag) { m_conflict = flag ? "1" : "0"; }

private:
    RequestFields::Field<std::string> m_conflict{this, "conflict", "0"};
};

/// Makes the account in a take-over's result this device's. False if its row could not be stored.
[[nodiscard]] bool TakeAccountOver(const Json& result, bool with_import);

/// With `LIMIT_CODE` the month's transfers are used up; `NOTICE_CODE` is a success with something to tell.
template <ApiName NAME, AppHttpResult::eCode LIMIT_CODE, AppHttpResult::eCode NOTICE_CODE>
class TakeoverRequest : public TransferRequest<NAME> {
public:
    static constexpr auto LIMIT_REACHED = LIMIT_CODE;
    static constexpr auto TAKEN_WITH_NOTICE = NOTICE_CODE;

private:
    bool HasResult() const override {
        return this->IsSucceeded() || this->m_error == LIMIT_CODE || this->m_error == NOTICE_CODE;
    }

    void ReadResult(const Json& result) override {
        const bool is_failed = !result.IsNull() && !TakeAccountOver(result, this->m_error != LIMIT_CODE);
        if (is_failed) this->SetError(AppHttpResult::STORAGE_FAILED);
        TransferRequest<NAME>::ReadResult(is_failed ? Json() : result);
    }
};

class AppHttpRequestTransitInfo : public TransferRequest<"TransitInfo"> {};

class AppHttpRequestQidAttach : public AttachRequest<"QidAttach"> {
public:
    static constexpr auto CONFLICT = AppHttpResult::eCode::E1703;

    void SetCode(const std::string& code) { m_code = code; }

private:
    Field<std::string> m_code{this, "code"};
};

class AppHttpRequestNativeidAttach : public AttachRequest<"NativeidAttach"> {
public:
    static constexpr auto CONFLICT = AppHttpResult::eCode::E1807;
    static constexpr auto ALREADY_LINKED = AppHttpResult::eCode::E1802;

private:
    bool HasResult() const override { return IsSucceeded() || m_error == ALREADY_LINKED; }
};

class AppHttpRequestQidDataTakeover
    : public TakeoverRequest<"QidDataTakeover", AppHttpResult::eCode::E1706, AppHttpResult::eCode::E1707> {
public:
    void SetCode(const std::string& code) { m_code = code; }

private:
    Field<std::string> m_code{this, "code"};
};

class AppHttpRequestNativeidDataTakeover
    : public TakeoverRequest<"NativeidDataTakeover", AppHttpResult::eCode::E1803, AppHttpResult::eCode::E1805> {};

/// The counts are -1 while there is no result.
template <class HttpRequest>
class TransferFlow : public AppMenuReqHttpFlow<HttpRequest> {
public:
    std::shared_ptr<TransferResultData> GetResultData() const;
    int GetTransitCntPerMonth() const;
    int GetTransitCntPerMonthMax() const;
    int GetRestTransitCnt() const;

protected:
    bool ErrorWork() override;
    bool CheckApplicationError() override;
};

/// If the identity belongs to another account the player is asked; "No" is an error of type `ProcessMove`.
template <class HttpRequest>
class AttachFlow : public TransferFlow<HttpRequest> {
public:
    enum class eRequestStatus { FirstRequest, SetConflict };

protected:
    explicit AttachFlow(int conflict_text_id) : m_conflict_text_id(conflict_text_id) {}

    bool Attach(AppHttpCallback on_success, AppHttpCallback on_error, eRequestStatus status);
    bool CheckApplicationError() override;

private:
    void OnConflictAnswered(AppMessageBoxButton::eButtonID id);

    int m_conflict_text_id;
    eRequestStatus m_req_status = eRequestStatus::FirstRequest;
};

/// The monthly limit is an error of type `ProcessMove`.
template <class HttpRequest>
class TakeoverFlow : public TransferFlow<HttpRequest> {
protected:
    bool CheckApplicationError() override;
};

class AppMenuHttpReqTransitInfoFlow : public TransferFlow<AppHttpRequestTransitInfo> {
public:
    bool Request(Callback on_success, Callback on_error);

private:
    bool ErrorWork() override;
};

class AppMenuHttpReqQidAttachFlow : public AttachFlow<AppHttpRequestQidAttach> {
public:
    AppMenuHttpReqQidAttachFlow();
    bool Request(const std::string& code_str, Callback on_success, Callback on_error);
};

class AppMenuHttpReqNativeidAttachFlow : public AttachFlow<AppHttpRequestNativeidAttach> {
public:
    AppMenuHttpReqNativeidAttachFlow();
    bool Request(Callback on_success, Callback on_error);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpReqQidDataTakeoverFlow : public TakeoverFlow<AppHttpRequestQidDataTakeover> {
public:
    bool Request(const std::string& code_str, Callback on_success, Callback on_error, bool maintenance_auto);
};

class AppMenuHttpReqNativeidDataTakeoverFlow : public TakeoverFlow<AppHttpRequestNativeidDataTakeover> {
public:
    bool Request(Callback on_success, Callback on_error, bool maintenance_auto);
};
