#pragma once

#include "platform/core/Component.hpp"

// The scrolling play-field background; the scroll itself comes with the level support.
class BackgroundScroll : public Cloneable<BackgroundScroll> {
public:
    inline static BackgroundScroll* Instance = nullptr;
    // Scroll speed factor.
    float Speed = 1;
};
