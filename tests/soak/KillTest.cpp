#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <sys/resource.h>

#include "app/AppMenuHelper.h"
#include "app/StartGame.h"
#include "base/Random.h"
#include "engine/Application.h"
#include "engine/ui/events/InputModule.h"
#include "menus/home/AppMenuHome.h"
#include "menus/title/AppMenuTitle.h"
#include "net/RealtimeProcesses.h"
#include "schema/AppTableNameDef.h"
#include "soak/Soak.h"
#include "storage/AppNetDataContainer.h"
#include "storage/db/AppLocalDbManager.h"
#include "support/GameTest.h"
#include "support/LocalServer.h"
#include "ui/dialog/AppMessageBox.h"

namespace {

// The player's folder and the server's data folder of a client that the kill test starts.
constexpr char PROFILE_VARIABLE[] = "VORPA_KILL_PROFILE";
constexpr char SERVER_VARIABLE[] = "VORPA_KILL_SERVER";

constexpr int SETTLED_FRAMES = 30;
/// How long the client may take to get home, in real time: a busy server keeps its frames waiting on every call, so a
/// count of frames would say more of the machine than of the client. It is within what the test waits for the client.
constexpr auto HOME_DEADLINE = std::chrono::minutes(4);

/// The call whose reply changes the player's rows at every start of a new day, and how long after it a kill may fall.
constexpr char ROW_CHANGING_CALL[] = "UserLogboRewardReceive";
constexpr double AROUND_THE_ROW_CHANGES = 0.3;
constexpr int FULL_DISK_ATTEMPTS = 2;
constexpr char STORAGE_FULL_NOTICE[] = "no room left on the device";
constexpr int DATABASE_PAGE_SIZE = 1024;
constexpr char SET_ASIDE_NOTICE[] = "saved data was damaged";

/// The client of the restart tests, in a process of its own: it starts on the player's folder and presses whatever
/// leads on (the login bonus, the news, a box's first button) until it is home. It says which account it found stored,
/// and at home which account it has and what its tables hold: its own row, the fighters, its currencies and decks. It
/// stands aside unless the kill test started it.
class StartedClient : public GameTest {
protected:
    void SetUp() override {
        const char* profile = std::getenv(PROFILE_VARIABLE);
        const char* server = std::getenv(SERVER_VARIABLE);
        if (!profile || !server) GTEST_SKIP() << "started by the kill test only";
        Application::SetProfileFolder(profile);
        ClientSettings::Get().Overlay(std::filesystem::path(server) / "client-settings.json");
        // The terms are agreed to at once, so that every moment of a start lies on the way that is measured.
        AppMenuHelper::SaveTOSAgreeKey();
        StartGame();
    }

    static bool IsHome() {
        const auto panel = Driver::Find("HomeMenu/Home");
        return panel && panel->GetComponent<AppMenuHome>()->GetStatus() == AppMenuHome::eStatus::Home;
    }

    /// Taps the first of the buttons that lead on that a finger would hit now; whether there was one.
    bool TapOn() {
        for (const char* name : {"Next", "Window/Close", "Close", "Slot0", "Start"}) {
            const Ref<SceneObject> button = Driver::Find(name);
            if (!button) continue;
            const Ref<SceneObject> hit = InputModule::HitTest(Driver::GetCenter(button)).object;
            if (!hit || !(hit->IsWithin(button) || hit == button->GetParent())) continue;
            driver.Tap(Driver::GetCenter(button));
            return true;
        }
        return false;
    }
};

TEST_F(StartedClient, GoesHome) {
    driver.WaitRoom("Title");
    std::printf("STORED %lld\n", static_cast<long long>(AppNetDataContainer::GetInstance().GetUserId()));
    std::fflush(stdout);

    // Home counts once it has stayed, with no box over it: a box may still lead back to the title.
    bool has_told_of_damage = false;
    const auto deadline = std::chrono::steady_clock::now() + HOME_DEADLINE;
    for (int at_home = 0; at_home < SETTLED_FRAMES;) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "never home, from:\n" << driver.Dump().Dump(2);
        has_told_of_damage = has_told_of_damage || Driver::ShowsText(SET_ASIDE_NOTICE);
        if (IsHome() && !AppMessageBox::IsNowActiveWindow()) {
            ++at_home;
            driver.Frames(1);
        } else if (at_home = 0; !TapOn()) {
            driver.Frames(5);
        }
    }
    AppLocalDbManager& database = AppLocalDbManager::GetInstance();
    std::printf("HOME %lld %d %d %d %d %d\n", static_cast<long long>(AppNetDataContainer::GetInstance().GetUserId()),
                database.CountData(AppTableNameDef::USER_DATA, {}, {}, {}, true),
                database.CountData(AppTableNameDef::MASTER_CHARA, {}, {}, {}, true), has_told_of_damage ? 1 : 0,
                database.CountData(AppTableNameDef::USER_DATA, "gold_num > 0 and free_gem_num > 0", {}, {}, true),
                database.CountData(AppTableNameDef::USER_DECK, {}, {}, {}, true));
    std::fflush(stdout);
}

