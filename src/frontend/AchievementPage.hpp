#pragma once

#include "frontend/PageBase.hpp"

// The achievements and daily-quest page. Until its lists are built it has
// nothing to claim and registers no events.
class AchievementPage : public Cloneable<AchievementPage, PageBase> {
public:
    inline static AchievementPage* Instance = nullptr;

    // Wires the counters to the achievement rows (a start-up step of the page manager).
    void RegistryEvent() {}
    // Whether a row waits to be claimed (the home page's badge).
    bool CheckHasNotification() const { return false; }
};
