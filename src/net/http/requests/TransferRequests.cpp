/*
 * Runs the account transfer calls and decides how each one ends: linking an identity, taking an
 * account over, and reading the month's transfer counts. The flows are stacked templates, in which
 * each CheckApplicationError handles the codes of its own step and hands the rest to the class
 * beneath it. TakeAccountOver is used by the take-over requests while they read a reply, and
 * writes the new ids to the shared AppNetDataContainer. The template bodies are defined here, so
 * the explicit instantiations further down are what other sources link against.
 */
#include "net/http/requests/TransferRequests.h"

#include "net/http/UserTables.h"
#include "storage/AppNetDataContainer.h"
#include "ui/dialog/AppMessageBox.h"

using namespace AppDataUtil;
using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;

namespace {

// Text ids. The two conflict texts reach AttachFlow through its constructor, because the question
// differs with the identity being linked.
constexpr int ACCOUNT_LOCKED_TEXT = 102;
constexpr int TRANSFER_FAILED_TEXT = 1043;
constexpr int NO_ACCOUNT_TEXT = 1052;
constexpr int QID_CONFLICT_TEXT = 1055;
constexpr int NATIVE_ID_CONFLICT_TEXT = 1059;
constexpr int TAKEN_OVER_TEXT = 1060;

} // namespace

void TransferResultData::DeserializeFrom(const Json& json) {
    transit_cnt_per_month = GetIntValue(json, "transit_cnt_per_month");
    transit_cnt_per_month_max = GetIntValue(json, "transit_cnt_per_month_max");
    user_id = GetLongValue(json, "user_id");
    player_id = GetStringValue(json, "player_id");
}

// The import comes first, so when it fails this returns before setting either id. The requests
// pass false for with_import when the reply carries their limit code; then the tables are left
// alone and just the ids are taken over.
bool TakeAccountOver(const Json& result, bool with_import) {
    if (with_import && !UserTables::StartAccount(result, false)) return false;

    const auto taken = ReadRecord<TransferResultData>(result);
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    // A user_id of 0 or an empty player_id counts as not sent and leaves the stored value as it
    // is. A reply with user_id 0 and player_id "A" changes the player id alone and still saves; a
    // reply with neither skips the save.
    if (taken->user_id > 0) account.SetUserId(taken->user_id);
    if (!taken->player_id.empty()) account.SetPlayerId(taken->player_id);
    if (taken->user_id > 0 || !taken->player_id.empty()) account.SaveDbNetData();
    return true;
}

// Whether this is a link flow is settled at compile time by the presence of CONFLICT, which only
// the attach requests declare. An unused link flow returns a record of zeros, so its counts read
// 0; other flows return null before a reply, and theirs read -1.
template <class HttpRequest>
std::shared_ptr<TransferResultData> TransferFlow<HttpRequest>::GetResultData() const {
    // A link flow that has not been used yet counts no transfers.
    constexpr bool IS_LINK = requires { HttpRequest::CONFLICT; };
    return IS_LINK && !this->IsRequest() ? Make<TransferResultData>() : this->m_request->GetResultData();
}

template <class HttpRequest>
int TransferFlow<HttpRequest>::GetTransitCntPerMonth() const {
    return GetResultData() ? GetResultData()->transit_cnt_per_month : -1;
}

template <class HttpRequest>
int TransferFlow<HttpRequest>::GetTransitCntPerMonthMax() const {
    return GetResultData() ? GetResultData()->transit_cnt_per_month_max : -1;
}

// With a monthly maximum of 3 and 1 transfer counted, 2 are left.
template <class HttpRequest>
int TransferFlow<HttpRequest>::GetRestTransitCnt() const {
    return GetResultData() ? GetTransitCntPerMonthMax() - GetTransitCntPerMonth() : -1;
}

template <class HttpRequest>
bool TransferFlow<HttpRequest>::ErrorWork() {
    // The lock has to be tested before the base class gets the error, or its own text would not be
    // used.
    if (this->m_error_str == AppHttpResult::ACCOUNT_LOCKED)
        return this->ShowErrorBox(eErrTypeID::ChangeTitleRoom, ACCOUNT_LOCKED_TEXT);
    return AppMenuReqHttpFlowBase::ErrorWork();
}

// Codes with a local state of their own get the standard box. A code that GetLocalState answers
// with ComReqErrNoHandle gets the general transfer text and the title room type.
template <class HttpRequest>
bool TransferFlow<HttpRequest>::CheckApplicationError() {
    if (AppHttpResult::GetLocalState(this->m_error_str) != AppHttpResult::eCtrlType::ComReqErrNoHandle)
        return this->ShowErrorBox();
    return this->ShowErrorBox(eErrTypeID::ChangeTitleRoom, TRANSFER_FAILED_TEXT);
}

template <class HttpRequest>
bool AttachFlow<HttpRequest>::Attach(AppHttpCallback on_success, AppHttpCallback on_error, eRequestStatus status) {
    // The status and the request's conflict flag are set together: the status tells
    // CheckApplicationError whether the player has already been asked, and the flag tells the
    // server.
    m_req_status = status;
    this->m_request->SetConflict(status == eRequestStatus::SetConflict);
    return this->SendInFront(std::move(on_success), std::move(on_error));
}

