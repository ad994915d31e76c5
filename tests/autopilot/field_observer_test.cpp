/*
 * Places bare objects in a scene, lets the observer look at it and checks what is reported of
 * them. The first test covers which objects are seen and as what kind; the second looks again
 * after moving objects by hand, because motion is worked out from one look to the next. Objects
 * are created, given their components and awakened before the first look.
 */
#include <gtest/gtest.h>

#include "autopilot/FieldObserver.hpp"
#include "bosses/PatternBullet.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "player/DVItem.hpp"

namespace {

// Compares addresses, so objects of the same name are not confused. Null means that the last look
// did not take the object in. The pointer is to an entry of the observer's list, so look it up
// again after each Observe.
const SeenObject* Find(const FieldObserver& observer, const GameObject& o) {
    for (const SeenObject& s : observer.objects()) {
        if (s.object == &o) return &s;
    }
    return nullptr;
}

class FieldObserverTest : public ::testing::Test {
protected:
    Scene scene;
    FieldObserver observer;

    // Does not awaken the object: the caller adds its components first and then calls Awaken.
    GameObject& Make(const char* name, Vector3 at) {
        GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = at;
        return o;
    }
    GameObject& Item(const char* name, TypeItem kind, Vector3 at) {
        GameObject& o = Make(name, at);
        o.AddComponent<DVItem>().typeItem = kind;
        return o;
    }
};

TEST_F(FieldObserverTest, TellsWhatMattersToTheShipByKindAndSize) {
    GameObject& chicken = Make("chicken", {1, 2, 0});
    chicken.tag = "Enemy";
    auto& hitArea = chicken.AddComponent<CircleCollider2D>();
    hitArea.SetIsTrigger(true);
    hitArea.SetRadius(0.3f);
    GameObject& egg = Item("egg", TypeItem::Trung, {0, 1, 0});
    GameObject& dropping = Item("dropping", TypeItem::Shit, {0, 0, 0});
    GameObject& shot = Item("shot", TypeItem::BulletChicken9, {0, -1, 0});
    GameObject& coin = Item("coin", TypeItem::Gold, {2, 0, 0});
    GameObject& powerUp = Item("power-up", TypeItem::BonusBullet, {-2, 0, 0});
    GameObject& bossBullet = Make("boss bullet", {3, 3, 0});
    bossBullet.AddComponent<PatternBullet>();
    // Tagged like the chicken but inactive, so only its being parked can keep it out.
    GameObject& parked = Make("parked chicken", {0, 3, 0});
    parked.tag = "Enemy";
    parked.SetActive(false);
    GameObject& scenery = Make("scenery", {0, 0, 0});
    for (GameObject* o : {&chicken, &egg, &dropping, &shot, &coin, &powerUp, &bossBullet, &parked, &scenery}) {
        scene.Awaken(*o);
    }
    scene.Tick(1.0f / 60);  // the physics sync gives the hit area its bounds

    observer.Observe(scene);
    EXPECT_EQ(observer.objects().size(), 7u) << "the parked chicken and the scenery are not looked at";
    EXPECT_EQ(Find(observer, parked), nullptr);
    EXPECT_EQ(Find(observer, scenery), nullptr);
    const struct {
        const GameObject* object;
        SeenObject::Kind kind;
    } cases[] = {
        {&chicken, SeenObject::Kind::Enemy},         {&egg, SeenObject::Kind::Hazard},
        {&dropping, SeenObject::Kind::Hazard},       {&shot, SeenObject::Kind::Hazard},
        {&coin, SeenObject::Kind::Pickup},           {&powerUp, SeenObject::Kind::Pickup},
        {&bossBullet, SeenObject::Kind::BossBullet},
    };
    for (const auto& c : cases) {
        const SeenObject* seen = Find(observer, *c.object);
        ASSERT_NE(seen, nullptr) << c.object->name;
        EXPECT_EQ(seen->kind, c.kind) << c.object->name;
        // Nothing was seen before this first look, so there is no earlier position to take a
        // motion from.
        EXPECT_TRUE(seen->fresh) << c.object->name;
    }
    const SeenObject* seenChicken = Find(observer, chicken);
    EXPECT_NEAR(seenChicken->halfSize.x, 0.3f, 0.05f) << "the size comes from the hit area";
    EXPECT_EQ(seenChicken->position, (Vector2{1, 2}));
}

TEST_F(FieldObserverTest, EstimatesMotionFromTickToTickAndIgnoresPoolJumps) {
    GameObject& egg = Item("egg", TypeItem::Trung, {0, 2, 0});
    GameObject& coin = Item("coin", TypeItem::Silver, {1, 2, 0});
    scene.Awaken(egg);
    scene.Awaken(coin);

    observer.Observe(scene);
    // The scene is not ticked here, so velocity is the distance between two looks: the egg goes
    // from (0, 2) to (0.1, 1.9), which gives (0.1, -0.1).
    egg.transform().localPosition = {0.1f, 1.9f, 0};
    coin.transform().localPosition = {1, 1.9f, 0};
    observer.Observe(scene);
    const SeenObject* e = Find(observer, egg);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->fresh);
    EXPECT_NEAR(e->velocity.x, 0.1f, 1e-5f);
    EXPECT_NEAR(e->velocity.y, -0.1f, 1e-5f);
    EXPECT_EQ(e->acceleration, Vector2{}) << "two looks give no acceleration yet";

    // The coin speeds up as it falls; the egg is handed out again far away.
    coin.transform().localPosition = {1, 1.7f, 0};
    // From (0.1, 1.9) this is a leap of 3.1 units on each axis in one look, against a step of 0.1
    // before.
    egg.transform().localPosition = {-3, 5, 0};
    observer.Observe(scene);
    const SeenObject* c = Find(observer, coin);
    ASSERT_NE(c, nullptr);
    // The coin's steps in height were -0.1 and then -0.2; their difference is the acceleration.
    EXPECT_NEAR(c->acceleration.y, -0.1f, 1e-5f);
    e = Find(observer, egg);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->fresh) << "a jump across the field is a new object, not a motion";
    EXPECT_EQ(e->velocity, Vector2{});

    coin.SetActive(false);
    observer.Observe(scene);
    EXPECT_EQ(Find(observer, coin), nullptr) << "a parked object leaves the field";
}

}  // namespace
