/*
 * Checks the maths beneath the tweens: easing curves, Catmull-Rom sampling, and shake and punch
 * offsets. The tests call the functions directly with fixed inputs and need neither scene nor
 * clock, so a failure points at a formula and not at tween scheduling. Curve ends are compared
 * exactly, because a tween has to land on its end value without a rounding error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/tween/CatmullRom.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenEffects.hpp"

namespace {

TEST(Easing, EndsAreExactAndOutsideIsClamped) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InSine, Ease::OutSine, Ease::OutBack}) {
        // Adds the ease's number to failure messages, since the curves share the checks below.
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(Easing, CurveShapesAtTheMiddle) {
    struct Case {
        Ease ease;
        float expected;
    };
    // At t = 0.5 OutQuad gives 1 - 0.5 * 0.5 = 0.75, InSine 1 - cos(45°) and OutSine sin(45°).
    // OutBack is checked by its peak in the next test.
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::OutQuad, 0.75f},
        {Ease::InSine, 1.0f - 0.70710678f},
        {Ease::OutSine, 0.70710678f},
    };
    for (const Case& c : cases) EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.expected, 1e-5f);
}

TEST(Easing, OutBackOvershootsAndGrowsWithItsParameter) {
    float peakDefault = 0, peakStrong = 0;
    // Scans the inside of the curve, because the ends are exactly 0 and 1 and cannot show the
    // overshoot.
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        peakDefault = std::max(peakDefault, Easing::Evaluate(Ease::OutBack, t));
        peakStrong = std::max(peakStrong, Easing::Evaluate(Ease::OutBack, t, 4.0f));
    }
    EXPECT_GT(peakDefault, 1.05f);  // about 10 % with the default overshoot
    EXPECT_LT(peakDefault, 1.15f);
    EXPECT_GT(peakStrong, peakDefault);
}

TEST(CatmullRom, SamplesPassThroughEveryPointWithNPerSegment) {
    const std::vector<Vector3> points{{0, 0, 0}, {2, 1, 0}, {4, 0, 0}, {6, 3, 0}};
    const std::vector<Vector3> samples = CatmullRom::Sample(points, 10);
    // Four points make 3 segments; 3 * 10 samples plus the starting point give 31, and point i
    // sits at index i * 10.
    ASSERT_EQ(samples.size(), 31u);
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_EQ(samples[i * 10], points[i]);
    // The curve is smooth: no sample jumps far from its neighbours.
    for (std::size_t i = 1; i < samples.size(); ++i) EXPECT_LT(Vector3::Distance(samples[i - 1], samples[i]), 0.5f);
    // Between points it bends off the straight line.
    EXPECT_NE(samples[5], Vector3::Lerp(points[0], points[1], 0.5f));
}

TEST(CatmullRom, DegenerateInputs) {
    const std::vector<Vector3> one{{1, 2, 0}};
    // A single point forms no segment and comes back unchanged.
    EXPECT_EQ(CatmullRom::Sample(one, 10), one);
    EXPECT_TRUE(CatmullRom::Sample({}, 10).empty());
    const std::vector<Vector3> two{{0, 0, 0}, {4, 0, 0}};
    const std::vector<Vector3> coarse = CatmullRom::Sample(two, 0);  // counts as 1 per segment
    EXPECT_EQ(coarse, two);
    // With only two points the mirrored ends make it a straight, evenly spaced line.
    const std::vector<Vector3> line = CatmullRom::Sample(two, 4);
    // One segment of 4 steps plus the starting point; 4 units over 4 steps puts the samples 1
    // apart.
    ASSERT_EQ(line.size(), 5u);
    EXPECT_NEAR(line[1].x, 1.0f, 1e-5f);
    EXPECT_NEAR(line[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(CatmullRom::PolylineLength(line), 4.0f, 1e-5f);
}

TEST(TweenEffects, ShakeStaysWithinStrengthReturnsToRestAndRepeats) {
    TweenEffects::Shake s;
    s.strength = {0.5f, 0.5f, 0};
    s.segments = TweenEffects::ShakeSegments(2.0f, 10);
    s.randomness = 90;
    s.seed = TweenEffects::Mix(7);
    EXPECT_EQ(s.segments, 20);
    float largest = 0;
    for (int i = 1; i < 200; ++i) {
        const Vector3 o = TweenEffects::ShakeOffset(s, i / 200.0f);
        largest = std::max(largest, o.magnitude());
        // The limit applies to the length of the offset. Two axes at 0.5 each could otherwise
        // reach about 0.71.
        EXPECT_LE(o.magnitude(), 0.5f + 1e-5f);
        // The same shake and time must give the same offset, so sampling may not depend on earlier
        // calls.
        EXPECT_EQ(o, TweenEffects::ShakeOffset(s, i / 200.0f));
    }
    // Keeps a shake that hardly moves from passing the upper limit above.
    EXPECT_GT(largest, 0.3f);
    EXPECT_EQ(TweenEffects::ShakeOffset(s, 0.0f), Vector3{});
    EXPECT_EQ(TweenEffects::ShakeOffset(s, 1.0f), Vector3{});

    // Fading out: the last shakes are smaller than the first ones.
    const float early = TweenEffects::ShakeOffset(s, 1.0f / 20).magnitude();
    const float late = TweenEffects::ShakeOffset(s, 19.0f / 20).magnitude();
    EXPECT_LT(late, early);

    // Another seed shakes differently.
    TweenEffects::Shake other = s;
    other.seed = TweenEffects::Mix(8);
    EXPECT_NE(TweenEffects::ShakeOffset(s, 0.25f), TweenEffects::ShakeOffset(other, 0.25f));
}

TEST(TweenEffects, PunchPeaksAtThePunchThenDiesDown) {
    const Vector3 punch{0.2f, 0.1f, 0};
    const int k = TweenEffects::PunchHalfSwings(1.0f, 10);
    EXPECT_EQ(k, 10);
    // Ten half swings share the time 0 to 1, so each lasts 0.1: 0.05 is the middle of the first,
    // at full punch, and 0.15 the middle of the second, which goes the other way.
    const Vector3 peak = TweenEffects::PunchOffset(punch, k, 1.0f, 0.05f);  // middle of the first swing
    EXPECT_NEAR(peak.x, 0.2f, 1e-5f);
    EXPECT_NEAR(peak.y, 0.1f, 1e-5f);
    EXPECT_LT(TweenEffects::PunchOffset(punch, k, 1.0f, 0.15f).x, 0.0f);  // swings past the rest value
    EXPECT_EQ(TweenEffects::PunchOffset(punch, k, 0.0f, 0.15f).x, 0.0f);  // not without elasticity
    EXPECT_EQ(TweenEffects::PunchOffset(punch, k, 1.0f, 1.0f), Vector3{});
}

}  // namespace
