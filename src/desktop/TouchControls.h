#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

union SDL_Event;

/// The keyboard and a gamepad, as the fingers of a player on the battle screen. The game needs two fingers at once,
/// which a mouse can't give: one that holds the floating pad, and one on the attack, jump or special button. These
/// make those touches, and the game sees nothing but touches.
///
/// Keys are heard as the window hears them, press by press, not read from the keyboard's state once a frame: a tap
/// shorter than a frame still makes a touch that lasts a frame, and two taps make two.
class TouchControls {
public:
    /// What the player holds in this frame.
    struct stHeld {
        bool operator==(const stHeld&) const = default;

        Vector2 pad;         ///< Length 1 at most; y up.
        bool attack = false; ///< Held long, a smash.
        bool jump = false;
        bool special = false;
        bool flick_left = false;
        bool flick_right = false;
        bool flick_down = false;
        bool pause = false;
    };

    /// The HUD's buttons, by the names of their objects.
    static constexpr std::string_view ATTACK_BUTTON = "ButtonA";
    static constexpr std::string_view JUMP_BUTTON = "ButtonJ";
    static constexpr std::string_view SPECIAL_BUTTON = "ButtonEX";
    static constexpr std::string_view PAUSE_BUTTON = "ButtonMenu";

    /// Where the pad's finger goes down, and how far a full push takes it.
    static constexpr Vector2 PAD_ORIGIN{480, 380};
    static constexpr float PAD_REACH = 170;

    /// A flick goes this far in one frame, from here.
    static constexpr Vector2 FLICK_ORIGIN{760, 520};
    static constexpr float FLICK_LENGTH = 260;

    /// The keys, for `--help` and the README.
    static std::string_view GetHelpText();

    TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;
    ~TouchControls();

    /// Takes what the devices did since the last frame, and makes the touches of this frame. Before the frame's input
    /// is taken.
    void Step();

    /// Makes the touches for what is held, given last frame's.
    void Apply(const stHeld& held);

private:
    enum class eFinger { Pad, Attack, Jump, Special, Pause, Flick, Count };

    /// What a key or a pad's button stands for.
    enum class eControl {
        Left,
        Right,
        Up,
        Down,
        Attack,
        Jump,
        Special,
        FlickLeft,
        FlickRight,
        FlickDown,
        Pause,
        Count
    };

    /// A control as the devices hold it, and the changes to it that the game has yet to see, oldest first. The game
    /// takes one change a frame, so a press and its release in one frame are a frame of holding and then a release.
    struct stControl {
        bool is_held = false; ///< By the devices, now.
        bool is_seen_held = false;
        std::deque<bool> changes;
    };

    struct stFinger {
        bool is_down = false;
        Vector2 position;
    };

    static std::optional<eControl> ControlOfInput(int input);
    static int OnEvent(void* self, SDL_Event* event);
    void Hear(const SDL_Event& event);
    void HearPress(int input, std::optional<eControl> control, bool is_down);
    void ReleaseGamepad();

    stHeld TakeHeld();
    void PressButton(eFinger finger, std::string_view button, bool held);
    void MovePad(Vector2 pad);
    void StepFlick(const stHeld& held);
    void Down(eFinger finger, Vector2 position);
    void Move(eFinger finger, Vector2 position);
    void Up(eFinger finger);
    stFinger& FingerOf(eFinger finger) { return m_fingers[static_cast<size_t>(finger)]; }
    stControl& ControlOf(eControl control) { return m_controls[static_cast<size_t>(control)]; }

    std::array<stControl, static_cast<size_t>(eControl::Count)> m_controls;
    std::array<stFinger, static_cast<size_t>(eFinger::Count)> m_fingers;
    stHeld m_before;

    /// The keys and buttons that are down, each of which holds its control.
    std::vector<int> m_inputs_down;

    /// Frames since the pad's finger went down, and the way that it was last pushed.
    int m_pad_frames = 0;
    Vector2 m_pad_pull;

    /// A flick in three frames: down, away, up; the flicks asked for behind it wait their turn.
    std::optional<Vector2> m_flick_dir;
    std::deque<Vector2> m_flicks_waiting;
    int m_flick_step = 0;
};
