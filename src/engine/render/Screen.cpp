#include "engine/render/Screen.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <memory>

#include "base/Singleton.h"
#include "engine/input/SdlEvents.h"

namespace {

/// The last presented frame's place in the renderer's queue.
struct FrameFence {
    FrameFence() = default;
    FrameFence(const FrameFence&) = delete;
    FrameFence& operator=(const FrameFence&) = delete;
    ~FrameFence() { Reset(nullptr); }

    void Reset(GLsync next) {
        if (sync) glDeleteSync(sync);
        sync = next;
    }

    GLsync sync = nullptr;
};

struct Window {
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window{nullptr, &SDL_DestroyWindow};
    std::unique_ptr<void, void (*)(void*)> context{nullptr, &SDL_GL_DeleteContext};
    FrameFence last_frame; ///< Declared after the context, so that it goes first.
};

SDL_Window* FindWindow() {
    const Window* window = Singleton<Window>::Find();
    return window ? window->window.get() : nullptr;
}

[[noreturn]] void Fail(const std::string& problem) {
    const std::string reason = SDL_GetError();
    Singleton<Window>::Drop();
    throw DisplayError(problem + ": " + reason);
}

void StartVideo(bool offscreen) {
    RequireSdlEvents();
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) Fail("there is no display");

    // With no display SDL falls back to drawing into memory, where a player would wait for a window in vain.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && SDL_GetCurrentVideoDriver() == std::string_view("offscreen")) {
        throw DisplayError("there is no display: neither DISPLAY nor WAYLAND_DISPLAY leads to one");
    }
}

/// The largest rectangle of the logical screen's shape in the middle of an area of that size.
Rect Letterbox(Vector2 size) {
    const float scale = std::max(std::min(size.x / Screen::WIDTH, size.y / Screen::HEIGHT), 1.0f / Screen::HEIGHT);
    const float width = std::round(Screen::WIDTH * scale);
    const float height = std::round(Screen::HEIGHT * scale);
    return {std::floor((size.x - width) / 2), std::floor((size.y - height) / 2), width, height};
}

Vector2 QuerySize(void (*query)(SDL_Window*, int*, int*)) {
    int width = Screen::WIDTH;
    int height = Screen::HEIGHT;
    if (SDL_Window* window = FindWindow()) query(window, &width, &height);
    return {float(width), float(height)};
}

/// The GL driver keeps process-wide state behind pointers of its own. SDL unloads it with the last window, so it is
/// pinned once a context exists: a later window finds it loaded, and a leak check at exit can still see that state.
void KeepGraphicsDriverLoaded() {
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const std::string_view name = info->dlpi_name;
            constexpr std::string_view driver_parts[] = {"EGL", "GLES", "GLdispatch", "glapi", "_dri", "gallium"};
            if (std::ranges::any_of(driver_parts,
                                    [&](std::string_view part) { return name.find(part) != std::string_view::npos; })) {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
}

int GetDisplay() {
    return Screen::IsOpen() ? SDL_GetWindowDisplayIndex(FindWindow()) : -1;
}

} // namespace

namespace Screen {

void Open(const WindowOptions& options) {
    StartVideo(options.offscreen);
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE, SDL_GL_STENCIL_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    Window& window = Singleton<Window>::Get();
    window.window.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         options.width, options.height,
                                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!window.window) Fail("cannot open a window with OpenGL ES 3");
    window.context.reset(SDL_GL_CreateContext(window.window.get()));
    if (!window.context) Fail("OpenGL ES 3 is not available");
    KeepGraphicsDriverLoaded();

    // The loop paces itself, and waiting for the display as well would make it miss steps.
    SDL_GL_SetSwapInterval(0);
    SDL_StopTextInput();
}

bool IsOpen() {
    return FindWindow() != nullptr;
}

Vector2 GetWindowSize() {
    return QuerySize(&SDL_GetWindowSize);
}

void SetWindowSize(int width, int height) {
    if (IsOpen()) SDL_SetWindowSize(FindWindow(), width, height);
}

Vector2 FromWindow(Vector2 point) {
    const Rect area = Letterbox(GetWindowSize());
    return {(point.x - area.x) * WIDTH / area.width, HEIGHT - (point.y - area.y) * HEIGHT / area.height};
}

Vector2 ToWindow(Vector2 position) {
    return Letterbox(GetWindowSize()).PointAt({position.x / WIDTH, 1 - position.y / HEIGHT});
}

Rect GetPixelArea() {
    return Letterbox(QuerySize(&SDL_GL_GetDrawableSize));
}

bool IsFullScreen() {
    return IsOpen() && (SDL_GetWindowFlags(FindWindow()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SetFullScreen(bool full_screen) {
    if (IsOpen()) SDL_SetWindowFullscreen(FindWindow(), full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Raise() {
    if (IsOpen()) SDL_RaiseWindow(FindWindow());
}

bool IsCursorShown() {
    return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE;
}

void SetCursorShown(bool shown) {
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

bool IsSleepAllowed() {
    return SDL_IsScreenSaverEnabled();
}

void SetSleepAllowed(bool allowed) {
    allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver();
}

float GetDpi() {
    float dpi = 0;
    SDL_GetDisplayDPI(GetDisplay(), &dpi, nullptr, nullptr);
    return dpi;
}

Resolution GetDisplayMode() {
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(GetDisplay(), &mode);
    return {mode.w, mode.h, mode.refresh_rate};
}

std::vector<Resolution> GetDisplayModes() {
    std::vector<Resolution> modes;
    for (SDL_DisplayMode mode{}; SDL_GetDisplayMode(GetDisplay(), int(modes.size()), &mode) == 0;) {
        modes.push_back({mode.w, mode.h, mode.refresh_rate});
    }
    return modes;
}

std::string GetGraphicsDeviceName() {
    const GLubyte* name = IsOpen() ? glGetString(GL_RENDERER) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

void Present() {
    Window* window = Singleton<Window>::Find();
    if (!window || !window->window) return;
    SDL_GL_SwapWindow(window->window.get());

    // A display's swap holds the game back while the frames before are still being drawn; an offscreen window's swap
    // does not, and a software renderer then queues frame after frame, holding tens of megabytes for each. So the
    // frame just shown is handed to the renderer, and the one before it waited for: one is drawn while the game
    // steps the next.
    const GLsync shown = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (window->last_frame.sync) {
        glClientWaitSync(window->last_frame.sync, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
    }
    window->last_frame.Reset(shown);
}

} // namespace Screen
