#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Messages.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Vector.hpp"

class Button;
class Collider2D;
class DVRocket;
class GameObject;
class ParticleSystem;
class SkeletonAnimation;
class Texture;
class Transform;

// The player's ship. It follows the finger (or the mouse) inside bounds taken
// from the camera, tilting as it moves; lifting the finger slows the game to
// 0.2 and offers the rocket button, two fingers run it at 2. The first touch
// starts the level. It holds the weapon state the bullet manager fires from, is
// destroyed by any unshielded hit and then offers a continue, and captures a
// screenshot of play once a minute.
class DVPlayerController : public Cloneable<DVPlayerController>, public HitSignalReceiver {
public:
    inline static DVPlayerController* Instance = nullptr;
    // Current bullet kind, 0 to 2 (index into the weapon lists).
    inline static std::int32_t Id = 0;
    // The ship is destroyed.
    inline static bool isDie = false;
    // Plays the ready effect of a level start and calls back when it has ended;
    // unset, the callback runs at once.
    inline static std::function<void(std::function<void()>)> ReadyEffect;

    std::int32_t _pointerId = 0;
    GameObject* EffectDie = nullptr;     // explosion shown when the ship is destroyed
    ParticleSystem* Particle = nullptr;  // the trail; its start colour is set per ship
    GameObject* Duoi = nullptr;          // tail flame
    Vector3 DefaultPosition;             // start and revive position
    // Input and play-time counting are enabled.
    bool IsMove2 = true;
    std::vector<Transform*> arrGun1;  // gun points; bullets start at element 0
    SkeletonAnimation* Animation = nullptr;
    Button* btnRocket = nullptr;
    Button* btnPause = nullptr;
    GameObject* goSafe = nullptr;  // the shield, tagged "Safe"
    GameObject* goEffStartBullet5 = nullptr;
    Vector3 deltaPos;  // ship position minus pointer position at the start of a drag
    // Holds the rocket template (its DVRocket).
    GameObject* goRocket = nullptr;
    Transform* trContent = nullptr;
    Transform* trRocket = nullptr;  // where the rocket button is placed
    std::vector<float> _damBullet{9, 6, 12};
    std::vector<float> _speedBullet{9, 6, 12};
    std::vector<float> _rateAttack{0.1f, 0.1f, 0.1f};
    float _limitMinX = 0, _limitMinY = 0, _limitMaxX = 0, _limitMaxY = 0;
    bool _isMove = false;
    float dxDie = 0;
    float dyInit = -8;
    bool isMaxBullet = false;
    float dXBullet5 = 1.5f;
    std::int32_t _eventIndex = -1;
    Collider2D* _collider = nullptr;
    bool _isProtect = false;
    std::int32_t _levelBullet = 1;
    std::shared_ptr<Texture> ScreenShot;
    std::int32_t fingerId = 0;
    Touch touch;
    Vector3 tempPosition;
    std::int32_t LefpSpeed = 10;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    void RemapReferences(CloneMap& map) override;

    // Prepares the ship for a level: skin, bounds, start position, weapon, firing.
    void InitPlayer();
    // Alive and visible again.
    void OnInit();

    // Interval, speed and damage of bullet kind `type`; the kind becomes Id.
    void SetBulletType(int type);
    int LevelBullet() const { return _levelBullet; }
    // Power level: the bullet count (at most 5) follows it; the damage is set again.
    void LevelBullet(int value);
    // A power-up: 4 = maximum power for 5 s, another kind switches, 3 or the current kind upgrades.
    void SetBullet(int prId);
    void CancelMaxBullet() { isMaxBullet = false; }

    // Shows or hides the rocket button beside the ship (only during play).
    void SetButtonRocket(bool isShow);
    // A rocket from the rocket pool with goRocket's DVRocket as template, at scale 1; nullptr without a template.
    DVRocket* InstanceRocket();

    // The ship is hit: destroyed unless shielded, dead, or the level is over.
    void OnHit() override;
    // The continue was taken: the ship comes back shielded (endless mode halves the power level).
    void Revive();
    // The continue was refused: the run is lost.
    void SetGameOver();
    // Shield for 1 s, the loading screen and 4 s more.
    void SetSafe();
    // Cancels delayed calls, tasks and the tweens of the ship's transform.
    void StopAll();

    // Inside the lightning weapon's reach above the ship.
    bool isOnScreen(Vector3 pos) const;
    // A live enemy for the lightning weapon, one of the nearest few; nullptr if none.
    GameObject* getTargetBullet5() const;

    // Captures the screen at the end of this frame during play.
    void TakeScreenshot();

    // Steering, with p the pointer in world coordinates.
    void OnStartMove(Vector3 p);
    void OnMove(Vector3 p);
    void OnEndMove();

private:
    // The bullet manager's damage for the current kind Id: the ship's damage of
    // that kind times the upgrade factor bought in the shop, and a fan bonus of a
    // fifth of it per power level. Both weapon setters end here, so neither can
    // undo the other and a shop upgrade always raises the damage.
    void ApplyBulletDamage() const;
    // The first touch: starts LevelStart.
    void StartLevel();
    // Ready: the ship rises and shrinks; then Play, the ready animation and, after it, the waves.
    Task LevelStart();
    void OnReadyDone();
    void MouseSteering();
    void TouchSteering();
    bool PointerOverUi() const;
    Vector3 PointerWorld(Vector2 screen) const;
    Task DieTask();
    Task SafeTask();
    Task ScreenshotTask();
    Coroutine safe_;
};
