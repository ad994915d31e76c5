#include "app/PlayRun.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/Options.hpp"
#include "app/PlayChecksum.hpp"
#include "app/ProfileFolder.hpp"
#include "app/ReplayCheck.hpp"
#include "app/RunReport.hpp"
#include "autopilot/Autopilot.hpp"
#include "endless/GameController.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GamePopup.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/app/Application.hpp"
#include "platform/app/GameWindow.hpp"
#include "platform/app/SceneRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/RunRecording.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/io/StartupTrace.hpp"
#include "platform/random/Random.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "scene/FrontEnd.hpp"
#include "scene/Scenes.hpp"
#include "services/HouseAdProvider.hpp"
#include "services/admanager.hpp"

using json = nlohmann::json;

namespace {
// A checksum of the play state goes into a recording once per second of ticks.
constexpr std::int64_t kChecksumTicks = 60;
// Arcade levels of the game, as --level takes them.
constexpr int kLevelCount = 30;
// Headless autopilot runs without --max-seconds stop after this much (a level takes a few minutes).
constexpr double kDefaultAutoplaySeconds = 1800;

// Headless runs without a player: nothing touches the screen.
class NoInput : public InputSource {
public:
    void Poll(InputSnapshot& /*out*/) override {}
};

json ProfileToJson() {
    json entries = json::array();
    for (const SettingsStore::Entry& e : SettingsStore::Instance().Entries()) {
        switch (e.type) {
            case SettingsStore::Entry::Type::Int:
                entries.push_back({e.key, "int", e.number});
                break;
            case SettingsStore::Entry::Type::Float:
                entries.push_back({e.key, "float", e.real});
                break;
            case SettingsStore::Entry::Type::Text:
                entries.push_back({e.key, "text", e.text});
                break;
        }
    }
    return entries;
}

std::vector<SettingsStore::Entry> ProfileFromJson(const json& entries) {
    std::vector<SettingsStore::Entry> out;
    for (const json& row : entries) {
        SettingsStore::Entry e;
        e.key = row.at(0).get<std::string>();
        const std::string type = row.at(1).get<std::string>();
        const json& value = row.at(2);
        if (type == "int") {
            e.type = SettingsStore::Entry::Type::Int;
            if (!value.is_number_integer() || (!value.is_number_unsigned() && value.get<long long>() < INT_MIN) ||
                (value.is_number_unsigned() ? value.get<unsigned long long>() > INT_MAX
                                            : value.get<long long>() > INT_MAX)) {
                throw std::runtime_error(
                    fmt::format("profile value \"{}\" is {}, not a 32-bit whole number", e.key, value.dump()));
            }
            e.number = value.get<long long>();
        } else if (type == "float") {
            e.type = SettingsStore::Entry::Type::Float;
            if (!value.is_number() || !(std::abs(value.get<double>()) <= 3.4e38)) {
                throw std::runtime_error(fmt::format("profile value \"{}\" is {}, not a float", e.key, value.dump()));
            }
            e.real = value.get<double>();
        } else if (type == "text") {
            e.type = SettingsStore::Entry::Type::Text;
            e.text = row.at(2).get<std::string>();
        } else {
            throw std::runtime_error(fmt::format("profile value \"{}\" has the unknown type \"{}\"", e.key, type));
        }
        out.push_back(std::move(e));
    }
    return out;
}

// What the arcade map and the start popup would do: the profile's lists, Arcade, level N.
// Until the home page and the map exist the game starts a level at once: the one
// asked for, else the one the profile is at (level 1 if that level has no file yet).
int ChooseLevel(const Options& o) {
    GameData::LoadProfile();
    // An endless run has no level; its report and recording say level 0.
    GameData::PlayMode = o.endless ? PlayModes::Endless : PlayModes::Arcade;
    if (o.endless) return 0;
    int level = o.level.value_or(GameData::CurrentMap());
    if (!o.level && (level < 1 || Resources::Resolve("Maps/Map" + std::to_string(level)).empty())) level = 1;
    GameData::CurrentMap(level);
    return level;
}

// The recording's header and profile: a replay starts from exactly this state.
bool LoadReplay(Options& o, std::unique_ptr<RecordedRun>& run) {
    std::string error;
    run = RecordedRun::Load(o.replay, error);
    if (!run) {
        std::cerr << error << '\n';
        return false;
    }
    try {
        const json& start = run->start();
        o.endless = start.value("mode", "arcade") == "endless";
        const json& level = start.at("level");
        if (o.endless) {
            o.level.reset();
        } else if (!level.is_number_integer() || level.get<long long>() < 1 || level.get<long long>() > kLevelCount) {
            std::cerr << fmt::format("{}:1: the recorded level {} is not a level of the game (1-{})\n", o.replay,
                                     level.dump(), kLevelCount);
            return false;
        } else {
            o.level = level.get<int>();
        }
        SettingsStore::Instance().OpenInMemory();
        SettingsStore::Instance().SetEntries(ProfileFromJson(start.at("profile")));
    } catch (const std::exception& e) {
        std::cerr << fmt::format("{}:1: the start state cannot be read: {}\n", o.replay, e.what());
        return false;
    }
    o.seed = run->seed();
    o.seedGiven = true;
    return true;
}
// Reads the level as the director will when the run starts. A level that
// does not load is told on stderr and in the report, and the run does not
// start (a recording begun for it is removed): without a level there is
// nothing to play, and a run that waited on the loading screen would look
// like a level that never ends.
bool LevelLoads(const Options& o, int level, RecordingInput& recorder) {
    DVLoadMap* director = DVLoadMap::Instance;
    if (!director || director->LoadFullMap(level)) return true;
    std::string message = fmt::format("Level {} could not be loaded:", level);
    for (const std::string& e : director->loadErrors) message += "\n" + e;
    std::cerr << "--level " << level << ": the level cannot be played\n";
    for (const std::string& e : director->loadErrors) std::cerr << e << '\n';
    RunReport report;
    report.Begin("arcade", level, o.seed);
    report.EndWithError(message);
    if (!o.report.empty()) report.Write(o.report);
    if (!o.record.empty()) {
        recorder.Close();
        std::error_code ec;
        std::filesystem::remove(o.record, ec);
    }
    return false;
}
}  // namespace

