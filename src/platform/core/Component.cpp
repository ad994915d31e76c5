/*
 * Forwards a component's requests to its object and scene: enabling goes through GameObject's
 * GoLive and LeaveLive, tasks and delayed calls through the scene's schedulers, with this
 * component as the owner. A component has no object until Attach sets gameObject_, and scene()
 * dereferences that pointer, so the methods test it first. Starting work needs an active object;
 * stopping it does not.
 */
#include "platform/core/Component.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without an object only the flag is kept; Attach reads it later.
    if (!gameObject_) return;
    if (enabled) {
        if (gameObject_->activeInHierarchy()) gameObject_->GoLive(*this);
    } else {
        // This unregisters the component and runs OnDisable, but does not itself stop tasks or
        // delayed calls; RefreshActive does that when the object deactivates.
        gameObject_->LeaveLive(*this);
    }
}

namespace {
// A task starts only on an active object.
bool CanStartTask(const GameObject* o) {
    if (o && o->activeInHierarchy()) return true;
    Debug::LogWarning("A task could not start: object '{}' is inactive", o ? o->name : std::string("?"));
    return false;
}
}  // namespace

Coroutine Component::StartCoroutine(Task task) {
    // A refused task is dropped and the caller gets a default handle.
    if (!CanStartTask(gameObject_)) return {};
    return scene().tasks().Start(this, std::move(task));
}

Coroutine Component::StartSequence(Task task) {
    if (!CanStartTask(gameObject_)) return {};
    return scene().tasks().StartSequence(this, std::move(task));
}

void Component::StopCoroutine(Coroutine handle) {
    if (gameObject_) scene().tasks().Stop(handle);
}

void Component::StopAllCoroutines() {
    if (gameObject_) scene().tasks().StopAll(this);
}

bool Component::IsRunning(Coroutine handle) const { return gameObject_ && scene().tasks().IsRunning(handle); }

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
    // Unlike a refused task, a refused delayed call leaves no warning.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    scene().invokes().Invoke(this, name, delay, std::move(fn));
}

void Component::InvokeRepeating(std::string_view name, float first, float period, std::function<void()> fn) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) return;
    scene().invokes().InvokeRepeating(this, name, first, period, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) {
    if (gameObject_) scene().invokes().Cancel(this, name);
}

void Component::CancelInvoke() {
    if (gameObject_) scene().invokes().CancelAll(this);
}

bool Component::IsInvoking(std::string_view name) const {
    return gameObject_ && scene().invokes().IsInvoking(this, name);
}

bool Component::IsInvoking() const { return gameObject_ && scene().invokes().IsInvoking(this); }
