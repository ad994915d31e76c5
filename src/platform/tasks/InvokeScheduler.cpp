#include "platform/tasks/InvokeScheduler.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.hpp"
#include "platform/core/Time.hpp"
#include "platform/tasks/CallNames.hpp"

void InvokeScheduler::Invoke(Component* owner, std::string_view name, float delay, std::function<void()> fn) {
    Schedule(owner, name, delay, -1, std::move(fn));
}

void InvokeScheduler::InvokeRepeating(Component* owner, std::string_view name, float first, float period,
                                      std::function<void()> fn) {
    Schedule(owner, name, first, std::max(period, 0.0f), std::move(fn));
}

void InvokeScheduler::Schedule(Component* owner, std::string_view name, float delay, float period,
                               std::function<void()> fn) {
    Call c;
    c.owner = owner;
    c.name = CallNames::Intern(name);
    c.due = Time::timeAsDouble + std::max(delay, 0.0f);
    c.period = period;
    c.fn = std::move(fn);
    if (owner) ++owner->pendingInvokes_;
    (updating_ ? added_ : calls_).push_back(std::move(c));
}

void InvokeScheduler::Cancel(const Component* owner, std::string_view name) { CancelWhere(owner, &name); }

void InvokeScheduler::CancelAll(const Component* owner) { CancelWhere(owner, nullptr); }

void InvokeScheduler::CancelWhere(const Component* owner, const std::string_view* name) {
    if (!owner || owner->pendingInvokes_ == 0) return;
    for (std::vector<Call>* list : {&calls_, &added_}) {
        for (Call& c : *list) {
            if (!c.cancelled && c.owner == owner && (!name || c.name == *name)) {
                c.cancelled = true;
                --c.owner->pendingInvokes_;
            }
        }
    }
    if (!updating_) Compact();
}

bool InvokeScheduler::IsInvoking(const Component* owner, std::string_view name) const {
    if (!owner || owner->pendingInvokes_ == 0) return false;
    auto has = [&](const std::vector<Call>& list) {
        return std::any_of(list.begin(), list.end(),
                           [&](const Call& c) { return !c.cancelled && c.owner == owner && c.name == name; });
    };
    return has(calls_) || has(added_);
}

bool InvokeScheduler::IsInvoking(const Component* owner) const { return owner && owner->pendingInvokes_ > 0; }

void InvokeScheduler::Update() {
    updating_ = true;
    const double now = Time::timeAsDouble;
    // A repeating call whose period is shorter than the tick's game time runs once
    // for each period the tick holds. Due calls take turns by pass, each once per
    // pass in the order they were scheduled, so fast calls interleave as their due
    // times do and the order is the same in every run.
    bool again = true;
    for (int pass = 0; again && pass < kMaxRunsPerTick; ++pass) {
        again = false;
        // Calls scheduled meanwhile go to added_, so calls_ neither grows nor moves here.
        for (std::size_t i = 0; i < calls_.size(); ++i) {
            Call& c = calls_[i];
            if (c.cancelled || now < c.due) continue;
            if (c.period < 0) {
                c.cancelled = true;
                if (c.owner) --c.owner->pendingInvokes_;
                // Move the callable out: the call may schedule or cancel others.
                std::function<void()> fn = std::move(c.fn);
                fn();
            } else if (c.period == 0) {
                if (pass > 0) continue;  // every tick, once
                c.due = now + 1e-9;
                c.fn();
            } else {
                c.due += c.period;
                c.fn();
                again = again || (!c.cancelled && now >= c.due);
            }
        }
    }
    // Past the bound the periods left over are skipped: the call stays on its
    // period grid, next due after this tick, rather than fall behind for ever.
    for (Call& c : calls_) {
        if (!c.cancelled && c.period > 0 && now >= c.due) {
            c.due += c.period * (std::floor((now - c.due) / c.period) + 1);
        }
    }
    updating_ = false;
    Compact();
    for (Call& c : added_) calls_.push_back(std::move(c));
    added_.clear();
}

void InvokeScheduler::Compact() {
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.cancelled; }), calls_.end());
}
