#pragma once

#include <cstdint>
#include <vector>

#include "enemies/GamePool.hpp"
#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"

class ChickenDieEffect;
class GameObject;
class SpriteRenderer;

// A pooled player bullet. It flies along its own up axis; on touching an
// "Enemy" or "HopQua" collider it hits the collider's parent with its damage
// and leaves a coloured spark; it is parked on a hit, on a "BulletManager"
// collider, or more than 9 units from the origin.
class DVBullet : public GamePool<DVBullet> {
public:
    SpriteRenderer* _spriteRender = nullptr;
    GameObject* _eff = nullptr;
    float _speed = 3;
    float _damage = 2;
    std::int32_t _idBullet = 0;

    DVBullet() = default;
    DVBullet(const DVBullet&) = default;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void RemapReferences(CloneMap& map) override;

    // Places the bullet at the ship's first gun point + offset, turned by `angle`, and launches it.
    void Init(float prDamage, float prSpeed, Vector3 offset, Vector3 angle, Vector3 scale);
};
