#pragma once

#include "platform/core/Component.hpp"

// Destroys its object `seconds` of game time after it started (one-off effect copies).
class TimedDestroy : public Cloneable<TimedDestroy> {
public:
    float seconds = 1;

    TimedDestroy() = default;
    explicit TimedDestroy(float s) : seconds(s) {}

    void Start() override;
};
