/*
 * Checks the lightning weapon from the shape of its bolt to the damage it deals and the lines it
 * draws. The first test calls the static Bolt alone; the others put DVBullet5 on an object, start
 * it at the ship and let ticks choose a target, strike and fill the line renderers. The last one
 * also edits segments by hand and redraws, to reach short and empty bolts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/LineRenderer.hpp"
#include "player/DVBullet5.hpp"
#include "player/ShipFixture.hpp"

using namespace play;

TEST(LightningBolt, MidpointsStayWithinTheHalvingLimit) {
    // A fixed seed makes the random bends the same on each run.
    Random::InitState(7);
    const Vector3 s{0, 0, 0}, e{0, 8, 0};
    // Six levels each double the pieces, giving 64 pieces and 65 points. The first limit is the
    // length times the factor, 8 * 0.15 = 1.2.
    const std::vector<Vector3> bolt = DVBullet5::Bolt(s, e, 6, 0.15f);
    ASSERT_EQ(bolt.size(), 65u);
    EXPECT_EQ(bolt.front(), s);
    EXPECT_EQ(bolt.back(), e);
    // Each level moves points by at most half the limit before it: 1.2 + 0.6 + ... < 2.4.
    for (const Vector3& p : bolt) EXPECT_LT(std::abs(p.x), 2.4f);
    // Point 32 is the midpoint, the first one to be displaced.
    EXPECT_GT(std::abs(bolt[32].x), 0) << "the bolt is jagged";
}

namespace {
class LightningTest : public ShipFixture {};
}  // namespace

TEST_F(LightningTest, StrikesTheTargetEveryDurationOrUpwardWithoutOne) {
    GameObject& o = scene.CreateAwakeObject("Bullet5");
    o.AddComponent<LineRenderer>();
    DVBullet5& bolt = o.AddComponent<DVBullet5>();
    bolt.StartObject = &ship->gameObject();
    bolt.dame = 2;
    ship->transform().SetPosition({0, -4, 0});

    Tick();
    EXPECT_EQ(bolt.EndObject, nullptr);
    const Vector3 end = bolt.segments.back();
    EXPECT_GE(end.y, 6.0f);
    EXPECT_LE(end.y, 7.7f);
    EXPECT_LE(std::abs(end.x), 1.0f);

    DVChicken& c = SpawnChicken(0);
    c.transform().SetParent(&director->transform());
    c.transform().SetPosition({0.2f, -2, 0});
    // High enough to survive the roughly 40 damage of the second that follows.
    c.Health = 100;
    Seconds(1);
    EXPECT_EQ(bolt.EndObject, &c.gameObject());
    // 20 strikes a second, give or take one for the tick rounding
    EXPECT_NEAR(c.Health, 100 - 2 * 20, 2.1f);
    EXPECT_EQ(o.GetComponent<LineRenderer>()->positionCount(), 65);
}

TEST_F(LightningTest, TheHaloFollowsTheBoltThroughEveryStrideThPointToItsEnd) {
    GameObject& o = scene.CreateAwakeObject("Bullet5");
    DVBullet5& bolt = o.AddComponent<DVBullet5>();
    bolt.lineRenderer = &o.AddComponent<LineRenderer>();
    bolt.haloRenderer = &scene.CreateAwakeObject("Halo", &o).AddComponent<LineRenderer>();
    bolt.StartObject = &ship->gameObject();
    Tick();
    const std::vector<Vector3>& core = bolt.lineRenderer->positions();
    const std::vector<Vector3>& halo = bolt.haloRenderer->positions();
    ASSERT_EQ(core.size(), 65u);
    // Index 64 is a multiple of 8 and also the end, so it must appear once, not twice.
    ASSERT_EQ(halo.size(), 9u) << "points 0, 8, ... 56 and the end";
    for (std::size_t i = 0; i + 1 < halo.size(); ++i) EXPECT_EQ(halo[i], core[i * 8]);
    EXPECT_EQ(halo.back(), core.back());

    bolt.segments = {Vector3(0, 0, 0), Vector3(0, 1, 0)};
    bolt.DrawBolt();
    EXPECT_EQ(bolt.haloRenderer->positionCount(), 2) << "a bare stroke keeps both ends";
    // An empty bolt must wipe the previous stroke from the renderer.
    bolt.segments.clear();
    bolt.DrawBolt();
    EXPECT_EQ(bolt.haloRenderer->positionCount(), 0);
}
