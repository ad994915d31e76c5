/*
 * Follows a chicken's spacecraft through its life: it flies in from a side, fires at the ship,
 * shows its damage, falls when shot down, and releases its pilot as a separate chicken. The wreck
 * then either explodes under further hits or drops out of the field, and in both cases the craft
 * returns to its pool. The fixture completes the templates with the physics bodies and the
 * explosion this needs, and Start launches a craft towards its slot. Because craft and pilots are
 * pooled, the tests also check that a reused one carries nothing over from its last use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/PlayFixture.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace play;

namespace {
class SpaceChickenTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The craft template gets what the content craft has: a body that can
        // fall, and an explosion.
        GameObject& craft = chickenTemplates[6]->gameObject();
        auto& body = craft.transform().Find("body")->gameObject().AddComponent<Rigidbody2D>();
        // Gravity stays off and rotation locked while the craft flies; shooting it down switches
        // both.
        body.SetGravityScale(0);
        body.SetFreezeRotation(true);
        // A sleeping body is not simulated, so a craft hovering in its slot might otherwise not
        // start to fall.
        body.SetSleepingAllowed(false);
        GameObject& eff = scene.CreateAwakeObject("Eff", &craft);
        craft.GetComponent<DVChickenSpace>()->Eff = &eff.AddComponent<ParticleSystem>();
        eff.SetActive(false);
        // The aiming test reads a shot's velocity from this body.
        manager->goBulletSpace->gameObject().AddComponent<Rigidbody2D>().SetGravityScale(0);
        chickenTemplates[5]->DvChicken->Health = 6;  // the pilot's template health
    }

    // A craft started by the wave director's route for the slot (dx, dy), entering from `arrow`'s side.
    DVChickenSpace& Start(int dx = 3, int dy = 1, int arrow = 1) {
        // The cast relies on chicken kind 6 carrying a DVChickenSpace component.
        auto& craft = static_cast<DVChickenSpace&>(SpawnChicken(6));
        craft.transform().SetParent(&director->transform());
        craft.transform().localScale = Vector3::zero();
        craft.transform().SetPosition({5, 5, 0});
        // The last value picks the entry side: -1 starts the craft at the left edge, x = -5, and 1
        // at the right.
        craft.InitChicken(InfoEnemy{6, 1, dx, dy, 0, 1, arrow});
        return craft;
    }
    static void ExpectNear(Vector3 a, Vector3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
    }
    static std::string Picture(const DVChickenSpace& c) { return c.skAni->AnimationName(); }
    static Rigidbody2D& Body(const DVChickenSpace& c) { return *c.skAni->gameObject().GetComponent<Rigidbody2D>(); }
    // The chickens of type Chicken6 among the live ones. No test spawns that type itself, so
    // whatever this returns has bailed out of a craft.
    std::vector<DVChicken*> Pilots() const {
        std::vector<DVChicken*> out;
        for (DVChicken* c : LiveChickens()) {
            if (c->typeChicken == TypeChicken::Chicken6) out.push_back(c);
        }
        return out;
    }
};
}  // namespace

TEST_F(SpaceChickenTest, DamagePicturesThenTheCraftFallsAndItsChickenBailsOutWithThePowerUp) {
    DVChickenSpace& c = Start();
    // The flight to the slot takes about 2 s. Before that the craft may still be outside the
    // field, where hits do not count.
    Seconds(2.1f);
    ASSERT_FLOAT_EQ(c.FullHealth, 10);
    c.idBonus = 3;
    struct Hit {
        float damage;
        const char* picture;
    } hits[] = {{1, "nomal"}, {4, "1hit"}, {2, "2hit"}};  // health 9 (0.9), 5 (0.5), 3 (0.3)
    for (const Hit& h : hits) {
        c.OnHit(h.damage);
        EXPECT_EQ(Picture(c), h.picture) << "after " << h.damage;
    }
    EXPECT_TRUE(Pilots().empty());

    const Vector3 at = c.transform().position();
    // Takes exactly the last 3 of the 10 health points, so the craft is down but not yet
    // destroyed.
    c.OnHit(3);
    EXPECT_TRUE(c.isDie);
    EXPECT_EQ(c.Health, 0);
    EXPECT_EQ(Picture(c), "drop-down");
    EXPECT_EQ(GameData::Score(), 5) << "5 points for the craft, none of its own score";
    EXPECT_EQ(AchievementStatistic::NumEnemiesKilled(), 0) << "no kill counter counts the craft";
    ASSERT_EQ(Pilots().size(), 1u) << "a Chicken6 bails out";
    DVChicken& pilot = *Pilots()[0];
    ExpectNear(pilot.transform().position(), at);
    ExpectNear(pilot.posInit, c.posInit);
    EXPECT_EQ(pilot.idBonus, 3) << "it carries the craft's power-up";
    EXPECT_EQ(pilot.Health, 6) << "with its template's health";
    EXPECT_EQ(Body(c).gravityScale(), 1);
    EXPECT_FALSE(Body(c).freezeRotation());

    // The wreck falls and can be shot apart: the explosion shows for 2 s.
    Seconds(0.5f);
    EXPECT_LT(c.skAni->transform().position().y, at.y) << "the wreck falls";
    // The wreck takes the full 10 points once more: 9.5 leaves it whole, and the next 0.5 makes it
    // explode.
    c.OnHit(9.5f);
    EXPECT_TRUE(c.skAni->gameObject().activeSelf());
    c.OnHit(0.5f);
    c.OnHit(5);  // a hit while it explodes changes nothing
    // The wreck's picture is hidden while the craft object itself stays active for the 2 s of the
    // explosion.
    EXPECT_FALSE(c.skAni->gameObject().activeSelf());
    EXPECT_TRUE(c.Eff->gameObject().activeSelf());
    Seconds(1.9f);
    EXPECT_TRUE(c.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(c.gameObject().activeSelf()) << "parked after the explosion";
    EXPECT_TRUE(pilot.gameObject().activeSelf()) << "the pilot still has to be shot";

    pilot.OnHit(6);
    EXPECT_EQ(GameData::Score(), 5 + pilot.Score);
}

TEST_F(SpaceChickenTest, AWreckThatFallsOutOfTheFieldIsParkedWithoutExplosionAndAReusedCraftFliesLevel) {
    DVChickenSpace& c = Start();
    Seconds(2.1f);
    c.OnHit(100);
    ASSERT_TRUE(c.isDie);
    ASSERT_TRUE(TickUntil([&] { return !c.gameObject().activeSelf(); }, 6)) << "parked once below the field";
    EXPECT_FALSE(c.Eff->gameObject().activeSelf()) << "without an explosion";
    // The fall moved the body and not the craft, so parking has to put the body back, or a reused
    // craft would be drawn away from its real position.
    EXPECT_EQ(c.skAni->transform().localPosition, Vector3::zero());

    // Hits outside the field or before a start are ignored.
    ASSERT_EQ(Pilots().size(), 1u);
    DVChicken* pilot = Pilots()[0];
    // Kills the pilot and leaves it time to be parked, so that the next bail-out has an old pilot
    // to reuse.
    pilot->OnHit(1000);
    Seconds(1.1f);
    ASSERT_FALSE(pilot->gameObject().activeSelf());
    DVChickenSpace& again = static_cast<DVChickenSpace&>(SpawnChicken(6));
    ASSERT_EQ(&again, &c) << "the pool hands the craft out again";
    again.transform().SetPosition({0, 0, 0});
    // The craft is in the middle of the field, so only the missing start can make it ignore this
    // hit. Its health is still the 0 it was parked with.
    again.OnHit(5);
    EXPECT_EQ(again.Health, 0) << "not started: no damage";
    again.transform().SetParent(&director->transform());
    again.InitChicken(InfoEnemy{6, 1, 3, 1, 0, 1, -1});
    EXPECT_EQ(again.transform().localPosition.x, -5) << "enters from the left edge";
    EXPECT_FLOAT_EQ(again.Health, 10) << "full health again";
    // Undoes what the previous fall left behind; with gravity still on, the reused craft would
    // sink away from its route.
    EXPECT_TRUE(Body(again).freezeRotation());
    EXPECT_EQ(Body(again).gravityScale(), 0);
    EXPECT_EQ(again.skAni->transform().localEulerAngles, Vector3::zero());
    again.OnHit(5);
    EXPECT_FLOAT_EQ(again.Health, 10) << "outside the field, at x = -5";

    // The bail-out reuses the dead pilot, parked with health 0 (and here unscaled, as a
    // path chicken parked before its departure would be).
    pilot->transform().localScale = Vector3::zero();
    Seconds(2.1f);
    again.OnHit(100);
    ASSERT_EQ(Pilots().size(), 1u);
    ASSERT_EQ(Pilots()[0], pilot);
    // Health comes from the pilot template's 6 and the scale from its default, although this
    // object was parked with 0 for both.
    EXPECT_EQ(pilot->Health, 6);
    EXPECT_EQ(pilot->transform().localScale, pilot->DefaultScale);
}

TEST_F(SpaceChickenTest, FiresAtOnceOffScreenThenEveryTwoToFourSecondsAimedAtTheShip) {
    const auto shots = [] { return BulletSpace::SpawnedObjects().size(); };
    DVChickenSpace& c = Start(3, 1, 1);
    ASSERT_EQ(shots(), 1u) << "a first shot at once";
    DVItem& first = *BulletSpace::SpawnedObjects()[0]->gameObject().GetComponent<DVItem>();
    EXPECT_GT(first.transform().position().x, DVChickenManager::LMaxX) << "fired from off screen";

    // Aimed at where the ship was, at 5 units per second, its down axis towards the ship.
    const Vector3 from = first.transform().position();
    const Vector3 ship = DVPlayerController::Instance->transform().position();
    const Vector2 v = first.gameObject().GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(std::hypot(v.x, v.y), 5, 1e-4f);
    const Vector3 dir = (ship - from).normalized();
    EXPECT_NEAR(v.x, dir.x * 5, 1e-4f);
    EXPECT_NEAR(v.y, dir.y * 5, 1e-4f);
    // The shot's picture points down, so its negated up axis has to match the direction of flight.
    const Vector3 down = -first.transform().up();
    EXPECT_NEAR(down.x, dir.x, 1e-4f);
    EXPECT_NEAR(down.y, dir.y, 1e-4f);

    Seconds(1.9f);
    EXPECT_EQ(shots(), 1u) << "nothing while it flies in";
    Seconds(0.2f);
    EXPECT_NEAR(c.transform().localPosition.x, c.posInit.x, 1e-4f);
    EXPECT_EQ(shots(), 2u) << "at once on arrival";
    // Arrival is about 2 s after the start. At 3.9 s the shortest pause of 2 s has not passed yet,
    // and at 6.1 s the longest one of 4 s has.
    Seconds(1.8f);
    EXPECT_EQ(shots(), 2u);
    Seconds(2.2f);
    EXPECT_EQ(shots(), 3u) << "again 2 to 4 s later";

    c.OnHit(100);  // shot down: the repetition ends
    // Longer than the longest pause of 4 s, so a repetition still running would show up here.
    Seconds(4.5f);
    EXPECT_EQ(shots(), 3u);

    // An endless craft neither moves nor fires.
    for (auto* s : BulletSpace::SpawnedObjects()) s->Recycle();
    DVChickenSpace& endless = static_cast<DVChickenSpace&>(SpawnChicken(6));
    // Set before EndlessInit, which takes both health values from it.
    endless.EndlessHP = 7;
    endless.transform().SetPosition({0, 2, 0});
    endless.EndlessInit();
    EXPECT_TRUE(endless.isInit);
    EXPECT_EQ(endless.Health, 7);
    EXPECT_EQ(endless.Health2, 7);
    Seconds(5);
    EXPECT_EQ(shots(), 0u);
    ExpectNear(endless.transform().position(), {0, 2, 0});
}
