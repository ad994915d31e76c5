/*
 * Checks the bookkeeping of an object pool through its lists of reserved, parked and in-use
 * objects. Inactive templates hand out copies with Spawn, and Recycle, RecycleAll and Shrink then
 * move or destroy those copies. The lists are reached through the class rather than an object, so
 * the tests compare their exact contents and order after each step. Several cases change the pool
 * while it is activating or walking its objects, where a stale or doubled entry would show.
 */
#include <gtest/gtest.h>

#include <functional>

#include "enemies/GamePool.hpp"

namespace {
class Egg : public GamePool<Egg> {
public:
    int enables = 0;
    int seenInBothLists = 0;
    std::function<void()> onEnable;
    void OnEnable() override {
        ++enables;
        if (onEnable) onEnable();
        auto has = [this](auto& l) { return std::find(l.begin(), l.end(), this) != l.end(); };
        // A fresh copy adds nothing here, since it was not parked. A reused one counts once,
        // because it is listed as in use before activation and leaves the parked list only
        // afterwards.
        if (has(PooledObjects()) && has(SpawnedObjects())) ++seenInBothLists;
    }
};
class Coin : public GamePool<Coin> {};

class GamePoolTest : public ::testing::Test {
protected:
    Scene scene;
    // The scene is declared above the templates because members are initialised in order and
    // MakeTemplate creates objects in it.
    Egg& tpl = MakeTemplate<Egg>("Egg");
    Coin& coinTpl = MakeTemplate<Coin>("Coin");

    template <class T>
    T& MakeTemplate(const char* name) {
        GameObject& o = scene.CreateObject(name);
        // Switched off before the component is added, so that a copy's count of 1 comes from its
        // own hand-out.
        o.SetActive(false);
        T& c = o.AddComponent<T>();
        scene.Awaken(o);
        return c;
    }
};
}  // namespace

TEST_F(GamePoolTest, CopiesAreNamedByCountAndParkedOnesAreReusedOldestFirst) {
    Egg& a = tpl.Spawn();
    Egg& b = tpl.Spawn();
    Egg& c = tpl.Spawn();
    EXPECT_EQ(a.gameObject().name, "Egg0");
    EXPECT_EQ(c.gameObject().name, "Egg2");
    EXPECT_TRUE(a.gameObject().activeInHierarchy());
    EXPECT_EQ(a.enables, 1);

    c.Recycle();
    a.Recycle();
    // Parking order decides, not age: c was parked before a, so c is at the front and goes out
    // next.
    EXPECT_EQ(Egg::PooledObjects(), (std::vector<Egg*>{&c, &a}));
    const std::size_t objects = scene.objectCount();
    Egg& reused = tpl.Spawn();
    EXPECT_EQ(&reused, &c) << "oldest parked first";
    EXPECT_EQ(scene.objectCount(), objects) << "reuse creates nothing";
    EXPECT_EQ(reused.seenInBothLists, 1) << "activation runs while listed in both lists";
    // A reused object joins the end of the in-use list, so c now follows b.
    EXPECT_EQ(Egg::SpawnedObjects(), (std::vector<Egg*>{&b, &c}));
    EXPECT_TRUE(Coin::SpawnedObjects().empty()) << "pools of different classes are independent";
}

TEST_F(GamePoolTest, RecycleOfAnInactiveObjectChangesNothing) {
    Egg& a = tpl.Spawn();
    a.Recycle();
    a.Recycle();
    EXPECT_EQ(Egg::PooledObjects().size(), 1u);
    EXPECT_TRUE(Egg::SpawnedObjects().empty());
}

TEST_F(GamePoolTest, RecycleAllParksInHandOutOrderAndSkipsNothing) {
    Egg::RecycleAll();  // nothing in use: nothing happens
    EXPECT_TRUE(Egg::PooledObjects().empty());

    Egg& a = tpl.Spawn();
    Egg& b = tpl.Spawn();
    Egg& c = tpl.Spawn();
    // b sits under an inactive holder: Recycle alone would leave it listed forever.
    GameObject& holder = scene.CreateAwakeObject("holder");
    b.transform().SetParent(&holder.transform());
    holder.SetActive(false);
    Egg::RecycleAll();
    EXPECT_TRUE(Egg::SpawnedObjects().empty());
    EXPECT_EQ(Egg::PooledObjects(), (std::vector<Egg*>{&a, &b, &c}));
    // If only the holder had hidden b, switching the holder on would show it again.
    holder.SetActive(true);
    EXPECT_FALSE(b.gameObject().activeInHierarchy()) << "parked means inactive";

    Egg& again = tpl.Spawn();
    EXPECT_EQ(&again, &a);
    EXPECT_TRUE(again.gameObject().activeInHierarchy());
}

