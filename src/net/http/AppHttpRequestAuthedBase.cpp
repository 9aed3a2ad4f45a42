#include "net/http/AppHttpRequestAuthedBase.h"

#include "base/NotBuiltYet.h"
#include "net/http/UserTables.h"
#include "schema/AppDataUtil.h"
#include "storage/AppNetDataContainer.h"

void AppHttpRequestAuthedBase::Dispose() {
    AppHttpRequestBase::Dispose();
    m_ignore_dl_chk = false;
}

void AppHttpRequestAuthedBase::PreRequestParamSetting() {
    AppHttpRequestBase::PreRequestParamSetting();

    const AppNetDataContainer& account = AppNetDataContainer::GetInstance();
    Json& params = m_copied_request_params;
    params.Set("user_id", account.GetUserId());
    params.Set("token", account.GetToken());
    params.Set("last_master_timestamp", account.GetLastTableDate());
    params.Set("last_userdata_timestamp", account.GetLastUserTableDate());
    NotBuiltYet(
        "bundle download: when GetAllAssetBundleVersion() has a version above 0, send it as \"asset_version\" and "
        "AppAssetBundleHelper::GetResourceVar() as \"asset_resource_var\"");
    params.Set("ignore_dl_chk", int(m_ignore_dl_chk));
}

void AppHttpRequestAuthedBase::DoneHandle(const std::any& data) {
    const Json& reply = GetReplyJson(data);
    if (reply.Find("token")) AppNetDataContainer::GetInstance().SetToken(AppDataUtil::GetStringValue(reply, "token"));

    if (const Json* op_logs = reply["result"].Find("op_logs"); op_logs && IsSucceeded()) {
        const auto tutorial =
            IsTutorialPost() ? UserTables::TutorialProgress::Keep : UserTables::TutorialProgress::Replace;
        if (!UserTables::ApplyRowChanges(*op_logs, tutorial)) SetError(AppHttpResult::STORAGE_FAILED);
    }
    AppHttpRequestBase::DoneHandle(data);
}
