/*
 * Takes the play scene from its content files to a running first wave, and through two ways of
 * failing: faulty template text and a missing map. The tests build the level themselves, since the
 * fixture is told not to, and one of them loads a template text without a level. Loading faults
 * are gathered as messages rather than stopping at the first, while a missing map leads to a panel
 * and then to a quit with an exit code. The wave test sets the game state by hand between
 * StartGame and RunGame, then polls with tick limits so a stuck chicken fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/Chicken.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/LoadingManager.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Time.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVPlayerController.hpp"
#include "player/ItemKinds.hpp"
#include "profile/GameData.hpp"
#include "scene/GameComponents.hpp"
#include "scene/PlayLevel.hpp"
#include "support/PlaySceneFixture.hpp"

namespace {
// Building is left to each test, because the test of faulty templates needs an empty scene and the
// others want to act on the result.
class PlayLevelTest : public support::PlaySceneFixture {
protected:
    PlayLevelTest() : PlaySceneFixture({.seed = 11, .buildInSetUp = false}) {}
};
}  // namespace

TEST_F(PlayLevelTest, EveryChickenTemplateLoadsWithItsKindLookAndCollider) {
    BuildLevel();
    // A template's place in this list is its kind, which is why the entries at 9 and 11 are
    // checked by number below.
    ASSERT_EQ(level.chickenTemplates.size(), 13u);
    std::vector<std::string> looks;
    for (Chicken* c : level.chickenTemplates) {
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->DvChicken, nullptr);
        EXPECT_GT(c->DvChicken->Score, 0);
        const SkeletonAnimation& body = *c->DvChicken->skAni;
        // Skin, green tint and default scale together form the look; two kinds may share one or
        // two of these but not all three.
        looks.push_back(body.skinName() + "/" + std::to_string(body.color.g) + "/" +
                        std::to_string(c->DvChicken->DefaultScale.x));
    }
    std::vector<std::string> sorted = looks;
    std::sort(sorted.begin(), sorted.end());
    // std::unique finds only neighbouring duplicates, so the looks are sorted first. It returns
    // the end unchanged when there are none.
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "every kind looks different";
    EXPECT_EQ(level.chickenTemplates[11]->DvChicken->typeChicken, TypeChicken::ThanhChan);
    EXPECT_EQ(level.chickenTemplates[11]->DvChicken->skAni->skinName(), "armor");
    EXPECT_EQ(level.chickenTemplates[9]->DvChicken->typeItem, TypeItem::BulletChicken9);
}

TEST_F(PlayLevelTest, ContentMistakesAreReportedWithFileAndTemplate) {
    // The component types must be registered before the text is read, or their names would be
    // unknown to the loader.
    RegisterGameComponents();
    ContentErrors errors;
    GameObject& holder = scene.CreateAwakeObject("holder");
    // The holder is inactive, so what is built under it stays out of play.
    holder.SetActive(false);
    const auto built = LoadGameTemplatesText(scene, R"({"templates":[
        {"name":"Bad","tag":"Enemy","components":[{"type":"Chicken"},{"type":"Chicken1"},
          {"type":"DVChicken","typeChicken":"Rooster","typeItem":42,"skAni":"wing"}],
         "children":[{"name":"body","components":[{"type":"SkeletonAnimation",
           "skeleton":"content/skeletons/chicken.json","skin":"tartan"}]}]}]})",
                                             "bad.json", &holder, errors);
    // The template is still built in spite of its mistakes, so the check that follows can add its
    // own findings to the same list.
    ASSERT_EQ(built.size(), 1u);
    CheckChickenTemplates(built, "bad.json", errors);
    const auto has = [&](const std::string& part) {
        for (const std::string& m : errors.messages) {
            if (m.find(part) != std::string::npos) return true;
        }
        return false;
    };
    // A message names the object that carries the component, so the skin mistake is reported under
    // \"body\" and the others under \"Bad\".
    EXPECT_TRUE(has("bad.json: Bad: DVChicken: field \"typeChicken\" is \"Rooster\", not one of Chicken1"));
    EXPECT_TRUE(has("bad.json: Bad: DVChicken: field \"typeItem\" is 42"));
    EXPECT_TRUE(
        has("bad.json: body: SkeletonAnimation: the skeleton \"content/skeletons/chicken.json\" has no skin "
            "\"tartan\""));
    EXPECT_TRUE(has("field \"skAni\" names \"wing\", which is not a child"));
    // One template was given where 13 are needed. As the first in the list it counts as kind 0.
    EXPECT_TRUE(has("bad.json: expected 13 chicken templates"));
    EXPECT_TRUE(has("bad.json: Bad (kind 0): no trigger CircleCollider2D"));
}

TEST_F(PlayLevelTest, ArcadeLevelOneLoadsThenWaveOneSpawnsAndFliesToItsSlots) {
    ASSERT_TRUE(BuildLevel());
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);

    level.director->StartGame();
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Waiting);
    EXPECT_TRUE(level.loading->gameObject().activeSelf());
    // Stops at 240 ticks, which is 4 seconds, if the loading screen stays open.
    for (int i = 0; i < 240 && level.loading->gameObject().activeSelf(); ++i) scene.Tick(1.0f / 60);
    EXPECT_FALSE(level.loading->gameObject().activeSelf()) << "the loading screen closes";

    // The ship's first touch is not built yet: the test plays it.
    DVGameManager::stateGame = StateGame::Play;
    level.director->RunGame();
    ASSERT_TRUE(level.director->levelLoadError.empty()) << level.director->levelLoadError;
    ASSERT_GE(level.director->listInfoMap.size(), 1u);
    // The wave's size is the sum of its grid rows, taken from the loaded map, so the test holds
    // when the map is changed.
    std::size_t expected = 0;
    for (const auto& row : level.director->listInfoMap[0].Grid) expected += row.size();
    // With nothing to expect, the waiting loops below would end at once and prove nothing.
    ASSERT_GT(expected, 0u);
    EXPECT_EQ(level.waveBanner->text, "WAVE 1/" + std::to_string(DVLoadMap::countWave));

    // Chickens arrive over time, so up to 6 seconds are allowed for all of them to appear, and
    // then up to 20 for the flight.
    for (int i = 0; i < 60 * 6 && LiveChickens().size() < expected; ++i) scene.Tick(1.0f / 60);
    EXPECT_EQ(LiveChickens().size(), expected);
    bool allDone = false;
    for (int i = 0; i < 60 * 20 && !allDone; ++i) {
        scene.Tick(1.0f / 60);
        // Starts true and is cleared by any chicken still flying. An empty field would also count
        // as done, which is why the number is checked first.
        allDone = true;
        for (DVChicken* c : LiveChickens()) allDone = allDone && c->isDone;
    }
    EXPECT_TRUE(allDone) << "every chicken of wave 1 reaches its slot";
    for (DVChicken* c : LiveChickens()) {
        EXPECT_NEAR(c->transform().localPosition.x, c->posInit.x, 1e-3f);
        EXPECT_NEAR(c->transform().localPosition.y, c->posInit.y, 1e-3f);
    }
    // Pooled eggs count too, because one that was laid may already have gone back to the pool.
    EXPECT_GT(Trung::SpawnedObjects().size() + Trung::PooledObjects().size(), 0u) << "the formation lays eggs";
    // Errors logged anywhere in the run fail the test, each with its own text.
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

TEST_F(PlayLevelTest, ALevelThatFailsToLoadIsShownToThePlayerThenTheRunEndsWithAFailure) {
    BuildLevel();
    GameData::PlayMode = 0;
    GameData::CurrentMap(31);  // no such file in the repository
    DVGameManager::stateGame = StateGame::Play;
    level.director->RunGame();
    GameObject* panel = scene.Find("LevelErrorPanel");
    ASSERT_NE(panel, nullptr) << "the panel is shown";
    // The message has to name both the level and the file that was looked for.
    const std::string& shown = panel->transform().Find("Message")->gameObject().GetComponent<Text>()->text;
    EXPECT_NE(shown.find("Level 31 could not be loaded:"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Maps/Map31"), std::string::npos) << shown;
    // The quit must not come together with the panel, or the player would have no time to read it.
    EXPECT_FALSE(Application::quitRequested());
    Time::timeScale = 0;  // the count-down runs on real time
    // 360 ticks, enough for the count-down on the panel to run out while game time stands still.
    scene.Run(6 * 60);
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_EQ(Application::exitCode(), 1);
    // The quit request is kept for the whole process, so it is cleared for the tests that follow.
    Application::ResetQuit();
}
