/*
 * Checks where the boss kinds differ: what a death plays and records, when attack patterns start
 * and stop, and which animation shows the damage. Most tests spawn a boss in play and drive it
 * directly through OnHit, MoveDone and Attack, so an arrival needs no real flight. The kinds share
 * the static game state, score and kill counter, which the Kill helper resets around each death so
 * that several kinds can die in one test.
 */
#include <gtest/gtest.h>

#include "bosses/BossFixture.hpp"
#include "bosses/DVBoss1.hpp"
#include "bosses/DVBoss2.hpp"
#include "bosses/DVBoss3.hpp"
#include "bosses/DVBoss5.hpp"
#include "bosses/DVBoss6.hpp"
#include "frontend/SoundController.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

using bosses::BossFixture;

class BossVariantsTest : public BossFixture {
protected:
    SoundController* sound = nullptr;

    void SetUp() override {
        BossFixture::SetUp();
        // Added after the base set-up has built the scene; the test of death sounds switches this
        // controller's effects off and on.
        GameObject& o = scene.CreateAwakeObject("SoundController");
        sound = &o.AddComponent<SoundController>();
    }

    // Kills a fresh boss of kind K with one hit; what its death did.
    struct Death {
        bool sound;
        int scoreAdded;
        int killBoss;
    };
    // The helper starts from score 0 and a counter of -7, a value no death is expected to write,
    // so an untouched counter shows up. Results are captured before the 2.1 s wait, while the dead
    // boss is still active and its sound can be asked for. The state returns to Play at the end,
    // because the death left it at Win and the next kind must start in play.
    template <class K>
    Death Kill() {
        GameData::Score(0);
        AchievementStatistic::KillBoss(-7);
        K& boss = SpawnBoss<K>(300);
        boss.OnHit(5000);
        boss.OnHit(5000);  // a second lethal hit in the same step counts once
        Death d{Playing(boss), GameData::Score(), AchievementStatistic::KillBoss()};
        EXPECT_EQ(DVGameManager::stateGame, StateGame::Win);
        Seconds(2.1f);
        EXPECT_FALSE(boss.gameObject().activeSelf());
        DVGameManager::stateGame = StateGame::Play;
        return d;
    }
};

TEST_F(BossVariantsTest, DeathSoundScoreAndKillCounterPerKind) {
    const Death boss1 = Kill<DVBoss1>();
    EXPECT_TRUE(boss1.sound);
    EXPECT_EQ(boss1.scoreAdded, 0) << "DVBoss1 adds no score";
    EXPECT_EQ(boss1.killBoss, -7) << "and leaves the kill counter alone";

    const Death boss2 = Kill<DVBoss2>();
    EXPECT_TRUE(boss2.sound);
    EXPECT_EQ(boss2.scoreAdded, 300);
    // Starting from -7, the counter reads 2 after one death, so a death writes a number for its
    // kind instead of adding one.
    EXPECT_EQ(boss2.killBoss, 2);

    const Death boss3 = Kill<DVBoss3>();
    EXPECT_FALSE(boss3.sound) << "DVBoss3 dies without a sound of its own";
    EXPECT_EQ(boss3.scoreAdded, 300);
    EXPECT_EQ(boss3.killBoss, 3);

    sound->OnSound = false;
    EXPECT_FALSE(Kill<DVBoss5>().sound) << "DVBoss5 follows the sound controller's effects switch";
    sound->OnSound = true;
    const Death boss5 = Kill<DVBoss5>();
    EXPECT_TRUE(boss5.sound);
    EXPECT_EQ(boss5.killBoss, 4);

    // Switched off last, so the earlier kinds ran before this change.
    GameSetting::SetIsSound(false);
    const Death boss6 = Kill<DVBoss6>();
    EXPECT_FALSE(boss6.sound) << "DVBoss6 follows the sound setting";
    EXPECT_EQ(boss6.scoreAdded, 300);
    EXPECT_EQ(boss6.killBoss, 5);
}

