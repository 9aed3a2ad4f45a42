#include "net/http/requests/LoginRequests.h"

#include "base/Singleton.h"
#include "net/http/UserTables.h"
#include "platform/promotion/Nimbrello.h"
#include "storage/AppNetDataContainer.h"

using namespace AppDataUtil;

namespace {

void StoreAccount(const Json& reply) {
    AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    if (reply.Find("token")) account.SetToken(GetStringValue(reply, "token"));
    if (reply.Find("user_id")) account.SetUserId(GetLongValue(reply, "user_id"));
    if (reply.Find("player_id")) {
        account.SetPlayerId(GetStringValue(reply, "player_id"));
        Nimbrello::SetUserId((account.GetRevSpecialFlg() ? "vubrev1_" : "vub_") + account.GetPlayerId());
    }
    if (reply.Find("user_id") || reply.Find("player_id")) account.SaveDbNetData();
}

} // namespace

void AppHttpRequestLogin::PreRequestParamSetting() {
    AppHttpRequestBase::PreRequestParamSetting();

    const AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    if (account.GetUserId() > 0) m_copied_request_params.Set("user_id", account.GetUserId());
    m_copied_request_params.Set("device_token", account.GetDeviceToken());
}

void AppHttpRequestLogin::DoneHandle(const std::any& data) {
    const Json& reply = GetReplyJson(data);
    if (IsSucceeded()) {
        // Only a new account comes with a result.
        const Json& result = reply["result"];
        if (result.IsNull() || UserTables::StartAccount(result, true)) {
            StoreAccount(reply);
        } else {
            SetError(AppHttpResult::STORAGE_FAILED);
        }
    }
    if (const Json* notices = reply.Find("dgnt_notice"))
        AppDgntNoticeContainer::GetInstance().DeserializeFrom(*notices);
    AppHttpApi::DoneHandle(data);
}

AppDgntNoticeContainer& AppDgntNoticeContainer::GetInstance() {
    return Singleton<AppDgntNoticeContainer>::Get();
}

void AppDgntNoticeContainer::Dispose() {
    Clear();
    Singleton<AppDgntNoticeContainer>::Drop();
}

void AppDgntNoticeContainer::DeserializeFrom(const Json& record) {
    Clear();
    for (const Json& notice : record.Items()) {
        m_dgnt_data_list.push_back({GetLongValue(notice, "user_dgnt_notice_id"), GetStringValue(notice, "title"),
                                    GetStringValue(notice, "message")});
    }
}

bool AppDgntNoticeContainer::Request(int64_t id, AppHttpCallback callback) {
    using enum AppHttpSequencer::eSequenceType;
    const auto request = Make<AppHttpRequestUserDgntNoticeReceive>();
    request->SetUserDgntNoticeId(id);
    return AppHttpSequencer::GetInstance().RequestStart(callback, request, callback.IsSet() ? Default : NoWait);
}

void AppMenuDgntNotice::Show(Callback on_success, Callback on_error, bool error_disp) {
    m_callback_info = {std::move(on_success), std::move(on_error)};
    m_is_error_disp = error_disp;
    m_disp_index = 0;
    SetMaintenanceAuto(false);
    ShowNext();
}

void AppMenuDgntNotice::ShowNext() {
    const auto& notices = AppDgntNoticeContainer::GetInstance().GetDgntDataList();
    if (m_disp_index >= notices.size()) return CallbackSuccess();

    m_disp_info = notices[m_disp_index];
    // A notice that could not be shown has not been read: the next login brings it again.
    if (!TryShowNotice(m_disp_info.message, Bind(this, &AppMenuDgntNotice::OnEndMessageBox), m_disp_info.title))
        CallbackSuccess();
}

void AppMenuDgntNotice::OnEndMessageBox() {
    ShowTrafficFilter(false, eFilterType::Alpha);
    if (!AppDgntNoticeContainer::GetInstance().Request(m_disp_info.user_dgnt_notice_id,
                                                       BindStrong(this, &AppMenuDgntNotice::OnEndAlreadyRead))) {
        OnEndAlreadyRead(ToString(AppHttpResult::BACK_TO_TITLE), {});
    }
}

void AppMenuDgntNotice::OnEndAlreadyRead(const std::string& code, const std::any& data) {
    AppFilterControl::HideBackFilter(AppFilterControl::eBackFilterFlgID::Http);
    ++m_disp_index;
    m_error_str = code;
    m_data = data;
    if (CheckSuccessCode(code)) return ShowNext();

    CheckErrorCommonType(code);
    m_is_error_disp ? ShowError() : CallbackError();
}

void AppMenuDgntNotice::ShowError() {
    m_error_str == AppHttpResult::MAINTENANCE ? ShowMaintenanceBox() : CallbackError();
}
