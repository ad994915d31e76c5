/*
 * Ties an achievement row to one lifetime counter chosen by its Type text. Counter supplies the
 * change event and CounterValue the current number, so a new Type has to be added to both.
 * StoreRecord and AfterClaim pass the row's changes on to the page, and do nothing while there is
 * no page instance.
 */
#include "frontend/AchievementItemUI.hpp"

#include "frontend/AchievementPage.hpp"
#include "profile/AchievementStatistic.hpp"

Multicast<int>* AchievementItemUI::Counter() const {
    using S = AchievementStatistic;
    if (Type == "KillEnermies") return &S::OnNumEnemiesKilledChanged;
    if (Type == "Victory") return &S::OnNumVictoryChanged;
    if (Type == "Defeat") return &S::OnNumDefeatChanged;
    if (Type == "KillBoss") return &S::OnKillBossChanged;
    if (Type == "PassLevel") return &S::OnPassLevelChanged;
    if (Type == "TimeEndless") return &S::OnTimeEndlessChanged;
    // An unknown Type yields no event here and 0 in CounterValue.
    return nullptr;
}

int AchievementItemUI::CounterValue() const {
    using S = AchievementStatistic;
    if (Type == "KillEnermies") return S::NumEnemiesKilled();
    if (Type == "Victory") return S::NumVictory();
    if (Type == "Defeat") return S::NumDefeat();
    if (Type == "KillBoss") return S::KillBoss();
    if (Type == "PassLevel") return S::PassLevel();
    if (Type == "TimeEndless") return S::TimeEndless();
    return 0;
}

void AchievementItemUI::StoreRecord() {
    if (AchievementPage* page = AchievementPage::Instance) page->StoreAchievementRecord(Index, Infor);
}

void AchievementItemUI::AfterClaim() {
    if (AchievementPage* page = AchievementPage::Instance) page->SetNotificationForAchievement();
}
