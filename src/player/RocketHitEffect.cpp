#include "player/RocketHitEffect.hpp"

void RocketHitEffect::OnEnable() {
    Invoke("DisableEff", kSeconds, [this] { DisableEff(); });
}

void RocketHitEffect::OnDisable() { CancelInvoke("DisableEff"); }
