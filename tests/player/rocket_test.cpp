/*
 * Checks the screen-clearing rocket through its whole life: launch by the button handler, flight
 * to the centre, blast and return to the pool. The fixture builds a rocket template with a trail,
 * a hidden explosion and a separate small-blast template, and gives the player three rockets. The
 * blast is recognised by the explosion child becoming active, so that child must be off before a
 * flight and again after parking. Times are chosen on either side of the 0.15 s flight and the
 * four-second wait.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "player/DVRocket.hpp"
#include "player/ItemFixture.hpp"

using namespace play;

namespace {

class RocketTest : public ItemFixture {
protected:
    DVRocket* rocketTemplate = nullptr;
    GameObject* blastTemplate = nullptr;

    void SetUp() override {
        ItemFixture::SetUp();
        GameObject& r = scene.CreateObject("DVRocket", templates);
        rocketTemplate = &r.AddComponent<DVRocket>();
        r.AddComponent<SpriteRenderer>();
        rocketTemplate->goEff1 = &scene.CreateObject("trail", &r).AddComponent<ParticleSystem>();
        GameObject& explosion = scene.CreateObject("explosion", &r);
        rocketTemplate->goEff = &explosion.AddComponent<ParticleSystem>();
        // Exploded reads this flag, so it has to start off.
        explosion.SetActive(false);
        blastTemplate = &scene.CreateObject("SmallBlast", templates);
        blastTemplate->AddComponent<ParticleSystem>();
        // Awakened after the children and the effect references are in place, so that start-up
        // code finds them.
        scene.Awaken(r);
        scene.Awaken(*blastTemplate);
        rocketTemplate->goEff3 = blastTemplate;
        ship->goRocket = &r;
        GameData::Rocket(3);
    }

    // Fires from the ship at `from` as the rocket button does.
    DVRocket& Fire(Vector3 from) {
        ship->transform().SetPosition(from);
        gameManager->ClickButtonRocket();
        // Exactly one rocket may be out at a time; that is what makes the last spawned one the
        // rocket just fired.
        EXPECT_EQ(DVRocket::SpawnedObjects().size(), 1u);
        return *DVRocket::SpawnedObjects().back();
    }
    bool Exploded(const DVRocket& rocket) const { return rocket.goEff->gameObject().activeSelf(); }
    // Small explosion copies in the scene (the template is inactive).
    int SmallBlasts() const {
        int n = 0;
        for (GameObject* o : scene.FindGameObjectsWithTag("Untagged")) n += o->name == "SmallBlast" ? 1 : 0;
        return n;
    }
    // An "Enemy" hitbox under `owner` at its position.
    BoxCollider2D& Hitbox(GameObject& owner, Vector2 offset = {}) {
        GameObject& box = scene.CreateAwakeObject("hitbox", &owner);
        box.tag = "Enemy";
        // Set relative to the owner, so the box follows wherever the owner is placed.
        box.transform().localPosition = {offset.x, offset.y, 0};
        BoxCollider2D& c = box.AddComponent<BoxCollider2D>();
        c.SetIsTrigger(true);
        return c;
    }
};

}  // namespace

TEST_F(RocketTest, TurnsToTheCentreAndArrivesAfterAFifteenthOfASecondOfGameTime) {
    Time::timeScale = 0.2f;
    DVRocket& rocket = Fire({1, -4, 0});
    EXPECT_EQ(GameData::Rocket(), 2);
    const Vector3 up = rocket.transform().up();
    const Vector3 toCentre = Vector3(-1, 4, 0).normalized();
    EXPECT_NEAR(up.x, toCentre.x, 1e-4f);
    EXPECT_NEAR(up.y, toCentre.y, 1e-4f);
    EXPECT_TRUE(rocket.goEff1->isPlaying());

    // 0.15 s of game time is 0.75 s of real time at time scale 0.2.
    for (int i = 0; i < 42; ++i) scene.Tick(kTick);  // 0.7 s
    EXPECT_FALSE(Exploded(rocket));
    for (int i = 0; i < 6; ++i) scene.Tick(kTick);  // 0.8 s
    EXPECT_TRUE(Exploded(rocket));
    EXPECT_NEAR(rocket.transform().position().magnitude(), 0, 1e-4f);
    EXPECT_FALSE(rocket.gameObject().GetComponent<SpriteRenderer>()->enabled());
    EXPECT_FALSE(rocket.goEff1->isEmitting());
}

TEST_F(RocketTest, TheBlastDealsSevenToEveryEnemyInTheScreenBoxAndClearsHazards) {
    DVChicken& tough = SpawnChicken(0);
    // Half of 7.2 x 12.8 is 3.6 x 6.4, so this point lies 0.1 inside both limits.
    tough.transform().SetPosition({3.5f, 6.3f, 0});  // a corner of the 7.2 x 12.8 box
    tough.Health = 10;
    Hitbox(tough.gameObject());
    DVChicken& weak = SpawnChicken(1);
    weak.transform().SetPosition({-2, 2, 0});
    // Exactly the blast's damage, so reaching zero must count as death.
    weak.Health = 7;
    Hitbox(weak.gameObject());

    DamageProbe* twoBoxes = nullptr;
    Target(twoBoxes, {1, 1, 0});
    // Target already made one hitbox, so this gives the same receiver a second one and two hits
    // are expected.
    Hitbox(twoBoxes->gameObject(), {0.2f, 0});
    DamageProbe* outside = nullptr;
    // 4.5 lies beyond the half width of 3.6.
    Target(outside, {4.5f, 0, 0});
    DamageProbe* friendly = nullptr;
    Target(friendly, {0, 1, 0}, "Player");
    // An enemy collider with no parent and nothing to receive a hit; the blast must pass over it
    // without logging an error, which the last check confirms.
    GameObject& orphan = scene.CreateAwakeObject("orphan");
    orphan.tag = "Enemy";
    orphan.AddComponent<BoxCollider2D>().SetIsTrigger(true);

    DVItem& shit = Drop(TypeItem::Shit, {3, 6, 0});
    DVItem& egg = Drop(TypeItem::Trung, {-3, 5, 0});
    Tick();

    Fire({0, -4, 0});
    // Longer than the 0.15 s flight, so the blast has happened.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(tough.Health, 3) << "a 10-health chicken keeps 3";
    EXPECT_FALSE(tough.isDie);
    EXPECT_TRUE(weak.isDie);
    EXPECT_EQ(twoBoxes->hits, (std::vector<float>{7, 7})) << "one hit per Enemy collider in the box";
    EXPECT_TRUE(outside->hits.empty());
    EXPECT_TRUE(friendly->hits.empty());
    EXPECT_FALSE(Live(shit));
    EXPECT_EQ(egg.gameObject().GetComponent<SpriteRenderer>()->sprite, brokenSprite) << "eggs break";

    EXPECT_EQ(SmallBlasts(), 4);
    Seconds(1.0f);
    EXPECT_EQ(SmallBlasts(), 0) << "the small explosions are gone after 1 s";
    EXPECT_TRUE(errors.empty());
}

TEST_F(RocketTest, ParkedFourSecondsAfterTheBlastAndNeverExplodesOnceParkedInFlight) {
    DVRocket& rocket = Fire({0, -4, 0});
    Seconds(0.2f);
    ASSERT_TRUE(Exploded(rocket));
    // The blast came at about 0.15 s, so parking is due near 4.15 s; the checks fall at about 4.1
    // and 4.3 s.
    Seconds(3.9f);
    EXPECT_TRUE(rocket.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(rocket.gameObject().activeSelf());
    EXPECT_FALSE(Exploded(rocket));

    // Fired again, then parked by a level teardown before it arrives.
    DVItem& shit = Drop(TypeItem::Shit, {3, 6, 0});
    DVRocket& again = Fire({0, -4, 0});
    EXPECT_EQ(&again, &rocket) << "reused";
    // The blast had hidden the sprite, so a new launch must show it again.
    EXPECT_TRUE(again.gameObject().GetComponent<SpriteRenderer>()->enabled());
    // Parks the rocket before a single tick of flight. The second that follows far exceeds the
    // flight time, so a pending arrival would show as an explosion and as a cleared hazard.
    DVRocket::RecycleAll();
    Seconds(1);
    EXPECT_FALSE(Exploded(again));
    EXPECT_TRUE(Live(shit));
}