/// The client as the disk fills up once the title is there: it taps on while a box says that there is no room, and
/// each time it stands at the title again. It says how often it was told so, and whether it ever got further.
TEST_F(StartedClient, MeetsAFullDisk) {
    driver.WaitObject("TouchStart");
    // No file can grow from now on. The signal that a process gets for it would end this one; the write fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);

    int told = 0;
    bool got_further = false;
    while (told < FULL_DISK_ATTEMPTS) {
        driver.Tap("Start");
        driver.WaitUntil([] { return AppMessageBox::IsNowActiveWindow() || !Driver::Find("TitleMenu"); },
                         "a box or another screen");
        got_further = got_further || !Driver::Find("TitleMenu");
        if (got_further) break;
        told += Driver::ShowsText(STORAGE_FULL_TITLE);
        driver.Tap("Slot0");
        driver.WaitObject("TouchStart");
    }
    // Beyond the title, what can't be stored is told of on the screen where it failed.
    bool told_beyond = false;
    const auto deadline = std::chrono::steady_clock::now() + HOME_DEADLINE;
    for (int at_home = 0; got_further && at_home < SETTLED_FRAMES && std::chrono::steady_clock::now() < deadline;) {
        told_beyond = Driver::ShowsText(STORAGE_FULL_NOTICE);
        if (told_beyond) break;
        if (IsHome() && !AppMessageBox::IsNowActiveWindow()) {
            ++at_home;
            driver.Frames(1);
        } else if (at_home = 0; !TapOn()) {
            driver.Frames(5);
        }
    }
    std::printf("FULL %d %d %d\n", told, got_further ? 1 : 0, told_beyond ? 1 : 0);
    std::fflush(stdout);
}

/// Starts the client of the test in processes of its own, on a player's folder and a server that outlive them.
class Restarts : public testing::Test {
protected:
    struct Home {
        int64_t stored = -1;
        int64_t user_id = -1;
        int own_rows = -1;
        int fighters = -1;
        bool has_told_of_damage = false;
        int with_currencies = -1;
        int decks = -1;
    };

    Restarts() { setenv(SERVER_VARIABLE, server->GetClientSettingsFile().parent_path().c_str(), 1); }

