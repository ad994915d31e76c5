/*
 * Pins down the order in which a Scene calls a component's reactions, and how cloning, deferred
 * destruction, lookup, messages and transforms behave. Recorder components append a line to the
 * shared journal for each reaction, and the tests compare those lines with the expected order.
 * Objects from CreateObject stay silent until Awaken is called on their root, while components
 * added to an object from CreateAwakeObject take part without it. The journal outlives each test's
 * scene, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/CloneMap.hpp"
#include "platform/core/Messages.hpp"
#include "platform/core/Scene.hpp"

namespace {
std::vector<std::string> journal;

// Records every reaction it meets, tagged with its label.
class Recorder : public Cloneable<Recorder> {
public:
    std::string label;
    int value = 0;
    Transform* child = nullptr;  // points into its own tree
    explicit Recorder(std::string l = "") : label(std::move(l)) {}

    void Awake() override { journal.push_back(label + ":Awake"); }
    void OnEnable() override { journal.push_back(label + ":OnEnable"); }
    void Start() override { journal.push_back(label + ":Start"); }
    void Update() override { journal.push_back(label + ":Update"); }
    void OnDisable() override { journal.push_back(label + ":OnDisable"); }
    void OnDestroy() override { journal.push_back(label + ":OnDestroy"); }
    void OnCloned() override {
        journal.push_back(label + ":OnCloned on " + gameObject().name);  // already on the copy's object
        // The jump shows that this ran, and on which object: 42 in the original becomes 1042 in
        // the copy.
        value += 1000;
    }
    // A copied pointer would still lead to the template's child; the map swaps it for the matching
    // Transform in the copied tree. A further pointer into the tree would need its own Remap call
    // here.
    void RemapReferences(CloneMap& map) override { map.Remap(child); }
};

class Receiver : public Cloneable<Receiver>, public HitReceiver, public InitReceiver {
public:
    float damage = 0;
    int inits = 0;
    void OnHit(float d) override { damage += d; }
    void Init() override { ++inits; }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Scene scene;
};
}  // namespace

TEST_F(LifecycleTest, BuiltTreeAwakensThenEnablesThenStartsBeforeUpdate) {
    GameObject& root = scene.CreateObject("root");
    root.AddComponent<Recorder>("a");
    EXPECT_TRUE(journal.empty()) << "nothing runs before the tree is awakened";
    scene.Awaken(root);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
    // Start waits for the first tick and comes before that tick's Update.
    scene.Tick(1.0f / 60);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update"}));
}

TEST_F(LifecycleTest, ActiveInHierarchyFollowsAncestors) {
    GameObject& root = scene.CreateObject("root");
    GameObject& child = scene.CreateObject("child", &root);
    child.AddComponent<Recorder>("c");
    scene.Awaken(root);
    ASSERT_TRUE(child.activeInHierarchy());
    journal.clear();
    root.SetActive(false);
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable"}));
    // Neither this call nor the next adds a line to the journal: the child is already disabled
    // through its parent, and then stays off by its own flag. OnEnable comes when both flags are
    // true again.
    child.SetActive(false);
    root.SetActive(true);
    EXPECT_FALSE(child.activeInHierarchy()) << "an inactive child stays inactive under an active parent";
    child.SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:OnDisable", "c:OnEnable"}));
}

TEST_F(LifecycleTest, InstantiateCopiesFieldsRemapsInnerReferencesAndAwakesBeforeEnable) {
    GameObject& tpl = scene.CreateObject("Chicken");
    tpl.SetActive(false);
    GameObject& wing = scene.CreateObject("wing", &tpl);
    Recorder& r = tpl.AddComponent<Recorder>("t");
    r.child = &wing.transform();
    scene.Awaken(tpl);
    r.value = 42;  // a current value, set after creation
    journal.clear();

    // Instantiate is given a component, copies the whole tree of its object and returns the
    // matching component of the copy.
    Recorder& copy = scene.Instantiate(r);
    EXPECT_EQ(copy.gameObject().name, "Chicken");
    EXPECT_EQ(copy.value, 1042) << "copied, then OnCloned ran on the copy";
    EXPECT_EQ(r.value, 42) << "the original is not told";
    EXPECT_FALSE(copy.gameObject().activeSelf()) << "the copy keeps the template's active flag";
    ASSERT_NE(copy.child, nullptr);
    EXPECT_NE(copy.child, r.child);
    EXPECT_EQ(&copy.child->gameObject(), &copy.gameObject().transform().GetChild(0)->gameObject());
    // OnCloned runs before Awake and already sees the copied label. No OnEnable follows yet, since
    // the copy is inactive until SetActive below.
    EXPECT_EQ(journal, (std::vector<std::string>{"t:OnCloned on Chicken", "t:Awake"}));
    copy.gameObject().SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"t:OnCloned on Chicken", "t:Awake", "t:OnEnable"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheTick) {
    class Killer : public Cloneable<Killer> {
    public:
        GameObject* victim = nullptr;
        void Update() override {
            // The victim stays in the scene until the tick ends. Clearing the pointer afterwards
            // makes this a single request and keeps the killer from touching a removed object in a
            // later tick.
            if (victim) scene().Destroy(*victim);
            victim = nullptr;
        }
    };
    GameObject& victim = scene.CreateObject("victim");
    victim.AddComponent<Recorder>("v");
    scene.Awaken(victim);
    GameObject& killer = scene.CreateAwakeObject("killer");
    killer.AddComponent<Killer>().victim = &victim;
    scene.Tick(1.0f / 60);
    EXPECT_EQ(scene.Find("victim"), nullptr);
    EXPECT_EQ(journal.back(), "v:OnDestroy");
    // The removal itself disables the component before destroying it, so these two are the
    // journal's last lines, in this order.
    EXPECT_EQ(journal[journal.size() - 2], "v:OnDisable");
    EXPECT_EQ(scene.objectCount(), 1u);
    EXPECT_EQ(scene.removedCount(), 1u) << "caches keyed by object addresses learn that one went";

    GameObject& parent = scene.CreateAwakeObject("parent");
    scene.CreateObject("child", &parent);
    scene.Destroy(parent);
    EXPECT_EQ(scene.removedCount(), 1u) << "counted when removed, at the end of the tick";
    scene.Tick(1.0f / 60);
    // The 1 from before, plus the parent and its child.
    EXPECT_EQ(scene.removedCount(), 3u) << "with its descendants";
}

TEST_F(LifecycleTest, FindByNameAndTagSeesActiveObjectsOnly) {
    GameObject& a = scene.CreateAwakeObject("ship");
    a.tag = "Player";
    GameObject& b = scene.CreateAwakeObject("egg");
    b.tag = "Enemy";
    b.SetActive(false);
    EXPECT_EQ(scene.Find("ship"), &a);
    EXPECT_EQ(scene.FindWithTag("Player"), &a);
    EXPECT_EQ(scene.Find("egg"), nullptr);
    EXPECT_TRUE(scene.FindGameObjectsWithTag("Enemy").empty());
}

TEST_F(LifecycleTest, MessagesReachImplementersOnlyAndIntegersArriveAsFloats) {
    GameObject& o = scene.CreateAwakeObject("chicken");
    Receiver& rcv = o.AddComponent<Receiver>();
    // Implements neither receiver interface, so the messages below have to pass it by.
    o.AddComponent<Recorder>("plain");
    o.SendMessage(&HitReceiver::OnHit, 7);
    o.SendMessage(&HitReceiver::OnHit, 0.5f);
    o.SendMessage(&InitReceiver::Init);
    EXPECT_FLOAT_EQ(rcv.damage, 7.5f);
    EXPECT_EQ(rcv.inits, 1);
    GameObject& deaf = scene.CreateAwakeObject("rock");
    deaf.SendMessage(&HitReceiver::OnHit, 3);  // nobody listens: nothing happens
}

TEST_F(LifecycleTest, TransformWorldMathFollowsParents) {
    GameObject& p = scene.CreateAwakeObject("p");
    GameObject& c = scene.CreateAwakeObject("c", &p);
    p.transform().localPosition = {1, 2, 0};
    p.transform().localEulerAngles = {0, 0, 90};
    p.transform().localScale = {2, 2, 1};
    c.transform().localPosition = {1, 0, 0};
    // Worked from the inside out: (1, 0) scaled by 2 is (2, 0), turned by 90 degrees is (0, 2),
    // and moved by (1, 2) is (1, 4).
    const Vector3 w = c.transform().position();
    EXPECT_NEAR(w.x, 1, 1e-5);
    EXPECT_NEAR(w.y, 4, 1e-5);
    // SetPosition takes a world position, so the parent's move, turn and scale have to be undone:
    // the local position becomes (-1, 0.5).
    c.transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(c.transform().position().y, 0, 1e-5);
    // The direction is a world one as well, so the parent's 90 degrees must not be added on top of
    // it.
    c.transform().SetUp({1, 0, 0});
    EXPECT_NEAR(c.transform().up().x, 1, 1e-5);
    GameObject& d = scene.CreateAwakeObject("d", &p);
    // The children start as c, d. This call makes them d, c, and the one on d below puts c back at
    // index 0.
    c.transform().SetAsLastSibling();
    EXPECT_EQ(p.transform().GetChild(1), &c.transform());
    d.transform().SetAsLastSibling();
    EXPECT_EQ(c.transform().GetSiblingIndex(), 0);
    // Detaching keeps the world placement: x stays 0 although the local x was -1, and the parent's
    // scale of 2 passes into the child's own.
    c.transform().SetParent(nullptr);
    EXPECT_NEAR(c.transform().position().x, 0, 1e-5);
    EXPECT_NEAR(c.transform().lossyScale().x, 2, 1e-5);
}
