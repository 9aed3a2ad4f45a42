/*
 * Runs the game frame by frame from a script, feeding it injected input and reading back what is
 * on the screen. Nearly everything passes through Step, which runs one frame, counts its time and
 * throws what faults were logged. Waits test a condition between steps, and taps wait for their
 * target before they press. The game's real time comes from the frame count plus the seconds
 * caught up, a counter that CountTime raises and the clock shares. A second counter holds how far
 * the frames have run ahead of the wall clock.
 */
#include "drive/Driver.h"

#include <atomic>
#include <fstream>
#include <memory>

#include "base/Files.h"
#include "base/Format.h"
#include "base/Log.h"
#include "base/Text.h"
#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "engine/input/SdlEvents.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/Screen.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/InputModule.h"
#include "engine/ui/text/Text.h"

namespace {

using Objects = std::vector<Ref<SceneObject>>;

/// Something that pulses or bobs for good is tapped all the same after this many frames.
constexpr int SETTLING_FRAMES = 45;

// Goes depth first with a parent before its children, so the first match is the one highest up its
// branch. An inactive object hides all that is below it.
void CollectMatches(const Objects& objects, const std::string& path, const std::string& ending, Objects& found) {
    for (const Ref<SceneObject> object : objects) {
        if (!object->IsActive()) continue;
        const std::string own_path = path + "/" + ReplaceAll(object->GetName(), "(Clone)", "");
        if (own_path.ends_with(ending)) found.push_back(object);
        CollectMatches(object->GetChildren(), own_path, ending, found);
    }
}

// The slash put in front makes the match start at a whole name: "Close" finds "/Window/Close" but
// not "/Window/AutoClose".
Objects FindAll(std::string_view name) {
    Objects found;
    CollectMatches(World::Get().GetRoots(), "", "/" + ReplaceAll(name, "(Clone)", ""), found);
    return found;
}

/// With the part of each that is on the screen.
void VisitVisible(const std::function<void(Graphic&, const Rect&)>& visit) {
    for (const Ref<Canvas> canvas : Canvas::GetAllFrontToBack()) {
        canvas->VisitGraphics([&](Graphic& graphic, const UiContext& context) {
            const Rect screen = Rect::FromCorners({}, Screen::SIZE);
            const Rect area =
                graphic.GetRectTransform()->GetScreenRect(context.camera).Intersection(context.clip.value_or(screen));
            // Zero sizes pass, so a graphic without width or height still counts as visible; one
            // that is fully transparent, by its own color or by its context, doesn't.
            if (graphic.color.a * context.alpha > 0 && area.width >= 0 && area.height >= 0) visit(graphic, area);
        });
    }
}

/// The game's real time under a driver: a step with each frame from where the clock stood when the driver took it over,
/// and the seconds that the driver caught up on.
class DrivenRealTime final : public TimeSource {
public:
    // Reads the clock as it stands, so it has to be made while the former time source is still in
    // force; the time then goes on from there without a jump.
    explicit DrivenRealTime(std::shared_ptr<const std::atomic<double>> caught_up)
        : m_caught_up(std::move(caught_up)),
          m_start_frame(Clock::GetFrameCount()),
          m_start_seconds(Clock::GetPreciseRealTime()),
          m_start_utc(Clock::GetUtcNow()) {}

    double GetSecondsSinceStart() const override {
        return m_start_seconds + double(GetFramesSinceStart()) / Clock::STEPS_PER_SECOND + m_caught_up->load();
    }
    DateTime GetUtcNow() const override {
        // In whole ticks for the frames, so that a run that catches nothing up has the same times at any speed.
        const TimeSpan frames(GetFramesSinceStart() * TimeSpan::TICKS_PER_SECOND / Clock::STEPS_PER_SECOND);
        // The caught-up part is the one that depends on the machine's speed; while it is zero,
        // equal frame counts give equal times.
        return m_start_utc + frames + TimeSpan::FromSeconds(m_caught_up->load());
    }

private:
    // Wide enough for GetUtcNow to multiply by the ticks of a second first and divide after, which
    // rounds once for the whole run and not once for each frame.
    int64_t GetFramesSinceStart() const { return Clock::GetFrameCount() - m_start_frame; }

