/*
 * Asks whether the local asset bundles are current and fetches the list of changed ones page by
 * page. The caller sends the list flow once for each offset, and the request object gathers the
 * records across those calls until it is disposed of or `Reset` replaces it.
 */
#include "net/http/requests/AssetBundleRequests.h"

#include "net/http/AppDownloadInfo.h"

using namespace AppDataUtil;

void AppAssetBundleSummaryData::DeserializeFrom(const Json& src) {
    m_resource_idstr = GetStringValue(src, "resource_idstr");
    m_version = GetIntValue(src, "version");
    m_category = GetIntValue(src, "category");
    m_amount = GetIntValue(src, "amount");
}

void AppHttpRequestAssetBundleUpdateList::Dispose() {
    AppHttpApi::Dispose();
    m_update_list.clear();
}

void AppHttpRequestAssetBundleUpdateList::ReadResult(const Json& result) {
    // A reply without a result leaves the list and the totals as they were.
    if (result.IsNull()) return;

    // The offset comes from the copied request parameters, not from `m_offset`, which `SetOffSet`
    // may change. The page is checked before any record is added, so an unreadable one leaves the
    // list untouched.
    const auto page = AppDownloadInfo::Page::Of(result, GetIntValue(m_copied_request_params, "offset"));
    if (!page) return SetError(AppHttpResult::UNREADABLE_REPLY);
    m_total_count = page->total_count;
    m_return_total_count = page->return_total_count;
    // Appends to the earlier pages: 100 records at offset 0 and 50 at offset 100 give 150 entries.
    // The totals above are overwritten by each page instead.
    for (const Json& record : result["records"].Items()) m_update_list.emplace_back().DeserializeFrom(record);
}

bool AppMenuHttpReqAssetBundleVersionCheckFlow::Request(Callback on_success, Callback on_error,
                                                        AppDataConst::eResourceVar resource_var, int version,
                                                        bool ignore_check) {
    m_request->SetIgnoreDlChk(ignore_check);
    m_request->SetResourceVar(resource_var);
    m_request->SetVersion(version);
    return Send(std::move(on_success), std::move(on_error));
}

bool AppMenuHttpReqAssetBundleVersionCheckFlow::CheckApplicationError() {
    if (!IsMenuError()) return ShowErrorBox();
    // Changed bundles are an expected answer, so they reach the caller as `Normal` without a box.
    // Other menu errors keep the type they came with.
    if (m_error_str == AppHttpRequestAssetBundleVersionCheck::BUNDLES_CHANGED) m_error_type = eErrTypeID::Normal;
    return false;
}

bool AppMenuHttpReqAssetBundleUpdateListFlow::Request(Callback on_success, Callback on_error,
                                                      AppDataConst::eResourceVar resource_var, int version, int offset,
                                                      bool ignore_check) {
    m_request->SetIgnoreDlChk(ignore_check);
    m_request->SetResourceVar(resource_var);
    m_request->SetVersion(version);
    m_request->SetOffSet(offset);
    return Send(std::move(on_success), std::move(on_error));
}
