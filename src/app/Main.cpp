/*
 * Starts the game from the command line and runs it until it ends. After parsing, it either checks
 * level files and stops, or seeds the random generator, opens the profile and builds a scene.
 * Unless the demo was asked for, it also picks an arcade level and tells the scene's
 * GameController to start. The scene is then drawn once off screen, run headless or shown in a
 * window. The order matters: the profile is opened before GameData loads it, and the controller is
 * looked up only after the scene is built.
 */
#include "app/Main.hpp"

#include <CLI/CLI.hpp>
#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <iostream>

#include "app/CheckLevel.hpp"
#include "app/Options.hpp"
#include "endless/GameController.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/GameWindow.hpp"
#include "platform/app/SceneRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "scene/Scenes.hpp"

namespace {
// The profile folder: --profile, else the user's data folder.
std::string ProfileDirectory(const Options& o) {
    if (!o.profileDir.empty()) return o.profileDir;
    // SDL allocates this string, so it is copied and then released with SDL_free. A null result,
    // when SDL finds no such folder, falls through to the current directory.
    if (char* pref = SDL_GetPrefPath("Starcoop", "starcoop")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    return ".";
}

// Never stops the start: if the file cannot be opened, an error is logged and the game goes on.
void OpenProfile(const Options& o) {
    const std::string dir = ProfileDirectory(o);
    std::error_code ec;
    // The error_code overload does not throw. Its result is not looked at, because a folder that
    // could not be made shows up when the file is opened.
    std::filesystem::create_directories(dir, ec);
    const std::string file = SettingsStore::FilePathIn(dir);
    if (!SettingsStore::Instance().OpenFile(file)) {
        Debug::LogError("The profile at {} could not be opened; playing with a profile that is not saved", file);
    }
}
}  // namespace

int StarcoopMain(int argc, char** argv) {
    Options o;
    CLI::App cli{"Starcoop: a vertical space shooter"};
    cli.add_flag("--headless", o.headless, "run without a window, as fast as the CPU allows");
    cli.add_flag("--autoplay", o.autoplay, "let the autopilot play");
    cli.add_option("--level", o.level, "start arcade level N directly")->check(CLI::Range(1, 30));
    cli.add_flag("--endless", o.endless, "start an endless run directly");
    auto* seedOpt = cli.add_option("--seed", o.seed, "seed of the random generator");
    cli.add_option("--max-seconds", o.maxSeconds, "stop after this many seconds of ticks")->check(CLI::NonNegativeNumber);
    cli.add_option("--report", o.report, "write a JSON report of the run to FILE");
    cli.add_option("--profile", o.profileDir, "folder of the saved profile");
    cli.add_option("--data", o.dataDir, "folder holding content/, Maps/ and _Game/");
    cli.add_option("--check-level", o.checkLevels, "parse level files and print them as JSON");
    cli.add_option("--screenshot", o.screenshot, "render one frame off screen to a PNG file");
    cli.add_option("--at", o.screenshotAt, "game seconds before the screenshot")->check(CLI::NonNegativeNumber);
    cli.add_flag("--fps", o.fps, "report frame rate");
    cli.add_flag("--demo", o.demo, "show the presentation demo");
    cli.add_option("--log", o.logFile, "also write the log to FILE");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Separates "--seed 0" from no seed, for the choice of a clock seed further down.
    o.seedGiven = seedOpt->count() > 0;

    if (!o.logFile.empty()) Debug::LogToFile(o.logFile);
    // Headless runs never open an audio device; sources still play logically.
    if (o.headless) Audio::SetEnabled(false);
    if (!o.dataDir.empty()) {
        Resources::SetDataDirectory(o.dataDir);
    } else if (!Resources::FindDataDirectory(argv[0])) {
        Debug::LogWarning("No data folder found next to the executable; using the current folder");
    }
    // Leaves before the profile is opened, so checking levels neither creates nor changes one.
    if (!o.checkLevels.empty()) return RunCheckLevel(o.checkLevels, std::cout, std::cerr);
    if (!o.seedGiven) {
        // Without --seed, runs differ because the seed is the clock's current count.
        o.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    // Seeding comes before the scene is built, so that random numbers drawn while building also
    // follow the seed.
    Random::InitState(o.seed);
    OpenProfile(o);
    Application::InstallSignalHandlers();

    // Until the home page and the arcade map exist, the game starts a level at
    // once: the one asked for, else the one the profile is at (level 1 if that
    // level has no file yet).
    const bool directLevel = !o.demo;
    if (directLevel) {
        // What the arcade map and the start popup would do: the profile's lists, Arcade, level N.
        GameData::LoadProfile();
        GameData::PlayMode = 0;
        int level = o.level.value_or(GameData::CurrentMap());
        // Only a level taken from the profile is tested: if it is 12 and Maps/Map12 does not
        // resolve, level 1 is played. A level given by --level is kept as it is.
        if (!o.level && (level < 1 || Resources::Resolve("Maps/Map" + std::to_string(level)).empty())) level = 1;
        GameData::CurrentMap(level);
        // Stored back so that o.level holds a value on this path; the error message below
        // dereferences it.
        o.level = level;
    }

    Scene scene;
    // The scene names must be registered before Build can find "Demo" or "Main".
    RegisterScenes();
    if (!SceneRegistry::Build(o.demo ? "Demo" : "Main", scene)) return 1;
    if (directLevel) {
        // Checked after Build because the controller is expected to come from the scene; without
        // one there is nothing to start, and the run ends with status 1.
        if (!GameController::Instance) {
            Debug::LogError("--level {}: the play scene has no run control (GameController)", *o.level);
            return 1;
        }
        // The loading screen follows; the first click or touch starts the level.
        GameController::Instance->StartGame();
    }

    // Only headless runs take this way out, before any ticks are counted. With a window, the
    // screenshot request travels in WindowOptions instead.
    if (o.headless && !o.screenshot.empty()) {
        // One frame off screen; SDL video is opened only for this.
        return GameWindow::RenderOffscreen(scene, o.screenshot, o.screenshotAt) ? 0 : 1;
    }
    const auto started = std::chrono::steady_clock::now();
    std::int64_t ticks = 0;
    if (o.headless) {
        ticks = Application::RunHeadless(scene, o.maxSeconds);
    } else {
        WindowOptions w;
        w.maxSeconds = o.maxSeconds;
        w.screenshot = o.screenshot;
        w.screenshotAt = o.screenshotAt;
        w.reportFps = o.fps;
        ticks = GameWindow::Run(scene, w);
        // A negative count means that no window was opened; zero ticks is a valid run.
        if (ticks < 0) {
            Debug::LogError("No window could be opened; use --headless to run without one");
            return 1;
        }
    }
    if (o.fps && o.headless) {
        // Wall time around the headless run: 6000 ticks in 0.5 s are reported as 12000 ticks per
        // second. The test for secs > 0 avoids a division by zero.
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Debug::Log("{} ticks in {:.3f} s ({:.0f} ticks per second)", ticks, secs, secs > 0 ? ticks / secs : 0.0);
    }
    // The status comes from the application, so the run itself can report a failure.
    return Application::exitCode();
}
