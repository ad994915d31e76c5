// Logic cost of one tick of a heavy play scene: a full formation of 60 chickens,
// the ship firing the five-way fan at maximum power, 100 falling objects and 4
// rockets in flight; and the heap allocations per tick in that steady play.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "AllocationCounter.hpp"
#include "endless/GameController.hpp"
#include "enemies/DVChickenManager.hpp"
#include "enemies/GamePool.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/PathRegistry.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/store/SettingsStore.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "player/ItemKinds.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"

namespace fs = std::filesystem;

namespace {
// A data folder with the game's content and one level: a single wave of 60
// chickens (10 columns, 6 rows) too tough to die during the measurement.
fs::path HeavyDataFolder() {
    const fs::path dir = fs::temp_directory_path() / "starcoop-bench-heavy";
    fs::create_directories(dir / "Maps");
    std::error_code ec;
    fs::create_directory_symlink(fs::path(STARCOOP_SOURCE_DIR) / "content", dir / "content", ec);
    std::ofstream map(dir / "Maps" / "Map1");
    map << "distance=0.6\ntime=0.5\n";
    for (int row = 0; row < 6; ++row) {
        for (int col = 0; col < 10; ++col) map << "[0,1000000," << col << ',' << row << ",0,0.5," << (col % 2) << ']';
        map << '\n';
    }
    return dir;
}

struct HeavyPlay {
    std::string previousData = Resources::dataDirectory();
    ScriptedInput input;
    Scene scene;
    PlayLevel level;

    HeavyPlay() {
        Debug::SetListener([](Debug::Level, std::string_view) {});
        Audio::SetEnabled(false);
        Resources::SetDataDirectory(HeavyDataFolder().string());
        SettingsStore::Instance().OpenInMemory();
        Random::InitState(1);
        Input::Reset();
        Input::SetSource(&input);
        GameData::LoadProfile();
        GameData::PlayMode = 0;
        GameData::CurrentMap(1);
        ContentErrors errors;
        level = BuildPlayLevel(scene, errors);
        GameController::Instance->StartGame();
        Run(4);  // the loading screen closes
        const Vector3 at = Camera::main()->WorldToScreenPoint(level.ship.ship->transform().position());
        input.MouseMove({at.x, at.y});
        input.MouseDown(0);
        Run(8);                              // ready animation, the wave flies into formation
        level.chickenManager->StopAttack();  // a still formation: the cost measured is the scene's, not the dives'
        DVPlayerController& ship = *level.ship.ship;
        ship.SetBulletType(0);
        ship.LevelBullet(5);
        ship.isMaxBullet = true;
        // Up to 100 falling objects of two kinds, more than any level has in play: their pools hold that many.
        for (DVItem* tpl : {level.chickenManager->goGold, level.chickenManager->goThitGa1}) {
            if (PoolFiller* pool = tpl ? tpl->gameObject().GetComponent<PoolFiller>() : nullptr) pool->Prewarm(100);
        }
        // Four rockets at a time blowing up in a formation of 60 sound more hits at once than a level does.
        if (SoundController* sound = SoundController::Instance) sound->ReserveEffects(160);
        for (int i = 0; i < 900; ++i) Step();  // 15 s: every pool and list has grown to its size
    }
    ~HeavyPlay() {
        Input::SetSource(nullptr);
        Debug::SetListener(nullptr);
        PathRegistry::Instance().Clear();
        Resources::SetDataDirectory(previousData);
    }
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scene.Tick(1.0f / 60);
    }
    // One tick, keeping 100 falling objects and 4 rockets on the field.
    void Step() {
        DVPlayerController& ship = *level.ship.ship;
        ship.isMaxBullet = true;
        DVPlayerController::isDie = false;
        std::size_t falling = CoinGold::SpawnedObjects().size() + ThitGa1::SpawnedObjects().size();
        for (int k = 0; falling < 100 && k < 10; ++k, ++falling) {
            DVItem* item = level.chickenManager->GetItem(falling % 2 ? TypeItem::Gold : TypeItem::ThitGa1);
            if (item) item->Init({Random::Range(-3.0f, 3.0f), Random::Range(2.0f, 5.0f), 0}, -1);
        }
        if (DVRocket::SpawnedObjects().size() < 4) {
            if (DVRocket* rocket = ship.InstanceRocket()) {
                rocket->transform().SetPosition(ship.transform().position());
                rocket->Init();
            }
        }
        scene.Tick(1.0f / 60);
        scene.EndOfFrame();
    }
};

}  // namespace

static void BM_HeavyPlayTick(benchmark::State& state) {
    HeavyPlay play;  // each run builds its own scene: nothing is left to the next benchmark
    for (auto _ : state) play.Step();
    state.counters["chickens"] = static_cast<double>(play.level.director->transform().childCount());
}
BENCHMARK(BM_HeavyPlayTick)->Unit(benchmark::kMicrosecond);

static void BM_HeavyPlayAllocationsPerTick(benchmark::State& state) {
    HeavyPlay play;
    std::size_t ticks = 0;
    // STARCOOP_ALLOC_SITES=N prints the N most frequent call stacks of the allocations.
    const char* sites = std::getenv("STARCOOP_ALLOC_SITES");
    if (sites) AllocationCounter::StartSites();
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        play.Step();
        ++ticks;
    }
    if (sites) AllocationCounter::PrintSites(std::max(12, std::atoi(sites)));
    state.counters["allocs_per_tick"] =
        static_cast<double>(AllocationCounter::Count() - before) / static_cast<double>(ticks ? ticks : 1);
}
BENCHMARK(BM_HeavyPlayAllocationsPerTick)->Unit(benchmark::kMicrosecond);
