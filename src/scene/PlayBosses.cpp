/*
 * Loads the boss templates and sorts what was built into boss templates by number and boss bullets
 * in load order. Both lists are then given to the wave director, if the level has one. After that
 * the pattern bullet pool is created and filled, and the layer pairs that need no contact are
 * switched off. Content problems are collected in `errors` and the build carries on, so one pass
 * reports them all.
 */
#include "scene/PlayBosses.hpp"

#include <string>

#include "bosses/DVBoss.hpp"
#include "bosses/DVBoss2.hpp"
#include "bosses/DVBoss3.hpp"
#include "bosses/DVBoss5.hpp"
#include "bosses/DVBoss6.hpp"
#include "bosses/DVBulletBoss.hpp"
#include "bosses/PatternBullet.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameTag.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "scene/BossComponents.hpp"
#include "scene/GameComponents.hpp"
#include "scene/PlayLevel.hpp"

namespace {
// Parked pattern bullets made per bullet template before play, so that the first volleys make none.
constexpr int kPrewarmedBullets = 96;

using KindTest = bool (*)(const GameObject&);
template <class K>
bool HasKind(const GameObject& o) {
    return o.GetComponent<K>() != nullptr;
}
// The position here is the boss number: the names below and `bossTemplates` use the same index, so
// all three must keep one order. The assert after them checks only the lengths.
constexpr std::array<KindTest, 5> kBossKinds = {HasKind<DVBoss>, HasKind<DVBoss2>, HasKind<DVBoss3>, HasKind<DVBoss5>,
                                                HasKind<DVBoss6>};
constexpr std::array<const char*, 5> kBossKindNames = {"DVBoss", "DVBoss2", "DVBoss3", "DVBoss5", "DVBoss6"};
static_assert(kBossKindNames.size() == kBossKinds.size());

// Looks at direct children only, and one that has both the tag and the collider is enough. A boss
// that fails is reported but still used.
void CheckBoss(const GameObject& o, const std::string& where, ContentErrors& errors) {
    const Transform* body = nullptr;
    for (const Transform* child : o.transform().children()) {
        if (child->gameObject().CompareTag(GameTag::Enemy) && child->gameObject().GetComponent<Collider2D>()) {
            body = child;
        }
    }
    if (!body) errors.Add(where + ": no child tagged \"Enemy\" with a collider (the body the ship's weapons hit)");
}
}  // namespace

PlayBosses BuildPlayBosses(Scene& scene, PlayLevel& level, ContentErrors& errors) {
    // Done before the load, so that the boss components are known when the templates are built.
    RegisterBossComponents();
    PlayBosses out;
    const std::string file = kBossTemplatesPath;
    const std::vector<GameObject*> built = LoadGameTemplates(scene, file, level.templates, errors);

    for (GameObject* o : built) {
        for (std::size_t n = 0; n < kBossKinds.size(); ++n) {
            if (!kBossKinds[n](*o)) continue;
            const std::string where = file + ": " + o->name;
            if (out.bossTemplates[n]) {
                errors.Add(where + ": a second " + kBossKindNames[n] + " template; the first is used");
                // Goes on to the next kind, not the next object: the bullet test below still runs
                // for this one.
                continue;
            }
            CheckBoss(*o, where, errors);
            out.bossTemplates[n] = o;
        }
        // Outside the kind loop, because a bullet template need not be a boss.
        if (DVBulletBoss* bullet = o->GetComponent<DVBulletBoss>()) out.bulletTemplates.push_back(bullet);
    }
    for (std::size_t n = 0; n < out.bossTemplates.size(); ++n) {
        if (!out.bossTemplates[n]) {
            std::string message = file;
            message += ": no ";
            message += kBossKindNames[n];
            message += " template for boss number " + std::to_string(n);
            errors.Add(std::move(message));
        }
    }

    if (DVLoadMap* director = level.director) {
        // Missing bosses stay in the list as null, so that an index still equals the boss number.
        director->arrBoss.assign(out.bossTemplates.begin(), out.bossTemplates.end());
        director->DvBulletBoss = out.bulletTemplates;
    }

    // Pattern bullets fly at the world origin's frame: the pool object stays there.
    GameObject& poolObject = scene.CreateObject("PatternBulletPool");
    out.patternPool = &poolObject.AddComponent<PatternBulletPool>();
    scene.Awaken(poolObject);
    // Prewarming follows Awaken, so the pool is awake when it is filled. Each template gets its
    // own stock: two of them make 192 parked bullets.
    for (GameObject* o : built) {
        if (const PatternBullet* bullet = o->GetComponent<PatternBullet>()) {
            out.patternPool->Prewarm(*bullet, kPrewarmedBullets);
        }
    }

    Physics2D::IgnoreLayerCollision(kBossBulletLayer, kBossBulletLayer);
    Physics2D::IgnoreLayerCollision(kBossBulletLayer, kEnemyLayer);
    // Nothing on the enemy layer reacts to another enemy: a swarm in one place makes no pairs.
    Physics2D::IgnoreLayerCollision(kEnemyLayer, kEnemyLayer);
    return out;
}
