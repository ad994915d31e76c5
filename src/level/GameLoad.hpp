#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

class DVBullet;
class GameObject;

// Holder of the meteorite container and of the level teardown: RemoveAll
// stops the wave director and returns every level object to its pool.
class GameLoad : public Cloneable<GameLoad> {
public:
    inline static GameLoad* Instance = nullptr;
    // The log line written when everything has been removed.
    static constexpr const char* kRemoveAllLog = "REMOVE ALL------------------------";

    std::vector<Color> ChickenDieEffectColor;  // colours of the hit sparks
    GameObject* ChickenDieEffect = nullptr;    // the hit-spark template
    // Every meteorite is a child of this object.
    GameObject* ThienThanchSpawn = nullptr;
    // The player-bullet pool's parked and in-use lists, for inspection.
    std::vector<DVBullet*>* A = nullptr;
    std::vector<DVBullet*>* B = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Ends the wave director's tasks, clears the boss's pattern bullets and
    // parks every object in use of every level pool.
    void RemoveAll();
};
