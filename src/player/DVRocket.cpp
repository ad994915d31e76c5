/*
 * Runs one rocket shot from launch to parking. Init must be called once the rocket stands at its
 * launch point, since it reads the position for both heading and flight. The tween's end calls
 * Explode, which starts the delayed RemoveDVRocket and then damages what the overlap box finds.
 * Because rockets are reused through the pool, OnEnable restores what Explode switched off, and
 * OnDisable drops the pending call and tween.
 */
#include "player/DVRocket.hpp"

#include <cmath>

#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/Messages.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/RocketHitEffect.hpp"
#include "player/TimedDestroy.hpp"

namespace {
constexpr float kPi = 3.14159265358979323846f;
}  // namespace

void DVRocket::Awake() { hits_.reserve(kBlastRoom); }

void DVRocket::OnCloned() {
    GamePool<DVRocket>::OnCloned();
    // The defaulted copy constructor brings along the template's collider pointers, and a copied
    // vector need not keep its reserved capacity, so both are renewed here.
    hits_ = std::vector<Collider2D*>();
    hits_.reserve(kBlastRoom);  // a blast over a full field adds none
}

void DVRocket::RemapReferences(CloneMap& map) {
    map.Remap(goEff1);
    map.Remap(goEff);
    map.Remap(goEff3);
}

SpriteRenderer* DVRocket::Sprite() const { return gameObject().GetComponent<SpriteRenderer>(); }

void DVRocket::OnEnable() {
    // Explode hides the sprite, so a reused rocket would otherwise fly unseen.
    if (SpriteRenderer* sprite = Sprite()) sprite->SetEnabled(true);
    if (goEff1) goEff1->Play();
}

void DVRocket::OnDisable() {
    CancelInvoke("RemoveDVRocket");
    // A rocket parked in flight (level teardown) must not explode later on.
    Tweens::Kill(transform());
}

void DVRocket::Init() {
    const Vector3 p = transform().position();
    // The -90 fits a sprite drawn pointing up: from (0, -8) atan2 gives 90 degrees, so the
    // rotation is 0; from (8, 0) it gives 180, so 90.
    const float angle = std::atan2(0 - p.y, 0 - p.x) * 180 / kPi - 90;
    transform().SetEulerAngles({0, 0, angle});
    Tweens::Move(transform(), Vector3::zero(), kFlightDuration).SetTimeScale(kFlightTimeScale).OnComplete([this] {
        Explode();
    });
}

void DVRocket::Explode() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->RocketFire, 1);
    if (goEff) {
        goEff->gameObject().SetActive(true);
        goEff->Play();
    }
    if (goEff1) goEff1->Stop();
    if (SpriteRenderer* sprite = Sprite()) sprite->SetEnabled(false);

    Invoke("RemoveDVRocket", kExplosionTime, [this] { RemoveDVRocket(); });

    if (DVGameManager::Instance) DVGameManager::Instance->DisableItemEnemy();

    Physics2D::OverlapBox({0, 0}, kBlastSize, 0, layerMask, hits_);
    RocketHitEffect* pooled = goEff3 ? goEff3->GetComponent<RocketHitEffect>() : nullptr;
    for (Collider2D* hit : hits_) {
        GameObject& o = hit->gameObject();
        if (!o.CompareTag("Enemy")) continue;
        // The tagged collider sits on a child object; its parent supplies the effect's position
        // and receives the hit.
        Transform* parent = o.transform().parent();
        if (!parent) continue;
        if (pooled) {
            // A pooled explosion parks itself after its second.
            pooled->Spawn().transform().SetPosition(parent->position());
        } else if (goEff3) {
            GameObject& blast = scene().Instantiate(*goEff3);
            blast.transform().SetPosition(parent->position());
            TimedDestroy* timer = blast.GetComponent<TimedDestroy>();
            if (!timer) timer = &blast.AddComponent<TimedDestroy>();
            timer->seconds = kHitEffectTime;
            blast.SetActive(true);
        }
        parent->gameObject().SendMessage(&HitReceiver::OnHit, kDamage);
    }
}

void DVRocket::RemoveDVRocket() {
    Recycle();
    // Explode activates this object again for the next shot.
    if (goEff) {
        goEff->Stop();
        goEff->gameObject().SetActive(false);
    }
}
