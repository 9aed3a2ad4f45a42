/*
 * Runs one call from its parameters to its report. `Create` resets the state, collects the
 * parameters and starts the `Request` routine, which sends them and waits frame by frame. An
 * answer goes through `Parse`, a failure straight to `DoneHandle`, so both end at the listener.
 * `DoneHandle` is virtual and runs from the most derived class down to this one, which reads the
 * common keys and reports last. `m_error` holds the outcome along that path, and an override may
 * still change it.
 */
#include "net/http/AppHttpRequestBase.h"

#include "app/AppVersion.h"
#include "base/Enum.h"
#include "base/Log.h"
#include "engine/Clock.h"
#include "engine/net/WebRequest.h"
#include "framework/vqRoutine.h"
#include "net/http/AppHttpRequestManager.h"
#include "net/realtime/AppNetContainer.h"
#include "platform/AppAchieveHelper.h"
#include "platform/AppAdjustManager.h"
#include "platform/AppDevice.h"
#include "schema/AppDataUtil.h"
#include "schema/WireCipher.h"
#include "storage/AppNetDataContainer.h"

using AppDataUtil::GetStringValue;

namespace {

void ReadCommonKeys(const Json& reply) {
    AppNetContainer& net = AppNetContainer::GetInstance();
    // Without a date the last known server time stays.
    if (const std::string date = GetStringValue(reply, "server_date"); !date.empty()) {
        net.SetSnapshotServerTime(AppDataUtil::GetDateTimeFrom(date).Ticks() - AppNetContainer::UTC_OFFSET);
    }
    net.SetMaintMsg(GetStringValue(reply, "maint_msg"));
    net.SetPurchaseApiStatus(AppDataUtil::GetEnumValue<AppDataConst::ePurchaseApiStatus>(reply, "purchase_api_status"));
    net.SetPurchaseApiMsg(GetStringValue(reply, "purchase_api_msg"));
    net.SetAppUrl(GetStringValue(reply, "app_url"));
}

} // namespace

const Json& GetReplyJson(const std::any& data) {
    static const Json NONE;
    // The cast matches the exact type, so a download's `Bytes` and an empty `data` both yield the
    // null reply. That one is static because a reference to it is returned.
    const Json* reply = std::any_cast<Json>(&data);
    return reply ? *reply : NONE;
}

void AppHttpRequestBase::Dispose() {
    m_copied_request_params = nullptr;
}

void AppHttpRequestBase::Create(AppHttpResponseBase& response, std::string_view url, const Json& fields) {
    Clear();
    Create_SettingPart(response, url, fields);
    Create_RunPart();
}

void AppHttpRequestBase::Clear() {
    m_state = eState::Init;
    // An empty object rather than null, which is what `Dispose` leaves behind.
    m_copied_request_params = Json::MakeObject();
}

void AppHttpRequestBase::Create_SettingPart(AppHttpResponseBase& response, std::string_view url, const Json& fields) {
    m_url = GetTotalUrl(url);
    m_response_listener = &response;

    PreRequestParamSetting();
    // The call's own fields are set after the common ones, so on an equal key the call's value
    // counts, and the post hook has the last word.
    for (const auto& [key, value] : fields.Members()) m_copied_request_params.Set(key, value);
    PostRequestParamSetting();
}

void AppHttpRequestBase::Create_RunPart() {
    // Set before the routine starts, so that the `Done` it ends with is the later write.
    m_state = eState::Run;
    vqRoutine::Execution(Request());
}

std::string AppHttpRequestBase::JoinUrl(std::string base, std::string_view path) {
    // `a/b` and `a/b/` both give `a/b/c` for the path `c`.
    if (!base.ends_with('/')) base += '/';
    return base.append(path);
}

std::string AppHttpRequestBase::GetTotalUrl(std::string_view url) const {
    return JoinUrl(AppHttpRequestManager::GetGameServerURL(AppNetDataContainer::GetInstance().GetRevSpecialFlg()), url);
}

