#include <gtest/gtest.h>

#include <cmath>

#include "app/AppMenuConst.h"
#include "battle/team/AppTeamManager.h"
#include "framework/util/vqRandom.h"
#include "menus/championship/AppChampionshipBattleSettingData.h"
#include "storage/AppLocalSetting.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/ChampionshipRows.h"
#include "support/FightTest.h"
#include "support/FloatingPad.h"

// The championship's first section as a new player meets it: a player who knows only to walk at the rival, press the
// attack button over and over and jump back when knocked off wins it, with the keys and not the HUD's Auto.

namespace {

using r0 = AppCharacterBase::r0;

constexpr int WARM_UP_BOUT = 1;
constexpr int KAIRO = 2;

class FirstFight : public FightTest, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        FightTest::SetUp();
        AppLocalSetting::SetAutoMode(false);
    }

    /// The section's own rules and computer team, as its lobby sets them.
    void SetUpWarmUpBout(int seed) {
        auto section = AppLocalDbUtil::QueryData<AppDbTable::AppMasterChampionshipData>(WARM_UP_BOUT);
        ASSERT_TRUE(section);
        const auto& teams = section->GetBattleSettingData();
        ASSERT_TRUE(teams);
        ASSERT_FALSE(teams->m_tag_data_list.empty());
        ASSERT_EQ(teams->m_tag_data_list[0].m_cpu_data_list.size(), 1u);
        const auto& rival = teams->m_tag_data_list[0].m_cpu_data_list[0];

        setting.m_StageID = section->stage_id;
        setting.m_Time = float(AppMenuConst::BATTLE_SINGLE_TIME_LIST[size_t(section->limit_time_type - 1)]);
        setting.m_RandomSeed = seed;
        vqRandom::vqEngineGenerator::Initialize(seed);
        Team(setting, 0, {.chara_1 = KAIRO, .stock = section->stock_num});
        Team(setting, 1,
             {.chara_1 = rival.m_cpu_id,
              .stock = section->stock_num,
              .cpu = true,
              .level = static_cast<AppCpu::eLevel>(rival.m_cpu_mode)});
        stock = section->stock_num;
    }

    /// One frame of a player who walks at the rival and mashes the attack button once there. A new player sees and
    /// reacts a few times a second, not every frame.
    void PlayAFrame(int frame) {
        const auto me = Fighter(0);
        const auto rival = Fighter(1);
        if (!me || !rival || frame % REACTION_FRAMES != 0) return;
        const Vector3 at = me->GetLocalPosition();
        const float toward = rival->GetLocalPosition().x - at.x;
        const bool off_the_floor = std::abs(at.x) > FLOOR_END || at.y < -0.5f;
        if (off_the_floor) {
            pad.Push({at.x > 0 ? -1.0f : 1.0f, 0});
            Press("ButtonJ");
        } else if (std::abs(toward) > REACH) {
            pad.Push({toward > 0 ? 1.0f : -1.0f, 0});
        } else if (me->GetCharacterDir().x * toward < 0) {
            // Turned away: a nudge toward the rival turns the fighter to it.
            pad.Push({toward > 0 ? 0.3f : -0.3f, 0});
        } else {
            pad.Release();
            Press("ButtonA");
        }
    }

    /// A button that the HUD shows now; while the fighter is off the field it shows none.
    void Press(std::string_view button) {
        const Ref<SceneObject> shown = Driver::Find(button);
        if (!shown || !shown->IsActiveInHierarchy()) return;
        driver.Down(Driver::GetCenter(shown), BUTTON_FINGER);
        driver.Up(BUTTON_FINGER);
    }

    static constexpr int PAD_FINGER = 0;
    static constexpr int BUTTON_FINGER = 1;
    static constexpr float REACH = 1.8f;
    static constexpr float FLOOR_END = 15;
    static constexpr int REACTION_FRAMES = 8;

    int stock = 0;
    FloatingPad pad{driver, PAD_FINGER};
};

TEST_P(FirstFight, APlayerWhoWalksInAndMashesAttackWinsTheWarmUpBout) {
    SetUpWarmUpBout(GetParam());
    EnterBattle();
    WaitForFight();
    for (int frame = 0; AppBattleManager::GetPhase() == ePhase::Main; ++frame) {
        PlayAFrame(frame);
        Step();
    }
    pad.Release();
    const auto teams = AppBattleManager::GetTeamManager();
    const int mine = teams->GetTeamStock(0);
    const int theirs = teams->GetTeamStock(1);
    EXPECT_TRUE(mine > theirs || (mine == theirs && teams->GetTeamScore(0) > teams->GetTeamScore(1)))
        << "stocks " << mine << " to " << theirs << ", scores " << teams->GetTeamScore(0) << " to "
        << teams->GetTeamScore(1);
    WaitForRoom(eRoomId::Result);
    AppBattleManager::SetPhase(ePhase::ToMenu);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstFight, testing::Range(1, 6));

} // namespace
