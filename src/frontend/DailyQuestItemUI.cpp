/*
 * Connects a quest row to the daily kill counter named by its Type, and hands storing and the
 * refresh after a claim to the achievement page. Without that page both do nothing.
 */
#include "frontend/DailyQuestItemUI.hpp"

#include "frontend/AchievementPage.hpp"
#include "profile/DailyQuestStatistic.hpp"

Multicast<int>* DailyQuestItemUI::Counter() const {
    using S = DailyQuestStatistic;
    if (Type == "Arcade") return &S::OnNumEnemiesKilledAChanged;
    if (Type == "Endless") return &S::OnNumEnemiesKilledEChanged;
    if (Type == "All") return &S::OnNumEnemiesKilledAllChanged;
    return nullptr;
}

// Must know the same names as Counter, so the value shown belongs to the event watched. An unknown
// Type gives no event and 0.
int DailyQuestItemUI::CounterValue() const {
    using S = DailyQuestStatistic;
    if (Type == "Arcade") return S::NumEnemiesKilledA();
    if (Type == "Endless") return S::NumEnemiesKilledE();
    if (Type == "All") return S::NumEnemiesKilledAll();
    return 0;
}

void DailyQuestItemUI::StoreRecord() {
    if (AchievementPage* page = AchievementPage::Instance) page->StoreDailyRecord(Index, Infor);
}

void DailyQuestItemUI::AfterClaim() {
    if (AchievementPage* page = AchievementPage::Instance) page->UpdateProgress();
}
