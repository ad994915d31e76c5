/*
 * Drives the game manager through a victory, wave banners, rocket making and the clearing of boss
 * bullets, then checks what happens to the ship, the field and the saved counts. Each test sets up
 * state, calls the manager and, where an effect takes time, steps the clock with Seconds to look
 * just before and after it should end. Much of that state is static, such as the time scale, the
 * wave numbers and the bullet pool pointer, so it must be set before the call that reads it.
 */
#include <gtest/gtest.h>

#include "bosses/BossBulletKinds.hpp"
#include "bosses/PatternBulletPool.hpp"
#include "enemies/PlayFixture.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/DVRocket.hpp"

using namespace play;

namespace {
// Deriving a class, even an empty one, gives these tests a suite name of their own on top of the
// shared fixture.
class GameManagerTest : public PlayFixture {};
}  // namespace

TEST_F(GameManagerTest, VictoryClearsTheFieldFliesTheShipToTheCentreAndCreditsNoCoins) {
    GameData::TotalCoin(2000);
    // If victory credited the run's coins, the total would read 2070 below.
    GameData::Coin(70);
    manager->GetItem(TypeItem::BulletSpace);
    manager->GetItem(TypeItem::Shit);
    DVItem* coin = manager->GetItem(TypeItem::Gold);
    ship->transform().SetPosition({1.5f, -4, 0});
    ship->transform().localEulerAngles = {0, 0, 12};
    // Victory has to undo slow motion, so the test starts in it.
    Time::timeScale = 0.2f;

    gameManager->ChangeState(StateGame::Win);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(BulletSpace::SpawnedObjects().empty()) << "hazards are cleared at once";
    EXPECT_TRUE(Shit::SpawnedObjects().empty());
    EXPECT_TRUE(coin->gameObject().activeSelf()) << "rewards stay";
    EXPECT_EQ(GameData::TotalCoin(), 2000) << "the result popup is the one place that credits the run's coins";

    // The two waits bracket the end of the flight phase: IsMove2 is still set at 3.9 s and cleared
    // by 4.1 s.
    Seconds(3.9f);
    EXPECT_TRUE(ship->IsMove2);
    Seconds(0.2f);
    EXPECT_FALSE(ship->IsMove2);
    EXPECT_EQ(ship->transform().localEulerAngles, Vector3::zero());
    Seconds(2);
    EXPECT_EQ(ship->transform().position(), Vector3::zero());

    gameManager->ChangeState(StateGame::GameOver);
    EXPECT_EQ(GameData::TotalCoin(), 2000);
}

TEST_F(GameManagerTest, TheWaveBannerPopsAndShrinksOnUnscaledTime) {
    DVLoadMap::countWave = 7;
    Time::timeScale = 0;  // paused: the banner still plays
    gameManager->SetInfoWave("ignored", 3);
    EXPECT_EQ(banner->text, "WAVE 3/7");
    Transform& t = banner->transform();
    EXPECT_EQ(t.localScale, Vector3(3, 3, 3));
    Seconds(0.5f);
    EXPECT_NEAR(t.localScale.x, 1, 1e-4f);
    Seconds(2.4f);
    EXPECT_NEAR(t.localScale.x, 1, 1e-4f);
    Seconds(0.45f);
    EXPECT_NEAR(t.localScale.x, 0, 1e-4f) << "gone 3.3 s after it was shown";

    // A new banner while the old one is still up is not shrunk by the old one's tween.
    gameManager->SetInfoWave("", 1);
    // The second banner comes 2.6 s after the first and is checked 0.9 s later. That is 3.5 s into
    // the first one's life, past its 3.3 s end, so a leftover tween would have shrunk the text.
    Seconds(2.6f);
    gameManager->SetInfoWave("", 2);
    Seconds(0.9f);
    EXPECT_NEAR(t.localScale.x, 1, 1e-4f);
    EXPECT_EQ(banner->text, "WAVE 2/7");
}

TEST_F(GameManagerTest, DrumsticksMakeRocketsAndTheLastRocketGreysTheButton) {
    GameData::Rocket(0);
    // 24 + 7 = 31 drumsticks give one rocket and leave 6, so the surplus over 25 is carried on.
    gameManager->SetDuiGa(24);
    gameManager->SetDuiGa(7);
    EXPECT_EQ(GameData::Rocket(), 1);
    EXPECT_EQ(gameManager->DuiGa, 6);

    GameObject& rocketTemplate = scene.CreateObject("DVRocket", templates);
    rocketTemplate.AddComponent<DVRocket>();
    scene.Awaken(rocketTemplate);
    // The shot is spawned from this template, so it must be set before the button is pressed.
    ship->goRocket = &rocketTemplate;
    ship->transform().SetPosition({1, -3, 0});
    GameObject& bg = scene.CreateAwakeObject("bg");
    gameManager->goBg = &bg;

    gameManager->ClickButtonRocket();
    EXPECT_EQ(GameData::Rocket(), 0);
    EXPECT_FALSE(rocketButton->interactable);
    ASSERT_EQ(DVRocket::SpawnedObjects().size(), 1u);
    EXPECT_EQ(DVRocket::SpawnedObjects()[0]->transform().position(), Vector3(1, -3, 0));
    Seconds(1);
    EXPECT_NE(bg.transform().localScale, Vector3(1, 1, 1)) << "the background shakes";
    Seconds(1.5f);
    EXPECT_EQ(bg.transform().localScale, Vector3(1, 1, 1));

    gameManager->ClickButtonRocket();  // fired with none left: the count stays 0
    EXPECT_EQ(GameData::Rocket(), 0);
}

TEST_F(GameManagerTest, BossBulletsVanishOnlyOnTheBossWave) {
    GameObject& poolObject = scene.CreateAwakeObject("pattern bullets");
    // The static pointer refers to an object of this test's scene, so it is cleared at the end.
    PatternBulletPool::Instance = &poolObject.AddComponent<PatternBulletPool>();
    GameObject& bullet = scene.CreateAwakeObject("bullet", &poolObject);
    GameObject& bossBulletTemplate = scene.CreateObject("bulletBoss3", templates);
    bossBulletTemplate.AddComponent<DVBulletBoss>();
    bulletBoss3& kind = bossBulletTemplate.AddComponent<bulletBoss3>();
    scene.Awaken(bossBulletTemplate);
    kind.Spawn();

    DVLoadMap::idBoss = -1;
    gameManager->DisableItemEnemy();
    EXPECT_TRUE(bullet.activeSelf());
    EXPECT_TRUE(bulletBoss3::SpawnedObjects().empty()) << "boss bullets in flight are always parked";

    // The boss wave is the last wave of a level that has a boss, so both conditions are set.
    DVLoadMap::countWave = DVLoadMap::currentWave = 3;
    DVLoadMap::idBoss = 2;
    DVGameManager::RemoveDanBoss();
    EXPECT_FALSE(bullet.activeSelf());
    DVLoadMap::idBoss = -1;
    PatternBulletPool::Instance = nullptr;
}
