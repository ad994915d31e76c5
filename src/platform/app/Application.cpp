/*
 * Runs a scene without a window and passes on pause and quit. Quit requests only raise a flag,
 * which the loop reads before each tick.
 */
#include "platform/app/Application.hpp"

#include <csignal>

#include "platform/core/Scene.hpp"

std::int64_t Application::RunHeadless(Scene& scene, double maxSeconds, const std::function<void()>& afterTick) {
    std::int64_t ticks = 0;
    while (!quitRequested_) {
        scene.Tick(kTickSeconds);
        if (afterTick) afterTick();
        scene.EndOfFrame();
        ++ticks;
        // The 1e-9 absorbs rounding in the product; a limit of 1 s ends after 60 ticks.
        if (maxSeconds > 0 && static_cast<double>(ticks) * kTickSeconds >= maxSeconds - 1e-9) break;
    }
    scene.NotifyApplicationQuit();
    return ticks;
}

void Application::SetPaused(Scene& scene, bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    scene.NotifyApplicationPause(paused);
}

namespace {
// Exit code 0 leaves exitCode_ untouched, so the handler just sets the volatile flag.
extern "C" void OnSignal(int) { Application::Quit(); }
}  // namespace

void Application::InstallSignalHandlers() {
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
}
