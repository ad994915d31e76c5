/*
 * Checks the ship's bullets from the pattern of a volley to the hit. The volley tests need no
 * scene and ask a bare DVBulletManager for numbers. The other tests spawn bullets from the
 * fixture's template, then either call the trigger handler directly or let simulated time and
 * physics bring the contact about. A bullet's end is observed through the pool: when it hits
 * something or leaves the field it moves from the spawned list to the pooled one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "player/ShipFixture.hpp"

using namespace play;

namespace {
class BulletTest : public ShipFixture {
protected:
    // Looks for this very object in the pool by address, so a different parked bullet does not
    // count.
    static bool Parked(DVBullet* b) {
        const auto& pooled = DVBullet::PooledObjects();
        return std::find(pooled.begin(), pooled.end(), b) != pooled.end();
    }
    // The ship is moved first because Init is given a zero offset and the bullet starts from the
    // ship. The damage is fixed at 3, which the hit tests rely on.
    DVBullet& Fired(Vector3 pos, float angle = 0, float speed = 9) {
        ship->transform().SetPosition(pos);
        DVBullet& b = bulletTemplate->Spawn();
        b.Init(3, speed, {}, {0, 0, angle}, {1, 1, 1});
        return b;
    }
};

using Shot = DVBulletManager::Shot;
}  // namespace

TEST(BulletVolley, PatternsByKindAndCount) {
    DVBulletManager m;  // DamBullet 1, PercentBonus 0.2, BulletSpeed 8, Angle 5
    struct Case {
        int kind, count, level;
        std::vector<Shot> shots;
    };
    // For kind 0, a count of n gives 2n - 1 shots: a centre one and pairs i = 1 to n - 1 at 5 * i
    // degrees. The scale is 0.9 + 0.1 * (n - 1 - i) and the damage 1 + 0.2 * (level - i). With
    // count 5 at level 1 the outermost pair, i = 4, gets scale 0.9 and damage 1 - 0.6 = 0.4. Kinds
    // 1 and 2 fire parallel shots set apart by x offset, and kind 2 makes the inner ones faster. A
    // kind or count without a pattern yields an empty volley.
    const std::vector<Case> cases = {
        {0, 1, 1, {{{}, 0, 0.9f, 1.2f, 8}}},
        {0, 2, 2, {{{}, 0, 1.0f, 1.4f, 8}, {{}, 5, 0.9f, 1.2f, 8}, {{}, -5, 0.9f, 1.2f, 8}}},
        {0,
         3,
         3,
         {{{}, 0, 1.1f, 1.6f, 8},
          {{}, 5, 1.0f, 1.4f, 8},
          {{}, -5, 1.0f, 1.4f, 8},
          {{}, 10, 0.9f, 1.2f, 8},
          {{}, -10, 0.9f, 1.2f, 8}}},
        // maximum power at level 1: the outer pairs get a negative bonus
        {0,
         5,
         1,
         {{{}, 0, 1.3f, 1.2f, 8},
          {{}, 5, 1.2f, 1.0f, 8},
          {{}, -5, 1.2f, 1.0f, 8},
          {{}, 10, 1.1f, 0.8f, 8},
          {{}, -10, 1.1f, 0.8f, 8},
          {{}, 15, 1.0f, 0.6f, 8},
          {{}, -15, 1.0f, 0.6f, 8},
          {{}, 20, 0.9f, 0.4f, 8},
          {{}, -20, 0.9f, 0.4f, 8}}},
        {1, 1, 1, {{{0, 0, 0}, 0, 0.9f, 1, 8}}},
        {1, 2, 1, {{{-0.1f, 0, 0}, 0, 0.9f, 1, 8}, {{0.1f, 0, 0}, 0, 0.9f, 1, 8}}},
        {1,
         4,
         1,
         {{{0, 0, 0}, 0, 0.9f, 1, 8},
          {{-0.2f, 0, 0}, 0, 0.9f, 1, 8},
          {{0.2f, 0, 0}, 0, 0.9f, 1, 8},
          {{-0.3f, 0, 0}, 0, 0.9f, 1, 8},
          {{0.3f, 0, 0}, 0, 0.9f, 1, 8}}},
        {2, 3, 1, {{{0, 0, 0}, 0, 0.9f, 1, 8 * 1.1f}, {{-0.2f, 0, 0}, 0, 0.9f, 1, 8}, {{0.2f, 0, 0}, 0, 0.9f, 1, 8}}},
        {2,
         5,
         1,
         {{{0, 0, 0}, 0, 0.9f, 1, 8 * 1.13f},
          {{-0.2f, 0, 0}, 0, 0.9f, 1, 8 * 1.12f},
          {{0.2f, 0, 0}, 0, 0.9f, 1, 8 * 1.12f},
          {{-0.3f, 0, 0}, 0, 0.9f, 1, 8 * 1.11f},
          {{0.3f, 0, 0}, 0, 0.9f, 1, 8 * 1.11f},
          {{-0.4f, 0, 0}, 0, 0.9f, 1, 8},
          {{0.4f, 0, 0}, 0, 0.9f, 1, 8}}},
        {3, 2, 1, {}},
        {0, 0, 1, {}},
        {1, 6, 1, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Shot> got = m.Volley(c.kind, c.count, c.level);
        // A wrong size must end the test here, since the loop below indexes both lists by the same
        // i.
        ASSERT_EQ(got.size(), c.shots.size()) << "kind " << c.kind << " count " << c.count;
        for (std::size_t i = 0; i < got.size(); ++i) {
            SCOPED_TRACE("kind " + std::to_string(c.kind) + " count " + std::to_string(c.count) + " bullet " +
                         std::to_string(i));
            EXPECT_FLOAT_EQ(got[i].offset.x, c.shots[i].offset.x);
            EXPECT_FLOAT_EQ(got[i].angle, c.shots[i].angle);
            // Scale and damage are built up from steps of 0.1 and 0.2, so they get a wider
            // tolerance than the float comparison, which allows about 1.2e-7 at 0.4.
            EXPECT_NEAR(got[i].scale, c.shots[i].scale, 1e-6f);
            EXPECT_NEAR(got[i].damage, c.shots[i].damage, 1e-6f);
            EXPECT_FLOAT_EQ(got[i].speed, c.shots[i].speed);
        }
    }
}

TEST(BulletVolley, UpgradeDamageRoundsToTwoPlacesTiesToEven) {
    DVBulletManager m;
    EXPECT_FLOAT_EQ(m.GetDamFollowLevelDam(0, 1), 0.8f);
    EXPECT_FLOAT_EQ(m.GetDamFollowLevelDam(1, 5), 1.4f);
    EXPECT_FLOAT_EQ(m.GetDamFollowLevelDam(2, 4), 0.6f);
    // 0.125 and 0.375 are exact in binary, so they are true ties. Rounding half up would turn the
    // first into 0.13, and cutting off digits would turn the second into 0.37; the pair rules out
    // both.
    m.StartDame = {0.125f, 0.375f, 0.3333f};
    EXPECT_FLOAT_EQ(m.GetDamFollowLevelDam(0, 1), 0.12f) << "a tie goes to the even neighbour";
    EXPECT_FLOAT_EQ(m.GetDamFollowLevelDam(1, 1), 0.38f);
    EXPECT_FLOAT_EQ(m.GetDamFollowLevelDam(2, 2), 0.43f);
    EXPECT_FLOAT_EQ(m.GetDamFollowLevelDam(7, 1), 0) << "unknown kind";
}

TEST_F(BulletTest, FlyingBulletIsParkedOutsideNineUnitsAndFliesAlongItsRotatedAxis) {
    // Half a unit short of the limit at speed 9, it crosses after about 0.06 s, well within the
    // half second simulated.
    DVBullet& straight = Fired({0, 8.5f, 0});
    // Speed 6 for 0.5 s covers 3 units, ending near (-1.03, -1.18), far inside the limit.
    DVBullet& tilted = Fired({0, -4, 0}, 20, 6);
    Seconds(0.5f);
    EXPECT_TRUE(Parked(&straight)) << "past 9 units from the origin";
    const Vector3 p = tilted.transform().position();
    EXPECT_NEAR(p.x, -std::sin(20 * 3.14159265f / 180) * 3, 0.02f) << "a +20 degree bullet drifts left";
    EXPECT_NEAR(p.y, -4 + std::cos(20 * 3.14159265f / 180) * 3, 0.02f);
    EXPECT_FALSE(Parked(&tilted));
}

TEST_F(BulletTest, ContactsByTag) {
    DamageProbe* probe = nullptr;
    DVBullet& wall = Fired({0, 0, 0});
    wall.OnTriggerEnter2D(Target(probe, {}, "BulletManager"));
    EXPECT_TRUE(Parked(&wall));

    DVBullet& b = Fired({0, 0, 0});
    b.OnTriggerEnter2D(Target(probe, {}, "Player"));
    b.OnTriggerEnter2D(Target(probe, {}, "Untagged"));
    EXPECT_FALSE(Parked(&b)) << "other tags let it fly on";
    // Target has overwritten probe with each call, so this looks at the last target, the untagged
    // one.
    EXPECT_TRUE(probe->hits.empty());
}

TEST_F(BulletTest, HitDeliversOnHitAndLeavesASparkThatParksAfterOneSecond) {
    // Weapon 1 selects the second of the three spark colours set by the fixture, the green one
    // expected below.
    DVPlayerController::Id = 1;
    DamageProbe* gift = nullptr;
    BoxCollider2D& box = Target(gift, {0, 0, 0}, "HopQua");
    DVBullet& b = Fired({0.5f, 1, 0});
    b.OnTriggerEnter2D(box);
    b.OnTriggerEnter2D(box);  // a second contact of the same step: already parked
    EXPECT_EQ(gift->hits, std::vector<float>{3});
    EXPECT_TRUE(Parked(&b));
    ASSERT_EQ(ChickenDieEffect::SpawnedObjects().size(), 1u);
    ChickenDieEffect* spark = ChickenDieEffect::SpawnedObjects()[0];
    EXPECT_EQ(spark->transform().position(), b.transform().position());
    EXPECT_EQ(spark->gameObject().GetComponent<ParticleSystem>()->startColor, Color(0, 1, 0));

    Time::timeScale = 0.2f;
    // 4.9 real seconds at scale 0.2 are 0.98 s of game time and the next 0.2 s bring it to 1.02,
    // so the two checks lie on either side of the limit.
    Seconds(4.9f);
    EXPECT_TRUE(spark->gameObject().activeSelf()) << "one second of game time is five real seconds at 0.2";
    Seconds(0.2f);
    EXPECT_FALSE(spark->gameObject().activeSelf());
    EXPECT_TRUE(ChickenDieEffect::SpawnedObjects().empty());
}

TEST_F(BulletTest, ThroughPhysicsABulletHitsAChickenHitbox) {
    DVChicken& chicken = SpawnChicken(0);
    chicken.transform().SetParent(&director->transform());
    chicken.transform().SetPosition({0, 0, 0});
    chicken.Health = 10;
    GameObject& hitbox = scene.CreateAwakeObject("hitbox", &chicken.gameObject());
    hitbox.tag = "Enemy";
    hitbox.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    // The collider must be on the template before Fired spawns the copy, or physics would have
    // nothing to report for the bullet.
    bulletTemplate->gameObject().AddComponent<BoxCollider2D>().SetIsTrigger(true);
    DVBullet& b = Fired({0, -2, 0}, 0, 9);
    // Two units at speed 9 take about 0.22 s, so one second is ample.
    ASSERT_TRUE(TickUntil([&] { return Parked(&b); }, 1));
    EXPECT_FLOAT_EQ(chicken.Health, 7);
}

TEST_F(BulletTest, FiringTaskFiresOnlyDuringPlayAtTheSetInterval) {
    // With no speed they never reach the 9-unit limit, so the spawned list keeps counting all that
    // were fired.
    ship->_speedBullet = {0, 0, 0};  // bullets stay where they were fired
    ship->_rateAttack = {0.5f, 0.5f, 0.5f};
    DVGameManager::stateGame = StateGame::Waiting;
    ship->InitPlayer();
    ship->LevelBullet(2);  // kind 0 at level 2: a fan of three
    Seconds(1);
    EXPECT_TRUE(DVBullet::SpawnedObjects().empty());
    DVGameManager::stateGame = StateGame::Play;
    Time::timeScale = 1;
    // The extra 0.05 s absorbs tick rounding around the second volley without leaving room for a
    // third.
    Seconds(1.05f);
    EXPECT_EQ(DVBullet::SpawnedObjects().size(), 6u) << "two volleys of three";
    ship->gameObject().SetActive(false);
    // Flying and parked bullets are added up so that one merely changing lists would not alter the
    // total.
    const std::size_t before = DVBullet::SpawnedObjects().size() + DVBullet::PooledObjects().size();
    Seconds(1);
    EXPECT_EQ(DVBullet::SpawnedObjects().size() + DVBullet::PooledObjects().size(), before)
        << "a deactivated ship stops the gun";
}
