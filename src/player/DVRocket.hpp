#pragma once

#include "enemies/GamePool.hpp"
#include "platform/math/Vector.hpp"
#include "platform/physics/Physics2D.hpp"

class GameObject;
class ParticleSystem;
class SpriteRenderer;

// The player's screen-clearing bomb. Fired from the ship, it turns toward the
// centre of the screen and flies there (0.15 s of game time); there it explodes:
// every egg, dropping and enemy projectile in flight is removed and every enemy
// in the screen-sized box takes 7 damage, with a small explosion on each hit.
// The big explosion plays for 4 s before the rocket is parked.
class DVRocket : public GamePool<DVRocket> {
public:
    ParticleSystem* goEff1 = nullptr;  // the flame trail
    ParticleSystem* goEff = nullptr;   // the big explosion at the centre
    // Template of the small explosion on each enemy hit: pooled when it carries a
    // RocketHitEffect, else copied and destroyed after a second.
    GameObject* goEff3 = nullptr;
    int layerMask = Physics2D::AllLayers;

    // The screen-sized box the explosion hits, centred on the origin.
    static constexpr Vector2 kBlastSize{7.2f, 12.8f};
    static constexpr float kDamage = 7;
    static constexpr float kFlightDuration = 0.3f;
    static constexpr float kFlightTimeScale = 2;
    static constexpr float kExplosionTime = 4;
    static constexpr float kHitEffectTime = 1;

    DVRocket() = default;
    DVRocket(const DVRocket&) = default;

    // Room for a blast over a full field, so that no blast allocates.
    void Awake() override;
    // A copy starts with no blast list of its own.
    void OnCloned() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(CloneMap& map) override;

    // Launches the rocket from where it stands toward the centre of the screen.
    void Init();
    // Parks the rocket and hides its explosion.
    void RemoveDVRocket();

private:
    void Explode();

    static constexpr std::size_t kBlastRoom = 512;  // a full field: formation, drops, eggs and shots
    std::vector<Collider2D*> hits_;                 // the blast's colliders, reused
    SpriteRenderer* Sprite() const;
};
