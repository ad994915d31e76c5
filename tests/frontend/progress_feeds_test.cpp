#include <gtest/gtest.h>

#include "frontend/AchievementPage.hpp"
#include "frontend/FrontEndFixture.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/HomePage.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/GameData.hpp"

namespace {
class ProgressFeeds : public FrontEndFixture {};

// The result popup counts the run and stores the counters at once (not only at
// pause and quit), and what it unlocks shows on the home page's badge.
TEST_F(ProgressFeeds, RunEndsAndEndlessRunsReachTheCountersAndTheBadge) {
    scene.Tick(1.0f / 60);
    SettingsStore& store = SettingsStore::Instance();
    ASSERT_NE(GamePopup::ins, nullptr);
    GamePopup::ins->ShowVictory();
    EXPECT_EQ(AchievementStatistic::NumVictory(), 1);
    EXPECT_EQ(store.GetInt(AchievementStatistic::NumVictoryKey), 1);
    GamePopup::ins->ShowGameover();
    EXPECT_EQ(store.GetInt(AchievementStatistic::NumDefeatKey), 1);

    ASSERT_NE(DVLoadMap::Instance, nullptr);
    GameData::PlayMode = PlayModes::Endless;
    DVLoadMap::Instance->LoadEndlessMode();
    DVLoadMap::Instance->LoadEndlessMode();
    EXPECT_EQ(AchievementStatistic::TimeEndless(), 2) << "every endless run started counts";

    AchievementPage& page = *AchievementPage::Instance;
    EXPECT_GE(page.CheckHasAchivementDone(), 2) << "a first victory and a first endless run";
    fe.home->ShowPage();
    EXPECT_TRUE(fe.home->Notification->activeSelf());
}
}  // namespace
