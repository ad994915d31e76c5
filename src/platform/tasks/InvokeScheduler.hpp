#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class Component;

// Delayed calls by name on game time: Invoke("InitAttack", 2, fn) calls fn once
// two game seconds from now, InvokeRepeating calls it again every period. Calls
// due in the same tick run in the order they were scheduled.
//
// A repeating call keeps to its period on the game clock however long the ticks
// are: when the tick's game time holds several periods (a short period at a high
// time scale) it runs that many times in the tick, up to kMaxRunsPerTick; the
// periods beyond that are skipped, not owed.
class InvokeScheduler {
public:
    static constexpr int kMaxRunsPerTick = 64;

    void Invoke(Component* owner, std::string_view name, float delay, std::function<void()> fn);
    // period <= 0 repeats once every tick.
    void InvokeRepeating(Component* owner, std::string_view name, float first, float period, std::function<void()> fn);
    void Cancel(const Component* owner, std::string_view name);
    void CancelAll(const Component* owner);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    bool IsInvoking(const Component* owner) const;
    void Clear() { calls_.clear(); }
    // Makes room for `count` pending calls, so that scheduling up to that many adds none.
    void Reserve(std::size_t count) {
        calls_.reserve(count);
        added_.reserve(count);
    }

    // Runs the calls that are due (the "delayed calls" step of a tick).
    void Update();

private:
    struct Call {
        Component* owner = nullptr;
        std::string_view name;  // interned: lives as long as the process
        double due = 0;
        float period = -1;  // < 0: once
        std::function<void()> fn;
        bool cancelled = false;
    };
    // period < 0: once; 0: every tick.
    void Schedule(Component* owner, std::string_view name, float delay, float period, std::function<void()> fn);
    // Cancels the owner's calls of that name, or all of them when `name` is null.
    void CancelWhere(const Component* owner, const std::string_view* name);
    void Compact();

    std::vector<Call> calls_;
    std::vector<Call> added_;  // scheduled while Update runs; joined after it
    bool updating_ = false;
};
