/*
 * Opens an SDL window, shows a plain frame while the game loads, then drives a scene from it:
 * events go in, real time becomes fixed ticks, and a picture comes out. OpenedWindow owns the
 * window and its renderer; Open makes one and Run takes it over, or opens its own when given none.
 * A pass of the loop handles events, settles the pause state, ticks, draws, ends the frame and
 * sleeps if nothing else sets the pace. RenderOffscreen ticks a scene without a window until its
 * game clock reaches a time, and saves that picture.
 */
#include "platform/app/GameWindow.hpp"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "platform/app/Application.hpp"
#include "platform/app/FixedTickClock.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/SdlInput.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/StartupTrace.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SoftwareGl.hpp"

namespace {
// Waking this much after a tick is due keeps a sleep that ends a hair early
// from finding no tick to run (a frame that would present nothing new).
constexpr double kLateWake = 0.0002;

// Rounds to the nearest tick but never below one: 2.5 s gives 150, and 0.001 s gives 1 instead of
// 0.
std::int64_t TicksFor(double seconds) {
    return std::max<std::int64_t>(1, std::llround(seconds / Application::kTickSeconds));
}

// A screenshot waits for game time, which slow motion stretches and a pause
// stops; it gives up waiting after this many times the ticks the time would
// take at normal speed.
constexpr std::int64_t kShotPatience = 20;

// With --fps, the drawing figures are logged this often.
constexpr double kDrawingReportSeconds = 5;

// Whether the game clock has run `seconds` since it read `since` (a tick's
// worth of rounding counts as reached).
bool GameTimeReached(double since, double seconds) { return Time::timeAsDouble - since + 1e-6 >= seconds; }

// The window's size and the output's size are passed separately because they differ on a high-DPI
// display: mouse positions come in window units, the view is laid out in output pixels.
void UpdateMapping(SDL_Window* window, const Graphics& g, SdlInput& input) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    const ViewRect v = Graphics::FitView(g.outputWidth(), g.outputHeight());
    input.SetViewMapping(ww, wh, g.outputWidth(), g.outputHeight(), v.x, v.y, v.width, v.height);
}
}  // namespace

OpenedWindow::OpenedWindow() = default;

// Safe to run on a half-opened window: a null `window` means Open has already given the SDL
// subsystems back, so they are not quit twice.
OpenedWindow::~OpenedWindow() {
    Audio::FinishOpening();  // it starts SDL's audio, which also counts on SDL's events
    // The renderer draws into the window, so it goes first.
    graphics.reset();
    if (window) {
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
}

std::unique_ptr<OpenedWindow> GameWindow::Open(const WindowOptions& o) {
    // A click that brings the window to the front also counts as a click.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Has to be set before SDL's video starts, which is when the DPI awareness is chosen.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    SoftwareGl::PrepareThreads();
    StartupTrace::Mark("video starting");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Debug::LogError("The window cannot open: SDL video does not start: {}", SDL_GetError());
        return nullptr;
    }
    auto opened = std::make_unique<OpenedWindow>();
    opened->window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                      o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!opened->window) {
        Debug::LogError("The window cannot open: {}", SDL_GetError());
        // The destructor skips this when there is no window, so the subsystems started above are
        // given back here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(opened->window, 90, 160);
    StartupTrace::Mark("window created");
    opened->graphics = Graphics::CreateForWindow(opened->window, o.vsync);
    // The window exists by now, so the destructor of `opened` closes it and quits the subsystems.
    if (!opened->graphics) return nullptr;
    StartupTrace::Mark("renderer created");
    // The plain frame: the play field's colour until the scene draws.
    const Color bg = Camera().backgroundColor;
    SDL_Renderer* r = opened->graphics->sdlRenderer();
    // Colour parts from 0 to 1 become bytes, rounded: 0.5 gives 127.5, drawn as 128.
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(std::lround(bg.r * 255)), static_cast<Uint8>(std::lround(bg.g * 255)),
                           static_cast<Uint8>(std::lround(bg.b * 255)), 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    StartupTrace::Mark("first frame presented");
    Debug::Log("First frame presented (plain, while the game loads)");
    // The sound device can take a tenth of a second to open: it opens while the game loads.
    Audio::OpenInBackground();
    return opened;
}

