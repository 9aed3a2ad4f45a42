/*
 * Checks the settings file from both sides: files made byte by byte are loaded into
 * AppLocalSetting, and edits made through AppLocalDataContainer are saved and read back as bytes.
 * Both classes work on the same settings, so a value set through either goes out with the same
 * save.
 */
#include <gtest/gtest.h>

#include "base/Files.h"
#include "storage/AppLocalDataContainer.h"
#include "storage/AppLocalSetting.h"

namespace {

TEST(LocalSetting, AFileOfAnyLengthGivesWhatItReaches) {
    Bytes file(200, 0);
    file[4] = 33;    // Music volume
    file[5] = 101;   // Effect volume, out of range
    file[8] = 102;   // Single stage
    file[12] = 3;    // Single rule
    file[56] = 2;    // Room size
    // The word has its lowest byte first, so 0x20 in its fourth byte reads as 0x20000000.
    file[99] = 0x20; // The top of the last sort word

    struct Case {
        size_t length;
        int music, stage, rule, room_size, sort;
    };
    // With 12 bytes the file reaches the stage at 8 but not the rule at 12, which keeps its
    // default of 1.
    for (const Case& c :
         {Case{0, 80, 0, 1, 4, 0x40000000}, Case{12, 33, 102, 1, 4, 0x40000000}, Case{56, 33, 102, 3, 0, 0x40000000},
          Case{100, 33, 102, 3, 2, 0x20000000}, Case{200, 33, 102, 3, 2, 0x20000000}}) {
        SCOPED_TRACE(c.length);
        ASSERT_TRUE(WriteFile(AppLocalSetting::GetLocalSettingPath(), file.substr(0, c.length)));
        AppLocalSetting::GetInstance().LoadLocalSetting();

        EXPECT_EQ(AppLocalSetting::GetBgmVolume(), c.music);
        // The 101 is refused, so 80 stands even where the file holds that byte.
        EXPECT_EQ(AppLocalSetting::GetSeVolume(), 80);
        EXPECT_EQ(AppLocalSetting::GetSingleStageId(), c.stage);
        EXPECT_EQ(AppLocalSetting::GetSingleRule(), c.rule);
        EXPECT_EQ(AppLocalSetting::GetMultiBattleMemberNum(), c.room_size);
        EXPECT_EQ(AppLocalSetting::GetSortFilterTagSupportCard(), c.sort);
        // Loading also writes the file back with 100 bytes, whether it was shorter or longer.
        EXPECT_EQ(ReadFile(AppLocalSetting::GetLocalSettingPath())->size(), 100u);
    }
}

TEST(LocalSetting, EditsReachTheFileOnlyWhenSaved) {
    AppLocalSetting::CreateInstance();
    AppLocalDataContainer& edits = AppLocalDataContainer::GetInstance();
    edits.LoadData();
    edits.SaveData();
    edits.SetSeMuteFlag(true);
    edits.SetPerformanceType(1);
    // Neither a save without changes nor changes without a save may create the file.
    EXPECT_FALSE(ReadFile(AppLocalSetting::GetLocalSettingPath()));

    AppLocalSetting::SetSingleCharaId(2, 1, -1);
    edits.SaveData();
    const Bytes file = ReadFile(AppLocalSetting::GetLocalSettingPath()).value();
    EXPECT_EQ(file.substr(0, 2), "\xa2\x0b");
    // This is -1 as a signed 32-bit number.
    EXPECT_EQ(file.substr(36, 4), "\xff\xff\xff\xff");

    // A new instance has to read the file, so the values below cannot come from memory.
    AppLocalSetting::DeleteInstance();
    AppLocalSetting::CreateInstance();
    EXPECT_TRUE(AppLocalSetting::GetSoundMute(AppLocalSetting::eSound::Se));
    EXPECT_EQ(AppLocalSetting::GetSingleCharaId21(), -1);
}

} // namespace
