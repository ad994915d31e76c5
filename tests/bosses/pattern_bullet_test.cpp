/*
 * Checks how a pattern bullet flies and when it leaves, and how a shot controller lays out its
 * volleys. A bullet is taken from the pool, activated and given its motion by Shot, which already
 * moves it by one frame; later ticks advance it until it is deactivated, flies too far out or the
 * level ends. The expected numbers therefore count the launch as a frame. Deactivation resets the
 * bullet so that the pool can hand it out again, and several tests rely on this between their
 * cases.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/BossFixture.hpp"
#include "platform/core/Messages.hpp"
#include "platform/math/Mathf.hpp"

namespace {

using bosses::BossFixture;

// Records the ship's hit handler being called.
class HitCounter : public Cloneable<HitCounter>, public HitSignalReceiver {
public:
    int hits = 0;
    void OnHit() override { ++hits; }
};

class PatternBulletTest : public BossFixture {
protected:
    // A launch moves the bullet in the frame it happens, by that frame's time.
    void SetUp() override {
        BossFixture::SetUp();
        // One frame passes before the first launch, so that there is a frame time for that launch
        // to move by.
        Tick();
    }
    // A bullet from the library's pool, standing at `at`, launched with the given motion.
    PatternBullet& Launch(Vector3 at, float speed, float angle, float accelSpeed = 0, float accelTurn = 0) {
        PatternBullet& b = pool->Take(BulletTemplate());
        // The place is set before Shot, because Shot moves the bullet at once and a later
        // placement would discard that first step.
        b.transform().SetPosition(at);
        b.gameObject().SetActive(true);
        // After speed, angle and the two rates come three switches, each followed by its own
        // values: homing with target and turn rate, weaving with two numbers of which the second
        // is the range, and a pause with its start and end. All three are off here.
        b.Shot(speed, angle, accelSpeed, accelTurn, false, nullptr, 0, false, 0, 0, false, 0, 0, PatternAxis::XY);
        return b;
    }
    static Vector3 Pos(const PatternBullet& b) { return b.transform().position(); }
};

TEST_F(PatternBulletTest, HeadingZeroIsUpAndAnglesTurnCounterClockwise) {
    struct Case {
        float angle;
        Vector3 direction;
    };
    // A heading of a degrees points along (-sin a, cos a), so 90 gives (-1, 0), which is left.
    const Case cases[] = {{0, {0, 1, 0}}, {90, {-1, 0, 0}}, {180, {0, -1, 0}}, {-90, {1, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        PatternBullet& b = Launch({0, 0, 0}, 3, c.angle);
        Tick(59);  // the launch frame moves too: 60 frames of 1/60 s
        const Vector3 p = Pos(b);
        EXPECT_NEAR(p.x, 3 * c.direction.x, 1e-3f);
        EXPECT_NEAR(p.y, 3 * c.direction.y, 1e-3f);
        // DeltaAngle compares modulo a full turn, so a rotation stored as 270 still matches -90.
        EXPECT_NEAR(Mathf::DeltaAngle(b.transform().rotationZ(), c.angle), 0, 1e-3f);
        b.gameObject().SetActive(false);
    }
}

TEST_F(PatternBulletTest, SpeedAndHeadingChangeByTheirRates) {
    PatternBullet& b = Launch({0, 0, 0}, 1, 0, 2, 30);
    Tick(59);
    // Over 60 frames, one second in all, speed grows from 1 by 2 to 3 and the heading from 0 by 30
    // to 30.
    EXPECT_NEAR(b.speed(), 1 + 2 * 60 * play::kTick, 1e-3f);
    EXPECT_NEAR(b.heading(), 30 * 60 * play::kTick, 1e-3f);
}

TEST_F(PatternBulletTest, HomingTurnsTheShortWayByAtMostItsTurnRate) {
    GameObject& target = scene.CreateAwakeObject("target");
    struct Case {
        const char* name;
        float heading;
        Vector3 targetAt;
        float perFrame;  // expected change of heading per frame
    };
    // A turn rate of 30 degrees per second allows 0.5 degrees in a frame of 1/60 s. In the last
    // case the target lies at about 190 degrees seen from the origin: from 170 that is 20 degrees
    // one way and 340 the other, so the heading must grow.
    const float limit = 30 * play::kTick;
    const Case cases[] = {
        {"target to the right: turn clockwise", 0, {5, 0, 0}, -limit},
        {"target to the left: turn counter-clockwise", 0, {-5, 0, 0}, limit},
        {"across the 180 line the short way", 170, {0.9f, -5, 0}, limit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.transform().SetPosition(c.targetAt);
        PatternBullet& b = pool->Take(BulletTemplate());
        b.gameObject().SetActive(true);
        // Speed 0 keeps the bullet in place, so the direction to the target stays the same during
        // the three frames measured.
        b.Shot(0, c.heading, 0, 0, true, &target.transform(), 30, false, 0, 0, false, 0, 0, PatternAxis::XY);
        EXPECT_NEAR(b.heading(), c.heading + c.perFrame, 1e-4f) << "the launch frame";
        Tick(2);
        EXPECT_NEAR(b.heading(), c.heading + 3 * c.perFrame, 1e-4f);
        b.gameObject().SetActive(false);
    }
    // Close to the target's direction it turns only the rest of the way.
    target.transform().SetPosition({0, 5, 0});
    PatternBullet& b = pool->Take(BulletTemplate());
    b.gameObject().SetActive(true);
    // The remaining angle of 0.1 is smaller than the 0.5 degrees allowed per frame; a full step
    // would overshoot to -0.4.
    b.Shot(0, 0.1f, 0, 0, true, &target.transform(), 30, false, 0, 0, false, 0, 0, PatternAxis::XY);
    EXPECT_NEAR(b.heading(), 0, 1e-4f);
}

TEST_F(PatternBulletTest, WeaveSwingsAroundTheBaseHeadingByHalfItsRange) {
    PatternBullet& b = pool->Take(BulletTemplate());
    b.gameObject().SetActive(true);
    // A range of 40 gives 20 degrees to either side of 180, hence the limits 160 and 200.
    b.Shot(1, 180, 0, 0, false, nullptr, 0, true, 10, 40, false, 0, 0, PatternAxis::XY);
    float lo = 180, hi = 180;
    for (int i = 0; i < 200; ++i) {
        Tick();
        lo = std::min(lo, b.heading());
        hi = std::max(hi, b.heading());
    }
    EXPECT_NEAR(lo, 160, 0.1f);
    EXPECT_NEAR(hi, 200, 0.1f);
}

TEST_F(PatternBulletTest, PauseWindowHoldsTheBulletStillThenItFliesOn) {
    PatternBullet& b = pool->Take(BulletTemplate());
    b.gameObject().SetActive(true);
    // The pause runs from 0.5 s to 1.0 s. At speed 2 the bullet has covered 1 unit when it stops;
    // the checks at 0.55 s and 0.95 s fall inside the window, and by 1.15 s it has flown on for
    // 0.15 s, about 0.3 units.
    b.Shot(2, 0, 0, 0, false, nullptr, 0, false, 0, 0, true, 0.5f, 1.0f, PatternAxis::XY);
    Seconds(0.55f);
    const Vector3 held = Pos(b);
    EXPECT_NEAR(held.y, 1, 0.05f);
    Seconds(0.4f);
    EXPECT_EQ(Pos(b), held) << "inside the window";
    Seconds(0.2f);
    EXPECT_GT(Pos(b).y, held.y + 0.2f) << "after the window";
}

TEST_F(PatternBulletTest, AShotWhileFlyingChangesNothingAndDeactivationResetsTheBullet) {
    PatternBullet& b = Launch({1, 1, 0}, 2, 0);
    // The bullet is still flying, so this shot is ignored. Deactivation clears the flying mark
    // together with position and rotation, which lets a later shot take effect.
    b.Shot(9, 90, 0, 0, false, nullptr, 0, false, 0, 0, false, 0, 0, PatternAxis::XY);
    EXPECT_EQ(b.speed(), 2);
    EXPECT_EQ(b.heading(), 0);
    Tick(5);
    b.gameObject().SetActive(false);
    EXPECT_FALSE(b._Shooting);
    EXPECT_EQ(Pos(b), Vector3(0, 0, 0));
    EXPECT_EQ(b.transform().rotationZ(), 0);
    EXPECT_EQ(&pool->Take(BulletTemplate()), &b) << "the pool hands it out again";
}

TEST_F(PatternBulletTest, BulletsVanishTheFrameAfterTheLevelIsLost) {
    DVLoadMap::idBoss = -1;
    PatternBullet& b = Launch({0, 0, 0}, 1, 0);
    Tick();
    // Changing the state does not touch the bullet; it goes on the next frame, when it has had a
    // chance to look at the state.
    DVGameManager::stateGame = StateGame::GameOver;
    EXPECT_TRUE(b.gameObject().activeSelf());
    Tick();
    EXPECT_FALSE(b.gameObject().activeSelf());
}

TEST_F(PatternBulletTest, TheLibraryClockPausesEveryBullet) {
    PatternBullet& b = Launch({0, 0, 0}, 2, 0);
    const Vector3 p = Pos(b);
    // This clock is separate from the scene's time, which keeps running through the one second of
    // ticks while the bullet stands still.
    PatternClock::timeScale = 0;
    Seconds(1);
    EXPECT_EQ(Pos(b), p);
    PatternClock::timeScale = 1;
    Seconds(0.5f);
    EXPECT_GT(Pos(b).y, p.y);
}

TEST_F(PatternBulletTest, ABulletIsParkedOnlyBeyondTenUnitsFromTheOrigin) {
    struct Case {
        Vector3 at;
        bool parked;
    };
    // The point (6, 8) is exactly 10 units from the origin and stays, so the limit itself is still
    // inside. Speed 0 keeps each bullet at the distance given.
    const Case cases[] = {{{10, 0, 0}, false}, {{6, 8, 0}, false}, {{10.01f, 0, 0}, true}, {{0, -10.01f, 0}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        PatternBullet& b = Launch(c.at, 0, 0);
        Tick(2);
        EXPECT_EQ(!b.gameObject().activeSelf(), c.parked);
        b.gameObject().SetActive(false);
    }
    // Parking the same bullet again and again files it once.
    for (int i = 0; i < 3; ++i) {
        Launch({11, 0, 0}, 0, 0);
        Tick(2);
    }
    const auto& parked = bulletBoss3::PooledObjects();
    for (bulletBoss3* k : parked) EXPECT_EQ(std::count(parked.begin(), parked.end(), k), 1);
}

TEST_F(PatternBulletTest, TouchingTheShipCallsItsHitHandlerAndTheBulletFliesOn) {
    GameObject& ship = scene.CreateAwakeObject("ship");
    ship.tag = "Player";
    HitCounter& counter = ship.AddComponent<HitCounter>();
    auto& hull = ship.AddComponent<CircleCollider2D>();
    hull.SetIsTrigger(true);
    hull.SetRadius(0.2f);
    ship.transform().SetPosition({0, 1, 0});
    GameObject& rock = scene.CreateAwakeObject("not the ship");
    // The rock has the same kind of receiver and collider but no Player tag, so having a receiver
    // is not enough to be hit.
    rock.AddComponent<HitCounter>();
    auto& shape = rock.AddComponent<CircleCollider2D>();
    shape.SetIsTrigger(true);
    shape.SetRadius(0.2f);
    rock.transform().SetPosition({0, -1, 0});

    PatternBullet& up = Launch({0, 0, 0}, 1, 0);
    Launch({0, 0, 0}, 1, 180);
    Seconds(1);
    EXPECT_EQ(counter.hits, 1);
    EXPECT_EQ(rock.GetComponent<HitCounter>()->hits, 0);
    EXPECT_TRUE(up.gameObject().activeSelf()) << "the contact does not remove the bullet";
    EXPECT_TRUE(up._Shooting);
}

TEST_F(PatternBulletTest, VolleyLayoutsOfThePatternKinds) {
    GameObject& emitter = scene.CreateAwakeObject("emitter");
    emitter.transform().SetPosition({0, 2, 0});
    auto& c = emitter.AddComponent<PatternShotController>();
    ship->transform().SetPosition({2, 0, 0});  // below-right of the emitter: heading -135
    // Returns the sorted, rounded headings of one volley. The delay of 10 keeps a second volley
    // away, and no tick is needed because starting the routine fires at once. Stopping it and
    // deactivating the pool afterwards leaves no flying bullet for the next call to count. The
    // pattern is passed by value, so the caller's copy keeps its own delay.
    const auto headings = [&](ShotPattern p) {
        p.volleyDelay = 10;
        c.patterns = {p};
        c.StartShotRoutine();
        std::vector<float> out;
        for (Transform* t : pool->transform().children()) {
            auto* b = t->gameObject().GetComponent<PatternBullet>();
            if (b->_Shooting) out.push_back(std::round(b->heading()));
        }
        c.StopShotRoutine();
        pool->DeactivateAll();
        std::sort(out.begin(), out.end());
        return out;
    };
    ShotPattern fan = Ring(5);
    fan.kind = ShotKind::Fan;
    // Five bullets over 40 degrees have four gaps of 10, centred on 180, or on -135 when aimed at
    // the ship.
    fan.spread = 40;
    EXPECT_EQ(headings(fan), (std::vector<float>{160, 170, 180, 190, 200}));
    fan.aim = true;
    EXPECT_EQ(headings(fan), (std::vector<float>{-155, -145, -135, -125, -115})) << "centred on the ship";
    ShotPattern ring = Ring(4);
    ring.angle = 0;
    EXPECT_EQ(headings(ring), (std::vector<float>{0, 90, 180, 270}));
    ShotPattern burst = Ring(3);
    burst.kind = ShotKind::AimedBurst;
    EXPECT_EQ(headings(burst), (std::vector<float>{-135})) << "a burst fires one bullet at a time";
}

TEST_F(PatternBulletTest, ASpiralTurnsEachVolleyAndSteadyFiringReusesItsBullets) {
    GameObject& emitter = scene.CreateAwakeObject("emitter");
    auto& c = emitter.AddComponent<PatternShotController>();
    ShotPattern spiral = Ring(3, 0.1f);
    spiral.kind = ShotKind::Spiral;
    spiral.angle = 0;
    spiral.spiralStep = 10;
    spiral.speed = 8;
    c.patterns = {spiral};
    c.StartShotRoutine();
    Tick(6);  // the second volley
    std::vector<float> second;
    for (Transform* t : pool->transform().children()) {
        auto* b = t->gameObject().GetComponent<PatternBullet>();
        // The age filter leaves out the first volley, which is about 0.1 s old by now. The second
        // is turned by 10 from 0, 120 and 240.
        if (b->_Shooting && b->elapsed() < 0.05f) second.push_back(std::round(b->heading()));
    }
    std::sort(second.begin(), second.end());
    EXPECT_EQ(second, (std::vector<float>{10, 130, 250}));

    // At speed 8 a bullet needs about 1.25 s to get 10 units away, so after 3 s bullets return as
    // fast as they are fired. Three bullets every 0.1 s make about 180 in six seconds, well above
    // the 150 asked for.
    Seconds(3);  // bullets leave the field as fast as new ones are fired
    const std::size_t made = pool->transform().children().size();
    Seconds(3);
    EXPECT_EQ(pool->transform().children().size(), made) << "the pool stops growing";
    EXPECT_GT(c.bulletsFired(), 150);
}

}  // namespace
