#pragma once

#include <coroutine>
#include <cstdint>
#include <vector>

#include "platform/tasks/Task.hpp"

class Component;
class TaskScheduler;

// Names one suspended task for whoever ends its wait from outside the scheduler
// (a tween the task awaits). Waking a task that has ended, was stopped, or waits
// on something else does nothing, so a stale waker is harmless.
struct TaskWaker {
    TaskScheduler* scheduler = nullptr;
    unsigned slot = 0;
    unsigned generation = 0;

    explicit operator bool() const { return scheduler != nullptr; }
    bool operator==(const TaskWaker&) const = default;
    // Resumes the task now, on the caller's stack (see TaskScheduler::Wake).
    void Wake() const;
};

// Runs the timed tasks of one scene. Each started task is a record holding its
// root frame, the frame to resume next (a nested task may be waiting) and what it
// waits for. Records live in slots that are reused; a Coroutine handle names a
// slot and its generation.
//
// Timed waits keep to their clock: a wait of s seconds is measured from the moment
// the task's previous timed wait ended, not from the tick that noticed it. So a
// loop of waits shorter than a tick resumes several times in that tick (once for
// each wait the tick's time holds, up to kMaxResumesPerTick, the rest skipped),
// and a loop of longer waits does not drift by the part of a tick each wait
// overshoots. A wait of 0 or less, and every other wait, ends at most once a tick.
class TaskScheduler {
public:
    static constexpr int kMaxResumesPerTick = 64;

    // External: woken by a TaskWaker, never by the scheduler's own steps.
    enum class Wait : std::uint8_t { None, GameTime, RealTime, Until, NextFrame, EndOfFrame, External };

    TaskScheduler() = default;
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;
    ~TaskScheduler();

    // Runs `task` now up to its first wait; `owner` ends it when deactivated.
    Coroutine Start(Component* owner, Task task);
    // The same for a sequence of tweens written as a task (an enemy's dive, a
    // boss's loop). Its record comes from slots kept apart from the other tasks',
    // so starting sequences never changes the order in which those resume within
    // a tick (the order of their slots): game code may turn a callback chain into
    // a sequence without reordering anything else.
    Coroutine StartSequence(Component* owner, Task task);
    // Ends a task: its frame is destroyed now, or at its next wait if it is running.
    void Stop(Coroutine handle);
    // Ends every task of `owner`.
    void StopAll(const Component* owner);
    // Ends every task.
    void Clear();
    // Makes room for `count` tasks at once, so that starting up to that many adds no record.
    void Reserve(std::size_t count);
    bool IsRunning(Coroutine handle) const;
    std::size_t RunningCount() const { return live_; }

    // Resumes the tasks whose wait is over (the "timed tasks" step of a tick).
    void Update();
    // Resumes the tasks that wait for the end of the frame.
    void EndOfFrame();

    // Used by the awaitables: the scheduler whose task is running now.
    static TaskScheduler* Current() { return current_; }
    void SuspendCurrent(std::coroutine_handle<> leaf, Wait wait, double until = 0, bool (*predicate)(void*) = nullptr,
                        void* context = nullptr);
    // Suspends the running task for `seconds` of game (or real) time, counted from
    // when its last timed wait ended.
    void SuspendCurrentFor(std::coroutine_handle<> leaf, Wait clock, float seconds);
    // Suspends the running task until the returned waker is woken.
    TaskWaker SuspendCurrentUntilWoken(std::coroutine_handle<> leaf);
    // Resumes a task suspended by SuspendCurrentUntilWoken right away, inside the
    // caller's step, with the scheduler's bookkeeping as if it were its own step.
    // A task whose code is on the call stack at that moment (it cannot be, unless
    // its waker is woken while it suspends) resumes in the next task step instead.
    void Wake(unsigned slot, unsigned generation);

private:
    struct Record {
        Task::Handle root;
        std::coroutine_handle<> leaf;
        Component* owner = nullptr;
        unsigned generation = 0;
        Wait wait = Wait::None;
        double until = 0;
        // Where the next timed wait counts from on each clock: the end of the
        // timed wait the task resumed from, or the current time.
        double gameBase = 0;
        double realBase = 0;
        bool catchUp = false;  // a timed wait of positive length: may end in the tick it began
        std::int64_t suspendedAt = 0;
        bool (*predicate)(void*) = nullptr;
        void* context = nullptr;
        int depth = 0;  // > 0 while the task's code is on the call stack
        bool cancelled = false;
        bool woken = false;     // an external wake came while the task was on the call stack
        bool sequence = false;  // started by StartSequence: its slot goes back to sequenceSlots_
    };

    unsigned Allocate(bool sequence);
    Coroutine Launch(Component* owner, Task task, bool sequence);
    void Resume(unsigned slot);
    void Retire(unsigned slot);
    bool Ready(const Record& r) const;
    // A timed wait that began in this tick and is already over.
    bool Overdue(const Record& r) const;

    std::vector<Record> records_;
    std::vector<unsigned> freeSlots_;
    std::vector<unsigned> freeSequenceSlots_;
    std::size_t live_ = 0;
    unsigned runningSlot_ = ~0u;
    inline static TaskScheduler* current_ = nullptr;
};

// Resumes after `seconds` of game time (counted as TaskScheduler says); stretches with
// Time::timeScale and never ends at 0.
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes after `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes in the first tick (from the next one on) where `predicate` is true; tested once per tick.
template <class Predicate>
struct WaitUntil {
    Predicate predicate;
    explicit WaitUntil(Predicate p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        TaskScheduler::Current()->SuspendCurrent(h, TaskScheduler::Wait::Until, 0, &Test, this);
    }
    void await_resume() const noexcept {}

private:
    static bool Test(void* self) { return static_cast<WaitUntil*>(self)->predicate(); }
};

// Resumes in the next tick's task step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after it is drawn.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
