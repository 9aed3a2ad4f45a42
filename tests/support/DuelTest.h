#pragma once

#include <memory>
#include <set>

#include "battle/control/AppController.h"
#include "battle/core/AppBattleCommand.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "battle/core/AppBattleManager.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/team/AppPlayer.h"
#include "battle/team/AppTeamManager.h"
#include "storage/user/AppUserDataUtil.h"
#include "support/BattleTest.h"
#include "support/Roster.h"

/// Two fighters of the roster on the plaza, a unit apart and facing each other, as the opening leaves them:
/// team 0 attacks, team 1 takes it.
///
///     Face(KAIRO, SURI);
///     attacker->DecideAttack();
///     StepUntilIdle();
class DuelTest : public BattleTest {
protected:
    using r0 = AppCharacterBase::r0;
    using eCommandID = AppBattleCommand::eCommandID;

    static constexpr int KAIRO = Roster::KAIRO;
    static constexpr int TORVO = Roster::TORVO;

    /// With `loadouts`, both fight with their master rows' numbers at level 1, as the lobby gives a computer team;
    /// without, with the numbers of a fighter that has no deck record.
    void Face(int attacker_chara, int victim_chara, float gap = 1.0f, bool loadouts = false) {
        setting.m_StageID = 101;
        Team(setting, 0, {.chara_1 = attacker_chara});
        Team(setting, 1, {.chara_1 = victim_chara});
        if (loadouts) {
            for (const auto& [team, chara] : {std::pair{0, attacker_chara}, {1, victim_chara}}) {
                auto& record = setting.m_TeamSetting[team].deck_set_list[0];
                record = std::make_shared<AppBattleDeckSetData>();
                AppUserDataUtil::MakeCpuBattleDeckSetData(*record, chara);
            }
        }
        StartBattle(0);
        LoadEffects();
        attacker = Fighter(0);
        victim = Fighter(1);
        ASSERT_TRUE(attacker && victim);
        for (const auto& fighter : {attacker, victim}) fighter->ChgState(r0::idle, true);
        StepUntilIdle();
        // The roster's HP, which a deck record would give.
        for (int team = 0; team < 2; ++team) {
            Teams().SetPlayerHPMax(1000, team, 0);
            Teams().SetPlayerHP(1000, team, 0);
        }
        Place(attacker->GetLocalPosition(), gap);
    }

    /// The attacker at `at` facing right, the victim `gap` to its right (to its left when negative) facing it.
    void Place(Vector3 at, float gap) {
        attacker->SetLocalPosition(at, true);
        victim->SetLocalPosition(at + Vector3{gap, 0, 0}, true);
        attacker->ChangeCharacterDirection(Vector3::RIGHT, true);
        victim->ChangeCharacterDirection(gap >= 0 ? Vector3::LEFT : Vector3::RIGHT, true);
        Step(5);
    }

    static void Press(int team, eCommandID button) {
        AppBattleManager::GetController(team)->GetBattleCommand()->SetcommandOnTrigger(button);
    }

    static AppTeamManager& Teams() { return *AppBattleManager::GetTeamManager(); }
    static float Hp(int team) { return Teams().GetPlayerHp(team, 0); }

    /// Steps until `done`, at most `limit` frames, noting the attacker's states on the way; whether it came.
    template <class Done>
    bool StepUntil(Done done, int limit = 300) {
        for (int i = 0; i < limit && !done(); ++i) {
            Step();
            if (attacker) seen.insert(attacker->GetCurState());
        }
        return done();
    }

    bool StepUntilIdle(int limit = 300) {
        return StepUntil([&] { return attacker->GetCurState() == r0::idle && victim->GetCurState() == r0::idle; },
                         limit);
    }

    std::shared_ptr<AppCharacterBase> attacker;
    std::shared_ptr<AppCharacterBase> victim;
    std::set<r0> seen;
};
