/*
 * Hands out falling objects from one pool per kind and keeps two independent attack timers running
 * for the formation. Awake registers the manager in Instance and works out the field bounds that
 * hit tests read. GetItem maps a kind to its template and pool; InstanceItem puts a refusal roll
 * in front of it, while boss eggs skip that roll. StartAttack waits, then starts two Invoke chains
 * that renew themselves until StopAttack. The functions that hand out objects can return nullptr,
 * so their callers have to check.
 */
#include "enemies/DVChickenManager.hpp"

#include "enemies/DVChicken.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "player/DVItem.hpp"
#include "player/ItemKinds.hpp"
#include "profile/GameData.hpp"

namespace {
// An object from the pool of class Pool with `tpl` as the template.
template <class Pool>
DVItem* SpawnFrom(DVItem* tpl, const char* field) {
    // The pool sits on the template's own object, so an unset template and a template without this
    // pool end in the same logged error and nullptr.
    Pool* pool = tpl ? tpl->gameObject().GetComponent<Pool>() : nullptr;
    if (!pool) {
        Debug::LogError("DVChickenManager: {} is not set to a falling-object template of its kind", field);
        return nullptr;
    }
    return pool->Spawn().gameObject().template GetComponent<DVItem>();
}
}  // namespace

void DVChickenManager::Awake() {
    Instance = this;
    audio = gameObject().GetComponent<AudioSource>();
    // Half-height and aspect used without a camera: 6.4 * 9 / 16 gives a half-width of 3.6, hence
    // 7.2 x 12.8.
    float h = 6.4f;
    float a = 9.0f / 16.0f;
    if (Camera* camera = Camera::main()) {
        h = camera->orthographicSize;
        a = camera->aspect();
    } else {
        Debug::LogWarning("DVChickenManager: no camera; the hit area is the standard 7.2 x 12.8 field");
    }
    // The rectangle is centred on the world origin: the camera's position is not read, and later
    // changes of its size or aspect are not followed here.
    LMaxY = h;
    LMinY = -h;
    LMaxX = h * a;
    LMinX = -h * a;
}

void DVChickenManager::OnDestroy() {
    // Another manager may have registered itself since, so the pointer is cleared only if it still
    // names this one.
    if (Instance == this) Instance = nullptr;
}

DVItem* DVChickenManager::GetItem(TypeItem type) {
    switch (type) {
        case TypeItem::Trung:
            return SpawnFrom<Trung>(goTrung, "goTrung");
        case TypeItem::DuiGa:
            return SpawnFrom<DuiGa>(goDuiGa, "goDuiGa");
        case TypeItem::Shit:
            return SpawnFrom<Shit>(goShit, "goShit");
        case TypeItem::BonusBullet:
            return SpawnFrom<bonusbullet>(goBonus, "goBonus");
        case TypeItem::Gold:
            return SpawnFrom<CoinGold>(goGold, "goGold");
        case TypeItem::Silver:
            return SpawnFrom<CoinSilver>(goSilver, "goSilver");
        case TypeItem::ThitGa1:
            return SpawnFrom<ThitGa1>(goThitGa1, "goThitGa1");
        case TypeItem::ThitGa2:
            return SpawnFrom<ThitGa2>(goThitGa2, "goThitGa2");
        case TypeItem::BulletSpace:
            return SpawnFrom<BulletSpace>(goBulletSpace, "goBulletSpace");
        case TypeItem::BulletChicken9:
            return SpawnFrom<BulletChicken9>(goBulletChicken9, "goBulletChicken9");
        case TypeItem::Hamberger:
            return SpawnFrom<Hamberger>(goHamberger, "goHamberger");
    }
    return nullptr;
}

