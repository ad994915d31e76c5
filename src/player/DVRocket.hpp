#pragma once

#include "enemies/GamePool.hpp"

// A rocket fired from the rocket button; its flight and blast come with the rockets.
class DVRocket : public GamePool<DVRocket> {
public:
    // Launches the rocket from where it stands.
    void Init() {}
};
