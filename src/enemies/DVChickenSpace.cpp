/*
 * Runs a craft through flight, aimed fire, a two-stage death and its return for reuse. InitChicken
 * resets the body, refills health and starts ChickenMove, whose arrival sets Attack2 repeating;
 * EndlessInit only resets and gives health. OnHit spends Health first, then turns the craft into a
 * wreck through DropDown and spends Health2. The wreck ends in DisableSpace when it falls out of
 * the field or in DisableSpace2 when it is shot apart, and both hand the craft back through the
 * Chicken component. The flags isInit, isDie and exploding_ decide which stage accepts hits or
 * fires.
 */
#include "enemies/DVChickenSpace.hpp"

#include <cmath>

#include "enemies/Chicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameTag.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/GameData.hpp"

namespace {
void PlayEnermyDie() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->EnermyDie, 1);
}
}  // namespace

// The physics body belongs to the visible child, not to the craft's root, so a wreck can fall and
// spin while the root stays in place.
void DVChickenSpace::Awake() { rigid2d = skAni ? skAni->gameObject().GetComponent<Rigidbody2D>() : nullptr; }

void DVChickenSpace::RemapReferences(CloneMap& map) {
    // The base class remaps its own references first; rigid2d is then remapped so that a clone
    // drives its own body.
    DVChicken::RemapReferences(map);
    map.Remap(rigid2d);
}

Rigidbody2D* DVChickenSpace::Body() {
    // A template gets its body reference after it was created; look again then.
    if (!rigid2d && skAni) rigid2d = skAni->gameObject().GetComponent<Rigidbody2D>();
    return rigid2d;
}

void DVChickenSpace::OnEnable() {
    // With isInit false the craft ignores hits and holds its fire until InitChicken or EndlessInit
    // starts it.
    isInit = false;
    isDie = false;
    exploding_ = false;
    StartCoroutine(SetHealth());
}

void DVChickenSpace::OnDisable() {
    // The flight tween runs on the root and the hit bob on the visible child, so each needs its
    // own Kill.
    Tweens::Kill(transform());
    if (skAni) Tweens::Kill(skAni->transform());
    CancelInvoke("Attack2");
}

Task DVChickenSpace::SetHealth() {
    // A craft taken from the pool with Health 0 keeps its earlier full health
    // until it is given health again.
    co_await WaitUntil([this] { return Health > 0; });
    // InitChicken refills from this value and OnHit measures damage against it.
    FullHealth = Health;
}

void DVChickenSpace::ResetBody() {
    // Undoes what DropDown does to the body: gravity, speed, free rotation and the mass of 1.5.
    if (Rigidbody2D* body = Body()) {
        body->SetGravityScale(0);
        body->SetVelocity({0, 0});
        // A wreck fell with its rotation free and heavier: a reused craft flies level again.
        body->SetAngularVelocity(0);
        body->SetFreezeRotation(true);
        body->SetMass(1);
    }
    if (skAni) {
        Tweens::Kill(skAni->transform());
        skAni->transform().localEulerAngles = Vector3::zero();
    }
    transform().localScale = DefaultScale;
}

void DVChickenSpace::SetBodyAnimation(std::string_view name) {
    if (skAni) skAni->PlayAnimation(name, true);
}

void DVChickenSpace::InitChicken(const InfoEnemy& prInfo) {
    ResetBody();
    // Craft and wreck start with equal health: with a full health of 10, the craft takes 10 damage
    // and the wreck another 10.
    Health2 = Health = FullHealth;
    if (skAni) {
        SetBodyAnimation(GameTag::nomal);
        skAni->Rebuild();
        skAni->SetEnabled(true);
        // The body may have drifted from the root under physics, so it is centred again.
        skAni->transform().localPosition = Vector3::zero();
    }
    posInit =
        DVLoadMap::GridToVector(static_cast<float>(prInfo.dx), static_cast<float>(prInfo.dy), DVLoadMap::distance);
    // Just outside the left or right edge, at the slot's height.
    transform().localPosition = {5.0f * static_cast<float>(prInfo.Arrow), posInit.y, 0};
    // Must precede Attack2, which does not fire while isInit is false.
    isInit = true;
    ChickenMove();
    Attack2();
    isDie = false;
}

void DVChickenSpace::EndlessInit() {
    ResetBody();
    isInit = true;
    isDie = false;
    // Both stages take their health from EndlessHP here, not from FullHealth.
    Health2 = Health = static_cast<float>(EndlessHP);
}

void DVChickenSpace::ChickenMove() {
    Tweens::LocalMove(transform(), posInit, 2).OnComplete([this] {
        // The interval is drawn once per flight: with 3 s, shots come on arrival at 2 s, then at 5
        // s, 8 s and so on.
        InvokeRepeating("Attack2", 0, Random::Range(2.0f, 4.0f), [this] { Attack2(); });
    });
}

