// The local server's own files, damaged or changed between two starts: it names the file that is wrong, and never
// loses an account to a damaged store.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "base/ClientSettings.h"
#include "base/Files.h"
#include "base/Random.h"
#include "base/Text.h"
#include "net/HttpTest.h"
#include "net/ServerFiles.h"
#include "schema/sql/SqlDatabase.h"
#include "server/ChildProcess.h"
#include "server/GameServer.h"
#include "server/Store.h"
#include "server/api/Api.h"
#include "support/FreePorts.h"

namespace {

namespace fs = std::filesystem;

/// The notices of a start beside files that a start set aside as others', which stay, and whose count each start says
/// last: those before it.
std::vector<std::string> BesideOthers(std::vector<std::string> notices) {
    // The count of files set aside is expected as the last notice. When it is missing or stands
    // elsewhere, the test is marked as failed and the list comes back uncut, so the caller's own
    // check of how many notices there are goes wrong as well and shows the same text.
    if (notices.empty() || !Contains(notices.back(), " set aside as no copy of the server's own (")) {
        ADD_FAILURE() << "the start counts no files set aside as others': " << Join(notices, "\n");
        return notices;
    }
    // Takes off just the count, so that a caller can compare what is left with the notices of that
    // start alone: an empty list then means that the start found nothing new.
    notices.pop_back();
    return notices;
}

// Each value is written to the file as if an earlier start had remembered it, and the file is read
// back while the new server runs. The values fail in different ways: 35 and 0 lie below 1024,
// -8443 is negative, 70000 is past the highest port, 65535, and 84x3 and the empty text are no
// numbers.
TEST_F(ServerFiles, APortThatIsNotOneToRememberIsForgottenAndAFreeOneTaken) {
    // The pages' and files' port, and the calls' own.
    for (const char* file : {"port", "api-port"}) {
        for (const char* remembered : {"35", "0", "-8443", "70000", "84x3", ""}) {
            ASSERT_TRUE(WriteFile(folder.GetPath() / file, remembered));
            // Kept in a variable for the whole round, since its origin is asked for below. It ends
            // with the round, before the next value is written to the same folder.
            const GameServer server = Start();
            // Both calls to value() throw when the file is gone or holds no number, which fails
            // the test before the port is compared.
            const int port = ParseInt(ReadFile(folder.GetPath() / file).value()).value();
            EXPECT_GE(port, 1024) << file << " " << remembered;
            const std::string origin = "https://127.0.0.1:" + std::to_string(port);
            // The comparison with a std::string compares the text of the name, where two char
            // pointers would compare addresses. The URL of the calls goes on after the port, so
            // just as many characters of it are taken as the expected origin has.
            EXPECT_EQ(file == std::string("port") ? server.GetOrigin() : server.GetApiUrl().substr(0, origin.size()),
                      origin)
                << file << " " << remembered;
        }
    }
}

// The port is written once and not touched again by the test: the second start has to find it
// where the first one left it. The third server has a folder of its own that remembers the same
// port, and is started while the second still holds it.
TEST_F(ServerFiles, TheCallsKeepTheirPortAcrossStartsAndTakeAnotherWhenItIsTaken) {
    const auto port_of = [](const std::string& url) {
        const size_t colon = url.rfind(':');
        return std::stoi(url.substr(colon + 1, url.find('/', colon) - colon - 1));
    };
    // One that a server was given before, where the connections of other programs can't take it meanwhile.
    int port = FindPortThatNoConnectionTakes();
    // Zero is no port to connect to, and the test above has it replaced when it is remembered, so
    // with it the comparisons below would say nothing.
    ASSERT_NE(port, 0);
    ASSERT_TRUE(WriteFile(folder.GetPath() / "api-port", std::to_string(port)));
    {
        const GameServer server = Start();
        EXPECT_EQ(port_of(server.GetApiUrl()), port);
    }
    {
        // This server stays alive to the end of the block, and with it its hold on the port, which
        // is what makes the port unavailable to the other one.
        const GameServer server = Start();
        EXPECT_EQ(port_of(server.GetApiUrl()), port);
        // A second server is kept out of the folder; with another folder, it can't have the port.
        TemporaryFolder other;
        ASSERT_TRUE(WriteFile(other.GetPath() / "api-port", std::to_string(port)));
        // Declared after the folder it uses, so it is destroyed first, while its folder still
        // exists.
        const GameServer second({.data_folder = other.GetPath(), .content_folder = content});
        EXPECT_NE(port_of(second.GetApiUrl()), port);
    }
}

// The first start makes the certificate and its key. Each is then damaged twice, and every such
// start has to fail with the path of that very file. An empty StartFailure stands for a start that
// succeeded, which is expected as soon as the damaged file is deleted.
TEST_F(ServerFiles, ADamagedCertificateOrKeyIsNamedAndANewPairIsMadeOnceItIsDeleted) {
    Start();
    for (const char* name : {"certificate.pem", "private/key.pem"}) {
        const fs::path file = folder.GetPath() / name;
        // Read anew in each round: the start at the end of the round before made a new pair, so
        // bytes kept from before the loop would belong to the old one.
        const Bytes whole = ReadFile(file).value();
        // The first damage keeps the proper beginning of the file and loses its end, the second
        // has nothing of the format. Both must lead to the same message.
        for (const Bytes& damaged : {whole.substr(0, whole.size() / 2), Bytes("not a PEM file")}) {
            ASSERT_TRUE(WriteFile(file, damaged));
            EXPECT_EQ(StartFailure(), file.string() + ": is damaged; delete it to get a new one");
        }
        fs::remove(file);
        EXPECT_EQ(StartFailure(), "") << name;
    }

    // A key of its own that isn't the certificate's.
    const fs::path key = folder.GetPath() / "private" / "key.pem";
    // The old key is kept aside, and the certificate is deleted so that the next start makes a new
    // pair. With the old key written back, both files are whole by themselves and wrong only
    // together, which no look at one file alone could find. The message names the key.
    const Bytes own_key = ReadFile(key).value();
    fs::remove(folder.GetPath() / "certificate.pem");
    Start();
    ASSERT_TRUE(WriteFile(key, own_key));
    EXPECT_EQ(StartFailure(), key.string() + ": is damaged; delete it to get a new one");
}

// The three kinds of damage are done one after another in the same folder, and nothing is cleared
// away between them. So each start has to recover from the copy, and also find a free name for the
// damaged file beside those of the rounds before.
TEST_F(ServerFiles, ADamagedStoreIsSetAsideAndTheServerStartsFromItsLastGoodCopy) {
    const auto empty = [](const fs::path& file) { fs::resize_file(file, 0); };
    const auto cut = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    const auto noise = [](const fs::path& file) {
        Random bytes(11);
        // As long as the file it replaces, so that the size gives no hint and just the contents
        // tell that this is no store.
        std::string garbage(fs::file_size(file), '\0');
        for (char& byte : garbage) byte = static_cast<char>(bytes.Range(0, 255));
        // The stream is a temporary, closed at the end of the statement, so the garbage is in the
        // file before the caller reads it back.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << garbage;
    };
    const struct {
        const char* how;
        std::function<void(const fs::path&)> damage;
    } cases[] = {{"emptied", empty}, {"cut in half", cut}, {"overwritten by noise", noise}};
    // Added before the first start, so that the copy made by that start already holds the account
    // that each later start must bring back.
    const int64_t player = AddPlayer("Aster");
    // Its start copies the store.
    Start();
    // Each damaged store is kept, whoever has yet to mend those set aside before it.
    std::map<fs::path, Bytes> set_aside;
    for (const auto& [how, damage] : cases) {
        damage(GetStoreFile());
        // Read before the start, which moves the file away and puts a store made from the copy
        // under its name.
        const Bytes damaged = ReadFile(GetStoreFile()).value();
        const GameServer server = Start();
        const std::vector<std::string>& notices = server.GetStartNotices();
        // An ASSERT, as the lines below index both notices: the first says what became of the
        // store, the second what the server starts from.
        ASSERT_EQ(notices.size(), 2u) << how;
        EXPECT_TRUE(notices[0].starts_with(GetStoreFile().string() + ": is damaged")) << notices[0];
        EXPECT_NE(notices[1].find("last good copy"), std::string::npos) << notices[1];
        // The path is what follows the last " as " of the notice, and 4 is the length of that
        // separator. Searching from the end keeps an earlier " as " in the text, or in the reason
        // given, from being taken for it.
        const fs::path aside = notices[0].substr(notices[0].rfind(" as ") + 4);
        EXPECT_TRUE(aside.string().starts_with(GetStoreFile().string() + ".damaged")) << aside;
        // emplace gives false when the path is in the map already, that is, when this start chose
        // the name under which an earlier damaged store is kept.
        EXPECT_TRUE(set_aside.emplace(aside, damaged).second) << how << ": set aside where another was";
        EXPECT_EQ(server.GetUserSummary(player)["player_name"].AsString(), "Aster") << how;
    }
    // Compared once more after the last round, since a file that was right when it was set aside
    // could still have been overwritten by a later start.
    for (const auto& [aside, damaged] : set_aside)
        EXPECT_TRUE(ReadFile(aside) == damaged) << aside << " was written over";

    // A sound store says nothing, and a damaged one without a copy starts empty, and says so.
    EXPECT_TRUE(Start().GetStartNotices().empty());
    // With the backup and the days' copies both gone there is nothing left to start from, which is
    // the one case here in which the account may be missing. The notice then has to say so, and
    // the summary of the player is an empty object.
    fs::remove(Store::GetBackupFile(GetStoreFile()));
    RemoveDayCopies();
    cut(GetStoreFile());
    const GameServer server = Start();
    ASSERT_EQ(server.GetStartNotices().size(), 2u);
    EXPECT_NE(server.GetStartNotices()[1].find("no accounts"), std::string::npos) << server.GetStartNotices()[1];
    EXPECT_EQ(server.GetUserSummary(player).Dump(), "{}");
}

// Run as a process of its own, because what is tested is the text on its error output. Beside the
// missing store lies a journal that is no longer anyone's; it has to be moved to a name of its own
// before the copy takes the store's place.
TEST_F(ServerFiles, AStoreGoneFromBesideItsCopyStartsFromTheCopyAndSaysSoOnItsErrorOutput) {
    const int64_t player = AddPlayer("Aster");
    Start();
    const fs::path backup = Store::GetBackupFile(GetStoreFile());
    fs::remove(GetStoreFile());
    // The journal of the store that went, which played back over the copy would damage it.
    ASSERT_TRUE(WriteFile(fs::path(GetStoreFile()) += "-journal", "left behind"));

    const fs::path errors = folder.GetPath() / "errors.txt";
    {
        // The block ends the server before its output is read and before the test opens the same
        // store files. If the port is not reported within 60 seconds, the failure shows what the
        // server wrote until then.
        ChildProcess server(
            {.arguments = {(GetInstallFolder() / "bin" / "vorpa-server").string(), "--data", folder.GetPath().string()},
             .error_file = errors});
        ASSERT_NE(server.WaitFor("realtime_port", 60), "") << ReadFile(errors).value_or("");
    }
    const std::string said = ReadFile(errors).value_or("");
    EXPECT_TRUE(Contains(said, "vorpa-server: " + GetStoreFile().string() + ": is missing\n")) << said;
    EXPECT_TRUE(Contains(said, "vorpa-server: the server starts from its last good copy, " + backup.string())) << said;
    EXPECT_TRUE(Contains(said, GetStoreFile().string() + ".left-journal")) << said;
    // Both files are opened: the store must have been made from the copy, and the copy must still
    // hold the account afterwards.
    for (const fs::path& file : {GetStoreFile(), backup}) {
        Store store(file);
        ASSERT_EQ(store.GetRows(player, "user_data").size(), 1u) << file;
        EXPECT_EQ(store.GetRows(player, "user_data")[0]["player_name"].AsString(), "Aster") << file;
    }
}

// Four situations follow on one another in the same folder: a first start with nothing to lose, a
// store lost while its copy is damaged, a copy that cannot be read at all, and a sound copy that
// came from some other store. In the last three the bytes or the kind of what lies at the copy's
// name are compared afterwards.
TEST_F(ServerFiles, AStoreMissingOrDamagedBesideACopyThatCannotServeNeverWritesOverThatCopy) {
    const auto cut = [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); };
    const fs::path backup = Store::GetBackupFile(GetStoreFile());
    // The backup's path is copied and the extension is put directly after its file name. The
    // operator / would make a folder of the backup's name instead. The same form is used for the
    // names of set-aside files throughout.
    const fs::path damaged_backup = fs::path(backup) += ".damaged";

    // A first start has nothing to lose and says nothing; its copy is made.
    {
        const GameServer server = Start();
        EXPECT_TRUE(server.GetStartNotices().empty());
        EXPECT_TRUE(fs::exists(backup));
    }

    const int64_t player = AddPlayer("Aster");
    for (const bool missing : {true, false}) {
        SCOPED_TRACE(missing ? "the store is missing" : "the store is damaged");
        // Brings the backup up to date with the store that was put back, and the days' copies are
        // then removed, so that the backup is the one thing the next start could recover from.
        Start();
        RemoveDayCopies();
        // The sound bytes serve twice: to show that the backup was replaced, and to make the store
        // whole again for the next round.
        const Bytes copy = ReadFile(backup).value();
        cut(backup);
        // Taken after the cut, to be compared with the file that the start sets aside.
        const Bytes damaged = ReadFile(backup).value();
        if (missing) {
            fs::remove(GetStoreFile());
        } else {
            cut(GetStoreFile());
        }
        {
            const GameServer server = Start();
            const std::vector<std::string>& notices = server.GetStartNotices();
            ASSERT_EQ(notices.size(), 2u);
            // A missing store has no reason to give, so its notice has no bracket after the
            // finding, while that of a damaged one opens one.
            EXPECT_TRUE(notices[0].starts_with(GetStoreFile().string() + (missing ? ": is missing" : ": is damaged (")))
                << notices[0];
            EXPECT_TRUE(notices[1].starts_with(backup.string() + ": is damaged too (")) << notices[1];
            EXPECT_TRUE(Contains(notices[1], "set aside as " + damaged_backup.string())) << notices[1];
            EXPECT_TRUE(Contains(notices[1], "starts with no accounts")) << notices[1];
            EXPECT_EQ(server.GetUserSummary(player).Dump(), "{}");
        }
        // The damaged copy is kept for whoever mends it; the copy that the empty store writes is of its own.
        EXPECT_EQ(ReadFile(damaged_backup).value(), damaged);
        // The server has stopped by now and has copied its empty store. The backup must therefore
        // exist again and differ from the one with the account, whose damaged remains are under
        // the other name.
        EXPECT_NE(ReadFile(backup).value(), copy);

        // Put back for the next round.
        ASSERT_TRUE(WriteFile(GetStoreFile(), copy));
        // Without this the next round would find the name taken and set its file aside under a
        // numbered one, and the fixed names compared above would not fit.
        fs::remove(fs::path(GetStoreFile()) += ".damaged");
        fs::remove(damaged_backup);
    }

