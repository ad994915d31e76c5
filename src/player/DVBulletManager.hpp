#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class DVBullet;
class Sprite;

// The ship's gun: while the level is in play it fires a volley of pooled bullets
// at a fixed interval, as a fan (kind 0), a stream (kind 1) or a fast stream
// (kind 2), with as many bullets as the ship's power level allows.
class DVBulletManager : public Cloneable<DVBulletManager> {
public:
    inline static DVBulletManager* Instance = nullptr;

    // One bullet of a volley: offset from the gun point, rotation in degrees, uniform scale, damage, speed.
    struct Shot {
        Vector3 offset;
        float angle = 0;
        float scale = 0.9f;
        float damage = 0;
        float speed = 0;
    };

    std::vector<std::shared_ptr<Sprite>> SpriteBullets;  // bullet look per bullet kind
    std::vector<float> StartDame{0.8f, 1, 0.3f};         // base damage per bullet kind for upgrades
    std::int32_t NumBullet = 2;
    std::int32_t CurrNumBullet = 2;
    float DamBullet = 1;
    float BulletSpeed = 8;
    DVBullet* bullet = nullptr;  // template of the bullet pool
    float AttackRate = 0.1f;
    DVBullet* _tempBullet = nullptr;
    Vector3 _tempAngle;
    Vector3 _tempPosition;
    Vector3 _tempScale{0.9f, 0.9f, 0.9f};
    float Angle = 5;
    float PercentBonus = 0.2f;
    float _wait = 0.2f;
    float _bonusDam = 0;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Starts the firing task.
    void StartFire();
    // Ends the firing task.
    void StopFire();
    // Seconds between volleys, from the next wait on.
    void SetBulletRate(float time) { _wait = time; }
    // Damage of bullet kind `index` at upgrade `level`, rounded to 2 places; 0 for an unknown kind.
    float GetDamFollowLevelDam(int index, int level) const;

    // The bullets of one volley of `kind` with `count` bullets at power `level`
    // (empty for a kind outside 0 to 2 or a count outside 1 to 5).
    std::vector<Shot> Volley(int kind, int count, int level) const;
    // The same into `out` (cleared first), for the gun's own reused list.
    void Volley(int kind, int count, int level, std::vector<Shot>& out) const;
    // Fires one volley from the ship's current state.
    void Fire();

private:
    Task FireTask();

    std::vector<Shot> _volley;  // the volley being fired, reused
};
