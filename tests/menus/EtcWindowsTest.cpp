// The More menu's windows that read their contents from texts.

#include <gtest/gtest.h>

#include "menus/home/etc/AppEtcMenuWindow.h"

namespace {

using Row = AppEtcMenuWindowItem::stSettingInfo;

// Turns the parsed rows into title and detail pairs, so that one comparison checks their number,
// order and text.
std::vector<std::pair<std::string, std::string>> Sections(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> sections;
    for (const Row& row : AppEtcMenuWindowItem::ParseSections(text)) sections.emplace_back(row.title, row.detail);
    return sections;
}

TEST(EtcLicenceText, EachHeadIsARowWithItsDetailOrNoneAndOneTrailingNewlineGoes) {
    using Expected = std::vector<std::pair<std::string, std::string>>;
    // Alpha's text ends in two newlines and loses one. The head between Beta and Gamma has neither
    // title nor detail, so it gives no row.
    EXPECT_EQ(Sections("[head]Alpha\n[detail]Text one\n\n[head]Beta\n[head][detail][head]Gamma[detail]Text three"),
              (Expected{{"Alpha", "Text one\n"}, {"Beta", ""}, {"Gamma", "Text three"}}));
    EXPECT_TRUE(Sections("").empty());
    EXPECT_TRUE(Sections("[head][head]").empty());
    EXPECT_EQ(Sections("no marks at all"), (Expected{{"no marks at all", ""}}));
}

} // namespace
