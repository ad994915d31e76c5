#pragma once

#include "enemies/DVChicken.hpp"

class GameObject;
class Rigidbody2D;

// A chicken riding a small spacecraft (level-file kind 6). It flies in from the
// side to its formation slot and fires aimed projectiles at the ship. Shooting
// it down takes two stages: when the craft's health runs out the chicken bails
// out as an ordinary Chicken6 chicken carrying the craft's power-up, and the
// wreck tumbles down under gravity; the falling wreck can be shot apart too,
// or is parked once it has fallen below the field.
class DVChickenSpace : public Cloneable<DVChickenSpace, DVChicken> {
public:
    float Health2 = 10;     // health of the falling wreck
    float FullHealth = 10;  // full health of the craft, the reference for its damage pictures
    // The craft has been started and may fire and take hits.
    bool isInit = false;
    // The physics body of the visible body, looked up when created.
    Rigidbody2D* rigid2d = nullptr;
    // Template whose DVItem kind is the projectile fired; none: the space projectile.
    GameObject* goBullet = nullptr;

    // The wreck is parked once its body falls below this world y.
    static constexpr float kWreckBottom = -8;
    // Speed of the aimed projectile, units per second.
    static constexpr float kBulletSpeed = 5;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(CloneMap& map) override;

    // Flies in from the side of `prInfo.Arrow` to the slot (dx, dy), firing once at once.
    void InitChicken(const InfoEnemy& prInfo);
    // Endless start: health from EndlessHP; it neither moves nor fires by itself.
    void EndlessInit();
    // Fires one projectile at the ship; cancels its own repetition on a dead or inactive craft.
    void Attack2();
    void OnHit(float prDame) override;
    // Moves to the slot over 2 s, then fires every 2 to 4 s.
    void ChickenMove();
    // The chicken bails out where the craft is and the wreck starts to fall.
    void DropDown();

    // Waits for the first health given and keeps it as the full health.
    Task SetHealth();
    // Parks the craft once its falling wreck is below the field.
    Task DisableSpace();
    // The wreck was shot apart: explosion for 2 s, then parked.
    Task DisableSpace2();

private:
    Rigidbody2D* Body();
    // Physics and pose of the body as a fresh craft has them.
    void ResetBody();
    void SetBodyAnimation(std::string_view name);
    bool exploding_ = false;
};