// Returns the number of ticks run, or -1 if no window could be opened. It owns `opened` and closes
// the window before returning.
std::int64_t GameWindow::Run(Scene& scene, const WindowOptions& o, std::unique_ptr<OpenedWindow> opened) {
    if (!opened) opened = Open(o);
    if (!opened) return -1;
    SDL_Window* window = opened->window;
    std::unique_ptr<Graphics>& graphics = opened->graphics;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(graphics->sdlRenderer(), &info);
    // Asking for vsync does not guarantee it, so the renderer is asked what it got; the sleep at
    // the end of the loop depends on the answer.
    const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    SdlInput input;
    InputSource* previousSource = Input::source();
    // `o.input` may put another source in front of the window's own input; SDL events still go to
    // `input` either way.
    Input::SetSource(o.input ? o.input(input) : &input);

    FixedTickClock clock(Application::kTickSeconds, 4);
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 started = last;
    std::int64_t ticks = 0, frames = 0;
    const std::int64_t maxTicks = o.maxSeconds > 0 ? TicksFor(o.maxSeconds) : 0;
    // The screenshot time counts from here, since the game clock need not start at zero.
    const double shotFrom = Time::timeAsDouble;
    bool visible = true, focused = true, fullscreen = false;
    // A frame is drawn when a tick ran, or when the window needs its picture again.
    bool redraw = true;
    // With reportFps: what drawing costs, logged every few seconds.
    struct {
        Uint64 from = 0;
        std::int64_t frames = 0;
        double drawCalls = 0, triangles = 0, filled = 0;
        double longest = 0;  // seconds between two passes of the loop: a stall shows here
    } drawing;
    drawing.from = started;

    while (!Application::quitRequested()) {
        SDL_Event e;
        bool wasVisible = visible;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) {
                Application::Quit();
            } else if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_HIDDEN:
                    case SDL_WINDOWEVENT_MINIMIZED:
                        visible = false;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_EXPOSED:
                        visible = true;
                        redraw = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        redraw = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        // A key or button let go while another window has the focus is not
                        // reported here, so nothing may stay held.
                        input.ReleaseAll();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = true;
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        Application::Quit();
                        break;
                    default:
                        break;
                }
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11) {
                // Holding F11 sends repeated key-downs, which would flip the mode back and forth.
                if (!e.key.repeat) {
                    fullscreen = !fullscreen;
                    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
                }
            } else {
                input.HandleEvent(e);
            }
        }
        // Compared before SetPaused changes the state, so the log gets one line per change and not
        // one per pass.
        if (Application::paused() != !(visible && focused)) {
            Debug::Log(visible && focused ? "Window shown and focused: resumed"
                                          : "Window hidden or not focused: paused");
        }
        // A visible window without focus is paused too, but the loop goes on below and still ticks
        // and draws it; only a hidden one stops there.
        Application::SetPaused(scene, !(visible && focused));
        if (Application::quitRequested()) break;
        if (!visible) {
            // Minimised: no ticks, no drawing; wake on the next event.
            SDL_WaitEventTimeout(nullptr, 100);
            // Time spent hidden is thrown away here, so it never turns into ticks.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        if (!wasVisible) last = SDL_GetPerformanceCounter();  // back: no catching up

        const Uint64 now = SDL_GetPerformanceCounter();
        const double real = static_cast<double>(now - last) / frequency;
        last = now;
        drawing.longest = std::max(drawing.longest, real);
        UpdateMapping(window, *graphics, input);
        const int n = clock.Advance(real);
        // A quit asked for during a tick stops the rest of the batch.
        for (int i = 0; i < n && !Application::quitRequested(); ++i) {
            scene.Tick(Application::kTickSeconds);
            if (ticks == 0) StartupTrace::Mark("first tick run");
            ++ticks;
            if (o.afterTick) o.afterTick();
            // In a full batch of three, the first two ticks end their frame here and the third
            // ends it after drawing, so tasks waiting for the frame's end resume once the picture
            // is made.
            if (i + 1 < n) scene.EndOfFrame();
        }
        const bool draw = n > 0 || redraw;
        if (draw) {
            graphics->RenderScene(scene);
            if (frames == 0) StartupTrace::Mark("first scene frame drawn");
            // Saved before Present, because the back buffer's content is not dependable
            // afterwards. At least one tick must have run, so the picture shows a scene that has
            // started.
            if (!o.screenshot.empty() && ticks > 0 && GameTimeReached(shotFrom, o.screenshotAt)) {
                if (graphics->SaveFramePNG(o.screenshot)) Debug::Log("Screenshot written to {}", o.screenshot);
                Application::Quit();
            }
            graphics->Present();
            if (frames == 0) {
                StartupTrace::Mark("first scene frame presented");
                Debug::Log("First scene frame presented");
            }
            ++frames;
            redraw = false;
            if (o.reportFps) {
                ++drawing.frames;
                drawing.drawCalls += graphics->drawCalls();
                drawing.triangles += graphics->drawnTriangles();
                const double area = static_cast<double>(graphics->view().width) * graphics->view().height;
                // Adds how many times over this frame filled the view: covering twice as many
                // pixels as the view has counts as 2.0.
                if (area > 0) drawing.filled += graphics->coveredPixels() / area;
                const double span = static_cast<double>(SDL_GetPerformanceCounter() - drawing.from) / frequency;
                if (span >= kDrawingReportSeconds) {
                    const double f = static_cast<double>(drawing.frames);
                    Debug::Log(
                        "Drawing: {} frames in {:.1f} s; per frame {:.1f} draw calls, {:.0f} triangles, "
                        "{:.2f} views of pixels filled; longest frame {:.0f} ms",
                        drawing.frames, span, drawing.drawCalls / f, drawing.triangles / f, drawing.filled / f,
                        drawing.longest * 1000);
                    // Starts a new span with all sums and the longest gap at zero; the values
                    // follow the order of the fields.
                    drawing = {SDL_GetPerformanceCounter(), 0, 0, 0, 0, 0};
                }
            }
        }
        // A pass that only redrew the window ran no tick, so it has no frame to end.
        if (n > 0) scene.EndOfFrame();
        // Checked after the whole batch, so a run can end a little past the limit: at 599 of 600
        // ticks, a batch of 4 ends at 603.
        if (maxTicks > 0 && ticks >= maxTicks) Application::Quit();
        // A vsynced Present already waits for the display, but a pass that draws nothing never
        // calls it and would spin.
        if (!vsynced || !draw) {
            // Nothing else paces the loop: sleep until the next tick is due
            // (a whole-nanosecond deadline, not a millisecond count cut short).
            const double due = (1.0 - clock.alpha()) * Application::kTickSeconds + kLateWake;
            // With a quarter of a tick waiting, the next is due in 12.5 ms, 12.7 with the margin;
            // if this pass has used 4 ms, it sleeps 8.7.
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
            if (due > spent) std::this_thread::sleep_for(std::chrono::duration<double>(due - spent));
        }
    }
    Debug::Log("Window closed after {} ticks", ticks);
    // The scene hears of the quit while its window, renderer and input source still exist.
    scene.NotifyApplicationQuit();
    if (o.reportFps) {
        const double secs = static_cast<double>(SDL_GetPerformanceCounter() - started) / frequency;
        Debug::Log("{} frames and {} ticks in {:.2f} s ({:.1f} frames per second, renderer {})", frames, ticks, secs,
                   secs > 0 ? frames / secs : 0.0, graphics->rendererName());
    }
    // `input` lives only in this call, so the source set before must be back in place before it
    // goes.
    Input::SetSource(previousSource);
    opened.reset();
    return ticks;
}

