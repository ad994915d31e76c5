#pragma once

#include "enemies/GamePool.hpp"

// The small explosion a rocket's blast leaves on each enemy it hits. Pooled like
// every short-lived play object: it parks itself one second (game time) after
// it was shown. Its size is drawn from the effects' generator each time (the
// particles' timing and turn vary with it), so a sweep never stamps the same blast twice.
class RocketHitEffect : public GamePool<RocketHitEffect> {
public:
    static constexpr float kSeconds = 1;
    static constexpr float kMinSize = 0.7f, kMaxSize = 1.35f;

    void OnEnable() override;
    void OnDisable() override;
    // Parks the explosion.
    void DisableEff() { Recycle(); }
};
