/*
 * Finds out which resource bundles have changed on the server, downloads them and records their
 * versions. RequestVersionCheck begins a run and gathers the list of files page by page; Enforce
 * or RequestStartAsync then fetches them. Manager::Execution moves the run on by one step per
 * call: the caller drives it during the check and after Enforce, a routine does so in the
 * background. Flows and loaders report through callbacks, which change m_run and m_state for the
 * next step. EndRun closes a run, clearing its data before it tells the caller.
 */
#include "storage/bundles/AppAssetBundleDownLoad.h"

#include <algorithm>

#include "base/Format.h"
#include "base/Singleton.h"
#include "base/Text.h"
#include "engine/net/WebRequest.h"
#include "framework/vqEngine.h"
#include "framework/vqRoutine.h"
#include "net/http/requests/AssetBundleRequests.h"
#include "storage/AppConstantContainer.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/AppDataDownLoad.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/LocalRows.h"

namespace fs = std::filesystem;

namespace AppAssetBundleDownLoad {
namespace {

using eErrTypeID = AppMenuReqHttpFlowBase::eErrTypeID;

/// In the background, the version table is written at most once in this many frames.
constexpr int RECORD_INTERVAL = 120;

// Deletes the files of one level, waits a frame, then goes into the inner folders, which spreads a
// large tree over many frames. The folder itself comes last, since remove takes only an empty
// directory. The path is passed by value because the coroutine still needs it after the caller's
// copy may be gone.
Routine DeleteFolder(fs::path folder) {
    std::error_code ignored; // What can't be deleted stays, and is overwritten by the next download.
    std::vector<fs::path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        // A link to a folder is removed as a link; following it would delete files outside this
        // tree.
        if (entry.is_directory(ignored) && !entry.is_symlink(ignored)) {
            folders.push_back(entry);
        } else {
            fs::remove(entry, ignored);
        }
    }
    co_yield NextFrame;
    for (const fs::path& inner : folders) co_yield DeleteFolder(inner);
    fs::remove(folder, ignored);
}

Routine DeleteDownloads(Delegate<void()> on_end) {
    co_yield DeleteFolder(AppAssetBundleHelper::GetTargetDirectoryPath());
    // The callback isn't told whether something was left behind.
    on_end();
}

} // namespace

// One file

std::string Loader::CreateSearverPath(const stDownLoadInfo& request) {
    return AppAssetBundleHelper::GetServerPath(request.url, request.file.version, request.file.category) + "/" +
           BundleLayout::GetFileName(request.file.file_name);
}

fs::path Loader::CreateSaveDirectoryPath(const stDownLoadInfo& request) {
    // Unlike the server path, this one has no version in it, so a newer bundle overwrites the
    // older one.
    return AppAssetBundleHelper::GetDirectoryPath(request.file.category) /
           BundleLayout::GetFileName(request.file.file_name);
}

bool Loader::Load() {
    if (IsDownLoding()) return false;

    m_state = eState::DownLoading;
    m_progress = 0;
    // Stored before it is started, so that End can clear the handle even if it is reached during
    // the start.
    m_routine = Execution();
    vqRoutine::Execution(m_routine);
    return true;
}

void Loader::StopRoutine() {
    if (m_routine) std::exchange(m_routine, {}).Stop();
}

// Doesn't call OnEnd, which would take the loader out of the list that Manager::Clear is walking
// through.
void Loader::Dispose() {
    StopRoutine();
    m_state = eState::Wait;
}

int64_t Loader::GetDownLoadingFileSize() const {
    // An estimate from the progress: half of a file of 3,000,000 bytes counts as 1,500,000. It is
    // computed in double because a float holds whole numbers exactly only up to 16,777,216.
    return static_cast<int64_t>(double(m_progress) * double(m_download_info.file.file_size));
}

