#pragma once

#include <any>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Delegate.h"
#include "base/Routine.h"
#include "framework/vqBase.h"
#include "storage/bundles/BundleVersionTable.h"

class AppMenuHttpReqAssetBundleUpdateListFlow;

namespace AppDbTable {
class AppLocalAssetBundleVersionData;
}
class AppMenuHttpReqAssetBundleVersionCheckFlow;

namespace AppAssetBundleDownLoad {

/// Downloads one bundle into its place on the device.
class Loader : public vqBase {
public:
    /// A download ends in one of the three after `DownLoading`. The last two are for callers of their own.
    enum class eState {
        Wait,
        DownLoading,
        DownLoadComplete,
        DownLoadTimeOunt,
        DownLoadError,
        DownLoadCancel,
        DownLoadErrorSkip
    };

    struct stDownLoadInfo {
        std::string url; ///< The base of the content server.
        stDownLoadFile file;
        float time_out = 0; ///< After this many seconds, the first frame without progress ends it.
        Delegate<void(eState, const std::string& error, Loader&)> OnEnd;
    };

    explicit Loader(stDownLoadInfo info) : m_download_info(std::move(info)) {}

    static std::string CreateSearverPath(const stDownLoadInfo& request);
    static std::filesystem::path CreateSaveDirectoryPath(const stDownLoadInfo& request);

    /// False if it is under way already.
    bool Load();
    bool ReLoad() { return Load(); }

    /// Ends the transfer where it is, without a call back.
    void StopRoutine();

    /// Stops the transfer, without a call back.
    void Dispose() override;

    bool IsDownLoding() const { return m_state == eState::DownLoading; }
    float GetProgress() const { return m_progress; }
    int64_t GetDownLoadingFileSize() const;
    const stDownLoadFile& GetDownLoadFile() const { return m_download_info.file; }
    const stDownLoadInfo& GetDownloadInfo() const { return m_download_info; }

private:
    Routine Execution();
    void End(eState state, const std::string& error);

    stDownLoadInfo m_download_info;
    eState m_state = eState::Wait;
    float m_progress = 0;
    Routine m_routine;
};

/// Keeps the device's bundles in step with the content server.
///
/// A run begins with `RequestVersionCheck`, which finds what has changed. `Enforce` or `RequestStartAsync` then fetches
/// that. The caller calls `Execution` in every frame, except during a download in the background.
class Manager : public vqBase {
public:
    static constexpr int CONCURRENT_REUQEST_COUNT = 4;

    /// So many files may fail in a row, with none finished between them.
    static constexpr int RETRY_COUNT = 4;
    static constexpr float TIME_OUT = 40;

    enum class eState { None, WaitRequest, UpdateListRequest, Prepare, Execute, Cancel, Completed, Error };
    enum class eErrorType { None, NotConnect, NotFound };

    /// A bundle to take off the device.
    struct stDeleteFileInfo {
        int id = 0;
        std::string file_name;
        BundleLayout::eCategory category = BundleLayout::eCategory::Invalid;
    };

    struct stDownLoadInfo {
        enum class eState { StoregeError, DownloadComplete, DownloadError, DownloadCancel };
    };
    using eResult = stDownLoadInfo::eState;
    using OnEnd = Delegate<void(eResult, const std::string& error)>;

    /// The newest content version known: the stored one, or that of the list being downloaded.
    struct AllVersion {
        int version = 0;
        AppDataConst::eResourceVar resource_var = AppDataConst::eResourceVar::Adreno;
    };

    static Manager& GetInstance();
    static void Release();

    void Dispose() override;

    /// Ends the run without a call back.
    void Clear();

    /// After `on_updated`, `GetDownLoadFileNum` and `GetDownLoadSize` say what there is to fetch.
    void RequestVersionCheck(Delegate<void()> on_updated, Delegate<void()> on_errored, bool ignore_check = false);
    void Execution();

    // In the foreground. `on_progressed` runs for each finished file, whose version is recorded at once.
    bool Enforce(OnEnd on_end_callback, Delegate<void()> on_progressed);

    /// The run ends when the files that are under way have.
    void SetDownLoadCancel(bool flag) { m_run.cancelled = flag; }
    bool IsDownLoadCancel() const { return m_run.cancelled; }

