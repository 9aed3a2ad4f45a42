#include <csignal>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

#include "base/Format.h"
#include "base/Log.h"
#include "engine/FrameLoop.h"
#include "engine/FramePacer.h"
#include "net/http/AppHttpRequestManager.h"
#include "net/http/AppHttpSequencer.h"
#include "net/http/requests/LoginRequests.h"
#include "schema/records/GeneralRecords.h"
#include "storage/AppNetDataContainer.h"
#include "storage/bundles/AppAssetBundleDownLoad.h"
#include "storage/bundles/AppAssetBundleHelper.h"
#include "storage/bundles/AppAssetBundleLoad.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/LocalRows.h"
#include "support/LocalServer.h"
#include "support/TestTables.h"

namespace fs = std::filesystem;
using AppAssetBundleDownLoad::Manager;
using eResult = Manager::eResult;

namespace {

constexpr int BUNDLE_COUNT = 230; // More than one page of the update list.
constexpr auto CATEGORY = BundleLayout::eCategory::CpuData;

/// The game's tables with bundles of our own, which a test can change between two starts of the server.
class BundleContent {
public:
    BundleContent() {
        fs::create_symlink(GetInstallFolder() / "content" / "tables", m_folder.GetPath() / "tables");
        for (int bundle = 0; bundle < BUNDLE_COUNT; ++bundle) Change(bundle, "first");
    }

    const fs::path& GetFolder() const { return m_folder.GetPath(); }

    void Change(int bundle, std::string_view text) {
        ASSERT_TRUE(WriteFile(GetSource(bundle), Format("bundle {0}, {1}", bundle, text)));
    }

    /// Whether every bundle lies on the device as the server has it.
    ::testing::AssertionResult AreAllOnTheDevice() const {
        for (int bundle = 0; bundle < BUNDLE_COUNT; ++bundle) {
            const fs::path copy =
                AppAssetBundleHelper::GetDirectoryPath(CATEGORY) / BundleLayout::GetFileName(Format("cpu_{0}", bundle));
            if (ReadFile(copy) != ReadFile(GetSource(bundle))) return ::testing::AssertionFailure() << bundle;
        }
        return ::testing::AssertionSuccess();
    }

private:
    fs::path GetSource(int bundle) const {
        return m_folder.GetPath() / "bundles" / "CpuData" / Format("cpu_{0}.zip", bundle);
    }

    TemporaryFolder m_folder;
};

/// What one run of the download fetched.
struct FetchRun {
    bool checked = false;
    bool failed = false;
    int listed = -1;
    int fetched = 0;
    std::optional<eResult> result;
};

class BundleDownload : public testing::Test {
protected:
    void SetUp() override { AppAssetBundleHelper::SetPathPersistent(); }

    /// The parts of a frame that the bundles' download needs.
    void StepFrame() {
        server_wait.BeforeFrame();
        AppHttpSequencer::GetInstance().Execution();
        FrameLoop::Step(FrameLoop::Drawing::Skipped);
        AppHttpRequestManager::GetInstance().Execution();
        Manager::GetInstance().Execution();
        std::this_thread::sleep_for(frame_pause);
    }

    template <class Condition>
    ::testing::AssertionResult StepUntil(Condition done) {
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return ::testing::AssertionFailure() << "it never ended";
            StepFrame();
        }
        return ::testing::AssertionSuccess();
    }

    /// A new account begins with the tables of the package, so the address of the bundles comes after.
    void SignIn(AppDataConst::eLoginType login_type) {
        bool signed_in = false;
        const auto request = Make<AppHttpRequestLogin>();
        request->SetLoginType(login_type);
        ASSERT_TRUE(AppHttpSequencer::GetInstance().RequestStart(Bind(owner,
                                                                      [&](const std::string& code, const std::any&) {
                                                                          signed_in = true;
                                                                          EXPECT_EQ(code, "S0000");
                                                                      }),
                                                                 request));
        ASSERT_TRUE(StepUntil([&] { return signed_in; }));
        PutRows<AppDbTable::ConstantRecord>(
            {{1, "asset_bundle_url", ClientSettings::Get().Text("network.db_host") + "/bundles/"}});
    }

    /// A check, and the download of all that it found.
    FetchRun Fetch() {
        FetchRun run;
        Manager& bundles = Manager::GetInstance();
        bundles.RequestVersionCheck(Bind(owner, [&]() { run.checked = true; }),
                                    Bind(owner, [&]() { run.failed = true; }));
        EXPECT_TRUE(StepUntil([&] { return run.checked || run.failed; }));
        run.listed = bundles.GetDownLoadFileNum();
        if (run.failed || run.listed == 0) return run;

        bundles.Enforce(Bind(owner, [&](eResult result, const std::string&) { run.result = result; }),
                        Bind(owner, [&]() { ++run.fetched; }));
        EXPECT_TRUE(StepUntil([&] { return run.result.has_value(); }));
        return run;
    }

