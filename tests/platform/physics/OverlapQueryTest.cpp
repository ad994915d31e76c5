#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/io/Debug.hpp"
#include "platform/physics/EdgeCollider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/PhysicsTestSupport.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "support/LogCapture.hpp"

namespace {

std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
    std::vector<std::string> names;
    for (Collider2D* c : hits) names.push_back(c->gameObject().name);
    std::sort(names.begin(), names.end());
    return names;
}

class OverlapQuery : public ::testing::Test {
protected:
    template <class C>
    C& Add(const std::string& name, Vector2 position, int layer = 0) {
        GameObject& o = MakeObject(scene, name, "Enemy", position);
        o.layer = layer;
        C& c = o.template AddComponent<C>();
        scene.Awaken(o);
        return c;
    }
    Scene scene;
};

// Box (0, 0) of size 2: edges at ±1. Box2D's fat bounds would report every one of these.
TEST_F(OverlapQuery, BoxIsExact) {
    Add<CircleCollider2D>("CircleOut", {1.55f, 0});  // radius 0.5: 0.05 outside
    Add<CircleCollider2D>("CircleIn", {-1.45f, 0});
    Add<BoxCollider2D>("BoxOut", {0, 1.55f});  // size 1: 0.05 outside
    Add<BoxCollider2D>("BoxTouching", {0, -1.5f}).SetIsTrigger(true);
    auto& cornerOut = Add<CircleCollider2D>("CornerOut", {1.3f, 1.3f});  // inside the bounds, off the corner
    cornerOut.SetRadius(0.4f);
    scene.Run(2);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0)),
              (std::vector<std::string>{"BoxTouching", "CircleIn"}));
}

TEST_F(OverlapQuery, RotatedBox) {
    // Turned 45°, the box of size 2 is a diamond reaching 1.414 along the axes.
    Add<CircleCollider2D>("OnAxis", {1.35f, 0}).SetRadius(0.02f);
    Add<CircleCollider2D>("InUnturnedCorner", {0.9f, 0.9f}).SetRadius(0.05f);
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 45)), std::vector<std::string>{"OnAxis"});
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {2, 2}, 0)), std::vector<std::string>{"InUnturnedCorner"});
}

// Shapes follow the lossy scale and world angle; queries see where code moved things since the last step.
TEST_F(OverlapQuery, ShapesFollowScaleAngleAndCodeMoves) {
    GameObject& parent = scene.CreateObject("Parent");
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = MakeObject(scene, "Scaled", "Enemy", {0, 0}, std::nullopt, &parent);
    child.AddComponent<CircleCollider2D>();  // radius 0.5 x 2
    scene.Awaken(parent);
    auto& bar = Add<BoxCollider2D>("Bar", {5, 0});
    bar.SetSize({2, 0.2f});
    bar.transform().localEulerAngles.z = 90;  // now tall and thin
    scene.Run(2);

    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.95f, 0}, {0, 0}, 0)), std::vector<std::string>{"Scaled"});
    EXPECT_TRUE(Physics2D::OverlapBoxAll({1.05f, 0}, {0, 0}, 0).empty());
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({5, 0.9f}, {0.01f, 0.01f}, 0)), std::vector<std::string>{"Bar"});
    EXPECT_TRUE(Physics2D::OverlapBoxAll({5.5f, 0}, {0.01f, 0.01f}, 0).empty());

    MoveTo(parent, {-10, 0});  // no step in between
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-10, 0}, 0.1f)), std::vector<std::string>{"Scaled"});
}

TEST_F(OverlapQuery, LayerMaskTriggersAndOrder) {
    Add<CircleCollider2D>("First", {0, 0}, 0);
    Add<CircleCollider2D>("OnLayer3", {0.1f, 0}, 3).SetIsTrigger(true);
    Add<CircleCollider2D>("Last", {0.2f, 0}, 0);
    const auto all = Physics2D::OverlapBoxAll({0, 0}, {7.2f, 12.8f}, 0);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->gameObject().name, "First");
    EXPECT_EQ(all[2]->gameObject().name, "Last");
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, 1 << 3)), std::vector<std::string>{"OnLayer3"});
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0, 1 << 0).size(), 2u);
}

TEST_F(OverlapQuery, ConcavePolygonAndEdge) {
    // An L: the notch at (1.5, 1.5) is outside.
    Add<PolygonCollider2D>("L", {0, 0}).SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    Add<EdgeCollider2D>("Edge", {10, 0}).SetPoints({{-1, 0}, {0, 1}, {1, 0}});
    EXPECT_TRUE(Physics2D::OverlapBoxAll({1.5f, 1.5f}, {0.5f, 0.5f}, 0).empty());
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({2.5f, 0.5f}, {0.1f, 0.1f}, 0)), std::vector<std::string>{"L"});
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll({0.5f, 2.5f}, {0.1f, 0.1f}, 0)), std::vector<std::string>{"L"});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({10.5f, 0.5f}, 0.05f)), std::vector<std::string>{"Edge"});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({10, 0.2f}, 0.05f).empty());  // under the roof, not on it
}

// Bad input is refused with a log line naming the object; the previous shape stays.
TEST_F(OverlapQuery, BadShapesAreLoggedAndKeepThePreviousOne) {
    support::LogCapture log{support::LogCapture::Keep::Errors};
    const std::vector<std::string>& errors = log.lines;
    auto& circle = Add<CircleCollider2D>("Round", {0, 0});
    circle.SetRadius(-1);
    auto& polygon = Add<PolygonCollider2D>("Poly", {5, 0});
    polygon.SetPoints({{0, 0}, {1, 1}, {2, 2}});          // no area
    polygon.SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}});  // crosses itself
    polygon.SetPoints({{-1, -1}, {1, -1}, {0, 1}});
    polygon.SetPoints({{0, 0}});
    circle.transform().localPosition.x = std::nanf("");
    log.Stop();

    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("'Round'"), std::string::npos);
    EXPECT_NE(errors[1].find("'Poly'"), std::string::npos);
    EXPECT_EQ(circle.radius(), 0.5f);
    EXPECT_EQ(polygon.points().size(), 3u);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({5, 0}, 0.1f)), std::vector<std::string>{"Poly"});
    scene.Run(3);  // a body whose Transform is not a number stays put, with one log line
}

}  // namespace