template <class HttpRequest>
bool AttachFlow<HttpRequest>::CheckApplicationError() {
    // The question is put once. If the confirmed second request meets CONFLICT again, it is
    // treated like other errors, so the player is not asked in a loop.
    if (this->m_error_str != HttpRequest::CONFLICT || m_req_status != eRequestStatus::FirstRequest) {
        return TransferFlow<HttpRequest>::CheckApplicationError();
    }
    return AppMessageBox::ShowConfirm("", this->GetText(m_conflict_text_id),
                                      BindStrong(this, &AttachFlow::OnConflictAnswered)) >= 0;
}

template <class HttpRequest>
void AttachFlow<HttpRequest>::OnConflictAnswered(AppMessageBoxButton::eButtonID id) {
    // The box is looked up by the same method that was bound when it was opened, so no handle has
    // to be stored.
    AppMessageBox::Hide(AppMessageBox::GetHandle(Bind(this, &AttachFlow::OnConflictAnswered)));
    if (id == AppMessageBoxButton::eButtonID::Yes) {
        // The stored callbacks are copied into Attach's by-value parameters, so the second request
        // reports to the same receivers as the first.
        Attach(this->m_callback_info.success, this->m_callback_info.error, eRequestStatus::SetConflict);
    } else {
        this->m_error_type = eErrTypeID::ProcessMove;
        this->CallbackError();
    }
}

// The limit shows no box here: it sets ProcessMove and returns false. The notice code counts as
// handled, and success is reported through the notice's callback instead of at once.
template <class HttpRequest>
bool TakeoverFlow<HttpRequest>::CheckApplicationError() {
    if (this->m_error_str == HttpRequest::LIMIT_REACHED) {
        this->m_error_type = eErrTypeID::ProcessMove;
        return false;
    }
    if (this->m_error_str == HttpRequest::TAKEN_WITH_NOTICE) {
        this->ShowNotice(this->GetText(TAKEN_OVER_TEXT), Bind(this, &TakeoverFlow::CallbackSuccess));
        return true;
    }
    return TransferFlow<HttpRequest>::CheckApplicationError();
}

// A new request type needs its own lines here, for TransferFlow and for the attach or take-over
// layer above it; otherwise its flow won't link.
template class TransferFlow<AppHttpRequestTransitInfo>;
template class TransferFlow<AppHttpRequestQidAttach>;
template class TransferFlow<AppHttpRequestNativeidAttach>;
template class TransferFlow<AppHttpRequestQidDataTakeover>;
template class TransferFlow<AppHttpRequestNativeidDataTakeover>;
template class AttachFlow<AppHttpRequestQidAttach>;
template class AttachFlow<AppHttpRequestNativeidAttach>;
template class TakeoverFlow<AppHttpRequestQidDataTakeover>;
template class TakeoverFlow<AppHttpRequestNativeidDataTakeover>;

bool AppMenuHttpReqTransitInfoFlow::Request(Callback on_success, Callback on_error) {
    return SendInFront(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqTransitInfoFlow::ErrorWork() {
    if (m_error_str == AppHttpResult::USER_NOT_FOUND) return ShowErrorBox(eErrTypeID::UserNotFound, NO_ACCOUNT_TEXT);
    return TransferFlow::ErrorWork();
}

AppMenuHttpReqQidAttachFlow::AppMenuHttpReqQidAttachFlow() : AttachFlow(QID_CONFLICT_TEXT) {}

bool AppMenuHttpReqQidAttachFlow::Request(const std::string& code_str, Callback on_success, Callback on_error) {
    m_request->SetCode(code_str);
    // Starting with FirstRequest puts the conflict flag back to "0", even if an earlier link
    // through this flow was confirmed with "Yes".
    return Attach(std::move(on_success), std::move(on_error), eRequestStatus::FirstRequest);
}

AppMenuHttpReqNativeidAttachFlow::AppMenuHttpReqNativeidAttachFlow() : AttachFlow(NATIVE_ID_CONFLICT_TEXT) {}

bool AppMenuHttpReqNativeidAttachFlow::Request(Callback on_success, Callback on_error) {
    return Attach(std::move(on_success), std::move(on_error), eRequestStatus::FirstRequest);
}

// An identity that is already linked is what the player wanted, so this code ends as a success.
// The request's HasResult accepts the same code.
bool AppMenuHttpReqNativeidAttachFlow::CheckApplicationError() {
    if (m_error_str != AppHttpRequestNativeidAttach::ALREADY_LINKED) return AttachFlow::CheckApplicationError();
    CallbackSuccess();
    return true;
}

bool AppMenuHttpReqQidDataTakeoverFlow::Request(const std::string& code_str, Callback on_success, Callback on_error,
                                                bool maintenance_auto) {
    m_request->SetCode(code_str);
    SetMaintenanceAuto(maintenance_auto);
    return SendInFront(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqNativeidDataTakeoverFlow::Request(Callback on_success, Callback on_error, bool maintenance_auto) {
    SetMaintenanceAuto(maintenance_auto);
    return SendInFront(std::move(on_success), std::move(on_error));
}