void AppHttpRequestBase::PreRequestParamSetting() {
    AppDevice& device = AppDevice::GetInstance();
    const AppAdjustManager& attribution = AppAdjustManager::GetInstance();

    Json& params = m_copied_request_params;
    params.Set("app_ver", AppVersion::GetVersionString());
    params.Set("client_date", AppNetContainer::GetInstance().GetPresumedServerTime(true).ToString());
    params.Set("dev_type", ToInt(AppDataConst::eDevType::Android));
    params.Set("uuid", device.GetUuid());
    params.Set("mac_addr", device.GetHashMacAddress());
    params.Set("android_id", device.GetAndroidId());
    params.Set("native_account_ident", AppAchieveHelper::GetInstance().GetSocialUserId());
    params.Set("idfa", device.GetIdfa());
    params.Set("adj_app_token", attribution.GetAdjAppToken());
    params.Set("adj_env_type", ToInt(attribution.GetAdjEnvType()));
    params.Set("adj_adid", attribution.GetAdjAdid());
}

std::optional<std::string> AppHttpRequestBase::RequestParameterSetting() const {
    // All parameters travel as a single JSON text, encoded with the same cipher settings that
    // `Parse` decodes with.
    return GetRequestData(m_copied_request_params.Dump());
}

std::string AppHttpRequestBase::GetRequestData(std::string val) {
    return WireCipher::FromSettings().EncodeBody(std::move(val));
}

Routine AppHttpRequestBase::Request() {
    AppHttpRequestManager& manager = AppHttpRequestManager::GetInstance();

    // The transfer has a limit of its own, so that one which we give up ends too.
    WebRequest::Options options{.url = m_url, .time_out = TIME_OUT};
    if (std::optional<std::string> param = RequestParameterSetting()) {
        options.form = WebRequest::Pairs{{"param", std::move(*param)}};
        options.headers = manager.GetSustainHeader();
    }
    const std::shared_ptr<WebRequest> transfer = WebRequest::Send(options);

    const double deadline = Clock::GetPreciseTime() + TIME_OUT;
    // Started at 100 with a limit of 40, the wait ends on the first frame that has reached 140,
    // unless the transfer is done sooner.
    while (!transfer->IsDone() && !Clock::HasReached(deadline)) {
        m_progress = transfer->GetProgress();
        co_yield NextFrame;
    }

    // Asks the transfer and not the clock, so an answer that arrives on the very frame of the
    // deadline still counts.
    if (transfer->IsDone() && transfer->GetError().empty()) {
        // Must come before `Parse`, which ends in the listener: a call started from there already
        // needs the new cookies.
        manager.CopySustainHeaderFrom(transfer->GetHeaders());
        Parse(transfer->GetBody());
    } else {
        Log::Info(m_url + ": " + (transfer->IsDone() ? transfer->GetError() : "no answer in time"));
        SetError(AppHttpResult::NO_RESPONSE);
        DoneHandle({});
        // The routine's own reference ends here, so the manager holds the transfer until it is
        // done.
        manager.AddWebRequestDisposer(transfer);
    }
}

void AppHttpRequestBase::Parse(const Bytes& bytes) {
    const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(bytes);
    std::optional<Json> reply = text ? Json::Parse(*text) : std::nullopt;
    // Undecodable bytes, broken JSON and a bare null all end as the same error, with no data for
    // the listener.
    if (!reply || reply->IsNull()) {
        SetError(AppHttpResult::UNREADABLE_REPLY);
        return DoneHandle({});
    }

    // A reply without a code is an error but is still passed on, so its common keys, such as a
    // maintenance message, are read all the same.
    m_error =
        reply->Find("result_code") ? GetStringValue(*reply, "result_code") : ToString(AppHttpResult::NO_RESULT_CODE);
    DoneHandle(std::move(*reply));
}

void AppHttpRequestBase::DoneHandle(const std::any& data) {
    if (const Json& reply = GetReplyJson(data); reply.IsObject()) ReadCommonKeys(reply);
    if (IsSucceeded()) AppDevice::GetInstance().SetHaveGotMacAddress(true);

    // `IsEnd` is still false while the listener runs.
    m_response_listener->Done(m_error, data);
    m_state = eState::Done;
}
