/*
 * Drives tweens through a real scene, tick by tick, and checks the values they write, the
 * callbacks they fire and what their handles report. The fixture gives every test its own scene
 * with one object, "ship", and captures the log. A test starts tweens through Tweens, advances the
 * scene with RunFor or scene.Run, then reads the transform, the widget or the counters its
 * callbacks raise. Nothing moves between ticks unless a handle or target is completed by hand, so
 * the order of creating, ticking and checking is part of each test. Callbacks capture locals by
 * reference, so those locals must outlive the ticks that can still call them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/CatmullRom.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/tween/Tweens.hpp"
#include "support/LogCapture.hpp"

namespace {

// Length of one tick in seconds, the same 60 per second that RunFor counts with.
constexpr float kTick = 1.0f / 60;

// A widget stand-in: an opacity and an anchored position on a component.
class FakeWidget : public Cloneable<FakeWidget>, public AlphaTarget, public AnchoredTarget {
public:
    float alpha = 1;
    Vector2 anchored;
    float GetAlpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    Vector2 GetAnchoredPosition() const override { return anchored; }
    void SetAnchoredPosition(Vector2 p) override { anchored = p; }
    // Ties a widget's tweens to its object: a tween targets the widget itself, yet Tweens::Kill on
    // the object finds it and destroying the object ends it.
    GameObject& tweenOwner() override { return gameObject(); }
};

// RunFor adds a half before cutting to an integer, so a float product just under a whole number
// keeps its tick: 0.05 s gives 3 ticks, not 2. Times that are not whole ticks go to the nearest
// one.
class TweenTest : public ::testing::Test {
protected:
    // Ticks for `seconds` of real time at 60 ticks per second.
    void RunFor(float seconds) { scene.Run(static_cast<int>(seconds * 60 + 0.5f)); }

    // Members are initialised in the order they are declared, so the scene must stay above the
    // object made in it, the object above its transform, and the log above the reference to its
    // lines.
    Scene scene;
    GameObject& object = scene.CreateAwakeObject("ship");
    Transform& t = object.transform();
    support::LogCapture log;
    std::vector<std::string>& logged = log.lines;
};

// Out-quad at half time gives 1 - (1 - 0.5)² = 0.75, so a move from 0 to 10 stands at 7.5. The end
// is compared exactly because the last tick must write the end value itself, not the result of
// summed steps.
TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
    Tween h = Tweens::MoveX(t, 10, 1);
    RunFor(0.5f);
    EXPECT_NEAR(t.position().x, 7.5f, 0.01f);  // out-quad at half time
    RunFor(0.5f);
    EXPECT_EQ(t.position().x, 10.0f);
    EXPECT_FALSE(h.IsActive());

    // OutBack passes the end value on the way and lands on it.
    float highest = 0;
    // The move covers 10 units, from 10 to 20, so a peak above 21 means it overshot by more than a
    // tenth of the way. OnUpdate reads the position after the tick's value has been written.
    Tweens::MoveX(t, 20, 0.5f).SetEase(Ease::OutBack, 4.0f).OnUpdate([&] {
        highest = std::max(highest, t.position().x);
    });
    RunFor(0.5f);
    EXPECT_GT(highest, 21.0f);
    EXPECT_EQ(t.position().x, 20.0f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsReadWhenTheTweenBegins) {
    Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f);
    RunFor(0.25f);
    t.localPosition.x = 4;  // moved during the delay: the tween starts from here
    RunFor(0.25f);
    EXPECT_EQ(t.localPosition.x, 4.0f);
    // Half of the 1 s move from the new start: 4 + (10 - 4) / 2 = 7. Had the start been read at
    // creation, this would be 5.
    RunFor(0.5f);
    EXPECT_NEAR(t.localPosition.x, 7.0f, 0.01f);
    RunFor(0.5f);
    EXPECT_EQ(t.localPosition.x, 10.0f);
}

// The duration is that of one loop: two yoyo loops of 0.5 s take 1 s in all. OnStepComplete fires
// at the end of each loop, OnComplete once after the last.
TEST_F(TweenTest, YoyoComesBackToTheStartAndRestartJumpsBack) {
    int steps = 0, completes = 0;
    Tweens::LocalMoveY(t, 2, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(t.localPosition.y, 2.0f);
    // A quarter second into the way back from 2 to 0, which is half of that loop.
    RunFor(0.25f);
    EXPECT_NEAR(t.localPosition.y, 1.0f, 0.01f);
    RunFor(0.25f);
    EXPECT_EQ(t.localPosition.y, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);

    GameObject& other = scene.CreateAwakeObject("pulse");
    int restarts = 0;
    // No loop type is given here, so this covers the default. Three loops of 0.5 s end after 1.5
    // s, with the scale left at the end value and not back at 1.
    Tween r = Tweens::ScaleX(other.transform(), 2, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] {
        ++restarts;
    });
    RunFor(0.75f);  // half way through the second loop: started again from 1
    EXPECT_NEAR(other.transform().localScale.x, 1.5f, 0.01f);
    EXPECT_EQ(restarts, 1);
    RunFor(0.75f);
    EXPECT_EQ(restarts, 3);
    EXPECT_EQ(other.transform().localScale.x, 2.0f);
    EXPECT_FALSE(r.IsActive());
}

// A loop count of -1 has no last loop: 10 s at 0.5 s a loop gives 20 steps and the tween is still
// active. A plain Kill ends it without calling OnComplete.
TEST_F(TweenTest, ForeverLoopsRunUntilKilled) {
    int steps = 0;
    bool completed = false;
    Tween h = Tweens::Rotate(t, 90, 0.5f).SetLoops(-1, LoopType::Yoyo).OnStepComplete([&] { ++steps; }).OnComplete([&] {
        completed = true;
    });
    RunFor(10);
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(steps, 20);
    h.Kill();
    RunFor(1);
    EXPECT_EQ(steps, 20);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, UnscaledTweensRunWhileGameTimeIsFrozen) {
    GameObject& banner = scene.CreateAwakeObject("banner");
    Tween scaled = Tweens::MoveX(t, 5, 0.5f);
    Tween unscaled = Tweens::Scale(banner.transform(), 3.0f, 0.5f).SetUnscaledTime();
    // RunFor counts ticks, so the scene still ticks while game time stands still, and only the
    // unscaled tween advances.
    Time::timeScale = 0;
    RunFor(1);
    EXPECT_EQ(t.position().x, 0.0f);
    EXPECT_TRUE(scaled.IsActive());
    EXPECT_EQ(banner.transform().localScale, (Vector3{3, 3, 3}));
    EXPECT_FALSE(unscaled.IsActive());
    // The time scale is static and outlives the scene, so it has to be put back. The checks above
    // are EXPECT and not ASSERT, which lets this line run even when one of them fails.
    Time::timeScale = 1;
    RunFor(0.5f);
    EXPECT_EQ(t.position().x, 5.0f);
}

TEST_F(TweenTest, OwnTimeScaleSpeedsUpTheDelayAndTheTween) {
    Tween h = Tweens::MoveX(t, 1, 0.3f).SetDelay(0.2f).SetTimeScale(2);
    RunFor(0.2f);  // at double speed: 0.1 s of delay, then 0.1 s of the 0.15 s of play
    EXPECT_TRUE(h.IsActive());
    EXPECT_GT(t.position().x, 0.0f);
    // Three ticks at double speed are 0.1 s of the tween's own time, the last third of its 0.3 s.
    RunFor(0.05f);
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_FALSE(h.IsActive());
}

// With SetSpeedBased the third argument is a speed, not a duration. The path begins at the
// object's position, the origin here, so its length is 3 + 4 = 7, and that can't be known before
// the tween begins and reads its start.
TEST_F(TweenTest, SpeedBasedPathTakesItsLengthOverSpeed) {
    const std::vector<Vector3> points{{3, 0, 0}, {3, 4, 0}};
    Tween h = Tweens::Path(t, points, 3.5f).SetSpeedBased().SetEase(Ease::Linear);
    EXPECT_EQ(h.Duration(), 0.0f);  // known once it begins
    // One second covers 3.5 units: 3 along x to the first point, then 0.5 up towards the second.
    RunFor(1);
    EXPECT_FLOAT_EQ(h.Duration(), 2.0f);  // 7 units at 3.5 per second
    EXPECT_NEAR(t.position().x, 3.0f, 1e-4f);
    EXPECT_NEAR(t.position().y, 0.5f, 1e-3f);
    RunFor(1);
    EXPECT_EQ(t.position(), points.back());
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, CatmullRomPathRunsAtConstantSpeedThroughItsPoints) {
    // Starts at the first point (already there), as game code places objects.
    const std::vector<Vector3> points{{0, 0, 0}, {2, 2, 0}, {4, 0, 0}, {6, 2, 0}};
    // Sampled with the same 10 as the path below. With a different count the polyline would have
    // another length and the expected duration would not match.
    const float length = CatmullRom::PolylineLength(CatmullRom::Sample(points, 10));
    Tween h = Tweens::LocalPath(t, points, 2.0f, PathType::CatmullRom, 10).SetSpeedBased().SetEase(Ease::Linear);
    std::vector<Vector3> seen;
    h.OnUpdate([&] { seen.push_back(t.localPosition); });
    // One tick begins the tween so that its duration is known. It also covers the rounding in
    // RunFor, which may otherwise stop up to half a tick before the end.
    scene.Run(1);
    EXPECT_FLOAT_EQ(h.Duration(), length / 2.0f);
    RunFor(length / 2.0f);
    EXPECT_EQ(t.localPosition, points.back());
    ASSERT_GT(seen.size(), 10u);
    // Leaves out the last pair: the final tick stops at the end of the path and may cover less
    // than the full 2/60 of a unit.
    for (std::size_t i = 1; i + 1 < seen.size(); ++i) {
        EXPECT_NEAR(Vector3::Distance(seen[i - 1], seen[i]), 2.0f / 60, 2e-3f) << "tick " << i;
    }
}

// A tween can be found by its target, by the object it is tied to, or by a pointer given with
// SetTarget. Kill returns how many it ended, so the order matters: the move and the scale are gone
// before the kill by object, which then finds only the fade.
TEST_F(TweenTest, KillByTargetObjectAndPointer) {
    GameObject& other = scene.CreateAwakeObject("other");
    FakeWidget& widget = object.AddComponent<FakeWidget>();
    int completes = 0;
    Tweens::MoveX(t, 5, 1).OnComplete([&] { ++completes; });
    Tweens::Scale(t, 2.0f, 1);
    Tween fade = Tweens::Fade(widget, 0, 1);
    Tween keep = Tweens::MoveX(other.transform(), 5, 1);
    int value = 0;
    int token = 0;
    // The token's address serves as an identity and its value is not used. KillTarget finds the
    // tween by that same address.
    Tween byPointer = Tweens::Value(0.0f, 1.0f, 1, [&](float) { ++value; }).SetTarget(&token);
    RunFor(0.1f);

    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_EQ(Tweens::Kill(t), 2);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(fade.IsActive());        // the widget is its own target...
    EXPECT_EQ(Tweens::Kill(object), 1);  // ...but tied to the object
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(Tweens::KillTarget(&token), 1);
    EXPECT_FALSE(byPointer.IsActive());
    // Taken after the kill, so that any later call of the setter shows as a difference.
    const int valueCalls = value;
    RunFor(1);
    EXPECT_EQ(completes, 0);
    EXPECT_EQ(value, valueCalls);
    EXPECT_EQ(other.transform().position().x, 5.0f);
    EXPECT_FALSE(keep.IsActive());

    // Completing kill: jumps to the end and completes once.
    Tweens::MoveX(t, -3, 1).OnComplete([&] { ++completes; });
    RunFor(0.1f);
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t.position().x, -3.0f);
    EXPECT_EQ(completes, 1);
}

// Completing jumps to the end of the last loop, not of the current one. From 0 to 4, two yoyo
// loops finish back at 0 and three finish at 4, though both tweens are still in their first loop
// here.
TEST_F(TweenTest, CompleteOnAYoyoEndsWhereItsLastLoopEnds) {
    Tween even = Tweens::LocalMoveX(t, 4, 1).SetLoops(2, LoopType::Yoyo);
    GameObject& other = scene.CreateAwakeObject("other");
    Tween odd = Tweens::LocalMoveX(other.transform(), 4, 1).SetLoops(3, LoopType::Yoyo);
    RunFor(0.5f);
    even.Complete();
    odd.Complete();
    EXPECT_EQ(t.localPosition.x, 0.0f);
    EXPECT_EQ(other.transform().localPosition.x, 4.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
    GameObject& other = scene.CreateAwakeObject("other");
    int laterUpdates = 0, selfSteps = 0;
    Tween self;
    // The handle is declared first and assigned afterwards, because the callback refers to the
    // very tween this chain creates.
    self = Tweens::Rotate(t, 10, 0.1f).SetLoops(-1).OnStepComplete([&] {
        ++selfSteps;
        self.Kill();  // itself, from its own callback
        self.Kill();  // and again: a no-op
    });
    // `later` is killed by an earlier tween's callback in the same update, before its own turn.
    Tween later;
    // This tween is created before `later` and so updates before it. It completes in the sixth
    // tick (0.1 s) and its callback kills `later` before that one's sixth update, which leaves 5.
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] { later.Kill(); });
    later = Tweens::MoveX(other.transform(), 1, 1).OnUpdate([&] { ++laterUpdates; });

    // A chain: each completion starts the next move.
    int legs = 0;
    // Held in a named std::function so that the lambda can pass itself on. The first completion
    // starts a move to 1, the second a move to 2, and the third makes legs 3 and stops, so y ends
    // at 2.
    std::function<void()> next = [&] {
        if (++legs < 3) Tweens::LocalMoveY(other.transform(), legs * 1.0f, 0.1f).OnComplete(next);
    };
    Tweens::LocalMoveY(other.transform(), 0.0f, 0.1f).OnComplete(next);

    RunFor(1);
    EXPECT_EQ(selfSteps, 1);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(later.IsActive());
    EXPECT_EQ(laterUpdates, 5);  // not in the tick the value tween completed
    EXPECT_EQ(legs, 3);
    EXPECT_EQ(other.transform().localPosition.y, 2.0f);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

// The setter runs inside the tween's own step, ahead of OnUpdate and OnComplete. A kill from there
// must hold for the rest of that step, so no completion follows.
TEST_F(TweenTest, ASetterThatEndsItsOwnTweenEndsItQuietly) {
    int updates = 0, completes = 0;
    Tween h;
    h = Tweens::Value(0.0f, 1.0f, 1, [&](float v) {
            if (v > 0.1f) h.Kill();
        }).OnUpdate([&] {
              ++updates;
          }).OnComplete([&] { ++completes; });
    Tween done;
    done = Tweens::Value(0.0f, 1.0f, 1, [&](float) { done.Kill(); }).OnComplete([&] { ++completes; });
    done.Complete();  // the jump to the end kills it first: no completion
    RunFor(1);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completes, 0);
    // Compared with itself a second later, so the test depends on the updates having stopped and
    // not on the tick in which they did.
    const int updatesWhenKilled = updates;
    RunFor(1);
    EXPECT_EQ(updates, updatesWhenKilled);
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

// While OnComplete runs the tween already counts as ended. If it did not, the two calls inside the
// callback would complete it again and recurse.
TEST_F(TweenTest, CompletionFiresExactlyOnce) {
    int completes = 0;
    Tween h;
    h = Tweens::ScaleY(t, 2, 0.1f).OnComplete([&] {
        ++completes;
        h.Complete();           // completing again from inside: nothing
        Tweens::Kill(t, true);  // nor by target
    });
    RunFor(0.5f);
    h.Complete();
    h.Kill(true);
    EXPECT_EQ(completes, 1);

    // Completing from OnUpdate calls OnComplete once and nothing after it.
    int updates = 0;
    Tween k;
    // Completes in its first tick, far short of its 1 s, yet the scale must land on exactly 3. The
    // completion count carries on from the first half, hence 2.
    k = Tweens::ScaleY(t, 3, 1)
            .OnUpdate([&] {
                ++updates;
                k.Complete();
            })
            .OnComplete([&] { ++completes; });
    RunFor(0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(completes, 2);
    EXPECT_EQ(t.localScale.y, 3.0f);
}

// The body is a child of the enemy, so destroying the enemy must end the tweens of both, those on
// the body's widget and those tied to it by SetLink included.
TEST_F(TweenTest, DestroyingTheObjectKillsItsTweensWithoutCallbacks) {
    GameObject& enemy = scene.CreateAwakeObject("enemy");
    GameObject& body = scene.CreateAwakeObject("body", &enemy);
    FakeWidget& widget = body.AddComponent<FakeWidget>();
    int calls = 0;
    Tween move = Tweens::Move(enemy.transform(), {1, 1, 0}, 1).OnComplete([&] { ++calls; });
    Tween bob = Tweens::LocalMoveY(body.transform(), 1, 1).OnUpdate([&] { ++calls; });
    Tween fade = Tweens::AnchorPos(widget, {5, 5}, 1);
    Tween linked = Tweens::Value(0.0f, 1.0f, 1, [&](float) { ++calls; }).SetLink(body);
    scene.Run(1);
    // Drops the calls of the first tick. What is counted from here is one update of `bob` and one
    // setter call of `linked`; a completion of `move` would raise it above 2.
    calls = 0;
    scene.Destroy(enemy);
    scene.Run(1);  // the object goes at the end of this tick
    for (const Tween& h : {move, bob, fade, linked}) EXPECT_FALSE(h.IsActive());
    RunFor(2);
    EXPECT_EQ(calls, 2);  // the tick of the destroy still updated bob and linked
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

// Starts a tween on its own object while that object is being destroyed.
class TweensOnDestroy : public Cloneable<TweensOnDestroy> {
public:
    // Must be set before the object is destroyed, because OnDestroy writes through it.
    Tween* out = nullptr;
    void OnDestroy() override { *out = Tweens::Scale(transform(), 0.0f, 1); }
};

TEST_F(TweenTest, ATweenOnAnObjectBeingDestroyedIsRefused) {
    GameObject& doomed = scene.CreateAwakeObject("doomed");
    // An active handle to begin with, so that finding it inactive later proves OnDestroy replaced
    // it with a refused one. The move it pointed to runs on, which is the one tween still counted.
    Tween made = Tweens::MoveX(t, 1, 1);  // something valid in the slot first
    doomed.AddComponent<TweensOnDestroy>().out = &made;
    scene.Destroy(doomed);
    scene.Run(1);
    EXPECT_FALSE(made.IsActive());
    EXPECT_EQ(scene.tweens().ActiveCount(), 1);  // only the move of `ship`
    ASSERT_FALSE(logged.empty());
    EXPECT_NE(logged.back().find("'doomed' is destroyed"), std::string::npos);
}

// Deactivating an object, unlike destroying it, neither pauses nor ends its tweens.
TEST_F(TweenTest, InactiveObjectsKeepTweening) {
    Tween h = Tweens::MoveX(t, 2, 0.5f);
    object.SetActive(false);
    RunFor(0.5f);
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_FALSE(h.IsActive());
}

// The first tween has ended before the second starts, so its place can be used again. A stale
// handle must see that it is out of date, or the Kill and Pause through it would hit the second
// tween.
TEST_F(TweenTest, OldHandlesNeverReachANewTweenInTheirSlot) {
    Tween first = Tweens::MoveX(t, 1, 0.1f);
    RunFor(0.2f);
    Tween second = Tweens::MoveX(t, 2, 1);
    first.Kill();
    first.Pause();
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first == second);

    second.Pause();
    RunFor(0.5f);
    // No tick ran between creating the second tween and pausing it, so x is still where the first
    // one ended.
    EXPECT_EQ(t.position().x, 1.0f);
    EXPECT_FALSE(second.IsPlaying());
    second.Play();
    RunFor(1);
    EXPECT_EQ(t.position().x, 2.0f);
    EXPECT_FALSE(Tween{}.IsActive());
}

// Each axis tween must write its own axis and leave the others as they are. At 0.3 s the x tween
// is at the end of its first loop, while the y tween has played 0.1 s of its 0.3 s.
TEST_F(TweenTest, AxisTweensOfOneTransformCombine) {
    Tweens::ScaleX(t, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ScaleY(t, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo).SetDelay(0.2f);
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(t.localScale.x, 1.1f);
    EXPECT_GT(t.localScale.y, 1.0f);
    EXPECT_LT(t.localScale.y, 1.1f);
    EXPECT_EQ(t.localScale.z, 1.0f);
}

TEST_F(TweenTest, RotateTakesTheAngleLiterallyAndRelativeAndFromWork) {
    // Ten full turns backwards. The angle is neither wrapped nor taken the shortest way round,
    // either of which would leave nothing to turn.
    Tweens::Rotate(t, -3600.0f, 5).SetEase(Ease::OutSine);
    RunFor(5);
    EXPECT_EQ(t.localEulerAngles.z, -3600.0f);

    GameObject& other = scene.CreateAwakeObject("other");
    other.transform().localPosition = {1, 1, 0};
    // Relative adds the given value to the start: (1, 1, 0) + (2, 0, 0) = (3, 1, 0).
    Tweens::LocalMove(other.transform(), {2, 0, 0}, 0.5f).SetRelative();
    RunFor(0.5f);
    EXPECT_EQ(other.transform().localPosition, (Vector3{3, 1, 0}));

    FakeWidget& widget = object.AddComponent<FakeWidget>();
    widget.alpha = 1;
    Tweens::Fade(widget, 0, 0.5f).From().SetEase(Ease::Linear);
    scene.Run(1);
    EXPECT_NEAR(widget.alpha, 1.0f / 30, 1e-4f);  // from 0 toward the value it had
    RunFor(0.5f);
    EXPECT_EQ(widget.alpha, 1.0f);
}

// The recording runs twice, each time in a fresh scene, and both must match exactly, so the shake
// may not depend on anything that differs between runs.
TEST_F(TweenTest, ShakeAndPunchReturnToTheRestValueAndRepeatRunToRun) {
    auto record = [](std::vector<Vector3>& out) {
        Scene s;
        GameObject& bg = s.CreateAwakeObject("bg");
        Tweens::ShakeScale(bg.transform(), 2, 0.1f, 10, 0, true).SetDelay(0.3f);
        Tweens::PunchPosition(bg.transform(), {0, 0.5f, 0}, 0.5f);
        // 150 ticks are 2.5 s, long enough for both tweens to end, the shake's delay included,
        // before the rest values are checked.
        for (int i = 0; i < 150; ++i) {
            s.Tick(kTick);
            out.push_back(bg.transform().localScale);
            out.push_back(bg.transform().localPosition);
        }
        EXPECT_EQ(bg.transform().localScale, Vector3::one());
        EXPECT_EQ(bg.transform().localPosition, Vector3::zero());
        EXPECT_EQ(s.tweens().ActiveCount(), 0);
    };
    std::vector<Vector3> a, b;
    record(a);
    record(b);
    EXPECT_EQ(a, b);
    bool shook = false;
    // Scale and position alternate in the recording, so a step of 2 looks at the scales alone.
    // Without this check a shake that did nothing would pass as well.
    for (std::size_t i = 0; i < a.size(); i += 2) shook = shook || a[i] != Vector3::one();
    EXPECT_TRUE(shook);
}

TEST_F(TweenTest, ValueTweensHandTheirValueToTheSetter) {
    Color seen;
    Vector2 v2;
    Tweens::Value(Color::clear(), Color::white(), 0.5f, [&](Color c) { seen = c; }).SetEase(Ease::Linear);
    Tweens::Value(Vector2{0, 0}, Vector2{4, 8}, 1, [&](Vector2 v) { v2 = v; }).SetEase(Ease::Linear);
    // Half of the 0.5 s colour tween, but a quarter of the 1 s vector tween: 8 / 4 = 2.
    RunFor(0.25f);
    EXPECT_NEAR(seen.a, 0.5f, 1e-3f);
    EXPECT_NEAR(v2.y, 2.0f, 1e-3f);
    RunFor(1);
    EXPECT_EQ(seen, Color::white());
    EXPECT_EQ(v2, (Vector2{4, 8}));
}

TEST_F(TweenTest, BadInputIsLoggedAndTheGameGoesOn) {
    GameObject& other = scene.CreateAwakeObject("other");
    Tween h = Tweens::MoveX(t, 3, -1);
    // Length over speed would divide by zero here. The tween logs it and ends at the path's last
    // point in its first tick.
    Tween speed = Tweens::Path(t, {{1, 0, 0}}, 0).SetSpeedBased();
    h.SetTimeScale(-2).SetDelay(-1).SetLink(other);  // a Transform tween stays tied to its own object
    scene.Run(1);
    EXPECT_EQ(t.position().x, 1.0f);  // both ended in the first tick; the path came second
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(speed.IsActive());
    // Searches all captured lines and not just the last, since several messages are logged one
    // after another.
    auto saw = [this](std::string_view text) {
        return std::any_of(logged.begin(), logged.end(),
                           [text](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(saw("MoveX on 'ship': duration -1 is not valid"));
    EXPECT_TRUE(saw("time scale -2 is not valid"));
    EXPECT_TRUE(saw("delay -1 is not valid"));
    EXPECT_TRUE(saw("SetLink('other') ignored"));
    EXPECT_TRUE(saw("speed-based with speed 0"));
}

// Two thousand tweens pass through while only a few are alive at once. The two-loop scale outlasts
// its first tick, so old and new tweens overlap, and the pool must still not grow.
TEST_F(TweenTest, ThePoolIsReusedInSteadyState) {
    for (int i = 0; i < 1000; ++i) {
        Tweens::MoveX(t, static_cast<float>(i), 0.0f);
        Tweens::Scale(t, 1.0f, kTick).SetLoops(2, LoopType::Yoyo);
        scene.Run(1);
    }
    EXPECT_EQ(scene.tweens().PoolSize(), 64u);
}

TEST_F(TweenTest, PathTweensBorrowTheReservedPathRoomsAndGiveThemBack) {
    TweenManager& tweens = scene.tweens();
    // The second argument is the number of path rooms set aside, as the next check shows.
    tweens.Reserve(64, 2, 24, 256);
    EXPECT_EQ(tweens.sparePathRooms(), 2u);
    Tweens::MoveX(t, 1, 0.5f);  // not a path: takes no room
    const std::vector<Vector3> points = {{1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    std::vector<Tween> flights;
    std::vector<Transform*> flyers;
    for (int i = 0; i < 3; ++i) {
        flyers.push_back(&scene.CreateAwakeObject("flyer").transform());
        flights.push_back(Tweens::Path(*flyers.back(), points, 0.5f, PathType::CatmullRom, 10));
    }
    EXPECT_EQ(tweens.sparePathRooms(), 0u) << "two rooms for three paths: the third makes its own";
    RunFor(1.0f);
    for (Transform* f : flyers) EXPECT_NEAR(Vector3::Distance(f->position(), points.back()), 0.0f, 1e-4f);
    for (const Tween& f : flights) EXPECT_FALSE(f.IsActive());
    EXPECT_EQ(tweens.sparePathRooms(), 2u) << "the rooms are back, the third path's own storage is not one";
    // A record that already has room enough keeps its own; a longer path borrows again.
    Tweens::Path(t, points, 0.5f);
    EXPECT_EQ(tweens.sparePathRooms(), 2u);
    // Six points where the earlier paths had three. No tick follows, so the borrowed room is still
    // out when it is counted.
    Tweens::Path(*flyers[0], {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, 0.5f);
    EXPECT_EQ(tweens.sparePathRooms(), 1u);
}

}  // namespace
