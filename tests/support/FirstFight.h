#pragma once

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "app/menu/AppMenuStatusInfo.h"
#include "battle/stage/AppBattleStageManager.h"
#include "battle/team/AppTeamManager.h"
#include "framework/util/vqRandom.h"
#include "menus/championship/AppMenuChampionshipDataUtility.h"
#include "menus/championship/AppMenuChampionshipHelper.h"
#include "storage/AppLocalSetting.h"
#include "storage/user/AppUserDataHelper.h"
#include "support/FightTest.h"
#include "support/Roster.h"
#include "support/TestTables.h"

/// A battle of the championship's first section as a new player meets it, without the HUD's Auto. And the player a new
/// one is: one who knows only to walk at the nearest rival, press attack over and over once there, and jump back when
/// knocked off. Such a player sees and reacts a few times a second, not every frame; how its hands press is the test's.
class FirstFightTest : public FightTest {
protected:
    /// The sections, by their rows in the championship table.
    static constexpr int WARM_UP_BOUT = 1;
    static constexpr int TWO_ON_ONE = 2;

    /// The card that a new player's decks start with.
    static constexpr int FIRST_CARD = 20001;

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

    /// The section as its lobby sets it up: its rules and computer teams, against the player's team of a new
    /// player's two fighters at level 1, each with a card, as the lobby shows it (the team's attack is the two
    /// fighters' together, twice a computer's who fights alone).
    void SetUpSection(int section_id, int seed) {
        using namespace AppDbTable;
        PutRows(std::vector<UserRecord>{{.id = 1, .player_name = "Wren", .cur_deck_idx = 0}});
        PutRows(std::vector<UserCharaRecord>{{.id = 11, .chara_id = Roster::KAIRO, .level = 1},
                                             {.id = 12, .chara_id = Roster::SURI, .level = 1}});
        PutRows(std::vector<UserSupportCardRecord>{{.id = 21, .support_card_id = FIRST_CARD, .level = 1, .lb_num = 1},
                                                   {.id = 22, .support_card_id = FIRST_CARD, .level = 1, .lb_num = 1}});
        PutRows(std::vector<UserDeckRecord>{{.id = 1, .deck_idx = 0}});
        PutRows(std::vector<UserDeckSetRecord>{
            {.id = 1, .deck_idx = 0, .deck_slot_idx = 0, .user_chara_id = 11, .user_support_card_id1 = 21},
            {.id = 2, .deck_idx = 0, .deck_slot_idx = 1, .user_chara_id = 12, .user_support_card_id1 = 22}});
        AppUserDataHelper::UnloadAll(false);
        AppMenuChampionshipDataUtility::GetInstance().Create();
        AppMenuStatusInfo::Instance().m_championship_info.section_id = section_id;
        AppMenuChampionshipHelper::SetChampionshipMenuStatusInfo();
        AppMenuChampionshipHelper::SetChampionshipBattleSetting();
        // Fought as a training battle, whose result asks no server to settle it.
        setting.m_battle_mode = AppBattleSetting().m_battle_mode;

        setting.m_RandomSeed = seed;
        vqRandom::vqEngineGenerator::Initialize(seed);
        ASSERT_EQ(setting.m_TeamSetting[0].characterId_1, Roster::KAIRO);
        rivals = 0;
        while (rivals + 1 < setting.m_TeamSetting.Length() && setting.m_TeamSetting[rivals + 1].IsUsed()) ++rivals;
        ASSERT_GE(rivals, 1);
    }

    /// The x of the main floor's right end, as far from the middle as its left.
    static float FloorEnd() {
        return AppBattleManager::GetStageManager()->GetStagePointPos(AppStage::ePointType::Ground_Right).x;
    }

    /// One look at the fight.
    stIntent Decide() const {
        const auto me = Fighter(0);
        const auto rival = NearestRival();
        if (!me || !rival) return {};
        const Vector3 at = me->GetLocalPosition();
        const float toward = rival->GetLocalPosition().x - at.x;
        const bool off_the_floor = std::abs(at.x) > FloorEnd() || at.y < -0.5f;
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
