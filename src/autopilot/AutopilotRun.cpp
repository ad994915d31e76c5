/*
 * Runs the built play scene tick by tick with the autopilot as input source. Begin installs the
 * autopilot, zeroes the counters and starts the game; Tick then advances the scene until the game
 * state reads Win or GameOver. That state and the wave are static, so two runs alive at once would
 * share them.
 */
#include "autopilot/AutopilotRun.hpp"

#include "endless/GameController.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Debug.hpp"
#include "profile/GameData.hpp"

// The source in use is remembered here, before Begin replaces it, so the destructor can restore
// it.
AutopilotRun::AutopilotRun(Scene& scene, ContentErrors& errors) : scene_(scene), previousSource_(Input::source()) {
    level_ = BuildPlayLevel(scene_, errors);
}

AutopilotRun::~AutopilotRun() {
    Input::SetSource(previousSource_);
    Input::Reset();
}

void AutopilotRun::Start(int level) {
    GameData::CurrentMap(level);
    Begin(PlayModes::Arcade);
}

void AutopilotRun::StartEndless() { Begin(PlayModes::Endless); }

void AutopilotRun::Begin(int mode) {
    Input::Reset();
    Input::SetSource(&autopilot_);
    GameData::PlayMode = mode;
    ticks_ = 0;
    gameSeconds_ = 0;
    if (!GameController::Instance) {
        Debug::LogError("AutopilotRun: the play scene has no run control (GameController), no run started");
        return;
    }
    GameController::Instance->StartGame();
}

bool AutopilotRun::Over() const {
    return DVGameManager::stateGame == StateGame::Win || DVGameManager::stateGame == StateGame::GameOver;
}

bool AutopilotRun::Tick() {
    // A finished run is not ticked again, so the counters keep their values from the end.
    if (Over()) return false;
    scene_.Tick(kTick);
    scene_.EndOfFrame();
    ++ticks_;
    gameSeconds_ += Time::deltaTime;
    return !Over();
}

AutopilotRun::Result AutopilotRun::Play(int level, float maxGameSeconds) {
    Start(level);
    // The budget is checked before each tick, so a limit of 0 runs none.
    while (gameSeconds_ < maxGameSeconds && Tick()) {
    }
    Result r = result();
    // A level decided on the very tick that used up the budget does not count as timed out.
    r.timedOut = !Over();
    return r;
}

AutopilotRun::Result AutopilotRun::result() const {
    Result r;
    r.end = DVGameManager::stateGame;
    r.ticks = ticks_;
    r.gameSeconds = gameSeconds_;
    r.wave = DVLoadMap::currentWave;
    r.rockets = autopilot_.rocketsFired();
    return r;
}
