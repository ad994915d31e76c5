#include <gtest/gtest.h>

#include <algorithm>

#include "bosses/BossFixture.hpp"
#include "bosses/DVBoss.hpp"
#include "bosses/DVBoss6.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

using bosses::BossFixture;

class BossCoreTest : public BossFixture {};

// The egg boss's full health, which Init gives it.
const float kFull = DVBoss::kKind.initHealth;

// Health after each hit, as a fraction of full health, and the power-ups dropped by then.
struct DropCase {
    const char* name;
    std::vector<float> healthAfter;
    std::vector<std::size_t> dropsAfter;
};

TEST_F(BossCoreTest, ThresholdPowerUpsNeedEachPreviousBand) {
    const DropCase cases[] = {
        {"one band at a time", {0.7f, 0.5f, 0.25f, 0.05f, 0.01f}, {0, 1, 2, 3, 3}},
        {"a hit from full to 5 % jumps two bands", {0.05f, 0.02f}, {0, 0}},
        {"a hit from full to 25 % jumps the 60 % band", {0.25f, 0.05f}, {0, 0}},
        {"a hit from 50 % to 5 % jumps the 30 % band", {0.5f, 0.05f, 0.01f}, {1, 1, 1}},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        DVBoss& boss = SpawnBoss<DVBoss>();
        const std::size_t before = PowerUps();
        for (std::size_t i = 0; i < c.healthAfter.size(); ++i) {
            boss.OnHit(boss.Health - c.healthAfter[i] * kFull);
            EXPECT_EQ(PowerUps() - before, c.dropsAfter[i]) << "after hit " << i;
        }
        boss.Recycle();
    }
}

TEST_F(BossCoreTest, AReusedBossDropsItsPowerUpsAgain) {
    DVBoss& boss = SpawnBoss<DVBoss>();
    for (float f : {0.5f, 0.25f, 0.05f}) boss.OnHit(boss.Health - f * kFull);
    EXPECT_EQ(boss.id, 2);
    boss.Recycle();

    DVBoss& again = SpawnBoss<DVBoss>();
    ASSERT_EQ(&again, &boss) << "the pool hands the same boss out";
    EXPECT_EQ(again.Health, kFull);
    const std::size_t before = PowerUps();
    again.OnHit(kFull / 2);
    EXPECT_EQ(PowerUps() - before, 1u);
}

TEST_F(BossCoreTest, DeathWinsAtOnceScoresAtTheStartOfTwoSecondsThenEndsTheWave) {
    DVBoss& boss = SpawnBoss<DVBoss>(1234);
    boss.MoveDone();
    GameData::Score(100);
    DVLoadMap::isDone = false;
    boss.OnHit(kFull - 100);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Play);

    boss.OnHit(500);  // more than the 100 left
    EXPECT_EQ(boss.Health, 0) << "never below 0";
    EXPECT_EQ(boss.spriteHealth->localScale, Vector3(0, 1, 1));
    EXPECT_TRUE(boss.isDie);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win) << "at the instant of death";
    EXPECT_EQ(GameData::Score(), 1334) << "the score is added when the 2 s begin";
    EXPECT_EQ(AchievementStatistic::KillBoss(), 1);
    EXPECT_TRUE(boss.Eff->gameObject().activeSelf());
    EXPECT_FALSE(boss.skAni->gameObject().activeSelf()) << "the body and its colliders are gone";
    EXPECT_TRUE(Playing(boss)) << "its own explosion sound";
    EXPECT_FALSE(DVLoadMap::isDone);

    boss.OnHit(10);
    EXPECT_EQ(GameData::Score(), 1334) << "hits after death are ignored";

    Seconds(1.9f);
    EXPECT_FALSE(DVLoadMap::isDone);
    EXPECT_TRUE(boss.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(DVLoadMap::isDone);
    EXPECT_FALSE(boss.gameObject().activeSelf()) << "back in its pool";
    EXPECT_FALSE(boss.Looping());
}

