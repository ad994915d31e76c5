/*
 * Listens for pointer clicks itself and, when the rocket button is not interactable, answers with
 * a short rotation shake and a tick.
 */
#include "frontend/RocketButtonFeedback.hpp"

#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"

void RocketButtonFeedback::RemapReferences(CloneMap& map) { map.Remap(ButtonRocket); }

void RocketButtonFeedback::OnPointerClick(const PointerEventData& /*data*/) {
    if (ButtonRocket && !ButtonRocket->interactable) NoRockets();
}

void RocketButtonFeedback::NoRockets() {
    ++shakes_;
    Transform& t = transform();
    // The true asks for a running shake to be completed, not cut off, so that quick presses do not
    // leave the button tilted.
    Tweens::Kill(t, true);
    Tweens::ShakeRotation(t, kShakeTime, Vector3{0, 0, 25}, 20, 0).SetUnscaledTime();
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->Tick, 1);
}
