/*
 * Clears a level by recycling the pools of its bosses, bullets, enemies, items and effects, one
 * type list after another. Awake publishes the instance through which other code reaches
 * RemoveAll, and OnDestroy withdraws it if it is still the current one.
 */
#include "level/GameLoad.hpp"

#include "bosses/BossBulletKinds.hpp"
#include "bosses/DVBoss.hpp"
#include "bosses/DVBoss1.hpp"
#include "bosses/DVBoss2.hpp"
#include "bosses/DVBoss3.hpp"
#include "bosses/DVBoss5.hpp"
#include "bosses/DVBoss6.hpp"
#include "endless/HappyNewYearEffect.hpp"
#include "enemies/ChickenDieEffect.hpp"
#include "enemies/ChickenKinds.hpp"
#include "enemies/ThienThachKinds.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/io/Debug.hpp"
#include "player/DVBullet.hpp"
#include "player/DVRocket.hpp"
#include "player/ItemKinds.hpp"
#include "player/RocketHitEffect.hpp"

namespace {
// The fold calls RecycleAll on each type from left to right. A new pooled level type has to be
// added to a list in RemoveAll, or its objects stay in play.
template <class... Pools>
void RecycleAllOf() {
    (Pools::RecycleAll(), ...);
}
}  // namespace

void GameLoad::Awake() {
    Instance = this;
    // These point at the pool's own lists, so they show later changes without being refreshed.
    A = &DVBullet::PooledObjects();
    B = &DVBullet::SpawnedObjects();
}

void GameLoad::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void GameLoad::RemapReferences(CloneMap& map) {
    map.Remap(ChickenDieEffect);
    map.Remap(ThienThanchSpawn);
}

void GameLoad::RemoveAll() {
    // The director stops first so that its tasks do not spawn into pools already emptied.
    if (DVLoadMap::Instance) DVLoadMap::Instance->StopAll();
    DVGameManager::RemoveDanBoss();
    RecycleAllOf<bulletBoss2, bulletBoss3, bulletBoss4, bulletBoss5, bulletBoss6>();
    RecycleAllOf<DVBoss, DVBoss1, DVBoss2, DVBoss3, DVBoss5, DVBoss6>();
    RecycleAllOf<BulletSpace>();
    RecycleAllOf<Chicken1, Chicken2, Chicken3, Chicken4, Chicken5, Chicken6, Chicken7, Chicken8, Chicken9, Chicken10,
                 Chicken11, Chicken12>();
    RecycleAllOf<SpaceChicken>();
    RecycleAllOf<DVBullet>();
    RecycleAllOf<ThienThach1, ThienThach2, ThienThach3, ThienThach4, ThienThach5, ThienThach6, ThienThach7, ThienThach8,
                 ThienThach9>();
    RecycleAllOf<Trung, DuiGa, bonusbullet, Shit, CoinSilver, CoinGold, ThitGa1, ThitGa2, BulletChicken9, Hamberger>();
    RecycleAllOf<DVRocket, RocketHitEffect>();
    // The leading :: is needed because the member ChickenDieEffect hides the class of that name.
    RecycleAllOf<::ChickenDieEffect>();
    RecycleAllOf<HappyNewYearEffect>();
    Debug::Log(kRemoveAllLog);
}
