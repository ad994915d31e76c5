#pragma once

#include "profile/Multicast.hpp"

// Lifetime counters of the player's deeds that achievements watch. A setter
// keeps the value and raises the counter's change event with it (only when the
// event has listeners); Save writes the counters to the settings store, Load
// reads them back through the setters (absent = 0; a negative or huge stored
// value is clamped with a log line).
class AchievementStatistic {
public:
    AchievementStatistic() = delete;

    static constexpr const char* NumEnemiesKilledKey = "numEnemiesKilled";
    static constexpr const char* TimeEndlessKey = "timeEndless";
    static constexpr const char* KillBossKey = "killBoss1";
    static constexpr const char* NumVictoryKey = "numVictory";
    static constexpr const char* NumDefeatKey = "numDefeat";
    static constexpr const char* PassLevelKey = "passLevel";

    // Chickens shot down, both modes.
    static int NumEnemiesKilled() { return numEnemiesKilled_; }
    static void NumEnemiesKilled(int value);
    // Endless runs started (a count of runs, not a time).
    static int TimeEndless() { return timeEndless_; }
    static void TimeEndless(int value);

    // Victory popups opened.
    static int NumVictory() { return numVictory_; }
    static void NumVictory(int value);
    // Game-over popups opened.
    static int NumDefeat() { return numDefeat_; }
    static void NumDefeat(int value);

    // Number of the boss killed last (1 to 5); set, not added.
    static int KillBoss() { return killBoss_; }
    static void KillBoss(int value);
    // 0-based index of the arcade level opened last; set, not added.
    static int PassLevel() { return passLevel_; }
    static void PassLevel(int value);

    static inline Multicast<int> OnNumEnemiesKilledChanged;
    static inline Multicast<int> OnKillBossChanged;
    static inline Multicast<int> OnNumVictoryChanged;
    static inline Multicast<int> OnNumDefeatChanged;
    static inline Multicast<int> OnTimeEndlessChanged;
    static inline Multicast<int> OnPassLevelChanged;

    static void Load();
    static void Save();
    // Counters at 0 and every listener removed; the settings store is not touched.
    static void ResetForTests();

private:
    static inline int numEnemiesKilled_ = 0;
    static inline int timeEndless_ = 0;
    static inline int killBoss_ = 0;
    static inline int numVictory_ = 0;
    static inline int numDefeat_ = 0;
    static inline int passLevel_ = 0;
};
