/*
 * Each call resolves the handle afresh and acts on the record only if the tween is still alive, so
 * no record pointer is kept between calls. Setters write plain fields that the manager reads on
 * its next step, and they return the handle for chaining. An awaiting task leaves a pointer to its
 * completed flag in the record, plus a waker if it is the first to wait. The manager sets the
 * flags and wakes the task when the tween ends, while the awaiter's destructor withdraws both if
 * the task goes first.
 */
#include "platform/tween/Tween.hpp"

#include <cmath>
#include <exception>

#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/tween/TweenRecord.hpp"

namespace {
const char* OwnerName(const TweenRecord& r) { return r.owner ? r.owner->name.c_str() : "(no object)"; }
}  // namespace

// Use the pointer only until something can end the tween: records are reused, and only the
// generation tells the new tween from the old.
TweenRecord* Tween::Record() const { return manager_ ? manager_->Resolve(slot_, generation_) : nullptr; }

Tween Tween::SetEase(Ease ease, float overshoot) {
    if (TweenRecord* r = Record()) {
        r->ease = ease;
        r->overshoot = std::isfinite(overshoot) ? overshoot : Easing::kDefaultOvershoot;
    }
    return *this;
}

Tween Tween::SetDelay(float seconds) {
    if (TweenRecord* r = Record()) {
        // The negated test also catches NaN, which fails every comparison.
        if (!(seconds >= 0.0f) || !std::isfinite(seconds)) {
            Debug::LogWarning("Tween on '{}': delay {} is not valid; using 0", OwnerName(*r), seconds);
            seconds = 0;
        }
        // Set during the wait, this replaces what is left of the delay, so the wait starts over.
        if (!r->begun) r->delay = seconds;
    }
    return *this;
}

Tween Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Record()) {
        // A count at or below the loops already finished ends the tween when its current loop
        // does.
        r->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        r->loopType = type;
    }
    return *this;
}

Tween Tween::SetTimeScale(float scale) {
    if (TweenRecord* r = Record()) {
        // 0 is allowed and freezes the tween's clock.
        if (!(scale >= 0.0f) || !std::isfinite(scale)) {
            Debug::LogWarning("Tween on '{}': time scale {} is not valid; using 1", OwnerName(*r), scale);
            scale = 1;
        }
        r->timeScale = scale;
    }
    return *this;
}

Tween Tween::SetSpeedBased(bool on) {
    if (TweenRecord* r = Record(); r && !r->begun) {
        if (r->mode == TweenMode::Shake || r->mode == TweenMode::Punch) {
            Debug::LogWarning("Tween on '{}': shakes and punches have no speed; SetSpeedBased ignored", OwnerName(*r));
        } else {
            r->speedBased = on;
        }
    }
    return *this;
}

Tween Tween::SetUnscaledTime(bool on) {
    if (TweenRecord* r = Record()) r->unscaled = on;
    return *this;
}

Tween Tween::SetRelative(bool on) {
    if (TweenRecord* r = Record(); r && !r->begun) r->relative = on;
    return *this;
}

Tween Tween::From() {
    if (TweenRecord* r = Record(); r && !r->begun) {
        if (r->mode == TweenMode::Lerp) {
            // Begin swaps the ends: with 5 given and the target at 2, the tween plays from 5 to 2,
            // or from 7 to 2 if relative.
            r->from = true;
        } else {
            Debug::LogWarning("Tween on '{}': From applies to move, scale, rotate, fade and value tweens only",
                              OwnerName(*r));
        }
    }
    return *this;
}

Tween Tween::SetTarget(const void* target) {
    if (TweenRecord* r = Record()) r->target = target;
    return *this;
}

Tween Tween::SetLink(GameObject& object) {
    if (TweenRecord* r = Record()) {
        // A tween on a Transform or widget stays tied to that target's object, or
        // destroying the object would leave it writing to freed memory.
        if (r->property == TweenProperty::Custom) {
            r->owner = &object;
        } else {
            Debug::LogWarning("Tween on '{}': SetLink('{}') ignored; it is tied to its target's object", OwnerName(*r),
                              object.name);
        }
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(fn);
    return *this;
}

Tween Tween::OnStepComplete(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onStepComplete = std::move(fn);
    return *this;
}

Tween Tween::OnUpdate(std::function<void()> fn) {
    if (TweenRecord* r = Record()) r->onUpdate = std::move(fn);
    return *this;
}

void Tween::Pause() {
    if (TweenRecord* r = Record()) r->paused = true;
}

void Tween::Play() {
    if (TweenRecord* r = Record()) r->paused = false;
}

void Tween::Kill(bool complete) {
    // OnComplete and the awaiting task may run before this returns.
    if (TweenRecord* r = Record()) manager_->Kill(*r, complete);
}

bool Tween::IsActive() const { return Record() != nullptr; }

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    return r && !r->paused;
}

int Tween::CompletedLoops() const {
    const TweenRecord* r = Record();
    return r ? r->completedLoops : 0;
}

// After a normal end the record no longer resolves and nothing is left to undo. Otherwise the
// flag's address must leave the record, since it points into the frame being destroyed.
Tween::Awaiter::~Awaiter() {
    TweenRecord* r = tween_.Record();
    if (!r) return;
    std::erase(r->completedFlags, &completed_);
    if (!waker_ || r->waiter != waker_) return;
    // Cleared before the kill, which would otherwise wake the task whose frame is going away.
    r->waiter = {};
    tween_.Kill();
}

void Tween::Awaiter::await_suspend(std::coroutine_handle<> task) {
    TaskScheduler* scheduler = TaskScheduler::Current();
    if (!scheduler) {
        Debug::LogError("A tween was awaited outside a started task");
        std::terminate();
    }
    TweenRecord* r = tween_.Record();  // active: await_ready said so
    r->completedFlags.push_back(&completed_);
    // The record holds a single waker, so a later task polls instead; its flag is still set on
    // completion.
    if (r->waiter) {
        scheduler->SuspendCurrent(task, TaskScheduler::Wait::Until, 0, &Ended, this);
        return;
    }
    waker_ = scheduler->SuspendCurrentUntilWoken(task);
    r->waiter = waker_;
}

bool Tween::Awaiter::Ended(void* self) { return !static_cast<Awaiter*>(self)->tween_.IsActive(); }

float Tween::Duration() const {
    const TweenRecord* r = Record();
    // Until it begins, a speed-based record keeps its speed in `duration`. A move of 6 units at
    // speed 3 answers 0 at first, then 2.
    return r && (r->begun || !r->speedBased) ? static_cast<float>(r->duration) : 0.0f;
}
