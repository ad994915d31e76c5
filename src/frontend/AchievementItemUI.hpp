#pragma once

#include "frontend/QuestItemUI.hpp"

// An achievement row: it watches a lifetime counter ("KillEnermies", "Victory",
// "Defeat", "KillBoss", "PassLevel", "TimeEndless"). "KillBoss" is reached when
// the number of the boss killed last is at least Num and shows 0/1 or 1/1.
class AchievementItemUI : public Cloneable<AchievementItemUI, QuestItemUI> {
protected:
    Multicast<int>* Counter() const override;
    int CounterValue() const override;
    const char* UnlockTitle() const override { return "Unlock Achivement"; }
    void StoreRecord() override;
    void AfterClaim() override;
};
