#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

class DVPlayerController;

// Run control of a level of either mode; starting and stopping a run come with it.
// This holds what the ship reads so far.
class GameController : public Cloneable<GameController> {
public:
    inline static GameController* Instance = nullptr;
    DVPlayerController* Player = nullptr;
    // Trail colour per ship, by ship index.
    std::vector<Color> ColorShips;
};
