// Logic cost of one tick of the real play scene with a boss keeping about N
// pattern bullets in flight (N = 250, 1000, 4000) over a formation of 40
// chickens, and the heap allocations per tick in that steady play (the goal is 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCounter.hpp"
#include "bosses/DVBoss6.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "bosses/PatternShotController.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/store/SettingsStore.hpp"
#include "scene/PlayLevel.hpp"
#include "support/ProcessState.hpp"

namespace {
// Five rows of eight chickens flying to their slots.
std::string FormationLevel() {
    std::string level = "time=0.2\n";
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 8; ++col) {
            level += "[0,1000," + std::to_string(col) + "," + std::to_string(row) + ",0,1,1]";
        }
        level += "\n";
    }
    return level;
}

void FindData() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // The benchmark sits in bench/ of the build tree, whose data link is one level up.
    if (!ec) Resources::FindDataDirectory((exe.parent_path().parent_path() / "starcoop").string());
}

void BM_BossFiringPatternBulletsOverAFormation(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Audio::SetEnabled(false);
    FindData();
    // Its own state, whatever the benchmarks before it left behind.
    ResetProcessState(7);
    Time::Reset();
    // The level state a run before left behind: a wave past this level's one would win it at once.
    DVLoadMap::idBoss = -1;
    DVLoadMap::currentWave = 1;
    SettingsStore::Instance().OpenInMemory();

    Scene scene;
    ContentErrors errors;
    PlayLevel level = BuildPlayLevel(scene, errors);
    if (!errors.empty()) {
        state.SkipWithError(errors.messages.front().c_str());
        return;
    }
    DVLoadMap& director = *level.director;
    DVGameManager::stateGame = StateGame::Play;
    director.LoadLevelText(FormationLevel(), "formation");
    director.LoadWave();
    level.chickenManager->StopAttack();

    // The phoenix, kept firing a dense ring: N/20 bullets every 0.25 s live about 5 s.
    auto& tpl = *director.arrBoss[4]->GetComponent<DVBoss6>();
    DVBoss6& boss = tpl.Spawn();
    boss.Init();
    // A boss fires only while it has health (the level sets it when the boss arrives); none is lost here.
    boss.Health = boss.MaxHealth = 1e9f;
    boss.transform().SetPosition({0, 2, 0});
    for (GameObject* entry : boss.goShotList) {
        auto* c = entry->GetComponent<PatternShotController>();
        ShotPattern ring = c->patterns.front();
        ring.kind = ShotKind::Ring;
        ring.bulletCount = std::max(1, n / 20);
        ring.speed = 1.6f;
        ring.accelSpeed = ring.accelTurn = 0;
        ring.volleyDelay = 0.25f;
        ring.repeats = 1;
        ring.endDelay = 0;
        c->patterns = {ring};
        c->startDelay = 0;
    }
    // Steady firing: the pool holds as many bullets as can be in flight at once.
    PatternBulletPool& pool = *PatternBulletPool::Instance;
    for (GameObject* entry : boss.goShotList) {
        pool.Prewarm(*entry->GetComponent<PatternShotController>()->patterns.front().bullet, n + n / 4);
    }
    boss.MoveDone();
    scene.Run(3600);  // 60 s: the formation is in place and every list has reached its size

    if (pool.ActiveCount() == 0) {
        state.SkipWithError("the scene is empty: no pattern bullets in flight after the warm-up");
        return;
    }
    std::size_t ticks = 0;
    long bullets = 0;
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        scene.EndOfFrame();
        ++ticks;
        bullets += pool.ActiveCount();
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
    state.counters["pattern_bullets"] = static_cast<double>(bullets) / static_cast<double>(ticks);
    int chickens = 0;
    for (Transform* child : director.transform().children()) {
        if (child->gameObject().activeInHierarchy() && child->gameObject().GetComponent<DVChicken>()) ++chickens;
    }
    state.counters["chickens"] = chickens;
    if (bullets == 0 || chickens == 0) state.SkipWithError("the scene emptied during the measurement");
}
BENCHMARK(BM_BossFiringPatternBulletsOverAFormation)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
}  // namespace