    std::shared_ptr<const std::atomic<double>> m_caught_up;
    int m_start_frame;
    double m_start_seconds;
    DateTime m_start_utc;
};

/// A finger on a button's label may well land on the button around it.
bool IsReachable(Ref<SceneObject> object) {
    // GetCenter reads the RectTransform, so an object without one has to be ruled out before it.
    if (!RectTransform::Of(object)) return false;
    const Ref<SceneObject> hit = InputModule::HitTest(Driver::GetCenter(object)).object;
    return hit && (hit->IsWithin(object) || hit == object->GetParent());
}

} // namespace

Driver::Driver() {
    // The new source is built before SetTimeSource is entered, so its starting values still come
    // from the old one.
    Clock::SetTimeSource(std::make_unique<DrivenRealTime>(m_seconds_caught_up));
}

void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i) Step();
}

// The condition is tested before the first step and after each one: with a patience of 3 it is
// tested 4 times around 3 steps. It runs once for each frame, which the conditions that compare a
// place with the last one rely on. One that holds already costs no frame.
void Driver::WaitUntil(const std::function<bool()>& condition, std::string_view what, int patience) {
    if (patience <= 0) patience = default_patience;
    for (int frame = 0; !condition(); ++frame) {
        if (frame == patience) throw DriveError(Format("waited {0} frames in vain for {1}", patience, what));
        Step();
    }
}

void Driver::WaitRoom(std::string_view room) {
    // Without a room probe this can't come true, and the wait runs out.
    WaitUntil([&] { return probe.room && probe.room() == room; }, Format("the room {0}", room));
}

Ref<SceneObject> Driver::WaitObject(std::string_view name) {
    WaitUntil([&] { return Find(name) != nullptr; }, Format("the object {0}", name));
    // No frame has passed since the condition held, so the object is still there.
    return Find(name);
}

void Driver::WaitGone(std::string_view name) {
    WaitUntil([&] { return !Find(name); }, Format("{0} to go", name));
}

void Driver::WaitText(std::string_view text) {
    WaitUntil([&] { return ShowsText(text); }, Format("the text \"{0}\"", text));
}

void Driver::WaitNoText(std::string_view text) {
    WaitUntil([&] { return !ShowsText(text); }, Format("the text \"{0}\" to go", text));
}

// Finds the object afresh in each frame, since a screen may rebuild it while it waits. The result
// is the place in the last frame tested, so the touch should follow before another step.
Vector2 Driver::WaitReachable(std::string_view name, size_t index) {
    WaitObject(name);

    std::optional<std::array<Vector3, 4>> last_place;
    int reachable_frames = 0;
    Vector2 center;
    const auto is_ready = [&] {
        Objects reachable = FindAll(name);
        // The index counts what is left after this: if the first of three rows is covered, index 0
        // is the second.
        std::erase_if(reachable, [](const Ref<SceneObject>& object) { return !IsReachable(object); });
        if (reachable.size() <= index) {
            // Forgets the place, so that an object that comes back has to be seen twice again
            // before it counts as still.
            last_place.reset();
            return false;
        }
        const Ref<SceneObject> target = reachable[index];
        center = GetCenter(target);
        const auto place = RectTransform::Of(target)->GetWorldCorners();
        // The first sight has nothing to compare with and counts as a move. An object that stands
        // still is ready in the next frame; one that moves in every frame is ready at its 46th.
        // The count isn't set back when the object is out of reach for a while.
        return std::exchange(last_place, place) == place || ++reachable_frames > SETTLING_FRAMES;
    };
    try {
        WaitUntil(is_ready, Format("a finger to reach {0}", name));
    } catch (const DriveError& error) {
        // What takes the touch instead says most of why.
        const Ref<SceneObject> target = Find(name);
        const Ref<SceneObject> hit =
            target && RectTransform::Of(target) ? InputModule::HitTest(GetCenter(target)).object : nullptr;
        // With the object gone or nothing under its middle there is no culprit to name, and the
        // first error goes on as it was.
        if (!hit) throw;
        throw DriveError(Format("{0}, which {1} covers", error.what(), hit->GetPath()));
    }
    return center;
}

void Driver::Tap(std::string_view name) {
    Tap(WaitReachable(name));
}

void Driver::LongPress(std::string_view name) {
    Down(WaitReachable(name));
    // Down has already run a frame, so the finger has been held for 21 frames when Up lets go.
    Frames(LONG_PRESS_FRAMES);
    Up();
}