    // In the background, while the game plays. Versions are recorded in batches.
    void RequestStartAsync(OnEnd on_end_callback, Delegate<void()> on_progressed);

    /// Starts no more files, and calls nobody.
    void CancelDownloadAsync();

    /// While it is set, failed files are tried again without limit.
    void SetRetryCheck(bool active) { m_run.ignores_retry_limit = active; }

    /// While it is set, the database is left alone, and so the run does not end.
    void SetLimitVersionUpdate(bool limit) { m_run.holds_versions_back = limit; }

    void SetConCurrentRequestCount(int count) { m_concurrent_request_count = count; }
    void ResetConCurrentRequestCount() { m_concurrent_request_count = CONCURRENT_REUQEST_COUNT; }

    bool IsError() const { return m_state == eState::Error; }
    bool IsEnd() const { return m_state == eState::Completed; }

    int GetDownLoadFileNum() const { return static_cast<int>(m_run.files.size()); }
    int64_t GetDownLoadSize() const;

    /// The bytes that have arrived so far.
    int64_t GetDownLoadingFileSize() const;

    /// Empty before the first version check.
    const std::optional<AllVersion>& GetAllAssetBundleVersion() const { return m_all_version_data; }

    static void SetSleepMode(int sleep_mode);
    static void SetSleepModeEnable(bool enable);

    /// Deletes every downloaded bundle, a folder per frame, and leaves the version table as it is.
    void DeleteAll(Delegate<void()> end_callback);

    static eErrorType ErrorHandling(std::string_view error_str);

    /// The first row of the table for that bundle name, or null.
    static std::shared_ptr<AppDbTable::AppLocalAssetBundleVersionData> QueryData(std::string_view table_name,
                                                                                 std::string_view resource_str);

    // Taking the bundles of a developer's trial off the device, with their rows, and starting over at version 1.
    static std::vector<stDeleteFileInfo> GetDeleteFileList();
    void DeleteAllData();
    void DeleteData(const std::filesystem::path& del_path, int id);
    void DeleteVersion(int id) { m_versions.DeleteVersion(id); }

private:
    /// All that a run leaves behind.
    struct Run {
        Delegate<void()> on_updated;
        Delegate<void()> on_errored;
        Delegate<void()> on_progressed;
        OnEnd on_end;

        bool ignore_check = false;
        bool has_list = false;
        bool in_background = false;
        bool cancelled = false;
        bool ignores_retry_limit = false;
        bool holds_versions_back = false;

        int offset = 0;
        std::vector<stDownLoadFile> files;
        std::deque<stDownLoadFile> waiting;
        std::vector<stDownLoadFile> to_retry;
        std::vector<std::shared_ptr<Loader>> loaders;
        std::vector<stDownLoadFile> unrecorded;
        int retry_count = 0;
        int64_t finished_bytes = 0;

        std::optional<int> sleep_setting; ///< To go back to.
        Routine background;
    };

    void OnVersionMatches(const std::string& code, const std::any& data);
    void OnVersionCheckError(const std::string& code, const std::any& data);
    void RequestUpdateList();
    void OnUpdateListPage(const std::string& code, const std::any& data);
    void OnUpdateListError(const std::string& code, const std::any& data);
    void CreateDownloadList();
    void FailVersionCheck();

    bool InitializeDownload(OnEnd on_end_callback, Delegate<void()> on_progressed);
    void Prepare();
    void Download();
    void StartLoader(stDownLoadFile file);
    void OnFileDownLoad(Loader::eState state, const std::string& error, Loader& loader);
    bool HasFailedTooOften() const { return m_run.retry_count > RETRY_COUNT; }
    Routine RunInBackground();
    void RecordVersions();
    void EndRun(eResult result);
    void RestoreSleepSetting();

    eState m_state = eState::None;
    Run m_run;
    int m_concurrent_request_count = CONCURRENT_REUQEST_COUNT;

    BundleVersionTable m_versions;
    std::optional<AllVersion> m_all_version_data;
    std::shared_ptr<AppMenuHttpReqAssetBundleVersionCheckFlow> m_version_check_flow;
    std::shared_ptr<AppMenuHttpReqAssetBundleUpdateListFlow> m_update_list_flow;
};

} // namespace AppAssetBundleDownLoad
