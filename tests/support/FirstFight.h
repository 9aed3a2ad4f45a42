#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/AppMenuConst.h"
#include "battle/team/AppTeamManager.h"
#include "framework/util/vqRandom.h"
#include "menus/championship/AppChampionshipBattleSettingData.h"
#include "storage/AppLocalSetting.h"
#include "storage/db/AppLocalDbUtil.h"
#include "storage/rows/ChampionshipRows.h"
#include "support/FightTest.h"
#include "support/Roster.h"

/// A battle of the championship's first section as a new player meets it, with Kairo and without the HUD's Auto: the
/// section's stage, clock, stocks and computer teams as its lobby sets them. And the player a new one is: one who
/// knows only to walk at the nearest rival, press attack over and over once there, and jump back when knocked off.
/// Such a player sees and reacts a few times a second, not every frame; how its hands press is the test's.
class FirstFightTest : public FightTest {
protected:
    /// The sections, by their rows in the championship table.
    static constexpr int WARM_UP_BOUT = 1;
    static constexpr int TWO_ON_ONE = 2;

    /// What the player means to do, from one look at the fight to the next.
    struct stIntent {
        float walk = 0; ///< -1 left, 1 right; a nudge of less than 1 only turns.
        bool attack = false;
        bool jump = false;
    };

    static constexpr int REACTION_FRAMES = 8;

    void SetUp() override {
        FightTest::SetUp();
        AppLocalSetting::SetAutoMode(false);
    }

    /// The section's own rules and computer teams.
    void SetUpSection(int section_id, int seed) {
        const auto section = AppLocalDbUtil::QueryData<AppDbTable::AppMasterChampionshipData>(section_id);
        ASSERT_TRUE(section);
        const auto& teams = section->GetBattleSettingData();
        ASSERT_TRUE(teams);

        setting.m_StageID = section->stage_id;
        setting.m_Time = float(AppMenuConst::BATTLE_SINGLE_TIME_LIST[size_t(section->limit_time_type - 1)]);
        setting.m_RandomSeed = seed;
        vqRandom::vqEngineGenerator::Initialize(seed);
        Team(setting, 0, {.chara_1 = Roster::KAIRO, .stock = section->stock_num});
        int team = 1;
        for (const auto& tag : teams->m_tag_data_list) {
            if (tag.m_cpu_data_list.empty()) continue;
            const auto& rival = tag.m_cpu_data_list[0];
            Team(setting, team++,
                 {.chara_1 = rival.m_cpu_id,
                  .stock = section->stock_num,
                  .cpu = true,
                  .level = static_cast<AppCpu::eLevel>(rival.m_cpu_mode)});
        }
        rivals = team - 1;
        ASSERT_GE(rivals, 1);
    }

    /// One look at the fight.
    stIntent Decide() const {
        const auto me = Fighter(0);
        const auto rival = NearestRival();
        if (!me || !rival) return {};
        const Vector3 at = me->GetLocalPosition();
        const float toward = rival->GetLocalPosition().x - at.x;
        const bool off_the_floor = std::abs(at.x) > FLOOR_END || at.y < -0.5f;
        if (off_the_floor) return {.walk = at.x > 0 ? -1.0f : 1.0f, .jump = true};
        if (std::abs(toward) > REACH) return {.walk = toward > 0 ? 1.0f : -1.0f};
        // Turned away: a nudge toward the rival turns the fighter to it.
        if (me->GetCharacterDir().x * toward < 0) return {.walk = toward > 0 ? TURN : -TURN};
        return {.attack = true};
    }

    /// Plays the fight to its end, `play` reacting every few frames and `step` stepping a frame.
    template <typename Play, typename StepFrame>
    void PlayToTheEnd(Play play, StepFrame step) {
        for (int frame = 0; AppBattleManager::GetPhase() == ePhase::Main; ++frame) {
            if (frame % REACTION_FRAMES == 0) play(Decide());
            step();
        }
    }

    /// Whether the player's team came out ahead of every rival: more stocks, or as many and the better score.
    std::string Outcome(bool& won) const {
        const auto teams = AppBattleManager::GetTeamManager();
        std::string told = "stocks " + std::to_string(teams->GetTeamStock(0));
        won = true;
        for (int team = 1; team <= rivals; ++team) {
            const int mine = teams->GetTeamStock(0);
            const int theirs = teams->GetTeamStock(team);
            won = won && (mine > theirs || (mine == theirs && teams->GetTeamScore(0) > teams->GetTeamScore(team)));
            told += " to " + std::to_string(theirs);
        }
        return told + ", score " + std::to_string(teams->GetTeamScore(0));
    }

    static constexpr float REACH = 1.8f;
    static constexpr float FLOOR_END = 15;
    static constexpr float TURN = 0.3f;

    int rivals = 0;

private:
    std::shared_ptr<AppCharacterBase> NearestRival() const {
        const auto me = Fighter(0);
        std::shared_ptr<AppCharacterBase> nearest;
        float best = std::numeric_limits<float>::max();
        for (int team = 1; me && team <= rivals; ++team) {
            const auto rival = Fighter(team);
            if (!rival || rival->IsLose()) continue;
            const float distance = std::abs(rival->GetLocalPosition().x - me->GetLocalPosition().x);
            if (distance < best) best = distance, nearest = rival;
        }
        return nearest;
    }
};
