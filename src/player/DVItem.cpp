/*
 * Launches, moves and retires the objects that fall towards the ship. Init sets up the motion by
 * typeItem, which must be set beforehand: straight fliers get a speed that Update applies, while
 * thrown items and BulletSpace leave their motion to the physics body. OnTriggerEnter2D receives
 * the contacts, lets OnShip apply the effect and then calls Disable. The ways out end in
 * RaiseRecyle, which runs the OnRecyle subscribers; eggs reach it after a breaking delay, settling
 * items once they rest, and the lifetime timer directly.
 */
#include "player/DVItem.hpp"

#include <cmath>
#include <string>

#include "bosses/PatternBullet.hpp"
#include "enemies/DVChickenManager.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "player/DVPlayerController.hpp"
#include "player/ItemSpriteAnimation.hpp"
#include "profile/GameData.hpp"

namespace {

constexpr float kPi = 3.14159265358979323846f;
// Compared with a squared speed, so an item counts as resting below 0.00001 units per second.
constexpr float kRestSpeedSquared = 1e-10f;
constexpr int kWeaponIds = 5;  // power-up ids 0 to 4

// Takes the clip as a member pointer, so that the controller is read only after the null test and
// callers can play a sound without testing for it.
void PlaySound(AudioClip* SoundController::*clip) {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->*clip, 1);
}

void AddScore(int value) { GameData::Score(GameData::Score() + value); }
void AddCoin(int value) { GameData::Coin(GameData::Coin() + value); }
void AddDuiGa(int value) {
    if (DVGameManager::Instance) DVGameManager::Instance->SetDuiGa(value);
}

// Food and coins thrown out by a dead enemy: they fly under gravity and bounce to rest on the bottom edge.
bool IsThrown(TypeItem t) {
    switch (t) {
        case TypeItem::DuiGa:
        case TypeItem::Gold:
        case TypeItem::Silver:
        case TypeItem::ThitGa1:
        case TypeItem::ThitGa2:
        case TypeItem::Hamberger:
            return true;
        default:
            return false;
    }
}

// The kinds that lie still on the bottom edge before they vanish (the hamburger vanishes at once).
bool SettlesOnBottom(TypeItem t) { return IsThrown(t) && t != TypeItem::Hamberger; }

// The sprite at `index` of `list`, or nullptr.
std::shared_ptr<Sprite> At(const std::vector<std::shared_ptr<Sprite>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

// The copied subscribers and task handles belong to the original. Kept, they would park the wrong
// object, and a handle still running there would keep this copy from starting its own break or
// settle task.
void DVItem::OnCloned() {
    Cloneable<DVItem>::OnCloned();
    OnRecyle.clear();
    rigid2D = nullptr;
    eggBreak_ = Coroutine{};
    settle_ = Coroutine{};
}

void DVItem::OnEnable() {
    Invoke("RemoveAffterSomeSecond", kLifetime, [this] { RemoveAffterSomeSecond(); });
}

// Without this, the expiry of an earlier use could park the object early after it has been taken
// from the pool again.
void DVItem::OnDisable() { CancelInvoke(); }

void DVItem::Init(Vector3 pos, int idBullet) {
    arrow = {0, -1, 0};
    id = idBullet;
    // Speed stays 0 for the thrown kinds and for BulletSpace, which makes Update leave them alone.
    speed = 0;
    transform().SetPosition(pos);
    rigid2D = gameObject().GetComponent<Rigidbody2D>();
    if (rigid2D) {
        // A reused object may still carry the body settings of its last launch. Gravity is off by
        // default, and LaunchThrown, which runs later, turns it on again for the kinds that need
        // it.
        rigid2D->SetIsKinematic(false);
        rigid2D->SetGravityScale(0);
    }

    if (typeItem == TypeItem::BonusBullet) LaunchBonus();

    switch (typeItem) {
        case TypeItem::Trung: {
            if (DVChickenManager::Instance && !DVChickenManager::Instance->spriteItems.empty()) {
                if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) {
                    renderer->sprite = DVChickenManager::Instance->spriteItems[0];
                }
            }
            speed = 1;
            // Reverses what EggBreakTask did in an earlier use: the whole-egg sprite is back and
            // the collider can report contacts again.
            if (auto* circle = gameObject().GetComponent<CircleCollider2D>()) circle->SetEnabled(true);
            break;
        }
        case TypeItem::Shit:
            speed = 2;
            break;
        case TypeItem::BonusBullet:
            speed = 3;
            break;
        case TypeItem::BulletSpace:
            // It keeps the velocity its shooter gave its body.
            break;
        case TypeItem::BulletChicken9: {
            // Here idBullet is a side, not a weapon: 0 heads for positive x, any other value for
            // negative x. Normalising turns (1, -2) into about (0.45, -0.89), so the speed of 4 is
            // the true speed along the path.
            const Vector3 d = (idBullet == 0 ? Vector3(1, -2, 0) : Vector3(-1, -2, 0)).normalized();
            arrow = d;
            const Vector3 p = transform().position();
            const float angle = std::atan2(p.y - d.y, p.x - d.x) * 180 / kPi - 90;
            transform().SetEulerAngles({0, 0, angle});
            speed = 4;
            break;
        }
        default:
            if (IsThrown(typeItem)) LaunchThrown();
            break;
    }
}

