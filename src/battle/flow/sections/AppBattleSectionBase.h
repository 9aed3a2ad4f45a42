#pragma once

#include "battle/core/AppBattleManager.h"
#include "framework/flow/vqSectionController.h"

/// One stage of a battle's flow. It stands for a phase of the battle manager, which the control sets on its first
/// frame, and can be paused while the battle menu is open.
class AppBattleSectionBase : public vqSectionBase {
public:
    using ePhase = AppBattleManager::ePhase;

    virtual void Pause() { SetPauseStatus(true); }
    virtual void Restart() { SetPauseStatus(false); }

    /// None leaves the phase alone.
    virtual ePhase GetPhase() const { return ePhase::None; }

    void SetPauseStatus(bool paused) { m_is_paused = paused; }
    bool GetPauseStatus() const { return m_is_paused; }

protected:
    bool m_is_paused = false;
};

/// The sections of a battle, by their index in the control.
enum class eBattleSection { StartNetwork, Loading, Begin, Main, End, ToResult, Error, NUM };

constexpr int ToInt(eBattleSection section) {
    return static_cast<int>(section);
}
