/*
 * Adds one to a single counter through its getter and setter, then saves, so the increment must
 * come first.
 */
#include "profile/RunEndTally.hpp"

#include "profile/AchievementStatistic.hpp"
#include "profile/DailyQuestStatistic.hpp"

void CountRunEnd(bool victory) {
    if (victory) {
        AchievementStatistic::NumVictory(AchievementStatistic::NumVictory() + 1);
    } else {
        AchievementStatistic::NumDefeat(AchievementStatistic::NumDefeat() + 1);
    }
    AchievementStatistic::Save();
    DailyQuestStatistic::Save();
}
