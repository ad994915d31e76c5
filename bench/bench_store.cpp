#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"

namespace fs = std::filesystem;

namespace {
// A store file in a fresh temporary folder, removed when the benchmark ends.
struct FileStore {
    fs::path dir = fs::temp_directory_path() / ("starcoop-bench-store-" + std::to_string(::getpid()));
    SettingsStore store;
    FileStore() {
        fs::remove_all(dir);
        store.OpenFile(SettingsStore::FilePathIn(dir.string()));
    }
    ~FileStore() {
        store.OpenInMemory();
        fs::remove_all(dir);
    }
};
}  // namespace

// One committed set on a file in WAL mode: the cost of every balance change.
static void BM_StoreSetIntFile(benchmark::State& state) {
    FileStore f;
    int i = 0;
    for (auto _ : state) f.store.SetInt("TotalScore", ++i);
}
BENCHMARK(BM_StoreSetIntFile);

static void BM_StoreGetIntFile(benchmark::State& state) {
    FileStore f;
    f.store.SetInt("TotalScore", 2000);
    for (auto _ : state) benchmark::DoNotOptimize(f.store.GetInt("TotalScore"));
}
BENCHMARK(BM_StoreGetIntFile);

// Saving the ship list after a purchase: serialise and commit the document.
static void BM_SaveShipListFile(benchmark::State& state) {
    FileStore f;
    std::vector<ShipInfo> ships = GameData::DefaultShips();
    for (auto _ : state) {
        // A changed document each time: SQLite skips the write of an unchanged row.
        ships[1].IsBougth = !ships[1].IsBougth;
        f.store.SetString("ShipInfo", JsonHelper::ToJson(ships));
    }
}
BENCHMARK(BM_SaveShipListFile);

static void BM_ParseShipList(benchmark::State& state) {
    std::string text = JsonHelper::ToJson(GameData::DefaultShips());
    for (auto _ : state) benchmark::DoNotOptimize(JsonHelper::FromJson<ShipInfo>(text));
}
BENCHMARK(BM_ParseShipList);