    // A copy that can't be read is never judged, and is never written over: the server refuses to start.
    Start();
    fs::remove(GetStoreFile());
    fs::remove(backup);
    // A folder under the file's name cannot be read as a file by anybody, not even by the
    // administrator, for whom taking away the read permission would change nothing.
    fs::create_directory(backup);
    const std::string refusal = StartFailure();
    EXPECT_TRUE(refusal.starts_with(backup.string() + ": cannot be read")) << refusal;
    // The refusal has to come before a store is made: an empty one left here would look like a
    // real store to the next start.
    EXPECT_FALSE(fs::exists(GetStoreFile()));
    EXPECT_TRUE(fs::is_directory(backup));

    // A store that starts empty beside a copy that it never wrote leaves that copy as it was, however it came there.
    fs::remove(backup);
    // Makes a sound copy of an unrelated store and puts it where this store's copy belongs.
    // Recover is not called this time: the Store is opened and told to back up directly, so the
    // refusal has to come from BackUp itself, which throws and leaves the bytes alone.
    Store(folder.GetPath() / "elsewhere.db").BackUp();
    const fs::path other_copy = Store::GetBackupFile(folder.GetPath() / "elsewhere.db");
    fs::copy_file(other_copy, backup);
    const Bytes before = ReadFile(backup).value();
    Store fresh(GetStoreFile());
    EXPECT_THROW(fresh.BackUp(), std::runtime_error);
    EXPECT_EQ(ReadFile(backup).value(), before);
}

// What lies in the store's place is a sound database with another program's tables, so the notice
// must say that it is not the server's, not that it is damaged. It is still set aside under the
// .damaged name, and the eleven accounts have to be in both files afterwards.
TEST_F(ServerFiles, AFileInPlaceOfTheStoreThatIsNotTheServersIsSetAsideAndTheServerStartsFromItsCopy) {
    for (int player = 0; player < 11; ++player) AddPlayer("Player " + std::to_string(player));
    Start();
    WriteOtherProgram(GetStoreFile());
    // Kept for two comparisons: with the file set aside now, and with the one set aside from the
    // backup's place below. The second relies on WriteOtherProgram writing the same bytes each
    // time it is called.
    const Bytes other_program = ReadFile(GetStoreFile()).value();

    const std::string said = StartServerProcess();
    const fs::path aside = fs::path(GetStoreFile()) += ".damaged";
    EXPECT_TRUE(Contains(said, "vorpa-server: " + GetStoreFile().string() + ": is not the server's store (")) << said;
    EXPECT_TRUE(Contains(said, "it was set aside as " + aside.string() + "\n")) << said;
    EXPECT_TRUE(Contains(said, "vorpa-server: the server starts from its last good copy, " + GetBackupFile().string()))
        << said;
    EXPECT_EQ(CountAccounts(GetStoreFile()), 11);
    EXPECT_EQ(CountAccounts(GetBackupFile()), 11);
    EXPECT_EQ(ReadFile(aside).value(), other_program);

    // A copy that is not the server's either is set aside too, and the server says that it starts with no accounts.
    RemoveDayCopies();
    // Now the store is missing and the backup is foreign. Both notices are needed: the first tells
    // of the store, the second of the copy and of the empty start that follows from it.
    fs::remove(GetStoreFile());
    WriteOtherProgram(GetBackupFile());
    const GameServer server = Start();
    ASSERT_EQ(server.GetStartNotices().size(), 2u);
    EXPECT_TRUE(
        server.GetStartNotices()[1].starts_with(GetBackupFile().string() + ": is not the server's store either ("))
        << server.GetStartNotices()[1];
    EXPECT_TRUE(Contains(server.GetStartNotices()[1], "starts with no accounts")) << server.GetStartNotices()[1];
    EXPECT_EQ(ReadFile(fs::path(GetBackupFile()) += ".damaged").value(), other_program);
}

// Something that cannot be opened is not judged to be damaged. The server must not fall back on
// its copy here, as it does for a damaged store, but stop, name the path, and leave both the
// folder in the store's place and the copy as they were.
TEST_F(ServerFiles, AStoreThatCannotBeOpenedAtAllKeepsTheServerFromStartingAndIsNamed) {
    AddPlayer("Aster");
    Start();
    const Bytes copy = ReadFile(GetBackupFile()).value();
    fs::remove(GetStoreFile());
    fs::create_directory(GetStoreFile());

    const std::string refusal = StartFailure();
    EXPECT_TRUE(refusal.starts_with(GetStoreFile().string() + ": cannot be read (")) << refusal;
    EXPECT_TRUE(fs::is_directory(GetStoreFile()));
    EXPECT_EQ(ReadFile(GetBackupFile()).value(), copy);
}

// The store is sound in both cases and holds no account, while its copy holds eleven. Starting is
// allowed, but the copy has to be kept under another name before the start writes its own, and the
// output has to give both numbers and that name.
TEST_F(ServerFiles, AStoreWithFewerAccountsThanItsCopyNeverWritesOverThatCopyWithoutKeepingItAndSayingSo) {
    for (int player = 0; player < 11; ++player) AddPlayer("Player " + std::to_string(player));
    Start();
    const Bytes good_copy = ReadFile(GetBackupFile()).value();
    const struct {
        const char* how;
        std::function<void(const fs::path&)> replace;
        // The cases share one folder and the kept copies are not removed, so the second case
        // expects the next free number after the first one's name.
        const char* kept_as;
    } cases[] = {
        {"a fresh server's store",
         [&](const fs::path& file) {
             TemporaryFolder fresh;
             // The server is a temporary that has started and stopped by the end of the statement,
             // so its store is closed when the next line copies it.
             GameServer({.data_folder = fresh.GetPath(), .content_folder = content});
             fs::copy_file(fresh.GetPath() / "private" / "server.db", file, fs::copy_options::overwrite_existing);
         },
         ".previous"},
        {"the store with its accounts deleted",
         [](const fs::path& file) { SqlDatabase(file, "").Execute("DELETE FROM account"); }, ".previous.2"},
    };
    for (const auto& [how, replace, kept_as] : cases) {
        SCOPED_TRACE(how);
        // Both files begin each round with the same good bytes. The change that follows is made to
        // the store alone, so the difference between the two is exactly that change.
        ASSERT_TRUE(WriteFile(GetStoreFile(), good_copy));
        ASSERT_TRUE(WriteFile(GetBackupFile(), good_copy));
        replace(GetStoreFile());
        const std::string said = StartServerProcess();
        const fs::path kept = fs::path(GetBackupFile()) += kept_as;
        EXPECT_TRUE(Contains(said, "vorpa-server: " + GetStoreFile().string() +
                                       ": holds 0 accounts, fewer than the 11 of its copy " + GetBackupFile().string() +
                                       ", which was kept as " + kept.string()))
            << said;
        EXPECT_EQ(ReadFile(kept).value(), good_copy);
        // Shows that the copy was replaced after it had been kept: the start copied its own store,
        // which has no accounts.
        EXPECT_EQ(CountAccounts(GetBackupFile()), 0);
        // The next start finds its own copy, and says nothing of it.
        EXPECT_FALSE(Contains(StartServerProcess(), "accounts")) << how;
    }
    // The second round must have left the first kept copy alone, though both came from a file of
    // the same name.
    EXPECT_EQ(ReadFile(fs::path(GetBackupFile()) += ".previous").value(), good_copy);
}

// Calling Store::Recover by itself plays a start that ends right after it kept the copy. The
// backup has to be still in place then, or a stop at that moment would leave the store without
// one. The full start that follows must reach the same finding.
TEST_F(ServerFiles, AStartStoppedAfterItKeptTheCopyOfMoreAccountsLeavesThatCopyInPlaceAndTheNextSaysSoAgain) {
    for (int player = 0; player < 11; ++player) AddPlayer("Player " + std::to_string(player));
    Start();
    const Bytes good_copy = ReadFile(GetBackupFile()).value();
    SqlDatabase(GetStoreFile(), "").Execute("DELETE FROM account");
    // The name that both the stopped start and the following one are expected to use.
    const fs::path kept = fs::path(GetBackupFile()) += ".previous";
    // The start that was stopped went as far as keeping the copy, and said so to nobody.
    ASSERT_EQ(Store::Recover(GetStoreFile(), Api::HasMovedFrom).notices.size(), 1u);
    EXPECT_TRUE(ReadFile(GetBackupFile()) == good_copy);

    const std::string said = StartServerProcess();
    EXPECT_TRUE(Contains(said, "vorpa-server: " + GetStoreFile().string() +
                                   ": holds 0 accounts, fewer than the 11 of its copy " + GetBackupFile().string() +
                                   ", which was kept as " + kept.string() + ";"))
        << said;
    EXPECT_EQ(ReadFile(kept).value(), good_copy);
    // The second start finds the copy kept already with the same bytes and must not keep it twice,
    // which would use up one of the few names for nothing.
    EXPECT_FALSE(fs::exists(fs::path(kept) += ".2"));
    EXPECT_EQ(CountAccounts(GetBackupFile()), 0);
}

// Counting accounts would miss each of these cases: twelve strangers against eleven players,
// eleven against eleven, and eleven of which one has changed its device. So the expected message
// speaks of the accounts that are lacking, by their user ids.
TEST_F(ServerFiles, AStoreThatLacksAnAccountOfItsCopyNeverWritesOverThatCopyWithoutKeepingItWhateverItsCount) {
    for (int player = 0; player < 8; ++player) AddPlayer("Player " + std::to_string(player));
    Start();
    // The store with its first eight accounts, before three more are added. It is the old state
    // that the second case puts back.
    const Bytes older_copy = ReadFile(GetStoreFile()).value();
    for (int player = 8; player < 11; ++player) AddPlayer("Player " + std::to_string(player));
    Start();
    const Bytes good_copy = ReadFile(GetBackupFile()).value();
    const struct {
        const char* how;
        std::function<void(const fs::path&)> change;
        /// What the start says that the store lacks.
        std::string lacked;
        const char* kept_as;
    } cases[] = {
        {"another server's store of more accounts",
         [](const fs::path& file) {
             // The old file goes first, so that AddPlayer makes a store of its own instead of
             // adding to the players already there. Its twelve accounts have the same ids as the
             // eleven, yet all eleven count as lacking. The message lists eight ids and counts the
             // other 11 - 8 = 3.
             fs::remove(file);
             for (int player = 0; player < 12; ++player) AddPlayer(file, "Stranger " + std::to_string(player));
         },
         "lacks 11 of the 11 accounts (user ids 1, 2, 3, 4, 5, 6, 7, 8 and 3 more)", ".previous"},
        {"an older copy of the store, which made as many others since",
         [&](const fs::path& file) {
             // Eight old accounts and three new ones make eleven again. The newcomers get the ids
             // 9, 10 and 11, which in the copy belong to other players, so exactly those three are
             // named.
             ASSERT_TRUE(WriteFile(file, older_copy));
             for (int player = 8; player < 11; ++player) AddPlayer(file, "Newcomer " + std::to_string(player));
         },
         "lacks 3 of the 11 accounts (user ids 9, 10 and 11)", ".previous.2"},
        {"an account given another device with no move",
         [](const fs::path& file) {
             // The account keeps its id and gets the digest of another device, without a record
             // that the player moved. An id alone is therefore not enough to count an account as
             // present. The Store closes at the end of the lambda, before the server starts.
             Store store(file);
             Store::Account account = store.FindAccount(4).value();
             account.device_digest = GetDigest("a stranger's phone");
             store.SaveAccount(account);
         },
         "lacks 1 of the 11 accounts (user id 4)", ".previous.3"},
    };
    for (const auto& [how, change, lacked, kept_as] : cases) {
        SCOPED_TRACE(how);
        const std::string said = StartChangedBeside(good_copy, change);
        const fs::path kept = fs::path(GetBackupFile()) += kept_as;
        EXPECT_TRUE(Contains(said, "vorpa-server: " + GetStoreFile().string() + ": " + lacked + " of its copy " +
                                       GetBackupFile().string() + ", which was kept as " + kept.string() + ";"))
            << said;
        // The kept file has to equal the copy with all eleven accounts in each round, whatever
        // store the round before had ended with.
        EXPECT_EQ(ReadFile(kept).value(), good_copy);
        // The next start finds its own copy, and says nothing of it.
        EXPECT_FALSE(Contains(StartServerProcess(), "accounts"));
    }
}

