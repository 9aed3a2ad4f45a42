#pragma once

#include <functional>
#include <memory>

#include "app/room/AppRoomBattle.h"
#include "app/room/AppRoomManager.h"
#include "battle/core/AppBattleDeckSetData.h"
#include "battle/fighter/AppCharacterBase.h"
#include "battle/flow/hud/AppBattleUIController.h"
#include "battle/flow/sections/AppBattleSectionControl.h"
#include "battle/team/AppPlayer.h"
#include "framework/vqSendMessage.h"
#include "storage/user/AppUserDataUtil.h"
#include "support/BattleTest.h"

/// A battle entered as the lobby enters it: the test fills the setting, then room Battle runs its sections, from
/// the network start and the loading through the opening tour and the ready-go to the fight, the end and the hand-over
/// to the result. Its fighters come on, leave their entrance and take input, and its computer opponents think, as in
/// the game. A team without loadouts gets its master rows' at level 1, as the lobby gives computer teams.
///
///     Team(setting, 0, {.chara_1 = 2});
///     Team(setting, 1, {.chara_1 = 6, .cpu = true});
///     EnterBattle();
///     WaitForFight();
///     ASSERT_TRUE(StepUntil([&] { return Fighter(1)->GetCurState() == AppCharacterBase::r0::idle; }, 60));
class FightTest : public BattleTest {
protected:
    using ePhase = AppBattleManager::ePhase;
    using eRoomId = AppRoomManager::eRoomId;
    using Section = AppBattleSectionControl::Section;

    /// Long enough for the opening of any battle on the offscreen driver.
    static constexpr int PATIENCE = 30 * 60;

    void SetUp() override {
        BattleTest::SetUp();
        setting.m_StageID = 101;
        setting.m_Time = 60;
        setting.m_IsUseSuddenDeath = false;
        setting.m_ItemRateType = AppDataConst::eItemRule::None;
    }

    /// Fills each used team's loadouts from the master tables, then enters room Battle.
    void EnterBattle() {
        for (AppBattleSetting::stTeamSetting& team : setting.m_TeamSetting) {
            if (!team.IsUsed()) continue;
            const int ids[] = {team.characterId_1, team.characterId_2};
            for (int member = 0; member < 2; ++member) {
                if (ids[member] < 0 || team.deck_set_list[member]) continue;
                team.deck_set_list[member] = std::make_shared<AppBattleDeckSetData>();
                AppUserDataUtil::MakeCpuBattleDeckSetData(*team.deck_set_list[member], ids[member]);
            }
        }
        AppRoomManager::GetInstance().ChangeRoom(eRoomId::Battle);
        driver.WaitUntil([] { return BattleRoom() != nullptr; }, "the battle room");
    }

    /// Until the fight has begun: the phase is `Main` and the player's pad shows, so fighters take input.
    void WaitForFight() {
        driver.WaitUntil(
            [] { return AppBattleManager::GetPhase() == ePhase::Main && AppBattleUIController::IsAnalogPadShow(); },
            "the fight", PATIENCE);
    }

    /// What the battle tells the result room, as it hands over.
    AppRoomResult::stBattleResultInfo WaitForResult() {
        const int score_info = int(AppRoomResult::eSendMesID::score_info);
        driver.WaitUntil(
            [&] { return vqSendMessage::GetInstance().Peek(AppRoomResult::MAILBOX, score_info).GetCount() > 0; },
            "the hand-over to the result", PATIENCE);
        const auto messages = vqSendMessage::GetInstance().Peek(AppRoomResult::MAILBOX, score_info);
        const auto result = std::any_cast<AppRoomResult::stBattleResultInfo>(messages[0].detail.data);
        WaitForRoom(eRoomId::Result);
        return result;
    }

    void WaitForRoom(eRoomId room) {
        driver.WaitUntil([room] { return AppRoomManager::GetInstance().GetCurrentRoomId() == ToInt(room); },
                         "the next room", PATIENCE);
    }

    static std::shared_ptr<AppRoomBattle> BattleRoom() {
        return std::dynamic_pointer_cast<AppRoomBattle>(AppRoomManager::GetInstance().GetCurrentRoom());
    }
    static Section CurrentSection() { return BattleRoom()->GetSectionControl()->GetCurrentSectionID(); }
};
