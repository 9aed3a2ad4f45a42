#include "schema/sql/SqlDatabase.h"

#include <gtest/gtest.h>

#include "base/Files.h"

// The cipher's own way in, with nothing but the password, to tell that the files stay as it makes and reads them.
#define SQLITE_HAS_CODEC 1
#include <sqlite3.h>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view PASSWORD = "a password of the test's";

/// Runs `sql` on the file keyed with the password alone, and gives the first column of the first row, or the error.
std::string RunKeyedByPassword(const fs::path& file, const std::string& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open(file.c_str(), &handle);
    sqlite3_key(handle, PASSWORD.data(), static_cast<int>(PASSWORD.size()));
    sqlite3_stmt* statement = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        answer = sqlite3_errmsg(handle);
    } else if (const int stepped = sqlite3_step(statement); stepped == SQLITE_ROW) {
        answer = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    } else if (stepped != SQLITE_DONE) {
        answer = sqlite3_errmsg(handle);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
    return answer;
}

std::string ReadHead(const fs::path& file) {
    return ReadFile(file).value().substr(0, 16);
}

} // namespace

TEST(SqlDatabase, FilesOfOnePasswordShareTheirSaltAndTheCipherReadsThemWithThePassword) {
    const TemporaryFolder folder;
    for (const char* name : {"first.db", "second.db"}) {
        SqlDatabase database(folder.GetPath() / name, PASSWORD);
        database.Execute("CREATE TABLE fighter (name TEXT)");
        database.Execute("INSERT INTO fighter VALUES (:name)", {{":name", name}});
    }

    // One key serves both, so that a run derives it only once.
    EXPECT_EQ(ReadHead(folder.GetPath() / "first.db"), ReadHead(folder.GetPath() / "second.db"));
    EXPECT_EQ(RunKeyedByPassword(folder.GetPath() / "first.db", "SELECT name FROM fighter"), "first.db");
    EXPECT_EQ(RunKeyedByPassword(folder.GetPath() / "second.db", "SELECT name FROM fighter"), "second.db");

    // A backed-up copy is such a file as well.
    SqlDatabase(folder.GetPath() / "second.db", PASSWORD).BackUpTo(folder.GetPath() / "copy.db", PASSWORD);
    EXPECT_EQ(RunKeyedByPassword(folder.GetPath() / "copy.db", "SELECT name FROM fighter"), "second.db");
}

TEST(SqlDatabase, OpensAFileWithASaltOfItsOwnAndRefusesAWrongPassword) {
    const TemporaryFolder folder;
    const fs::path file = folder.GetPath() / "older.db";
    ASSERT_EQ(RunKeyedByPassword(file, "CREATE TABLE stage (name TEXT)"), "");
    ASSERT_EQ(RunKeyedByPassword(file, "INSERT INTO stage VALUES ('harbour')"), "");
    SqlDatabase(folder.GetPath() / "newer.db", PASSWORD).Execute("CREATE TABLE stage (name TEXT)");
    ASSERT_NE(ReadHead(file), ReadHead(folder.GetPath() / "newer.db"));

    SqlDatabase database(file, PASSWORD);
    const Json::List rows = database.Query("SELECT name FROM stage");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()["name"], "harbour");
    database.Execute("INSERT INTO stage VALUES ('canyon')");
    EXPECT_EQ(RunKeyedByPassword(file, "SELECT count(*) FROM stage"), "2");

    try {
        SqlDatabase(file, "another password").Query("SELECT name FROM stage");
        ADD_FAILURE() << "a wrong password was taken";
    } catch (const SqlError& error) {
        EXPECT_TRUE(error.IsDamage()) << error.what();
    }
}

TEST(SqlDatabase, AFileOpenedUnchangedIsReadAsItIsWithNothingWrittenToItNorPlayedBackOverIt) {
    const TemporaryFolder folder;
    // A name that a database's own names would take otherwise.
    const fs::path file = folder.GetPath() / "kept 100%?#.db";
    {
        SqlDatabase database(file, PASSWORD);
        database.Execute("CREATE TABLE stage (name TEXT)");
        database.Execute("INSERT INTO stage VALUES ('harbour')");
    }
    // What a writer stopped in the middle of a transaction leaves beside the file: the pages that it had changed.
    const fs::path journal = fs::path(file) += "-journal";
    {
        SqlDatabase writer(file, PASSWORD);
        writer.Execute("PRAGMA cache_size = 1");
        writer.Execute("BEGIN");
        writer.Execute("DELETE FROM stage");
        writer.Execute("INSERT INTO stage SELECT hex(randomblob(900)) FROM stage, (SELECT 1 UNION SELECT 2)");
        fs::copy_file(fs::path(file) += "-journal", folder.GetPath() / "left-journal");
        writer.Execute("ROLLBACK");
    }
    SqlDatabase(file, PASSWORD).Execute("UPDATE stage SET name = 'canyon'");
    fs::copy_file(folder.GetPath() / "left-journal", journal);
    const Bytes before = ReadFile(file).value();

    SqlDatabase kept(file, PASSWORD, SqlDatabase::eAccess::ReadUnchanged);
    const Json::List rows = kept.Query("SELECT name FROM stage");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows.front()["name"], "canyon");
    EXPECT_THROW(kept.Execute("INSERT INTO stage VALUES ('harbour')"), SqlError);
    EXPECT_TRUE(ReadFile(file).value() == before) << "the file was written";
    EXPECT_TRUE(fs::exists(journal));

    EXPECT_THROW(SqlDatabase(folder.GetPath() / "missing.db", PASSWORD, SqlDatabase::eAccess::ReadUnchanged), SqlError);
    EXPECT_FALSE(fs::exists(folder.GetPath() / "missing.db"));
}
