#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "base/Json.h"
#include "engine/FramePacer.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/scene/SceneObject.h"

/// A wait that ran out, a tap that can't land, or a fault in the game.
class DriveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A fight whose outcome is chance was lost: the play ends, not for a fault, and may be played again from its start.
class FightLost : public DriveError {
public:
    using DriveError::DriveError;
};

/// Plays the game as a player would: it steps the real frame loop and feeds it nothing but input events. It runs as
/// fast as it can, except that it keeps to the wall clock while the game waits for the network. Every step throws
/// DriveError at the first fault.
///
/// It gives the game its real time, which passes a step with each frame, so that a run is the same at any speed. Once
/// the game has connected to the realtime rooms, whose servers and other players keep the wall clock, a frame that took
/// longer than a step also counts what it lost, so that a deadline there comes when the room's does however busy the
/// machine. Make it before the program starts other threads: it sets the game's clock.
///
/// A `name` is that of an active object, or the end of its path ("Window/Close"); "(Clone)" may be left out.
class Driver {
public:
    Driver();

    /// What only the game knows. Each may be left empty.
    struct Probe {
        std::function<std::string()> room;
        /// The room change that runs, if one does: from which room to which, and how far.
        std::function<Json()> room_change;
        std::function<Json()> battle;
        /// The random seed of the battle being fought, or of the one whose result is shown, as its setting holds it
        /// once the battle is set up.
        std::function<std::optional<int>()> battle_seed;
        std::function<Json()> network;
        std::function<Json()> menus;
        std::function<bool()> is_connected;
        /// Whether the back key would be heard now: a screen may hold it back while it loads.
        std::function<bool()> hears_back_key;
        /// Verbs of the game's own that scripts may use, by name; each is given the rest of its line.
        std::map<std::string, std::function<void(Driver&, std::string_view)>, std::less<>> verbs;
    };

    /// How many frames a wait lasts unless it is told otherwise.
    static constexpr int PATIENCE = 1800;
    static constexpr int LONG_PRESS_FRAMES = 20;

    void Frames(int count);

    /// `what` names the condition in the error. Without a patience of its own, it has the driver's.
    void WaitUntil(const std::function<bool()>& condition, std::string_view what, int patience = 0);
    void WaitRoom(std::string_view room);
    Ref<SceneObject> WaitObject(std::string_view name);
    void WaitGone(std::string_view name);

    /// For a visible text that contains it.
    void WaitText(std::string_view text);
    /// Until no visible text contains it.
    void WaitNoText(std::string_view text);

    /// Waits until the object is there, stands still and is what a finger on it would hit; then taps it.
    void Tap(std::string_view name);
    /// Where a label shows `text`, once it has stopped moving: for rows of a list, whose objects share their names.
    void TapText(std::string_view text);

    /// The middle of the first object of that name that a finger could reach, once it stands still: where `Tap` taps.
    /// Of rows that share their names, the one at `index` in their order.
    Vector2 WaitReachable(std::string_view name, size_t index = 0);

    void Tap(Vector2 position);
    /// With the mouse, as a quick click comes: moved there, pressed and released at once. The press and the release
    /// take a frame each.
    void Click(Vector2 position);

    /// Waits as `Tap` does, then holds the finger there for longer than any button takes to count a long press.
    void LongPress(std::string_view name);

    // Each takes a frame. Positions are on the logical screen, y up.
    void Down(Vector2 position, int finger = 0);
    void Move(Vector2 position, int finger = 0);
    void Up(int finger = 0);

    /// Presses, moves there over that many frames, and lets go.
    void Drag(Vector2 from, Vector2 to, int frames);

    void Key(Button key);
    void Type(std::string_view text);

    /// Needs a window, which may be offscreen.
    void Screenshot(const std::filesystem::path& file);

    enum class Listing { WithObjects, WithoutObjects };

    /// The frame, the real time caught up, the room, the battle, the realtime room, and the visible objects with their
    /// rectangles, texts and the names of images' sprites unless they are left out.
    Json Dump(Listing listing = Listing::WithObjects) const;

    static Ref<SceneObject> Find(std::string_view name);
    static bool ShowsText(std::string_view text) { return FindShownText(text).has_value(); }
    /// The whole of the first text on screen that holds `part`.
    static std::optional<std::string> FindShownText(std::string_view part);

    /// Where a UI object lies on the screen, and its middle.
    static Rect GetScreenRect(Ref<SceneObject> object);
    static Vector2 GetCenter(Ref<SceneObject> object) { return GetScreenRect(std::move(object)).Center(); }

    Probe probe;

    /// How many frames the waits last that aren't told otherwise: a whole battle is longer than the screens of menus.
    int default_patience = PATIENCE;

    /// Screenshots are drawn either way.
    bool draws_every_frame = false;

    /// Steps at a window's pace instead, 30 frames a second, and draws them as a window does.
    bool keeps_to_the_clock = false;

    /// Runs before each frame takes its input, as a window's own keys and gamepad do.
    std::function<void()> before_each_frame;

    /// How far the game's frames have run ahead of the wall clock, in seconds: each frame is a step of game time, and
    /// what it took less than that is added. A server's driven clock follows it, so that the game's battles last no
    /// longer than the server saw. Never less; from any thread.
    double GetSecondsAhead() const { return m_seconds_ahead.load(); }
    /// The real time that frames in the rooms lost to the wall clock and that the game's real time has caught up on, in
    /// seconds. With it, the game's real time in the rooms is the wall clock's plus the seconds ahead, as the server's
    /// driven clock is. From any thread.
    double GetSecondsCaughtUp() const { return m_seconds_caught_up->load(); }
    /// Writes the seconds ahead to the file as they grow, for a server that runs apart; it goes on from the seconds
    /// that the file holds, which an earlier game of the same server wrote.
    void WriteSecondsAheadTo(std::filesystem::path file);

private:
    void Step();
    /// Counts the step just made into the seconds ahead, or, in the rooms, into those caught up.
    void CountTime(bool in_rooms);

    std::map<int, Vector2> m_fingers;
    ServerWaitPacer m_server_wait;
    std::optional<FramePacer> m_pacer;
    std::atomic<double> m_seconds_ahead = 0;
    /// Shared with the game's clock, which may outlive the driver.
    std::shared_ptr<std::atomic<double>> m_seconds_caught_up = std::make_shared<std::atomic<double>>(0);
    std::optional<std::chrono::steady_clock::time_point> m_last_step;
    std::filesystem::path m_ahead_file;
    int m_steps_since_written = 0;
};
