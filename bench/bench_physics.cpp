// One physics step of a busy play field: code-moved trigger colliders (60 %
// bullets flying up in six columns, 40 % chickens swaying in a formation), moved
// every step, and 50 coins bouncing on a static floor, one of them dropped again
// every step so that the pile never falls asleep. Bullets ignore bullets and
// chickens ignore chickens, as the play layers do.
//
//   BM_TriggersBox2DSensors   bare Box2D: every trigger a sensor on a dynamic body
//                             with gravity 0 and sleeping disabled, moved with
//                             SetTransform; begin-contacts collected by a listener
//   BM_TriggersPhysicsWorld   the whole PhysicsWorld (own grid for triggers, Box2D
//                             for the coins): Transform sync, step, write-back,
//                             trigger pairs and dispatch to components
//   BM_CoinsOnlyPhysicsWorld  the same world without the triggers, for the share of
//                             the coins
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace {

constexpr int kCoins = 50;
constexpr float kStep = 0.02f;

struct Layout {
    int bullets, chickens;
    // Integer division rounds the bullets down and the chickens take the remainder, so the two
    // always add up to the request: 500 gives 300 and 200, 7 gives 4 and 3.
    explicit Layout(int triggers) : bullets(triggers * 3 / 5), chickens(triggers - triggers * 3 / 5) {}
};

b2Vec2 BulletAt(int i, int step) {
    const float x = -2.5f + static_cast<float>(i % 6);
    const float y = -6.4f + std::fmod(static_cast<float>(i) * 0.3f + static_cast<float>(step) * 0.2f, 12.8f);
    return {x, y};
}

// The formation has 20 columns and 12 rows, and j / 20 % 12 reads as (j / 20) % 12: chicken 25
// sways around column 5, row 1, which is (-1.6, 1.45). From chicken 240 on the slots repeat, and
// only the phase f keeps two chickens of one slot apart.
b2Vec2 ChickenAt(int j, int step) {
    const float s = static_cast<float>(step), f = static_cast<float>(j);
    const float x = -3.4f + static_cast<float>(j % 20) * 0.36f + 0.3f * std::sin(s * 0.05f + f);
    const float y = 1.0f + static_cast<float>(j / 20 % 12) * 0.45f + 0.2f * std::cos(s * 0.04f + f);
    return {x, y};
}

// 13 and 7 share no factor, so 91 drops in a row all start at different points. Drop 15 takes
// column 2 and height 1: (-2, 3.3).
b2Vec2 CoinDrop(int k) { return {-3.0f + static_cast<float>(k % 13) * 0.5f, 3.0f + static_cast<float>(k % 7) * 0.3f}; }

// ---------------------------------------------------------------- (a) Box2D sensors

class BeginCounter : public b2ContactListener {
public:
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begins;
    // Box2D calls this from inside Step, while the world is locked, so it only stores the pair;
    // oneStep counts and clears the list afterwards. Coins touching coins or the floor involve no
    // sensor and are left out.
    void BeginContact(b2Contact* c) override {
        if (c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor()) {
            begins.emplace_back(c->GetFixtureA(), c->GetFixtureB());
        }
    }
};

void BM_TriggersBox2DSensors(benchmark::State& state) {
    const Layout layout(static_cast<int>(state.range(0)));
    b2World world({0, -9.81f});
    BeginCounter listener;
    world.SetContactListener(&listener);
    constexpr uint16 kFloor = 1, kBullet = 2, kChicken = 4, kCoin = 8;

    b2BodyDef floorDef;
    floorDef.position.Set(0, -6.0f);
    b2PolygonShape floorShape;
    // SetAsBox takes half extents: this floor is 8 by 0.5, the size RunPhysicsWorld gives its own.
    floorShape.SetAsBox(4, 0.25f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    floorFixture.filter.categoryBits = kFloor;
    world.CreateBody(&floorDef)->CreateFixture(&floorFixture);

    std::vector<b2Body*> bullets, chickens, coins;
    b2PolygonShape bulletShape;
    bulletShape.SetAsBox(0.05f, 0.15f);
    b2CircleShape chickenShape;
    chickenShape.m_radius = 0.3f;
    auto makeTrigger = [&](const b2Shape& shape, uint16 category, b2Vec2 at) {
        b2BodyDef def;
        // Box2D makes a contact only if at least one of the two bodies is dynamic, so kinematic
        // bullets and chickens would never report each other. Zero gravity then keeps these bodies
        // where SetTransform puts them.
        def.type = b2_dynamicBody;
        def.gravityScale = 0;
        // SetTransform does not wake a body, and contacts between sleeping bodies are not updated,
        // so a trigger that fell asleep would stop reporting.
        def.allowSleep = false;
        def.fixedRotation = true;
        def.position = at;
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.isSensor = true;
        fixture.density = 1;
        fixture.filter.categoryBits = category;
        // Everything except its own category: a bullet (2) gets mask 0xFFFD and still meets
        // chickens, coins and the floor. The cast is there because ~ works on int.
        fixture.filter.maskBits = static_cast<uint16>(0xFFFF & ~category);
        // CreateFixture clones the shape, which is why one local shape can serve all the bodies.
        body->CreateFixture(&fixture);
        return body;
    };
    for (int i = 0; i < layout.bullets; ++i) bullets.push_back(makeTrigger(bulletShape, kBullet, BulletAt(i, 0)));
    for (int j = 0; j < layout.chickens; ++j) chickens.push_back(makeTrigger(chickenShape, kChicken, ChickenAt(j, 0)));
    b2CircleShape coinShape;
    coinShape.m_radius = 0.15f;
    for (int k = 0; k < kCoins; ++k) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position = CoinDrop(k);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.shape = &coinShape;
        fixture.density = 1;
        fixture.restitution = 0.5f;
        fixture.filter.categoryBits = kCoin;
        body->CreateFixture(&fixture);
        coins.push_back(body);
    }

    int step = 0;
    std::size_t totalBegins = 0;
    auto oneStep = [&] {
        ++step;
        for (int i = 0; i < layout.bullets; ++i)
            bullets[static_cast<std::size_t>(i)]->SetTransform(BulletAt(i, step), 0);
        for (int j = 0; j < layout.chickens; ++j) {
            chickens[static_cast<std::size_t>(j)]->SetTransform(ChickenAt(j, step), 0);
        }
        // The coins take turns, so each is dropped again every 50 steps, one simulated second. The
        // drop point follows the step and not the coin: step 52 puts coin 2 at (-3, 3.9), though
        // it started at (-2, 3.6).
        b2Body* coin = coins[static_cast<std::size_t>(step % kCoins)];
        coin->SetTransform(CoinDrop(step), 0);
        coin->SetLinearVelocity({0, 0});
        // Neither SetTransform nor setting a zero velocity wakes a body; without this a sleeping
        // coin would hang at its drop point.
        coin->SetAwake(true);
        world.Step(kStep, 8, 3);
        totalBegins += listener.begins.size();
        // clear keeps the capacity, so the list stops allocating once it has seen its busiest
        // step.
        listener.begins.clear();
    };
    for (int i = 0; i < 100; ++i) oneStep();  // settle
    // Contacts made during the warm-up must not enter the average, which divides by the measured
    // iterations only.
    totalBegins = 0;
    for (auto _ : state) oneStep();
    state.counters["begins/step"] = static_cast<double>(totalBegins) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TriggersBox2DSensors)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- (b) PhysicsWorld

struct HitCounter : Cloneable<HitCounter> {
    // All receivers of a run share one counter owned by the benchmark function. It has to be set
    // before the first simulated step, as the callback dereferences it unchecked.
    std::size_t* hits = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*hits; }
};

