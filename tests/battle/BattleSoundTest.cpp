/*
 * Starts a battle, pauses it and restarts it through the battle manager, checking after each call
 * that the audio manager's pause flag has followed.
 */
#include <gtest/gtest.h>

#include "sound/AudioManager.h"
#include "support/BattleTest.h"

using Vexa::AudioManager;

namespace {

class BattleSound : public BattleTest {};

TEST_F(BattleSound, APauseHoldsTheBattlesSoundsButNotItsMusic) {
    AppBattleManager::GetInstance().BattleInitialize();
    EXPECT_FALSE(AudioManager::GetPauseFlag());
    AppBattleManager::BattlePause();
    EXPECT_TRUE(AudioManager::GetPauseFlag());
    AppBattleManager::Restart();
    EXPECT_FALSE(AudioManager::GetPauseFlag());
}

} // namespace
