/*
 * Adds the player's identity and local data state to a call, and applies the reply's token and row
 * changes before the base class reports it. Both overrides lean on the base: the common parameters
 * are set first, while the listener is told last.
 */
#include "net/http/AppHttpRequestAuthedBase.h"

#include "net/http/UserTables.h"
#include "schema/AppDataUtil.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleDownLoad.h"

// The flag lasts over repeated sends and is cleared only here.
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
    const auto& bundles = AppAssetBundleDownLoad::Manager::GetInstance().GetAllAssetBundleVersion();
    if (bundles && bundles->version > 0) {
        params.Set("asset_version", bundles->version);
        params.Set("asset_resource_var", static_cast<int>(bundles->resource_var));
    }
    params.Set("ignore_dl_chk", int(m_ignore_dl_chk));
}

void AppHttpRequestAuthedBase::DoneHandle(const std::any& data) {
    const Json& reply = GetReplyJson(data);
    // A new token is kept whatever the result code says, so that the next call is built with it.
    if (reply.Find("token")) AppNetDataContainer::GetInstance().SetToken(AppDataUtil::GetStringValue(reply, "token"));

    if (const Json* op_logs = reply["result"].Find("op_logs"); op_logs && IsSucceeded()) {
        const auto tutorial =
            IsTutorialPost() ? UserTables::TutorialProgress::Keep : UserTables::TutorialProgress::Replace;
        // A failed write turns a successful reply into an error, and as the base runs afterwards,
        // the listener hears `STORAGE_FAILED`.
        if (!UserTables::ApplyRowChanges(*op_logs, tutorial)) SetError(AppHttpResult::STORAGE_FAILED);
    }
    AppHttpRequestBase::DoneHandle(data);
}
