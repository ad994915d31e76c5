#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/core/Time.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsTestSupport.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/PolygonCollider2D.hpp"

namespace {

using Body = std::optional<RigidbodyType2D>;

struct Pairing {
    const char* name;
    Body chicken;
    Body bullet;
};

class TriggerPairing : public ::testing::TestWithParam<Pairing> {};

// A code-moved bullet flies into a code-moved chicken, stays, leaves and comes back.
TEST_P(TriggerPairing, OneBeginContactPerTouchOnBothSides) {
    Scene scene;
    GameObject& chicken = MakeObject(scene, "Chicken", "Enemy", {0, 0}, GetParam().chicken);
    chicken.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    GameObject& bullet = MakeObject(scene, "Bullet", "Bullet", {0, -3}, GetParam().bullet);
    auto& box = bullet.AddComponent<BoxCollider2D>();
    box.SetSize({0.1f, 0.3f});
    box.SetIsTrigger(true);
    if (GetParam().bullet == RigidbodyType2D::Dynamic) bullet.GetComponent<Rigidbody2D>()->SetGravityScale(0);
    scene.Awaken(chicken);
    scene.Awaken(bullet);
    scene.Run(5);

    // Approach in small code-made steps, then stay inside.
    for (float y = -2; y <= 0; y += 0.1f) {
        MoveTo(bullet, {0, y});
        scene.Run(1);
    }
    scene.Run(30);
    ASSERT_EQ(Log(chicken).count(), 1);
    ASSERT_EQ(Log(bullet).count(), 1);
    EXPECT_EQ(Log(chicken).otherTags[0], "Bullet");
    EXPECT_EQ(Log(bullet).otherTags[0], "Enemy");
    EXPECT_EQ(&Log(bullet).others[0]->gameObject(), &chicken);

    MoveTo(bullet, {0, 2});  // separated
    scene.Run(5);
    EXPECT_EQ(Log(chicken).count(), 1);
    MoveTo(bullet, {0.3f, 0});  // touches again
    scene.Run(5);
    EXPECT_EQ(Log(chicken).count(), 2);
    EXPECT_EQ(Log(bullet).count(), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Bodies, TriggerPairing,
    ::testing::Values(Pairing{"KinematicVsKinematic", RigidbodyType2D::Kinematic, RigidbodyType2D::Kinematic},
                      Pairing{"NoBodies", std::nullopt, std::nullopt},
                      Pairing{"StaticVsKinematic", RigidbodyType2D::Static, RigidbodyType2D::Kinematic},
                      Pairing{"NoBodyVsDynamicWithoutGravity", std::nullopt, RigidbodyType2D::Dynamic}),
    [](const auto& info) { return std::string(info.param.name); });

// The usual enemy layout: a root with the body and the receiver, a child with the tagged collider.
TEST(TriggerContact, ChildColliderMovesWithParentBodyAndCarriesItsOwnTag) {
    Scene scene;
    GameObject& chicken = MakeObject(scene, "Chicken", "Untagged", {0, 0}, RigidbodyType2D::Kinematic);
    GameObject& skin = scene.CreateObject("Skin", &chicken);
    skin.tag = "Enemy";
    skin.transform().localPosition = {1, 0, 0};
    skin.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    GameObject& bullet = MakeObject(scene, "Bullet", "Bullet", {5, 5}, RigidbodyType2D::Kinematic);
    bullet.AddComponent<CircleCollider2D>().SetRadius(0.1f);
    bullet.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    scene.Awaken(chicken);
    scene.Awaken(bullet);
    scene.Run(3);
    EXPECT_EQ(skin.GetComponent<CircleCollider2D>()->attachedRigidbody(), chicken.GetComponent<Rigidbody2D>());

    // Moving the parent by code carries the child's collider onto the bullet.
    MoveTo(chicken, {4, 5});
    scene.Run(3);
    ASSERT_EQ(Log(bullet).count(), 1);
    Collider2D& hit = *Log(bullet).others[0];
    EXPECT_EQ(hit.gameObject().tag, "Enemy");
    EXPECT_EQ(hit.gameObject().transform().parent(), &chicken.transform());
}

TEST(TriggerContact, ParkedObjectsAndDisabledCollidersGetNoContacts) {
    Scene scene;
    GameObject& chicken = MakeObject(scene, "Chicken", "Enemy", {0, 0}, RigidbodyType2D::Kinematic);
    auto& circle = chicken.AddComponent<CircleCollider2D>();
    circle.SetIsTrigger(true);
    GameObject& bullet = MakeObject(scene, "Bullet", "Bullet", {0, -3}, RigidbodyType2D::Kinematic);
    bullet.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    scene.Awaken(chicken);
    scene.Awaken(bullet);
    scene.Run(3);

    chicken.SetActive(false);
    MoveTo(bullet, {0, 0});
    scene.Run(10);
    EXPECT_EQ(Log(chicken).count(), 0);
    EXPECT_EQ(Log(bullet).count(), 0);
    EXPECT_EQ(scene.physics().colliderCount(), 1u);

    chicken.SetActive(true);  // handed out again where the bullet is: a new touch
    scene.Run(3);
    EXPECT_EQ(Log(chicken).count(), 1);
    EXPECT_EQ(Log(bullet).count(), 1);

    circle.SetEnabled(false);
    MoveTo(bullet, {0, -3});
    scene.Run(3);
    MoveTo(bullet, {0, 0});
    scene.Run(3);
    EXPECT_EQ(Log(bullet).count(), 1);
    circle.SetEnabled(true);
    scene.Run(3);
    EXPECT_EQ(Log(bullet).count(), 2);
}

// One wide bullet overlaps three chickens in the same step; receivers park and destroy things mid-dispatch.
TEST(TriggerContact, ReceiversThatParkOrDestroyObjectsMidDispatchAreSafe) {
    Scene scene;
    std::vector<GameObject*> chickens;
    int chickenCalls = 0;
    for (int i = 0; i < 3; ++i) {
        GameObject& c =
            MakeObject(scene, "Chicken", "Enemy", {static_cast<float>(i) - 1, 0}, RigidbodyType2D::Kinematic);
        auto& circle = c.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.3f);
        circle.SetIsTrigger(true);
        chickens.push_back(&c);
    }
    // The first chicken to see the bullet parks the others and destroys itself.
    for (GameObject* c : chickens) {
        Log(*c).react = [&scene, &chickens, &chickenCalls](ContactLog& self, Collider2D&) {
            ++chickenCalls;
            for (GameObject* other : chickens) {
                if (other != &self.gameObject()) other->SetActive(false);
            }
            scene.Destroy(self.gameObject());
        };
    }
    GameObject& bullet = MakeObject(scene, "Bullet", "Bullet", {0, -3}, RigidbodyType2D::Kinematic);
    auto& box = bullet.AddComponent<BoxCollider2D>();
    box.SetSize({3, 0.5f});
    box.SetIsTrigger(true);
    // The bullet parks itself on its first hit; a second receiver after that one must not be called.
    Log(bullet).react = [](ContactLog& self, Collider2D&) { self.gameObject().SetActive(false); };
    struct Late : Cloneable<Late> {
        int calls = 0;
        void OnTriggerEnter2D(Collider2D&) override { ++calls; }
    };
    const Late& late = bullet.AddComponent<Late>();
    for (GameObject* c : chickens) scene.Awaken(*c);
    scene.Awaken(bullet);
    scene.Run(3);
    ASSERT_EQ(chickenCalls, 0);

    MoveTo(bullet, {0, 0});
    scene.Run(3);
    EXPECT_EQ(chickenCalls, 1);
    EXPECT_EQ(Log(bullet).count(), 1);
    EXPECT_EQ(late.calls, 0);
    EXPECT_FALSE(bullet.activeSelf());
    EXPECT_EQ(scene.physics().colliderCount(), 0u);

    // The bullet comes back from the pool and the world goes on.
    bullet.SetActive(true);
    MoveTo(bullet, {0, 5});
    scene.Run(5);
    EXPECT_EQ(scene.physics().colliderCount(), 1u);
    EXPECT_EQ(Log(bullet).count(), 1);
}

TEST(TriggerContact, TimeScaleZeroFreezesContacts) {
    Scene scene;
    GameObject& chicken = MakeObject(scene, "Chicken", "Enemy", {0, 0}, RigidbodyType2D::Kinematic);
    chicken.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    GameObject& bullet = MakeObject(scene, "Bullet", "Bullet", {0, -3}, RigidbodyType2D::Kinematic);
    bullet.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    scene.Awaken(chicken);
    scene.Awaken(bullet);
    scene.Run(3);

    Time::timeScale = 0;
    const std::int64_t steps = scene.physics().stepCount();
    MoveTo(bullet, {0, 0});
    scene.Run(30);
    EXPECT_EQ(scene.physics().stepCount(), steps);
    EXPECT_EQ(Log(chicken).count(), 0);
    Time::timeScale = 1;
    scene.Run(2);
    EXPECT_EQ(Log(chicken).count(), 1);
}

// Instantiate copies a parked template; each copy has its own physics objects.
TEST(TriggerContact, CopiesMadeByInstantiateCollideOnTheirOwn) {
    Scene scene;
    GameObject& left = MakeObject(scene, "Left", "Enemy", {-2, 0}, RigidbodyType2D::Kinematic);
    left.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    GameObject& right = MakeObject(scene, "Right", "Enemy", {2, 0}, RigidbodyType2D::Kinematic);
    right.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    GameObject& bulletTemplate = MakeObject(scene, "Bullet", "Bullet", {0, 0}, RigidbodyType2D::Kinematic);
    bulletTemplate.AddComponent<BoxCollider2D>().SetIsTrigger(true);
    bulletTemplate.SetActive(false);
    scene.Awaken(left);
    scene.Awaken(right);
    scene.Awaken(bulletTemplate);
    scene.Run(3);

    GameObject& a = scene.Instantiate(bulletTemplate);
    GameObject& b = scene.Instantiate(bulletTemplate);
    MoveTo(a, {-2, 0});
    MoveTo(b, {2, 0});
    a.SetActive(true);
    b.SetActive(true);
    scene.Run(3);
    EXPECT_EQ(Log(a).count(), 1);
    EXPECT_EQ(Log(b).count(), 1);
    EXPECT_EQ(Log(bulletTemplate).count(), 0);
    EXPECT_EQ(Log(left).others, std::vector<Collider2D*>{a.GetComponent<BoxCollider2D>()});
    EXPECT_EQ(Log(right).others, std::vector<Collider2D*>{b.GetComponent<BoxCollider2D>()});

    // A copy of a live object lands on the same chicken and is a touch of its own.
    GameObject& c = scene.Instantiate(a);
    EXPECT_EQ(Log(c).count(), 1);  // the log is copied with its object...
    Log(c).others.clear();
    Log(c).otherTags.clear();
    scene.Run(3);
    // ...but the contacts are its own: the chicken and the bullet it was copied from.
    EXPECT_EQ(Log(c).others,
              (std::vector<Collider2D*>{left.GetComponent<CircleCollider2D>(), a.GetComponent<BoxCollider2D>()}));
    EXPECT_EQ(Log(left).count(), 2);
    EXPECT_EQ(scene.physics().colliderCount(), 5u);
}

// A trigger on a falling item touches the solid floor it comes to rest on, and a
// sleeping body's trigger still sees a code-moved ship arrive.
TEST(TriggerContact, TriggerOnRestingDynamicBodyKeepsWorking) {
    Scene scene;
    GameObject& floor = MakeObject(scene, "Floor", "NenDuoi", {0, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({10, 1});
    GameObject& coin = MakeObject(scene, "Coin", "Gold", {0, 1.5f}, RigidbodyType2D::Dynamic);
    coin.AddComponent<CircleCollider2D>().SetRadius(0.25f);
    auto& pickup = coin.AddComponent<CircleCollider2D>();
    pickup.SetRadius(0.3f);
    pickup.SetIsTrigger(true);
    GameObject& ship = MakeObject(scene, "Ship", "Player", {3, 3}, RigidbodyType2D::Kinematic);
    ship.AddComponent<CircleCollider2D>().SetIsTrigger(true);
    scene.Awaken(floor);
    scene.Awaken(coin);
    scene.Awaken(ship);
    scene.Run(240);
    ASSERT_TRUE(coin.GetComponent<Rigidbody2D>()->IsSleeping());
    EXPECT_EQ(Log(coin).otherTags, std::vector<std::string>{"NenDuoi"});
    EXPECT_EQ(Log(floor).otherTags, std::vector<std::string>{"Gold"});

    // Within the pickup circle, clear of the solid one.
    const Vector3 rest = coin.transform().position();
    ship.GetComponent<CircleCollider2D>()->SetRadius(0.1f);
    MoveTo(ship, {rest.x, rest.y + 0.37f});
    scene.Run(3);
    EXPECT_EQ(Log(ship).otherTags, std::vector<std::string>{"Gold"});
    EXPECT_TRUE(coin.GetComponent<Rigidbody2D>()->IsSleeping());
}

// The grid broadphase finds exactly the overlapping pairs: every collider's first
// step reports what an exact query with its own shape finds (small shapes in
// shared cells, shapes over many cells, negative coordinates, turned boxes).
TEST(TriggerContact, FirstStepReportsExactlyTheOverlappingPairs) {
    Scene scene;
    std::uint32_t seed = 12345;
    auto next = [&seed](float lo, float hi) {
        seed = seed * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    struct Made {
        GameObject* object;
        Vector2 at, size;
        float angle;
        bool circle;
    };
    std::vector<Made> made;
    for (int i = 0; i < 160; ++i) {
        const bool big = i % 40 == 0;
        const Vector2 at{next(-8, 8), next(-8, 8)};
        GameObject& o = MakeObject(scene, "O" + std::to_string(i), "T", at);
        Made m{&o, at, {}, 0, i % 2 == 0};
        if (m.circle) {
            auto& c = o.AddComponent<CircleCollider2D>();
            m.size.x = big ? next(3, 5) : next(0.05f, 0.6f);
            c.SetRadius(m.size.x);
            c.SetIsTrigger(i % 3 != 0);
        } else {
            auto& b = o.AddComponent<BoxCollider2D>();
            m.size = big ? Vector2{next(4, 9), next(0.2f, 1)} : Vector2{next(0.1f, 1), next(0.1f, 1)};
            m.angle = next(-180, 180);
            o.transform().localEulerAngles.z = m.angle;
            b.SetSize(m.size);
            b.SetIsTrigger(i % 3 != 0);
        }
        scene.Awaken(o);
        made.push_back(m);
    }
    scene.Run(2);  // one step
    ASSERT_EQ(scene.physics().stepCount(), 1);

    int checked = 0;
    for (const Made& m : made) {
        Collider2D* self = m.object->GetComponent<Collider2D>();
        std::vector<Collider2D*> expected =
            m.circle ? Physics2D::OverlapCircleAll(m.at, m.size.x) : Physics2D::OverlapBoxAll(m.at, m.size, m.angle);
        std::erase_if(expected, [&](Collider2D* c) { return c == self || (!c->isTrigger() && !self->isTrigger()); });
        std::vector<Collider2D*> got = Log(*m.object).others;
        std::sort(expected.begin(), expected.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, expected) << m.object->name;
        checked += static_cast<int>(got.size());
    }
    EXPECT_GT(checked, 100);
}

TEST(TriggerContact, IgnoredLayersMakeNoContacts) {
    Scene scene;
    scene.physics().IgnoreLayerCollision(8, 8);
    GameObject& a = MakeObject(scene, "A", "Bullet", {0, 0}, RigidbodyType2D::Kinematic);
    GameObject& b = MakeObject(scene, "B", "Bullet", {0.1f, 0}, RigidbodyType2D::Kinematic);
    GameObject& c = MakeObject(scene, "C", "Enemy", {0.2f, 0}, RigidbodyType2D::Kinematic);
    a.layer = b.layer = 8;
    for (GameObject* o : {&a, &b, &c}) {
        o->AddComponent<CircleCollider2D>().SetIsTrigger(true);
        scene.Awaken(*o);
    }
    scene.Run(3);
    EXPECT_EQ(Log(a).otherTags, std::vector<std::string>{"Enemy"});
    EXPECT_EQ(Log(b).otherTags, std::vector<std::string>{"Enemy"});
    EXPECT_EQ(Log(c).count(), 2);
}

}  // namespace

// A swarm in one grid cell: 1500 enemies on a layer that ignores itself, with
// three bullets and a pickup (on a layer the enemies ignore) among them. Every
// enemy meets each bullet once and nothing else; the pass looks at the pairs
// that can touch, not at the million pairs of enemies.
TEST(TriggerContact, ASwarmInOneCellMeetsOnlyWhatCanTouchIt) {
    Scene scene;
    scene.physics().IgnoreLayerCollision(8, 8);
    scene.physics().IgnoreLayerCollision(8, 5);
    constexpr int kEnemies = 1500;
    std::vector<GameObject*> enemies;
    for (int i = 0; i < kEnemies; ++i) {
        GameObject& e = MakeObject(scene, "E", "Enemy", {0.45f + 0.00006f * static_cast<float>(i), 0.5f});
        e.layer = 8;
        auto& c = e.AddComponent<CircleCollider2D>();
        c.SetRadius(0.2f);
        c.SetIsTrigger(true);
        scene.Awaken(e);
        enemies.push_back(&e);
    }
    std::vector<GameObject*> bullets;
    for (int i = 0; i < 3; ++i) {
        GameObject& b = MakeObject(scene, "B", "Bullet", {0.5f, 0.34f + 0.08f * static_cast<float>(i)});
        b.AddComponent<CircleCollider2D>().SetRadius(0.1f);
        b.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
        scene.Awaken(b);
        bullets.push_back(&b);
    }
    GameObject& pickup = MakeObject(scene, "P", "Item", {0.5f, 0.5f});
    pickup.layer = 5;
    pickup.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    pickup.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
    scene.Awaken(pickup);

    scene.Run(2);  // one step
    ASSERT_EQ(scene.physics().stepCount(), 1);
    for (GameObject* e : enemies) ASSERT_EQ(Log(*e).otherTags, std::vector<std::string>(3, "Bullet"));
    for (GameObject* b : bullets) {
        EXPECT_EQ(Log(*b).count(), kEnemies + 3);  // the enemies, the other two bullets and the pickup
    }
    EXPECT_EQ(Log(pickup).otherTags, std::vector<std::string>(3, "Bullet"));
    // The enemies with the bullets, the bullets with each other and the pickup.
    EXPECT_EQ(scene.physics().candidatePairs(), std::size_t{kEnemies * 3 + 3 + 3});

    scene.Run(10);  // staying in touch fires nothing more
    for (GameObject* b : bullets) EXPECT_EQ(Log(*b).count(), kEnemies + 3);
}
