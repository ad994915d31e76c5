// Cost of one logic tick of a busy scene, and heap allocations per tick in
// steady state (the goal is 0).
#include <benchmark/benchmark.h>

#include <cmath>

#include "AllocationCounter.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tween/Tweens.hpp"

namespace {
// A typical play object: moves every frame, runs a looping timed task and sways
// with a looping tween.
class Busy : public Cloneable<Busy> {
public:
    float phase = 0;
    int volleys = 0;
    void Start() override {
        StartCoroutine(FireLoop());
        Tweens::LocalMoveY(transform(), 1.0f, 0.8f).SetLoops(-1, LoopType::Yoyo);
    }
    void Update() override {
        phase += Time::deltaTime;
        transform().localPosition.x += std::sin(phase * 3.0f) * 0.004f;
    }
    Task FireLoop() {
        for (;;) {
            co_await WaitForSeconds(0.25f);
            ++volleys;
        }
    }
};

// Counts trigger contacts, as a bullet or a chicken would react to them.
class Touchy : public Cloneable<Touchy> {
public:
    int touches = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++touches; }
};

void Populate(Scene& scene, int count, bool triggers = false) {
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene.CreateObject("busy");
        o.AddComponent<Busy>();
        o.transform().localPosition = {static_cast<float>(i % 40) * 0.18f - 3.6f,
                                       static_cast<float>(i / 40) * 0.5f - 6.0f, 0};
        if (triggers) {
            o.tag = i % 2 ? "Enemy" : "Player";
            auto& c = o.AddComponent<CircleCollider2D>();
            c.SetIsTrigger(true);
            c.SetRadius(0.1f);
            o.AddComponent<Touchy>();
        }
        scene.Awaken(o);
    }
    scene.Run(2);  // Start has run; tasks are waiting
}

void BM_Tick1000Objects(benchmark::State& state) {
    Scene scene;
    Populate(scene, 1000);
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        scene.EndOfFrame();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tick1000Objects)->Unit(benchmark::kMicrosecond);

// The same tick at N objects, without and with a trigger collider each, so that cost growth shows.
void TickObjects(benchmark::State& state, bool triggers) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    Populate(scene, n, triggers);
    if (scene.objectCount() < static_cast<std::size_t>(n) ||
        (triggers && scene.physics().colliderCount() < static_cast<std::size_t>(n))) {
        state.SkipWithError("the scene is empty");
        return;
    }
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        scene.EndOfFrame();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
void BM_TickObjects(benchmark::State& state) { TickObjects(state, false); }
BENCHMARK(BM_TickObjects)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);
void BM_TickTriggers(benchmark::State& state) { TickObjects(state, true); }
BENCHMARK(BM_TickTriggers)->Arg(250)->Arg(1000)->Arg(4000)->Unit(benchmark::kMicrosecond);

// Ticks a warmed-up scene and reports the heap allocations per tick.
void MeasureAllocations(benchmark::State& state, bool triggers) {
    Scene scene;
    Populate(scene, 1000, triggers);
    scene.Run(300);  // warm up: every list has reached its size
    std::size_t ticks = 0;
    const std::size_t before = AllocationCounter::Count();
    for (auto _ : state) {
        scene.Tick(1.0f / 60);
        scene.EndOfFrame();
        ++ticks;
    }
    const std::size_t allocations = AllocationCounter::Count() - before;
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
}

void BM_AllocationsPerTickSteadyState(benchmark::State& state) { MeasureAllocations(state, false); }
BENCHMARK(BM_AllocationsPerTickSteadyState)->Unit(benchmark::kMicrosecond);

// The same objects with trigger colliders touching and parting as they sway.
void BM_AllocationsPerTickWithTriggers(benchmark::State& state) { MeasureAllocations(state, true); }
BENCHMARK(BM_AllocationsPerTickWithTriggers)->Unit(benchmark::kMicrosecond);
}  // namespace
