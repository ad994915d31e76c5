#pragma once

#include <string>

#include "profile/Multicast.hpp"

// Daily counters of chickens shot down that daily quests watch; the same
// pattern as AchievementStatistic. The daily reset belongs to the quest page.
class DailyQuestStatistic {
public:
    DailyQuestStatistic() = delete;

    static inline const std::string NumEnemiesKilledEKey = "DNumEnemiesKilledEKey";
    static inline const std::string NumEnemiesKilledAKey = "DNumEnemiesKilledAKey";
    static inline const std::string NumEnemiesKilledAllKey = "DNumEnemiesKilledAllKey";

    // Shot down in Endless mode.
    static int NumEnemiesKilledE() { return numEnemiesKilledE_; }
    static void NumEnemiesKilledE(int value);
    // Shot down in Arcade mode.
    static int NumEnemiesKilledA() { return numEnemiesKilledA_; }
    static void NumEnemiesKilledA(int value);
    // Shot down in either mode.
    static int NumEnemiesKilledAll() { return numEnemiesKilledAll_; }
    static void NumEnemiesKilledAll(int value);

    static inline Multicast<int> OnNumEnemiesKilledEChanged;
    static inline Multicast<int> OnNumEnemiesKilledAChanged;
    static inline Multicast<int> OnNumEnemiesKilledAllChanged;

    static void Load();
    static void Save();
    // Counters at 0 and every listener removed; the settings store is not touched.
    static void ResetForTests();

private:
    static inline int numEnemiesKilledE_ = 0;
    static inline int numEnemiesKilledA_ = 0;
    static inline int numEnemiesKilledAll_ = 0;
};
