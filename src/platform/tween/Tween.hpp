#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>

#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenTypes.hpp"

class GameObject;
class TweenManager;
struct TweenRecord;

// A handle to one tween, returned by the Tweens functions and used fluently:
//
//   Tweens::Move(transform(), {0, 3, 0}, 1).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([this] { Arrive(); });
//
// It is a slot number and a generation: once the tween has ended or was killed the
// handle resolves to nothing, and every call on it is a no-op (queries answer
// false or 0), so game code may keep one and call Kill() at any later time. A
// default handle names no tween. Handles are valid as long as their scene lives.
//
// Settings that decide how the tween begins (SetRelative, From, SetSpeedBased, and
// SetDelay) take effect only when set before the tween begins, i.e. in the tick it
// was created; the others may change at any time.
//
// A timed task may await a tween; it continues when the tween ends:
//
//   Task DVChicken::Dive() {
//       co_await Tweens::Move(transform(), target, 0.6f).SetEase(Ease::InSine);
//       co_await Tweens::Scale(transform(), 1.2f, 0.2f);
//       Shoot();
//   }
//
// The task resumes inside the tween step, right after the tween's OnComplete (which
// still runs), so a sequence written as a task keeps the timing of the OnComplete
// chain it replaces. A tween that is killed without completing resumes its task
// too, in the same call, so a task never waits on a tween that is gone; a tween
// that has already ended (or a default handle) does not suspend the task at all.
// The await's value tells the two apart: true when the tween ran to its end (or
// Kill(true)), false when it was killed, already over or no tween. A chain of
// OnComplete callbacks stops at a kill; its task reads the same way:
//
//   const bool up = co_await Tweens::LocalMoveY(transform(), 0.5f, 1);
//   if (!up) co_return;  // killed: the object was parked
//
// Take the value into a variable as here: with GCC 12 a co_await written inside an
// if condition within a loop has been built into a trap at run time.
// Stopping the task while it waits (StopCoroutine, its object deactivated) kills
// the tween with it, without OnComplete, and the task's frame is never resumed.
// One task at a time is woken this way per tween; another task awaiting the same
// tween checks it once per tick and resumes in the task step after it ends.
// The tween's scene must outlive the tasks awaiting its tweens (it does when both
// belong to one scene).
//
// Callbacks are std::function: a lambda capturing up to two pointers (e.g. `this`
// and one more) fits in it without a heap allocation.
class Tween {
public:
    Tween() = default;

    // Easing of each loop; `overshoot` is read by Ease::OutBack only.
    Tween SetEase(Ease ease, float overshoot = Easing::kDefaultOvershoot);
    // Seconds (of the tween's own clock) before it begins; the start value is read then.
    Tween SetDelay(float seconds);
    // Plays `count` loops in all (1 = once, -1 = forever); the delay is waited once.
    Tween SetLoops(int count, LoopType type = LoopType::Restart);
    // Speed of this tween's clock (2 plays twice as fast); applies to the delay too.
    Tween SetTimeScale(float scale);
    // The duration given at creation becomes units per second; the duration is then
    // derived from the distance (or path length) when the tween begins. Not for shakes and punches.
    Tween SetSpeedBased(bool on = true);
    // Runs on Time::unscaledDeltaTime, so it plays on while Time::timeScale is 0.
    Tween SetUnscaledTime(bool on = true);
    // The end value is an offset from the start value (path points: from the start position).
    Tween SetRelative(bool on = true);
    // Plays from the given value to the target's value at begin (lerp tweens only).
    Tween From();
    // What KillTarget(pointer) finds this tween by (value tweens have none by default).
    Tween SetTarget(const void* target);
    // Ties a value tween to `object`: it is killed when the object is destroyed and by
    // KillObject(object). Tweens of a Transform or a widget are tied to its object
    // already and keep that tie (logged).
    Tween SetLink(GameObject& object);

    // Called once when the last loop ends (or on Kill(true)); never after a plain Kill.
    Tween OnComplete(std::function<void()> fn);
    // Called at the end of every loop, the last included (before OnComplete).
    Tween OnStepComplete(std::function<void()> fn);
    // Called after each value the tween sets.
    Tween OnUpdate(std::function<void()> fn);

    void Pause();
    void Play();
    // Ends the tween. With `complete` it first jumps to its final value (the start
    // value after an even number of yoyo loops) and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Not ended or killed.
    bool IsActive() const;
    // Active and not paused (a tween waiting out its delay is playing).
    bool IsPlaying() const;
    // Loops finished so far.
    int CompletedLoops() const;
    // Seconds per loop; for a speed-based tween known once it has begun (0 before).
    float Duration() const;

    bool operator==(const Tween&) const = default;

    class Awaiter;
    Awaiter operator co_await() const;

private:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    TweenRecord* Record() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// What `co_await tween` holds in the task's frame while the task waits.
class Tween::Awaiter {
public:
    explicit Awaiter(Tween tween) : tween_(tween) {}
    Awaiter(const Awaiter&) = delete;
    Awaiter& operator=(const Awaiter&) = delete;
    // Runs when the awaiting frame is destroyed: a tween still waited on is killed.
    ~Awaiter();

    bool await_ready() const noexcept { return !tween_.IsActive(); }
    void await_suspend(std::coroutine_handle<> task);
    bool await_resume() const noexcept { return completed_; }

private:
    static bool Ended(void* self);

    Tween tween_;
    TaskWaker waker_;         // set while this task is the tween's woken waiter
    bool completed_ = false;  // set by the tween when it runs to its end
};

inline Tween::Awaiter Tween::operator co_await() const { return Awaiter(*this); }
