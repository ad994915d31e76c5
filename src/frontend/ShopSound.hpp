#pragma once

#include "frontend/SoundController.hpp"

// The shops' sounds: the click of every button and the chime of a purchase.
namespace ShopSound {
inline void Click() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}
inline void Purchase() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->UpgradeComplete, 1);
}
inline void Refused() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->Tick, 1);
}
}  // namespace ShopSound