bool GameWindow::RenderOffscreen(Scene& scene, const std::string& file, double atSeconds) {
    std::unique_ptr<Graphics> graphics = Graphics::CreateOffscreen(540, 960);
    // Gives false, without ticking the scene, when the off-screen target cannot be made.
    return graphics && RenderOffscreen(scene, *graphics, file, atSeconds);
}

bool GameWindow::RenderOffscreen(Scene& scene, Graphics& graphics, const std::string& file, double atSeconds) {
    const double from = Time::timeAsDouble;
    // For 2 s this allows 120 x 20 = 2400 ticks. At half speed the clock needs about 240, while a
    // stopped clock ends the wait at the limit.
    const std::int64_t patience = TicksFor(atSeconds) * kShotPatience;
    std::int64_t ticks = 0;
    for (;;) {
        scene.Tick(Application::kTickSeconds);
        ++ticks;
        // Leaves before EndOfFrame, so the last tick's frame ends after its picture is taken, in
        // the same order as in the window loop.
        if (GameTimeReached(from, atSeconds) || ticks >= patience || Application::quitRequested()) break;
        scene.EndOfFrame();
    }
    const double played = Time::timeAsDouble - from;
    // Running out of patience only warns: the picture is still taken, at whatever time the clock
    // reached. A quit ends the wait without a warning.
    if (!GameTimeReached(from, atSeconds) && !Application::quitRequested()) {
        Debug::LogWarning("Screenshot: the game clock reached only {:.2f} of {:.2f} s in {} ticks", played, atSeconds,
                          ticks);
    }
    graphics.RenderScene(scene);
    const bool ok = graphics.SaveFramePNG(file);
    scene.EndOfFrame();
    scene.NotifyApplicationQuit();
    if (ok) {
        Debug::Log("Screenshot after {} ticks ({:.2f} game seconds) written to {} ({} renderer)", ticks, played, file,
                   graphics.rendererName());
    }
    return ok;
}
