#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

class DVPlayerController;
class GameObject;
class HappyNewYearEffect;

// Starts and stops a run of play in either mode, and launches the victory
// fireworks. One lives in the play scene for the whole process.
class GameController : public Cloneable<GameController> {
public:
    inline static GameController* Instance = nullptr;

    DVPlayerController* Player = nullptr;  // the player's ship
    GameObject* ObjBackground = nullptr;   // the scrolling play-field background
    // Template of the fireworks pool.
    ::HappyNewYearEffect* HappyNewYearEffect = nullptr;
    // Trail colour per ship, by ship index.
    std::vector<Color> ColorShips;
    // The running fireworks task; a default handle when none runs.
    Coroutine _spawnEffect1;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Begins a run: no rockets carried over, the ship and background shown, the
    // ship initialised, the wave director's level start, then steering allowed.
    void StartGame();
    // Ends the run: state None, every task of the managers stopped, the ship and
    // background hidden, every play object back in its pool.
    void StopGame();
    // (Re)starts the fireworks task; at most one runs.
    void StartSpawnHappyNewYearEffect();
    // Stops the fireworks task if one runs.
    void StopSpawnHappyNewYearEffect();
    bool IsSpawningHappyNewYearEffect() const { return IsRunning(_spawnEffect1); }

private:
    Task SpawnHappyNewYearEffect();
};
