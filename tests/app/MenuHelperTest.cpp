/*
 * Tests the helpers that menus use to turn data into text and order: dates against the server's
 * clock, time windows, sizes, typed text, character sorting, opening hours and team members. Most
 * tests put inputs and expected results side by side in a table and concentrate on the edges,
 * where rounding, limits and unreadable input decide the outcome. Where a helper needs texts or
 * master data, the test first stores small tables in the local database.
 */
#include "app/AppMenuHelper.h"
#include "app/menu/AppMenuStatusInfo.h"
#include "net/realtime/AppNetContainer.h"
#include "storage/db/AppLocalDbManager.h"
#include "storage/master/AppMasterWorksDataHelper.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"

using namespace AppMenuHelper;

namespace {

DateTime At(std::string_view text) {
    return DateTime::Parse(text).value();
}

void Store(std::string_view table, std::string_view rows) {
    AppLocalDb::AppLocalDbManager::GetInstance().ImportJsonData(table, *Json::Parse(rows));
}

} // namespace

TEST(MenuHelper, DatesReadAgainstTheServersClock) {
    Store("localize",
          R"([{"id": 3413, "txt": "in "}, {"id": 3414, "txt": "d"}, {"id": 2322, "txt": "h"}, {"id": 3416, "txt": "m"},
                          {"id": 1430, "txt": "d ago"}, {"id": 1437, "txt": "+"}, {"id": 1432, "txt": "m ago"}])");
    // The helpers read this moment as 12:00 on the same day, nine hours later, and all the
    // expected texts below count from there.
    AppNetContainer::GetInstance().SetSnapshotServerTime(At("2030-04-01 03:00:00").Ticks());

    // Only the largest unit is shown, rounded down: 47:59:59 left is "in 1d" and 23:59:59 is "in
    // 23h". A rest time already past stays at 0m, as does a login in the future. Logins are
    // counted in days up to 29, then shown as "30+". Unreadable text, or a date without a time for
    // GetDateText, results in an empty string.
    const std::pair<std::string, std::string> cases[] = {
        {GetDateText("2030-04-01 00:00:00"), "2030/04/01"},
        {GetDateText("2030-04-01"), ""},
        {GetEndDateText("2030-04-02 09:05:00"), "4/2 09:05 まで"},
        {GetEndDateText("2030-04-01 12:00:00"), ""},
        {GetRestTimeText("2030-04-03 11:59:59"), "in 1d"},
        {GetRestTimeText("2030-04-02 11:59:59"), "in 23h"},
        {GetRestTimeText("2030-04-01 12:59:59"), "in 59m"},
        {GetRestTimeText("2030-03-30 09:30:00"), "in 0m"},
        {GetRestTimeText("soon"), ""},
        {GetLoginTimeText("2030-03-02 12:00:01"), "29d ago"},
        {GetLoginTimeText("2029-03-02 12:00:00"), "30+"},
        {GetLoginTimeText("2030-04-01 12:10:00"), "0m ago"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);

    // At the very moment of the limit the two overloads differ: the text counts as over, the
    // DateTime does not.
    EXPECT_TRUE(IsTimeLimitOver("2030-04-01 12:00:00"));
    EXPECT_FALSE(IsTimeLimitOver(At("2030-04-01 12:00:00")));
}

TEST(MenuHelper, AWindowLiesStrictlyBetweenItsBounds) {
    constexpr char START[] = "2030-04-01 00:00:00";
    constexpr char END[] = "2030-04-03 00:00:00";
    const int both = ToInt(AppDataConst::eStartEndDateType::StartEndDate);

    EXPECT_FALSE(IsWithinTheDeadline(START, END, At(START), both));
    EXPECT_TRUE(IsWithinTheDeadline(START, END, At("2030-04-01 00:00:01"), both));
    EXPECT_FALSE(IsWithinTheDeadline(START, END, At(END), both));
    // With both bounds demanded, an empty one closes the window; with None, the next line, the
    // texts do not matter at all.
    EXPECT_FALSE(IsWithinTheDeadline(START, "", At("2030-04-02 00:00:00"), both));
    EXPECT_TRUE(IsWithinTheDeadline("", "", At(END), ToInt(AppDataConst::eStartEndDateType::None)));

    constexpr int MONDAY = 1; // As START is.
    // The last day counts in full, up to 23:59:59, and the window closes at midnight.
    EXPECT_TRUE(IsWithinTheDeadline(MONDAY, 2, At("2030-04-02 23:59:59")));
    EXPECT_FALSE(IsWithinTheDeadline(MONDAY, 2, At(END)));
}