Routine Loader::Execution() {
    const std::shared_ptr<WebRequest> request = WebRequest::Send({.url = CreateSearverPath(m_download_info)});
    const double deadline = Clock::GetPreciseTime() + m_download_info.time_out;
    while (!request->IsDone()) {
        const float progress = request->GetProgress();
        // Both must hold: the deadline, counted from the start, has passed and this frame brought
        // no progress. With a time_out of 30, a stall at 10 is waited out until 30, while a
        // transfer that still moves at 40 goes on until its first frame without progress.
        if (std::exchange(m_progress, progress) == progress && Clock::HasReached(deadline)) {
            End(eState::DownLoadTimeOunt, "Time Out");
            co_return;
        }
        co_yield NextFrame;
    }

    // Not synced: a game that is killed loses nothing of it, and a file that a power cut spoils won't open, and is
    // then set aside and fetched again.
    if (!request->GetError().empty()) {
        End(eState::DownLoadError, request->GetError());
    } else if (!WriteFile(CreateSaveDirectoryPath(m_download_info), request->GetBody(), Durability::Cached)) {
        End(eState::DownLoadError, "IOException");
    } else {
        m_progress = 1;
        End(eState::DownLoadComplete, "");
    }
}

void Loader::End(eState state, const std::string& error) {
    m_state = state;
    m_routine = {};
    // Comes last, when state and handle are settled, because the manager drops this loader from
    // its list in the callback.
    m_download_info.OnEnd(state, error, *this);
}

// The manager

Manager& Manager::GetInstance() {
    return Singleton<Manager>::Get();
}

void Manager::Release() {
    if (Manager* manager = Singleton<Manager>::Find()) manager->Dispose();
    Singleton<Manager>::Drop();
}

void Manager::Dispose() {
    Clear();
    // Clear leaves the version data in place; it goes only when the manager itself is disposed of.
    m_all_version_data.reset();
}

void Manager::Clear() {
    // Must come before m_run is reset, since the saved sleep setting lives there. Loaders and the
    // background routine are likewise stopped while their handles still exist. Options kept in
    // m_run, such as ignores_retry_limit, go with it and so last for one run.
    RestoreSleepSetting();
    for (const std::shared_ptr<Loader>& loader : m_run.loaders) loader->Dispose();
    if (m_run.background) m_run.background.Stop();
    if (m_version_check_flow) m_version_check_flow->Release();
    if (m_update_list_flow) m_update_list_flow->Release();
    m_run = {};
    m_state = eState::None;
}

// In WaitRequest a call does nothing, until a flow's callback sets the next state.
void Manager::Execution() {
    if (m_state == eState::UpdateListRequest) {
        RequestUpdateList();
    } else if (m_state == eState::Prepare) {
        Prepare();
    } else if (m_state == eState::Execute) {
        Download();
    }
}

int64_t Manager::GetDownLoadSize() const {
    int64_t size = 0;
    for (const stDownLoadFile& file : m_run.files) size += file.file_size;
    return size;
}

int64_t Manager::GetDownLoadingFileSize() const {
    int64_t size = m_run.finished_bytes;
    // Finished files count in full, running ones by their progress: 5 MB finished and a 2 MB file
    // at half give 6 MB. The sum can fall, because a failed file loses its part and starts again
    // from zero.
    for (const std::shared_ptr<Loader>& loader : m_run.loaders) size += loader->GetDownLoadingFileSize();
    return size;
}

// Finding what has changed

void Manager::RequestVersionCheck(Delegate<void()> on_updated, Delegate<void()> on_errored, bool ignore_check) {
    // Has to precede the assignments below, which would otherwise be wiped with the old run.
    Clear();
    m_run.on_updated = std::move(on_updated);
    m_run.on_errored = std::move(on_errored);
    m_run.ignore_check = ignore_check;
    if (!m_versions.Load()) return FailVersionCheck();

    m_all_version_data = {m_versions.GetAllVersion(), AppAssetBundleHelper::GetResourceVar()};
    m_state = eState::WaitRequest;
    m_update_list_flow = Make<AppMenuHttpReqAssetBundleUpdateListFlow>();
    m_version_check_flow = Make<AppMenuHttpReqAssetBundleVersionCheckFlow>();
    m_version_check_flow->Request(Bind(this, &Manager::OnVersionMatches), Bind(this, &Manager::OnVersionCheckError),
                                  m_all_version_data->resource_var, m_all_version_data->version, ignore_check);
}

void Manager::OnVersionMatches(const std::string&, const std::any&) {
    // An empty list is a list too: the caller may start the download as usual, and it finds
    // nothing to fetch.
    m_run.has_list = true;
    m_state = eState::Completed;
    m_run.on_updated();
}