TEST_F(BossVariantsTest, PatternZeroWhileMovingPatternOneOnArrivalAndSilenceAtDeath) {
    DVLoadMap::idBoss = -1;  // not the boss wave: only the bullets' own end-of-level watch clears them
    DVBoss3& boss = SpawnBoss<DVBoss3>();
    PatternShotController* moving = boss.goShotList[0]->GetComponent<PatternShotController>();
    PatternShotController* arrived = boss.goShotList[1]->GetComponent<PatternShotController>();
    boss.MoveDone();
    EXPECT_EQ(boss.shotCtrl, moving);
    EXPECT_TRUE(moving->shooting());
    EXPECT_TRUE(boss.Looping()) << "waiting for its first move";

    boss.Attack();
    EXPECT_EQ(boss.shotCtrl, arrived);
    EXPECT_FALSE(moving->shooting()) << "switching stops the previous pattern";
    EXPECT_TRUE(arrived->shooting());
    Seconds(0.5f);
    EXPECT_GT(pool->ActiveCount(), 0);

    boss.OnHit(5000);
    EXPECT_FALSE(arrived->shooting()) << "both patterns go silent";
    // Pattern 0 is requested again after death to show that a late call cannot bring it back.
    boss.ShotControl(0);
    EXPECT_FALSE(moving->shooting()) << "no pattern restarts once health is 0";
    Tick(1);
    EXPECT_EQ(pool->ActiveCount(), 0) << "one frame after the death no pattern bullet is left";
}

TEST_F(BossVariantsTest, Boss6MovesOnAfterTwoToThreeSecondsAndDrawsAPatternEachArrival) {
    DVBoss6& boss = SpawnBoss<DVBoss6>();
    const Vector3 start = boss.transform().position();
    boss.MoveDone();
    ASSERT_NE(boss.shotCtrl, nullptr);
    EXPECT_TRUE(boss.shotCtrl->shooting()) << "arrival fires pattern r at once";
    EXPECT_TRUE(Tweens::IsTweening(boss.transform())) << "the next move is queued at once";
    // Waiting 1.95 s stays below the shortest delay of 2 s; the further 1.1 s makes 3.05 s, just
    // past the longest one of 3 s.
    Seconds(1.95f);
    EXPECT_EQ(boss.transform().position(), start) << "it waits at least 2 s";
    Seconds(1.1f);
    EXPECT_NE(boss.transform().position(), start) << "and moves by 3 s";

    // Each arrival draws a pattern and queues the next move at once; over a few
    // arrivals both patterns come up.
    bool used[2] = {false, false};
    for (int i = 0; i < 12; ++i) {
        // Killing the queued move and calling Attack stands in for an arrival, without waiting out
        // the delay and the flight. If both patterns are equally likely, twelve draws miss one of
        // them in 2 of 4096 runs.
        Tweens::Kill(boss.transform());
        boss.Attack();
        EXPECT_TRUE(Tweens::IsTweening(boss.transform()));
        used[boss.shotCtrl == boss.goShotList[1]->GetComponent<PatternShotController>() ? 1 : 0] = true;
        EXPECT_TRUE(boss.shotCtrl->shooting());
    }
    EXPECT_TRUE(used[0] && used[1]);
    EXPECT_TRUE(boss.Looping());
}

TEST_F(BossVariantsTest, Boss2ShowsItsDamageOnTheNextAttackAndFullHealthAfterAFlash) {
    DVBoss2& boss = SpawnBoss<DVBoss2>(0, 1000);
    // Health falls from 1000 to 600, which the attack shows as 60%. The hits of 1 and 500 leave
    // 99, shown as 10% on the following attack; the flash in between ends on 100% whatever the
    // health is.
    boss.OnHit(400);
    Seconds(0.25f);
    EXPECT_EQ(Animation(boss.skAni), "100%");
    boss.Attack();
    EXPECT_EQ(Animation(boss.skAni), "60%");
    boss.OnHit(1);
    EXPECT_EQ(Animation(boss.skAni), "100%-fire");
    Seconds(0.25f);
    EXPECT_EQ(Animation(boss.skAni), "100%");
    boss.OnHit(500);
    boss.Attack();
    EXPECT_EQ(Animation(boss.skAni), "10%");
}

TEST_F(BossVariantsTest, Boss1AsBoss2DropsItsBandPowerUpsOnceAndShowsTheBand) {
    // The type is set on the template before Spawn, so the spawned boss starts out with it.
    DVBoss1& boss = BossTemplate<DVBoss1>(0, 1000);
    boss.typeBoss = TypeBoss::Boss2;
    DVBoss1& live = boss.Spawn();
    const std::size_t before = PowerUps();
    live.OnHit(500);
    EXPECT_EQ(Animation(live.skAni), "60%");
    EXPECT_EQ(PowerUps() - before, 1u);
    live.Attack();
    EXPECT_EQ(Animation(live.skAni), "60%-fire");
    EXPECT_EQ(PowerUps() - before, 1u) << "the band's drop happens once";
    // The three hits leave 500, 200 and 50 of 1000. Going down band by band gives three drops in
    // total, while the attack at 500 adds none.
    live.OnHit(300);
    live.OnHit(150);
    EXPECT_EQ(Animation(live.skAni), "10%");
    EXPECT_EQ(PowerUps() - before, 3u);
}

}  // namespace
