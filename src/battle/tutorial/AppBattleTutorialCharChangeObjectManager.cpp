/*
 * Runs at most one blink routine at a time: the two Call methods start it, and Execution steps it
 * each frame and then checks for a touch.
 */
#include "battle/tutorial/AppBattleTutorialCharChangeObjectManager.h"

#include "framework/vqEngine.h"

void AppBattleTutorialCharChangeObjectManager::CallObjectStart() {
    if (!m_char_chg_obj_cr) m_char_chg_obj_cr = Routine_ObjectStart();
}

void AppBattleTutorialCharChangeObjectManager::CallObjectEnd() {
    if (!m_char_chg_obj_cr) m_char_chg_obj_cr = Routine_ObjectEnd();
}

void AppBattleTutorialCharChangeObjectManager::Dispose() {
    AppCharChangeObjectManager::Dispose();
}

void AppBattleTutorialCharChangeObjectManager::Execution() {
    if (!AdvanceFrame()) return;
    if (m_char_chg_obj_cr && !m_char_chg_obj_cr.Step()) m_char_chg_obj_cr = {};
    if (m_is_chg_enable) CheckHitCharacter();
}

// The first yield comes before any time is added, so the starting frame is not counted: with
// 0.2-second frames, 0.5 seconds ends at a sum of 0.6. Zero or less ends without yielding.
Routine AppBattleTutorialCharChangeObjectManager::WaitSeconds(float seconds) {
    float waited = 0;
    while (waited < seconds) {
        co_yield NextFrame;
        waited += vqEngine::vqTime::GetDeltaTime();
    }
}

Routine AppBattleTutorialCharChangeObjectManager::Routine_ObjectStart() {
    // It may not be touched until it has blinked in.
    co_yield ShowAndBlinkIn();
}

Routine AppBattleTutorialCharChangeObjectManager::Routine_ObjectEnd() {
    co_yield BlinkOutAndHide();
}