// Here the accounts agree and the loss is in the rows of the players, or in where the store comes
// from. The message must say which of the two files is behind and why the start thinks so, then
// keep the copy, and name both the copy and the day's copy as ways back.
TEST_F(ServerFiles, AStoreThatLostProgressOfItsCopyOrWentBackNeverWritesOverThatCopyWithoutKeepingItAndSayingSo) {
    for (int player = 0; player < 11; ++player)
        AddProgress(GetStoreFile(), AddPlayer("Player " + std::to_string(player)), 100);
    Start();
    // The store and its count of changes are taken together, before more progress is made. The
    // third case puts these bytes back and expects exactly this count in the message.
    const Bytes older_copy = ReadFile(GetStoreFile()).value();
    const int64_t older_changes = CountChanges(GetStoreFile());
    AddProgress(GetStoreFile(), 3, 10);
    // The copy that a server makes as it stops is the store as it left it.
    Start();
    const Bytes good_copy = ReadFile(GetBackupFile()).value();
    // The expected numbers are counted in the copy, not written out, so they stay right when
    // AddPlayer or AddProgress come to write more rows.
    const std::string rows = std::to_string(CountPlayerRows(GetBackupFile()));
    const std::string rows_of_5 = std::to_string(CountPlayerRows(GetBackupFile(), "owner = 5"));
    // For each case, the text found stands before the copy's name in the message and why after the
    // name under which the copy was kept.
    const struct {
        const char* how;
        std::function<void(const fs::path&)> change;
        std::string found;
        std::string why;
        std::string kept_as;
    } cases[] = {
        {"its player rows deleted by another program, its accounts kept",
         [](const fs::path& file) { SqlDatabase(file, "").Execute("DELETE FROM player_row"); }, "differs from",
         ", in " + rows +
             " rows of its player_row table, though the server has changed neither since the copy was made: something "
             "else changed the store",
         ".previous"},
        {"one player's rows deleted so, after changes of the server's own since the copy, as a server killed before it "
         "stopped leaves them",
         [](const fs::path& file) {
             // Two changes that the server counts come first, then a deletion that it does not.
             // The two new rows are deleted with the others, so the difference is exactly the
             // player's rows in the copy, more than two counted changes can explain.
             AddProgress(file, 5, 2);
             SqlDatabase(file, "").Execute("DELETE FROM player_row WHERE owner = 5");
         },
         "differs from",
         ", in " + rows_of_5 +
             " rows of its player_row table, more than the 2 rows that the server has changed since the copy was "
             "made account for: something else changed the store",
         ".previous.2"},
        {"yesterday's copy of the store put back",
         [&](const fs::path& file) { ASSERT_TRUE(WriteFile(file, older_copy)); }, "is older than",
         ", since the server had changed " + std::to_string(older_changes) + " rows of the store and " +
             std::to_string(CountChanges(GetBackupFile())) + " of the copy",
         ".previous.3"},
        {"another server's store of the same players on the same devices",
         [](const fs::path& file) {
             // Built anew with the same names in the same order, so the players and devices match
             // those of the copy. What gives it away is that it was made apart from the store.
             fs::remove(file);
             for (int player = 0; player < 11; ++player) AddPlayer(file, "Player " + std::to_string(player));
         },
         "is another store than", ", since the two were made apart (one of them by another server, or anew)",
         // However often a copy is kept, no more than three are.
         ".previous in place of the oldest of the 3 copies kept before it"},
    };
    // The store as its first start found it, which no start since has written over.
    const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
    // The message is compared with the path of this one copy below. Later rounds must not add
    // another, as their starts doubt the store.
    ASSERT_EQ(days.size(), 1u);
    for (const auto& [how, change, found, why, kept_as] : cases) {
        SCOPED_TRACE(how);
        const std::string said = StartChangedBeside(good_copy, change);
        // In the last case this is more than a path, as the message goes on to say whose place the
        // copy took.
        const std::string kept = GetBackupFile().string() + kept_as;
        EXPECT_TRUE(Contains(said, "vorpa-server: " + GetStoreFile().string() + ": " + found + " its copy " +
                                       GetBackupFile().string() + ", which was kept as " + kept + why +
                                       "; the server starts with the store as it is: to start from that copy instead, "
                                       "stop the server and put the copy in place of " +
                                       GetStoreFile().string() +
                                       ", or, to start from the store as the server first found it sound on "))
            << said;
        EXPECT_TRUE(Contains(said, ", put " + days[0].string() + " there\n")) << said;
        // Cuts the words after the path off again: of ".previous in place of the oldest" just
        // ".previous" is left. In the other cases no space is found and the whole text is the
        // path.
        EXPECT_EQ(ReadFile(kept.substr(0, kept.find(' '))).value(), good_copy);
        // The next start finds its own copy, and says nothing of it.
        EXPECT_FALSE(Contains(StartServerProcess(), "kept as"));
    }
    // Four copies were kept in turn, and the fourth took the place of the first. A fourth name
    // would mean that the number of kept copies grows without a limit.
    EXPECT_FALSE(fs::exists(fs::path(GetBackupFile()) += ".previous.4"));
}

// The counterpart to the tests above: the store and its copy differ here too, but by changes that
// are the server's own or by none that matter. A start that kept a copy each time would soon push
// out one that is needed.
TEST_F(ServerFiles, AStoreThatOnlyTheServerChangedSinceItsCopyStartsWithoutAWordAndKeepsNoCopy) {
    const int64_t player = AddPlayer("Aster");
    const int64_t other = AddPlayer("Bramble");
    AddProgress(GetStoreFile(), player, 50);
    Start();
    const struct {
        const char* how;
        // Takes no path, as some changes touch the store, others the backup as well or a running
        // server. They build on one another and depend on their order in the table.
        std::function<void()> change;
    } cases[] = {
        {"stopped as it should after a call",
         [&] { EXPECT_EQ(Start().Follow(player, other)["result_code"].AsString(), "S0000"); }},
        {"rows added, changed and removed by the server since its last copy, as a server killed before it stopped "
         "leaves them",
         [&] {
             // Opened without a server, so the changes are counted in the store and no copy is
             // made after them, just as a kill would leave it.
             Store store(GetStoreFile());
             Json::List cards = store.GetRows(player, "user_card");
             // Removes the cards 0 to 19 of the fifty. The last one is not among them, so it can
             // still be changed and saved on the next lines.
             for (size_t card = 0; card < 20; ++card) store.RemoveRow(cards[card]["id"].AsInt64());
             cards.back().Set("level", 2);
             store.SaveRow(cards.back());
             store.AddRow(other, "user_card", Json::MakeObject({{"card_id", 7}}));
             Store::Account account = store.FindAccount(other).value();
             // A new token changes the account's row while the device stays the same, which must
             // not be taken for a lost account.
             account.token_digest = GetDigest("a new token");
             store.SaveAccount(account);
             // A claim that is made and removed again leaves no row behind, but it is work of the
             // server that went through the store.
             store.Claim("order", "A-1");
             store.RemoveClaims("order");
         }},
        {"made again from its copy", [&] { fs::remove(GetStoreFile()); }},
        {"a store and its copy of a server before the count of changes",
         [&] {
             // The count is dropped from both files, as neither had one before there was such a
             // table. The progress added afterwards then meets a store without the count, and the
             // start must accept the pair.
             for (const fs::path& file : {GetStoreFile(), GetBackupFile()})
                 SqlDatabase(file, "").Execute("DROP TABLE change_count");
             AddProgress(GetStoreFile(), other, 5);
         }},
    };
    for (const auto& [how, change] : cases) {
        SCOPED_TRACE(how);
        change();
        const std::string said = StartServerProcess();
        EXPECT_FALSE(Contains(said, "kept as")) << said;
        // Checked after each round, so that a copy kept by one case cannot be put down to another.
        EXPECT_FALSE(fs::exists(fs::path(GetBackupFile()) += ".previous"));
    }
}

// A finding must outlive the start that made it. The first start is played by Recover alone, and
// the backup is then taken away, so the second start could not find the difference by comparing.
// It has to repeat what the first one wrote down.
TEST_F(ServerFiles, WhatAStartThatWasStoppedFoundIsSaidByTheNextThoughItMovedTheCopyAside) {
    for (int player = 0; player < 11; ++player)
        AddProgress(GetStoreFile(), AddPlayer("Player " + std::to_string(player)), 10);
    Start();
    const Bytes good_copy = ReadFile(GetBackupFile()).value();
    SqlDatabase(GetStoreFile(), "").Execute("DELETE FROM player_row");
    // The start that was stopped went as far as keeping the copy, and said so to nobody. On a disk that keeps no
    // second names of a file the copy is moved there, so that the next start finds no copy beside the store.
    const std::vector<std::string> found = Store::Recover(GetStoreFile(), Api::HasMovedFrom).notices;
    // The notice is kept in a variable, since the next start has to repeat it word for word after
    // a line that tells where it comes from.
    ASSERT_EQ(found.size(), 1u);
    fs::remove(GetBackupFile());

    const std::string said = StartServerProcess();
    EXPECT_TRUE(Contains(said,
                         "vorpa-server: a start that was stopped before it could say so found what follows:\n"
                         "vorpa-server: " +
                             found[0] + "\n"))
        << said;
    EXPECT_TRUE(Contains(found[0], "which was kept as " + GetBackupFile().string() + ".previous, ")) << found[0];
    // Taking the backup away by hand must not have touched the kept copy, which is now the one
    // file with the lost rows.
    EXPECT_EQ(ReadFile(fs::path(GetBackupFile()) += ".previous").value(), good_copy);
    // What has been said is not said again.
    EXPECT_EQ(StartServerProcess(), "");
}

// The deletion happens between the start's copy and the one made at the stop. The stopping server
// has to notice that the rows went without its doing and refuse to copy. Then the backup and the
// day's copy both still hold the rows, and both are named, by this server and by the next one.
TEST_F(ServerFiles, AStoreThatAToolChangesWhileTheServerRunsIsNeverCopiedOverItsCopyAndItsDaysCopyIsNamed) {
    for (int player = 0; player < 11; ++player)
        AddProgress(GetStoreFile(), AddPlayer("Player " + std::to_string(player)), 100);
    const fs::path errors = folder.GetPath() / "running.txt";
    // Declared outside the block, as the number is taken while the server runs and compared after
    // it has ended.
    int64_t rows = 0;
    {
        // The fixed clock puts the start on a known day, which the name of the day's copy and the
        // message are compared with.
        ChildProcess server({.arguments = {(GetInstallFolder() / "bin" / "vorpa-server").string(), "--data",
                                           folder.GetPath().string(), "--clock", "2026-03-02 03:00:00"},
                             .error_file = errors});
        ASSERT_NE(server.WaitFor("realtime_port", 60), "") << ReadFile(errors).value_or("");
        rows = CountPlayerRows(GetStoreFile());
        // A careless tool, while the server runs.
        SqlDatabase(GetStoreFile(), "").Execute("DELETE FROM player_row");
        // The copy that the server makes as it stops.
        ASSERT_EQ(server.EndBy(SIGTERM, std::chrono::seconds(60)), 0);
    }
    const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
    ASSERT_EQ(days.size(), 1u);
    EXPECT_TRUE(days[0].filename().string().starts_with("server.db.day-2026-03-02.")) << days[0];
    // Both files have as many rows as were counted before the tool came. That is what makes either
    // of them worth naming as a way back.
    EXPECT_EQ(CountPlayerRows(days[0]), rows);
    EXPECT_EQ(CountPlayerRows(GetBackupFile()), rows);
    // The end of the sentence is the same in the running server's error and in the next start's
    // notice, so it is built once and looked for in both.
    const std::string way_back =
        ", or, to start from the store as the server first found it sound on 2026-03-02, put " + days[0].string() +
        " there\n";
    const std::string running = ReadFile(errors).value_or("");
    EXPECT_TRUE(Contains(running, "error: " + GetStoreFile().string() + ": differs from its copy " +
                                      GetBackupFile().string() + ", in " + std::to_string(rows) +
                                      " rows of its player_row table, though the server has changed neither since the "
                                      "copy was made: something else changed the store; the server makes no other copy "
                                      "of it until it starts again, and that copy stays as it was: to go back to it, "
                                      "stop the server and put it in place of " +
                                      GetStoreFile().string() + way_back))
        << running;

    // The next start finds the same, keeps the copy and names both ways back.
    const std::string said = StartServerProcess("exec \"$@\"", OnDay("2026-03-02"));
    EXPECT_TRUE(Contains(said, ": differs from its copy " + GetBackupFile().string() + ", which was kept as " +
                                   GetBackupFile().string() + ".previous, in " + std::to_string(rows) + " rows"))
        << said;
    EXPECT_TRUE(Contains(said, way_back)) << said;
    // The next start did keep the refused copy under a name of its own, with all its rows, before
    // it wrote a new backup.
    EXPECT_EQ(CountPlayerRows(fs::path(GetBackupFile()) += ".previous"), rows);
}

