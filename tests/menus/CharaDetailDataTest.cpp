/*
 * Builds detail records from a master row and from a user's row and compares what the two kinds
 * hold. The constructor fills the tables before a test queries them, with character 7 complete and
 * character 8 bare. The second test also alters the source row after the copy and disposes the
 * record, which must then read like one made from null.
 */
#include "menus/character/AppCharaDetailData.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/CharacterRows.h"
#include "storage/rows/UserRows.h"
#include "support/TestTables.h"

using namespace AppDbTable;

namespace {

class CharaDetailData : public testing::Test {
protected:
    CharaDetailData() {
        InstallMasterTables();
        // In 0b101 bits 0 and 2 are set and bit 1 is clear; the owned character's test expects
        // Step and AttackSp on and AttackHard off.
        PutRows(std::vector<CharaRecord>{{.id = 7, .works_id = 3, .avail_level_max = 30, .btl_init_abl_flg = 0b101},
                                         {.id = 8}});
        // The level 5 row is there to be passed over: picking it would give 300 instead of 120.
        // Character 8 has no row, so its attack must come out as 0.
        PutRows(
            std::vector<CharaParamRecord>{{.id = 1, .chara_id = 7, .level = 1, .btl_attack = 120, .btl_defence = 90},
                                          {.id = 2, .chara_id = 7, .level = 5, .btl_attack = 300}});
    }

    static std::shared_ptr<AppMasterCharaData> Master(int id) {
        return AppLocalDbUtil::QueryData<AppMasterCharaData>(id);
    }
};

TEST_F(CharaDetailData, AShownCharacterHasTheBattleValuesOfItsFirstLevel) {
    const auto shown = Make<AppCharaDetailData>(Master(7).get());
    EXPECT_EQ(shown->master_id, 7);
    EXPECT_EQ(shown->works_id, 3);
    EXPECT_EQ(shown->m_btl_attack, 120);
    EXPECT_EQ(shown->m_btl_defence, 90);
    EXPECT_EQ(shown->id, 0);
    EXPECT_EQ(shown->GetCharaMaster(), nullptr) << "only an owned one keeps a copy";

    EXPECT_EQ(Make<AppCharaDetailData>(Master(8).get())->m_btl_attack, 0) << "without a first level";
}

TEST_F(CharaDetailData, AnOwnedCharacterKeepsItsOwnCopyAndReadsAsEmptyOnceDisposed) {
    const auto owned = Make<AppUserCharaData>();
    owned->id = 41;
    owned->chara_id = 7;
    owned->level = 30;
    owned->insert_date = "2026-01-02 03:04:05";
    // Neither 120 nor 300, so a 999 in the record must come from the user's row.
    owned->m_btl_attack = 999;

    const auto record = Make<AppCharaDetailData>(owned.get());
    owned->GetCharaMaster()->works_id = 12; // The row changes later; the record does not.
    EXPECT_EQ(record->GetCharaMaster()->works_id, 3);
    EXPECT_EQ(record->m_btl_attack, 999);
    EXPECT_EQ(record->avail_level_max, 30);
    EXPECT_TRUE(record->IsEnableInitFlag(AppDataConst::eAbleEnableFlg::Step));
    EXPECT_FALSE(record->IsEnableInitFlag(AppDataConst::eAbleEnableFlg::AttackHard));
    EXPECT_TRUE(record->IsEnableInitFlag(AppDataConst::eAbleEnableFlg::AttackSp));

    record->Dispose();
    const auto none = Make<AppCharaDetailData>(static_cast<AppUserCharaData*>(nullptr));
    for (const auto& each : {record, none}) {
        EXPECT_EQ(each->id, 0);
        EXPECT_EQ(each->master_id, 0);
        EXPECT_EQ(each->m_btl_attack, 0);
        EXPECT_EQ(each->insert_date, "");
        EXPECT_EQ(each->GetCharaMaster(), nullptr);
    }
}

} // namespace
