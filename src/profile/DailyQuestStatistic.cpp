#include "profile/DailyQuestStatistic.hpp"

#include "platform/store/SettingsStore.hpp"

namespace {
void Set(int& field, int value, const Multicast<int>& changed) {
    field = value;
    if (changed.HasSubscribers()) changed.Invoke(value);
}
}  // namespace

void DailyQuestStatistic::NumEnemiesKilledE(int value) { Set(numEnemiesKilledE_, value, OnNumEnemiesKilledEChanged); }
void DailyQuestStatistic::NumEnemiesKilledA(int value) { Set(numEnemiesKilledA_, value, OnNumEnemiesKilledAChanged); }
void DailyQuestStatistic::NumEnemiesKilledAll(int value) {
    Set(numEnemiesKilledAll_, value, OnNumEnemiesKilledAllChanged);
}

void DailyQuestStatistic::Load() {
    const SettingsStore& store = SettingsStore::Instance();
    NumEnemiesKilledE(store.GetInt(NumEnemiesKilledEKey, 0));
    NumEnemiesKilledA(store.GetInt(NumEnemiesKilledAKey, 0));
    NumEnemiesKilledAll(store.GetInt(NumEnemiesKilledAllKey, 0));
}

void DailyQuestStatistic::Save() {
    SettingsStore& store = SettingsStore::Instance();
    store.SetInt(NumEnemiesKilledEKey, numEnemiesKilledE_);
    store.SetInt(NumEnemiesKilledAKey, numEnemiesKilledA_);
    store.SetInt(NumEnemiesKilledAllKey, numEnemiesKilledAll_);
}

void DailyQuestStatistic::ResetForTests() {
    numEnemiesKilledE_ = numEnemiesKilledA_ = numEnemiesKilledAll_ = 0;
    OnNumEnemiesKilledEChanged.Clear();
    OnNumEnemiesKilledAChanged.Clear();
    OnNumEnemiesKilledAllChanged.Clear();
}
