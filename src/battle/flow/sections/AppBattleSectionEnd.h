#pragma once

#include "battle/flow/sections/AppBattleSectionBase.h"
#include "battle/flow/sections/OthersWaitNotice.h"

/// The close of a decided battle: the win or lose music and the end production, then, once everyone is ready to add
/// up the scores, the hand-over for the battle's kind. A tutorial battle goes back to the tutorial from here.
class AppBattleSectionEnd : public AppBattleSectionBase {
public:
    enum eRno {
        RNO_WAIT_PRODUCTION = 0,
        RNO_WAIT_PEERS = 1,
        RNO_DONE = 90,
        RNO_TUTORIAL = 100,
        RNO_TUTORIAL_DONE = 101
    };

    void InitializeExecution() override;
    void Execution() override;
    void Terminate() override;
    ePhase GetPhase() const override { return ePhase::End; }

    void OnEndProduction() { m_is_wait_end_production = false; }
    int GetRno() const { return m_Rno; }

private:
    bool m_is_wait_end_production = false;
    int m_Rno = RNO_WAIT_PRODUCTION;
    OthersWaitNotice m_others_wait;
};

/// The way out of a battle after an error: back to the menus of the battle's kind, or to the title.
class AppBattleSectionError : public AppBattleSectionBase {
public:
    enum eRno { RNO_CLEAR = 0, RNO_LEAVE = 100, RNO_DONE = 101 };

    void InitializeExecution() override;
    void Execution() override;
    ePhase GetPhase() const override { return m_ErrPhase; }

    /// The room it leaves for, by the error and the battle's kind.
    static int ChooseRoom(ePhase error_phase, const AppBattleSetting* setting);

private:
    int m_Rno = RNO_CLEAR;
    ePhase m_ErrPhase = ePhase::ToMenu_Err;
};
