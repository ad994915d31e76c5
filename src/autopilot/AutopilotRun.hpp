#pragma once

#include <memory>

#include "autopilot/Autopilot.hpp"
#include "level/GameTypes.hpp"
#include "scene/PlayLevel.hpp"

class InputSource;
class Scene;

// One arcade level played headless by the autopilot, as fast as the CPU allows:
// the play scene is built into a fresh scene, the autopilot becomes the input
// source, and the level runs at the fixed tick until it is won or lost. The
// caller sets up the process-wide state first (random seed, settings store,
// profile, data directory).
class AutopilotRun {
public:
    struct Result {
        StateGame end = StateGame::None;  // Win, GameOver, or the state when time ran out
        bool timedOut = false;
        int ticks = 0;
        float gameSeconds = 0;
        int wave = 0;  // the wave reached
        int rockets = 0;
    };

    // Builds the play scene into `scene`; content problems go to `errors`.
    AutopilotRun(Scene& scene, ContentErrors& errors);
    // Gives input back to the source that was set before.
    ~AutopilotRun();
    AutopilotRun(const AutopilotRun&) = delete;
    AutopilotRun& operator=(const AutopilotRun&) = delete;

    // Starts arcade level `level` with the autopilot at the controls.
    void Start(int level);
    // Starts an endless run with the autopilot at the controls.
    void StartEndless();
    // One tick of 1/60 s; false once the level is won or lost.
    bool Tick();
    // True once the level is won or lost.
    bool Over() const;
    // Starts `level` and ticks until it is won or lost, or `maxGameSeconds` of game time have passed.
    Result Play(int level, float maxGameSeconds);
    // What the run has come to so far.
    Result result() const;

    Autopilot& autopilot() { return autopilot_; }
    PlayLevel& level() { return level_; }

    static constexpr float kTick = 1.0f / 60;

private:
    void Begin(int mode);

    Scene& scene_;
    PlayLevel level_;
    Autopilot autopilot_;
    InputSource* previousSource_ = nullptr;
    int ticks_ = 0;
    float gameSeconds_ = 0;
};
