#pragma once

#include "net/http/AppHttpApi.h"
#include "net/http/AppMenuReqHttpFlowBase.h"

/// One bundle that has changed.
struct AppAssetBundleSummaryData {
    void DeserializeFrom(const Json& src);

    std::string m_resource_idstr;
    int m_version = 0;
    int m_category = 0;
    int m_amount = 0; ///< In bytes.
};

/// Asks whether the local bundles are current. The answer is the result code.
class AppHttpRequestAssetBundleVersionCheck : public AppHttpApi<"AssetBundleVersionCheck"> {
public:
    static constexpr auto BUNDLES_CHANGED = AppHttpResult::eCode::E1061;

    void SetResourceVar(AppDataConst::eResourceVar resource_var) { m_resource_var = resource_var; }
    void SetVersion(int version) { m_version = version; }

private:
    Field<AppDataConst::eResourceVar> m_resource_var{this, "resource_var", AppDataConst::eResourceVar::Adreno};
    Field<int> m_version{this, "version"};
};

/// One page of the bundles that have changed since a version. It gathers the entries of all its pages.
class AppHttpRequestAssetBundleUpdateList : public AppHttpApi<"AssetBundleUpdateList"> {
public:
    void SetResourceVar(AppDataConst::eResourceVar resource_var) { m_resource_var = resource_var; }
    void SetVersion(int version) { m_version = version; }
    void SetOffSet(int offset) { m_offset = offset; }

    int GetTotalCount() const { return m_total_count; }
    int GetReturnTotalCount() const { return m_return_total_count; }
    const std::vector<AppAssetBundleSummaryData>& GetUpdateList() const { return m_update_list; }

    void Dispose() override;

private:
    void ReadResult(const Json& result) override;

    Field<AppDataConst::eResourceVar> m_resource_var{this, "resource_var", AppDataConst::eResourceVar::Adreno};
    Field<int> m_version{this, "version"};
    Field<int> m_offset{this, "offset"};

    int m_total_count = 0;
    int m_return_total_count = 0;
    std::vector<AppAssetBundleSummaryData> m_update_list;
};

/// Success means that nothing has changed; an error of type `Normal`, that something has.
class AppMenuHttpReqAssetBundleVersionCheckFlow : public AppMenuReqHttpFlow<AppHttpRequestAssetBundleVersionCheck> {
public:
    bool Request(Callback on_success, Callback on_error, AppDataConst::eResourceVar resource_var, int version,
                 bool ignore_check);

private:
    bool CheckApplicationError() override;
};

class AppMenuHttpReqAssetBundleUpdateListFlow : public AppMenuReqHttpFlow<AppHttpRequestAssetBundleUpdateList> {
public:
    bool Request(Callback on_success, Callback on_error, AppDataConst::eResourceVar resource_var, int version,
                 int offset, bool ignore_check);

    /// Forgets the pages so far.
    void Reset() { m_request = Make<AppHttpRequestAssetBundleUpdateList>(); }

    int GetTotalCount() const { return m_request->GetTotalCount(); }
    int GetReturnTotalCount() const { return m_request->GetReturnTotalCount(); }
    const std::vector<AppAssetBundleSummaryData>& GetUpdateList() const { return m_request->GetUpdateList(); }

private:
    bool CheckApplicationError() override { return ShowErrorBox(); }
};
