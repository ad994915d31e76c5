/*
 * Calls DisableEff one second after the effect is enabled and drops the pending call if it is
 * disabled sooner.
 */
#include "enemies/ChickenDieEffect.hpp"

void ChickenDieEffect::OnEnable() {
    Invoke("DisableEff", 1, [this] { DisableEff(); });
}

void ChickenDieEffect::OnDisable() { CancelInvoke("DisableEff"); }