int RunGame(Options& o) {
    std::unique_ptr<RecordedRun> replay;
    if (!o.replay.empty()) {
        if (!LoadReplay(o, replay)) return 1;
        if (o.verify) o.headless = true;
    }
    // In a window the player sees the window first: it opens with a plain
    // frame before the profile, the content and the scene are loaded.
    WindowOptions w;
    std::unique_ptr<OpenedWindow> window;
    if (!o.headless) {
        window = GameWindow::Open(w);
        if (!window) {
            Debug::LogError("No window could be opened; use --headless to run without one");
            return 1;
        }
    }
    // A replay plays on the profile its recording started from.
    if (!replay) {
        if (o.headless && o.profileDir.empty()) {
            SettingsStore::Instance().OpenInMemory();
        } else if (!OpenProfile(o)) {
            Debug::LogError("The profile could not be opened; playing with a profile that is not saved");
        }
    }
    StartupTrace::Mark("profile opened");
    ApplyServiceSettings(o);
    if (!o.seedGiven) o.seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::InitState(o.seed);
    Application::InstallSignalHandlers();

    // A level is played at once when asked for; otherwise the game starts on the home page.
    const bool playLevel = !o.demo && (o.level || o.autoplay || o.endless || replay || !o.record.empty());
    if (playLevel) o.level = ChooseLevel(o);

    RecordingInput recorder;
    if (!o.record.empty()) {
        const json start = {
            {"mode", o.endless ? "endless" : "arcade"}, {"level", *o.level}, {"profile", ProfileToJson()}};
        if (!recorder.Open(o.record, o.seed, start)) {
            Debug::LogError("The recording {} could not be created", o.record);
            return 1;
        }
    }

    StartupTrace::Mark("run prepared");
    Scene scene;
    RegisterScenes();
    if (!SceneRegistry::Build(o.demo ? "Demo" : "Main", scene)) return 1;
    StartupTrace::Mark("scene built");
    // Ads: the game's own overlay in a window; headless runs take every video as watched at once.
    HouseAdProvider* houseAds = o.headless ? nullptr : scene.FindObjectOfType<HouseAdProvider>(true);
    admanager::SetProvider(houseAds);
    if (playLevel) {
        LeaveFrontEndForDirectPlay();
        if (!GameController::Instance) {
            Debug::LogError("--level {}: the play scene has no run control (GameController)", *o.level);
            return 1;
        }
        StartupTrace::Mark("front end left");
        if (!o.endless && !LevelLoads(o, *o.level, recorder)) return 1;
        StartupTrace::Mark("level loaded");
        // A run from the command line has no map to go back to: Replay and Next start the next run at once.
        GamePopup::StartNextRun = [] {
            if (GamePage::Instance) GamePage::Instance->ShowPage();
            if (GameController::Instance) GameController::Instance->StartGame();
        };
        // The loading screen follows; the first click or touch starts the level.
        GamePopup::StartNextRun();
    }

    StartupTrace::Mark("run started");
    Autopilot autopilot;
    // A careful player: it gives the continue offer up unless allowed some, and goes on
    // from the result popup only through a stretch of the campaign until its last level is won.
    autopilot.popups().SetPolicy(
        o.continues, [&o](bool won) { return o.lastLevel > 0 && !(won && GameData::CurrentMap() >= o.lastLevel); });
    if (o.headless && !o.screenshot.empty()) {
        // One frame off screen (after the autopilot or a replay played up to it);
        // SDL video is opened only for this.
        if (o.autoplay) Input::SetSource(&autopilot);
        if (replay) Input::SetSource(replay.get());
        const bool drawn = GameWindow::RenderOffscreen(scene, o.screenshot, o.screenshotAt);
        Input::SetSource(nullptr);
        return drawn ? 0 : 1;
    }

    RunReport report;
    report.Begin(o.endless ? "endless" : "arcade", o.level.value_or(0), o.seed);
    if (o.lastLevel > 0) report.SetCampaign(o.firstLevel, o.lastLevel);
    const bool stopAtResult = o.headless && o.autoplay && replay == nullptr;
    std::optional<ReplayCheck> check;
    if (replay) check.emplace(*replay, o.replay, o.verify);
    auto afterTick = [&] {
        const std::int64_t tick = Time::frameCount;
        const bool ended = report.AfterTick();
        if (!o.record.empty() && tick % kChecksumTicks == 0) recorder.WriteChecksum(tick, PlayStateChecksum(scene));
        if (check) check->AfterTick(scene);
        if (ended && stopAtResult) Application::Quit(report.result() == "error" ? 1 : 0);
    };
    // The source that plays; a recorder wraps it.
    auto chooseInput = [&](InputSource& window) -> InputSource* {
        InputSource* player = replay       ? static_cast<InputSource*>(replay.get())
                              : o.autoplay ? static_cast<InputSource*>(&autopilot)
                                           : &window;
        if (o.record.empty()) return player;
        recorder.SetInner(player);
        return &recorder;
    };

    const auto started = std::chrono::steady_clock::now();
    std::int64_t ticks = 0;
    if (o.headless) {
        NoInput nobody;
        InputSource* previous = Input::source();
        Input::SetSource(chooseInput(nobody));
        double limit = o.maxSeconds;
        if (limit <= 0 && o.autoplay && !replay) limit = kDefaultAutoplaySeconds;
        ticks = Application::RunHeadless(scene, limit, afterTick);
        Input::SetSource(previous);
    } else {
        w.maxSeconds = o.maxSeconds;
        w.screenshot = o.screenshot;
        w.screenshotAt = o.screenshotAt;
        w.reportFps = o.fps;
        w.input = chooseInput;
        w.afterTick = afterTick;
        ticks = GameWindow::Run(scene, w, std::move(window));
        if (ticks < 0) {
            Debug::LogError("No window could be opened; use --headless to run without one");
            return 1;
        }
    }
    if (!o.record.empty()) {
        // The end state is checked too, whenever the run stopped.
        if (Time::frameCount % kChecksumTicks != 0) recorder.WriteChecksum(Time::frameCount, PlayStateChecksum(scene));
        recorder.Close();
        Debug::Log("Recorded {} ticks to {}", Time::frameCount, o.record);
    }
    report.EndWithoutResult();
    if (!o.report.empty() && !report.Write(o.report)) return 1;
    if (o.fps && o.headless) {
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        Debug::Log("{} ticks in {:.3f} s ({:.0f} ticks per second)", ticks, secs, secs > 0 ? ticks / secs : 0.0);
    }
    if (check) return check->Finish(report.result(), std::cout, std::cerr);
    return Application::exitCode();
}
