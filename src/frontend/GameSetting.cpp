#include "frontend/GameSetting.hpp"

#include "frontend/SoundController.hpp"
#include "platform/store/SettingsStore.hpp"

namespace {
// Copies each listener before calling it: a listener may subscribe another one.
void Raise(const std::vector<std::function<void()>>& listeners) {
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const std::function<void()> listener = listeners[i];
        if (listener) listener();
    }
}
}  // namespace

void GameSetting::ResetNotifications() {
    IsSoundChanged.clear();
    IsNotificationChanged.clear();
}

bool GameSetting::IsSound() { return SettingsStore::Instance().GetInt(kIsSoundKey, 1) == 1; }

void GameSetting::SetIsSound(bool on) {
    SettingsStore::Instance().SetInt(kIsSoundKey, on ? 1 : 0);
    Raise(IsSoundChanged);
    if (SoundController* c = SoundController::Instance) {
        c->OnSound = on;
        c->OnMusic = on;
    }
    if (!on) SoundController::StopAll();
}

bool GameSetting::IsNotification() { return SettingsStore::Instance().GetInt(kIsNotificationKey, 1) == 1; }

void GameSetting::SetIsNotification(bool on) {
    SettingsStore::Instance().SetInt(kIsNotificationKey, on ? 1 : 0);
    Raise(IsNotificationChanged);
}

void GameSetting::Start() { SetIsSound(IsSound()); }
