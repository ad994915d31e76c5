// A whole arcade level played headless by the autopilot: ticks per second as fast
// as the CPU allows, the cost of the autopilot's own decision per tick, and heap
// allocations per tick in steady play (the goal is 0), for the whole tick and for
// the autopilot alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "AllocationCounter.hpp"
#include "autopilot/AutopilotRun.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/PathRegistry.hpp"
#include "level/PoolPrefill.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/tasks/FramePool.hpp"
#include "profile/GameData.hpp"
#include "support/ProcessState.hpp"

namespace {
constexpr std::uint64_t kSeed = 7;
constexpr float kMaxGameSeconds = 900;

// The data folder: next to the benchmark in the build tree, else the source tree it was built from.
void FindData() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && Resources::FindDataDirectory((exe.parent_path().parent_path() / "starcoop_bench").string())) return;
    Resources::SetDataDirectory(std::filesystem::path(__FILE__).parent_path().parent_path().string());
}

// A fresh process state, as a headless run starts with.
void FreshProcess(std::uint64_t seed) {
    Audio::SetEnabled(false);
    FindData();
    ResetProcessState(seed);
    GameData::LoadProfile();
}

struct LevelScene {
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AutopilotRun> run;

    explicit LevelScene(std::uint64_t seed) {
        FreshProcess(seed);
        scene = std::make_unique<Scene>();
        ContentErrors errors;
        run = std::make_unique<AutopilotRun>(*scene, errors);
        for (const std::string& m : errors.messages) Debug::LogError(m);
    }
    ~LevelScene() {
        run.reset();
        scene.reset();
        PathRegistry::Instance().Clear();
    }
};

// Stands between the input system and the autopilot to count what the autopilot allocates.
class CountingSource : public InputSource {
public:
    explicit CountingSource(InputSource& inner) : inner_(inner) {}
    void Poll(InputSnapshot& out) override {
        const std::size_t before = AllocationCounter::Count();
        inner_.Poll(out);
        allocations += AllocationCounter::Count() - before;
    }
    std::size_t allocations = 0;

private:
    InputSource& inner_;
};