void DVChickenSpace::Attack2() {
    if (isDie || Health <= 0 || !gameObject().activeInHierarchy()) {
        isDie = true;
        CancelInvoke("Attack2");
        return;
    }
    // A craft scaled to zero skips this shot, but its repetition goes on.
    if (!isInit || transform().localScale == Vector3::zero()) return;
    transform().localScale = DefaultScale;
    DVChickenManager* drops = DVChickenManager::Instance;
    if (!drops) return;
    // goBullet is read only for its kind; the projectile itself comes from the pool, through
    // GetItem and thus without the drop roll.
    const DVItem* kindOf = goBullet ? goBullet->GetComponent<DVItem>() : nullptr;
    DVItem* bullet = drops->GetItem(kindOf ? kindOf->typeItem : TypeItem::BulletSpace);
    if (!bullet) return;
    const Vector3 c = transform().position();
    // Without a ship the aim is one unit below the craft, so the shot goes straight down.
    const Vector3 s =
        DVPlayerController::Instance ? DVPlayerController::Instance->transform().position() : c + Vector3::down();
    // From (0, 5) to a ship at (3, 1) the direction is (0.6, -0.8) and the velocity (3, -4); the
    // rotation set below is then about 37 degrees.
    const Vector3 toShip = (s - c).normalized() * kBulletSpeed;
    if (auto* body = bullet->gameObject().GetComponent<Rigidbody2D>()) body->SetVelocity({toShip.x, toShip.y});
    // Its down axis points at the ship.
    bullet->transform().SetEulerAngles({0, 0, std::atan2(c.y - s.y, c.x - s.x) * Mathf::Rad2Deg - 90});
    bullet->Init(c, -1);
}

void DVChickenSpace::OnHit(float prDame) {
    // The field test reads the root's position, for the wreck as well, not that of the falling
    // body.
    if (!DVChickenManager::isEnableOnHit(transform().position()) || !isInit) return;
    if (isDie) {
        // The wreck: one explosion, however many hits arrive while it plays.
        if (exploding_) return;
        Health2 -= prDame;
        if (Health2 <= 0) {
            PlayEnermyDie();
            exploding_ = true;
            StartCoroutine(DisableSpace2());
        }
        return;
    }
    Health -= prDame;
    // Ending the previous bob first keeps rapid hits from running several height tweens at once.
    if (skAni) {
        Transform& body = skAni->transform();
        Tweens::Kill(body);
        Tweens::LocalMoveY(body, 0.15f, 0.2f).OnComplete([this] { Tweens::LocalMoveY(skAni->transform(), 0, 0.1f); });
    }
    if (Health <= 0) {
        // Damage beyond zero is dropped and does not count against the wreck's Health2.
        Health = 0;
        isDie = true;
        PlayEnermyDie();
        // The bob must not hold the wreck up against gravity.
        if (skAni) Tweens::Kill(skAni->transform());
        SetBodyAnimation("drop-down");
        DropDown();
        StartCoroutine(DisableSpace());
        return;
    }
    // Of a full health of 10, 7 left changes nothing, 5 gives "1hit" and 3 gives "2hit"; the lower
    // limit is tested first because such values also pass the higher one.
    const float r = Health / FullHealth;
    if (r < 0.35f) {
        SetBodyAnimation("2hit");
    } else if (r < 0.6f) {
        SetBodyAnimation("1hit");
    }
}

void DVChickenSpace::DropDown() {
    DVLoadMap* director = DVLoadMap::Instance;
    Chicken* pilot = director ? director->GetChicken(5) : nullptr;
    if (pilot && pilot->DvChicken) {
        DVChicken& c = *pilot->DvChicken;
        // It stays in the formation the craft flew in, so the wave waits for it.
        c.transform().SetParent(transform().parent());
        c.transform().SetPosition(transform().position());
        // The pilot takes over the craft's slot, so it has a place in the formation to return to.
        c.posInit = posInit;
        c.gameObject().SendMessage(&BonusReceiver::SetBonus, idBonus);
        // A reused chicken was parked dead (health 0) and maybe unscaled while
        // it waited for a path: it gets its template's health and size.
        const DVChicken* tpl = director->arrChicken.size() > 5 && director->arrChicken[5]
                                   ? director->arrChicken[5]->GetComponent<DVChicken>()
                                   : nullptr;
        if (tpl) c.Health = c.MaxHealth = tpl->Health;
        c.transform().localScale = c.DefaultScale;
    } else {
        Debug::LogError("DVChickenSpace {}: no Chicken6 chicken to bail out", gameObject().name);
    }
    GameData::Score(GameData::Score() + 5);
    // A craft shot during its 2 s approach would otherwise still be pulled towards its slot.
    Tweens::Kill(transform());
    if (Rigidbody2D* body = Body()) {
        body->SetFreezeRotation(false);
        // A small upward push with random sideways drift comes before gravity takes the wreck
        // down.
        body->SetVelocity({Random::Range(-1.0f, 1.0f), 1});
        body->SetMass(1.5f);
        body->SetGravityScale(1);
    }
}

Task DVChickenSpace::DisableSpace() {
    if (!skAni) co_return;
    // The limit of -8 lies 1.6 units under the bottom edge of the standard field at -6.4.
    co_await WaitUntil([this] { return skAni->transform().position().y < kWreckBottom; });
    isDie = true;
    skAni->transform().localPosition = Vector3::zero();
    if (Chicken* adaptor = gameObject().GetComponent<Chicken>()) adaptor->Recyle();
}

Task DVChickenSpace::DisableSpace2() {
    if (Eff && skAni) {
        // The wreck has fallen away from the root, so the explosion is moved to where the body is
        // now.
        Eff->transform().SetPosition(skAni->transform().position());
        Eff->gameObject().SetActive(true);
    }
    if (skAni) skAni->gameObject().SetActive(false);
    if (Eff) Eff->Play();
    co_await WaitForSeconds(2);
    // Body and explosion return to their resting state before the craft is handed back, or its
    // next flight would start with the body hidden.
    if (skAni) skAni->gameObject().SetActive(true);
    if (Eff) Eff->gameObject().SetActive(false);
    if (Chicken* adaptor = gameObject().GetComponent<Chicken>()) adaptor->Recyle();
}