// The old file is written over the store while the server copies it every 20 milliseconds. A copy
// made after that would lose the follow. So the backup must stop following the store, and the next
// start must find the store older than its copy.
TEST_F(ServerFiles, YesterdaysStorePutOverTheRunningOneLeavesTodaysChangesInItsCopy) {
    const int64_t player = AddPlayer("Aster");
    const int64_t other = AddPlayer("Bramble");
    StartOn("2026-03-01");
    const Bytes yesterday = ReadFile(GetStoreFile()).value();
    {
        GameServer::Options options{.data_folder = folder.GetPath(),
                                    .content_folder = content,
                                    .get_utc_now = GameServer::MakeClockFrom("2026-03-02 03:00:00")};
        // Short enough that copies are made both before and after the store is overwritten, within
        // the time of the test.
        options.backup_interval = std::chrono::milliseconds(20);
        const GameServer server(options);
        ASSERT_EQ(server.Follow(player, other)["result_code"].AsString(), "S0000");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // Waits until the follow is in the backup before the store is overwritten. Without the
        // wait, the old bytes could land before the first copy with the follow, and there would be
        // nothing to keep. The deadline ends the test when the copy does not come.
        while (Store(GetBackupFile()).GetRows(player, "user_follow").empty()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the follow never reached the copy";
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // Copied over the store in place, as a careless restore does it, while the server goes on copying it.
        std::ofstream(GetStoreFile(), std::ios::binary | std::ios::trunc) << yesterday;
    }
    // Looked at after the server has stopped, so the copy made at its end is covered as well.
    EXPECT_EQ(Store(GetBackupFile()).GetRows(player, "user_follow").size(), 1u);

    const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
    // One copy for each of the two days. The second is from the start on the 2nd, and it is the
    // one that the notice has to name.
    ASSERT_EQ(days.size(), 2u);
    const std::string said = StartServerProcess("exec \"$@\"", OnDay("2026-03-02"));
    EXPECT_TRUE(Contains(said, ": is older than its copy " + GetBackupFile().string() + ", which was kept as " +
                                   GetBackupFile().string() + ".previous, since the server had changed "))
        << said;
    EXPECT_TRUE(Contains(said, "first found it sound on 2026-03-02, put " + days[1].string() + " there\n")) << said;
    EXPECT_EQ(Store(fs::path(GetBackupFile()) += ".previous").GetRows(player, "user_follow").size(), 1u);
}

// Each day adds one player before its start, so a copy shows its day by its number of accounts:
// that of the 4th has four. The start on a day that has a copy must add none, which the Latecomer
// shows, as the 9th still has nine accounts.
TEST_F(ServerFiles, EachDaysFirstSoundStoreIsKeptUnwrittenForTheSevenLatestDays) {
    for (int of_march = 1; of_march <= 9; ++of_march) {
        AddPlayer("Player " + std::to_string(of_march));
        StartOn(DayOfMarch(of_march));
    }
    // A later start on the same day copies no day again. One whose clock was set back before the days kept copies its
    // own, for which the nearest of the days after it makes way, as they were copied while the clock was set later.
    AddPlayer("Latecomer");
    StartOn(DayOfMarch(9));
    StartOn(DayOfMarch(1));
    const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
    ASSERT_EQ(days.size(), static_cast<size_t>(Store::DAYS_KEPT));
    for (size_t kept = 0; kept < days.size(); ++kept) {
        // After nine days the copies of the 3rd to the 9th are left. The start on the 1st then
        // adds its own and the 3rd makes way. So index 0 is the 1st, and index 1 to 6 are the 4th
        // to the 9th: 1 + 3 = 4 and 6 + 3 = 9.
        const int of_march = kept == 0 ? 1 : static_cast<int>(kept) + 3;
        SCOPED_TRACE(days[kept]);
        EXPECT_TRUE(days[kept].filename().string().starts_with("server.db.day-" + DayOfMarch(of_march) + "."));
        // The copy of the 1st was made last, with nine players and the Latecomer in the store,
        // hence ten.
        EXPECT_EQ(CountAccounts(days[kept]), kept == 0 ? 10 : of_march);
        struct stat status{};
        ASSERT_EQ(stat(days[kept].c_str(), &status), 0);
        // Readable and writable by the owner alone: a copy holds the same accounts as the store
        // does.
        EXPECT_EQ(status.st_mode & 0777, 0600u);
    }
    EXPECT_EQ(CountAccounts(GetBackupFile()), 10);
}

// A clock that ran ahead leaves copies with later dates than the true latest one. Two rules are
// tested: the notice names the latest copy up to the present day and lists the others apart, and
// those others make way first when there are more than seven.
TEST_F(ServerFiles, ADaysCopyMadeWhileTheClockWasSetLaterIsNeitherNamedAsTheLatestNorKeptInPlaceOfTheDaysThatCome) {
    const auto april = [](int day) { return "2026-04-" + std::string(day < 10 ? "0" : "") + std::to_string(day); };
    const struct {
        const char* how;
        /// The days of the starts before a tool empties the player rows, each with one more player; then those after.
        std::vector<std::string> before;
        // In the first case the 15th would be the eighth copy, and the one of the 19th goes, not
        // the 9th. In the second, seven copies of April are there when March goes on, and each new
        // day takes the place of the earliest of them, which leaves the 12th to the 15th.
        std::vector<std::string> after;
        /// The days whose copies the notice names as the latest and as made while the clock was set later.
        std::string latest;
        std::vector<std::string> ahead;
        std::vector<std::string> kept;
    } cases[] = {
        {"a start with the clock ten days ahead, then the right days",
         {DayOfMarch(19), DayOfMarch(9), DayOfMarch(10), DayOfMarch(11)},
         {DayOfMarch(12), DayOfMarch(13), DayOfMarch(14), DayOfMarch(15)},
         DayOfMarch(11),
         {DayOfMarch(19)},
         {DayOfMarch(9), DayOfMarch(10), DayOfMarch(11), DayOfMarch(12), DayOfMarch(13), DayOfMarch(14),
          DayOfMarch(15)}},
        {"seven starts a month ahead, then the right days",
         {DayOfMarch(4), DayOfMarch(5), DayOfMarch(6), DayOfMarch(7), DayOfMarch(8), april(9), april(10), april(11),
          april(12), april(13), april(14), april(15), DayOfMarch(9), DayOfMarch(10), DayOfMarch(11)},
         {},
         DayOfMarch(11),
         {april(12), april(13), april(14), april(15)},
         {DayOfMarch(9), DayOfMarch(10), DayOfMarch(11), april(12), april(13), april(14), april(15)}},
    };
    for (const auto& [how, before, after, latest, ahead, kept] : cases) {
        SCOPED_TRACE(how);
        // A folder for each case, since the days' copies of one would count among the seven of the
        // other.
        const TemporaryFolder data;
        const fs::path store = data.GetPath() / "private" / "server.db";
        const auto copy_of = [&](const std::string& day) {
            for (const fs::path& copy : Store::FindDayCopies(store)) {
                if (copy.filename().string().starts_with("server.db.day-" + day + ".")) return copy;
            }
            // A lambda that returns a value cannot use ASSERT, so the failure is noted and an
            // empty path is returned, which equals none of the expected paths.
            ADD_FAILURE() << "no copy of " << day;
            return fs::path();
        };
        for (int player = 1; player < 15; ++player) AddPlayer(store, "Player " + std::to_string(player));
        // Neither the clock's jumps nor its days change make a start say anything.
        for (const std::string& day : before) {
            // One more player for each start, on top of the fourteen from above. The copy of the
            // last of these days therefore holds 14 and the number of starts.
            AddPlayer(store, "Player of " + day);
            EXPECT_EQ(StartOn(day, data.GetPath()).GetStartNotices(), std::vector<std::string>{}) << day;
        }
        SqlDatabase(store, "").Execute("DELETE FROM player_row");
        // Started again on the same day as the last one before, so this day has a sound copy
        // already and the start, which doubts the store, has no need of another.
        const std::vector<std::string> notices = StartOn(before.back(), data.GetPath()).GetStartNotices();
        ASSERT_EQ(notices.size(), 1u);
        std::vector<std::string> ahead_copies;
        for (const std::string& day : ahead) ahead_copies.push_back(copy_of(day).string());
        // The sentence differs for one copy and for several, and both forms occur: the first case
        // has one copy ahead, the second four.
        const std::string listed = ahead.size() == 1 ? "the day of a copy made while it was set later, which is"
                                                     : "the days of " + std::to_string(ahead.size()) +
                                                           " copies made while it was set later, which are";
        // The list is put together as a, b, c and d. All but the last are joined by commas, and
        // with a single path that first part is empty and no "and" is written.
        EXPECT_TRUE(notices[0].ends_with(
            ", or, to start from the store as the server first found it sound on " + latest + ", put " +
            copy_of(latest).string() + " there; the server's clock stands at " + before.back() + ", before " + listed +
            " not taken for the latest: " + Join(std::span(ahead_copies).first(ahead_copies.size() - 1), ", ") +
            (ahead.size() == 1 ? "" : " and ") + ahead_copies.back()))
            << notices[0];
        // The latest sound state, which the copy kept by the notice holds too.
        EXPECT_EQ(CountAccounts(copy_of(latest)), 14 + std::ssize(before));
        EXPECT_EQ(CountAccounts(Store::GetBackupFile(store) += ".previous"), 14 + std::ssize(before));
        EXPECT_GT(CountPlayerRows(copy_of(latest)), 0);

        for (const std::string& day : after)
            EXPECT_EQ(StartOn(day, data.GetPath()).GetStartNotices(), std::vector<std::string>{}) << day;
        std::vector<fs::path> kept_copies;
        for (const std::string& day : kept) kept_copies.push_back(copy_of(day));
        // The order is compared too: FindDayCopies has to give the copies by their days, not by
        // when they were made.
        EXPECT_EQ(Store::FindDayCopies(store), kept_copies);
    }
}

// A copy of a day must be a sound store before it is offered as a way back. Three unfit ones are
// tried, two of them together with a store that is itself in doubt. The notice on the copy comes
// last, and the day gets a new copy just when the store is sound.
TEST_F(ServerFiles, ADaysCopyThatIsNoSoundStoreIsSaidAndSetAsideAndNeverNamedAndTodaysIsMadeAgain) {
    const std::string today = DayOfMarch(2);
    const struct {
        const char* how;
        // Gives back the path it damaged, as that is a new file in the first case and today's copy
        // in the others. The code below tells the cases apart by it.
        std::function<fs::path(const fs::path& today_copy)> damage;
        /// Whether a tool empties the player rows too, which the start doubts, and its notice names a way back.
        bool doubted;
        std::string found;
    } cases[] = {
        {"8 KB that are no store, under the name of a later day's copy",
         [](const fs::path& today_copy) {
             const fs::path later = today_copy.parent_path() / "server.db.day-2026-03-05.0a1b2c3d";
             // EXPECT and not ASSERT, as the lambda has to return a path.
             EXPECT_TRUE(WriteFile(later, Bytes(8192, 'Z')));
             return later;
         },
         true, ": is damaged ("},
        {"today's copy cut to nothing",
         [](const fs::path& today_copy) {
             fs::resize_file(today_copy, 0);
             return today_copy;
         },
         false, ": is damaged (it is empty)"},
        {"today's copy written over by another program",
         [](const fs::path& today_copy) {
             WriteOtherProgram(today_copy);
             return today_copy;
         },
         true, ": is not the server's store (it lacks the server's table"},
    };
    for (const auto& [how, damage, doubted, found] : cases) {
        SCOPED_TRACE(how);
        const TemporaryFolder data;
        const fs::path store = data.GetPath() / "private" / "server.db";
        // One account on the 1st and two on the 2nd, so that the number of accounts tells the two
        // copies apart at the end.
        AddPlayer(store, "Aster");
        StartOn(DayOfMarch(1), data.GetPath());
        AddPlayer(store, "Bramble");
        StartOn(today, data.GetPath());
        const std::vector<fs::path> sound = Store::FindDayCopies(store);
        ASSERT_EQ(sound.size(), 2u);
        const fs::path damaged = damage(sound[1]);
        const Bytes damaged_bytes = ReadFile(damaged).value();
        if (doubted) SqlDatabase(store, "").Execute("DELETE FROM player_row");

        const std::vector<std::string> notices = StartOn(today, data.GetPath()).GetStartNotices();
        const fs::path aside = fs::path(damaged) += ".damaged";
        // The ending depends on two things. Nothing is added when the damaged file was not today's
        // copy. Otherwise the start makes the copy again at once if the store is sound, and puts
        // it off if it doubts the store.
        const std::string again = damaged != sound[1] ? ""
                                  : doubted ? "; the day's copy is made again by a start on that day that finds the "
                                              "store sound"
                                            : ", and the start makes the day's copy again";
        // A doubted store has a notice of its own before the one on the copy, hence two, and hence
        // the use of back() for the latter.
        ASSERT_EQ(notices.size(), doubted ? 2u : 1u) << Join(notices, "\n");
        EXPECT_TRUE(notices.back().starts_with(damaged.string() + found)) << notices.back();
        EXPECT_TRUE(notices.back().ends_with("so it holds no state of the store to go back to; it was set aside as " +
                                             aside.string() + again))
            << notices.back();
        EXPECT_EQ(ReadFile(aside).value(), damaged_bytes);
        // The way back is the latest copy that is a sound store.
        const fs::path latest = damaged == sound[1] ? sound[0] : sound[1];
        // The day is read from the name of the copy: "server.db.day-" has 14 characters, and the
        // ten after it are the date, such as 2026-03-01.
        if (doubted)
            EXPECT_TRUE(notices[0].ends_with("first found it sound on " + latest.filename().string().substr(14, 10) +
                                             ", put " + latest.string() + " there"))
                << notices[0];
        // Today's copy, made again by the first start that finds the store sound, and said no more.
        if (doubted) EXPECT_EQ(StartOn(today, data.GetPath()).GetStartNotices(), std::vector<std::string>{});
        const std::vector<fs::path> days = Store::FindDayCopies(store);
        ASSERT_EQ(days.size(), 2u);
        // The copy of the 1st was never damaged and must be the same file in each case. Just the
        // place of today's may have a new one.
        EXPECT_EQ(days[0], sound[0]);
        EXPECT_TRUE(days[1].filename().string().starts_with("server.db.day-" + today + ".")) << days[1];
        EXPECT_EQ(CountAccounts(days[1]), 2);
        EXPECT_EQ(StartOn(today, data.GetPath()).GetStartNotices(), std::vector<std::string>{});
    }
}

// The cost of a start is measured in bytes read, with the size of the store as the unit. An
// unchanged copy must not be read whole again, yet a changed one must be found even when its size
// and time of writing are as before. Each start leaves its notices in the variable that the checks
// look at.
TEST_F(ServerFiles, AStartReadsWholeOnlyWhatChangedSinceTheServerLastReadOrWroteItAndFindsEveryChange) {
    // Makes the store large, so that the small reads a start needs anyhow stay well under a
    // quarter of its size, which is the margin used below.
    AddProgress(GetStoreFile(), AddPlayer("Aster"), 20000);
    for (int of_march = 3; of_march <= 9; ++of_march) StartOn(DayOfMarch(of_march));
    const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
    ASSERT_EQ(days.size(), static_cast<size_t>(Store::DAYS_KEPT));
    const auto size = static_cast<int64_t>(fs::file_size(GetStoreFile()));
    // What a start of the server does with its files, by the process's own count of the bytes that it read.
    std::vector<std::string> notices;
    // The calls are made in the order a start needs: Recover judges the files, the Store is opened
    // on the result, StartFrom takes over what was found, and BackUp copies it. Run inside the
    // test's own process, so the count of bytes before and after belongs to these calls.
    const auto start = [&] {
        const int64_t before = CountBytesRead();
        const Store::Recovery recovery = Store::Recover(GetStoreFile(), Api::HasMovedFrom, DayOfMarch(9));
        Store store(GetStoreFile());
        store.StartFrom(recovery);
        store.BackUp(DayOfMarch(9), Api::HasMovedFrom);
        notices = recovery.notices;
        // Taken before the notices are forgotten, so that the work of ForgetNotices is not counted
        // as part of reading the files.
        const int64_t read = CountBytesRead() - before;
        // As the server does once it has said them.
        Store::ForgetNotices(GetStoreFile());
        return read;
    };
    // Written over in the middle, in place, with the time it was last written put back.
    const auto damage = [](const fs::path& file) {
        struct stat status{};
        ASSERT_EQ(stat(file.c_str(), &status), 0);
        // Half the size is rounded down to a multiple of 4096: for 1,000,000 bytes, 500,000 / 4096
        // is 122 and the place is 499,712. Opening for reading and writing keeps the rest of the
        // file. The temporary stream is closed here, before the times are put back, as a later
        // write would move them again.
        std::fstream(file, std::ios::binary | std::ios::in | std::ios::out).seekp(status.st_size / 2 / 4096 * 4096)
            << Bytes(4 * 4096, 'Z');
        // First the time of the last access and then that of the last write, the order that
        // utimensat expects. The time of the last status change cannot be set this way and does
        // move on.
        const timespec times[] = {status.st_atim, status.st_mtim};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    };

    // The store, its backup and the days' copies as the server left them: none of them is read whole but the store,
    // whose pages are checked at every start, once.
    const int64_t as_left = start();
    // At least one whole store, as its pages are checked at each start, and less than one and a
    // quarter, which leaves no room for reading a backup or a day's copy of that size too.
    EXPECT_GE(as_left, size);
    EXPECT_LT(as_left, size + size / 4);
    EXPECT_EQ(notices, std::vector<std::string>{});
    // A day's copy put back from elsewhere, the same bytes in a new file: read whole once.
    ASSERT_TRUE(WriteFile(days[2], ReadFile(days[2]).value()));
    const int64_t read = start();
    // One more file of about the store's size is read now, the one that was put back. The start
    // after it must be as cheap as the first again, which shows that what was learned of the new
    // file was written down.
    EXPECT_GE(read, 2 * size);
    EXPECT_LT(read, 2 * size + size / 4);
    EXPECT_LT(start(), size + size / 4);
    EXPECT_EQ(notices, std::vector<std::string>{});

    damage(days[4]);
    start();
    ASSERT_EQ(notices.size(), 1u) << Join(notices, "\n");
    EXPECT_TRUE(notices[0].starts_with(days[4].string() + ": is damaged (")) << notices[0];
    EXPECT_FALSE(fs::exists(days[4]));
    // The .read file beside a copy keeps what was learned of it. It must go when the copy is set
    // aside, or it would speak for another file that takes the name later.
    EXPECT_FALSE(fs::exists(fs::path(days[4]) += ".read")) << "what was learned of it stays";
    // Counted before the damage, to show afterwards that the store made from the backup has lost
    // nothing.
    const int64_t rows = CountPlayerRows(GetStoreFile());
    damage(GetStoreFile());
    start();
    ASSERT_EQ(notices.size(), 2u) << Join(notices, "\n");
    EXPECT_TRUE(notices[0].starts_with(GetStoreFile().string() + ": is damaged (")) << notices[0];
    EXPECT_EQ(notices[1], "the server starts from its last good copy, " + GetBackupFile().string());
    EXPECT_EQ(CountPlayerRows(GetStoreFile()), rows);
    // The store was made again from the backup by the start before. This start has to be as cheap
    // as any other and find nothing to say.
    EXPECT_LT(start(), size + size / 4);
    EXPECT_EQ(notices, std::vector<std::string>{});

    // Changes of the server's own since its last copy, as a kill leaves them: the store is checked, compared with its
    // copy and copied, and said nothing of; the days' copies are not read.
    {
        Store store(GetStoreFile());
        // Each card is taken by value, as it is changed before it is saved. The Store closes at
        // the end of the block, without a copy, so the changes are there just in the store itself.
        for (Json card : store.GetFirstRows(1, "user_card", 100)) {
            card.Set("level", 2);
            store.SaveRow(card);
        }
    }
    // Checking, comparing and copying each take their passes over the files. Five sizes allow for
    // these, but not for seven days' copies on top.
    EXPECT_LT(start(), 5 * size);
    EXPECT_EQ(notices, std::vector<std::string>{});
}

// The same mistake is made on five days running. Each start doubts the store and makes no copy of
// its day, so the copies of the 1st and 2nd are not pushed out by copies of the wrong state.
TEST_F(ServerFiles, TheSameOldStorePutBackAtEveryStartKeepsTheDaysCopyFromBeforeTheMistake) {
    const int64_t player = AddPlayer("Aster");
    const int64_t other = AddPlayer("Bramble");
    StartOn("2026-03-01");
    const Bytes old_store = ReadFile(GetStoreFile()).value();
    AddProgress(GetStoreFile(), player, 20);
    StartOn("2026-03-02");
    // On every day that follows, the old store is put back before the server starts, and the server plays on it. The
    // first notice names the copy from before the mistake, the latest of the line that its copy continues; each later
    // one, whose copy goes on from the old store, that of the old store's day, the latest of that line.
    for (int of_march = 3; of_march <= 7; ++of_march) {
        SCOPED_TRACE(of_march);
        ASSERT_TRUE(WriteFile(GetStoreFile(), old_store));
        const GameServer server = StartOn(DayOfMarch(of_march));
        const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
        // Still the two from before the mistake, whatever the day: the starts of the 3rd to the
        // 7th added none.
        ASSERT_EQ(days.size(), 2u);
        ASSERT_EQ(server.GetStartNotices().size(), 1u);
        EXPECT_TRUE(Contains(server.GetStartNotices()[0], "is older than its copy")) << server.GetStartNotices()[0];
        const fs::path& named = of_march == 3 ? days[1] : days[0];
        EXPECT_TRUE(server.GetStartNotices()[0].ends_with(
            "first found it sound on " + DayOfMarch(of_march == 3 ? 2 : 1) + ", put " + named.string() + " there"))
            << server.GetStartNotices()[0];
        // Lets the server change something after its start, so that its copy goes ahead of the old
        // store. The next round can then find the store older than its copy again.
        EXPECT_EQ(server.Follow(other, player)["result_code"].AsString(), "S0000");
    }
    // The copy of the 2nd still has the twenty cards that the old store lacks, after five starts
    // on that old store.
    EXPECT_EQ(CountPlayerRows(Store::FindDayCopies(GetStoreFile())[1], "name = 'user_card'"), 20);
    EXPECT_FALSE(fs::exists(fs::path(GetBackupFile()) += ".previous.4"));
}

// Both servers make a copy on the 2nd, one here and one elsewhere. When the folder is put back
// file by file, the store and its backup are overwritten, but this folder's copy of the 2nd must
// survive. That needs names that differ by more than the date.
TEST_F(ServerFiles, AFolderCopiedRunElsewhereAndPutBackLeavesTheDaysCopiesOfTheServerThatItReplaced) {
    const int64_t player = AddPlayer("Aster");
    const int64_t other = AddPlayer("Bramble");
    StartOn("2026-03-01");
    TemporaryFolder elsewhere;
    // The whole folder is copied, so the two begin as the same store with the same history, and
    // differ from here on by what is added to each.
    fs::copy(folder.GetPath(), elsewhere.GetPath(), fs::copy_options::recursive);
    const fs::path copied_store = elsewhere.GetPath() / "private" / "server.db";

    // Here, the next day's progress; there, more of it, over two days.
    AddProgress(GetStoreFile(), player, 10);
    StartOn("2026-03-02");
    AddProgress(copied_store, other, 30);
    StartOn("2026-03-02", elsewhere.GetPath());
    AddProgress(copied_store, other, 30);
    StartOn("2026-03-03", elsewhere.GetPath());
    // Put back over this folder, file by file.
    fs::copy(elsewhere.GetPath(), folder.GetPath(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    // Makes sure that the store here was really replaced: it has none of the cards that this
    // player got on the 2nd.
    ASSERT_EQ(CountPlayerRows(GetStoreFile(), "owner = " + std::to_string(player) + " AND name = 'user_card'"), 0);

    // The largest number of the player's cards in one copy. A single copy with all ten is enough,
    // whichever it is.
    int64_t kept = 0;
    for (const fs::path& day : Store::FindDayCopies(GetStoreFile()))
        kept = std::max(kept, CountPlayerRows(day, "owner = " + std::to_string(player) + " AND name = 'user_card'"));
    EXPECT_EQ(kept, 10);
}

// After going back to the 1st, the later copies belong to days that the store does not go on from.
// The way back must then be found by descent: the copy of the 3rd has more changes than that of
// the 6th, and is still the wrong one once the server has played on.
TEST_F(ServerFiles, AfterADaysCopyIsPutBackTheWayBackIsTheLatestCopyOfTheLineThatTheStoreGoesOnFromWhateverItsCount) {
    for (const bool over_the_backup_too : {false, true}) {
        SCOPED_TRACE(over_the_backup_too ? "put over the store and its backup" : "put over the store");
        const TemporaryFolder data;
        const fs::path store = data.GetPath() / "private" / "server.db";
        // Files are set aside as others' just in the second round, where each later start ends
        // with their count. In the first round the notices are passed on as they are.
        const auto said = [&](std::vector<std::string> notices) {
            return over_the_backup_too ? BesideOthers(std::move(notices)) : notices;
        };
        // Three busy days, whose copies hold far more changes than the days after the going back.
        for (int of_march = 1; of_march <= 3; ++of_march) {
            AddProgress(store, AddPlayer(store, "Player " + std::to_string(of_march)), 300);
            EXPECT_EQ(StartOn(DayOfMarch(of_march), data.GetPath()).GetStartNotices(), std::vector<std::string>{});
        }
        // On the 4th the operator goes back to the 1st's copy, while the server is stopped.
        const fs::path first = FindCopyOfDay(store, DayOfMarch(1));
        const fs::path third = FindCopyOfDay(store, DayOfMarch(3));
        fs::copy_file(first, store, fs::copy_options::overwrite_existing);
        // With the backup overwritten too, store and backup agree with each other. The start has
        // nothing to compare but the days' copies, which is why the two rounds expect different
        // notices.
        if (over_the_backup_too)
            fs::copy_file(first, Store::GetBackupFile(store), fs::copy_options::overwrite_existing);
        const std::vector<std::string> going_back = said(StartOn(DayOfMarch(4), data.GetPath()).GetStartNotices());
        if (over_the_backup_too) {
            // Nothing tells the start that the store went back, but the copies of the days that it went back from are
            // of runs that neither file holds: said once, and set aside.
            ASSERT_EQ(going_back.size(), 2u) << Join(going_back, "\n");
            EXPECT_TRUE(going_back[1].starts_with(third.string() + ": is a copy of the server's store from a run that "
                                                                   "neither the store nor its copy holds"))
                << going_back[1];
            EXPECT_TRUE(going_back[1].ends_with("; it was set aside as " + third.string() + ".other")) << going_back[1];
        } else {
            // One account against the three of the backup, which still is the one of the 3rd, so
            // the ordinary comparison finds the going back.
            ASSERT_EQ(going_back.size(), 1u) << Join(going_back, "\n");
            EXPECT_TRUE(Contains(going_back[0], ": holds 1 account, fewer than the 3 of its copy")) << going_back[0];
            // The way back to the state that the operator left is that of the line of the copy left.
            EXPECT_TRUE(going_back[0].ends_with("sound on " + DayOfMarch(3) + ", put " + third.string() + " there"))
                << going_back[0];
        }
        // Three days played on the old store, one player each, and few changes.
        for (int of_march = 4; of_march <= 6; ++of_march) {
            AddPlayer(store, "Player " + std::to_string(of_march));
            EXPECT_EQ(said(StartOn(DayOfMarch(of_march), data.GetPath()).GetStartNotices()),
                      std::vector<std::string>{});
        }
        const fs::path sixth = FindCopyOfDay(store, DayOfMarch(6));
        // Guards the test itself. If the copy of the 3rd did not have more changes than that of
        // the 6th, a choice by the larger count would pass unseen. In the second round the file
        // has to be looked for under the name it was set aside with.
        ASSERT_GT(CountChanges(over_the_backup_too ? fs::path(third) += ".other" : third), CountChanges(sixth));

        SqlDatabase(store, "").Execute("DELETE FROM player_row");
        const std::vector<std::string> notices = said(StartOn(DayOfMarch(6), data.GetPath()).GetStartNotices());
        ASSERT_EQ(notices.size(), 1u) << Join(notices, "\n");
        EXPECT_TRUE(notices[0].ends_with("sound on " + DayOfMarch(6) + ", put " + sixth.string() + " there"))
            << notices[0];
        // Put back, the copy named holds the days played since the going back.
        EXPECT_EQ(CountAccounts(sixth), 4);
        // The three hundred cards are those of the 1st. The copies gone back from had the same
        // number for each further day, so a larger count would show that the wrong line was named.
        EXPECT_EQ(CountPlayerRows(sixth, "name = 'user_card'"), 300);
        // The copies of the days gone back from are kept, for seven days, where nothing else moved them.
        EXPECT_EQ(fs::exists(third), !over_the_backup_too);
    }
}

// The foreign copies carry proper names and are sound stores, so neither a look at the name nor a
// check of the pages can tell them from the server's own. They also have many more changes, and a
// date, the 3rd, that lies ahead of the server's day.
TEST_F(ServerFiles, ACopyFromElsewhereUnderADaysNameIsSaidOnceAndSetAsideAndNeverTakesTheDayFromTheServersOwn) {
    const struct {
        const char* how;
        /// Its copies of the 2nd and 3rd, made from the server's own folder, in which the server ran on the 1st.
        std::function<std::vector<fs::path>(const fs::path& data, const fs::path& elsewhere)> copy_elsewhere;
        std::string found;
    } cases[] = {
        {"another server's",
         [this](const fs::path&, const fs::path& elsewhere) {
             const fs::path other = elsewhere / "private" / "server.db";
             for (int player = 0; player < 20; ++player) AddPlayer(other, "Stranger " + std::to_string(player));
             StartOn(DayOfMarch(2), elsewhere);
             AddProgress(other, 1, 500);
             StartOn(DayOfMarch(3), elsewhere);
             return Store::FindDayCopies(other);
         },
         ": is a copy of another store than the server's"},
        {"a copy of its folder run elsewhere two days",
         [this](const fs::path& data, const fs::path& elsewhere) {
             fs::copy(data, elsewhere, fs::copy_options::recursive);
             const fs::path copied = elsewhere / "private" / "server.db";
             // The copy of the 1st came along with the folder. It is removed there, so that
             // exactly the two copies made elsewhere are handed over, as the check after the call
             // expects.
             for (const fs::path& day : Store::FindDayCopies(copied)) fs::remove(day);
             AddProgress(copied, 1, 500);
             StartOn(DayOfMarch(2), elsewhere);
             AddProgress(copied, 1, 500);
             StartOn(DayOfMarch(3), elsewhere);
             return Store::FindDayCopies(copied);
         },
         ": is a copy of the server's store from a run that neither the store nor its copy holds"},
    };
    for (const auto& [how, copy_elsewhere, found] : cases) {
        SCOPED_TRACE(how);
        const TemporaryFolder data;
        const TemporaryFolder elsewhere;
        const fs::path store = data.GetPath() / "private" / "server.db";
        AddPlayer(store, "Aster");
        StartOn(DayOfMarch(1), data.GetPath());
        const std::vector<fs::path> theirs = copy_elsewhere(data.GetPath(), elsewhere.GetPath());
        ASSERT_EQ(theirs.size(), 2u);
        std::vector<fs::path> put;
        for (const fs::path& copy : theirs) {
            // Their own file names are kept, date and ending alike, and just the folder changes,
            // as when someone copies them over by hand.
            put.push_back(store.parent_path() / copy.filename());
            fs::copy_file(copy, put.back());
        }
        // Here, a player joins on the 2nd, and another on the 3rd.
        AddPlayer(store, "Bramble");
        const std::vector<std::string> notices = BesideOthers(StartOn(DayOfMarch(2), data.GetPath()).GetStartNotices());
        ASSERT_EQ(notices.size(), 2u) << Join(notices, "\n");
        // One notice for each foreign copy, in the order of their days, which is also the order in
        // which they were put there. The bytes are compared with the originals to show that
        // setting aside changed nothing.
        for (size_t at = 0; at < put.size(); ++at) {
            EXPECT_TRUE(notices[at].starts_with(put[at].string() + found)) << notices[at];
            EXPECT_TRUE(notices[at].ends_with("; it was set aside as " + put[at].string() + ".other")) << notices[at];
            EXPECT_EQ(ReadFile(fs::path(put[at]) += ".other"), ReadFile(theirs[at]));
        }
        AddPlayer(store, "Clover");
        EXPECT_EQ(BesideOthers(StartOn(DayOfMarch(3), data.GetPath()).GetStartNotices()), std::vector<std::string>{});
        const std::vector<fs::path> days = Store::FindDayCopies(store);
        // The server's own copies of three days. Had a foreign file been taken for the 2nd or the
        // 3rd, the server would have made none of its own for that day.
        ASSERT_EQ(days.size(), 3u);

        SqlDatabase(store, "").Execute("DELETE FROM player_row");
        const std::vector<std::string> doubt = BesideOthers(StartOn(DayOfMarch(3), data.GetPath()).GetStartNotices());
        ASSERT_EQ(doubt.size(), 1u) << Join(doubt, "\n");
        EXPECT_TRUE(doubt[0].ends_with("sound on " + DayOfMarch(3) + ", put " + days[2].string() + " there"))
            << doubt[0];
        // Names the players one by one: a count of three alone would not show that they are this
        // server's.
        EXPECT_EQ(GetPlayerNames(days[2]),
                  (std::map<int64_t, std::string>{{1, "Aster"}, {2, "Bramble"}, {3, "Clover"}}));
    }
}

// Each of these is something that a plain open would follow or wait on. The start has to look at
// the entry itself, move it without following it, and go back to the day before for the state it
// names.
TEST_F(ServerFiles, WhatIsNoFileOfItsOwnUnderADaysCopysNameIsSaidOnceAndSetAsideNeverFollowedNorNamed) {
    const struct {
        const char* how;
        /// What it puts in place of the copy.
        std::function<void(const fs::path& copy, const fs::path& store)> replace;
        std::string found;
    } cases[] = {
        {"a link to the store", [](const fs::path& copy, const fs::path& store) { fs::create_symlink(store, copy); },
         ": is a link to " + GetStoreFile().string() + ", not a copy of the store"},
        {"a link to nothing", [](const fs::path& copy, const fs::path&) { fs::create_symlink("gone", copy); },
         ": is a link to gone, not a copy of the store"},
        {"a pipe", [](const fs::path& copy, const fs::path&) { ASSERT_EQ(mkfifo(copy.c_str(), 0600), 0); },
         ": is a pipe, not a copy of the store"},
        {"the store under a second name",
         [](const fs::path& copy, const fs::path& store) { fs::create_hard_link(store, copy); },
         ": is " + GetStoreFile().string() + " itself under a second name, not a copy of it"},
    };
    for (const auto& [how, replace, found] : cases) {
        SCOPED_TRACE(how);
        // The expected texts above were built with this store's path, so each case has to use the
        // same folder. Removing everything in it gives the next case a first start again.
        fs::remove_all(GetStoreFile().parent_path());
        const fs::path store = GetStoreFile();
        const fs::path& data = folder.GetPath();
        AddPlayer(store, "Aster");
        StartOn(DayOfMarch(1), data);
        AddPlayer(store, "Bramble");
        StartOn(DayOfMarch(2), data);
        const fs::path today = FindCopyOfDay(store, DayOfMarch(2));
        fs::remove(today);
        // Opening a pipe for reading waits until somebody writes to it, so a start that simply
        // opened this entry would hang in that case.
        replace(today, store);
        // symlink_status tells what the entry itself is. The plain status would follow the link
        // and report the store, or nothing for the link that leads nowhere.
        const fs::file_type put = fs::symlink_status(today).type();
        // A careless tool empties the store, whose copy of the day is what lies there now.
        SqlDatabase(store, "").Execute("DELETE FROM player_row");

        const std::vector<std::string> notices = BesideOthers(StartOn(DayOfMarch(2), data).GetStartNotices());
        ASSERT_EQ(notices.size(), 2u) << Join(notices, "\n");
        EXPECT_TRUE(notices[0].ends_with("sound on " + DayOfMarch(1) + ", put " +
                                         FindCopyOfDay(store, DayOfMarch(1)).string() + " there"))
            << notices[0];
        EXPECT_TRUE(notices[1].starts_with(today.string() + found)) << notices[1];
        EXPECT_TRUE(notices[1].ends_with("so it is no way back; it was set aside as " + today.string() + ".other"))
            << notices[1];
        // The entry was moved as what it is: a link is still a link under the new name, and not a
        // copy of what it points to.
        EXPECT_EQ(fs::symlink_status(fs::path(today) += ".other").type(), put);
        EXPECT_FALSE(fs::exists(fs::symlink_status(today)));
        // The next start that finds the store sound makes the day's copy, and says no more.
        EXPECT_EQ(BesideOthers(StartOn(DayOfMarch(2), data).GetStartNotices()), std::vector<std::string>{});
        const fs::path made = FindCopyOfDay(store, DayOfMarch(2));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made))) << made;
        // A regular file could still be the store under a second name, which the line before would
        // not show. Such a copy would change with each write to the store.
        EXPECT_FALSE(fs::equivalent(made, store));
    }
}

