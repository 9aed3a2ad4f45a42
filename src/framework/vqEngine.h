/*
 * Offers application, screen and time functions as static calls, so that game code needs no engine
 * object to reach them. Calls with an effect on the desktop go on to the engine's clock, screen,
 * log or application, directly or through the source file. The remaining settings live in static
 * members that only their own getters and setters touch. Before relying on a setter, see which of
 * the two kinds it is.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Log.h"
#include "base/Routine.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/render/Screen.h"

// Declared without its values, which is enough to return it. Code that names a value needs the
// full definition.
enum class Reachability;

/// The framework's face on the engine's application, screen and time. Settings that mean something only on a phone,
/// such as turning the screen, are kept and read back, and change nothing on the desktop.
namespace vqEngine {

class vqApplication {
public:
    // Only stored by the setter below; the load calls take no priority.
    enum class eLoadingPriority { Low, BelowNormal, Normal, High };
    enum class eAuthorization { Camera, Microphone };

    using LogCallback = Delegate<void(Log::Level, std::string_view)>;

    /// What the game scales its per-frame values by. The engine's step is fixed at the same 30.
    static int GetTargetFrameRate() { return s_target_frame_rate; }
    // Changes the two getters around it and not the engine's step. Zero must not be passed,
    // because the reciprocal below divides by it.
    static void SetTargetFrameRate(int frame_rate) { s_target_frame_rate = frame_rate; }
    // The length of one frame in seconds, about 0.033 at a rate of 30.
    static float GetTargetFrameRate_R() { return 1.0f / float(s_target_frame_rate); }

    // These four are constants, so a branch on them is settled at compile time and can be used in
    // if constexpr.
    static constexpr bool IsAndroid() { return false; }
    static constexpr bool IsIOS() { return false; }
    static constexpr bool IsEditor() { return false; }
    static constexpr bool IsPlaying() { return true; }

    static const std::string& GetLoadedLevelName();
    // Replaces the present scene, whereas the additive calls load another one beside it. The
    // asynchronous pair makes the same distinction and returns an operation that stands for the
    // load.
    static void LoadLevel(const std::string& name);
    static void LoadLevelAdditive(const std::string& name);
    static std::shared_ptr<Operation> LoadLevelAsync(const std::string& level_name);
    static std::shared_ptr<Operation> LoadLevelAdditiveAsync(const std::string& level_name);

    /// Scenes are built in: one that exists is there whole, and nothing is streamed.
    static bool CanStreamedLevelBeLoaded(int level_index);
    static bool CanStreamedLevelBeLoaded(const std::string& level_name);
    // With nothing to stream there is no value in between: 1 for a scene that exists, 0 for an
    // unknown name or an index out of range.
    static float GetStreamProgressForLevel(int level_index) { return CanStreamedLevelBeLoaded(level_index) ? 1 : 0; }
    static float GetStreamProgressForLevel(const std::string& level_name) {
        return CanStreamedLevelBeLoaded(level_name) ? 1 : 0;
    }
    // Stays 0 even for scenes that exist, so progress can't be worked out from it.
    static constexpr int GetStreamedBytes() { return 0; }

    static std::string GetDataPath() { return Application::GetContentFolder(); }
    // Lies inside the content folder, while the persistent path and the cache lie in the profile
    // folder.
    static std::string GetStreamingAssetsPath() { return Application::GetContentFolder() / "package"; }
    static std::string GetPersistentDataPath() { return Application::GetProfileFolder(); }
    static std::string GetTemporaryCachePath() { return Application::GetProfileFolder() / "cache"; }
    // The data path with a scheme in front. Nothing is escaped, so a space in the path stays a
    // space.
    static std::string GetAbsoluteURL() { return "file://" + GetDataPath(); }

    /// A code such as "en".
    static std::string GetSystemLanguage();
    static Reachability GetInternetReachability();
    static std::string GetEngineVersion();
    static void OpenURL(const std::string& url);

    static bool GetRunInBackground() { return s_run_in_background; }
    // Stored for the getter alone; the engine isn't told.
    static void SetRunInBackground(bool flag) { s_run_in_background = flag; }
    static eLoadingPriority GetBackgroundLoadingPriority() { return s_loading_priority; }
    static void SetBackgroundLoadingPriority(eLoadingPriority priority) { s_loading_priority = priority; }

    /// Writes a PNG into the profile, at the window's resolution.
    static void CaptureScreenshot(const std::string& file_name, int super_size = 1);

    /// The game can reach neither camera nor microphone here, so asking ends without it.
    static constexpr bool HasUserAuthorization(eAuthorization) { return false; }
    static std::shared_ptr<Operation> RequestUserAuthorization(eAuthorization mode);

    static void RegisterLogCallback(LogCallback handler) { Log::OnLine().Add(std::move(handler)); }
    // Removal goes by the handler, so whoever registers one has to keep it to be able to take it
    // out again.
    static void ReleaseLogCallback(const LogCallback& handler) { Log::OnLine().Remove(handler); }

    static void Quit() { Application::Quit(); }
    static void CancelQuit() { Application::CancelQuit(); }

private:
    // Starts at the engine's own rate, so per-frame values fit the real step until the game sets
    // another. Being inline, the member is one variable shared by every source file that includes
    // this header.
    static inline int s_target_frame_rate = Clock::STEPS_PER_SECOND;
    static inline bool s_run_in_background = true;
    static inline eLoadingPriority s_loading_priority = eLoadingPriority::BelowNormal;
};

// Size, full screen, sleep and cursor act on the real screen or report it. Orientation and the
// four autorotation flags are plain stored values, independent of one another: setting one neither
// checks nor changes the rest.
class vqScreen {
public:
    enum class eOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

    // Both are negative so that they can't be mistaken for a timeout in seconds.
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SLEEP = -2;

    /// Of the logical screen, whatever the window's size.
    static constexpr int GetWidth() { return Screen::WIDTH; }
    static constexpr int GetHeight() { return Screen::HEIGHT; }

    // Describes the display's mode, not the window and not the logical size given above.
    static Resolution GetCurrentResolution() { return Screen::GetDisplayMode(); }
    static std::vector<Resolution> GetResolutions() { return Screen::GetDisplayModes(); }
    static void SetResolution(int width, int height, bool fullscreen, int refresh_rate = 0);
    static float GetDpi() { return Screen::GetDpi(); }
    static bool GetFullScreen() { return Screen::IsFullScreen(); }
    static void SetFullScreen(bool flag) { Screen::SetFullScreen(flag); }

    static eOrientation GetOrientation() { return s_orientation; }
    static void SetOrientation(eOrientation orientation) { s_orientation = orientation; }
    static bool GetAutorotateToLandscapeLeft() { return s_to_landscape_left; }
    static void SetAutorotateToLandscapeLeft(bool flag) { s_to_landscape_left = flag; }
    static bool GetAutorotateToLandscapeRight() { return s_to_landscape_right; }
    static void SetAutorotateToLandscapeRight(bool flag) { s_to_landscape_right = flag; }
    static bool GetAutorotateToPortrait() { return s_to_portrait; }
    static void SetAutorotateToPortrait(bool flag) { s_to_portrait = flag; }
    static bool GetAutorotateToPortraitUpsideDown() { return s_to_upside_down; }
    static void SetAutorotateToPortraitUpsideDown(bool flag) { s_to_upside_down = flag; }

    // The engine knows only whether sleep is allowed, so a number of seconds isn't kept. After
    // SetSleepTimeout(60) this gives SYSTEM_SLEEP, which is -2.
    static int GetSleepTimeout() { return Screen::IsSleepAllowed() ? SYSTEM_SLEEP : NEVER_SLEEP; }
    // Every value but NEVER_SLEEP allows sleep, including zero and other negative numbers.
    static void SetSleepTimeout(int time) { Screen::SetSleepAllowed(time != NEVER_SLEEP); }
    static bool GetShowCursor() { return Screen::IsCursorShown(); }
    static void SetShowCursor(bool flag) { Screen::SetCursorShown(flag); }

private:
    static inline eOrientation s_orientation = eOrientation::LandscapeLeft;
    static inline bool s_to_landscape_left = true;
    static inline bool s_to_landscape_right = true;
    static inline bool s_to_portrait = false;
    static inline bool s_to_upside_down = false;
};

/// In seconds. Every frame is one step of the same length, so the settings for uneven frames change nothing.
class vqTime {
public:
    static float GetDeltaTime() { return Clock::GetDeltaTime(); }
    // There is nothing to smooth while all steps are equally long, so this is the plain step.
    static float GetSmoothDeltaTime() { return GetDeltaTime(); }
    static float GetTime() { return Clock::GetTime(); }
    static float GetFixedTime() { return GetTime(); }
    // Read from the clock's real time, apart from the game time that GetTime gives.
    static float GetRealtimeSinceStartup() { return Clock::GetRealTime(); }
    static float GetTimeSinceLevelLoad();
    static float GetTimeScale() { return Clock::GetTimeScale(); }
    // Reaches the clock and so takes effect, unlike the setters for fixed and maximum step further
    // down.
    static void SetTimeScale(float scale) { Clock::SetTimeScale(scale); }
    // Counted by the clock, while the rendered count comes from the painter. The two are separate
    // counters and shouldn't be exchanged for each other.
    static int GetFrameCount() { return Clock::GetFrameCount(); }
    static int GetRenderedFrameCount();

    static float GetFixedDeltaTime() { return s_fixed_delta_time; }
    // After a call with 0.02 the getter gives 0.02, but GetDeltaTime still follows the clock.
    static void SetFixedDeltaTime(float time) { s_fixed_delta_time = time; }
    static float GetMaximumDeltaTime() { return s_maximum_delta_time; }
    static void SetMaximumDeltaTime(float time) { s_maximum_delta_time = time; }
    static int GetCaptureFramerate() { return s_capture_frame_rate; }
    static void SetCaptureFramerate(int frame) { s_capture_frame_rate = frame; }

private:
    // Both steps start at the clock's own, so code that reads them before any setter ran gets the
    // true length.
    static inline float s_fixed_delta_time = Clock::STEP;
    static inline float s_maximum_delta_time = Clock::STEP;
    static inline int s_capture_frame_rate = 0;
};

} // namespace vqEngine