void Manager::OnVersionCheckError(const std::string&, const std::any&) {
    const eErrTypeID type = m_version_check_flow->GetErrorType();
    // Normal is the outcome that leads on to the update list. The request isn't sent from here but
    // by the next Execution.
    if (type == eErrTypeID::Normal) m_state = eState::UpdateListRequest;
    if (type == eErrTypeID::ChangeTitleRoom) FailVersionCheck();
}

void Manager::RequestUpdateList() {
    m_state = eState::WaitRequest;
    m_update_list_flow->Request(Bind(this, &Manager::OnUpdateListPage), Bind(this, &Manager::OnUpdateListError),
                                m_all_version_data->resource_var, m_all_version_data->version, m_run.offset,
                                m_run.ignore_check);
}

void Manager::OnUpdateListPage(const std::string&, const std::any&) {
    const int received = m_update_list_flow->GetReturnTotalCount();
    // The counts are totals over the pages so far. With 250 records in pages of 100, received is
    // 100, then 200, each becoming the next offset, and at 250 the list is complete. A total of 0
    // is complete at once.
    if (received >= m_update_list_flow->GetTotalCount()) return CreateDownloadList();
    if (received <= m_run.offset) return FailVersionCheck(); // Asking again would bring the same page for ever.

    m_run.offset = received;
    m_state = eState::UpdateListRequest;
}

void Manager::OnUpdateListError(const std::string&, const std::any&) {
    if (m_update_list_flow->GetErrorType() == eErrTypeID::ChangeTitleRoom) FailVersionCheck();
}

void Manager::CreateDownloadList() {
    for (const AppAssetBundleSummaryData& record : m_update_list_flow->GetUpdateList()) {
        // Records that need no download raise the version as well: starting from 7, records of
        // versions 9 and 8 give 9.
        m_all_version_data->version = std::max(m_all_version_data->version, record.m_version);
        stDownLoadFile file{record.m_resource_idstr, record.m_amount, record.m_version,
                            static_cast<BundleLayout::eCategory>(record.m_category)};
        if (m_versions.CheckUpdateVersion(file)) m_run.files.push_back(std::move(file));
    }

    m_run.has_list = true;
    if (m_run.files.empty()) {
        // With nothing to fetch, the new overall version can be recorded now. Otherwise EndRun
        // does it after the last file, so that an interrupted run is asked for again from the old
        // version.
        m_versions.UpdateAllVersion(m_all_version_data->version);
        m_state = eState::Completed;
    }
    m_run.on_updated();
}

void Manager::FailVersionCheck() {
    m_state = eState::Error;
    m_run.on_errored();
}

// Fetching it

bool Manager::Enforce(OnEnd on_end_callback, Delegate<void()> on_progressed) {
    // Only sets the run up; files arrive while the caller goes on calling Execution.
    InitializeDownload(std::move(on_end_callback), std::move(on_progressed));
    return true;
}

void Manager::RequestStartAsync(OnEnd on_end_callback, Delegate<void()> on_progressed) {
    // Without a list from a version check nothing starts, and on_end isn't called.
    if (!InitializeDownload(std::move(on_end_callback), std::move(on_progressed))) return;

    // Set before the routine starts, since Download and OnFileDownLoad choose their way by it.
    m_run.in_background = true;
    m_run.background = RunInBackground();
    vqRoutine::Execution(m_run.background);
}

void Manager::CancelDownloadAsync() {
    // The background loop leaves at its next turn without passing through EndRun, so on_end isn't
    // called and the sleep setting has to be restored here. A run with m_run.cancelled set behaves
    // differently: it lets its loaders finish and reports DownloadCancel.
    m_state = eState::Cancel;
    RestoreSleepSetting();
}

bool Manager::InitializeDownload(OnEnd on_end_callback, Delegate<void()> on_progressed) {
    // A list serves one start; a second one needs a new version check.
    if (!std::exchange(m_run.has_list, false)) return false;

    m_run.on_end = std::move(on_end_callback);
    m_run.on_progressed = std::move(on_progressed);
    // Read before sleep is turned off, or the restored setting would be NEVER_SLEEP.
    m_run.sleep_setting = vqEngine::vqScreen::GetSleepTimeout();
    SetSleepModeEnable(false);
    m_state = eState::Prepare;
    return true;
}

