#pragma once

#include "services/AdProvider.hpp"

// The provider of headless runs and tests: a rewarded video counts as watched
// at once, interstitials are skipped (counted, so tests can see them asked for).
class ImmediateAdProvider : public AdProvider {
public:
    int rewardedShown = 0;
    int interstitialsSkipped = 0;

    void ShowRewarded(std::function<void(bool watched)> finished) override {
        ++rewardedShown;
        if (finished) finished(true);
    }
    void ShowInterstitial() override { ++interstitialsSkipped; }
};
