#pragma once

#include <functional>

// What serves the ads behind the ad service. The game asks for one ad at a
// time and never waits: a rewarded video reports whether it was watched to the
// end through `finished`, always on the main thread, possibly before the call
// returns. A real advertising network can be plugged in behind this interface.
class AdProvider {
public:
    AdProvider() = default;
    AdProvider(const AdProvider&) = default;
    AdProvider& operator=(const AdProvider&) = default;
    virtual ~AdProvider() = default;

    // Shows a rewarded video; finished(true) once it was watched to the end,
    // finished(false) when it was closed early, replaced by a later request or not shown.
    virtual void ShowRewarded(std::function<void(bool watched)> finished) = 0;
    // Shows an interstitial if the provider has one to show now.
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner() {}
    virtual void HideBanner() {}
    // Whether an ad covers the screen now (taps meant for the game land on it).
    virtual bool covering() const { return false; }
};
