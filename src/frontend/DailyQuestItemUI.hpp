#pragma once

#include "frontend/QuestItemUI.hpp"

// A daily-quest row: it watches a daily counter ("Arcade", "Endless", "All"
// chickens shot down today).
class DailyQuestItemUI : public Cloneable<DailyQuestItemUI, QuestItemUI> {
protected:
    Multicast<int>* Counter() const override;
    int CounterValue() const override;
    const char* UnlockTitle() const override { return "Unlock Daily Quest"; }
    void StoreRecord() override;
    void AfterClaim() override;
};
