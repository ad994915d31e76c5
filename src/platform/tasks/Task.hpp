#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "platform/tasks/FramePool.hpp"

// A timed task: a coroutine that reads like a script.
//
//   Task DVLoadMap::LoadWaveTask() {
//       co_await WaitForSeconds(2);        // game time
//       co_await WaitUntil([&] { return ready; });
//       co_await OtherTask();              // runs the other task to its end
//       co_await Tweens::Move(transform(), target, 1);  // until the tween ends (see Tween)
//   }
//
// A Task does nothing until a component starts it with StartCoroutine, which runs
// it synchronously up to its first wait. From then on the scene's TaskScheduler
// resumes it once per tick, after Update. Stopping it (or deactivating its object)
// destroys the frame, so its locals' destructors run: RAII is cancellation.
class Task {
public:
    struct promise_type {
        std::coroutine_handle<> continuation;  // the task awaiting this one, if any
        std::exception_ptr error;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }

        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                if (auto c = h.promise().continuation) return c;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Task& operator=(Task&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the frame to the scheduler, which destroys it when the task ends.
    Handle Release() { return std::exchange(handle_, {}); }

    // Awaiting a task runs it inside the awaiting one: its waits are the awaiting
    // task's waits, and the awaiting task continues when it ends.
    struct Awaiter;
    Awaiter operator co_await() &&;

private:
    explicit Task(Handle h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Owns the awaited task's frame: destroying the awaiting frame destroys it too.
struct Task::Awaiter {
    Task child;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
        child.handle_.promise().continuation = parent;
        return child.handle_;
    }
    void await_resume() {
        if (child.handle_ && child.handle_.promise().error) std::rethrow_exception(child.handle_.promise().error);
    }
};

inline Task::Awaiter Task::operator co_await() && { return Awaiter{std::move(*this)}; }

// Handle of a started task, for StopCoroutine. A default handle names no task.
struct Coroutine {
    unsigned slot = ~0u;
    unsigned generation = 0;
    bool valid() const { return slot != ~0u; }
    bool operator==(const Coroutine&) const = default;
};
