#include <gtest/gtest.h>

#include <string>

#include "battle/cpu/AppCPUController.h"
#include "battle/team/AppTeamManager.h"
#include "framework/util/vqRandom.h"
#include "storage/AppLocalSetting.h"
#include "support/FightTest.h"

// Each of the eight fights by its own rule table, at every level: against a rival who only stands there it closes in,
// hits, and brings out its special once the gauge allows.

namespace {

using AppCpu::eLevel;
using eActionCount = AppTeamManager::eActionCount;

/// Kairo, standing idle.
constexpr int PUNCHBAG = 2;
constexpr float FIGHT_SECONDS = 40;

struct Fighter8 {
    const char* name;
    int chara;
};

/// What a computer opponent did in one fight.
struct Record {
    std::string table;
    int64_t specials = 0;
    int64_t hits = 0;
};

class CpuStyleTest : public FightTest, public testing::WithParamInterface<Fighter8> {
protected:
    void SetUp() override {
        FightTest::SetUp();
        AppLocalSetting::SetAutoMode(false);
    }

    /// The fighter at a level against an idle rival on the plaza, until time up or the rival is out of stock.
    Record Fight(eLevel level) {
        setting.Clear();
        setting.m_StageID = 101;
        setting.m_Time = FIGHT_SECONDS;
        setting.m_RandomSeed = 1;
        setting.m_IsUseSuddenDeath = false;
        setting.m_ItemRateType = AppDataConst::eItemRule::None;
        vqRandom::vqEngineGenerator::Initialize(1);
        Team(setting, 0, {.chara_1 = PUNCHBAG, .stock = 5});
        Team(setting, 1, {.chara_1 = GetParam().chara, .cpu = true, .level = level});
        EnterBattle();
        WaitForFight();

        Record record;
        record.table = AppBattleManager::GetCpu(1)->GetCpuParamList()->GetDataList()->GetName();
        while (AppBattleManager::GetPhase() == ePhase::Main) Step();
        record.specials = Count(eActionCount::AtkSpecAct) + Count(eActionCount::AtkSpec_AirAct);
        record.hits = Count(eActionCount::AtkNormalHit) + Count(eActionCount::AtkNormal_AirHit) +
                      Count(eActionCount::AtkHardHit) + Count(eActionCount::AtkHard_AirHit) +
                      Count(eActionCount::AtkSpecHit) + Count(eActionCount::AtkSpec_AirHit);
        WaitForRoom(eRoomId::Result);
        AppBattleManager::SetPhase(ePhase::ToMenu);
        return record;
    }

    static int64_t Count(eActionCount type) {
        const auto teams = AppBattleManager::GetTeamManager();
        return teams->GetActionCountList(1, 0, type) + teams->GetActionCountList(1, 1, type);
    }
};

TEST_P(CpuStyleTest, FightsByItsOwnTableAndBringsOutItsSpecialAtEveryLevel) {
    const std::string own = std::string("CPU_") + GetParam().name;
    const Record gentlest = Fight(eLevel::VeryEasy);
    const Record normal = Fight(eLevel::Normal);
    const Record hardest = Fight(eLevel::VeryHard);
    for (const auto& [level, record] : {std::pair{"very easy", gentlest}, {"normal", normal}, {"very hard", hardest}}) {
        SCOPED_TRACE(level);
        EXPECT_EQ(record.table, own);
        EXPECT_GT(record.hits, 0) << "it never hit the idle rival";
        EXPECT_GT(record.specials, 0) << "it never brought out its special";
    }
}

INSTANTIATE_TEST_SUITE_P(Roster, CpuStyleTest,
                         testing::Values(Fighter8{"kairo", 2}, Fighter8{"suri", 6}, Fighter8{"zephi", 10},
                                         Fighter8{"bolder", 28}, Fighter8{"maren", 31}, Fighter8{"pixa", 52},
                                         Fighter8{"torvo", 58}, Fighter8{"lumi", 61}),
                         [](const testing::TestParamInfo<Fighter8>& info) { return std::string(info.param.name); });

} // namespace
