/*
 * Runs coroutine tasks and delayed calls on a component, one fixed tick of 1/60 s at a time, and
 * checks when each resumes, in what order and how it ends. Scripted supplies the tasks, which
 * leave a trace in its log, and the tests read that log between ticks. Starting a task runs it to
 * its first wait at once; after that only scene ticks move it on. Game-time waits and delayed
 * calls follow Time::timeScale, real-time waits do not, and deactivating the object ends both
 * tasks and calls. The frame pool is tested through tasks and also directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/tasks/FramePool.hpp"

namespace {
// Counts how many of its locals were destroyed, to see that stopping a task ends it.
struct Guard {
    int* counter;
    ~Guard() { ++*counter; }
};

class Scripted : public Cloneable<Scripted> {
public:
    std::vector<std::string> log;
    int destroyed = 0;

    Task Waits(float seconds) {
        // Lives in the coroutine frame, so it is counted both when the body finishes and when the
        // frame is destroyed halfway.
        Guard g{&destroyed};
        log.push_back("begin");
        co_await WaitForSeconds(seconds);
        log.push_back("end");
    }
    Task Realtime(float seconds) {
        co_await WaitForSecondsRealtime(seconds);
        log.push_back("real");
    }
    Task Child() {
        co_await NextFrame();
        log.push_back("child");
    }
    Task Parent() {
        log.push_back("parent-begin");
        // The child is awaited directly, without a StartCoroutine of its own, so the parent goes
        // on once it returns.
        co_await Child();
        log.push_back("parent-end");
    }
    bool flag = false;
    Task Until() {
        // The condition captures this and reads the flag anew at each test, so a change made
        // between ticks is seen.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    // Logs its name once a tick, for ever.
    Task EachTick(std::string name) {
        for (;;) {
            co_await NextFrame();
            log.push_back(name);
        }
    }
    Task SelfDeactivate() {
        co_await NextFrame();
        gameObject().SetActive(false);
        log.push_back("after-deactivate");  // runs: a task ends at its next wait
        co_await NextFrame();
        log.push_back("never");
    }
};

class TasksTest : public ::testing::Test {
protected:
    Scene scene;
    // Its initializer uses scene, so scene has to be declared first.
    Scripted& s = scene.CreateAwakeObject("o").AddComponent<Scripted>();
    static constexpr float kTick = 1.0f / 60;

    // Returns how many ticks passed until the newest log entry is the given one, or -1 at the
    // limit. It looks only at the last entry, so the log has to be cleared before waiting for the
    // same text again.
    int TicksUntil(const std::string& entry, int limit = 10000) {
        for (int i = 1; i <= limit; ++i) {
            scene.Tick(kTick);
            // cppcheck-suppress danglingTempReference ; `s` is the scene's component, not a temporary
            if (!s.log.empty() && s.log.back() == entry) return i;
        }
        return -1;
    }
};
}  // namespace

TEST_F(TasksTest, FirstSegmentRunsSynchronously) {
    s.StartCoroutine(s.Waits(1));
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin"}));
}

TEST_F(TasksTest, GameTimeWaitStretchesWithTimeScaleAndStopsAtZero) {
    s.StartCoroutine(s.Waits(1));
    // 1 s at 1/60 s per tick is 60 ticks. At half time scale a tick brings 1/120 s of game time,
    // hence 120 below.
    EXPECT_EQ(TicksUntil("end"), 60);
    s.log.clear();
    Time::timeScale = 0.5f;
    s.StartCoroutine(s.Waits(1));
    EXPECT_EQ(TicksUntil("end"), 120);
    s.log.clear();
    Time::timeScale = 0;
    s.StartCoroutine(s.Waits(0.1f));
    // At scale 0 game time stands still, so even a 0.1 s wait is not over after 600 ticks.
    EXPECT_EQ(TicksUntil("end", 600), -1);
}

TEST_F(TasksTest, RealTimeWaitIgnoresTimeScale) {
    Time::timeScale = 0;
    s.StartCoroutine(s.Realtime(0.5f));
    EXPECT_EQ(TicksUntil("real"), 30);
}

TEST_F(TasksTest, AwaitedTaskRunsInsideAndParentContinuesAfter) {
    s.StartCoroutine(s.Parent());
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent-begin"}));
    // One tick is enough for both: the child resumes and returns, and the parent continues in the
    // same tick instead of waiting for another.
    scene.Tick(kTick);
    EXPECT_EQ(s.log, (std::vector<std::string>{"parent-begin", "child", "parent-end"}));
    EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

TEST_F(TasksTest, WaitUntilIsTestedEachTick) {
    s.StartCoroutine(s.Until());
    scene.Run(5);
    EXPECT_TRUE(s.log.empty());
    s.flag = true;
    scene.Tick(kTick);
    EXPECT_EQ(s.log, (std::vector<std::string>{"until"}));
}

TEST_F(TasksTest, StopAndDeactivationDestroyTheFrame) {
    Coroutine h = s.StartCoroutine(s.Waits(1));
    s.StopCoroutine(h);
    EXPECT_EQ(s.destroyed, 1) << "locals are destroyed when a task is stopped";
    EXPECT_FALSE(s.IsRunning(h));

    s.StartCoroutine(s.Waits(1));
    s.gameObject().SetActive(false);
    EXPECT_EQ(s.destroyed, 2);
    s.gameObject().SetActive(true);
    // 120 ticks are twice the length of the wait, so a task that had survived would have logged
    // its end by now.
    scene.Run(120);
    EXPECT_EQ(s.log, (std::vector<std::string>{"begin", "begin"})) << "a deactivated task never resumes";
}

TEST_F(TasksTest, TaskThatDeactivatesItsObjectEndsAtItsNextWait) {
    s.StartCoroutine(s.SelfDeactivate());
    scene.Run(5);
    EXPECT_EQ(s.log, (std::vector<std::string>{"after-deactivate"}));
    EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

TEST_F(TasksTest, InactiveObjectCannotStartTasks) {
    s.gameObject().SetActive(false);
    // Calling Waits only creates the task. StartCoroutine would run its first segment, but refuses
    // on an inactive object and returns an invalid handle.
    EXPECT_FALSE(s.StartCoroutine(s.Waits(1)).valid());
    EXPECT_TRUE(s.log.empty()) << "the task's body never ran";
    EXPECT_EQ(scene.tasks().RunningCount(), 0u);
}

TEST_F(TasksTest, DelayedCallsByNameRunOnGameTimeAndEndOnDeactivation) {
    int once = 0, repeats = 0;
    s.Invoke("InitAttack", 0.5f, [&] { ++once; });
    s.InvokeRepeating("Move", 0, 0.1f, [&] { ++repeats; });
    EXPECT_TRUE(s.IsInvoking("InitAttack"));
    scene.Run(30);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(s.IsInvoking("InitAttack"));
    // 30 ticks are 0.5 s, so the call is due at 0, 0.1, 0.2, 0.3 and 0.4 s. A sixth at 0.5 s may
    // or may not fall inside, depending on rounding.
    EXPECT_GE(repeats, 5);
    s.CancelInvoke("Move");
    const int atCancel = repeats;
    scene.Run(30);
    EXPECT_EQ(repeats, atCancel);

    s.Invoke("RemoveAffterSomeSecond", 0.2f, [&] { ++once; });
    // Deactivation removes the pending call instead of pausing it, so activating the object again
    // does not bring it back.
    s.gameObject().SetActive(false);
    s.gameObject().SetActive(true);
    EXPECT_FALSE(s.IsInvoking());
    scene.Run(30);
    EXPECT_EQ(once, 1);

    Time::timeScale = 0;
    s.Invoke("Later", 0.1f, [&] { ++once; });
    scene.Run(60);
    EXPECT_EQ(once, 1) << "delayed calls wait on game time";
}

TEST_F(TasksTest, FramesAreRecycled) {
    // The first rounds fill the pool. After that each stopped task returns its frame for the next
    // one, so the count of heap blocks must stand still.
    for (int i = 0; i < 10; ++i) s.StopCoroutine(s.StartCoroutine(s.Waits(1)));
    const std::size_t blocks = FramePool::HeapBlocks();
    for (int i = 0; i < 100; ++i) s.StopCoroutine(s.StartCoroutine(s.Waits(1)));
    EXPECT_EQ(FramePool::HeapBlocks(), blocks);
}

// Frames of a size no task here has, so the counts are this test's own.
TEST(FramePoolTest, ReservedFramesServeThatManyInUseAtOnce) {
    constexpr std::size_t kSize = 3000;
    FramePool::Reserve(kSize, 3);
    const std::size_t blocks = FramePool::HeapBlocks();
    std::vector<void*> frames;
    for (int i = 0; i < 3; ++i) frames.push_back(FramePool::Allocate(kSize));
    EXPECT_EQ(FramePool::HeapBlocks(), blocks) << "three reserved frames are served from the pool";
    frames.push_back(FramePool::Allocate(kSize));
    EXPECT_EQ(FramePool::HeapBlocks(), blocks + 1) << "a fourth at once comes from the heap";
    for (void* f : frames) FramePool::Free(f, kSize);
    // The four freed blocks are back in the pool and already meet a reservation of four, so
    // nothing new is allocated.
    FramePool::Reserve(kSize, 4);
    EXPECT_EQ(FramePool::HeapBlocks(), blocks + 1) << "frames taken before count toward a reservation";
    const auto peaks = FramePool::Peaks();
    // Compared with >=, so an entry whose size was rounded up is found as well.
    const auto it = std::find_if(peaks.begin(), peaks.end(), [](const auto& p) { return p.first >= kSize; });
    ASSERT_NE(it, peaks.end());
    EXPECT_EQ(it->second, 4u) << "the most in use at once";
}

// Game time per tick at time scale 2 is 1/30 s: a period of 0.01 s fits 3⅓ times.
TEST_F(TasksTest, RepeatingCallsShorterThanATickCatchUp) {
    Time::timeScale = 2;
    int fast = 0, slow = 0;
    std::vector<char> order;
    s.InvokeRepeating("SpawnMeteorite", 0.01f, 0.01f, [&] {
        ++fast;
        order.push_back('f');
    });
    s.InvokeRepeating("Slow", 0.02f, 0.02f, [&] {
        ++slow;
        order.push_back('s');
    });
    scene.Run(1);
    // Fast is due at 0.01, 0.02 and 0.03 s, slow at 0.02 s. Each round runs every due call once: f
    // and s, then f, then f.
    EXPECT_EQ(order, (std::vector<char>{'f', 's', 'f', 'f'})) << "due calls take turns, in scheduling order";
    scene.Run(59);
    // 60 ticks of 1/30 s make 2 s of game time: 200 periods of 0.01 s and 100 of 0.02 s, give or
    // take one for rounding.
    EXPECT_NEAR(fast, 200, 1) << "as many periods as 2 s of game time hold";
    EXPECT_NEAR(slow, 100, 1);

    // A period far below the tick is bounded per tick and skips what it could not run.
    int tiny = 0;
    s.InvokeRepeating("Tiny", 0, 1e-5f, [&] { ++tiny; });
    scene.Run(1);
    // About 3333 periods of 1e-5 s fit into this tick, so the cap decides the count.
    EXPECT_EQ(tiny, InvokeScheduler::kMaxRunsPerTick);
    scene.Run(1);
    EXPECT_EQ(tiny, 2 * InvokeScheduler::kMaxRunsPerTick) << "no backlog carried to the next tick";

    // A period of 0 still means once per tick.
    int everyTick = 0;
    s.InvokeRepeating("EveryTick", 0, 0, [&] { ++everyTick; });
    scene.Run(10);
    EXPECT_EQ(everyTick, 10);
}

TEST_F(TasksTest, TimedWaitsShorterThanATickResumeAgainInTheSameTick) {
    Time::timeScale = 2;
    int fast = 0;
    auto loop = [&](float seconds, int& n) -> Task {
        while (true) {
            co_await WaitForSeconds(seconds);
            ++n;
        }
    };
    s.StartCoroutine(loop(0.01f, fast));
    scene.Run(60);
    EXPECT_NEAR(fast, 200, 1);

    // Whole-tick waits keep to the game clock: a 0.1 s loop runs 10 times in 1 s of game time.
    int steady = 0;
    s.StartCoroutine(loop(0.1f, steady));
    scene.Run(30);
    // Each wait spans three ticks of 1/30 s, and 30 / 3 gives 10. Losing one tick per round would
    // leave only 7.
    EXPECT_EQ(steady, 10);

    // A zero wait is one tick; real-time waits catch up on real time.
    int zero = 0, real = 0;
    Time::timeScale = 0;
    s.StopAllCoroutines();
    s.StartCoroutine(loop(0, zero));
    // The captured reference lives in the lambda object, not in the coroutine frame, so realLoop
    // has to outlive the last resume of its task.
    auto realLoop = [&]() -> Task {
        while (true) {
            co_await WaitForSecondsRealtime(0.005f);
            ++real;
        }
    };
    s.StartCoroutine(realLoop());
    scene.Run(60);
    // With the game clock stopped a zero wait still resumes, but once per tick and without
    // catching up.
    EXPECT_EQ(zero, 60);
    // 60 ticks are 1 s of real time, which holds 200 waits of 0.005 s.
    EXPECT_NEAR(real, 200, 1);

    // Bounded per tick.
    int tiny = 0;
    Time::timeScale = 1;
    s.StartCoroutine(loop(1e-6f, tiny));
    scene.Run(1);
    EXPECT_EQ(tiny, TaskScheduler::kMaxResumesPerTick);
}

TEST_F(TasksTest, SequencesNeverChangeTheOrderInWhichOtherTasksResume) {
    // The order of the plain tasks in a tick, with or without sequences started
    // and ended among them.
    const auto order = [](bool withSequences) {
        Scene local;
        Scripted& o = local.CreateAwakeObject("o").AddComponent<Scripted>();
        o.StartCoroutine(o.EachTick("a"));
        const Coroutine b = o.StartCoroutine(o.EachTick("b"));
        o.StartCoroutine(o.EachTick("c"));
        o.StopCoroutine(b);
        Coroutine first;
        // If a sequence took the slot b left, d would land behind c and the order would become a,
        // c, d, e.
        if (withSequences) first = o.StartSequence(o.EachTick("s1"));
        o.StartCoroutine(o.EachTick("d"));  // takes the slot b left
        if (withSequences) {
            o.StopCoroutine(first);
            o.StartSequence(o.EachTick("s2"));
        }
        o.StartCoroutine(o.EachTick("e"));
        local.Tick(kTick);
        // Sequence entries are dropped, since only the order of the plain tasks is compared.
        std::erase_if(o.log, [](const std::string& n) { return n[0] == 's'; });
        return o.log;
    };
    EXPECT_EQ(order(false), (std::vector<std::string>{"a", "d", "c", "e"}));
    EXPECT_EQ(order(true), order(false));
}
