#pragma once

#include <functional>

#include "platform/core/Component.hpp"

class AdProvider;

// The ad service's entry for videos. A rewarded request stores its reward code
// under "RewardKey" before the video is asked for; the reward, when the video
// was watched to the end, reads the code back, so of two requests in a row the
// later code is the one rewarded. Codes:
//   0 coins (+2000)   1 wheel spin   2 gift   3 buy-coin popup
//   4 continue        5 skip level   6 double coins
class admanager {
public:
    static constexpr const char* kRewardKey = "RewardKey";
    static constexpr int kCoinReward = 2000;

    admanager() = delete;

    // The provider that serves the ads (nullptr: the immediate provider, as in tests).
    static void SetProvider(AdProvider* provider);
    static AdProvider& provider();

    // Stores `id` under "RewardKey", then asks for a rewarded video.
    static void ShowRewardedVideAdGeneric(int id);
    // The reward of a watched video: runs the row of the stored code on the live page.
    static void rewardOfRewardedVideo();
    // The page that owns reward `id` registers what its reward does (the live
    // instance is looked up when the reward arrives); an empty action removes it.
    static void SetRewardAction(int id, std::function<void()> action);

    // Asks for one interstitial.
    static void ShowGenericVideoAd();

private:
    inline static AdProvider* provider_ = nullptr;
};
