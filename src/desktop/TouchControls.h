#pragma once

#include <array>
#include <deque>
#include <mutex>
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

        Vector2 pad;         ///< From the keys: each of x and y is -1, 0 or 1; y up.
        Vector2 stick;       ///< A gamepad's stick, length 1 at most; pushed, it steers instead of the keys.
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

    /// Where the pad's finger goes down.
    static constexpr Vector2 PAD_ORIGIN{480, 380};

    /// How far a direction key pulls the pad, as a share of the pad's full deflection. Held, a key walks the fighter;
    /// held on past `RUN_FRAMES`, the thumb goes all the way and the fighter runs. A stick pulls as far as it is
    /// pushed. The down arrow tapped on its own is the thumb's flick down instead: see `MovePad`.
    static constexpr float WALK_PULL = 0.8f;
    static constexpr float RUN_PULL = 1.25f;
    static constexpr int RUN_FRAMES = 12;

    /// A flick goes this far in one frame, from here.
    static constexpr Vector2 FLICK_ORIGIN{760, 520};
    static constexpr float FLICK_LENGTH = 260;

    /// A click of the mouse whose pointer moves this little, in window pixels, is a tap and drags nothing.
    static constexpr float CLICK_SLOP = 3;

    /// Each control keeps at most this many changes that the game has yet to see; more drop the oldest two.
    static constexpr size_t MOST_CHANGES_WAITING = 8;

    /// The keys, for `--help` and the README.
    static std::string_view GetHelpText();

    TouchControls();
    TouchControls(const TouchControls&) = delete;
    TouchControls& operator=(const TouchControls&) = delete;
    ~TouchControls();

    /// Takes what the devices did since the last frame, and makes the touches of this frame. Before the frame's input
    /// is taken.
    void Step();

    /// What the game sees held in this frame: for each control, the oldest change it has not seen yet, or what it saw
    /// last. Takes what the window has heard so far.
    stHeld TakeHeld();

    /// Makes the touches for what is held, given last frame's.
    void Apply(const stHeld& held);

    /// Screen units of the pad's full deflection.
    static float GetFullPull();

private:
    enum class eFinger { Pad, Attack, Jump, Special, Pause, Flick, Count };

    /// What a key or a pad's button stands for. The directions are two axes, each of which one key of a pair holds
    /// at a time: the last one pressed.
    enum class eControl { PadX, PadY, Attack, Jump, Special, FlickLeft, FlickRight, FlickDown, Pause, Count };

    /// A control as the devices hold it, and the changes to it that the game has yet to see, oldest first. The game
    /// takes one change a frame, so a press and its release in one frame are a frame of holding and then a release.
    struct stControl {
        int value = 0; ///< By the devices, now: 0 let go, else 1 or a direction.
        int seen = 0;
        std::deque<int> changes;
    };

    /// What a key or a pad's button does: holds a control, or pulls an axis one way.
    struct stBinding {
        int input;
        eControl control;
        int value;
    };

    struct stFinger {
        bool is_down = false;
        Vector2 position;
    };

    static std::optional<stBinding> BindingOf(int input);
    static int OnEvent(void* self, SDL_Event* event);
    void Hear(const SDL_Event& event);
    void HearPress(int input, bool is_down);
    void ReleaseGamepad();

    void PressButton(eFinger finger, std::string_view button, bool held);
    void MovePad(const stHeld& held);
    void StepFlick(const stHeld& held);
    void Down(eFinger finger, Vector2 position);
    void Move(eFinger finger, Vector2 position);
    void Up(eFinger finger);
    stFinger& FingerOf(eFinger finger) { return m_fingers[static_cast<size_t>(finger)]; }
    stControl& ControlOf(eControl control) { return m_controls[static_cast<size_t>(control)]; }

    /// What the window heard, as it heard it. SDL may call an event watch on any thread that pushes an event, so the
    /// watch only keeps the events here, and the frame hears them on the main thread.
    std::mutex m_heard_lock;
    std::vector<SDL_Event> m_heard;

    std::array<stControl, static_cast<size_t>(eControl::Count)> m_controls;
    std::array<stFinger, static_cast<size_t>(eFinger::Count)> m_fingers;
    stHeld m_before;

    /// The keys and buttons that are down, oldest first, each of which holds its control.
    std::vector<int> m_inputs_down;

    /// Frames since the pad's finger went down, frames of pushing the keys, and the pull it holds.
    int m_pad_frames = 0;
    int m_push_frames = 0;
    Vector2 m_pad_pull;

    /// The pad's finger went down on the down arrow alone, on a battle's pad, and nothing else has pushed it since: let
    /// go soon enough, the thumb lifts where it is pulled, which is the downward flick that drops the fighter through
    /// a floor.
    bool m_is_drop_tap = false;

    /// A flick in three frames: down, away, up; the flicks asked for behind it wait their turn.
    std::optional<Vector2> m_flick_dir;
    std::deque<Vector2> m_flicks_waiting;
    int m_flick_step = 0;
};
