/*
 * Holds three kill counters that share one set-and-notify helper. Each is stored and set by
 * itself: the total is not computed from the other two, so a caller has to update it as well.
 */
#include "profile/DailyQuestStatistic.hpp"

#include "platform/store/SettingsStore.hpp"
#include "profile/StoredCounter.hpp"

namespace {
// Stores first, then notifies, so listeners read the new value through the getter. An unchanged
// value is announced too.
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

// Uses the setters, so listeners already subscribed are told the stored values, the total last.
void DailyQuestStatistic::Load() {
    NumEnemiesKilledE(ReadStoredCounter(NumEnemiesKilledEKey));
    NumEnemiesKilledA(ReadStoredCounter(NumEnemiesKilledAKey));
    NumEnemiesKilledAll(ReadStoredCounter(NumEnemiesKilledAllKey));
}

void DailyQuestStatistic::Save() {
    SettingsStore& store = SettingsStore::Instance();
    store.SetInt(NumEnemiesKilledEKey, numEnemiesKilledE_);
    store.SetInt(NumEnemiesKilledAKey, numEnemiesKilledA_);
    store.SetInt(NumEnemiesKilledAllKey, numEnemiesKilledAll_);
}

// Bypasses Set, so the zeros reach no listener.
void DailyQuestStatistic::ResetForTests() {
    numEnemiesKilledE_ = numEnemiesKilledA_ = numEnemiesKilledAll_ = 0;
    OnNumEnemiesKilledEChanged.Clear();
    OnNumEnemiesKilledAChanged.Clear();
    OnNumEnemiesKilledAllChanged.Clear();
}