void Manager::Prepare() {
    // The space is checked for the whole list before the first file is requested.
    if (!AppDataDownLoad::Manager::HasDeviceFreeSize(GetDownLoadSize())) return EndRun(eResult::StoregeError);

    // A copy, because GetDownLoadSize still needs the full list while waiting is being used up.
    m_run.waiting.assign(m_run.files.begin(), m_run.files.end());
    m_state = eState::Execute;
}

void Manager::Download() {
    if (m_run.cancelled) {
        // No new file is started, but those on their way may still arrive before the run ends.
        if (m_run.loaders.empty()) EndRun(eResult::DownloadCancel);
        return;
    }
    if (HasFailedTooOften()) return EndRun(eResult::DownloadError);

    // Retries go ahead of the waiting files, in the slots that their failed loaders gave up. The
    // loop after this fills only what remains: with a limit of 4, two loaders running and one
    // retry, one waiting file starts.
    for (stDownLoadFile& file : std::exchange(m_run.to_retry, {})) StartLoader(std::move(file));
    while (!m_run.waiting.empty() && std::ssize(m_run.loaders) < m_concurrent_request_count) {
        StartLoader(std::move(m_run.waiting.front()));
        m_run.waiting.pop_front();
    }
    if (!m_run.waiting.empty() || !m_run.loaders.empty()) return;

    if (m_run.in_background) {
        m_state = eState::Completed; // The run ends when its last versions have been recorded.
    } else {
        EndRun(eResult::DownloadComplete);
    }
}

void Manager::StartLoader(stDownLoadFile file) {
    std::string url = AppConstantContainer::GetInstance().GetConstStringValue(AppConstDef::ASSET_BUNDLE_URL);
    m_run.loaders.push_back(Make<Loader>(
        Loader::stDownLoadInfo{std::move(url), std::move(file), TIME_OUT, Bind(this, &Manager::OnFileDownLoad)}));
    // The loader is in the list before it starts, because OnFileDownLoad looks for it there.
    m_run.loaders.back()->Load();
}

void Manager::OnFileDownLoad(Loader::eState state, const std::string& error, Loader& loader) {
    const stDownLoadFile file = loader.GetDownLoadFile();
    std::erase(m_run.loaders, SharedFrom(&loader));

    if (state != Loader::eState::DownLoadComplete) {
        Log::Warning(Format("The bundle {0} did not arrive from {1}: {2}", file.file_name,
                            Loader::CreateSearverPath(loader.GetDownloadInfo()), error));
        // A background run that ignores the limit doesn't count failures, and so keeps trying for
        // as long as it lasts.
        if (!m_run.in_background || !m_run.ignores_retry_limit) ++m_run.retry_count;
        m_run.to_retry.push_back(file);
        return;
    }

    // Failures count only in a row, so a success resets them. Once the limit is reached the count
    // stays, or a file arriving before the next Download would hide that the run has to end.
    if (!HasFailedTooOften()) m_run.retry_count = 0;
    m_run.finished_bytes += file.file_size;
    m_run.unrecorded.push_back(file);
    // In the foreground each version is recorded with its file; in the background they gather for
    // RunInBackground, which writes them together.
    if (!m_run.in_background) RecordVersions();
    m_run.on_progressed();
}

Routine Manager::RunInBackground() {
    for (int frames = 0; m_state != eState::Cancel && m_state != eState::Error;) {
        // Checked before recording, so a finished run takes one more turn: the last versions are
        // written first, and the run ends on the next frame.
        if (m_state == eState::Completed && m_run.unrecorded.empty()) {
            EndRun(eResult::DownloadComplete);
            break;
        }
        // While versions are held back, frames isn't counted and a completed run with unrecorded
        // files stays open. Otherwise a write comes every 120 frames, about 2 seconds at 60 frames
        // per second, or at once when the downloads are done.
        if (!m_run.holds_versions_back && (++frames >= RECORD_INTERVAL || m_state == eState::Completed)) {
            frames = 0;
            RecordVersions();
        }
        Execution();
        co_yield NextFrame;
    }
}

