#pragma once

#include <cstdint>
#include <functional>
#include <string>

class Scene;

// The application loop. One thread; a fixed logic tick of 1/60 s of real time
// (Time::deltaTime is the tick times the time scale), in the window and headless
// alike, so a run is reproducible from its seed and its input. Each tick runs in
// the order Scene::Tick documents; after the tick the frame is drawn (window or
// off-screen target) and Scene::EndOfFrame resumes the tasks waiting for it.
//
// Headless runs tick as fast as the CPU allows. The window loop (GameWindow,
// GameWindow.hpp) runs as many ticks as real time asks, at most 4 per drawn frame
// (FixedTickClock), and draws once per display refresh.
class Application {
public:
    static constexpr float kTickSeconds = 1.0f / 60.0f;

    // Asks the loop to end after the current tick; the scene then hears
    // OnApplicationQuit. `exitCode` becomes the process's exit status.
    static void Quit(int exitCode = 0) {
        quitRequested_ = true;
        if (exitCode != 0) exitCode_ = exitCode;
    }
    static bool quitRequested() { return quitRequested_; }
    static int exitCode() { return exitCode_; }
    static void ResetQuit() {
        quitRequested_ = false;
        exitCode_ = 0;
    }

    // Runs `scene` without a window until Quit or `maxSeconds` of ticks (0: no limit),
    // calling `afterTick` (if set) after each tick. Returns the number of ticks run.
    static std::int64_t RunHeadless(Scene& scene, double maxSeconds, const std::function<void()>& afterTick = {});

    // Pause (window hidden, focus lost) and resume, delivered once per change.
    static void SetPaused(Scene& scene, bool paused);
    static bool paused() { return paused_; }

    // Ctrl-C and SIGTERM end the loop cleanly (the profile is saved on quit).
    static void InstallSignalHandlers();

private:
    inline static volatile bool quitRequested_ = false;
    inline static int exitCode_ = 0;
    inline static bool paused_ = false;
};