// Map1 from the first touch to the end, one whole level per iteration.
void BM_AutopilotLevel1(benchmark::State& state) {
    std::int64_t ticks = 0;
    int wins = 0, plays = 0;
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto level = std::make_unique<LevelScene>(kSeed);
        state.ResumeTiming();
        const AutopilotRun::Result r = level->run->Play(1, kMaxGameSeconds);
        state.PauseTiming();
        ticks += r.ticks;
        gameSeconds += r.gameSeconds;
        wins += r.end == StateGame::Win ? 1 : 0;
        ++plays;
        level.reset();
        state.ResumeTiming();
    }
    state.counters["ticks_per_second"] = benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsRate);
    state.counters["ticks_per_level"] = static_cast<double>(ticks) / plays;
    state.counters["game_seconds"] = gameSeconds / plays;
    state.counters["won"] = static_cast<double>(wins) / plays;
}
BENCHMARK(BM_AutopilotLevel1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Steady play in the middle of Map1: the whole tick, and the autopilot's share of its allocations.
void BM_AutopilotSteadyPlay(benchmark::State& state) {
    LevelScene level(kSeed);
    AutopilotRun& run = *level.run;
    run.Start(1);
    for (int i = 0; i < 20 * 60 && run.Tick(); ++i) {  // warm up: the pools and buffers have grown
    }
    CountingSource counting(run.autopilot());
    Input::SetSource(&counting);
    std::size_t ticks = 0;
    const bool sites = std::getenv("STARCOOP_ALLOC_SITES") != nullptr;
    if (sites) AllocationCounter::StartSites();
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        if (!run.Tick()) {
            state.SkipWithError("the level ended during the measurement");
            break;
        }
        ++ticks;
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    if (sites) AllocationCounter::PrintSites(12);
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
    state.counters["autopilot_allocs_per_tick"] =
        static_cast<double>(counting.allocations) / static_cast<double>(ticks);
    Input::SetSource(&run.autopilot());
}
BENCHMARK(BM_AutopilotSteadyPlay)->Unit(benchmark::kMicrosecond)->Iterations(1200);

// Heap allocations per tick over a whole level played by the autopilot (the
// goal is 0; box2d_allocs tells those Box2D made of them), from the tick after the level loaded (that tick reads the
// level file and fills the pools) to the level's end. Argument: the level, 0 for an endless run (three minutes of it).
// STARCOOP_ALLOC_SITES=N prints the N most frequent call stacks of those allocations, STARCOOP_POOL_SIZES=1 the size
// every pool has reached at the end and
// the most coroutine frames of each size in use at once so far in the process.
void BM_AllocationsPerTickWholeLevel(benchmark::State& state) {
    const int levelNumber = static_cast<int>(state.range(0));
    std::size_t allocations = 0, box2d = 0, ticks = 0, worstTick = 0;
    bool won = false;
    for (auto _ : state) {
        LevelScene level(kSeed);
        AutopilotRun& run = *level.run;
        if (levelNumber > 0) {
            run.Start(levelNumber);
        } else {
            run.StartEndless();
        }
        const char* sitesEnv = std::getenv("STARCOOP_ALLOC_SITES");
        const float maxSeconds = levelNumber > 0 ? kMaxGameSeconds : 180;
        const int fills = PoolPrefill::Fills();
        bool loaded = false;
        std::size_t before = AllocationCounter::Count(), box2dBefore = AllocationCounter::Box2DCount();
        while (run.result().gameSeconds < maxSeconds) {
            const bool going = run.Tick();
            const std::size_t now = AllocationCounter::Count(), box2dNow = AllocationCounter::Box2DCount();
            if (loaded) {
                worstTick = std::max(worstTick, now - before);
                allocations += now - before;
                box2d += box2dNow - box2dBefore;
                ++ticks;
            }
            if (!loaded && PoolPrefill::Fills() != fills) {
                loaded = true;
                if (sitesEnv) AllocationCounter::StartSites();
            }
            before = now;
            box2dBefore = box2dNow;
            if (!going) break;
        }
        if (sitesEnv) AllocationCounter::PrintSites(std::max(12, std::atoi(sitesEnv)));
        won = won || DVGameManager::stateGame == StateGame::Win;
        if (std::getenv("STARCOOP_POOL_SIZES")) {
            for (const auto& [name, size] : PoolPrefill::Sizes(*level.scene)) {
                std::fprintf(stderr, "pool %d %s %zu\n", levelNumber, name.c_str(), size);
            }
            if (SoundController* sound = SoundController::Instance) {
                std::fprintf(stderr, "effect sources %d %zu\n", levelNumber,
                             sound->Pools.size() + sound->Spawns.size());
            }
            for (const auto& [bytes, peak] : FramePool::Peaks()) {
                std::fprintf(stderr, "frames %d %zu %zu\n", levelNumber, bytes, peak);
            }
        }
    }
    if (ticks < 600) state.SkipWithError("the level did not load or ended within ten seconds: nothing was played");
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["box2d_allocs"] = static_cast<double>(box2d) / static_cast<double>(state.iterations());
    state.counters["worst_tick"] = static_cast<double>(worstTick);
    state.counters["ticks"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.counters["won"] = won ? 1 : 0;
}
BENCHMARK(BM_AllocationsPerTickWholeLevel)->DenseRange(0, 30)->Unit(benchmark::kMillisecond)->Iterations(1);

// The autopilot's decision alone (looking at the field, planning, steering) on a busy field.
void BM_AutopilotDecision(benchmark::State& state) {
    LevelScene level(kSeed);
    AutopilotRun& run = *level.run;
    run.Start(1);
    for (int i = 0; i < 40 * 60 && run.Tick(); ++i) {
    }
    InputSnapshot snapshot;
    snapshot.fingers.reserve(4);
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        snapshot.fingers.clear();
        run.autopilot().Poll(snapshot);
        benchmark::DoNotOptimize(snapshot.fingers.data());
    }
    state.counters["allocs_per_decision"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutopilotDecision)->Unit(benchmark::kMicrosecond);
}  // namespace