// Repeats the layout of the bare Box2D benchmark with the engine's own objects, so the two can be
// compared at equal trigger counts. With 0 triggers both trigger loops are empty and only the
// floor and coins remain.
void RunPhysicsWorld(benchmark::State& state, int triggers) {
    const Layout layout(triggers);
    Scene scene;
    PhysicsWorld& physics = scene.physics();
    // Layers 1 and 2 are the bullets and the chickens; this does the work of the category masks in
    // the Box2D version. Coins use layer 3 and still meet each other.
    physics.IgnoreLayerCollision(1, 1);
    physics.IgnoreLayerCollision(2, 2);
    std::size_t hits = 0;

    GameObject& floor = scene.CreateObject("Floor");
    floor.transform().localPosition = {0, -6.0f, 0};
    floor.AddComponent<BoxCollider2D>().SetSize({8, 0.5f});
    scene.Awaken(floor);

    std::vector<GameObject*> bullets, chickens, coins;
    auto makeTrigger = [&](const char* name, int layer, b2Vec2 at) -> GameObject& {
        GameObject& o = scene.CreateObject(name);
        o.layer = layer;
        o.transform().localPosition = {at.x, at.y, 0};
        o.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        o.AddComponent<HitCounter>().hits = &hits;
        return o;
    };
    for (int i = 0; i < layout.bullets; ++i) {
        GameObject& o = makeTrigger("Bullet", 1, BulletAt(i, 0));
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({0.1f, 0.3f});
        box.SetIsTrigger(true);
        // Objects are awakened only after their layer, position and collider are set; keep that
        // order when adding a component.
        scene.Awaken(o);
        bullets.push_back(&o);
    }
    for (int j = 0; j < layout.chickens; ++j) {
        GameObject& o = makeTrigger("Chicken", 2, ChickenAt(j, 0));
        auto& circle = o.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.3f);
        circle.SetIsTrigger(true);
        scene.Awaken(o);
        chickens.push_back(&o);
    }
    for (int k = 0; k < kCoins; ++k) {
        GameObject& o = scene.CreateObject("Coin");
        o.layer = 3;
        const b2Vec2 at = CoinDrop(k);
        o.transform().localPosition = {at.x, at.y, 0};
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<HitCounter>().hits = &hits;
        auto& circle = o.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.15f);
        circle.SetSharedMaterial({0.4f, 0.5f});
        scene.Awaken(o);
        coins.push_back(&o);
    }

    int step = 0;
    auto oneStep = [&] {
        ++step;
        for (int i = 0; i < layout.bullets; ++i) {
            const b2Vec2 p = BulletAt(i, step);
            // Only the Transform is written; carrying the new position into the physics is part of
            // the cost being measured.
            bullets[static_cast<std::size_t>(i)]->transform().localPosition = {p.x, p.y, 0};
        }
        for (int j = 0; j < layout.chickens; ++j) {
            const b2Vec2 p = ChickenAt(j, step);
            chickens[static_cast<std::size_t>(j)]->transform().localPosition = {p.x, p.y, 0};
        }
        GameObject& coin = *coins[static_cast<std::size_t>(step % kCoins)];
        const b2Vec2 drop = CoinDrop(step);
        coin.transform().localPosition = {drop.x, drop.y, 0};
        // Without this the coin would keep the speed of its last fall and not start from rest.
        coin.GetComponent<Rigidbody2D>()->SetVelocity({0, 0});
        physics.Simulate(kStep);  // exactly one step
    };
    for (int i = 0; i < 100; ++i) oneStep();
    hits = 0;
    for (auto _ : state) oneStep();
    // Each begin-contact reaches both objects' receivers.
    state.counters["begins/step"] = static_cast<double>(hits) / 2.0 / static_cast<double>(state.iterations());
}

