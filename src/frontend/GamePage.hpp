#pragma once

#include "frontend/PageBase.hpp"

class Text;

// The in-game page (heads-up display); it comes with the front end.
class GamePage : public Cloneable<GamePage, PageBase> {
public:
    inline static GamePage* Instance = nullptr;
    // Level name display.
    Text* TxtLevel = nullptr;
    // Time played in the level (the page manager keeps it up to date).
    Text* TxtTime = nullptr;

    // Score display back to 0 for a new run (the display comes with the in-game page).
    void ResetScore() {}
};