// The label has to show exactly this text, while WaitText is content with a part of it.
void Driver::TapText(std::string_view text) {
    std::optional<Vector2> last_center;
    int settled_frames = 0;
    Vector2 center;
    const auto is_ready = [&] {
        std::optional<Vector2> found;
        VisitVisible([&](Graphic& graphic, const Rect& area) {
            const auto* label = dynamic_cast<const Text*>(&graphic);
            // The first match in the order of the visit wins. Its area is already clipped, so for
            // a row cut off by the edge of its list the tap lands on the part that shows.
            if (!found && label && label->GetText() == text) found = area.Center();
        });
        if (!found) {
            last_center.reset();
            return false;
        }
        center = *found;
        return std::exchange(last_center, found) == found && ++settled_frames > SETTLING_FRAMES;
    };
    WaitUntil(is_ready, Format("a finger to reach the text \"{0}\"", text));
    Tap(center);
}

// Takes three frames: one for the press, one held and one for the release.
void Driver::Tap(Vector2 position) {
    Down(position);
    Step();
    Up();
}

void Driver::Click(Vector2 position) {
    InjectEvent::MouseMove(position);
    InjectEvent::SetButton(Button::MouseLeft, true, position);
    // Press and release are both sent before a frame runs, so the game has to cope with a click
    // that is over before it looks.
    InjectEvent::SetButton(Button::MouseLeft, false, position);
    Frames(2);
}

void Driver::Down(Vector2 position, int finger) {
    // The place is kept for each finger because Up isn't given one and lets go where the finger
    // last was.
    InjectEvent::FingerDown(finger, m_fingers[finger] = position);
    Step();
}

void Driver::Move(Vector2 position, int finger) {
    InjectEvent::FingerMove(finger, m_fingers[finger] = position);
    Step();
}

void Driver::Up(int finger) {
    InjectEvent::FingerUp(finger, m_fingers[finger]);
    Step();
}

void Driver::Drag(Vector2 from, Vector2 to, int frames) {
    Down(from);
    // The last move lands on `to` itself: from 0 to 100 in 4 frames goes 25, 50, 75, 100. With no
    // frames the loop is skipped, nothing is divided by zero, and the finger lifts where it went
    // down.
    for (int frame = 1; frame <= frames; ++frame) Move(Lerp(from, to, float(frame) / float(frames)));
    Up();
}

void Driver::Key(Button key) {
    // A player whose back key went unheard presses it again once the screen has loaded; a script presses it once, so
    // it waits for that. A key that stays unheard is still pressed, for a script that means it to be.
    if (key == Button::Escape && probe.hears_back_key) {
        for (int frame = 0; frame < PATIENCE && !probe.hears_back_key(); ++frame) Step();
    }
    // The press and the release get a frame each, so that the game sees the key held.
    for (const bool held : {true, false}) {
        InjectEvent::SetButton(key, held);
        Step();
    }
}

void Driver::Type(std::string_view text) {
    InjectEvent::Type(text);
    Step();
}

void Driver::Screenshot(const std::filesystem::path& file) {
    if (!Screen::IsOpen()) throw DriveError("there is no window to take a screenshot of");
    if (!WriteFile(std::filesystem::absolute(file), Painter::Capture().EncodePng(), Durability::Cached)) {
        throw DriveError(file.string() + " cannot be written");
    }
}

Json Driver::Dump(Listing listing) const {
    Json objects = Json::MakeArray();
    if (listing == Listing::WithObjects)
        VisitVisible([&](Graphic& graphic, const Rect& area) {
            const Json rect = Json::MakeArray(
                {std::lround(area.x), std::lround(area.y), std::lround(area.width), std::lround(area.height)});
            // The entry is a reference into the list, so its text and sprite are set before the
            // next Append.
            Json& entry =
                objects.Append(Json::MakeObject({{"path", graphic.GetSceneObject()->GetPath()}, {"rect", rect}}));
            if (const auto* label = dynamic_cast<const Text*>(&graphic)) entry.Set("text", label->GetText());
            // A picture that tells something, such as a mark, by which sprite of its atlas it shows.
            if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
                if (const Ref<Sprite> sprite = image->GetSprite(); sprite && !sprite->GetName().empty())
                    entry.Set("sprite", sprite->GetName());
            }
        });
    // A probe that is left empty gives an empty value and not a missing key, so readers find the
    // same keys in every dump.
    return Json::MakeObject({
        {"frame", Clock::GetFrameCount()},
        {"seconds_caught_up", GetSecondsCaughtUp()},
        {"room", probe.room ? Json(probe.room()) : Json()},
        {"room_change", probe.room_change ? probe.room_change() : Json()},
        {"battle", probe.battle ? probe.battle() : Json()},
        {"network", probe.network ? probe.network() : Json()},
        {"menus", probe.menus ? probe.menus() : Json()},
        {"objects", objects},
    });
}

