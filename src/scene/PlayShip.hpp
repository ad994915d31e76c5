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
// Where the ship side's templates are.
inline constexpr const char* kShipTemplatePath = "content/templates/ship.json";
inline constexpr const char* kBulletTemplatesPath = "content/templates/bullets.json";
inline constexpr const char* kEffectTemplatesPath = "content/templates/effects.json";

// Builds the ship side of the play scene on top of `level`: the ship of
// content/templates/ship.json (gun point, body skeleton, hit area, shield,
// trail, explosion, the point where the rocket button shows); the bullet
// manager with the bullet template of bullets.json; the hit spark and the
// fireworks of effects.json (the spark set on GameLoad with a colour per bullet
// kind, the fireworks on the run control); the strip above the field that parks
// bullets; the rocket and its button (BuildPlayRocket); and a sound controller
// when the scene has none. The ship skeletons go to the game manager by ship
// index. Content problems go to `errors`.
PlayShip BuildPlayShip(Scene& scene, PlayLevel& level, ContentErrors& errors);
