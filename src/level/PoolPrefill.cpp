#include "level/PoolPrefill.hpp"

#include <algorithm>
#include <array>
#include <cstring>
#include <typeinfo>

#include "bosses/BossBulletKinds.hpp"
#include "enemies/Chicken.hpp"
#include "enemies/ChickenDieEffect.hpp"
#include "enemies/DVChickenManager.hpp"
#include "enemies/GamePool.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameLoad.hpp"
#include "level/InfoMap.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/tasks/FramePool.hpp"
#include "platform/tween/TweenManager.hpp"
#include "player/DVBullet.hpp"
#include "player/DVRocket.hpp"
#include "player/ItemKinds.hpp"
#include "player/RocketHitEffect.hpp"

namespace PoolPrefill {
namespace {
struct Peak {
    const char* pool;
    std::size_t count;
};

// The most objects in play at once over every level and three minutes of
// endless play (the ship's bullets at the highest bullet level seen, the die
// effects of a whole row shot at once), with about half again as margin.
const std::array<Peak, 20> kMeasuredPeaks{{
    {typeid(DVBullet).name(), 200},
    {typeid(ChickenDieEffect).name(), 160},
    {typeid(RocketHitEffect).name(), 40},
    {typeid(DVRocket).name(), 3},
    {typeid(Trung).name(), 22},
    {typeid(DuiGa).name(), 20},
    {typeid(Shit).name(), 8},
    {typeid(bonusbullet).name(), 6},
    {typeid(CoinGold).name(), 26},
    {typeid(CoinSilver).name(), 26},
    {typeid(ThitGa1).name(), 20},
    {typeid(ThitGa2).name(), 22},
    {typeid(BulletSpace).name(), 20},
    {typeid(BulletChicken9).name(), 30},
    {typeid(Hamberger).name(), 17},
    {typeid(bulletBoss2).name(), 22},
    {typeid(bulletBoss3).name(), 36},
    {typeid(bulletBoss4).name(), 96},
    {typeid(bulletBoss5).name(), 50},
    {typeid(bulletBoss6).name(), 48},
}};

// Coroutine frames in use at once, by frame size in bytes: the most over every
// level and endless played by the autopilot in a release build (the benchmark
// prints them with STARCOOP_POOL_SIZES=1), with about half again as margin. A
// build whose frames have other sizes only takes its frames from the heap in play.
constexpr std::array<std::pair<std::size_t, std::size_t>, 6> kFramePeaks{{
    {64, 210},
    {128, 105},
    {192, 64},
    {256, 4},
    {320, 8},
    {384, 4},
}};

// Sound effects heard at once (each lasts its clip's length), with margin.
constexpr std::size_t kEffectSources = 48;

// The longest flight paths (points, and points after Catmull-Rom sampling) a tween holds in play.
constexpr std::size_t kPathPoints = 24;
constexpr std::size_t kPathSamples = 256;

// Chickens of one kind in play at once in an endless run, with margin.
constexpr std::size_t kEndlessChickens = 20;

int fills = 0;

PoolFiller* FillerOf(const GameObject* tpl) { return tpl ? tpl->GetComponent<PoolFiller>() : nullptr; }

// A chicken or meteorite wave's largest count of each kind, with a quarter more.
std::size_t WithMargin(std::size_t n) { return n == 0 ? 0 : n + n / 4 + 1; }

// A pool of a kind the level flies holds exactly `count` objects (the ones in use aside).
void HoldExactly(PoolFiller& pool, std::size_t count) {
    pool.Shrink(count);
    pool.Prewarm(count);
}
}  // namespace

int Fills() { return fills; }

void ForLevel(DVLoadMap& director, bool endless) {
    ++fills;
    // Chickens by kind, meteorites by kind: the largest wave.
    std::array<std::size_t, 13> chickens{};
    std::array<std::size_t, 9> rocks{};
    for (const InfoMap& wave : director.listInfoMap) {
        std::array<std::size_t, 13> c{};
        std::array<std::size_t, 9> r{};
        std::size_t anyRock = 0;
        const bool meteorites = wave.idThienThach != -1;
        for (const std::vector<InfoEnemy>& row : wave.Grid) {
            for (const InfoEnemy& e : row) {
                if (meteorites && e.Type >= LevelKind::FixedMeteorites) {
                    ++anyRock;
                } else if (meteorites && e.Type >= 0) {
                    ++r[static_cast<std::size_t>(e.Type)];
                }
                if (!meteorites && e.Type >= 0 && e.Type < 13) ++c[static_cast<std::size_t>(e.Type)];
            }
        }
        // An entry of kind FixedMeteorites or above is a meteorite of a kind
        // drawn at random from those on: any of them may get every such entry.
        for (std::size_t k = LevelKind::FixedMeteorites; k < r.size(); ++k) r[k] += anyRock;
        // A space chicken shot down drops a pilot, a chicken of kind 5, into its wave.
        c[5] += c[static_cast<std::size_t>(LevelKind::SpaceChicken)];
        for (std::size_t k = 0; k < c.size(); ++k) chickens[k] = std::max(chickens[k], c[k]);
        for (std::size_t k = 0; k < r.size(); ++k) rocks[k] = std::max(rocks[k], r[k]);
    }
    // Chickens are what flies paths: one path room each.
    std::size_t flyers = 0;
    for (std::size_t k = 0; k < chickens.size() && k < director.listChicken.size(); ++k) {
        const Chicken* tpl = director.listChicken[k];
        if (PoolFiller* pool = FillerOf(tpl ? &tpl->gameObject() : nullptr)) {
            const std::size_t count = endless ? kEndlessChickens : WithMargin(chickens[k]);
            HoldExactly(*pool, count);
            flyers += count;
        }
    }
    for (std::size_t k = 0; k < rocks.size() && k < director.arrThienThach.size(); ++k) {
        if (PoolFiller* pool = FillerOf(director.arrThienThach[k])) HoldExactly(*pool, WithMargin(rocks[k]));
    }
    const int boss = endless ? -1 : DVLoadMap::idBoss;
    for (std::size_t b = 0; b < director.arrBoss.size(); ++b) {
        if (PoolFiller* pool = FillerOf(director.arrBoss[b])) HoldExactly(*pool, static_cast<int>(b) == boss ? 1 : 0);
    }
    // The rest: every template of the scene whose pool has a measured peak
    // (found first: filling adds objects to the scene).
    std::vector<std::pair<PoolFiller*, std::size_t>> fills;
    director.scene().ForEachObject([&fills](GameObject& o) {
        o.ForEachComponent<PoolFiller>([&fills](PoolFiller& pool) {
            if (!pool.Unlisted()) return;
            for (const Peak& p : kMeasuredPeaks) {
                if (std::strcmp(p.pool, pool.PoolName()) == 0) fills.emplace_back(&pool, p.count);
            }
        });
    });
    for (const auto& [pool, count] : fills) pool->Prewarm(count);
    // Every filled object may be in play at once, each with a collider: the physics world makes room for them.
    std::size_t objects = 0;
    for (const auto& [name, size] : Sizes(director.scene())) objects += size;
    // Chickens fly under the director and meteorites under their holder: room for every filled object there.
    director.transform().ReserveChildren(director.transform().children().size() + objects);
    if (GameObject* holder = GameLoad::Instance ? GameLoad::Instance->ThienThanchSpawn : nullptr) {
        holder->transform().ReserveChildren(holder->transform().children().size() + objects);
    }
    // Every component of the scene may be live at once, and as many again may leave and come back
    // within one tick before the scene closes the gaps they leave in its list.
    std::size_t components = 0;
    director.scene().ForEachObject([&components](GameObject& o) { components += o.components().size(); });
    director.scene().ReserveLive(2 * components);
    PhysicsWorld& physics = director.scene().physics();
    physics.Reserve(physics.colliderCount() + objects);
    for (const auto& [bytes, count] : kFramePeaks) FramePool::Reserve(bytes, count);
    if (SoundController* sound = SoundController::Instance) sound->ReserveEffects(kEffectSources);
    // Each may run a few tasks and delayed calls at once.
    director.scene().tasks().Reserve(director.scene().tasks().RunningCount() + 2 * objects);
    director.scene().invokes().Reserve(objects);
    if (DVChickenManager* attacks = DVChickenManager::Instance) attacks->ReserveAttackers(objects);
    // A tween for every filled object, and for each chicken the room of a flight path.
    director.scene().tweens().Reserve(objects, flyers, kPathPoints, kPathSamples);
}

std::vector<std::pair<std::string, std::size_t>> Sizes(const Scene& scene) {
    std::vector<std::pair<std::string, std::size_t>> out;
    scene.ForEachObject([&out](GameObject& o) {
        o.ForEachComponent<PoolFiller>([&out](PoolFiller& pool) {
            if (!pool.Unlisted()) return;
            for (const auto& [name, size] : out) {
                if (name == pool.PoolName()) return;
            }
            out.emplace_back(pool.PoolName(), pool.PoolSize());
        });
    });
    return out;
}

}  // namespace PoolPrefill
