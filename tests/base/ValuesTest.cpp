/*
 * Checks the value types and helpers at their edges: JSON, dates, number formats, text, hashes,
 * random numbers, files and settings. Most tests compare a result with a literal worked out
 * beforehand, and bad input must come back as an empty optional instead of a guess. The file tests
 * work in a temporary folder and also check what is left on disk after a failure. The settings
 * test shows that an overlay is taken whole or not at all.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "base/ClientSettings.h"
#include "base/DateTime.h"
#include "base/Files.h"
#include "base/Format.h"
#include "base/Hash.h"
#include "base/Json.h"
#include "base/Random.h"
#include "base/Singleton.h"
#include "base/Text.h"

namespace {

TEST(Json, KeepsKeyOrderAndTellsNumbersApart) {
    // 2147483648 is one more than an int32 holds, so it becomes an int64, and 1.0 stays a real
    // number that is written with its fraction. The keys are out of alphabetical order on purpose:
    // Dump must give the same text back.
    const std::string text = R"({"z":1,"a":2147483648,"m":1.0,"b":true,"list":["é",null]})";
    const Json json = Json::Parse(text).value();
    EXPECT_TRUE(json["z"].IsInt32());
    EXPECT_TRUE(json["a"].IsInt64());
    EXPECT_TRUE(json["m"].IsReal());
    EXPECT_FALSE(json["b"].IsNumber());
    // Looking inside a missing value gives null again, so a path can be followed without a check
    // at each step.
    EXPECT_TRUE(json["missing"]["deeper"].IsNull());
    EXPECT_EQ(json.Dump(), text);
}

TEST(Json, RefusesBadTextByFlag) {
    // The last text opens 100,000 arrays: the parser has to refuse such depth instead of running
    // out of stack.
    for (const std::string& text :
         {std::string(), std::string("{\"a\":}"), std::string("[1] x"), std::string(100'000, '[')}) {
        EXPECT_EQ(Json::Parse(text), std::nullopt) << text.substr(0, 20);
    }
}

TEST(DateTime, ParsesStrictlyAndCountsTicksFromYearOne) {
    EXPECT_EQ(DateTime::Parse("0001-01-01 00:00:00")->Ticks(), 0);
    // A tick is 100 nanoseconds, so one second adds 10,000,000.
    EXPECT_EQ(DateTime::Parse("1970-01-01 00:00:01")->Ticks(), 621'355'968'010'000'000);

    const DateTime leap_day = DateTime::Parse("2024-02-29 23:05:09").value();
    // Sunday counts as 0, which makes this Thursday 4. Nine hours on from 23:05:09 crosses the
    // leap day into March 1.
    EXPECT_EQ(leap_day.DayOfWeek(), 4);
    EXPECT_EQ((leap_day + TimeSpan::FromHours(9)).ToString("yyyy/M/d HH:mm:ss"), "2024/3/1 08:05:09");

    for (const char* bad :
         {"2023-02-29 00:00:00", "2024-1-01 00:00:00", "2024-01-01 24:00:00", "2024-01-01T00:00:00", ""}) {
        EXPECT_EQ(DateTime::Parse(bad), std::nullopt) << bad;
    }
}

TEST(Format, WritesNumbersInTheGamesStyles) {
    // D4 counts digits without the sign, so -7 becomes -0007, and D2 does not shorten 125. 2.675f
    // is stored slightly below 2.675 yet has to give 2.68, so rounding goes by its short decimal
    // form. -0.001 rounds to 0 and loses its sign. An unfinished "{x" is kept as text.
    const std::pair<std::string, std::string> cases[] = {
        {Format("{1}{0} {{0}} {2} {x", "a", 1.5f), "1.5a {0} {2} {x"},
        {Format("{0:D2}:{1:D2} {2:D4}", 3, 125, -7), "03:125 -0007"},
        {Format("{0:#,##0} {1:#,##0} {2:#,##0}", 0, 999, -1234567), "0 999 -1,234,567"},
        {Format("{0:0.##} {1:0.##} {2:0.##} {3:0.##}", 2.675f, 3.0f, 0.5, -0.001), "2.68 3 0.5 0"},
        {Format("{0:F1} {1:f2} {2:x2}", 99.96f, 2, 10), "100.0 2.00 0a"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Text, ParsesWholeNumbersOnlyAndCountsCharacters) {
    EXPECT_EQ(ParseInt(" +12 "), 12);
    EXPECT_EQ(ParseInt("12a"), std::nullopt);
    EXPECT_EQ(ParseInt("2147483648"), std::nullopt);
    EXPECT_EQ(ParseFloat("1,5"), std::nullopt);
    // Characters are code points, not bytes: these three take 1, 3 and 4 bytes in UTF-8.
    EXPECT_EQ(CountCharacters("aあ😀"), 3);
    // A sequence cut short becomes the replacement character.
    EXPECT_EQ(ToCharacters("a\xe3"), U"a\ufffd");
}

TEST(Text, LosesTheWhiteSpaceItBeginsWithOfAnyScriptAndKeepsTheRest) {
    // A lone \xe3 is the first byte of U+3000 in UTF-8, so trimming byte by byte would wrongly
    // remove it.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\u3000\u3000Wren", "Wren"}, {" \t\u00a0Wren  ", "Wren  "}, {"Wren\u3000", "Wren\u3000"},
        {"\u3000 \u2003", ""},        {"\xe3 Wren", "\xe3 Wren"},    {"", ""},
    };
    for (const auto& [text, kept] : cases) EXPECT_EQ(TrimLeadingWhiteSpace(text), kept) << text;
}

TEST(Hash, MatchesThePublishedValues) {
    // These are the 32-bit FNV-1a value and the usual CRC-32 check value; ids or checksums stored
    // elsewhere would stop matching if either function changed.
    EXPECT_EQ(static_cast<uint32_t>(StringHash("foobar")), 0xbf9cf968);
    EXPECT_EQ(Crc32("123456789"), 0xcbf43926);
}

TEST(Random, IsFixedByItsSeedAndLeavesOutAnIntegerRangesTopButNotAFloatRangesTop) {
    Random random(0);
    EXPECT_EQ(random.Next(), 0xe220a839);
    std::set<int> drawn;
    // The top, 2, is left out. With a fixed seed the hundred draws are the same in each run, so
    // this cannot fail by chance.
    for (int i = 0; i < 100; ++i) drawn.insert(random.Range(-1, 2));
    EXPECT_THAT(drawn, testing::ElementsAre(-1, 0, 1));

    // The first draw of this seed is the highest that a float range tells apart.
    constexpr uint64_t TOPMOST_SEED = 12412405;
    EXPECT_EQ(Random(TOPMOST_SEED).Range(2.0f, 5.0f), 5.0f);
    EXPECT_LT(Random(TOPMOST_SEED + 1).Range(2.0f, 5.0f), 5.0f);
}

TEST(Random, TheGamesGeneratorStartsAgainWithEachGame) {
    const uint32_t first = Random::Shared().Next();
    // A second draw moves the generator on, so that only a restart can bring the first value back.
    Random::Shared().Next();
    TearDownSingletons();
    EXPECT_EQ(Random::Shared().Next(), first) << "a game started after another in one process draws what it drew";
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    const TemporaryFolder folder;
    ASSERT_TRUE(WriteFile(folder.GetPath() / "a/b", "data"));
    // The target is a folder, so the write fails. The single entry counted below is that folder:
    // no temporary file stays beside it.
    EXPECT_FALSE(WriteFile(folder.GetPath() / "a", "a folder is in the way"));
    EXPECT_EQ(ReadFile(folder.GetPath() / "a/b"), "data");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.GetPath()), {}), 1);
}

TEST(Files, APrivateFolderIsMadeForItsOwnerAloneAndOneOfItsOwnThatOthersMayOpenIsNarrowed) {
    namespace fs = std::filesystem;
    // Includes the set-id and sticky bits. A path that cannot be read gives 0, which none of the
    // expectations accept.
    const auto mode = [](const fs::path& path) {
        struct stat status{};
        return stat(path.c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
    };
    const TemporaryFolder folder;
    // With the usual mask, under which a folder is made open to all.
    const struct Masked {
        // The mask belongs to the whole process, so the destructor puts it back even when an
        // assertion leaves the test early.
        mode_t was = umask(022);
        ~Masked() { umask(was); }
    } masked;
    MakePrivateFolder(folder.GetPath() / "above/private");
    // The missing parent is made private as well, not just the folder asked for.
    EXPECT_EQ(mode(folder.GetPath() / "above"), 0700u);
    EXPECT_EQ(mode(folder.GetPath() / "above/private"), 0700u);

    // One that an earlier version made open keeps its other bits; the folders above it are the user's to decide on.
    fs::permissions(folder.GetPath() / "above", fs::perms::all);
    ASSERT_EQ(chmod((folder.GetPath() / "above/private").c_str(), 02775), 0);
    MakePrivateFolder(folder.GetPath() / "above/private");
    // 02775 loses the bits of group and others and keeps set-group-id: 02700.
    EXPECT_EQ(mode(folder.GetPath() / "above/private"), 02700u);
    EXPECT_EQ(mode(folder.GetPath() / "above"), 0777u);

    // Another user's, which the administrator may use, stays as its owner made it.
    if (geteuid() == 0) {
        // Giving a folder away needs root, so this part runs for root alone.
        const fs::path theirs = folder.GetPath() / "theirs";
        ASSERT_EQ(mkdir(theirs.c_str(), 0755), 0);
        ASSERT_EQ(chown(theirs.c_str(), 65534, 65534), 0);
        MakePrivateFolder(theirs);
        EXPECT_EQ(mode(theirs), 0755u);
    }
    ASSERT_TRUE(WriteFile(folder.GetPath() / "a-file", ""));
    EXPECT_THROW(MakePrivateFolder(folder.GetPath() / "a-file"), fs::filesystem_error);
    EXPECT_THROW(MakePrivateFolder(folder.GetPath() / "a-file/below"), fs::filesystem_error);
}

TEST(ClientSettings, ABadOverlayIsNamedWithoutItsValueAndChangesNothing) {
    ClientSettings settings;
    const auto overlay = [&](const char* text) { settings.Overlay(Json::Parse(text).value(), "my.json"); };
    overlay(R"({"network": {"ca_file": "first"}})");
    // ca_file comes before the misspelt key and is fine by itself, yet "second" must not be
    // stored. The message gives the path network.kye but not its value, which may be private.
    EXPECT_THAT([&] { overlay(R"({"network": {"ca_file": "second", "kye": "secret"}})"); },
                testing::ThrowsMessage<SettingsError>(testing::StrEq("my.json: there is no setting network.kye")));
    EXPECT_THROW(overlay(R"({"network": {"ca_file": 1}})"), SettingsError);
    EXPECT_EQ(settings.Text("network.ca_file"), "first");
}

} // namespace
