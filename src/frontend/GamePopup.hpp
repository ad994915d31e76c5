#pragma once

#include "frontend/PageBase.hpp"

// The result popup of a run (victory, game over); it comes with the in-game page.
class GamePopup : public Cloneable<GamePopup, PageBase> {
public:
    inline static GamePopup* ins = nullptr;

    // The run is lost.
    void ShowGameover() {}
    // The run is won and the ship has reached the centre.
    void ShowVictory() {}
};
