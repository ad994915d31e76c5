#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <utility>

class RecordedRun;
class Scene;

// Compares a replay with its recording, tick by tick: at every tick that has a
// recorded checksum it computes the play state's own and remembers the first
// that differs. With `stopAtMismatch` (--verify) the run is stopped there, and a
// replay that ends before the recording does (closed, killed) fails too.
class ReplayCheck {
public:
    ReplayCheck(const RecordedRun& run, std::string file, bool stopAtMismatch)
        : run_(run), file_(std::move(file)), stopAtMismatch_(stopAtMismatch) {}

    // After each tick; ends the run at the recording's last tick.
    void AfterTick(const Scene& scene);
    // Tells how the replay went (`result` is the run's result); returns the exit status.
    int Finish(const std::string& result, std::ostream& out, std::ostream& err) const;

private:
    const RecordedRun& run_;
    std::string file_;
    bool stopAtMismatch_ = false;
    int checked_ = 0;
    std::int64_t mismatchTick_ = -1;
    std::uint64_t expected_ = 0, actual_ = 0;
};