TEST_F(GamePoolTest, AnObjectActivatedOrParkedFromOutsideIsListedOnceInOneList) {
    Egg& a = tpl.Spawn();
    Egg& b = tpl.Spawn();
    a.Recycle();
    // Something other than the pool brings the parked object back, then it parks itself.
    a.gameObject().SetActive(true);
    // The parked list must not gain a second entry for a, or two later spawns would both return
    // it.
    a.Recycle();
    EXPECT_EQ(Egg::PooledObjects(), (std::vector<Egg*>{&a}));
    EXPECT_EQ(Egg::SpawnedObjects(), (std::vector<Egg*>{&b}));
    EXPECT_FALSE(a.gameObject().activeSelf());

    // Handed out twice in a row, it cannot come back twice.
    EXPECT_EQ(&tpl.Spawn(), &a);
    Egg& fresh = tpl.Spawn();
    EXPECT_NE(&fresh, &a);
    EXPECT_EQ(Egg::SpawnedObjects(), (std::vector<Egg*>{&b, &a, &fresh}));
    EXPECT_TRUE(Egg::PooledObjects().empty());

    // Deactivated from outside, it stays in use until parked; then RecycleAll parks each once.
    b.gameObject().SetActive(false);
    Egg::RecycleAll();
    // Hand-out order again: a went out a second time after b, so it comes behind it.
    EXPECT_EQ(Egg::PooledObjects(), (std::vector<Egg*>{&b, &a, &fresh}));
    EXPECT_TRUE(Egg::SpawnedObjects().empty());
}

TEST_F(GamePoolTest, AnActivationReactionThatAsksForAnotherGetsAnotherObject) {
    Egg& a = tpl.Spawn();
    Egg& b = tpl.Spawn();
    a.Recycle();
    b.Recycle();
    Egg* second = nullptr;
    // Runs inside the outer Spawn, while a is still in the parked list. The inner Spawn has to
    // pass over a and take b.
    a.onEnable = [&] {
        if (!second) second = &tpl.Spawn();
    };
    EXPECT_EQ(&tpl.Spawn(), &a);
    EXPECT_EQ(second, &b);
    // a comes first although the inner Spawn finished earlier, as it was listed before its
    // activation ran.
    EXPECT_EQ(Egg::SpawnedObjects(), (std::vector<Egg*>{&a, &b}));
    EXPECT_TRUE(Egg::PooledObjects().empty());
}

TEST_F(GamePoolTest, AWalkStartedInsideAWalkLeavesTheOuterWalkWhole) {
    Egg& a = tpl.Spawn();
    Egg& b = tpl.Spawn();
    Egg& c = tpl.Spawn();
    std::vector<Egg*> outer, inner;
    Egg::ForEachInUse([&](Egg& e) {
        outer.push_back(&e);
        if (&e != &a) return;
        e.Recycle();
        // A reaction walking the same pool sees the list as it is now, in a copy of its own.
        Egg::ForEachInUse([&](Egg& n) { inner.push_back(&n); });
    });
    // Parking a in mid-walk does not make the outer walk skip b.
    EXPECT_EQ(outer, (std::vector<Egg*>{&a, &b, &c}));
    EXPECT_EQ(inner, (std::vector<Egg*>{&b, &c}));

    // The walk's copy is kept: the next walk (RecycleAll) works the same.
    Egg::RecycleAll();
    EXPECT_EQ(Egg::PooledObjects(), (std::vector<Egg*>{&a, &b, &c}));
}

// No fixture here: the scene has to be gone before the lists are checked, and they outlive it.
TEST(GamePoolLifetime, DestroyedSceneLeavesNoDanglingEntries) {
    {
        Scene scene;
        GameObject& o = scene.CreateObject("Coin");
        o.SetActive(false);
        Coin& tpl = o.AddComponent<Coin>();
        scene.Awaken(o);
        tpl.Spawn();
        Coin& parked = tpl.Spawn();
        parked.Recycle();
        parked.gameObject().SetActive(true);  // brought back by hand, parked by itself again
        parked.Recycle();
    }
    EXPECT_TRUE(Coin::SpawnedObjects().empty());
    EXPECT_TRUE(Coin::PooledObjects().empty());
}

TEST_F(GamePoolTest, ShrinkDestroysReservedThenParkedCopiesNewestFirstAndKeepsThoseInUse) {
    tpl.Prewarm(5);  // two to be handed out, then three left in reserve
    Egg& a = tpl.Spawn();
    Egg& b = tpl.Spawn();
    Egg& c = tpl.Spawn();
    c.Recycle();
    b.Recycle();
    ASSERT_EQ(tpl.PoolSize(), 5u);
    // The three spawns drew on the five prewarmed copies: 2 reserved + 2 parked + 1 in use = 5.
    ASSERT_EQ(Egg::ReservedObjects().size(), 2u);
    const std::size_t objects = scene.objectCount();

    // Going from 5 to 2 removes three: both reserved copies, then b, which was parked after c.
    tpl.Shrink(2);
    EXPECT_EQ(tpl.PoolSize(), 2u);
    EXPECT_TRUE(Egg::ReservedObjects().empty()) << "the reserve goes first";
    EXPECT_EQ(Egg::PooledObjects(), (std::vector<Egg*>{&c})) << "then the newest parked";
    EXPECT_EQ(Egg::SpawnedObjects(), (std::vector<Egg*>{&a}));
    scene.Tick(1.0f / 60);
    EXPECT_EQ(scene.objectCount(), objects - 3) << "destroyed at the end of the tick";
    EXPECT_EQ(tpl.PoolSize(), 2u) << "their destruction leaves the lists as they are";

    // Zero cannot be reached while a is in use, so only c goes and the size stays at 1.
    tpl.Shrink(0);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(Egg::SpawnedObjects(), (std::vector<Egg*>{&a})) << "an object in use stays";
    EXPECT_TRUE(a.gameObject().activeInHierarchy());
    // The argument is a total, not an addition: with a still counted, two copies are made.
    tpl.Prewarm(3);
    EXPECT_EQ(tpl.PoolSize(), 3u) << "an emptied pool fills again";
}
