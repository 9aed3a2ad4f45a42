#include <mutex>

#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "base/Files.h"
#include "engine/Application.h"
#include "menus/title/AppMenuTitle.h"
#include "menus/title/tutorial/AppUserTutorialProgDataContainer.h"
#include "server/GameServer.h"
#include "storage/AppNetDataContainer.h"
#include "storage/rows/UserRows.h"
#include "support/GameTest.h"

namespace {

using Calls = std::vector<std::string>;

class TitleTest : public GameTest {
protected:
    TitleTest() {
        server.SetInterceptor([this](const std::string& api, const Json&) -> GameServer::Interception {
            const std::scoped_lock lock(m_mutex);
            if (m_calls.empty() || m_calls.back() != api) m_calls.push_back(api);
            const auto answer = m_answers.find(api);
            return answer == m_answers.end() ? GameServer::Proceed() : answer->second;
        });
        ClientSettings::Get().Overlay(server.GetClientSettingsFile());
        StartGame();
    }

    void Answer(const std::string& api, GameServer::Interception answer) {
        const std::scoped_lock lock(m_mutex);
        m_answers[api] = std::move(answer);
    }

    void Refuse(const std::string& api, const std::string& code) {
        Json reply;
        reply.Set("result_code", code);
        reply.Set("maint_msg", "Back at noon");
        Answer(api, reply);
    }

    /// The calls so far, with repeats left out.
    Calls GetCalls() {
        const std::scoped_lock lock(m_mutex);
        return m_calls;
    }

    void WaitForTitle() {
        const auto is_ready = [] {
            const auto panel = Driver::Find("TitleMenu/Panel");
            return panel && panel->GetComponent<AppMenuTitle>()->GetStatus() == AppMenuTitle::eStatus::Title;
        };
        driver.WaitUntil(is_ready, "the title");
    }

    void StartAsAgreed() {
        WaitForTitle();
        AppMenuHelper::SaveTOSAgreeKey();
        driver.Tap("Start");
    }

    void DownloadAndGoHome() {
        driver.WaitText("データの更新");
        driver.Tap("Slot0");
        driver.WaitRoom("Home");
    }

private:
    std::mutex m_mutex;
    Calls m_calls;
    std::map<std::string, GameServer::Interception> m_answers;
    TemporaryFolder m_server_data;

protected:
    GameServer server{{m_server_data.GetPath(), Application::GetContentFolder()}};
};

TEST_F(TitleTest, AFirstStartMakesItsCallsInOrder) {
    WaitForTitle();
    driver.Frames(60);
    Screenshot("title");
    driver.Tap("Start");

    driver.Tap("Agree");
    driver.Frames(15);
    Screenshot("title-terms");
    EXPECT_FALSE(AppMenuHelper::HasTOSAgreeKey()) << "the box was not ticked";
    driver.Tap("Consent");
    driver.Tap("Agree");

    driver.WaitText("データの更新");
    driver.Frames(20);
    Screenshot("title-size");
    driver.Tap("Slot0");
    driver.WaitText("ダウンロード中");
    driver.Frames(20);
    Screenshot("title-download");
    driver.WaitRoom("Home");

    Calls calls = GetCalls();
    calls.erase(std::ranges::find(calls, "IngameCheck"), calls.end());
    EXPECT_EQ(calls, (Calls{"MasterDownload", "Login", "UserdataCheck", "UserdataDownload", "MasterCheck", "UserdataCheck",
                            "AssetBundleVersionCheck", "AssetBundleUpdateList", "UserdataDownload"}));
}

TEST_F(TitleTest, AfterMaintenanceThePlayerGetsOn) {
    Refuse("Login", "S0001");
    StartAsAgreed();
    driver.WaitText("Back at noon");
    Screenshot("title-maintenance");
    driver.Tap("Window/Close");

    Answer("Login", GameServer::Proceed());
    driver.Tap("Start");
    DownloadAndGoHome();
}

TEST_F(TitleTest, ARefusedNewAccountIsNotAskedForAgainAndAgain) {
    Refuse("Login", "S0011");
    StartAsAgreed();
    driver.WaitText("ゲームの起動に失敗しました");
    driver.Tap("Slot0");
    WaitForTitle();
}

TEST_F(TitleTest, AFailedDownloadOfTheConstantsLeavesTheButtonsWorking) {
    Refuse("MasterDownload", "E0001");
    WaitForTitle();
    driver.Tap("Start");
    driver.Tap("Slot0");
    WaitForTitle();
    driver.Tap("Menu");
    driver.WaitObject("ClearCache");
}

TEST_F(TitleTest, ClearingTheCacheKeepsTheAccountAndDownloadsAgain) {
    StartAsAgreed();
    DownloadAndGoHome();
    const std::string player_id = AppNetDataContainer::GetInstance().GetPlayerId();
    driver.WaitUntil([] { return AppRoomManager::GetInstance().ChangeRoom(AppRoomManager::eRoomId::Title); }, "the way back");

    WaitForTitle();
    driver.Tap("Menu");
    driver.Frames(15);
    Screenshot("title-menu");
    driver.Tap("ClearCache");
    driver.Tap("Slot1");
    driver.Tap("TitleMenuWindow/Close");
    driver.Tap("Start");
    DownloadAndGoHome();
    EXPECT_EQ(AppNetDataContainer::GetInstance().GetPlayerId(), player_id);
}

TEST_F(TitleTest, TwoAwaitedTutorialPostsAreBothAnsweredAndTheGeneralKeyDecides) {
    StartAsAgreed();
    driver.WaitText("データの更新");

    auto& progress = AppUserTutorialProgDataContainer::GetInstance();
    const auto owner = Make<Shared>();
    int answers = 0;
    for (const char* key : {"game.first", "game.second"}) progress.PostEndStatus(key, 99, Bind(owner, [&](auto&&...) { ++answers; }));
    driver.WaitUntil([&] { return answers == 2; }, "both answers");

    EXPECT_EQ(progress.GetEndStatus("game.first"), 99);
    EXPECT_EQ(progress.GetEndStatus("game"), 0);
    EXPECT_EQ(progress.GetEndStatus("tutorial.gacha"), 99);
    EXPECT_EQ(progress.GetEndStatus("tutorials"), 0);
}

} // namespace
