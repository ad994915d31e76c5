#pragma once

#include <array>

#include "scene/ComponentRegistry.hpp"
#include "scene/PlayRocket.hpp"

class ChickenDieEffect;
class DVBullet;
class DVBulletManager;
class DVPlayerController;
class GameController;
class GameObject;
class HappyNewYearEffect;
class Scene;
class SoundController;
struct PlayLevel;

// What the ship side of the play scene is made of.
struct PlayShip {
    DVPlayerController* ship = nullptr;  // inactive until a run starts
    DVBulletManager* bulletManager = nullptr;
    DVBullet* bulletTemplate = nullptr;
    ChickenDieEffect* sparkTemplate = nullptr;
    HappyNewYearEffect* fireworksTemplate = nullptr;
    GameObject* bulletParking = nullptr;  // the "BulletManager" strip above the field
    GameController* controller = nullptr;
    SoundController* sound = nullptr;
    PlayRocket rocket;  // the rocket template and the rocket button
};

// The ship skeletons, by ship index.
inline constexpr std::array<const char*, 3> kShipSkeletons{
    "content/skeletons/ship_rivet_hawk.json",
    "content/skeletons/ship_zephyr_moth.json",
    "content/skeletons/ship_copper_finch.json",
};
// Where the ship starts and comes back after a continue.
inline constexpr float kShipStartY = -4.5f;

// Builds the ship side of the play scene on top of `level`: the ship with its
// gun point, body skeleton, hit area, shield, trail and explosion; the bullet
// manager with its bullet template; the hit spark set on GameLoad with a colour
// per bullet kind; the strip above the field that parks bullets; the run
// control with the fireworks template; the rocket and its button (BuildPlayRocket); and a sound controller when the
// scene has none. The ship skeletons go to the game manager by ship index. Content problems go to `errors`.
PlayShip BuildPlayShip(Scene& scene, PlayLevel& level, ContentErrors& errors);