    static std::vector<std::string> ClientCommand() {
        return {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=StartedClient.GoesHome"};
    }

    /// Starts the client on `profile`, and kills it after `seconds`.
    static void StartAndKill(const std::filesystem::path& profile, double seconds) {
        setenv(PROFILE_VARIABLE, profile.c_str(), 1);
        ChildProcess client(ClientCommand());
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }

    /// Starts the client on `profile` and lets it go home.
    static Home GoHome(const std::filesystem::path& profile, std::string& transcript) {
        setenv(PROFILE_VARIABLE, profile.c_str(), 1);
        ChildProcess client(ClientCommand());
        Home home;
        long long stored = 0;
        long long user_id = 0;
        int has_told_of_damage = 0;
        if (std::sscanf(client.WaitFor("^STORED ", 120).c_str(), "STORED %lld", &stored) == 1) home.stored = stored;
        if (std::sscanf(client.WaitFor("^HOME ", 300).c_str(), "HOME %lld %d %d %d %d %d", &user_id, &home.own_rows,
                        &home.fighters, &has_told_of_damage, &home.with_currencies, &home.decks) == 6) {
            home.user_id = user_id;
            home.has_told_of_damage = has_told_of_damage != 0;
        }
        transcript = client.GetTranscript();
        return home;
    }

    /// The client goes home on `profile`, with the account that it had stored if it had one.
    static Home ExpectHomeWithItsAccount(const std::filesystem::path& profile, const std::string& after) {
        std::string transcript;
        const Home home = GoHome(profile, transcript);
        std::printf("%s: had account %lld, went home with %lld\n", after.c_str(), static_cast<long long>(home.stored),
                    static_cast<long long>(home.user_id));
        EXPECT_GT(home.user_id, 0) << after << ":\n" << transcript;
        if (home.stored > 0) EXPECT_EQ(home.user_id, home.stored) << after << ":\n" << transcript;
        EXPECT_EQ(home.own_rows, 1) << after;
        EXPECT_EQ(home.with_currencies, 1) << after;
        EXPECT_GT(home.decks, 0) << after;
        EXPECT_GT(home.fighters, 0) << after;
        return home;
    }

    LocalServer server;
};

/// The client killed at random moments of its first start, and of later starts whose login bonuses change its rows, at
/// any moment and just as the changes arrive: each time it starts again, it goes home with the account that it had
/// stored, its own row and the master tables.
class Kills : public Restarts {
protected:
    Random random{static_cast<uint64_t>(SoakLength("VORPA_SOAK_SEED", 20261228))};
};

TEST_F(Kills, AClientKilledAtAnyMomentStartsAgainWithItsAccountAndConsistentTables) {
    const int kills = SoakLength("VORPA_SOAK_KILLS", 3);

    // A whole first start, timed, to know the moments that a kill can fall on.
    const TemporaryFolder first;
    const auto start = std::chrono::steady_clock::now();
    const int64_t account = ExpectHomeWithItsAccount(first.GetPath(), "a first start").user_id;
    const double first_start = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_GT(account, 0);

    for (int kill = 0; kill < kills; ++kill) {
        const TemporaryFolder profile;
        const double moment = random.Range(0.0f, static_cast<float>(first_start));
        StartAndKill(profile.GetPath(), moment);
        ExpectHomeWithItsAccount(profile.GetPath(), "a first start killed after " + std::to_string(moment) + " s");
    }

    // Each new day brings a login bonus, whose rows change as the client starts.
    for (int kill = 0; kill < kills; ++kill) {
        server.PassTime(TimeSpan::FromDays(1));
        const double moment = random.Range(0.0f, static_cast<float>(first_start));
        StartAndKill(first.GetPath(), moment);
        EXPECT_EQ(
            ExpectHomeWithItsAccount(first.GetPath(), "a start killed after " + std::to_string(moment) + " s").user_id,
            account);
    }

    // The same, with the kill falling just around the moment when the bonus's row changes come back and are stored.
    for (int kill = 0; kill < kills; ++kill) {
        server.PassTime(TimeSpan::FromDays(1));
        const double delay = random.Range(0.0f, static_cast<float>(AROUND_THE_ROW_CHANGES));
        setenv(PROFILE_VARIABLE, first.GetPath().c_str(), 1);
        {
            ChildProcess client(ClientCommand());
            server.TakeCalls();
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            const auto is_bonus = [](const std::string& call) { return call == ROW_CHANGING_CALL; };
            while (!std::ranges::any_of(server.TakeCallNames(), is_bonus)) {
                ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no login bonus:\n" << client.GetTranscript();
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        }
        const std::string after = "a start killed " + std::to_string(delay) + " s after the login bonus was asked for";
        EXPECT_EQ(ExpectHomeWithItsAccount(first.GetPath(), after).user_id, account);
    }
}

/// A file of the player's folder damaged between two starts: the client says so, sets the file aside, and goes home
/// with the account it had, its own row and the master tables, fetched again where they were lost.
using DamagedFiles = Restarts;

/// With a full disk the client says so and keeps a new player at the title, however often the player tries; a player
/// who has an account is told so where a change can't be stored. Once there is room it goes home with the account, its
/// own row and the master tables.
using FullDisk = Restarts;

TEST_F(FullDisk, AtTheFirstStartSaysSoAndLosesNothing) {
    const TemporaryFolder profile;
    setenv(PROFILE_VARIABLE, profile.GetPath().c_str(), 1);
    {
        ChildProcess client(
            {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=StartedClient.MeetsAFullDisk"});
        int told = 0;
        int got_further = 1;
        ASSERT_EQ(std::sscanf(client.WaitFor("^FULL ", 300).c_str(), "FULL %d %d", &told, &got_further), 2)
            << client.GetTranscript();
        EXPECT_EQ(told, FULL_DISK_ATTEMPTS);
        EXPECT_EQ(got_further, 0);
    }
    const int64_t account = ExpectHomeWithItsAccount(profile.GetPath(), "a first start on a full disk").user_id;

    // A new day brings a login bonus, whose rows can't be stored.
    server.PassTime(TimeSpan::FromDays(1));
    {
        ChildProcess client(
            {std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=StartedClient.MeetsAFullDisk"});
        int told = 0;
        int got_further = 0;
        int told_beyond = 0;
        ASSERT_EQ(
            std::sscanf(client.WaitFor("^FULL ", 300).c_str(), "FULL %d %d %d", &told, &got_further, &told_beyond), 3)
            << client.GetTranscript();
        EXPECT_EQ(got_further, 1);
        EXPECT_EQ(told_beyond, 1);
    }
    EXPECT_EQ(ExpectHomeWithItsAccount(profile.GetPath(), "a start on a full disk").user_id, account);
}

TEST_F(DamagedFiles, AreSetAsideAndTheClientGoesHomeWithItsAccountAndItsTables) {
    const TemporaryFolder first;
    const int64_t account = ExpectHomeWithItsAccount(first.GetPath(), "a first start").user_id;
    ASSERT_GT(account, 0);

    namespace fs = std::filesystem;
    using Damage = std::function<void(const fs::path&)>;
    const Damage cut_in_half = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    const Damage emptied = [](const fs::path& file) { fs::resize_file(file, 0); };
    const Damage noise = [](const fs::path& file) {
        Random bytes(7);
        std::string garbage(fs::file_size(file), '\0');
        for (char& byte : garbage) byte = static_cast<char>(bytes.Range(0, 255));
        std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
    };
    const auto zero_page = [](std::streamoff page) -> Damage {
        return [page](const fs::path& file) {
            std::fstream stream(file, std::ios::in | std::ios::out | std::ios::binary);
            stream.seekp(page * DATABASE_PAGE_SIZE);
            stream << std::string(DATABASE_PAGE_SIZE, '\0');
        };
    };
    const struct {
        const char* file;
        const char* how;
        Damage damage;
    } cases[] = {
        {"user_data.db", "cut in half", cut_in_half},
        {"user_data.db", "overwritten by noise", noise},
        {"user_data.db", "with a page of its tables zeroed", zero_page(4)},
        {"local_data.db", "cut in half", cut_in_half},
        {"local_data.db", "with its first page zeroed", zero_page(0)},
        {"chara.db", "overwritten by noise", noise},
        {"local_data.db", "emptied", emptied},
        {"localize.db", "cut in half", cut_in_half},
        {"localize.db", "overwritten by noise", noise},
        {"preferences.json", "overwritten by noise", noise},
        {"preferences.json", "emptied", emptied},
    };
    for (const auto& [file_name, how, damage] : cases) {
        const std::string after = std::string(file_name) + " " + how;
        const TemporaryFolder profile;
        fs::copy(first.GetPath(), profile.GetPath(), fs::copy_options::recursive);
        damage(profile.GetPath() / file_name);

        const Home home = ExpectHomeWithItsAccount(profile.GetPath(), after);
        EXPECT_EQ(home.user_id, account) << after;
        EXPECT_TRUE(home.has_told_of_damage) << after;
        EXPECT_TRUE(fs::exists(profile.GetPath() / (std::string(file_name) + ".damaged"))) << after;
    }
}

} // namespace
