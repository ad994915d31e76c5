/*
 * Runs coroutines from a vector of records addressed by slot. Launch takes over a task's frame and
 * resumes it at once; when the coroutine awaits one of the waits at the end, that wait stores its
 * condition in the running record through current_ and runningSlot_. Update, EndOfFrame or Wake
 * later resume it, and Retire destroys the frame and frees the slot. Any resumed task may start
 * others and so move the records, which is why code indexes them again after a resume. Handles and
 * wakers pair a slot with a generation, so they go stale once the slot is retired.
 */
#include "platform/tasks/TaskScheduler.hpp"

#include "platform/core/Component.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"

TaskScheduler::~TaskScheduler() { Clear(); }

unsigned TaskScheduler::Allocate(bool sequence) {
    // A slot returns to the list of its own kind, so sequences and plain tasks never reuse each
    // other's slots. This matters because slot order is run order.
    std::vector<unsigned>& free = sequence ? freeSequenceSlots_ : freeSlots_;
    if (!free.empty()) {
        unsigned s = free.back();
        free.pop_back();
        return s;
    }
    records_.emplace_back();
    return static_cast<unsigned>(records_.size() - 1);
}

void TaskScheduler::Reserve(std::size_t count) {
    records_.reserve(count);
    // Room in both free lists lets Retire hand back up to that many slots without allocating.
    freeSlots_.reserve(count);
    freeSequenceSlots_.reserve(count);
}

Coroutine TaskScheduler::Start(Component* owner, Task task) { return Launch(owner, std::move(task), false); }

Coroutine TaskScheduler::StartSequence(Component* owner, Task task) { return Launch(owner, std::move(task), true); }

Coroutine TaskScheduler::Launch(Component* owner, Task task, bool sequence) {
    Task::Handle h = task.Release();
    if (!h) return {};
    const unsigned slot = Allocate(sequence);
    Record& r = records_[slot];
    // Saved before the record is reset, which would otherwise set the generation back and let an
    // old handle match the new task.
    const unsigned generation = r.generation + 1;
    r = Record{};
    r.root = h;
    r.leaf = h;
    r.owner = owner;
    r.generation = generation;
    r.sequence = sequence;
    ++live_;
    if (owner) ++owner->runningTasks_;
    // The task may already have ended when this returns, and the records may have moved, so the
    // handle is built from the locals and not from r.
    Resume(slot);
    return Coroutine{slot, generation};
}

void TaskScheduler::Resume(unsigned slot) {
    // Resumes nest when a running task starts or wakes another, so the outer task's scheduler and
    // slot are put back afterwards.
    TaskScheduler* previousScheduler = current_;
    const unsigned previousSlot = runningSlot_;
    current_ = this;
    runningSlot_ = slot;
    {
        Record& r = records_[slot];
        // After a timed wait the next one counts from when the last was due, not from the current
        // tick, so lateness does not add up. A wait due at 2.0 but resumed at 2.03 puts the end of
        // a following 1 second wait at 3.0.
        r.gameBase = r.wait == Wait::GameTime && r.catchUp ? r.until : Time::timeAsDouble;
        r.realBase = r.wait == Wait::RealTime && r.catchUp ? r.until : Time::unscaledTimeAsDouble;
        // Cleared so that a value of None after the resume shows that no wait of ours was
        // registered.
        r.wait = Wait::None;
        r.woken = false;
    }
    // While depth is above zero the frame is executing and must not be resumed or destroyed; Stop,
    // StopAll, Wake and Update all check it.
    ++records_[slot].depth;
    std::coroutine_handle<> leaf = records_[slot].leaf;
    leaf.resume();
    // The record vector may have grown while the task ran: index it again.
    Record& r = records_[slot];
    --r.depth;
    current_ = previousScheduler;
    runningSlot_ = previousSlot;

    // The root decides, not the leaf: an awaited child that ends passes control to its parent
    // within the same resume.
    if (r.root.done()) {
        if (r.root.promise().error) {
            try {
                std::rethrow_exception(r.root.promise().error);
            } catch (const std::exception& e) {
                Debug::LogError("A timed task ended with an error: {}", e.what());
            } catch (...) {
                Debug::LogError("A timed task ended with an unknown error");
            }
        }
        Retire(slot);
    } else if (r.cancelled) {
        Retire(slot);
    } else if (r.wait == Wait::None) {
        // Suspended on an awaitable that is not ours: nothing would ever resume it.
        Debug::LogError("A timed task waited on something the scheduler does not know; it was ended");
        Retire(slot);
    }
}

void TaskScheduler::Retire(unsigned slot) {
    Record& r = records_[slot];
    Task::Handle root = r.root;
    if (r.owner) --r.owner->runningTasks_;
    r.root = {};
    r.leaf = {};
    r.owner = nullptr;
    r.wait = Wait::None;
    r.cancelled = false;
    // Makes every handle and waker given out for this task stale.
    ++r.generation;
    (r.sequence ? freeSequenceSlots_ : freeSlots_).push_back(slot);
    --live_;
    // Forget the record first: locals' destructors may start or stop tasks.
    if (root) root.destroy();
}

void TaskScheduler::SuspendCurrent(std::coroutine_handle<> leaf, Wait wait, double until, bool (*predicate)(void*),
                                   void* context) {
    Record& r = records_[runningSlot_];
    // The leaf is the innermost awaiting coroutine, so the next resume goes straight to it and not
    // through the root.
    r.leaf = leaf;
    r.wait = wait;
    r.until = until;
    r.predicate = predicate;
    r.context = context;
    r.suspendedAt = Time::frameCount;
    r.catchUp = false;
}

