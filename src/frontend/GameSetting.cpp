/*
 * Reads and writes the two switches straight in the settings store as 1 or 0, holding no copy, and
 * passes sound changes on to the live sound controller.
 */
#include "frontend/GameSetting.hpp"

#include "frontend/SoundController.hpp"
#include "platform/store/SettingsStore.hpp"

void GameSetting::ResetNotifications() {
    IsSoundChanged.Clear();
    IsNotificationChanged.Clear();
}

bool GameSetting::IsSound() { return SettingsStore::Instance().GetInt(kIsSoundKey, 1) == 1; }

void GameSetting::SetIsSound(bool on) {
    SettingsStore::Instance().SetInt(kIsSoundKey, on ? 1 : 0);
    // Raised after the store is written, because a subscriber such as GroupSetting::RefreshIcons
    // reads IsSound() back.
    IsSoundChanged.Invoke();
    if (SoundController* c = SoundController::Instance) {
        c->OnSound = on;
        c->OnMusic = on;
    }
    if (!on) SoundController::StopAll();
}

bool GameSetting::IsNotification() { return SettingsStore::Instance().GetInt(kIsNotificationKey, 1) == 1; }

void GameSetting::SetIsNotification(bool on) {
    SettingsStore::Instance().SetInt(kIsNotificationKey, on ? 1 : 0);
    IsNotificationChanged.Invoke();
}

void GameSetting::Start() { SetIsSound(IsSound()); }
