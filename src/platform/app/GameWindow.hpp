#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Graphics;
class InputSource;
class Scene;
struct SDL_Window;

// The presentation loops: the game in a window, and one frame rendered off
// screen to a PNG.
//
// Window loop, once per drawn frame:
//   1. SDL events: input goes to SdlInput (the Input source while the window is
//      open); F11 toggles desktop full screen; the window being hidden or
//      minimised, or losing focus, pauses the application (OnApplicationPause
//      true), being shown and focused again resumes it; closing the window quits.
//   2. FixedTickClock turns the real time since the last frame into logic ticks
//      of 1/60 s, at most 4 per frame (a slow machine slows the game down).
//      Each tick is Scene::Tick; the ticks before the last are followed by
//      Scene::EndOfFrame at once (no frame is drawn for them).
//   3. If a tick ran (or the window was exposed or resized) the frame is drawn
//      (world, then screen pass) and presented with vsync, then
//      Scene::EndOfFrame resumes the tasks waiting for the end of the frame. A
//      frame with no tick presents nothing: it would show the same picture.
//   4. Without vsync, or when nothing was presented, the loop sleeps until the
//      next tick is due (a precise deadline, so no frame comes early or empty).
// While the window is minimised or hidden the game neither ticks nor draws; on
// return the clock does not try to catch up. When the loop ends the scene hears
// OnApplicationQuit.
struct WindowOptions {
    int width = 540;
    int height = 960;
    bool vsync = true;
    std::string title = "Starcoop";
    // Stop after this many seconds of ticks (0: run until closed).
    double maxSeconds = 0;
    // Write the frame drawn once `screenshotAt` seconds of game time (the clock
    // slow motion stretches) have passed to this PNG, then quit.
    std::string screenshot;
    double screenshotAt = 0;
    // Log frames and ticks per second at the end.
    bool reportFps = false;
    // Chooses the input source from the window's own (the autopilot, a replay or
    // a recorder wrapping the window's input); unset: the window's input.
    std::function<InputSource*(InputSource& window)> input;
    // Called after every tick (recorders, reports).
    std::function<void()> afterTick;
};

// A window and its renderer opened ahead of the scene (GameWindow::Open).
struct OpenedWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<Graphics> graphics;
    OpenedWindow();
    OpenedWindow(const OpenedWindow&) = delete;
    OpenedWindow& operator=(const OpenedWindow&) = delete;
    ~OpenedWindow();
};

class GameWindow {
public:
    // Opens the window and its renderer and presents a plain frame in the
    // default background colour at once ("First frame presented"), so the
    // player sees the game start while the profile, content and scene load;
    // Run then draws the scene into it. nullptr (with a log line) if no window
    // or renderer could be had.
    static std::unique_ptr<OpenedWindow> Open(const WindowOptions& options);
    // Runs `scene` in a window until quit, in `opened` if given (else a window
    // of its own). Returns the number of ticks run, or -1 (with a log line) if
    // no window or renderer could be had.
    static std::int64_t Run(Scene& scene, const WindowOptions& options, std::unique_ptr<OpenedWindow> opened = {});

    // Headless: ticks `scene` until `atSeconds` of game time have passed (at
    // least one tick; if the game clock stands still, at most twenty times the
    // ticks that time takes at normal speed), draws one frame off screen at
    // 540 x 960 and writes it to `file`.
    // False (with a log line) if nothing could be rendered or written.
    static bool RenderOffscreen(Scene& scene, const std::string& file, double atSeconds);
    // The same with an off-screen renderer made earlier (Graphics::CreateOffscreen),
    // which frames drawn before may have used.
    static bool RenderOffscreen(Scene& scene, Graphics& graphics, const std::string& file, double atSeconds);
};
