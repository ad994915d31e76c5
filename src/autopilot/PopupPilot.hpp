#pragma once

#include <functional>

#include "platform/input/Input.hpp"

class Button;

// The autopilot's hand on the popups of a run, tapping their buttons as a
// careful player would once a popup has settled: the continue offer is taken
// by video while continues are left (none unless allowed) and given up
// otherwise; the result popup is left by Next after a win and by Replay after a
// loss when the run is to go on, and left alone when it is not. While an ad
// covers the screen the hand waits, and taps again once the popup under it
// has settled anew.
class PopupPilot {
public:
    // Ticks a popup is looked at before a tap (its entrance is over by then).
    static constexpr int kSettleTicks = 30;

    // Up to `continues` continues; `goOn(won)` says whether to leave the result popup.
    void SetPolicy(int continues, std::function<bool(bool won)> goOn) {
        continues_ = continues;
        goOn_ = std::move(goOn);
    }
    // True when a popup holds the hand this tick (the caller then emits nothing else).
    bool Poll(InputSnapshot& out);
    int continuesTaken() const { return taken_; }

private:
    enum class Target { None, Continue, Result };
    bool Tap(InputSnapshot& out, Target target, const Button* button);

    int continues_ = 0;
    std::function<bool(bool)> goOn_;
    Target target_ = Target::None;
    int ticks_ = 0;
    bool down_ = false;
    bool tapped_ = false;
    int taken_ = 0;
};