TEST(MenuHelper, NumbersSizesAndTypedTexts) {
    constexpr int64_t MEGABYTE = 1 << 20;
    // 128 and 384 bytes are exactly 0.125 and 0.375 KB, and such ties go to the even digit: 0.12
    // and 0.38. The unit is chosen before rounding, hence 1024KB. For typed text the limit counts
    // visible characters before filtering: of the first five, "a" and the accented 3 are dropped,
    // the wide 2 becomes a plain one, and the final 5 is cut off. An emoji and its variation
    // selector count as one.
    const std::pair<std::string, std::string> cases[] = {
        {GetSizeString(0, MEGABYTE), "0KB"},
        {GetSizeString(128, MEGABYTE), "0.12KB"},
        {GetSizeString(384, MEGABYTE), "0.38KB"},
        {GetSizeString(MEGABYTE - 1, MEGABYTE), "1024KB"},
        {GetSizeString(MEGABYTE * 3 / 2, MEGABYTE), "1.5MB"},
        {GetSizeString(MEGABYTE * 5000, MEGABYTE), "5000MB"},
        {NumFormatItem(AppDataConst::eItemKind::JPY, 1'234'567), "\\1,234,567"},
        {RemoveNonNumberText("1a２3\u030145", 5), "124"},
        {ConvertEmojiToSymbol("あ😀\ufe0fb😀", 3), "あ*b"},
        {BattleRoomIDToString(42), "00042"},
        {BattleRoomIDToString(-1), ""},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(MenuHelper, SortingSurvivesExtremeValuesAndUnknownWorks) {
    Store("works", R"([{"id": 1, "priority": 20}, {"id": 2, "priority": 10}])");
    AppMasterWorksDataHelper::RegistAll();
    CharacterList list;
    const auto add = [&](int id, int works_id, int attack) {
        AppDbTable::AppMasterCharaData master;
        master.id = id;
        master.works_id = works_id;
        list.push_back(Make<AppDbTable::AppUserCharaData>());
        list.back()->chara_id = id;
        list.back()->m_btl_attack = attack;
        list.back()->CacheCharaMaster(master);
    };
    add(1, 1, 5);
    // There is no works row 99, so this character has no priority to sort by.
    add(2, 99, 5);
    add(3, 2, 5);
    add(4, 1, 5);
    // With the two extreme values a comparison by subtraction would overflow: 5 minus the smallest
    // int does not fit in an int.
    add(5, 1, std::numeric_limits<int>::min());
    add(6, 1, std::numeric_limits<int>::max());

    // The list is sorted in place, so each call starts from the order the previous one left
    // behind.
    const auto sorted = [&](AppMenuConst::eSortType direction, AppMenuConst::eConditionType condition) {
        SortCharacterDataList(list, direction, condition);
        std::string ids;
        for (const auto& chara : list) ids += std::to_string(chara->chara_id);
        return ids;
    };
    using enum AppMenuConst::eSortType;
    using enum AppMenuConst::eConditionType;
    EXPECT_EQ(sorted(Up, Rare), "123456");
    // Characters 1 to 4 tie on attack. The lower works priority goes first (3 with 10), then 4
    // before 1 at 20 by descending id, and the unknown works last. Sorting down swaps 5 and 6 but
    // leaves the order within the tie alone.
    EXPECT_EQ(sorted(Up, Attack), "534126");
    EXPECT_EQ(sorted(Down, Attack), "634125");
    EXPECT_EQ(sorted(Down, Works), "365412");
}

TEST(MenuStatusInfo, OpeningHoursMayRunPastMidnight) {
    AppMenuStatusInfo::stDurationTimeCheckInfo hours;
    // Ranges are separated by commas, and an entry that cannot be read is skipped without losing
    // the others. An end of 26:00 means 02:00 after midnight, so 02:00:00 is still open. The end
    // second itself belongs to the range.
    hours.CreateDurationList("12:00;13:00,nothing,19:00;26:00");
    const std::pair<std::string, bool> cases[] = {{"11:59:59", false}, {"13:00:00", true}, {"13:00:01", false},
                                                  {"23:30:00", true},  {"02:00:00", true}, {"02:00:01", false}};
    for (const auto& [time, is_open] : cases) EXPECT_EQ(hours.IsOpen(At("2030-04-01 " + time)), is_open) << time;

    // The unreadable start hour does not discard this range; it behaves as if it began at 0:00,
    // and so covers 05:00, which the first range does not.
    hours.CreateDurationList("12:00;13:00,x:00;26:00");
    EXPECT_TRUE(hours.IsOpen(At("2030-04-01 05:00:00")));
}

TEST(MenuStatusInfo, ALobbyRefusesAMemberOutsideTheTeam) {
    AppMenuStatusInfo::stTeamLobbyInfo team;
    // 2 is the first index past the team, since 1 is accepted below. Both overloads must refuse
    // the bad indices.
    for (const int index : {-1, 2, std::numeric_limits<int>::min()}) {
        EXPECT_FALSE(team.SetMember(index, 1, 1, 0, 0));
        EXPECT_FALSE(team.SetMember(index, {}));
    }
    EXPECT_TRUE(team.SetMember(1, 7, 3, 0, 0));
    EXPECT_EQ(team.member_list[1].character_id, 7);
}
