/*
 * Checks a replay against its recording. AfterTick gathers the number of checksums compared and
 * the first difference while the loop runs, and Finish turns them into a message and an exit
 * status once it has ended.
 */
#include "app/ReplayCheck.hpp"

#include <fmt/format.h>

#include <ostream>

#include "app/PlayChecksum.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/RunRecording.hpp"

void ReplayCheck::AfterTick(const Scene& scene) {
    const std::int64_t tick = Time::frameCount;
    if (auto want = run_.ChecksumAt(tick)) {
        ++checked_;
        const std::uint64_t got = PlayStateChecksum(scene);
        // mismatchTick_ is -1 until the first difference. Without stopAtMismatch_ the replay plays
        // on, yet Finish still returns 1.
        if (got != *want && mismatchTick_ < 0) {
            mismatchTick_ = tick;
            expected_ = *want;
            actual_ = got;
            if (stopAtMismatch_) Application::Quit(1);
        }
    }
    if (tick >= run_.lastTick()) Application::Quit();
}

int ReplayCheck::Finish(const std::string& result, std::ostream& out, std::ostream& err) const {
    // Tested first, because a run stopped at a mismatch usually falls short of lastTick() as well.
    if (mismatchTick_ >= 0) {
        err << fmt::format("{}: tick {}: the play state differs from the recording (expected {:016x}, got {:016x})\n",
                           file_, mismatchTick_, expected_, actual_);
        return 1;
    }
    // Stopping at tick 500 of 900 fails only under stopAtMismatch_; otherwise it returns 0.
    if (Time::frameCount < run_.lastTick()) {
        if (!stopAtMismatch_) {
            out << fmt::format("{}: watched up to tick {} of {}\n", file_, Time::frameCount, run_.lastTick());
            return 0;
        }
        err << fmt::format("{}: the replay stopped at tick {} before the recording's end at tick {}\n", file_,
                           Time::frameCount, run_.lastTick());
        return 1;
    }
    out << fmt::format("{}: {} checksums over {} ticks match the recording (result: {})\n", file_, checked_,
                       run_.lastTick(), result);
    return 0;
}
