#pragma once

#include "platform/core/Component.hpp"

class BackgroundScroller;

// The scrolling play-field background. Its picture moves down with game time
// (GameData::GameSpeed times Speed per second) and sideways with the ship, a
// little, for depth.
class BackgroundScroll : public Cloneable<BackgroundScroll> {
public:
    inline static BackgroundScroll* Instance = nullptr;
    BackgroundScroller* Mesh = nullptr;  // the renderer whose picture scrolls
    // Scroll speed factor: 30 behind the loading screen, 1 in play.
    float Speed = 1;

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void Update() override;
    void RemapReferences(CloneMap& map) override;
};
