/*
 * Reads a table from CSV text and checks the joined rows, or the SourceError thrown for a mistake.
 * ReadStages writes both files of the "stage" table into a folder that lasts for one call, so no
 * case sees another's rows.
 */
#include "content/Tables.h"

#include <gmock/gmock.h>

#include "base/Files.h"
#include "content/Source.h"
#include "schema/records/GeneralRecords.h"

namespace {

Json::List ReadStages(std::string_view first, std::string_view second = {}) {
    const TemporaryFolder folder;
    EXPECT_TRUE(WriteFile(folder.GetPath() / "stage.csv", first) &&
                WriteFile(folder.GetPath() / "stage/more.csv", second));
    return ReadTableSources(folder.GetPath(), LayoutOf<AppDbTable::StageRecord>());
}

TEST(TableSources, FilesAreJoinedWithTheirOwnDefaults) {
    // The row that starts with * sets 7 as the priority for rows after it that leave the cell out.
    // A quoted cell may span lines, and both a real line break and a written \n end up as one.
    const Json::List rows =
        ReadStages("id,name,priority\r\n# Note\n\n*,,7\n3,\"A, \"\"B\"\"\nC\\nD\"\n", "id,name\n1,First");
    ASSERT_EQ(rows.size(), 2u);
    // Row 0 is id 1 from the second file, which the first file's default of 7 must not reach.
    EXPECT_EQ(rows[0]["priority"], Json(0));
    EXPECT_EQ(rows[1]["priority"], Json(7));
    EXPECT_EQ(rows[1]["name"].AsString(), "A, \"B\"\nC\nD");
}

TEST(TableSources, AMistakeIsReportedWithItsLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"id,nmae\n", "stage.csv:1: \"stage\" has no column \"nmae\""},
        {"id,priority\n1,2\n2,high\n", "stage.csv:3: priority"},
        {"id,name\n1,A, B\n", "stage.csv:2: more cells"},
        {"id,name\n1,\"A\n\n", "stage.csv:2: the quote"},
        {"id,name\n1,A\n1,B\n", "stage.csv:3: id 1 is taken"},
    };
    for (const auto& [source, message] : cases)
        EXPECT_THAT([&] { ReadStages(source); }, testing::ThrowsMessage<SourceError>(testing::HasSubstr(message)));
}

} // namespace
