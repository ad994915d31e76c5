#pragma once

#include "level/GameTypes.hpp"
#include "platform/core/Component.hpp"

// The game manager: owner of the process-wide game state. Its level-ending
// transitions (victory, defeat, banners, rockets) come with the level play core.
class DVGameManager : public Cloneable<DVGameManager> {
public:
    inline static DVGameManager* Instance = nullptr;
    // The state of the level being played; read and written by every part of play.
    inline static StateGame stateGame = StateGame::None;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
};
