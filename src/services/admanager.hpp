#pragma once

#include <array>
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
    // Asks for one interstitial.
    static void ShowGenericVideoAd();
    // What the reward of code `id` does, set by the page that owns it (empty: none yet).
    static void SetRewardAction(int id, std::function<void()> action);

private:
    inline static AdProvider* provider_ = nullptr;
    inline static std::array<std::function<void()>, 7> actions_;
};