// Two copies are damaged and one of them cannot be moved. The start has to say so and go on: the
// other is set aside, and the day still gets a sound copy under another name beside the one that
// stays.
TEST_F(ServerFiles, ADaysCopyThatCannotBeSetAsideStopsNoOtherCopyNorTheDaysOwnBeingMade) {
    AddPlayer("Aster");
    StartOn(DayOfMarch(1));
    AddPlayer("Bramble");
    StartOn(DayOfMarch(2));
    const fs::path first = FindCopyOfDay(GetStoreFile(), DayOfMarch(1));
    const fs::path today = FindCopyOfDay(GetStoreFile(), DayOfMarch(2));
    fs::resize_file(first, fs::file_size(first) / 2);
    fs::resize_file(today, fs::file_size(today) / 2);
    // Today's can't be moved; the copy of the 1st can.
    if (std::system(("chattr +i '" + today.string() + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no file can be made immovable here";
    // Takes the mark off again however the test ends, also when an ASSERT returns early. The
    // test's folder could not be deleted while the file is immovable. It is made after the skip,
    // so it exists just where the mark was set.
    const struct Mobile {
        const fs::path& file;
        ~Mobile() { std::system(("chattr -i '" + file.string() + "'").c_str()); }
    } mobile{today};

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        const std::vector<std::string> notices = StartOn(DayOfMarch(2)).GetStartNotices();
        // The first start sets aside the copy of the 1st and reports both. The second finds
        // today's alone, as that one is still in its place, and has to say so again.
        ASSERT_EQ(notices.size(), start == 0 ? 2u : 1u) << Join(notices, "\n");
        if (start == 0) EXPECT_TRUE(notices[0].starts_with(first.string() + ": is damaged (")) << notices[0];
        EXPECT_TRUE(notices.back().starts_with(today.string() + ": is damaged (")) << notices.back();
        EXPECT_TRUE(Contains(notices.back(),
                             "cannot be set aside: Operation not permitted, so it stays under its "
                             "name, and is taken for no day's copy"))
            << notices.back();
    }
    EXPECT_TRUE(fs::exists(fs::path(first) += ".damaged"));
    // Beside it, the day's copy that the start made.
    const std::vector<fs::path> days = Store::FindDayCopies(GetStoreFile());
    // The one that cannot be moved and the new one, both of the same day. Which comes first
    // depends on the endings of their names, so the next line picks the one that is not the old.
    ASSERT_EQ(days.size(), 2u);
    const fs::path made = days[0] == today ? days[1] : days[0];
    EXPECT_TRUE(made.filename().string().starts_with("server.db.day-" + DayOfMarch(2) + ".")) << made;
    EXPECT_EQ(CountAccounts(made), 2);
}

// SQLite plays a journal back into the file that it lies beside as soon as the file is opened for
// use. The journal here belongs to a different state, so the copy's bytes and the journal must
// both be unchanged after the start has judged the copy.
TEST_F(ServerFiles, ADaysCopyIsReadWithoutBeingWrittenSoThatAJournalBesideItIsNotPlayedIntoIt) {
    AddProgress(GetStoreFile(), AddPlayer("Aster"), 100);
    StartOn(DayOfMarch(1));
    const fs::path copy = FindCopyOfDay(GetStoreFile(), DayOfMarch(1));
    // A journal of another state of the store, as a tool that wrote to the copy and was stopped leaves one.
    const fs::path scratch = folder.GetPath() / "scratch.db";
    fs::copy_file(copy, scratch);
    // Makes the scratch store differ from the copy before a write to it is interrupted, so that
    // the journal of that write describes pages the copy does not have.
    SqlDatabase(scratch, "").Execute("DELETE FROM player_row");
    CopyInTheMiddleOfAWrite(scratch,
                            {"INSERT INTO player_row (owner, name, json) SELECT 1, 'x', hex(randomblob(500)) FROM " +
                             std::string(COUNT_TO_200)},
                            copy, false);
    const Bytes before = ReadFile(copy).value();
    const fs::path journal = fs::path(copy) += "-journal";
    // Without the journal in its place the rest would pass and prove nothing.
    ASSERT_TRUE(fs::exists(journal));

    EXPECT_EQ(StartOn(DayOfMarch(1)).GetStartNotices(), std::vector<std::string>{});
    EXPECT_TRUE(ReadFile(copy).value() == before) << "the copy was written";
    EXPECT_TRUE(fs::exists(journal));
}

// Between moving a file and saying so a start may be killed. What it is about to move must
// therefore be written down first. Each case kills the server right after the move and expects the
// next start to tell what happened, with the new name of the file.
TEST_F(ServerFiles, WhatAStartMovesAsideItNamesFirstSoThatAStartKilledJustAfterTheMoveLeavesItSaid) {
    AddPlayer("Aster");
    Start();
    const Bytes store = ReadFile(GetStoreFile()).value();
    const fs::path journal = fs::path(GetStoreFile()) += "-journal";
    const fs::path left = fs::path(GetStoreFile()) += ".left-journal";
    const fs::path damaged = fs::path(GetStoreFile()) += ".damaged";
    const struct {
        const char* how;
        std::function<void()> change;
        fs::path moved_to;
        std::string said;
    } cases[] = {
        {"a damaged store", [&] { fs::resize_file(GetStoreFile(), fs::file_size(GetStoreFile()) / 2); }, damaged,
         GetStoreFile().string() + ": is damaged ("},
        {"another's journal beside the store",
         [&] {
             const fs::path notes = folder.GetPath() / "notes.db";
             // The journal comes from another program's database that is interrupted in a write,
             // so it is a proper journal, just not one of this store.
             WriteOtherProgram(notes);
             CopyInTheMiddleOfAWrite(
                 notes, {"INSERT INTO notes (text) SELECT hex(randomblob(500)) FROM " + std::string(COUNT_TO_200)},
                 folder.GetPath() / "stray", false);
             fs::copy_file(folder.GetPath() / "stray-journal", journal, fs::copy_options::overwrite_existing);
         },
         left, journal.string() + " does not belong to " + GetStoreFile().string()},
        {"what a missing store left",
         [&] {
             fs::remove(GetStoreFile());
             ASSERT_TRUE(WriteFile(journal, "left behind"));
         },
         left, "what it left beside it was set aside, as " + left.string()},
    };
    // The first process runs with a preloaded library that gets the name whose rename it stops
    // after. The setting for AddressSanitizer keeps it from refusing to run because its own
    // library is not loaded first. The empty output shows that the process ended before it said
    // anything.
    for (const auto& [how, change, moved_to, found] : cases) {
        SCOPED_TRACE(how);
        ASSERT_TRUE(WriteFile(GetStoreFile(), store));
        change();
        // Killed the moment the file is in its new place.
        EXPECT_EQ(
            StartServerProcess("export LD_PRELOAD='" STOP_AFTER_RENAME "' VORPA_STOP_AFTER_RENAME_TO='" +
                               moved_to.filename().string() + "' ASAN_OPTIONS=verify_asan_link_order=0; exec \"$@\""),
            "");
        // An empty output alone could also come from a server that stopped too early. The file in
        // its new place shows that the stop came after the move.
        ASSERT_TRUE(fs::exists(moved_to));
        const std::string said = StartServerProcess();
        EXPECT_TRUE(
            Contains(said, "vorpa-server: a start that was stopped before it could say so found what follows:\n"))
            << said;
        EXPECT_TRUE(Contains(said, "vorpa-server: " + found)) << said;
        EXPECT_TRUE(Contains(said, moved_to.string())) << said;
        // Frees the names for the next case, which expects the same ones without a number.
        // Removing a file that is not there is no error.
        for (const fs::path& aside : {left, damaged}) fs::remove(aside);
    }
}

// A foreign journal or log is put beside the store, or beside the copy when the store is missing.
// The start has to try it out, see that the result would be no store of the server's, move it
// away, and use the file as it is. At the end a journal that does belong there must be played
// back.
TEST_F(ServerFiles, AJournalOrLogBesideTheStoreOrItsCopyThatIsNotItsOwnIsSetAsideAndNothingIsLost) {
    for (int player = 0; player < 11; ++player) AddPlayer("Player " + std::to_string(player));
    Start();
    // Since the last copy.
    AddPlayer("Latecomer");
    // Two lists, as the Latecomer is in the store but not in its copy. Which of them is expected
    // later depends on whether the start had to begin from the copy.
    const std::map<int64_t, std::string> players = GetPlayerNames(GetStoreFile());
    const std::map<int64_t, std::string> copied = GetPlayerNames(GetBackupFile());
    const Bytes store = ReadFile(GetStoreFile()).value();
    const Bytes copy = ReadFile(GetBackupFile()).value();

    // Another program's journal, which would cut the store down to its own two pages, and its log, which would
    // write its pages over the store's.
    const fs::path notes = folder.GetPath() / "notes.db";
    WriteOtherProgram(notes);
    const fs::path stray = folder.GetPath() / "stray";
    CopyInTheMiddleOfAWrite(notes,
                            {"INSERT INTO notes (text) SELECT hex(randomblob(500)) FROM " + std::string(COUNT_TO_200)},
                            stray, false);
    {
        const fs::path logged = folder.GetPath() / "logged.db";
        // The log is copied while this connection is open. When the last connection to a database
        // closes, SQLite writes the log back into the file and deletes it, so after the block
        // there would be nothing to copy.
        SqlDatabase other(logged, "");
        other.Query("PRAGMA journal_mode = WAL");
        other.Execute("CREATE TABLE notes (id INTEGER PRIMARY KEY, text TEXT)");
        other.Execute("INSERT INTO notes (text) VALUES ('buy milk')");
        fs::copy_file(fs::path(logged) += "-wal", fs::path(stray) += "-wal");
    }

    const struct {
        const char* how;
        fs::path file;
        const char* companion;
        bool store_missing;
    } cases[] = {
        {"another's journal beside the store", GetStoreFile(), "-journal", false},
        {"another's log beside the store", GetStoreFile(), "-wal", false},
        {"another's journal beside the copy of a missing store", GetBackupFile(), "-journal", true},
        {"another's log beside the copy of a missing store", GetBackupFile(), "-wal", true},
    };
    for (const auto& [how, file, companion, store_missing] : cases) {
        SCOPED_TRACE(how);
        // Both files are written anew in each round, because the start of the round before has
        // copied its store over the backup.
        ASSERT_TRUE(WriteFile(GetStoreFile(), store));
        ASSERT_TRUE(WriteFile(GetBackupFile(), copy));
        if (store_missing) fs::remove(GetStoreFile());
        const fs::path beside = fs::path(file) += companion;
        fs::copy_file(fs::path(stray) += companion, beside);

        const std::string said = StartServerProcess();
        // The ending stays behind the new part, which gives names such as server.db.left-journal.
        // SQLite looks for a journal under the exact name of the database, so it no longer finds
        // this one.
        const fs::path aside = fs::path(file) += std::string(".left") + companion;
        EXPECT_TRUE(Contains(said, "vorpa-server: " + beside.string() + " does not belong to " + file.string() +
                                       ": played back over it, it would leave a file that is not the server's store (" +
                                       "it lacks the server's tables account, player_row, table_date, edition); set "
                                       "aside as " +
                                       aside.string() + ", so that it is read as it is\n"))
            << said;
        EXPECT_EQ(ReadFile(aside), ReadFile(fs::path(stray) += companion));
        // With the store missing, the players are those of the copy, without the Latecomer.
        // Otherwise the store is complete. The backup agrees with it in both cases, as the start
        // has copied it.
        EXPECT_EQ(GetPlayerNames(GetStoreFile()), store_missing ? copied : players);
        EXPECT_EQ(GetPlayerNames(GetBackupFile()), store_missing ? copied : players);
        fs::remove(aside);
    }

    // The store's own journal, left by a server stopped in the middle of a write, which the file needs played back.
    ASSERT_TRUE(WriteFile(GetStoreFile(), store));
    const fs::path work = folder.GetPath() / "work.db";
    ASSERT_TRUE(WriteFile(work, store));
    CopyInTheMiddleOfAWrite(
        work,
        {"UPDATE player_row SET json = replace(json, 'Player', 'Renamed')",
         "INSERT INTO player_row (owner, name, json) SELECT 0, 'filler', hex(randomblob(500)) FROM " +
             std::string(COUNT_TO_200)},
        GetStoreFile(), true);
    // The unfinished change has reached the file already. Were the journal set aside like the
    // others, the renamed players would stay, so this makes the last check mean something.
    ASSERT_TRUE(Contains(ReadFile(GetStoreFile()).value(), "Renamed"));
    const std::string said = StartServerProcess();
    EXPECT_FALSE(Contains(said, "does not belong")) << said;
    EXPECT_EQ(GetPlayerNames(GetStoreFile()), players);
    EXPECT_FALSE(fs::exists(fs::path(GetStoreFile()) += ".left-journal"));
}

// The store is sound here and its copy is not. Nothing is lost yet, but the start is about to
// write its copy, and what lies there now may be somebody's file, so it has to be moved first.
TEST_F(ServerFiles, ACopyThatCannotServeBesideASoundStoreIsSetAsideBeforeTheStartCopiesTheStore) {
    AddPlayer("Aster");
    AddPlayer("Bramble");
    Start();
    const struct {
        const char* how;
        std::function<void(const fs::path&)> replace;
        const char* found;
        const char* aside;
    } cases[] = {
        {"another program's database", WriteOtherProgram, ": is not the server's store (", ".damaged"},
        {"cut in half", [](const fs::path& file) { fs::resize_file(file, fs::file_size(file) / 2); }, ": is damaged (",
         ".damaged.2"},
    };
    for (const auto& [how, replace, found, aside_extension] : cases) {
        SCOPED_TRACE(how);
        replace(GetBackupFile());
        // What the replacement left in the backup's place, to be compared with the file that was
        // set aside.
        const Bytes replaced = ReadFile(GetBackupFile()).value();
        const std::string said = StartServerProcess();
        const fs::path aside = fs::path(GetBackupFile()) += aside_extension;
        EXPECT_TRUE(Contains(said, "vorpa-server: " + GetBackupFile().string() + found)) << said;
        EXPECT_TRUE(Contains(
            said, "; it was set aside as " + aside.string() + ", and the start makes a new copy of the store\n"))
            << said;
        EXPECT_EQ(ReadFile(aside).value(), replaced);
        // The new copy was made in the same start and holds both accounts.
        EXPECT_EQ(CountAccounts(GetBackupFile()), 2);
    }
}

// With both names leading to one file there is no copy, and writing the one would change the
// other. The start has to separate them, say so once, and then take a call that writes.
TEST_F(ServerFiles, AStoreThatIsALinkToItsOwnCopyIsMadeAFileOfItsOwnAndTakesWrites) {
    const int64_t player = AddPlayer("Aster");
    const int64_t other = AddPlayer("Bramble");
    Start();
    // The two kinds of link need different checks afterwards: a symbolic one is seen by its type,
    // a hard one just by comparing whether both paths are the same file.
    for (const bool symbolic : {true, false}) {
        SCOPED_TRACE(symbolic ? "a symbolic link" : "a hard link");
        fs::remove(GetStoreFile());
        if (symbolic) {
            fs::create_symlink(GetBackupFile(), GetStoreFile());
        } else {
            fs::create_hard_link(GetBackupFile(), GetStoreFile());
        }
        const GameServer server = Start();
        // The joined text is compared as a whole, so a second notice would make it fail too.
        EXPECT_EQ(Join(server.GetStartNotices(), "\n"), GetStoreFile().string() + ": was a link to its own copy " +
                                                            GetBackupFile().string() +
                                                            ", and is now a file of its own");
        EXPECT_FALSE(fs::is_symlink(GetStoreFile()));
        EXPECT_FALSE(fs::equivalent(GetStoreFile(), GetBackupFile()));
        // Its start has made a copy, after which a call that writes is kept.
        const auto [follower, followed] = symbolic ? std::pair(player, other) : std::pair(other, player);
        // In the second round the two players change places, as the first follow is stored already
        // and repeating it would not show that a new write is kept.
        EXPECT_EQ(server.Follow(follower, followed)["result_code"].AsString(), "S0000");
        EXPECT_EQ(Store(GetStoreFile()).GetRows(follower, "user_follow").size(), 1u);
    }
}

// The names are those of files that are written under a passing name first and renamed when
// complete. A file under such a name was never finished and must go, and the output must name it.
// The store, its day's copy and a file of the user's with a similar name have to stay.
TEST_F(ServerFiles, WhatAStoppedStartLeftHalfWrittenIsRemovedAtTheNext) {
    AddPlayer("Aster");
    Start();
    // The parts end in six characters after the hyphen. The user's file below begins in the same
    // way with .part- but goes on longer, so a rule that looked at the beginning alone would
    // delete it.
    const fs::path left[] = {fs::path(GetStoreFile()) += ".part-Ab12Cd",
                             fs::path(GetBackupFile()) += ".new",
                             fs::path(GetBackupFile()) += ".new-journal",
                             fs::path(GetStoreFile()) += ".trial",
                             fs::path(GetStoreFile()) += ".trial-journal",
                             fs::path(GetStoreFile()) += ".trial-journal.part-x9Y8z7",
                             fs::path(GetBackupFile()) += ".trial-wal",
                             fs::path(GetStoreFile()) += ".unsaid.part-0a1b2c",
                             fs::path(GetBackupFile()) += ".next",
                             fs::path(GetBackupFile()) += ".next.new-journal",
                             fs::path(GetStoreFile()) += ".day-2026-03-01.0a1b2c3d.part-Zz9Yy8",
                             fs::path(GetBackupFile()) += ".read.part-Qq1Ww2",
                             fs::path(GetStoreFile()) += ".day-2026-03-01.0a1b2c3d.read.part-Rr3Tt4"};
    for (const fs::path& file : left) ASSERT_TRUE(WriteFile(file, "half written"));
    // Not of the server's making.
    const fs::path unknown = fs::path(GetStoreFile()) += ".part-of-my-notes";
    ASSERT_TRUE(WriteFile(unknown, "mine"));
    // Taken after the half-written files are laid out, and compared again later: neither the .part
    // nor the .read files may appear among the days' copies.
    const fs::path day = Store::FindDayCopies(GetStoreFile()).at(0);

    const std::string said = StartServerProcess();
    for (const fs::path& file : left) {
        EXPECT_FALSE(fs::exists(file)) << file;
        EXPECT_TRUE(Contains(said, file.string())) << said;
    }
    EXPECT_TRUE(fs::exists(unknown));
    EXPECT_EQ(Store::FindDayCopies(GetStoreFile()), std::vector<fs::path>{day});
    EXPECT_EQ(CountAccounts(GetStoreFile()), 1);
}

// The store has to be made again from its copy, on a disk with no space left. The start must fail
// with that reason and name both files, instead of leaving a store that is cut short.
TEST_F(ServerFiles, ARestoreThatFindsNoRoomOnTheDiskSaysSo) {
    AddPlayer("Aster");
    Start();
    fs::remove(GetStoreFile());
    const std::optional<std::string> said = StartServerProcessOnAFullDisk(0);
    // The full disk needs a mount that the test may make itself. Where that is not allowed there
    // is no output to check, and the test is skipped, not failed.
    if (!said) GTEST_SKIP() << "no mount of its own";
    EXPECT_TRUE(Contains(*said, "vorpa-server: " + GetStoreFile().string() + ": cannot be made again from " +
                                    GetBackupFile().string() + ": there is no room on the disk\n"))
        << *said;
}

// A journal is tried on a scratch copy before it is played into the store. If that copy finds no
// room, the journal has not been judged, so the server must neither play it back nor set it aside,
// but wait until there is room.
TEST_F(ServerFiles, AStoreWhoseJournalFindsNoRoomForTheCopyOnWhichItIsTriedSaysSo) {
    AddPlayer("Aster");
    Start();
    // The store's own journal, as a server stopped in the middle of a write leaves it.
    const fs::path work = folder.GetPath() / "work.db";
    fs::copy_file(GetStoreFile(), work);
    CopyInTheMiddleOfAWrite(
        work,
        {"INSERT INTO player_row (owner, name, json) SELECT 0, 'filler', hex(randomblob(500)) FROM " +
         std::string(COUNT_TO_200)},
        GetStoreFile(), true);
    // No room at all, and room for a part of the copy, which the system writes short.
    for (const uintmax_t room : {uintmax_t{0}, fs::file_size(GetStoreFile()) / 2}) {
        // With half the room the copy begins well and ends short. It must lead to the same message
        // as no room at all, and not to a judgement on half a store.
        SCOPED_TRACE(room);
        const std::optional<std::string> said = StartServerProcessOnAFullDisk(room);
        if (!said) GTEST_SKIP() << "no mount of its own";
        EXPECT_TRUE(Contains(*said, "vorpa-server: " + GetStoreFile().string() +
                                        ": cannot be read: there is no room on the disk for the scratch copy ("))
            << *said;
        EXPECT_TRUE(Contains(*said,
                             ") on which what lies beside it is tried before it is played back; the server "
                             "starts once there is room\n"))
            << *said;
    }
    // Given room, it starts as the journal leaves it.
    EXPECT_EQ(StartServerProcess(), "");
    // The refused starts have changed nothing: the journal was still there to be played back, and
    // the account is whole.
    EXPECT_EQ(GetPlayerNames(GetStoreFile()), (std::map<int64_t, std::string>{{1, "Aster"}}));
}

// The backup comes first and must be made even when the day's copy has no room. That failure is
// then reported as one to be tried again, and not as a start without a copy.
TEST_F(ServerFiles, ADaysCopyThatFindsNoRoomOnTheDiskIsNotMadeAndLeavesNothingHalfWritten) {
    AddProgress(GetStoreFile(), AddPlayer("Aster"), 2000);
    Start();
    // A store with no copies yet, beside room for the start's copy of it, and not for the day's besides.
    fs::remove(GetBackupFile());
    for (const fs::path& day : Store::FindDayCopies(GetStoreFile())) fs::remove(day);
    const uintmax_t size = fs::file_size(GetStoreFile());
    // Room for one and three quarters of the store. The backup takes one whole, and the three
    // quarters left are too few for the day's copy: of 1.75 MB beside a store of 1 MB, 0.75 MB
    // remain.
    const std::optional<std::string> said = StartServerProcessOnAFullDisk(size + size * 3 / 4);
    if (!said) GTEST_SKIP() << "no mount of its own";
    EXPECT_TRUE(Contains(*said, "error: " + GetStoreFile().string() + ".day-")) << *said;
    EXPECT_TRUE(Contains(*said,
                         ": the day's copy cannot be made (there is no room on the disk); it is tried again at "
                         "the next copy of the store\n"))
        << *said;
    EXPECT_FALSE(Contains(*said, "no copy was made")) << *said;
}

// A lock on the data folder itself could be held by anybody who may open it, and would keep the
// server out. So the server must ignore such a lock, and use a file in a folder that is closed to
// others, through which a second server also learns who is there.
TEST_F(ServerFiles, TheFolderIsKeptByAFileOnlyItsOwnerCanOpenWhichNamesTheServerThatHoldsIt) {
    // Anyone may open the data folder itself, and hold a lock on it.
    const int folder_descriptor = open(folder.GetPath().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder_descriptor, 0);
    // Taken without waiting, so that the test fails at once if the lock cannot be had.
    ASSERT_EQ(flock(folder_descriptor, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(StartFailure(), "");
    close(folder_descriptor);

    const fs::path lock = GetStoreFile().parent_path() / "server.lock";
    struct stat status{};
    ASSERT_EQ(stat(lock.c_str(), &status), 0);
    // The lock file is for its owner alone, and so is the folder it lies in, which has the search
    // permission besides, as a folder needs it.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    ASSERT_EQ(stat(lock.parent_path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    if (geteuid() == 0) {
        // Another user of the machine can't even open it.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The group goes first: once the user has been changed, the process may no longer
            // change its group. The code 2 tells this failure apart from a lock that could be
            // opened.
            if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
            // Zero is given just for the expected refusal, EACCES. _exit leaves without running
            // the parent's exit handlers in the child, or writing out its buffered output a second
            // time.
            _exit(open(lock.c_str(), O_RDONLY | O_CLOEXEC) < 0 && errno == EACCES ? 0 : 1);
        }
        int exit_status = 0;
        ASSERT_EQ(waitpid(child, &exit_status, 0), child);
        EXPECT_TRUE(WIFEXITED(exit_status) && WEXITSTATUS(exit_status) == 0) << exit_status;
    }

    const fs::path errors = folder.GetPath() / "errors.txt";
    // Still running when the second start is tried, as the message has to carry the number of this
    // very process.
    ChildProcess running(
        {.arguments = {(GetInstallFolder() / "bin" / "vorpa-server").string(), "--data", folder.GetPath().string()},
         .error_file = errors});
    ASSERT_NE(running.WaitFor("realtime_port", 60), "") << ReadFile(errors).value_or("");
    EXPECT_EQ(StartFailure(), folder.GetPath().string() + ": another server, process " +
                                  std::to_string(running.GetId()) + ", is using this folder");
}

// Files prepared by another user are refused even when the server could open them, as their owner
// could change them later. The folder and the lock file are tried one at a time, and the message
// has to name the one that is not the server's.
TEST_F(ServerFiles, APrivateFolderOrLockThatAnotherUserMadeFirstIsRefusedAndNamed) {
    // Only a server that may open anything, as the machine's administrator may, would otherwise take them.
    if (geteuid() != 0) GTEST_SKIP() << "another user's files can only be made by the administrator";
    const fs::path secrets = GetStoreFile().parent_path();
    const fs::path lock = secrets / "server.lock";
    for (const fs::path& made : {secrets, lock}) {
        SCOPED_TRACE(made.string());
        fs::remove_all(secrets);
        fs::create_directories(secrets);
        // Closed to all but its owner, so that the owner is the one thing wrong with what is
        // handed over next.
        fs::permissions(secrets, fs::perms::owner_all);
        if (made == lock) ASSERT_TRUE(WriteFile(lock, ""));
        ASSERT_EQ(chown(made.c_str(), 65534, 65534), 0);
        const std::string failure = StartFailure();
        EXPECT_TRUE(
            failure.starts_with(made.string() + ": belongs to another user of the machine (user id 65534), who "))
            << failure;
        // The refusal has to come before a store is written to a place that somebody else
        // controls.
        EXPECT_FALSE(fs::exists(GetStoreFile()));
    }
}

// Whoever can write the list can make an administrator. So a list that the group or others may
// write, or that belongs to someone else, stops the start. One that others may just read is
// accepted, and its permissions are narrowed to the owner's.
TEST_F(ServerFiles, AListOfAdministratorsThatAnotherUserMadeOrMayChangeIsRefusedAndOneTheyMayReadIsNarrowed) {
    const fs::path list = folder.GetPath() / "convention-admin-devices";
    const std::string could = ", who could make any device's account an administrator of the conventions' finals; ";
    const struct {
        mode_t mode;
        bool is_theirs;
        std::string refusal; ///< Empty where the server starts.
    } cases[] = {
        {0664, false, ": other users of the machine may change it (mode 664)" + could},
        {0602, false, ": other users of the machine may change it (mode 602)" + could},
        {0600, true, ": belongs to another user of the machine (user id 65534)" + could},
        {0644, false, ""},
        {0600, false, ""},
    };
    for (const auto& [mode, is_theirs, refusal] : cases) {
        // The number is printed in decimal here, so a failing case for mode 0664 is labelled 436,
        // while the server's message has it in octal.
        SCOPED_TRACE(std::to_string(mode) + (is_theirs ? " of another user" : ""));
        if (is_theirs && geteuid() != 0) continue; // Only the administrator makes another user's files.
        // Starts each case from an empty folder, so that a store found at the end can come from
        // this case alone.
        fs::remove_all(folder.GetPath());
        fs::create_directories(folder.GetPath());
        ASSERT_TRUE(WriteFile(list, "device of Aster\n"));
        // Set by chmod, as the mode of a file that was just created also depends on the process's
        // mask.
        ASSERT_EQ(chmod(list.c_str(), mode), 0);
        if (is_theirs) ASSERT_EQ(chown(list.c_str(), 65534, 65534), 0);
        const std::string failure = StartFailure();
        struct stat status{};
        ASSERT_EQ(stat(list.c_str(), &status), 0);
        if (refusal.empty()) {
            EXPECT_EQ(failure, "");
            // Its device ids sign in as their accounts.
            EXPECT_EQ(status.st_mode & 0777, 0600u);
        } else {
            EXPECT_TRUE(failure.starts_with(list.string() + refusal)) << failure;
            EXPECT_EQ(status.st_mode & 0777, mode) << "a refused list is left as it is";
            EXPECT_FALSE(fs::exists(GetStoreFile()));
        }
    }
}

// The list is read while the server runs. The first device is listed in a file that is in order,
// and its account gets the mark when it asks for the conventions. Then the file gains the second
// device but may be written by everyone, and that account must stay without the mark.
TEST(ServerAdministrators, TheListedDevicesAccountsAreMarkedAsTheyAskAndAListChangedToOthersWritingMarksNone) {
    LocalServer server;
    const auto log_in = [&](const std::string& uuid) {
        const auto request =
            Fetch({.url = server->GetApiUrl() + "/Login",
                   .form = WebRequest::Pairs{
                       {"param", Encrypt(Json::MakeObject({{"uuid", uuid}, {"login_type", 2}}).Dump())}}});
        // When the reply cannot be decoded or parsed, an empty Json takes its place. The check
        // after the logins that both user ids are above zero is there to catch this.
        const std::optional<std::string> text = WireCipher::FromSettings().DecodeBody(request->GetBody());
        const Json reply = text ? Json::Parse(*text).value_or(Json()) : Json();
        return std::pair{reply["user_id"].AsInt64(), reply["token"].AsString()};
    };
    // The reply is not looked at. What counts is that the request makes the server read the list
    // for this account, which the store shows at the end.
    const auto ask_for_conventions = [&](const std::pair<int64_t, std::string>& as) {
        const Json params = Json::MakeObject({{"user_id", as.first}, {"token", as.second}, {"ignore_dl_chk", 1}});
        Fetch(
            {.url = server->GetApiUrl() + "/CompeList", .form = WebRequest::Pairs{{"param", Encrypt(params.Dump())}}});
    };
    const auto first = log_in("first device");
    const auto second = log_in("second device");
    ASSERT_GT(first.first, 0);
    ASSERT_GT(second.first, 0);

    const fs::path list = server->GetClientSettingsFile().parent_path() / "convention-admin-devices";
    ASSERT_TRUE(WriteFile(list, "first device\n"));
    ask_for_conventions(first);
    // Another user of the machine lists a device of its own meanwhile.
    ASSERT_TRUE(WriteFile(list, "first device\nsecond device\n"));
    // The second device is in the list by now, so a missing mark can just come from the
    // permissions, not from the name.
    ASSERT_EQ(chmod(list.c_str(), 0666), 0);
    ask_for_conventions(second);

    const fs::path store_file = list.parent_path() / "private" / "server.db";
    // Stopped before the test opens the store itself, so that what the calls wrote is complete and
    // nobody else is using the file.
    server.Stop();
    Store store(store_file);
    EXPECT_EQ(store.GetRows(first.first, "convention_admin").size(), 1u);
    EXPECT_TRUE(store.GetRows(second.first, "convention_admin").empty());
}

// Each copy is taken while the calls wait, as one state of the store, and judged and kept while they go on: a call
// made while a copy is judged is answered then, and is in the copy after it.
TEST_F(ServerFiles, TheCopyOfTheStoreFollowsItsChangesWhileTheServerRunsAndCallsGoOnWhileItIsJudged) {
    const int64_t player = AddPlayer("Aster");
    const int64_t other = AddPlayer("Bramble");
    // The first copy that is judged, the one after the start's, is held in its judging until the call is answered.
    struct HeldCopy {
        // Guards the fields below, which the server's copying and the test's own thread both use.
        // Both sides also wait on the same condition: the test for the second copy, the copying
        // for the answer.
        std::mutex mutex;
        std::condition_variable changed;
        int copies = 0;
        bool is_answered = false;
        bool gave_up = false;
    };
    // Shared with the callback, which keeps a hold of its own on it and so does not depend on the
    // test's variable.
    const auto held = std::make_shared<HeldCopy>();
    GameServer::Options options{.data_folder = folder.GetPath(), .content_folder = content};
    options.backup_interval = std::chrono::milliseconds(20);
    options.on_store_copied = [held] {
        std::unique_lock lock(held->mutex);
        // The copy with the number 2 is the one that is held. The first and those after the second
        // go straight on, so the server can start and later copies can reach the backup.
        if (++held->copies != 2) return;
        held->changed.notify_all();
        // Waiting gives the mutex free, so the test can go on and note the answer. If 60 seconds
        // pass first, gave_up says that the call was stuck behind this copy, and the test fails
        // instead of hanging.
        held->gave_up = !held->changed.wait_for(lock, std::chrono::seconds(60), [&] { return held->is_answered; });
    };
    const GameServer server(options);
    {
        std::unique_lock lock(held->mutex);
        // The condition is checked before waiting, so nothing is missed when the second copy was
        // reached before the test came here.
        ASSERT_TRUE(held->changed.wait_for(lock, std::chrono::seconds(60), [&] { return held->copies >= 2; }));
    }
    // Made while the copy is known to be held. If calls had to wait for the judging, this one
    // would return just after the callback had given up.
    const Json followed = server.Follow(player, other);
    {
        const std::scoped_lock lock(held->mutex);
        held->is_answered = true;
        held->changed.notify_all();
        EXPECT_FALSE(held->gave_up) << "the call waited for the copy's judging";
    }
    // Checked after the copy has been let go, since an ASSERT that failed earlier would leave the
    // test with the callback still waiting.
    ASSERT_EQ(followed["result_code"].AsString(), "S0000");

    const fs::path backup = Store::GetBackupFile(GetStoreFile());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The held copy was taken before the follow, so it cannot contain it. The loop waits for a
    // later one, up to the deadline.
    while (Store(backup).GetRows(player, "user_follow").empty()) {
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the follow never reached the copy";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Two full runs of the server on one folder, with the versions read from the store after each. A
// version that rises though the content is the same would make each player load that part again.
TEST(ServerRestart, AServerStartedAgainOnTheSameContentKeepsTheVersionsOfWhatItOffers) {
    TemporaryFolder folder;
    const auto start_and_stop = [&] {
        // Lives just inside the lambda, so the process has been ended when the store is opened to
        // read the versions.
        ChildProcess server(
            {(GetInstallFolder() / "bin" / "vorpa-server").string(), "--data", folder.GetPath().string()});
        EXPECT_NE(server.WaitFor("realtime_port", 60), "");
    };
    const auto versions = [&] {
        std::map<std::string, int> kept;
        Store store(folder.GetPath() / "private" / "server.db");
        for (const auto& [name, edition] : store.GetEditions()) kept[name] = edition.version;
        return kept;
    };
    start_and_stop();
    const std::map<std::string, int> first = versions();
    // An empty first list would have nothing to compare, and the test would pass without having
    // looked at a version.
    ASSERT_FALSE(first.empty());
    start_and_stop();
    std::vector<std::string> changed;
    for (const auto& [name, version] : versions()) {
        // Just names that are in both lists are compared. One that is new in the second run has no
        // earlier version that could have changed.
        if (first.contains(name) && first.at(name) != version) changed.push_back(name);
    }
    EXPECT_TRUE(changed.empty()) << "a player would download these again: " << Join(changed, ", ");
}

} // namespace
