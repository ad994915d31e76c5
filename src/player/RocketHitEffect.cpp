#include "player/RocketHitEffect.hpp"

#include "platform/core/Transform.hpp"
#include "platform/random/VisualRandom.hpp"

void RocketHitEffect::OnEnable() {
    // A sweep leaves a row of these: each one a little bigger or smaller than the last.
    const float size = VisualRandom::Range(kMinSize, kMaxSize);
    transform().localScale = {size, size, 1};
    Invoke("DisableEff", kSeconds, [this] { DisableEff(); });
}

void RocketHitEffect::OnDisable() { CancelInvoke("DisableEff"); }
