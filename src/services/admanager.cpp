/*
 * Connects a rewarded video to its reward through a code kept in the settings store. The request
 * writes the code and passes the provider a callback; a watched video reads the code back and pays
 * coins or runs the action registered for it.
 */
#include "services/admanager.hpp"

#include <utility>

#include "platform/io/Debug.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "services/ImmediateAdProvider.hpp"

namespace {
ImmediateAdProvider& Immediate() {
    static ImmediateAdProvider immediate;
    return immediate;
}

constexpr int kRewardCodes = 7;
std::function<void()>& RewardAction(int id) {
    // Slot 0 stays empty, because code 0 pays coins directly and SetRewardAction refuses it.
    static std::function<void()> actions[kRewardCodes];
    return actions[id];
}

// What each reward code gives, for the log when no live page takes it.
const char* RewardName(int id) {
    switch (id) {
        case 1:
            return "the lucky wheel's spin";
        case 2:
            return "the gift's doubling";
        case 3:
            return "the buy-coin popup";
        case 4:
            return "the continue offer's revival";
        case 5:
            return "the skip-level popup";
        case 6:
            return "the result popup's double coins";
        default:
            return nullptr;
    }
}
}  // namespace

void admanager::SetProvider(AdProvider* provider) { provider_ = provider; }

AdProvider& admanager::provider() {
    if (provider_) return *provider_;
    return Immediate();
}

void admanager::ShowRewardedVideAdGeneric(int id) {
    // Must come before the request: the immediate provider calls back inside ShowRewarded, and the
    // reward reads this key.
    SettingsStore::Instance().SetInt(kRewardKey, id);
    provider().ShowRewarded([](bool watched) {
        if (watched) rewardOfRewardedVideo();
    });
}

void admanager::rewardOfRewardedVideo() {
    SettingsStore& store = SettingsStore::Instance();
    // A missing key becomes -1, which matches no reward and ends in the warning below.
    const int id = store.HasKey(kRewardKey) ? store.GetInt(kRewardKey, -1) : -1;
    if (id == 0) {
        GameData::TotalCoin(GameData::TotalCoin() + kCoinReward);
        return;
    }
    // The range check guards the array index. Code 3 without an action falls through to the log
    // line, while code 7 has no name and gets the warning.
    if (id > 0 && id < kRewardCodes && RewardAction(id)) {
        // A copy: the action may replace itself.
        const std::function<void()> action = RewardAction(id);
        action();
        return;
    }
    if (const char* what = RewardName(id)) {
        Debug::Log("Rewarded video: no page takes {} (code {}); no reward", what, id);
        return;
    }
    Debug::LogWarning("Rewarded video: the stored \"{}\" is not a reward code; no reward", kRewardKey);
}

void admanager::SetRewardAction(int id, std::function<void()> action) {
    // Codes outside 1 to 6 are ignored without a message.
    if (id > 0 && id < kRewardCodes) RewardAction(id) = std::move(action);
}

void admanager::ShowGenericVideoAd() { provider().ShowInterstitial(); }
