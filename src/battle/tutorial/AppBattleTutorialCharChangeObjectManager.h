#pragma once

#include "battle/tag/AppCharChangeObjectManager.h"

/// The tag-change spot of the tutorial: it shows and goes only when a tutorial step asks, blinking in before a fighter
/// may touch it and blinking out faster and faster once the tag change has been made.
class AppBattleTutorialCharChangeObjectManager final : public AppCharChangeObjectManager {
public:
    using AppCharChangeObjectManager::AppCharChangeObjectManager;

    /// Each is ignored while either routine runs.
    void CallObjectStart();
    void CallObjectEnd();

    /// Steps the running routine and the touch check; it never starts a showing by itself.
    void Execution() override;
    void Dispose() override;

protected:
    /// Counts frame times from 0, and ends in the first frame whose sum has reached `seconds`.
    Routine WaitSeconds(float seconds) override;

private:
    Routine Routine_ObjectStart();
    Routine Routine_ObjectEnd();
};