Ref<SceneObject> Driver::Find(std::string_view name) {
    const Objects found = FindAll(name);
    return found.empty() ? nullptr : found.front();
}

std::optional<std::string> Driver::FindShownText(std::string_view part) {
    std::optional<std::string> shown;
    VisitVisible([&](Graphic& graphic, const Rect&) {
        const auto* label = dynamic_cast<const Text*>(&graphic);
        if (!shown && label && Contains(label->GetText(), part)) shown = label->GetText();
    });
    return shown;
}

Rect Driver::GetScreenRect(Ref<SceneObject> object) {
    const auto canvases = object->GetComponentsInParent<Canvas>(true);
    // The object needs a RectTransform, which IsReachable and WaitReachable check first. Without a
    // canvas around it there is no camera to measure with.
    return RectTransform::Of(object)->GetScreenRect(canvases.empty() ? nullptr : canvases.back()->GetCamera().Get());
}

// The order matters: the hook's input has to be in before the frame runs, and the time is counted
// before the faults are thrown, so a frame with a fault is still counted.
void Driver::Step() {
    if (before_each_frame) before_each_frame();
    const bool in_rooms = probe.is_connected && probe.is_connected();
    if (keeps_to_the_clock) {
        // Made at the first paced step, so that a switch to the wall clock in mid-run starts its
        // pace there.
        if (!m_pacer) m_pacer.emplace();
        FrameLoop::Step(m_pacer->GetDrawing());
        m_pacer->WaitForNextFrame();
    } else {
        m_server_wait.BeforeFrame(in_rooms);
        FrameLoop::Step(draws_every_frame ? FrameLoop::Drawing::On : FrameLoop::Drawing::Skipped);
    }
    CountTime(in_rooms);
    if (const std::vector<std::string> faults = Log::TakeFaults(); !faults.empty())
        throw DriveError(Join(faults, "\n"));
}

void Driver::WriteSecondsAheadTo(std::filesystem::path file) {
    std::ifstream in(file);
    double seconds = 0;
    // Takes the file's value just when it is larger, as the seconds ahead must not go back: with
    // 0.2 here, 12.5 in the file is taken and 0.1 is not. A file that is missing or holds no
    // number changes nothing.
    if (in >> seconds && seconds > m_seconds_ahead.load()) m_seconds_ahead = seconds;
    m_ahead_file = std::move(file);
}

void Driver::CountTime(bool in_rooms) {
    // Written twice a second of game time: the server's checks leave more room than that.
    constexpr int WRITE_EVERY = Clock::STEPS_PER_SECOND / 2;
    constexpr double STEP = 1.0 / Clock::STEPS_PER_SECOND;
    const auto now = std::chrono::steady_clock::now();
    // The first step has nothing to be measured from and just sets the mark. Later ones are
    // measured from the end of one step to the end of the next, so what a script does in between
    // counts too.
    if (m_last_step) {
        const double took = std::chrono::duration<double>(now - *m_last_step).count();
        if (took < STEP) {
            // If a step were 40 ms, a frame that took 10 would add 30 ms here. One that took 100
            // would add 60 ms to the time caught up in the rooms, and nothing to either outside
            // them. Loading and storing apart works while a single thread steps the driver; others
            // may read.
            m_seconds_ahead = m_seconds_ahead.load() + (STEP - took);
        } else if (in_rooms) {
            // What frames gained before stays gained, as a driven server's clock never goes back: the game's real
            // time takes in what this one lost instead, and stays the wall clock's plus the seconds ahead.
            *m_seconds_caught_up = m_seconds_caught_up->load() + (took - STEP);
        }
    }
    m_last_step = now;
    // Without a file the steps aren't even counted, so the first write comes WRITE_EVERY steps
    // after a file is named.
    if (m_ahead_file.empty() || ++m_steps_since_written < WRITE_EVERY) return;
    m_steps_since_written = 0;
    const std::string text = Format("{0}", m_seconds_ahead.load());
    if (!WriteFile(m_ahead_file, text, Durability::Cached))
        throw DriveError(m_ahead_file.string() + " cannot be written");
}
