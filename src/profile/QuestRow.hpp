#pragma once

#include <string>

// What one achievement or daily-quest row is: the counter it watches (Type),
// its target, its reward and its title. Rows are content (content/achievements.json).
struct QuestRow {
    std::string Type;             // "KillEnermies", "Victory", ... or "Arcade", "Endless", "All"
    int Num = 1;                  // target value
    int NumCoin = 0;              // coins paid on claim
    std::string AchievementName;  // the title, also shown in the unlock banner
};
