/*
 * Checks how dynamic and kinematic bodies move as the scene steps: falling, bouncing, sleeping,
 * pushing, turning, and staying still while time or the object is stopped. Each test builds
 * objects with MakeObject, adds colliders, awakens them, advances frames with Scene::Run and then
 * reads the Transform or the Rigidbody2D. Sixty frames make one second, or 50 physics steps, so
 * most expected distances follow from simple motion formulas plus a tolerance for stepping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsTestSupport.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace {

TEST(Rigidbody, FallsByGravityScaleAndWritesTheTransformBack) {
    Scene scene;
    GameObject& full = MakeObject(scene, "Full", "Untagged", {0, 0}, RigidbodyType2D::Dynamic);
    GameObject& half = MakeObject(scene, "Half", "Untagged", {2, 0}, RigidbodyType2D::Dynamic);
    GameObject& none = MakeObject(scene, "None", "Untagged", {4, 0}, RigidbodyType2D::Dynamic);
    for (GameObject* o : {&full, &half, &none}) o->AddComponent<CircleCollider2D>();
    half.GetComponent<Rigidbody2D>()->SetGravityScale(0.5f);
    none.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    for (GameObject* o : {&full, &half, &none}) scene.Awaken(*o);

    scene.Run(60);  // one second: 50 steps
    const float fallFull = -full.transform().position().y;
    const float fallHalf = -half.transform().position().y;
    // Half of 9.81 over one second is 4.905. Fifty steps of 0.02 s that update velocity before
    // position add up to about 5.0, inside the tolerance.
    EXPECT_NEAR(fallFull, 0.5f * 9.81f, 0.2f);
    // The stepping error scales with gravity as well, so it cancels in the ratio and the bound can
    // be much tighter.
    EXPECT_NEAR(fallHalf / fallFull, 0.5f, 0.01f);
    EXPECT_EQ(none.transform().position().y, 0);
    EXPECT_NEAR(full.GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.1f);
    EXPECT_EQ(full.transform().position().x, 0);
}

TEST(Rigidbody, BouncesThenComesToRestOnAStaticFloorAndWakesWhenMovedByCode) {
    Scene scene;
    GameObject& floor = MakeObject(scene, "Floor", "NenDuoi", {0, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({10, 1});
    GameObject& coin = MakeObject(scene, "Coin", "Gold", {0, 3}, RigidbodyType2D::Dynamic);
    auto& circle = coin.AddComponent<CircleCollider2D>();
    circle.SetRadius(0.25f);
    circle.SetSharedMaterial({0.4f, 0.5f});
    scene.Awaken(floor);
    scene.Awaken(coin);
    auto& body = *coin.GetComponent<Rigidbody2D>();

    bool bounced = false;
    // One frame at a time, because the upward speed after an impact shows only between frames; a
    // single Run(300) would reveal just the final rest.
    for (int i = 0; i < 300; ++i) {
        scene.Run(1);
        bounced = bounced || body.velocity().y > 0.5f;
    }
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(body.IsSleeping());
    // The bound is on the squared length, so the speed itself is below 1e-5.
    EXPECT_LT(body.velocity().sqrMagnitude(), 1e-10f);
    // The floor's top is at 0.5, half its height of 1, and the coin's centre rests one radius
    // above it.
    EXPECT_NEAR(coin.transform().position().y, 0.5f + 0.25f, 0.02f);

    // Code lifts the resting coin: it wakes and falls again.
    MoveTo(coin, {0, 2});
    scene.Run(10);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_LT(coin.transform().position().y, 2.0f);
    // Ten frames are about 0.16 s of falling, which gives roughly -1.6.
    EXPECT_LT(body.velocity().y, -1.0f);
}

// A solid kinematic paddle lies still just beside a resting coin until both sleep (Box2D keeps
// their contact then, so nothing new wakes them), then code pushes the paddle into the coin.
TEST(Rigidbody, CodeMovedKinematicSolidPushesASleepingBody) {
    Scene scene;
    GameObject& floor = MakeObject(scene, "Floor", "NenDuoi", {0, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({20, 1});
    GameObject& coin = MakeObject(scene, "Coin", "Gold", {0, 0.76f}, RigidbodyType2D::Dynamic);
    coin.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    // The box has size 1, so its right edge is at -0.3 and the coin's left at -0.25. Its bottom at
    // 0.6 clears the floor top at 0.5 yet is below the coin's centre, so the push is sideways.
    GameObject& paddle = MakeObject(scene, "Paddle", "Untagged", {-0.8f, 1.1f}, RigidbodyType2D::Kinematic);
    paddle.AddComponent<BoxCollider2D>();  // right edge 0.05 from the coin
    scene.Awaken(floor);
    scene.Awaken(coin);
    scene.Awaken(paddle);
    scene.Run(240);
    ASSERT_TRUE(coin.GetComponent<Rigidbody2D>()->IsSleeping());
    ASSERT_TRUE(paddle.GetComponent<Rigidbody2D>()->IsSleeping());
    ASSERT_NEAR(coin.transform().position().x, 0, 1e-3f);

    // Thirty moves of 0.02 bring the paddle's right edge from -0.3 to 0.3. The coin's centre must
    // end up beyond that edge.
    for (int i = 1; i <= 30; ++i) {
        MoveTo(paddle, {-0.8f + 0.02f * static_cast<float>(i), 1.1f});
        scene.Run(1);
    }
    EXPECT_GT(coin.transform().position().x, 0.3f);
}

TEST(Rigidbody, TimeScaleZeroFreezesBodies) {
    Scene scene;
    GameObject& coin = MakeObject(scene, "Coin", "Gold", {0, 0}, RigidbodyType2D::Dynamic);
    coin.AddComponent<CircleCollider2D>();
    scene.Awaken(coin);
    scene.Run(10);
    const float y = coin.transform().position().y;
    // Proves the coin was falling before the freeze; otherwise an unchanged height would mean
    // nothing.
    ASSERT_LT(y, 0);
    Time::timeScale = 0;
    scene.Run(60);
    EXPECT_EQ(coin.transform().position().y, y);
    // The time scale is static and outlives this scene, so it has to return to 1 before the test
    // ends. The check above is an EXPECT, which lets this line run even when it fails.
    Time::timeScale = 1;
    scene.Run(3);
    EXPECT_LT(coin.transform().position().y, y);
}

// Thrown items: a velocity, a one-off torque; a wreck with its rotation locked does not turn.
TEST(Rigidbody, VelocityTorqueAndFrozenRotation) {
    Scene scene;
    GameObject& item = MakeObject(scene, "Item", "Gold", {0, 0}, RigidbodyType2D::Dynamic);
    item.AddComponent<CircleCollider2D>().SetIsTrigger(true);  // a trigger-only body still has inertia
    GameObject& locked = MakeObject(scene, "Locked", "Enemy", {3, 0}, RigidbodyType2D::Dynamic);
    locked.AddComponent<BoxCollider2D>();
    scene.Awaken(item);
    scene.Awaken(locked);
    auto& rb = *item.GetComponent<Rigidbody2D>();
    auto& lockedRb = *locked.GetComponent<Rigidbody2D>();
    rb.SetGravityScale(0);
    rb.SetVelocity({3, 3});
    rb.AddTorque(-20);
    lockedRb.SetFreezeRotation(true);
    // Set after the lock, so the test also covers a mass change on a body that must stay unable to
    // turn.
    lockedRb.SetMass(1.5f);
    lockedRb.AddTorque(20);
    scene.Run(60);

    // A speed of 3 for one second without gravity covers 3 units on each axis.
    EXPECT_NEAR(item.transform().position().x, 3.0f, 0.01f);
    EXPECT_NEAR(item.transform().position().y, 3.0f, 0.01f);
    // Negative torque turns the item clockwise, so both its angular velocity and its angle go
    // below zero.
    EXPECT_LT(rb.angularVelocity(), -10.0f);
    EXPECT_LT(item.transform().rotationZ(), -10.0f);
    EXPECT_EQ(locked.transform().rotationZ(), 0);
    EXPECT_EQ(lockedRb.mass(), 1.5f);
}

// A kinematic body moves by its velocity; settings made while parked survive, velocities too.
TEST(Rigidbody, SettingsAndVelocitySurviveParking) {
    Scene scene;
    GameObject& egg = MakeObject(scene, "Egg", "Trung", {0, 0}, RigidbodyType2D::Kinematic);
    egg.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    scene.Awaken(egg);
    auto& rb = *egg.GetComponent<Rigidbody2D>();
    rb.SetVelocity({0, -2});
    scene.Run(30);
    // Half a second at -2 gives -1; the tolerance is little more than one step's travel of 0.04.
    EXPECT_NEAR(egg.transform().position().y, -1.0f, 0.05f);

    egg.SetActive(false);
    // Parking takes the body out of the world, so the two settings below are made without one and
    // must take effect on reactivation.
    EXPECT_EQ(scene.physics().bodyCount(), 0u);
    rb.SetIsKinematic(false);
    // The body is dynamic from here on; with gravity it would speed up and miss the one unit
    // expected below.
    rb.SetGravityScale(0);
    egg.SetActive(true);
    EXPECT_EQ(rb.bodyType(), RigidbodyType2D::Dynamic);
    EXPECT_EQ(rb.velocity(), (Vector2{0, -2}));
    const float y = egg.transform().position().y;
    scene.Run(30);
    EXPECT_NEAR(egg.transform().position().y, y - 1.0f, 0.05f);
}

TEST(Rigidbody, GravitySettingOfTheActiveScene) {
    Scene scene;
    EXPECT_EQ(Physics2D::gravity(), (Vector2{0, -9.81f}));
    GameObject& coin = MakeObject(scene, "Coin", "Gold", {0, 0}, RigidbodyType2D::Dynamic);
    coin.AddComponent<CircleCollider2D>();
    scene.Awaken(coin);
    Physics2D::SetGravity({2, 0});
    scene.Run(60);
    // Half of 2 over one second is 1 unit sideways, and the still y shows that the default
    // downward pull was replaced, not added to.
    EXPECT_GT(coin.transform().position().x, 0.9f);
    EXPECT_NEAR(coin.transform().position().y, 0, 1e-4f);
}

}  // namespace
