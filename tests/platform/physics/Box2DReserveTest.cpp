#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "platform/physics/Box2DReserve.hpp"

namespace {
struct CountingListener : b2ContactListener {
    int begins = 0, ends = 0;
    void BeginContact(b2Contact*) override { ++begins; }
    void EndContact(b2Contact*) override { ++ends; }
};
}  // namespace

// The reserve's bodies come and go within the call: the world keeps its own
// bodies and contacts, no listener hears of the reserve, and a box resting on a
// floor goes on resting as if nothing had happened.
TEST(Box2DReserve, LeavesTheWorldAsItWas) {
    b2World world(b2Vec2(0, -10));
    CountingListener listener;
    world.SetContactListener(&listener);

    b2BodyDef floorDef;
    b2Body* floor = world.CreateBody(&floorDef);
    b2PolygonShape ground;
    ground.SetAsBox(5, 0.5f);
    floor->CreateFixture(&ground, 0);
    b2BodyDef boxDef;
    boxDef.type = b2_dynamicBody;
    boxDef.position.Set(0, 1);
    b2Body* box = world.CreateBody(&boxDef);
    b2PolygonShape square;
    square.SetAsBox(0.5f, 0.5f);
    box->CreateFixture(&square, 1);
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 8, 3);
    ASSERT_EQ(listener.begins, 1);
    ASSERT_EQ(world.GetContactCount(), 1);
    const float restingY = box->GetPosition().y;

    ReserveBox2D(world, 200);
    EXPECT_EQ(world.GetBodyCount(), 2);
    EXPECT_EQ(world.GetContactCount(), 1);
    EXPECT_EQ(world.GetProxyCount(), 2);
    EXPECT_EQ(listener.begins, 1);
    EXPECT_EQ(listener.ends, 0);

    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60, 8, 3);
    EXPECT_EQ(listener.begins, 1);
    EXPECT_EQ(listener.ends, 0);
    EXPECT_NEAR(box->GetPosition().y, restingY, 1e-3f);
    world.SetContactListener(nullptr);
}