    /// The offsets of the pages of the update list that were asked for since the last time.
    std::vector<int64_t> TakePageOffsets() {
        std::vector<int64_t> offsets;
        for (const LocalServer::SeenCall& call : server.TakeCalls()) {
            if (call.api == "AssetBundleUpdateList") offsets.push_back(call.params["offset"].AsInt64());
        }
        return offsets;
    }

    static int CountRecordedBundles() {
        return AppLocalDbUtil::QueryAll<AppDbTable::AppLocalAssetBundleVersionData>().Length() - 1; // Less "All".
    }

    static int CountFilesOnTheDevice() {
        int count = 0;
        std::error_code none;
        for (const fs::path& file : fs::directory_iterator(AppAssetBundleHelper::GetDirectoryPath(CATEGORY), none))
            count += file.extension().empty();
        return count;
    }

    BundleContent content;
    LocalServer server{content.GetFolder()};
    std::shared_ptr<Shared> owner = Make<Shared>();
    ServerWaitPacer server_wait;
    std::chrono::milliseconds frame_pause{1}; ///< The server works while the client waits.
};

TEST_F(BundleDownload, FetchesOnlyWhatIsMissingOrChangedEvenAfterAKill) {
    // A first client is killed in the middle of its download. Its files and versions are all that it leaves.
    ASSERT_FALSE(Application::GetProfileFolder().empty()); // Both processes have the same.
    AppLocalDbManager::GetInstance().CloseAllDB();
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        SignIn(AppDataConst::eLoginType::New);
        Manager::GetInstance().SetConCurrentRequestCount(1);
        frame_pause = std::chrono::milliseconds(5); // So that it is still at work when it is killed.
        Fetch();
        _exit(0);
    }
    int status = 0;
    while (CountFilesOnTheDevice() < 40) {
        ASSERT_EQ(waitpid(first, &status, WNOHANG), 0) << "the first client ended by itself";
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    kill(first, SIGKILL);
    waitpid(first, &status, 0);
    const int recorded = CountRecordedBundles();
    ASSERT_GT(recorded, 0);
    ASSERT_LT(recorded, BUNDLE_COUNT);
    TakePageOffsets();

    AppNetDataContainer::GetInstance().LoadDbNetData(); // No tables were downloaded, so it has no dates.
    ASSERT_GT(AppNetDataContainer::GetInstance().GetUserId(), 0);
    SignIn(AppDataConst::eLoginType::Normal);
    const FetchRun rest = Fetch();
    EXPECT_EQ(rest.result, eResult::DownloadComplete);
    EXPECT_EQ(TakePageOffsets(), (std::vector<int64_t>{0, 200}));
    EXPECT_EQ(rest.listed, BUNDLE_COUNT - recorded);
    EXPECT_EQ(rest.fetched, rest.listed);
    EXPECT_TRUE(content.AreAllOnTheDevice());

    const FetchRun again = Fetch();
    EXPECT_TRUE(again.checked);
    EXPECT_EQ(again.listed, 0);
    EXPECT_EQ(TakePageOffsets(), std::vector<int64_t>{});

    content.Change(7, "second");
    server.Stop();
    server.Start();
    const FetchRun changed = Fetch();
    EXPECT_EQ(changed.result, eResult::DownloadComplete);
    EXPECT_EQ(changed.fetched, 1);
    EXPECT_TRUE(content.AreAllOnTheDevice());
    EXPECT_EQ(Manager::QueryData(AppAssetBundleHelper::DB_TABLE_NAME, "cpu_7")->version, 2);
    EXPECT_EQ(Manager::QueryData(AppAssetBundleHelper::DB_TABLE_NAME, "cpu_8")->version, 1);
}

TEST_F(BundleDownload, ADamagedBundleIsSetAsideAndFetchedAgainAtTheNextCheck) {
    SignIn(AppDataConst::eLoginType::New);
    ASSERT_EQ(Fetch().result, eResult::DownloadComplete);
    ASSERT_EQ(Fetch().listed, 0);

    // These bundles hold a line of text, so that each of them is found damaged when it is opened, as one that was cut
    // off or overwritten is.
    const fs::path file = AppAssetBundleHelper::GetDirectoryPath(CATEGORY) / BundleLayout::GetFileName("cpu_7");
    ASSERT_FALSE(AppAssetBundleLoad::Manager::TakeSetAside());
    EXPECT_EQ(AppAssetBundleLoad::Manager::GetInstance().Request("cpu_7", CATEGORY), nullptr);
    EXPECT_TRUE(AppAssetBundleLoad::Manager::TakeSetAside());
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(fs::path(file) += ".damaged"));

    const FetchRun again = Fetch();
    EXPECT_EQ(again.result, eResult::DownloadComplete);
    EXPECT_EQ(again.listed, 1);
    EXPECT_EQ(again.fetched, 1);
    EXPECT_TRUE(content.AreAllOnTheDevice());
    EXPECT_EQ(Fetch().listed, 0);
}

} // namespace