DVItem* DVChickenManager::InstanceItem(std::span<const TypeItem> prTypes) {
    if (prTypes.empty()) {
        Debug::LogError("DVChickenManager: a drop was asked for with no kinds");
        return nullptr;
    }
    // A list that starts with a power-up is never refused; otherwise half of the
    // requests come back empty, except on the boss wave of levels 1 to 3.
    if (!checkRandomItem() && prTypes.front() != TypeItem::BonusBullet && Random::Range(0, 2) == 0) return nullptr;
    // Entries are equally likely, so a kind listed twice among three comes up two times in three.
    const TypeItem k = prTypes[static_cast<std::size_t>(Random::Range(0, static_cast<int>(prTypes.size())))];
    DVItem* item = GetItem(k);
    if (item) item->typeItem = k;
    return item;
}

bool DVChickenManager::checkRandomItem() const {
    return GameData::CurrentMap() <= 3 && DVLoadMap::Instance && DVLoadMap::Instance->isWaveBoss();
}

bool DVChickenManager::isEnableOnHit(Vector3 pos) {
    // Points on the border count as outside. Until Awake has run the four bounds are 0 and no
    // position passes.
    return pos.x > LMinX && pos.x < LMaxX && pos.y > LMinY && pos.y < LMaxY;
}

DVItem* DVChickenManager::InstanceBulletBoss1(Vector3 posInit) {
    // Goes straight to GetItem, so the drop roll cannot refuse a boss egg.
    DVItem* egg = GetItem(TypeItem::Trung);
    if (!egg) return nullptr;
    if (!spriteItems.empty()) {
        if (auto* renderer = egg->gameObject().GetComponent<SpriteRenderer>()) renderer->sprite = spriteItems[0];
    }
    egg->typeItem = TypeItem::Trung;
    egg->Init(posInit, -1);
    // Normalising leaves the pace to speed alone; a sideways part of at most 0.3 tilts the fall by
    // up to about 17 degrees.
    egg->arrow = Vector3(Random::Range(-0.3f, 0.3f), -1, 0).normalized();
    egg->speed = Random::Range(0.5f, 2.0f);
    return egg;
}

void DVChickenManager::StartAttack() { StartCoroutine(AttackTask()); }

Task DVChickenManager::AttackTask() {
    co_await WaitForSeconds(3);
    Invoke("InitAttack", Random::Range(0.0f, 2.0f), [this] { InitAttack(); });
    Invoke("InitMoveAttack", Random::Range(0.0f, 2.0f), [this] { InitMoveAttack(); });
}

void DVChickenManager::StopAttack() {
    // Both calls are needed: during the first 3 seconds only the task is pending, afterwards only
    // the two Invoke chains.
    CancelInvoke();
    StopAllCoroutines();
}

void DVChickenManager::InitAttack() {
    if (DVLoadMap::Instance) {
        std::vector<DVChicken*>& chickens = attackCandidates_;  // reused: no allocation per attack
        chickens.clear();
        DVLoadMap::Instance->gameObject().GetComponentsInChildren(chickens);
        if (!chickens.empty()) {
            DVChicken* c = chickens[static_cast<std::size_t>(Random::Range(0, static_cast<int>(chickens.size())))];
            if (c->gameObject().activeInHierarchy()) c->Attack();
        }
    }
    // Renewed outside the checks, so an empty formation or an inactive pick costs one turn without
    // ending the chain.
    Invoke("InitAttack", Random::Range(0.0f, 3.0f), [this] { InitAttack(); });
}

void DVChickenManager::InitMoveAttack() {
    if (DVLoadMap::Instance) {
        const Transform& director = DVLoadMap::Instance->transform();
        if (director.childCount() > 0) {
            // Picks among the director's direct children, not among chickens, so the dive goes out
            // as a message instead of a call on a known type.
            GameObject& child = director.GetChild(Random::Range(0, director.childCount()))->gameObject();
            if (child.activeInHierarchy() && GameData::CurrentMap() > 3) {
                child.SendMessage(&MoveAttackReceiver::MoveAttack);
            }
        }
    }
    Invoke("InitMoveAttack", Random::Range(1.0f, 4.0f), [this] { InitMoveAttack(); });
}
