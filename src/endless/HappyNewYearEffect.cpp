/*
 * Books the effect's return on every enable and cancels it on disable, so a reused effect starts
 * with a fresh timer.
 */
#include "endless/HappyNewYearEffect.hpp"

void HappyNewYearEffect::OnEnable() {
    Invoke("RemoveAffterSomeSecond", kLifetime, [this] { RemoveAffterSomeSecond(); });
}

void HappyNewYearEffect::OnDisable() { CancelInvoke(); }
