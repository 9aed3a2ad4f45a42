#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/math/Vector.h"

/// The keyboard and a gamepad, as the fingers of a player on the battle screen. The game needs two fingers at once,
/// which a mouse can't give: one that holds the floating pad, and one on the attack, jump or special button. These
/// make those touches, and the game sees nothing but touches.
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

    /// Reads the devices, and makes the touches of this frame. Before the frame's input is taken.
    void Step();

    /// Makes the touches for what is held, given last frame's.
    void Apply(const stHeld& held);

private:
    enum class eFinger { Pad, Attack, Jump, Special, Pause, Flick, Count };

    struct stFinger {
        bool is_down = false;
        Vector2 position;
    };

    stHeld ReadDevices();
    void PressButton(eFinger finger, std::string_view button, bool held);
    void MovePad(Vector2 pad);
    void StepFlick(const stHeld& held);
    void Down(eFinger finger, Vector2 position);
    void Move(eFinger finger, Vector2 position);
    void Up(eFinger finger);
    stFinger& FingerOf(eFinger finger) { return m_fingers[static_cast<size_t>(finger)]; }

    std::array<stFinger, static_cast<size_t>(eFinger::Count)> m_fingers;
    stHeld m_before;

    /// A flick in three frames: down, away, up.
    std::optional<Vector2> m_flick_dir;
    int m_flick_step = 0;
};
