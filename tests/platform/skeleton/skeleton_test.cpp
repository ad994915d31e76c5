/*
 * Tests skeletons on two levels: first parsing and computed poses, mainly with a two-part arm
 * written in this file, then drawn pictures with the render fixture and the chicken's content
 * files. SkeletonData is shared between components, while each SkeletonAnimation keeps its own
 * animation name, time, loop flag and skin. A pose is the rest pose plus the sampled tracks,
 * passed down from parent to child. Bad input gives empty data and a log line, so several tests
 * count captured lines. Loaded skeletons are cached across tests, which the render fixture undoes
 * in TearDown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "support/LogCapture.hpp"

namespace {
// An arm with a hand one unit out along it; the hand is listed before its parent.
constexpr const char* kArm = R"({
  "parts": [
    { "name": "hand", "parent": "arm", "position": [1, 0] },
    { "name": "arm", "position": [0.5, 0] }
  ],
  "animations": {
    "wave": { "duration": 2, "tracks": { "arm": [
      { "time": 0, "rotation": 0, "offset": [0, 0] },
      { "time": 1, "rotation": 90, "offset": [0, 1] },
      { "time": 2, "rotation": 0, "offset": [0, 0] } ] } },
    "once": { "loop": false, "tracks": { "arm": [
      { "time": 0, "rotation": 0 }, { "time": 1, "rotation": 40 } ] } },
    "eases": { "tracks": { "arm": [
      { "time": 0, "rotation": 0, "ease": "step" },
      { "time": 1, "rotation": 10, "ease": "smooth" },
      { "time": 2, "rotation": 20 } ] } }
  }
})";

using support::LogCapture;  // warnings and errors

SkeletonAnimation& AddSkeleton(Scene& scene, std::shared_ptr<const SkeletonData> data, Vector3 at = {}) {
    GameObject& o = scene.CreateObject("skeleton");
    o.transform().localPosition = at;
    auto& s = o.AddComponent<SkeletonAnimation>(std::move(data));
    scene.Awaken(o);
    return s;
}

// The result points into pose, so the pose has to live as long as it is used. Should FindPart give
// a negative index, the cast makes it huge and at() throws instead of reading outside the vector.
const PartPose& Part(const SkeletonPose& pose, const SkeletonData& data, const char* name) {
    return pose.parts.at(static_cast<std::size_t>(data.FindPart(name)));
}
}  // namespace

TEST(SkeletonTest, PoseAtInterpolatesKeysWrapsLoopsAndHoldsTheEndOfOnceAnimations) {
    Scene scene;
    auto data = SkeletonData::Parse(kArm, "arm");
    ASSERT_TRUE(data->valid());
    SkeletonAnimation& s = AddSkeleton(scene, data);
    // position is the rest position (0.5, 0) plus the interpolated offset. At 0.25 in "wave" the
    // arm is a quarter of the way from 0 to 90 degrees, 22.5, and has moved up 0.25; time 2.25
    // wraps to 0.25 as the duration is 2. An ease belongs to the key that starts a stretch, so
    // "step" holds 0 until time 1.
    struct Case {
        const char* animation;
        bool loop;
        float time, rotation;
        Vector2 position;
    };
    const Case cases[] = {
        {"wave", true, 0.25f, 22.5f, {0.5f, 0.25f}},  // between the first two keys
        {"wave", true, 1.5f, 45, {0.5f, 0.5f}},       // between the last two
        {"wave", true, 2.25f, 22.5f, {0.5f, 0.25f}},  // wrapped past the end
        {"wave", false, 7, 0, {0.5f, 0}},             // the same, played once: the last key
        {"once", false, 0.5f, 20, {0.5f, 0}},         // duration from the last key
        {"once", false, 5, 40, {0.5f, 0}},
        {"eases", false, 0.9f, 0, {0.5f, 0}},                    // step holds
        {"eases", false, 1.25f, 10 + 10 * 0.15625f, {0.5f, 0}},  // smooth: 3u^2 - 2u^3 at u = 1/4
        {"eases", true, 2.25f, 0, {0.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.animation) + " at " + std::to_string(c.time));
        // The loop argument decides how the end is treated: "wave" is played both ways here, and
        // without looping it stays on its last key at time 7.
        s.PlayAnimation(c.animation, c.loop);
        const SkeletonPose pose = s.PoseAt(c.time);
        const PartPose& arm = Part(pose, *data, "arm");
        EXPECT_NEAR(arm.rotation, c.rotation, 1e-4f);
        EXPECT_NEAR(arm.position.x, c.position.x, 1e-5f);
        EXPECT_NEAR(arm.position.y, c.position.y, 1e-5f);
        // Sampling the component at that time gives the same pose.
        s.SetAnimationTime(c.time);
        EXPECT_NEAR(Part(s.pose(), *data, "arm").rotation, c.rotation, 1e-4f);
    }
}

TEST(SkeletonTest, AdvancesOnGameTimeUntilAOnceAnimationCompletesAndCopiesShareTheData) {
    Scene scene;
    auto data = SkeletonData::Parse(kArm, "arm");
    SkeletonAnimation& s = AddSkeleton(scene, data);
    s.PlayAnimation("once", false);
    s.timeScale = 2;
    scene.Run(15);  // 0.25 s of game time, 0.5 s of animation
    EXPECT_NEAR(s.animationTime(), 0.5f, 1e-3f);
    EXPECT_FALSE(s.IsComplete());

    // The copy takes over the running state, not just the settings, and shares the same data
    // object: the pointers are equal.
    SkeletonAnimation& copy = scene.Instantiate(s);
    EXPECT_EQ(copy.skeletonData(), data);
    EXPECT_EQ(copy.AnimationName(), "once");
    EXPECT_NEAR(copy.animationTime(), 0.5f, 1e-3f);

    s.SetEnabled(false);  // a disabled skeleton stands still
    scene.Run(60);
    EXPECT_NEAR(s.animationTime(), 0.5f, 1e-3f);
    // The copy needed 0.5 more to reach the end at 1 and had a full second, while s was disabled;
    // so the two advance independently.
    EXPECT_TRUE(copy.IsComplete());
    EXPECT_NEAR(Part(copy.pose(), *data, "arm").rotation, 40, 1e-4f);

    copy.PlayAnimation("wave", true);  // restarts from 0 and never completes
    EXPECT_EQ(copy.animationTime(), 0);
    scene.Run(120);
    EXPECT_FALSE(copy.IsComplete());
}

TEST(SkeletonTest, AChildFollowsItsParentsMotionAndTheObjectsTransform) {
    Scene scene;
    auto data = SkeletonData::Parse(kArm, "arm");
    SkeletonAnimation& s = AddSkeleton(scene, data, {3, 0, 0});
    s.PlayAnimation("wave", true);
    s.SetAnimationTime(1);  // arm turned 90 degrees, its joint at (0.5, 1)
    // The hand's rest position (1, 0) turned by 90 degrees is (0, 1); added to the joint at (0.5,
    // 1) it gives (0.5, 2). rotation is relative to the parent, while origin() and angle() include
    // it, so the parent has to be computed first although the file lists it second.
    const PartPose& hand = Part(s.pose(), *data, "hand");
    EXPECT_NEAR(hand.rotation, 0, 1e-5f);  // its own angle is still its rest angle
    EXPECT_NEAR(hand.origin().x, 0.5f, 1e-5f);
    EXPECT_NEAR(hand.origin().y, 2, 1e-5f);
    EXPECT_NEAR(hand.angle(), 90, 1e-4f);

    s.transform().localScale = {2, 2, 1};
    s.flipX = true;
    // (0.5, 2) is mirrored to (-0.5, 2), doubled to (-1, 4) and then moved by the object's (3, 0),
    // which gives (2, 4).
    const auto world = s.PartWorld("hand");
    ASSERT_TRUE(world);
    EXPECT_NEAR(world->position.x, 3 - 1, 1e-4f);
    EXPECT_NEAR(world->position.y, 4, 1e-4f);
    EXPECT_FALSE(s.PartWorld("tail"));
}

TEST(SkeletonTest, AnUnknownAnimationOrSkinLogsOnceAndKeepsWhatPlays) {
    Scene scene;
    auto data = SkeletonData::Parse(kArm, "arm.json");
    SkeletonAnimation& s = AddSkeleton(scene, data);
    SkeletonAnimation& other = AddSkeleton(scene, data);
    s.PlayAnimation("wave", true);
    s.SetAnimationTime(0.5f);
    LogCapture log;
    s.PlayAnimation("dance", false);
    // Neither failed call may touch the state: the name, the time of 0.5 and the loop flag stay,
    // even though the first call asked for no looping.
    s.PlayAnimation("dance", true);
    other.PlayAnimation("dance", true);  // the same skeleton: already told
    // What has been reported is remembered for the shared data and not for each component, so
    // three requests from two components make one line, which names both the animation and the
    // file.
    EXPECT_EQ(log.Count("dance"), 1);
    EXPECT_EQ(log.Count("arm.json"), 1);
    EXPECT_EQ(s.AnimationName(), "wave");
    EXPECT_TRUE(s.loop);
    EXPECT_NEAR(s.animationTime(), 0.5f, 1e-6f);
    EXPECT_NEAR(Part(s.pose(), *data, "arm").rotation, 45, 1e-4f);

    EXPECT_FALSE(s.SetSkin("gold"));
    EXPECT_FALSE(other.SetSkin("gold"));
    EXPECT_EQ(log.Count("gold"), 1);
    EXPECT_EQ(s.skinName(), "default");

    // Setting the name that plays carries on; another name starts it with the loop flag.
    s.SetAnimationName("wave");
    EXPECT_NEAR(s.animationTime(), 0.5f, 1e-6f);
    s.SetAnimationName("once");
    EXPECT_EQ(s.AnimationName(), "once");
    EXPECT_EQ(s.animationTime(), 0);

    // Asked for before the data came: applied when it comes, or told once if it is not there.
    GameObject& o = scene.CreateObject("later");
    auto& later = o.AddComponent<SkeletonAnimation>();
    // Without data a name cannot be checked, so the request is kept with its loop flag and tried
    // when data arrives.
    later.PlayAnimation("once", false);
    later.SetSkeletonData(data);
    EXPECT_EQ(later.AnimationName(), "once");
    EXPECT_FALSE(later.loop);
    later.PlayAnimation("", true);
    EXPECT_TRUE(later.IsComplete());  // nothing plays: the rest pose
    later.SetSkeletonData(nullptr);
    later.PlayAnimation("swim", true);
    later.SetSkeletonData(data);
    EXPECT_EQ(log.Count("swim"), 1);
    EXPECT_EQ(later.AnimationName(), "");
}

TEST(SkeletonTest, BrokenFilesGiveAnEmptySkeletonAndNameTheField) {
    // field is text that has to appear in the log: either the path to the offending value, with
    // array indices, or a short reason where no single value is to blame.
    struct Case {
        const char* json;
        const char* field;
    };
    const Case cases[] = {
        {"{ \"parts\": [", "not valid JSON"},
        {R"({ "parts": [] })", "parts"},
        {R"({ "parts": [ { "art": "x.svg" } ] })", "parts[0].name"},
        {R"({ "parts": [ { "name": "a", "rotation": "ten" } ] })", "parts[0].rotation"},
        {R"({ "parts": [ { "name": "a" }, { "name": "a" } ] })", "parts[1].name"},
        {R"({ "parts": [ { "name": "a", "parent": "b" } ] })", "parts[0].parent"},
        {R"({ "parts": [ { "name": "a", "parent": "b" }, { "name": "b", "parent": "a" } ] })", "parent cycle"},
        {R"({ "parts": [ { "name": "a" } ], "defaultSkin": "gold" })", "defaultSkin"},
        {R"({ "parts": [ { "name": "a" } ], "skins": { "red": { "b": "x.svg" } } })", "skins.red.b"},
        {R"({ "parts": [ { "name": "a" } ], "animations": { "m": { "tracks": { "b": [] } } } })", "tracks.b"},
        {R"({ "parts": [ { "name": "a" } ], "animations": { "m": { "tracks": { "a": [
            { "time": 1, "rotation": 1 }, { "time": 0.5, "rotation": 2 } ] } } } })",
         "tracks.a[1].time"},
        {R"({ "parts": [ { "name": "a" } ], "animations": { "m": { "tracks": { "a": [
            { "time": 0, "rotation": 1, "ease": "bouncy" } ] } } } })",
         "tracks.a[0].ease"},
        {R"({ "parts": [ { "name": "a" } ], "animations": { "m": { "tracks": { "a": [
            { "time": 0, "tint": "#12345" } ] } } } })",
         "tracks.a[0].tint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        auto data = SkeletonData::Parse(c.json, "broken.json");
        EXPECT_FALSE(data->valid());
        // One bad value rejects the whole file: parts is empty even when only an animation or a
        // skin was wrong.
        EXPECT_TRUE(data->parts().empty());
        EXPECT_GE(log.Count("broken.json"), 1);
        EXPECT_GE(log.Count(c.field), 1) << (log.lines.empty() ? "no log" : log.lines.front());
    }
    // A typo'd field is only a warning.
    LogCapture log;
    auto data = SkeletonData::Parse(R"({ "parts": [ { "name": "a", "positon": [1, 0] } ] })", "typo.json");
    EXPECT_TRUE(data->valid());
    EXPECT_EQ(log.Count("parts[0].positon"), 1);
}

// Points relative content paths at the source tree for the length of a test. The old directory is
// saved before it is replaced, and TearDown works backwards: the skeleton cache goes first, so
// nothing loaded from this directory reaches later tests, then the directory is restored, and the
// base class goes last.
class SkeletonRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        previousDir_ = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    }
    void TearDown() override {
        SkeletonData::ClearCache();
        Resources::SetDataDirectory(previousDir_);
        RenderTest::TearDown();
    }
    std::string previousDir_;
};

TEST_F(SkeletonRenderTest, BrokenOrMissingSkeletonDrawsNothingAndIsReadOnce) {
    LogCapture log;
    auto missing = SkeletonData::Load("content/skeletons/no_such_chicken.json");
    EXPECT_FALSE(missing->valid());
    EXPECT_EQ(log.Count("no_such_chicken.json"), 1);
    // The failure itself is cached: the same pointer comes back, so a missing file is neither read
    // nor reported again.
    EXPECT_EQ(SkeletonData::Load("content/skeletons/no_such_chicken.json"), missing);  // cached: told once
    EXPECT_EQ(log.Count("no_such_chicken.json"), 1);

    SkeletonAnimation& a = AddSkeleton(scene, missing);
    SkeletonAnimation& b = AddSkeleton(scene, SkeletonData::Parse("[1, 2]", "list.json"));
    for (SkeletonAnimation* s : {&a, &b}) {
        // Playing, changing the skin and rebuilding have to be harmless on empty data; the bounds
        // stay an empty rectangle.
        s->PlayAnimation("animation", true);
        s->SetSkin("red");
        s->Rebuild();
        EXPECT_EQ(s->bounds(), Rect{});
    }
    scene.Run(3);
    const FrameImage img = Draw();
    for (int y = 0; y < img.height; y += 40) {
        for (int x = 0; x < img.width; x += 40) ASSERT_TRUE(Near(img.At(x, y), kBackground)) << x << ", " << y;
    }
}

TEST_F(SkeletonRenderTest, TheChickenIsDrawnAroundItsObjectAboutOneUnitWide) {
    LogCapture log;
    GameObject& o = scene.CreateObject("chicken");
    o.transform().localPosition = {1, 2, 0};
    auto& chicken = o.AddComponent<SkeletonAnimation>("content/skeletons/chicken.json");
    scene.Awaken(o);
    // front() is only evaluated when the check fails, and then the list has at least one line.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    ASSERT_TRUE(chicken.skeletonData()->valid());
    EXPECT_EQ(chicken.skinName(), "white");
    for (const char* name : {"animation", "hit", "die"}) EXPECT_GE(chicken.skeletonData()->FindAnimation(name), 0);

    // The rest pose: 180 x 182 art pixels at 180 per unit.
    const Rect box = chicken.bounds();
    EXPECT_NEAR(box.width, 1.0f, 0.01f);
    EXPECT_NEAR(box.height, 1.01f, 0.01f);
    const FrameImage img = Draw();
    // The body, the head above it and the left wing are drawn; around the chicken, background.
    for (Vector2 p : {Vector2{1, 2}, Vector2{1, 2.25f}, Vector2{0.65f, 2.1f}}) {
        const auto [x, y] = Pixel(p.x, p.y);
        // A negated check gets stricter with a larger tolerance: the colour has to differ from the
        // background by more than 0.1.
        EXPECT_FALSE(Near(img.At(x, y), kBackground, 0.1f)) << p.x << ", " << p.y;
    }
    for (Vector2 p : {Vector2{1, 2.75f}, Vector2{1, 1.3f}, Vector2{0.3f, 2}, Vector2{1.7f, 2}}) {
        const auto [x, y] = Pixel(p.x, p.y);
        EXPECT_TRUE(Near(img.At(x, y), kBackground)) << p.x << ", " << p.y;
    }
    // Fully faded at the end of "die".
    chicken.PlayAnimation("die", false);
    // Time 10 is past the end of "die"; played once, it holds its last key, where nothing visible
    // is left.
    chicken.SetAnimationTime(10);
    const FrameImage gone = Draw();
    const auto [cx, cy] = Pixel(1, 2);
    EXPECT_TRUE(Near(gone.At(cx, cy), kBackground));
}

TEST_F(SkeletonRenderTest, ASkinSwapChangesTheArtButNotThePose) {
    GameObject& o = scene.CreateObject("chicken");
    auto& chicken = o.AddComponent<SkeletonAnimation>("content/skeletons/chicken.json");
    scene.Awaken(o);
    chicken.PlayAnimation("animation", true);
    chicken.SetAnimationTime(0.2f);
    // A copy by value, so it still holds the old pose after the skin has changed.
    const SkeletonPose before = chicken.pose();
    const Rect box = chicken.bounds();
    // The body's side, beside the belly patch: white in the white skin.
    const auto [x, y] = Pixel(-0.18f, -0.05f);
    const Color white = Draw().At(x, y);
    // Green tells the two skins apart: white is high in all channels, red is high only in the red
    // one.
    EXPECT_GT(white.g, 0.8f);

    ASSERT_TRUE(chicken.SetSkin("red"));
    const Color red = Draw().At(x, y);
    EXPECT_GT(red.r, 0.7f);
    EXPECT_LT(red.g, 0.6f);
    EXPECT_EQ(chicken.bounds(), box);
    EXPECT_EQ(chicken.animationTime(), 0.2f);
    const SkeletonPose after = chicken.pose();
    ASSERT_EQ(after.parts.size(), before.parts.size());
    // Compared exactly, as no time passes between the two poses and the same inputs have to give
    // the same numbers.
    for (std::size_t i = 0; i < after.parts.size(); ++i) {
        EXPECT_EQ(after.parts[i].matrix.tx, before.parts[i].matrix.tx);
        EXPECT_EQ(after.parts[i].matrix.ty, before.parts[i].matrix.ty);
        EXPECT_EQ(after.parts[i].matrix.a, before.parts[i].matrix.a);
    }
    // Rebuild keeps the skin and restarts the animation.
    chicken.Rebuild();
    EXPECT_EQ(chicken.skinName(), "red");
    EXPECT_EQ(chicken.animationTime(), 0);
    EXPECT_EQ(chicken.AnimationName(), "animation");
}