TEST_F(BossCoreTest, AnEggBurstDropsNineEggsAndAHitFlashesOnce) {
    DVBoss& boss = SpawnBoss<DVBoss>();
    const std::size_t before = Trung::SpawnedObjects().size();
    boss.ShotControl(0);
    Seconds(2);
    EXPECT_EQ(Trung::SpawnedObjects().size() - before, 9u);

    boss.OnHit(1);
    EXPECT_EQ(Animation(boss.skAni), "100%-fire");
    Seconds(0.1f);
    boss.OnHit(1);  // does not restart the flash
    Seconds(0.12f);
    EXPECT_EQ(Animation(boss.skAni), "100%");
}

}  // namespace

namespace {

// A copy of a boss in the middle of its hit flash: the authored fields and the
// current health come along, the flash does not (it is a task of the original),
// and the copy is not listed in the boss pool in the original's place.
TEST_F(BossCoreTest, ACopyOfAFlashingBossKeepsItsFieldsAndFlashesOnItsOwn) {
    DVBoss& boss = SpawnBoss<DVBoss>();
    boss.MaxHealth = 1200;
    boss.id = 2;
    boss.OnHit(1);
    ASSERT_TRUE(boss._isRunning);

    DVBoss& copy = scene.Instantiate(boss);
    EXPECT_EQ(copy.MaxHealth, 1200);
    EXPECT_EQ(copy.id, 2);
    EXPECT_FALSE(copy.isDie);
    EXPECT_FALSE(copy._isRunning);
    ASSERT_NE(copy.skAni, nullptr);
    EXPECT_NE(copy.skAni, boss.skAni);
    EXPECT_EQ(&copy.skAni->transform(), copy.transform().Find("body"));
    EXPECT_NE(copy.Eff, boss.Eff);

    copy.OnHit(1);
    EXPECT_EQ(Animation(copy.skAni), "100%-fire");

    scene.Destroy(copy.gameObject());
    Seconds(0.1f);
    const auto& listed = DVBoss::SpawnedObjects();
    EXPECT_EQ(std::count(listed.begin(), listed.end(), &boss), 1) << "the original stays in use";
}

}  // namespace

namespace {

// The fly-in's end (MoveDone) can come after the boss has died on its way in:
// the bar stays empty, no attack starts and no move follows.
TEST_F(BossCoreTest, ABossKilledDuringItsFlyInStaysDeadWhenTheFlyInEnds) {
    DVBoss& egg = SpawnBoss<DVBoss>();
    egg.OnHit(kFull);
    egg.MoveDone();
    EXPECT_EQ(egg.spriteHealth->localScale, Vector3(0, 1, 1)) << "the bar stays empty";
    EXPECT_FALSE(Tweens::IsTweening(egg.transform())) << "no egg burst";
    EXPECT_FALSE(egg.Looping()) << "no move is scheduled";

    // A kind that moves on at once on arrival.
    DVBoss6& wanderer = SpawnBoss<DVBoss6>();
    wanderer.OnHit(5000);
    wanderer.MoveDone();
    EXPECT_FALSE(Tweens::IsTweening(wanderer.transform())) << "no move starts";
    Seconds(2.1f);
    EXPECT_FALSE(egg.gameObject().activeSelf());
    EXPECT_FALSE(wanderer.gameObject().activeSelf()) << "both leave as a dead boss does";
}

}  // namespace

namespace {

// The loop ends where its flight is killed: in play (nothing attacks on a
// flight that did not arrive) and when the boss is parked mid-flight.
TEST_F(BossCoreTest, TheLoopEndsWhereItsFlightIsKilledOrTheBossIsParked) {
    DVBoss& boss = SpawnBoss<DVBoss>();
    for (bool park : {false, true}) {
        SCOPED_TRACE(park ? "parked" : "killed");
        boss.Move();
        Seconds(2);  // the flight began after its 1 s delay
        ASSERT_TRUE(Tweens::IsTweening(boss.transform()));
        if (park) {
            boss.Recycle();
        } else {
            Tweens::Kill(boss.transform());
        }
        EXPECT_FALSE(boss.Looping());
        const Vector3 stoppedAt = boss.transform().position();
        Seconds(6);
        EXPECT_EQ(boss.transform().position(), stoppedAt) << "no attack, no next move";
        EXPECT_FALSE(Tweens::IsTweening(boss.transform()));
    }
}

}  // namespace
