/*
 * Pins down how the schema helpers read loosely typed JSON values, numbered keys and dates, and
 * what they give back for input that does not fit.
 */
#include "schema/AppDataUtil.h"

#include <gtest/gtest.h>

#include <map>

using namespace AppDataUtil;

TEST(AppDataUtil, ValuesAreReadThroughTheirText) {
    const Json reply = *Json::Parse(R"({"text":"12","big":5000000000,"real":1.5,"whole":3.0,"flag":true})");
    EXPECT_EQ(GetIntValue(reply, "text"), 12);
    EXPECT_EQ(GetIntValue(reply, "whole"), 3);
    // 5000000000 is beyond an int, 1.5 is not whole and true is not a number: each reads as 0,
    // just like a missing key.
    for (const char* key : {"big", "real", "flag", "missing"}) EXPECT_EQ(GetIntValue(reply, key), 0) << key;
    EXPECT_EQ(GetLongValue(reply, "big"), 5'000'000'000);
    EXPECT_EQ(GetFloatValue(reply, "real"), 1.5f);
    EXPECT_EQ(GetStringValue(reply, "big"), "5000000000");
    EXPECT_EQ(GetStringValue(reply, "missing"), "");
}

TEST(AppDataUtil, NumberedKeysRoundTrip) {
    Json row;
    SetIntValues(row, "card", std::vector{7, 8, 9}, eRefkeyMode::NoNumFirst);
    EXPECT_EQ(row.Dump(), R"({"card":7,"card2":8,"card3":9})");

    std::vector<int> cards{1};
    // The default mode numbers the first key too: card1 is missing and gives 0. The old content of
    // cards is replaced.
    GetIntValues(cards, row, "card", 3);
    EXPECT_EQ(cards, (std::vector{0, 8, 9}));
    GetIntValueArr(cards, row, "card", 1, eMustExists::True, eRefkeyMode::NoNumFirst);
    EXPECT_EQ(cards, (std::vector{7, 8, 9}));
}

TEST(AppDataUtil, DaysWeeksAndCyclesStartAtTheirOrigin) {
    const DateTime monday_night = GetDateTimeFrom("2024-03-04 03:59:59");
    // One second before four on a Monday still belongs to Sunday's day, and to the week that began
    // on 26 February.
    EXPECT_EQ(GetDayOriginDateTime(4, monday_night).ToString(), "2024-03-03 04:00:00");
    EXPECT_EQ(GetWeekOriginDateTime(4, 1, monday_night).ToString(), "2024-02-26 04:00:00");
    // Cycles also count back from an origin that lies ahead: 7 days before it is 3 March 04:00,
    // still too late, so it takes 14.
    EXPECT_EQ(GetNowOriginDateTime("2024-03-10 04:00:00", 7, "2024-03-02 12:00:00").ToString(), "2024-02-25 04:00:00");
    // Two whole cycles lie between the origin and 15 January 04:00, so 3 January moves on by 14
    // days.
    EXPECT_EQ(GetNowAdjustedDateTime("2024-01-01 04:00:00", 7, "2024-01-03 00:00:00", "2024-01-15 04:00:00").ToString(),
              "2024-01-17 00:00:00");
    EXPECT_EQ(CorrectDatetimeFormat("2024/3/4 5:06"), "2024-03-04 05:06:00");
    EXPECT_EQ(CorrectDatetimeFormat("2024-02-30"), "2024-02-30");
    EXPECT_EQ(ToUnixTimeFrom("soon"), 0);
}

TEST(AppDataUtil, ADateTimeMayHaveAFractionOfItsSecondsToATick) {
    const DateTime second = GetDateTimeFrom("2027-01-02 11:30:45");
    // A tick is a ten-millionth of a second. An eighth digit is cut off, not rounded: .12345678
    // gives 1234567.
    const std::pair<const char*, int64_t> fractions[] = {
        {"2027-01-02 11:30:45.5", 5'000'000},        {"2027-01-02 11:30:45.1234567", 1'234'567},
        {"2027-01-02 11:30:45.12345678", 1'234'567}, {"2027-01-02 11:30:45.0000001", 1},
        {"2027/1/2 11:30:45.25", 2'500'000},
    };
    for (const auto& [text, ticks] : fractions) EXPECT_EQ((GetDateTimeFrom(text) - second).Ticks(), ticks) << text;
    for (const char* text : {"2027-01-02 11:30:45.", "2027-01-02 11:30:45.5s", "2027-01-02 11:30:45,5",
                             "2027-01-02 11:30.5", "2027-01-02.5"}) {
        EXPECT_FALSE(ParseDateTime(text)) << text;
    }
}

TEST(AppDataUtil, ListsDropNullsAndMapsBlankThem) {
    EXPECT_EQ(ConvertFromObjectToJsonData(Json::List{1, nullptr, "a"}).Dump(), R"([1,"a"])");
    EXPECT_EQ(ConvertFromObjectToJsonData(std::map<std::string, Json>{{"a", nullptr}}).Dump(), R"({"a":""})");
    // Unsigned 64-bit numbers are written as text.
    EXPECT_EQ(ConvertFromObjectToJsonData(std::vector<uint64_t>{1}).Dump(), R"(["1"])");
}