void BM_TriggersPhysicsWorld(benchmark::State& state) { RunPhysicsWorld(state, static_cast<int>(state.range(0))); }
BENCHMARK(BM_TriggersPhysicsWorld)->Arg(250)->Arg(500)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// N enemies in one grid cell with 20 bullets flying through them. Second
// argument 1: the enemy layer ignores itself, as in play, and the step grows
// with N and the touches; 0: enemies meet each other (as play had it before),
// every pair of them touches and the step grows with N squared.
void BM_TriggersColocated(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Scene scene;
    PhysicsWorld& physics = scene.physics();
    // Layer 8 holds only the enemies, so bullets meet them with either argument.
    if (state.range(1) != 0) physics.IgnoreLayerCollision(8, 8);
    std::size_t hits = 0;
    for (int i = 0; i < n; ++i) {
        GameObject& o = scene.CreateObject("Chicken");
        o.layer = 8;
        // The centres run from x = 0.3 to just under 0.7, less than two radii (0.4) apart, so
        // every pair of enemies overlaps whatever n is.
        o.transform().localPosition = {0.3f + 0.4f * static_cast<float>(i) / static_cast<float>(n), 0.5f, 0};
        o.AddComponent<HitCounter>().hits = &hits;
        auto& circle = o.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.2f);
        circle.SetIsTrigger(true);
        scene.Awaken(o);
    }
    std::vector<GameObject*> bullets;
    for (int i = 0; i < 20; ++i) {
        GameObject& o = scene.CreateObject("Bullet");
        o.AddComponent<HitCounter>().hits = &hits;
        auto& box = o.AddComponent<BoxCollider2D>();
        box.SetSize({0.05f, 0.1f});
        box.SetIsTrigger(true);
        scene.Awaken(o);
        bullets.push_back(&o);
    }
    int step = 0;
    auto oneStep = [&] {
        ++step;
        for (std::size_t i = 0; i < bullets.size(); ++i) {
            // Each bullet is 3 steps ahead of the one before it, which spreads the 20 over the
            // 60-step cycle so that some are entering the enemies while others leave. At step 10
            // bullet 5 is at y = 25 / 60, about 0.42.
            const float y = static_cast<float>((step + static_cast<int>(i) * 3) % 60) / 60.0f;
            bullets[i]->transform().localPosition = {0.05f * static_cast<float>(i), y, 0};
        }
        physics.Simulate(kStep);
    };
    for (int i = 0; i < 10; ++i) oneStep();
    // An empty world would step very fast and pass for a good result, so the run fails instead.
    if (physics.colliderCount() < static_cast<std::size_t>(n)) {
        state.SkipWithError("the scene is empty: the enemies are not in the physics world");
        return;
    }
    // The enemies stand still, so contacts among them begin during the warm-up and are dropped
    // here. What is counted later comes from the bullets, while the cost of enemy pairs shows in
    // the time and in pairs/step.
    hits = 0;
    std::size_t candidates = 0;
    for (auto _ : state) {
        oneStep();
        candidates += physics.candidatePairs();
    }
    state.counters["begins/step"] = static_cast<double>(hits) / 2.0 / static_cast<double>(state.iterations());
    state.counters["pairs/step"] = static_cast<double>(candidates) / static_cast<double>(state.iterations());
}
// Six runs, each enemy count with and without the ignored layer. At 1000 enemies the second kind
// has 499,500 touching enemy pairs.
BENCHMARK(BM_TriggersColocated)
    ->ArgsProduct({{250, 1000, 4000}, {1, 0}})
    ->ArgNames({"enemies", "ignoring"})
    ->Unit(benchmark::kMillisecond);

void BM_CoinsOnlyPhysicsWorld(benchmark::State& state) { RunPhysicsWorld(state, 0); }
BENCHMARK(BM_CoinsOnlyPhysicsWorld)->Unit(benchmark::kMillisecond);

}  // namespace