void DVItem::LaunchBonus() {
    // Minus one means that no weapon was chosen and becomes weapon 0. Other ids out of range are
    // logged but still launched; the sprite lookup then yields null.
    if (id == -1) id = 0;
    if (id < 0 || id >= kWeaponIds) {
        Debug::LogError("DVItem.Init: power-up " + gameObject().name + " launched with weapon id " +
                        std::to_string(id) + " (ids are 0 to 4)");
    }
    if (auto* animation = gameObject().GetComponent<ItemSpriteAnimation>()) animation->SetEnabled(id == 3);
    const DVChickenManager* drops = DVChickenManager::Instance;
    if (!drops) return;
    if (transform().childCount() > 0) {
        if (auto* glow = transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()) {
            glow->sprite = At(drops->spriteEffBullet, id);
        }
    }
    if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) renderer->sprite = At(drops->spriteBullets, id);
}

void DVItem::LaunchThrown() {
    // Without a body nothing can move the item, as its speed is 0; the lifetime timer still
    // removes it.
    if (!rigid2D) {
        Debug::LogWarning("DVItem.Init: thrown object " + gameObject().name +
                          " has no Rigidbody2D; it stays where it is");
    } else {
        rigid2D->SetGravityScale(Random::Range(0.5f, 1.0f));
        // The whole-number draws are scaled by 3, so items scatter in a few distinct directions,
        // and the vertical part is never downward at launch.
        const float vx = 3.0f * static_cast<float>(Random::Range(-1, 2));
        const float vy = 3.0f * static_cast<float>(Random::Range(0, 2));
        rigid2D->SetVelocity({vx, vy});
        rigid2D->AddTorque(static_cast<float>(Random::Range(-20, 20)));
    }
    transform().SetEulerAngles({0, 0, static_cast<float>(Random::Range(-180, 180))});
}

// Does not look up the body or apply the settings by kind, so whatever Init or an earlier use left
// there remains in force.
void DVItem::EndlessInit(Vector2 position, float prSpeed) {
    transform().SetPosition({position.x, position.y, 0});
    speed = prSpeed;
    arrow = {0, -1, 0};
}

void DVItem::Update() {
    if (typeItem == TypeItem::BulletSpace || speed == 0) return;
    // The direction is in the object's own axes: a turned object flies turned.
    const Vector3 step = arrow * (speed * Time::deltaTime);
    transform().Translate(transform().right() * step.x + transform().up() * step.y);
}

