#pragma once

#include "platform/core/Component.hpp"

class GameObject;

// Holder of the meteorite container and of the level teardown; the teardown
// comes with the level support.
class GameLoad : public Cloneable<GameLoad> {
public:
    inline static GameLoad* Instance = nullptr;
    // Every meteorite is a child of this object.
    GameObject* ThienThanchSpawn = nullptr;

    // Returns every level object to its pool and stops the wave director.
    void RemoveAll() {}
};
