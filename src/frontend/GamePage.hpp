#pragma once

#include "platform/core/Component.hpp"

class TextView;

// The in-game page (heads-up display); it comes with the front end.
class GamePage : public Cloneable<GamePage> {
public:
    inline static GamePage* Instance = nullptr;
    // Level name display.
    TextView* TxtLevel = nullptr;
};
