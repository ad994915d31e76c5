#include <gtest/gtest.h>

#include "app/RunReport.hpp"
#include "endless/GameController.hpp"
#include "frontend/GamePopup.hpp"
#include "level/DVGameManager.hpp"
#include "profile/GameData.hpp"
#include "support/PlaySceneFixture.hpp"

namespace {
class RunReportTest : public support::PlaySceneFixture {
protected:
    RunReportTest() : PlaySceneFixture({.seed = 3, .playerInput = true}) {}
};
}  // namespace

// In the window a won level goes on to the next one, which resets the score and
// coins: the report keeps what the finished level came to.
TEST_F(RunReportTest, FiguresAreTakenAtTheResultNotWhenTheNextRunHasReset) {
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);
    GameController::Instance->StartGame();
    RunReport report;
    report.Begin("arcade", 1, 3);
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(report.AfterTick());

    GameData::Score(4200);
    GameData::Coin(37);
    DVGameManager::stateGame = StateGame::Win;
    GamePopup::ins->ShowVictory();
    scene.Tick(1.0f / 60);
    ASSERT_TRUE(report.AfterTick());
    EXPECT_EQ(report.result(), "win");

    GameData::Score(0);  // the next run starts
    GameData::Coin(0);
    scene.Run(60);
    report.AfterTick();
    report.EndWithoutResult();  // changes nothing once there is a result
    const auto j = report.ToJson();
    EXPECT_EQ(j["result"], "win");
    EXPECT_EQ(j["score"], 4200);
    EXPECT_EQ(j["coins"], 37);
    const auto& events = j["events"];
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "result");
    EXPECT_EQ(events.back()["result"], "win");
}

// A level of a run that does not load (a later level of a stretch, or one whose
// enemies cannot be built) ends the run as an error with the player's message.
TEST_F(RunReportTest, ALevelThatDoesNotLoadEndsTheRunAsAnError) {
    GameData::PlayMode = 0;
    GameData::CurrentMap(31);  // there is no such file
    RunReport report;
    report.Begin("arcade", 31, 3);
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(report.AfterTick());
    EXPECT_FALSE(level.director->LoadFullMap());
    ASSERT_TRUE(report.AfterTick());
    const auto j = report.ToJson();
    EXPECT_EQ(j["result"], "error");
    EXPECT_EQ(j["error"], "Level 31 could not be loaded:\nMaps/Map31:0: the level file is missing or cannot be read");
    EXPECT_EQ(j["events"].back()["result"], "error");
}
