#pragma once

// Turns real elapsed time into logic ticks of a fixed length. The window loop
// asks it once per drawn frame how many ticks to run: as many as real time asks,
// but at most maxTicksPerFrame; time beyond that is dropped, so a slow machine
// slows the game down instead of spiralling into ever longer catch-ups.
class FixedTickClock {
public:
    explicit FixedTickClock(double tickSeconds = 1.0 / 60.0, int maxTicksPerFrame = 4)
        : tick_(tickSeconds), maxTicks_(maxTicksPerFrame) {}

    // Adds `realSeconds` of elapsed time and returns the number of ticks to run now.
    int Advance(double realSeconds) {
        if (realSeconds > 0) accumulated_ += realSeconds;
        int ticks = 0;
        while (accumulated_ >= tick_ && ticks < maxTicks_) {
            accumulated_ -= tick_;
            ++ticks;
        }
        if (ticks == maxTicks_ && accumulated_ >= tick_) accumulated_ = 0;  // behind: drop the backlog
        return ticks;
    }
    double tickSeconds() const { return tick_; }
    // Fraction of a tick waiting in the accumulator (for interpolation or pacing).
    double alpha() const { return accumulated_ / tick_; }

private:
    double tick_;
    int maxTicks_;
    double accumulated_ = 0;
};
