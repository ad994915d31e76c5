/*
 * Drives a path follower through a scene frame by frame and checks where its object goes. Control
 * points are sampled into straight steps when the object awakens; a follow then walks the sample
 * indices in its type and direction, and moves the object towards the current one. Pure index and
 * geometry helpers are tested without ticking, the rest by running frames at a sixtieth of a
 * second. Expected indices and frame counts follow from the control points and speeds each test
 * picks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/DVPathMove.hpp"
#include "level/DVWaypoint.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "support/LogCapture.hpp"

namespace {
constexpr float kTick = 1.0f / 60;

class PathMoveTest : public ::testing::Test {
protected:
    Scene scene;
    // Refers into scene, so scene must be declared first.
    GameObject& object = scene.CreateObject("mover");

    // A follower authored on the object with these control points (sampled when the object is created).
    DVPathMove& Authored(std::vector<Vector3> points) {
        // The points have to be set before Awaken, which samples them. Create then returns the
        // follower already on the object instead of adding a second one, which is why callers see
        // these points in the result.
        DVPathMove& f = object.AddComponent<DVPathMove>();
        f.points = std::move(points);
        scene.Awaken(object);
        return DVPathMove::Create(object.transform());
    }
    // Counts from 1 and returns -1 when the limit runs out, so callers check for a result above 0
    // to tell a stop from a follow that never ended.
    int TicksUntilStopped(DVPathMove& f, int limit = 2000) {
        for (int i = 1; i <= limit; ++i) {
            scene.Tick(kTick);
            if (!f.isFollowing()) return i;
        }
        return -1;
    }
    Vector3 Position() const { return object.transform().position(); }
};

bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) { return (a - b).magnitude() < eps; }
}  // namespace

TEST_F(PathMoveTest, SamplesTwentyStraightStepsPerSegment) {
    DVPathMove& f = Authored({{0, 0, 0}, {2, 0, 0}, {2, 4, 0}});
    // Two segments of 20 steps plus the starting point: 2 * 20 + 1 = 41.
    ASSERT_EQ(f.linePoints.size(), 41u);
    EXPECT_EQ(f.linePoints[20], Vector3(2, 0, 0));  // the middle control point
    EXPECT_TRUE(Near(f.linePoints[1], {0.1f, 0, 0}));
    // Index 30 is 10 of 20 steps into the second segment, halfway from (2, 0) to (2, 4).
    EXPECT_TRUE(Near(f.linePoints[30], {2, 2, 0}));
    EXPECT_EQ(f.startPoint(), Vector3(0, 0, 0));
    EXPECT_EQ(f.endPoint(), Vector3(2, 4, 0));
    // Later changes to the control points do not resample.
    f.points.push_back({9, 9, 0});
    EXPECT_EQ(f.linePoints.size(), 41u);
}

TEST_F(PathMoveTest, NextIndexPerFollowType) {
    DVPathMove& f = Authored({{0, 0, 0}, {1, 0, 0}});  // 21 points, last index 20
    struct Case {
        FollowType type;
        FollowDirection dir;
        int from, next;
        FollowDirection after;
    };
    using T = FollowType;
    using D = FollowDirection;
    // An index of -1 means the follow is over. Loop wraps to the other end and keeps its
    // direction, while PingPong steps back from the end and reverses.
    const Case cases[] = {
        {T::Once, D::Forward, 5, 6, D::Forward},        {T::Once, D::Forward, 20, -1, D::Forward},
        {T::Once, D::Backward, 5, 4, D::Backward},      {T::Once, D::Backward, 0, -1, D::Backward},
        {T::Loop, D::Forward, 20, 0, D::Forward},       {T::Loop, D::Backward, 0, 20, D::Backward},
        {T::Loop, D::Forward, 3, 4, D::Forward},        {T::PingPong, D::Forward, 19, 20, D::Forward},
        {T::PingPong, D::Forward, 20, 19, D::Backward}, {T::PingPong, D::Backward, 0, 1, D::Forward},
        {T::PingPong, D::Backward, 7, 6, D::Backward},
    };
    for (const Case& c : cases) {
        f.followType = c.type;
        f.followDirection = c.dir;
        // NextIndex may itself change followDirection, so the direction is set anew for each case
        // and compared only after the call.
        EXPECT_EQ(f.NextIndex(c.from), c.next) << static_cast<int>(c.type) << " " << c.from;
        EXPECT_EQ(f.followDirection, c.after) << static_cast<int>(c.type) << " " << c.from;
    }
    // Start and end are relative to the direction: going backward, the start is the last sample.
    f.followDirection = D::Backward;
    EXPECT_EQ(f.StartIndex(), 20);
    EXPECT_EQ(f.EndIndex(), 0);
}

TEST_F(PathMoveTest, NearestSegmentAndPoint) {
    DVPathMove& f = Authored({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}});
    EXPECT_EQ(f.NearestSegment({2, -1, 0}), 0);
    // One unit from the second segment, but more than two from the first.
    EXPECT_EQ(f.NearestSegment({5, 2, 0}), 1);
    EXPECT_EQ(f.NearestSegment({2, 3, 0}), 2);
    EXPECT_EQ(f.NearestSegment({4, 0, 0}), 0);  // on the corner: equal, the earlier wins
    // Samples are 4 / 20 = 0.2 apart, so x = 2.05 lies 0.05 from point 10 and 0.15 from point 11.
    EXPECT_EQ(f.NearestPoint({2.05f, 0, 0}, 0), 10);
    EXPECT_EQ(f.NearestPoint({4, 2, 0}, 20), 30);
    // The target itself is sample 60, out of reach of a search begun at 20.
    EXPECT_EQ(f.NearestPoint({0, 4, 0}, 20), 40);  // the search stops 20 after its start
    // The projection falls before the segment's start, so it is clamped to that end.
    EXPECT_EQ(DVPathMove::ClosestPointOnSegment({0, 0, 0}, {2, 0, 0}, {-1, 1, 0}), Vector3(0, 0, 0));
    EXPECT_EQ(DVPathMove::ClosestPointOnSegment({0, 0, 0}, {2, 0, 0}, {1, 1, 0}), Vector3(1, 0, 0));
    // A segment of no length gives back its one point, whatever the position asked about.
    EXPECT_EQ(DVPathMove::ClosestPointOnSegment({1, 1, 0}, {1, 1, 0}, {5, 5, 0}), Vector3(1, 1, 0));
    // Two control points: always segment 0.
    GameObject& other = scene.CreateObject("other");
    DVPathMove& g = other.AddComponent<DVPathMove>();
    g.points = {{0, 0, 0}, {1, 0, 0}};
    scene.Awaken(other);
    EXPECT_EQ(g.NearestSegment({50, 50, 0}), 0);
}

TEST_F(PathMoveTest, OnceForwardStopsOnTheLastPoint) {
    // Sampled points half a unit apart, farther than the on-point distance.
    DVPathMove& f = Authored({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    DVWaypoint::FollowPath(object.transform(), "unused", 6, FollowType::Once, FollowDirection::Forward);
    // Started between frames, the task's first frame is the next one. Starting
    // on point 0, that frame only picks the next index; the one after moves.
    EXPECT_EQ(f.currentIndex(), 0);
    scene.Tick(kTick);
    EXPECT_EQ(f.currentIndex(), 1);
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    scene.Tick(kTick);
    // 6 units per second over 60 frames is 0.1 units per frame.
    EXPECT_TRUE(Near(Position(), {0.1f, 0, 0}));
    const int ticks = TicksUntilStopped(f);
    ASSERT_GT(ticks, 0);
    EXPECT_EQ(f.currentIndex(), 40);
    EXPECT_LT((Position() - Vector3(10, 10, 0)).sqrMagnitude(), DVPathMove::kOnPointSqr);
    // 20 units at 6 units per second, plus a frame for each point reached.
    EXPECT_GT(ticks, 190);
    // 20 units at 0.1 per frame take 200 frames, and 40 samples may cost one more each. The lower
    // bound of 190 leaves room for the frame already moved and for stopping within the on-point
    // distance.
    EXPECT_LT(ticks, 200 + 45);
}

TEST_F(PathMoveTest, LoopJumpsBackToTheStartAndPingPongTurns) {
    DVPathMove& f = Authored({{0, 0, 0}, {1, 0, 0}});
    f.Follow(60, FollowType::Loop, FollowDirection::Forward);
    bool sawLast = false, backAtStart = false;
    for (int i = 0; i < 400 && !backAtStart; ++i) {
        scene.Tick(kTick);
        if (f.currentIndex() == 20) sawLast = true;
        // Index 0 counts only after index 20 has been seen, since the follow also begins at 0.
        if (sawLast && f.currentIndex() == 0) backAtStart = true;
    }
    EXPECT_TRUE(backAtStart);
    EXPECT_TRUE(f.isFollowing());

    // Called while the loop is still running: the new follow takes over from it.
    f.Follow(60, FollowType::PingPong, FollowDirection::Forward);
    int turns = 0;
    FollowDirection last = f.followDirection;
    for (int i = 0; i < 1200; ++i) {
        scene.Tick(kTick);
        if (f.followDirection != last) ++turns;
        last = f.followDirection;
    }
    EXPECT_GE(turns, 4);
    EXPECT_TRUE(f.isFollowing());  // never ends
}

TEST_F(PathMoveTest, FollowToPointGoesBackwardToATargetBehind) {
    DVPathMove& f = Authored({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    // Samples are 0.2 apart: 20 of them lead to the corner at (4, 0), and 15 more up to y = 3.
    object.transform().SetPosition({4, 3, 0});  // on sampled point 35
    // The nearest sample to the target is point 5 at (1, 0). As 5 is below the current 35, the
    // follow has to run backward.
    DVWaypoint::FollowPathToPoint(object.transform(), "unused", {1.02f, 0.1f, 0}, 8);
    EXPECT_EQ(f.followDirection, FollowDirection::Backward);
    EXPECT_EQ(f.followType, FollowType::Once);
    EXPECT_EQ(f.currentIndex(), 35);
    ASSERT_GT(TicksUntilStopped(f), 0);
    EXPECT_LT((Position() - Vector3(1, 0, 0)).sqrMagnitude(), DVPathMove::kOnPointSqr);  // point 5, not the end
    // A follow that ran on past the target would end near x = 0.
    EXPECT_GT(Position().x, 0.6f);

    object.transform().SetPosition({0, 0, 0});
    f.FollowToPoint(8, {4, 2, 0});
    EXPECT_EQ(f.followDirection, FollowDirection::Forward);
}

TEST_F(PathMoveTest, OrientationFlagsExcludeEachOtherAndTurnTheObject) {
    DVPathMove& f = Authored({{0, 0, 0}, {-4, 0, 0}});
    f.SetLookForward(true);
    f.SetFlip(true);
    EXPECT_TRUE(f.flip());
    EXPECT_FALSE(f.lookForward());
    // Even switching smooth turning off clears flip, and the speed is stored all the same.
    f.SetSmoothLookForward(false, 3);
    EXPECT_FALSE(f.flip());
    EXPECT_FALSE(f.smoothLookForward());
    EXPECT_FLOAT_EQ(f.rotateSpeed, 3);

    object.transform().SetPosition({-0.5f, 0, 0});
    f.SetFlip(true);
    // At 2 units per second the 21 frames below cover at most 0.7 units, so the object is still
    // under way at each orientation check.
    f.Follow(2, FollowType::Once, FollowDirection::Forward);
    scene.Run(10);
    EXPECT_TRUE(Near(object.transform().right(), {-1, 0, 0}));  // moving left: faces left

    f.SetLookForward(true);
    scene.Run(10);
    // Looking forward points the up axis along the movement, where flip used the right axis.
    EXPECT_TRUE(Near(object.transform().up(), {-1, 0, 0}));

    object.transform().SetEulerAngles({0, 0, 0});
    f.SetSmoothLookForward(true, 6);  // a tenth of the way per frame at 60 ticks per second
    scene.Run(1);
    const Vector3 up = object.transform().up();
    EXPECT_LT(up.x, 0);
    // A turn completed at once would leave up at (-1, 0, 0), with y at 0.
    EXPECT_GT(up.y, 0.5f);  // only part of the way round
}

TEST_F(PathMoveTest, DurationStopsFollowingOnce) {
    DVPathMove& f = Authored({{0, 0, 0}, {100, 0, 0}});
    // The path would take 100 seconds at this speed, so only the duration can end the follow here.
    f.Follow(1, FollowType::Once, FollowDirection::Forward);
    DVWaypoint::Duration(f, 0.5f);
    // Half a second is 30 frames. Checking after 29 and after 31 keeps rounding of the summed
    // frame times out of the result.
    scene.Run(29);
    EXPECT_TRUE(f.isFollowing());
    scene.Run(2);
    EXPECT_FALSE(f.isFollowing());
    EXPECT_FALSE(f.remainingDuration().has_value());
    const Vector3 stoppedAt = Position();
    scene.Run(10);
    EXPECT_EQ(Position(), stoppedAt);
    EXPECT_EQ(DVPathMove::Find(object.transform()), &f);  // the follower stays

    int runs = 0;
    // The callback timer works with no follow running. The 30 frames are five times its 0.1
    // seconds, so a repeating timer would show.
    f.Set(0.1f, [&runs] { ++runs; });
    scene.Run(30);
    EXPECT_EQ(runs, 1);
}

TEST_F(PathMoveTest, StopTakesTheFollowerOffAndCreateBringsANewOne) {
    DVPathMove& f = Authored({{0, 0, 0}, {10, 0, 0}});
    f.Follow(5, FollowType::Once, FollowDirection::Forward);
    scene.Run(10);
    DVWaypoint::StopFollowing(object.transform());
    EXPECT_EQ(DVPathMove::Find(object.transform()), nullptr);
    EXPECT_FALSE(f.isFollowing());
    const Vector3 stoppedAt = Position();
    scene.Run(10);
    EXPECT_EQ(Position(), stoppedAt);

    // A follower added by Create has no points: following it is refused with a log line, not a crash.
    support::LogCapture log{support::LogCapture::Keep::Errors};
    const std::vector<std::string>& errors = log.lines;
    DVPathMove& fresh = DVPathMove::Create(object.transform());
    EXPECT_EQ(DVPathMove::Find(object.transform()), &fresh);
    EXPECT_TRUE(fresh.linePoints.empty());
    fresh.Follow(5, FollowType::Loop, FollowDirection::Forward);
    scene.Run(3);
    // Capture ends before the checks; the lines gathered stay readable.
    log.Stop();
    EXPECT_FALSE(fresh.isFollowing());
    // One line for three frames: the refusal is not repeated each frame.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'mover'"), std::string::npos);
}

TEST_F(PathMoveTest, ACopyMovesItselfAndNotTheOriginal) {
    DVPathMove& f = Authored({{0, 0, 0}, {10, 0, 0}});
    f.Follow(5, FollowType::Once, FollowDirection::Forward);
    GameObject& copy = scene.Instantiate(object);
    DVPathMove* g = copy.GetComponent<DVPathMove>();
    ASSERT_NE(g, nullptr);
    // The copy gets a follower of its own but not the running follow, so it must be started
    // separately.
    EXPECT_FALSE(g->isFollowing());
    g->Follow(5, FollowType::Once, FollowDirection::Backward);
    copy.transform().SetPosition({10, 0, 0});
    // At 5 units per second, 30 frames cover at most 2.5 of the 10 units, so neither follow can
    // finish. The two run in opposite directions from opposite ends, so each object has to be
    // moved by its own follower to pass.
    scene.Run(30);
    EXPECT_LT(copy.transform().position().x, 10);
    EXPECT_GT(Position().x, 0);
    EXPECT_TRUE(f.isFollowing());
}