void Manager::RecordVersions() {
    // If this fails, the files are only fetched once more.
    m_versions.UpdateVersionList(std::exchange(m_run.unrecorded, {}));
}

void Manager::EndRun(eResult result) {
    // Only a complete run raises the overall version, and it does so before Clear. After a failure
    // the next check still starts from the old one.
    if (result == eResult::DownloadComplete) m_versions.UpdateAllVersion(m_all_version_data->version);

    // The caller hears of it last, since it may begin the next run at once.
    const OnEnd on_end = m_run.on_end;
    // Resets the state to None, so the final state has to be set after it. This is also why on_end
    // was copied out of m_run.
    Clear();
    // A cancelled run ends as Completed too; only the result tells the caller the difference.
    const bool failed = result == eResult::StoregeError || result == eResult::DownloadError;
    m_state = failed ? eState::Error : eState::Completed;
    on_end(result, "");
}

// The rest

void Manager::RestoreSleepSetting() {
    // Taking the setting out makes this harmless to call twice, as happens when a cancelled run is
    // cleared later, and leaves the screen alone when no run has changed it.
    if (const std::optional<int> setting = std::exchange(m_run.sleep_setting, std::nullopt)) SetSleepMode(*setting);
}

void Manager::SetSleepMode(int sleep_mode) {
    vqEngine::vqScreen::SetSleepTimeout(sleep_mode);
}

void Manager::SetSleepModeEnable(bool enable) {
    SetSleepMode(enable ? vqEngine::vqScreen::SYSTEM_SLEEP : vqEngine::vqScreen::NEVER_SLEEP);
}

void Manager::DeleteAll(Delegate<void()> end_callback) {
    // Returns while the deletion may still be going on over later frames; end_callback marks its
    // end.
    vqRoutine::Execution(DeleteDownloads(std::move(end_callback)));
}

std::shared_ptr<AppDbTable::AppLocalAssetBundleVersionData> Manager::QueryData(std::string_view table_name,
                                                                               std::string_view resource_str) {
    // The searched name is bound as a parameter, so quotes in it can't break the query.
    const auto rows = AppLocalDbUtil::Select<AppDbTable::AppLocalAssetBundleVersionData>(
        table_name, {}, Format("{0} = :search_str", BundleVersionTable::DB_COLUMN_RESOURCE_IDSTR), {},
        {{":search_str", std::string(resource_str)}});
    // Null stands both for a failed query and for no match; of several matches the first is taken.
    return rows && rows.Length() > 0 ? rows[0] : nullptr;
}

std::vector<Manager::stDeleteFileInfo> Manager::GetDeleteFileList() {
    using enum BundleLayout::eCategory;
    return {{1, BundleVersionTable::ASSET_BUNDLE_VERSION_RECORD_ALL, Sound},
            {2, "testtexture", Sound},
            {3, "testtexture1", Sound},
            {4, "testtexture3", Sound},
            {5, "testtexture2", Sound}};
}

// Removes only the entries listed in GetDeleteFileList, not the whole folder as DeleteAll does,
// and puts the overall version back to 1.
void Manager::DeleteAllData() {
    for (const stDeleteFileInfo& entry : GetDeleteFileList())
        DeleteData(AppAssetBundleHelper::GetDirectoryPath(entry.category) / entry.file_name, entry.id);
    m_versions.UpdateAllVersion(1);
}

void Manager::DeleteData(const fs::path& del_path, int id) {
    std::error_code ignored; // A file that isn't there is as good as deleted.
    fs::remove(del_path, ignored);
    // The version record goes even if the file could not be removed.
    DeleteVersion(id);
}

Manager::eErrorType Manager::ErrorHandling(std::string_view error_str) {
    // Spaces, ideographic ones included, and case are taken out first, so that "404 Not Found" and
    // "404 not found" both become "404notfound". Everything else, an empty error too, counts as
    // NotConnect.
    const std::string squeezed = ToLower(ReplaceAll(ReplaceAll(error_str, " ", ""), "\u3000", ""));
    return Contains(squeezed, "404notfound") ? eErrorType::NotFound : eErrorType::NotConnect;
}

} // namespace AppAssetBundleDownLoad