void TaskScheduler::SuspendCurrentFor(std::coroutine_handle<> leaf, Wait clock, float seconds) {
    Record& r = records_[runningSlot_];
    const double base = clock == Wait::RealTime ? r.realBase : r.gameBase;
    SuspendCurrent(leaf, clock, base + seconds);
    // A wait of zero or less must not catch up: it would be overdue at once and run again and
    // again within one tick, up to the bound.
    r.catchUp = seconds > 0;
}

TaskWaker TaskScheduler::SuspendCurrentUntilWoken(std::coroutine_handle<> leaf) {
    SuspendCurrent(leaf, Wait::External);
    return TaskWaker{this, runningSlot_, records_[runningSlot_].generation};
}

void TaskScheduler::Wake(unsigned slot, unsigned generation) {
    if (slot >= records_.size()) return;
    Record& r = records_[slot];
    if (!r.root || r.generation != generation || r.cancelled || r.wait != Wait::External) return;
    // Woken while still executing, for instance before its suspension is complete: only a flag is
    // set, and Ready lets Update resume it in a later tick. Otherwise Wake resumes the task inside
    // the caller.
    if (r.depth > 0) {
        r.woken = true;
        return;
    }
    Resume(slot);
}

void TaskWaker::Wake() const {
    if (scheduler) scheduler->Wake(slot, generation);
}

void TaskScheduler::Stop(Coroutine handle) {
    if (!IsRunning(handle)) return;
    Record& r = records_[handle.slot];
    if (r.depth > 0) {
        r.cancelled = true;  // destroyed when it next waits
        return;
    }
    Retire(handle.slot);
}

void TaskScheduler::StopAll(const Component* owner) {
    // The owner's count of running tasks spares a scan of all records.
    if (!owner || owner->runningTasks_ == 0) return;
    for (unsigned i = 0; i < records_.size(); ++i) {
        Record& r = records_[i];
        if (!r.root || r.owner != owner) continue;
        if (r.depth > 0) {
            r.cancelled = true;
        } else {
            Retire(i);
        }
    }
}

void TaskScheduler::Clear() {
    for (unsigned i = 0; i < records_.size(); ++i) {
        if (records_[i].root && records_[i].depth == 0) Retire(i);
    }
}

bool TaskScheduler::IsRunning(Coroutine handle) const {
    return handle.valid() && handle.slot < records_.size() && records_[handle.slot].root &&
           records_[handle.slot].generation == handle.generation && !records_[handle.slot].cancelled;
}

bool TaskScheduler::Ready(const Record& r) const {
    // A task that waited during this tick resumes from the next tick on.
    if (r.suspendedAt >= Time::frameCount) return false;
    switch (r.wait) {
        case Wait::GameTime:
            return Time::timeAsDouble >= r.until;
        case Wait::RealTime:
            return Time::unscaledTimeAsDouble >= r.until;
        case Wait::Until:
            return r.predicate(r.context);
        case Wait::NextFrame:
            return true;
        case Wait::External:
            return r.woken;
        default:
            return false;
    }
}

// Leaves out the suspendedAt test of Ready on purpose, so that a task can go through several short
// timed waits in one tick.
bool TaskScheduler::Overdue(const Record& r) const {
    if (!r.root || r.depth > 0 || r.cancelled || !r.catchUp) return false;
    if (r.wait == Wait::GameTime) return Time::timeAsDouble >= r.until;
    if (r.wait == Wait::RealTime) return Time::unscaledTimeAsDouble >= r.until;
    return false;
}

void TaskScheduler::Update() {
    // Slots added during this call lie beyond count and are first visited in the next Update.
    const std::size_t count = records_.size();
    bool again = false;
    for (unsigned i = 0; i < count; ++i) {
        Record& r = records_[i];
        if (!r.root || r.depth > 0 || r.cancelled || r.wait == Wait::EndOfFrame) continue;
        if (!Ready(r)) continue;
        Resume(i);
        again = again || Overdue(records_[i]);
    }
    // Tasks whose next timed wait is already over go again, taking turns in slot
    // order as they did above, so the order is the same in every run.
    for (int pass = 1; again && pass < kMaxResumesPerTick; ++pass) {
        again = false;
        for (unsigned i = 0; i < count; ++i) {
            if (!Overdue(records_[i])) continue;
            Resume(i);
            again = again || Overdue(records_[i]);
        }
    }
    // Past the bound, the waits left over are skipped: the next one counts from now.
    for (unsigned i = 0; again && i < count; ++i) {
        Record& r = records_[i];
        if (Overdue(r)) r.until = r.wait == Wait::RealTime ? Time::unscaledTimeAsDouble : Time::timeAsDouble;
    }
}

void TaskScheduler::EndOfFrame() {
    const std::size_t count = records_.size();
    for (unsigned i = 0; i < count; ++i) {
        Record& r = records_[i];
        // Has no suspendedAt test, so a task that began this wait earlier in the same frame is
        // resumed in that frame.
        if (r.root && r.depth == 0 && !r.cancelled && r.wait == Wait::EndOfFrame) Resume(i);
    }
}

namespace {
// The current scheduler is set only while Resume runs a task. Without one there is no record to
// hold the wait, so the process ends here.
TaskScheduler& Running() {
    TaskScheduler* s = TaskScheduler::Current();
    if (!s) {
        Debug::LogError("A wait was awaited outside a started task");
        std::terminate();
    }
    return *s;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const {
    Running().SuspendCurrentFor(h, TaskScheduler::Wait::GameTime, seconds);
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const {
    Running().SuspendCurrentFor(h, TaskScheduler::Wait::RealTime, seconds);
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const {
    Running().SuspendCurrent(h, TaskScheduler::Wait::NextFrame);
}

void EndOfFrame::await_suspend(std::coroutine_handle<> h) const {
    Running().SuspendCurrent(h, TaskScheduler::Wait::EndOfFrame);
}
