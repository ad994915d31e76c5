#pragma once

#include "enemies/GamePool.hpp"

// One burst of the victory fireworks: a pooled effect that returns to its pool
// three seconds after it was shown.
class HappyNewYearEffect : public GamePool<HappyNewYearEffect> {
public:
    // Seconds an effect stays out before it is parked.
    static constexpr float kLifetime = 3;

    void OnEnable() override;
    void OnDisable() override;
    // Parks the effect (run by the delayed call of that name).
    void RemoveAffterSomeSecond() { Recycle(); }
};
