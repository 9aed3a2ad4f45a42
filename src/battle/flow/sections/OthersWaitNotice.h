#pragma once

/// Tells the player that the game waits for the other players' games, once such a wait at the battle's end has lasted
/// a moment: a game that stalls there holds the others on the still stage until the rooms let it go, and an honest
/// one, a frame or two behind, should not flash a notice.
class OthersWaitNotice {
public:
    /// A localized text id.
    static constexpr int TEXT_WAITING_FOR_OTHERS = 2880;
    /// Real seconds of waiting before the notice shows.
    static constexpr float SHOW_AFTER_SECONDS = 1.0f;

    OthersWaitNotice() = default;
    OthersWaitNotice(const OthersWaitNotice&) = delete;
    OthersWaitNotice& operator=(const OthersWaitNotice&) = delete;
    ~OthersWaitNotice() { End(); }

    /// Each frame of the wait.
    void Step();
    /// The wait is over, however it ended; nothing when the notice never showed.
    void End();

    bool IsShown() const { return m_is_shown; }

private:
    float m_waited = 0;
    bool m_is_shown = false;
};