void DVItem::OnTriggerEnter2D(Collider2D& other) {
    // Parked by an earlier contact of the same step: one object is taken once.
    if (!gameObject().activeInHierarchy()) return;
    GameObject& o = other.gameObject();
    if (o.CompareTag("Player")) {
        // While the ship is dead the object is neither credited nor removed and simply flies on.
        if (DVPlayerController::isDie) return;
        OnShip(o);
        // The effect comes first, because Disable may run the subscribers that park the object.
        Disable();
    } else if (o.CompareTag("Safe")) {
        if (typeItem == TypeItem::BonusBullet) {
            if (DVPlayerController* ship = DVPlayerController::Instance) ship->SetBullet(id);
        }
        Disable();
    } else if (o.CompareTag("NenDuoi")) {
        if (SettlesOnBottom(typeItem)) {
            // Each bounce is a new contact; one settle task is enough.
            if (!IsRunning(settle_)) settle_ = StartCoroutine(SettleTask());
        } else {
            Disable();
        }
    }
}

void DVItem::OnShip(GameObject& shipObject) {
    DVPlayerController* ship = DVPlayerController::Instance;
    // Without a registered ship the controller is looked for on the touched object and its
    // parents; if that fails too, score and coins still count, but weapon changes and hits are
    // dropped.
    if (!ship) ship = shipObject.GetComponentInParent<DVPlayerController>();
    switch (typeItem) {
        case TypeItem::DuiGa:
            AddScore(5);
            AddDuiGa(1);
            PlaySound(&SoundController::HitDuiGa);
            break;
        case TypeItem::BonusBullet:
            if (ship) ship->SetBullet(id);
            break;
        case TypeItem::Gold:
            AddCoin(10);
            PlaySound(&SoundController::HitCoin);
            break;
        case TypeItem::Silver:
            AddCoin(5);
            PlaySound(&SoundController::HitHamberger);
            break;
        case TypeItem::ThitGa1:
        case TypeItem::ThitGa2:
            AddScore(10);
            AddDuiGa(5);
            PlaySound(&SoundController::ThitGa);
            break;
        case TypeItem::Hamberger:
            AddScore(5);
            AddDuiGa(7);
            PlaySound(&SoundController::HitHamberger);
            break;
        case TypeItem::Trung:
        case TypeItem::Shit:
        case TypeItem::BulletSpace:
        case TypeItem::BulletChicken9:
            // The ship decides itself whether the hit counts; the object is removed even when a
            // shield or protection swallows it.
            if (ship) ship->OnHit();
            break;
    }
}

// The item can still be collected while it waits. If it never comes to rest, the lifetime timer
// parks it; without a body the wait ends at once.
Task DVItem::SettleTask() {
    co_await WaitUntil([this] { return !rigid2D || rigid2D->velocity().sqrMagnitude() < kRestSpeedSquared; });
    Disable();
}

void DVItem::Disable() {
    if (typeItem != TypeItem::Trung) {
        RaiseRecyle();
        return;
    }
    // An egg that is parked already stays as it is; one that is breaking keeps its break.
    if (!gameObject().activeInHierarchy() || IsRunning(eggBreak_)) return;
    // The running task doubles as the mark for a breaking egg, which is why its handle is kept.
    eggBreak_ = StartCoroutine(EggBreakTask());
}

Task DVItem::EggBreakTask() {
    // An egg with a PatternBullet keeps its sprite and collider and only waits. For the others the
    // collider goes off before the wait, so that a broken egg can't hit the ship.
    if (!gameObject().GetComponent<PatternBullet>()) {
        if (DVChickenManager::Instance) {
            if (auto* renderer = gameObject().GetComponent<SpriteRenderer>()) {
                renderer->sprite = DVChickenManager::Instance->spriteEggBreak;
            }
        }
        if (auto* circle = gameObject().GetComponent<CircleCollider2D>()) circle->SetEnabled(false);
    }
    co_await WaitForSeconds(kEggBreakTime);
    RaiseRecyle();
}

// Bypasses Disable, so an egg that expires is parked without being shown broken.
void DVItem::RemoveAffterSomeSecond() { RaiseRecyle(); }

// Parking is entirely up to the subscribers: with an empty list the object stays active.
void DVItem::RaiseRecyle() {
    // A subscriber may add to the list while it runs.
    for (std::size_t i = 0; i < OnRecyle.size(); ++i) OnRecyle[i]();
}
