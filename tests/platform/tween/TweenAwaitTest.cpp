/*
 * Runs coroutine tasks that co_await tweens and checks when they resume, in what order, and what
 * happens when tween or task ends early. Sequencer holds the tasks and logs their steps by tick;
 * the fixture puts two of them in one scene, so a task and its callback twin, or two waiters on
 * one tween, advance together. A test hands its tween over through `awaited`, which must be set
 * before StartCoroutine, because that call runs the body up to its first suspension. The checks
 * then read the logs, the destroyed counter and the scene's task and tween counts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

// One line per event, stamped with the tick it happened in.
struct Event {
    std::string what;
    std::int64_t tick;
    // Compares the tick as well as the text, so equal logs mean equal timing and not just equal
    // order.
    bool operator==(const Event&) const = default;
};

// Counts destroyed locals, to see that a stopped task's frame is gone.
struct Guard {
    // Points outside the coroutine frame, so the count can still be read once the frame is gone.
    int* counter;
    ~Guard() { ++*counter; }
};

class Sequencer : public Cloneable<Sequencer> {
public:
    std::vector<Event> log;
    int destroyed = 0;
    // The test keeps using this handle to kill, complete or query the very tween a task is waiting
    // for.
    Tween awaited;

    // Stamps are taken at the moment of the call, so a callback and a task that run in the same
    // tick get equal numbers.
    void Note(std::string what) { log.push_back({std::move(what), Time::frameCount}); }

    // Two moves one after the other, written as a task.
    Task TwoMoves() {
        co_await Tweens::MoveX(transform(), 3, 0.3f).SetEase(Ease::Linear);
        Note("first");
        // Created on resumption, within the tick that ended the first move, so no idle tick slips
        // in between the two.
        co_await Tweens::MoveY(transform(), 2, 0.2f).SetEase(Ease::OutBack);
        Note("second");
    }
    // The same two moves as an OnComplete chain.
    void TwoMovesByCallbacks() {
        // The second tween is made inside the first one's OnComplete, which gives the reference
        // timing for TwoMoves(). The lambdas hold a bare `this`, so the component must live as
        // long as they can be called.
        Tweens::MoveX(transform(), 3, 0.3f).SetEase(Ease::Linear).OnComplete([this] {
            Note("first");
            Tweens::MoveY(transform(), 2, 0.2f).SetEase(Ease::OutBack).OnComplete([this] { Note("second"); });
        });
    }

    // Awaits `awaited` (set by the test), keeping a guard on the frame.
    Task AwaitsTheTween() {
        // Lives in the coroutine frame: its destructor runs when the body finishes and also when
        // the task is stopped while suspended below.
        Guard g{&destroyed};
        co_await awaited;
        Note("resumed");
    }
    // Notes what the await answered: whether the tween ran to its end.
    Task TellsHowItEnded() {
        // True after a natural end or Complete(). False after Kill(), and also when the tween was
        // already over or the handle empty as the await began.
        const bool ranToItsEnd = co_await awaited;
        Note(ranToItsEnd ? "ended" : "killed");
    }
    Task AwaitsTheTweenThenWaits() {
        co_await awaited;
        Note("resumed");
        co_await NextFrame();
        Note("next");
    }
    Task Child() {
        co_await Tweens::ScaleX(transform(), 2, 0.25f);
        Note("child");
    }
    Task Parent() {
        // Waits for a task, not a tween, so the tween's end has to travel through Child() before
        // Parent() goes on.
        co_await Child();
        Note("parent");
    }
    Task Unscaled() {
        co_await Tweens::Rotate(transform(), 90, 0.5f).SetUnscaledTime();
        Note("unscaled");
    }
};

class TweenAwaitTest : public ::testing::Test {
protected:
    // Must stay above `a` and `b`, whose initialisers create their objects in it.
    Scene scene;
    Sequencer& a = scene.CreateAwakeObject("a").AddComponent<Sequencer>();
    Sequencer& b = scene.CreateAwakeObject("b").AddComponent<Sequencer>();

    std::vector<std::string> Whats(const Sequencer& s) const {
        std::vector<std::string> out;
        for (const Event& e : s.log) out.push_back(e.what);
        return out;
    }
};

}  // namespace

TEST_F(TweenAwaitTest, TaskKeepsTheTimingOfTheCallbackChainItReplaces) {
    a.StartCoroutine(a.TwoMoves());
    b.TwoMovesByCallbacks();
    // The moves take 0.3 + 0.2 s, 30 ticks at 60 per second. Comparing positions in each of the 40
    // ticks would also expose a one-tick gap at the hand-over.
    for (int i = 0; i < 40; ++i) {
        scene.Run(1);
        ASSERT_EQ(a.transform().position(), b.transform().position()) << "tick " << i;
    }
    ASSERT_EQ(a.log.size(), 2u);
    EXPECT_EQ(a.log, b.log) << "each step ends in the tick its OnComplete would";
    EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

TEST_F(TweenAwaitTest, CallersOnCompleteRunsFirstThenTheTaskInTheSameTweenStep) {
    a.awaited = Tweens::MoveX(a.transform(), 1, 0.1f).OnComplete([this] { a.Note("complete"); });
    a.StartCoroutine(a.AwaitsTheTweenThenWaits());
    // 0.1 s is 6 ticks, so this stops right after the tick in which the tween ends, before
    // NextFrame() can finish.
    scene.Run(6);
    ASSERT_EQ(Whats(a), (std::vector<std::string>{"complete", "resumed"}));
    EXPECT_EQ(a.log[0].tick, a.log[1].tick);
    scene.Run(1);
    EXPECT_EQ(Whats(a), (std::vector<std::string>{"complete", "resumed", "next"}))
        << "a wait started in the tween step ends in the next tick";
}

TEST_F(TweenAwaitTest, KilledOrEndedTweenNeverLeavesTheTaskWaiting) {
    bool completed = false;
    // Five seconds is far longer than this test runs, so the tween can end only through the Kill()
    // below.
    a.awaited = Tweens::MoveX(a.transform(), 1, 5).OnComplete([&] { completed = true; });
    a.StartCoroutine(a.AwaitsTheTween());
    scene.Run(3);
    a.awaited.Kill();
    EXPECT_EQ(Whats(a), (std::vector<std::string>{"resumed"})) << "resumed by the kill itself";
    EXPECT_FALSE(completed);

    // Kill(true) completes: OnComplete, then the task.
    a.log.clear();
    a.awaited = Tweens::MoveX(a.transform(), 2, 5).OnComplete([this] { a.Note("complete"); });
    a.StartCoroutine(a.AwaitsTheTween());
    // Jumps to x = 2, calls OnComplete and resumes the task before returning; no tick is run in
    // between.
    a.awaited.Complete();
    EXPECT_EQ(Whats(a), (std::vector<std::string>{"complete", "resumed"}));
    EXPECT_EQ(a.transform().position().x, 2.0f);

    // An ended tween or a default handle does not suspend the task.
    a.log.clear();
    // `awaited` still names the tween just completed, so the body runs straight through inside
    // StartCoroutine.
    a.StartCoroutine(a.AwaitsTheTween());
    a.awaited = Tween{};
    a.StartCoroutine(a.AwaitsTheTween());
    EXPECT_EQ(Whats(a), (std::vector<std::string>{"resumed", "resumed"}));

    // The tween's target is destroyed: the tween dies, the task on another object goes on.
    a.log.clear();
    GameObject& doomed = scene.CreateAwakeObject("doomed");
    a.awaited = Tweens::MoveX(doomed.transform(), 1, 5);
    a.StartCoroutine(a.AwaitsTheTween());
    // The task belongs to `a`, the tween to `doomed`. Destruction takes effect during the next
    // tick, hence the Run(1) before the check.
    scene.Destroy(doomed);
    scene.Run(1);
    EXPECT_EQ(Whats(a), (std::vector<std::string>{"resumed"}));
    EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

TEST_F(TweenAwaitTest, StoppedTaskTakesItsTweenWithItAndIsNeverResumed) {
    bool completed = false;
    a.awaited = Tweens::MoveX(a.transform(), 1, 0.2f).OnComplete([&] { completed = true; });
    Coroutine h = a.StartCoroutine(a.AwaitsTheTween());
    scene.Run(2);
    a.StopCoroutine(h);
    EXPECT_EQ(a.destroyed, 1);
    EXPECT_FALSE(a.awaited.IsActive()) << "the tween ends with its task";
    // Well past the tween's 12 ticks, so a survivor would have completed and shown up in the
    // checks below.
    scene.Run(30);
    EXPECT_TRUE(a.log.empty());
    EXPECT_FALSE(completed) << "a tween killed with its task does not complete";

    // Deactivation stops the task the same way.
    a.awaited = Tweens::MoveX(b.transform(), 1, 0.2f);
    a.StartCoroutine(a.AwaitsTheTween());
    // The tween moves `b`, which stays active, so it is the stopped task that ends it and not its
    // own target.
    a.gameObject().SetActive(false);
    EXPECT_EQ(a.destroyed, 2);
    EXPECT_FALSE(a.awaited.IsActive());
    scene.Run(30);
    EXPECT_TRUE(a.log.empty());
    EXPECT_EQ(scene.tweens().ActiveCount(), 0);
}

TEST_F(TweenAwaitTest, NestedTaskAwaitingATweenResumesItsParentInTheSameStep) {
    a.StartCoroutine(a.Parent());
    scene.Run(20);
    ASSERT_EQ(Whats(a), (std::vector<std::string>{"child", "parent"}));
    EXPECT_EQ(a.log[0].tick, a.log[1].tick);
    EXPECT_EQ(a.log[0].tick, 15) << "0.25 s at 60 ticks per second";
}

TEST_F(TweenAwaitTest, UnscaledTweenResumesItsTaskWhileGameTimeIsFrozen) {
    Time::timeScale = 0;
    a.StartCoroutine(a.Unscaled());
    // With game time at zero a scaled tween would stand still. Ticks are still counted, so 0.5 s
    // of real time ends at tick 30.
    scene.Run(40);
    ASSERT_EQ(Whats(a), (std::vector<std::string>{"unscaled"}));
    EXPECT_EQ(a.log[0].tick, 30);
}

TEST_F(TweenAwaitTest, SecondTaskAwaitingTheSameTweenResumesInTheNextTaskStep) {
    a.awaited = b.awaited = Tweens::MoveX(a.transform(), 1, 0.1f);
    a.StartCoroutine(a.AwaitsTheTween());
    b.StartCoroutine(b.AwaitsTheTween());
    // Six ticks for the tween, plus room for the second waiter, which finds out one tick after the
    // first.
    scene.Run(10);
    ASSERT_EQ(a.log.size(), 1u);
    ASSERT_EQ(b.log.size(), 1u);
    EXPECT_EQ(b.log[0].tick, a.log[0].tick + 1);

    // Stopping the second waiter leaves the tween to the first.
    a.log.clear();
    b.log.clear();
    a.awaited = b.awaited = Tweens::MoveX(a.transform(), 2, 0.1f);
    a.StartCoroutine(a.AwaitsTheTween());
    // Stopping a lone waiter kills its tween, as the test above shows; a second waiter that leaves
    // must not do so.
    b.StopCoroutine(b.StartCoroutine(b.AwaitsTheTween()));
    EXPECT_TRUE(a.awaited.IsActive());
    scene.Run(10);
    EXPECT_EQ(Whats(a), (std::vector<std::string>{"resumed"}));
}

TEST_F(TweenAwaitTest, TheAwaitTellsATweenThatRanToItsEndFromAKilledOne) {
    using Log = std::vector<std::string>;
    a.awaited = Tweens::MoveX(a.transform(), 1, 0.1f);
    a.StartCoroutine(a.TellsHowItEnded());
    scene.Run(10);
    EXPECT_EQ(Whats(a), (Log{"ended"}));

    a.log.clear();
    a.awaited = Tweens::MoveX(a.transform(), 2, 5);
    a.StartCoroutine(a.TellsHowItEnded());
    a.awaited.Kill();
    a.awaited = Tweens::MoveX(a.transform(), 3, 5);
    a.StartCoroutine(a.TellsHowItEnded());
    a.awaited.Complete();
    a.StartCoroutine(a.TellsHowItEnded());  // already over: nothing to tell
    a.awaited = Tween{};
    a.StartCoroutine(a.TellsHowItEnded());
    // In order: the Kill(), the Complete(), the await on the tween already completed, and the
    // empty handle. The third shows that false can also mean the end came before the await.
    EXPECT_EQ(Whats(a), (Log{"killed", "ended", "killed", "killed"}));

    // A second waiter, which checks once per tick, is told the same.
    for (bool kill : {false, true}) {
        a.log.clear();
        b.log.clear();
        a.awaited = b.awaited = Tweens::MoveX(a.transform(), 1, 0.1f);
        a.StartCoroutine(a.TellsHowItEnded());
        b.StartCoroutine(b.TellsHowItEnded());
        if (kill) a.awaited.Kill();
        // After a Kill() `a` has its answer at once, but `b` gets it in a later tick, so the scene
        // must run before the logs are compared.
        scene.Run(10);
        const Log expected{kill ? "killed" : "ended"};
        EXPECT_EQ(Whats(a), expected);
        EXPECT_EQ(Whats(b), expected);
    }

    // A waiter stopped before the end leaves nothing behind for the tween to write to.
    a.log.clear();
    b.log.clear();
    a.awaited = b.awaited = Tweens::MoveX(a.transform(), 2, 0.1f);
    a.StartCoroutine(a.TellsHowItEnded());
    b.StopCoroutine(b.StartCoroutine(b.TellsHowItEnded()));
    scene.Run(10);
    EXPECT_EQ(Whats(a), (Log{"ended"}));
    EXPECT_TRUE(b.log.empty());
}

TEST_F(TweenAwaitTest, AwaitingTweensReusesFramesAndRecords) {
    // One cycle is 20 runs of a 30-tick task, with 40 ticks allowed for each, so a run is over
    // before the next one starts.
    auto cycle = [&] {
        for (int i = 0; i < 20; ++i) {
            a.StartCoroutine(a.TwoMoves());
            scene.Run(40);
        }
    };
    cycle();
    // The first cycle fills the pools. Unchanged figures after the second mean that its frames and
    // tween records came from those already allocated.
    const std::size_t frames = FramePool::HeapBlocks();
    const std::size_t records = scene.tweens().PoolSize();
    cycle();
    EXPECT_EQ(FramePool::HeapBlocks(), frames);
    EXPECT_EQ(scene.tweens().PoolSize(), records);
}
