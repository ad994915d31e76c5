#pragma once

#include "enemies/GamePool.hpp"

// The small explosion a rocket's blast leaves on each enemy it hits. Pooled like
// every short-lived play object: it parks itself one second (game time) after
// it was shown.
class RocketHitEffect : public GamePool<RocketHitEffect> {
public:
    static constexpr float kSeconds = 1;

    void OnEnable() override;
    void OnDisable() override;
    // Parks the explosion.
    void DisableEff() { Recycle(); }
};
