/*
 * Keeps six counters in static fields and passes changes on to listeners. Load goes through the
 * setters and so raises events, while Save and ResetForTests use the fields directly and raise
 * none.
 */
#include "profile/AchievementStatistic.hpp"

#include "platform/store/SettingsStore.hpp"
#include "profile/StoredCounter.hpp"

// The field is written before the event, so a listener calling the getter already sees the new
// value. There is no comparison with the old one: setting 5 over 5 notifies again.
void AchievementStatistic::NumEnemiesKilled(int value) {
    numEnemiesKilled_ = value;
    if (OnNumEnemiesKilledChanged.HasSubscribers()) OnNumEnemiesKilledChanged.Invoke(value);
}

void AchievementStatistic::TimeEndless(int value) {
    timeEndless_ = value;
    if (OnTimeEndlessChanged.HasSubscribers()) OnTimeEndlessChanged.Invoke(value);
}

void AchievementStatistic::KillBoss(int value) {
    killBoss_ = value;
    if (OnKillBossChanged.HasSubscribers()) OnKillBossChanged.Invoke(value);
}

void AchievementStatistic::NumVictory(int value) {
    numVictory_ = value;
    if (OnNumVictoryChanged.HasSubscribers()) OnNumVictoryChanged.Invoke(value);
}

void AchievementStatistic::NumDefeat(int value) {
    numDefeat_ = value;
    if (OnNumDefeatChanged.HasSubscribers()) OnNumDefeatChanged.Invoke(value);
}

void AchievementStatistic::PassLevel(int value) {
    passLevel_ = value;
    if (OnPassLevelChanged.HasSubscribers()) OnPassLevelChanged.Invoke(value);
}

// Listeners subscribed beforehand hear each loaded value in this order. During the first event the
// other five counters still hold their values from before the load.
void AchievementStatistic::Load() {
    NumEnemiesKilled(ReadStoredCounter(NumEnemiesKilledKey));
    NumVictory(ReadStoredCounter(NumVictoryKey));
    NumDefeat(ReadStoredCounter(NumDefeatKey));
    KillBoss(ReadStoredCounter(KillBossKey));
    PassLevel(ReadStoredCounter(PassLevelKey));
    TimeEndless(ReadStoredCounter(TimeEndlessKey));
}

void AchievementStatistic::Save() {
    SettingsStore& store = SettingsStore::Instance();
    store.SetInt(NumEnemiesKilledKey, numEnemiesKilled_);
    store.SetInt(TimeEndlessKey, timeEndless_);
    store.SetInt(KillBossKey, killBoss_);
    store.SetInt(PassLevelKey, passLevel_);
    store.SetInt(NumVictoryKey, numVictory_);
    store.SetInt(NumDefeatKey, numDefeat_);
}

// Zeroing the fields directly keeps listeners from hearing a change to 0 before they are removed.
void AchievementStatistic::ResetForTests() {
    numEnemiesKilled_ = 0;
    timeEndless_ = 0;
    killBoss_ = 0;
    passLevel_ = 0;
    numVictory_ = 0;
    numDefeat_ = 0;
    OnNumEnemiesKilledChanged.Clear();
    OnTimeEndlessChanged.Clear();
    OnKillBossChanged.Clear();
    OnPassLevelChanged.Clear();
    OnNumVictoryChanged.Clear();
    OnNumDefeatChanged.Clear();
}
