#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

// Bytes the heap hands out now (glibc): a steady tween load should not change it.
long HeapInUse() { return static_cast<long>(mallinfo2().uordblks); }

// N objects each moving forever back and forth: the cost of one tween step.
void BM_TweenUpdateYoyoMoves(benchmark::State& state) {
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject& o = scene.CreateAwakeObject("o");
        Tweens::Move(o.transform(), {static_cast<float>(i % 7), 3, 0}, 1.0f + static_cast<float>(i % 5) * 0.1f)
            .SetLoops(-1, LoopType::Yoyo)
            .OnStepComplete([&o] { o.layer ^= 1; });
    }
    scene.Run(2);
    const long before = HeapInUse();
    for (auto _ : state) scene.tweens().Update();
    state.counters["heap_bytes_delta"] = static_cast<double>(HeapInUse() - before);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdateYoyoMoves)->Arg(100)->Arg(1000);

// N speed-based Catmull-Rom path tweens (10 subdivisions, 6 points).
void BM_TweenUpdatePaths(benchmark::State& state) {
    Scene scene;
    const int n = static_cast<int>(state.range(0));
    const std::vector<Vector3> points{{0, 0, 0}, {2, 3, 0}, {-2, 5, 0}, {3, 7, 0}, {0, 9, 0}, {1, 11, 0}};
    for (int i = 0; i < n; ++i) {
        GameObject& o = scene.CreateAwakeObject("o");
        Tweens::Path(o.transform(), points, 2.0f, PathType::CatmullRom, 10)
            .SetSpeedBased()
            .SetEase(Ease::Linear)
            .SetLoops(-1);
    }
    scene.Run(2);
    const long before = HeapInUse();
    for (auto _ : state) scene.tweens().Update();
    state.counters["heap_bytes_delta"] = static_cast<double>(HeapInUse() - before);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdatePaths)->Arg(100)->Arg(1000);

// Churn: each tick starts 50 short tweens with a completion callback and delay,
// while earlier ones finish; after warm-up the pool is reused and nothing is allocated.
void BM_TweenChurn(benchmark::State& state) {
    Scene scene;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 50; ++i) objects.push_back(&scene.CreateAwakeObject("o"));
    int done = 0;
    auto tick = [&] {
        for (GameObject* o : objects) {
            Tweens::Scale(o->transform(), 1.2f, 0.1f).SetDelay(0.05f).OnComplete([&done] { ++done; });
        }
        scene.Tick(1.0f / 60);
    };
    for (int i = 0; i < 60; ++i) tick();
    const long before = HeapInUse();
    for (auto _ : state) tick();
    state.counters["heap_bytes_delta"] = static_cast<double>(HeapInUse() - before);
    state.counters["pool"] = static_cast<double>(scene.tweens().PoolSize());
    benchmark::DoNotOptimize(done);
}
BENCHMARK(BM_TweenChurn);

}  // namespace
