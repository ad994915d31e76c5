/*
 * Launches, moves and retires a pooled player bullet. Init sets the sprite, placement, speed and
 * damage for each flight, replacing what the last one left; Update then moves the bullet until it
 * is far away, and a contact can end the flight earlier. Awake must have found the sprite renderer
 * before Init can change the sprite.
 */
#include "player/DVBullet.hpp"

#include "enemies/ChickenDieEffect.hpp"
#include "level/GameLoad.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/Messages.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "player/DVBulletManager.hpp"
#include "player/DVPlayerController.hpp"

void DVBullet::Awake() { _spriteRender = gameObject().GetComponent<SpriteRenderer>(); }

// Copying a bullet copies both pointers as they are, so the clone's pointers are passed through
// the map here.
void DVBullet::RemapReferences(CloneMap& map) {
    map.Remap(_spriteRender);
    map.Remap(_eff);
}

void DVBullet::Init(float prDamage, float prSpeed, Vector3 offset, Vector3 angle, Vector3 scale) {
    _idBullet = DVPlayerController::Id;
    transform().localScale = scale;
    const DVBulletManager* manager = DVBulletManager::Instance;
    // With an id outside the sprite list the bullet keeps the sprite it had.
    if (_spriteRender && manager && _idBullet >= 0 && _idBullet < static_cast<int>(manager->SpriteBullets.size())) {
        _spriteRender->sprite = manager->SpriteBullets[static_cast<std::size_t>(_idBullet)];
    }
    const DVPlayerController* ship = DVPlayerController::Instance;
    Vector3 gun;
    // If the first gun point is missing, the ship's own position is used.
    if (ship && !ship->arrGun1.empty() && ship->arrGun1[0]) {
        gun = ship->arrGun1[0]->position();
    } else if (ship) {
        gun = ship->transform().position();
    }
    // The offset is added as given; neither `angle` nor the ship's rotation turns it.
    transform().SetPosition(gun + offset);
    transform().SetEulerAngles(angle);
    _speed = prSpeed;
    _damage = prDamage;
}

void DVBullet::Update() {
    transform().Translate(transform().up() * (_speed * Time::deltaTime));
    const Vector3 p = transform().position();
    // Compares squares to avoid a root: (6, 6) gives 72 and flies on, (6, 7) gives 85 and is
    // parked. z does not count.
    if (p.x * p.x + p.y * p.y > 81) Recycle();
}

void DVBullet::OnTriggerEnter2D(Collider2D& other) {
    // Parked by an earlier contact of the same step: one bullet hits once.
    if (!gameObject().activeInHierarchy()) return;
    GameObject& o = other.gameObject();
    if (o.CompareTag("BulletManager")) {
        Recycle();
        return;
    }
    // Colliders with other tags are ignored and the bullet flies on.
    if (!o.CompareTag("Enemy") && !o.CompareTag("HopQua")) return;
    // A collider without a parent receives no damage, but the spark and the parking below still
    // happen.
    if (Transform* parent = o.transform().parent()) parent->gameObject().SendMessage(&HitReceiver::OnHit, _damage);
    // The spark template and its colour per bullet kind are held by GameLoad.
    GameLoad* level = GameLoad::Instance;
    ChickenDieEffect* sparkTemplate =
        level && level->ChickenDieEffect ? level->ChickenDieEffect->GetComponent<ChickenDieEffect>() : nullptr;
    if (sparkTemplate) {
        ChickenDieEffect& spark = sparkTemplate->Spawn();
        spark.transform().SetPosition(transform().position());
        const int kind = DVPlayerController::Id;
        const auto& colours = level->ChickenDieEffectColor;
        auto* particles = spark.gameObject().GetComponent<ParticleSystem>();
        // Without a colour for this id the spark's particles keep the start colour they have.
        if (particles && kind >= 0 && kind < static_cast<int>(colours.size())) {
            particles->startColor = colours[static_cast<std::size_t>(kind)];
        }
    }
    // Parked last, after its damage and position have been used.
    Recycle();
}
