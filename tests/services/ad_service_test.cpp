/*
 * Plays rewarded videos and interstitials through the ad manager and checks the coins, the log and
 * the card on screen. A request stores its reward code in the settings, and the payout reads that
 * code back and hands it to the page that takes it. One provider pays at once, while the house
 * provider shows a timed card that must run to its end. Coins are compared with a balance taken
 * earlier in the same test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/FrontEndFixture.hpp"
#include "frontend/GiftPage.hpp"
#include "frontend/LuckySpin.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "services/API.hpp"
#include "services/HouseAdProvider.hpp"
#include "services/ImmediateAdProvider.hpp"
#include "support/LogCapture.hpp"

namespace {
class AdService : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        scene.Tick(1.0f / 60);
    }
    int Coins() const { return GameData::TotalCoin(); }
    support::LogCapture allLines{support::LogCapture::Keep::All};
    // Refers to the lines inside allLines, so it must be declared after it; clearing log also
    // resets what allLines.Count sees.
    std::vector<std::string>& log = allLines.lines;
};
}  // namespace

TEST_F(AdService, RewardIsDispatchedByTheStoredCode) {
    ImmediateAdProvider immediate;
    admanager::SetProvider(&immediate);
    const int before = Coins();
    admanager::ShowRewardedVideAdGeneric(0);
    EXPECT_EQ(Coins(), before + 2000);
    EXPECT_EQ(SettingsStore::Instance().GetInt(admanager::kRewardKey), 0);

    // Codes 1 and 2 reach the wheel and the gift page (the gift pays only once opened).
    admanager::ShowRewardedVideAdGeneric(1);
    ASSERT_NE(LuckySpin::ins, nullptr);
    EXPECT_TRUE(LuckySpin::ins->IsRunning);
    admanager::ShowRewardedVideAdGeneric(2);
    EXPECT_EQ(Coins(), before + 2000);
    for (int code : {3}) {
        log.clear();
        admanager::ShowRewardedVideAdGeneric(code);
        EXPECT_EQ(Coins(), before + 2000) << code;
        if (code == 3) continue;  // the buy-coin popup closes
        EXPECT_EQ(log.size(), 1u) << "one line for a reward whose page is not built, code " << code;
    }
    // Continue, skip and double coins reach their popups, which reward nothing while closed.
    for (int code = 4; code <= 6; ++code) {
        log.clear();
        admanager::ShowRewardedVideAdGeneric(code);
        EXPECT_EQ(Coins(), before + 2000) << code;
        EXPECT_TRUE(log.empty()) << code;
    }
    // The bad code is written straight to the store and the payout called directly, because a
    // normal request would first overwrite it with a valid code.
    for (const char* bad : {"text", ""}) {
        SettingsStore::Instance().SetString(admanager::kRewardKey, bad);
        log.clear();
        admanager::rewardOfRewardedVideo();
        EXPECT_EQ(Coins(), before + 2000);
        EXPECT_FALSE(log.empty());
    }
    SettingsStore::Instance().DeleteKey(admanager::kRewardKey);
    admanager::rewardOfRewardedVideo();
    EXPECT_EQ(Coins(), before + 2000);
}

// Codes 1 and 2 reach the wheel and the gift page through the actions they register
// when built; once those are gone a reward pays nothing and says why.
TEST_F(AdService, TheWheelAndTheGiftTakeTheirRewardsOnlyWhileTheyLive) {
    GiftPage& gift = *fe.pages->GiftPage;
    PageManager::ShowPage(gift, false);
    gift.OpenGift();
    Seconds(1.2f);
    // Read after the box has opened, so the coins of the opening are already in it and only the
    // second payment is measured.
    const int opened = Coins();
    admanager::ShowRewardedVideAdGeneric(2);
    EXPECT_EQ(Coins(), opened + gift.Value) << "the opened box paid twice";
    gift.ButtonClose();

    ASSERT_NE(LuckySpin::ins, nullptr);
    scene.Destroy(LuckySpin::ins->gameObject());
    scene.Destroy(gift.gameObject());
    // The tick carries out the destruction; the static pointers are checked only after it.
    scene.Tick(1.0f / 60);
    ASSERT_EQ(LuckySpin::ins, nullptr);
    ASSERT_EQ(GiftPage::ins, nullptr);
    const int before = Coins();
    for (int code : {1, 2}) {
        log.clear();
        admanager::ShowRewardedVideAdGeneric(code);
        EXPECT_EQ(allLines.Count("no page takes"), 1) << code;
    }
    EXPECT_EQ(Coins(), before);
}

TEST_F(AdService, HouseVideoRewardsTheLaterRequestAndNothingWhenClosedEarly) {
    HouseAdProvider& ads = *fe.ads;
    admanager::SetProvider(&ads);
    const int before = Coins();
    Time::timeScale = 0;  // the card plays on real time
    admanager::ShowRewardedVideAdGeneric(5);
    Seconds(1);
    admanager::ShowRewardedVideAdGeneric(0);
    EXPECT_TRUE(ads.isShowing());
    // The first request is now 5.5 s old and the second 4.5 s. The payout falls within the next
    // 0.6 s, so the time counts from the later request.
    Seconds(4.5f);
    EXPECT_EQ(Coins(), before) << "not before the end";
    Seconds(0.6f);
    EXPECT_FALSE(ads.isShowing());
    EXPECT_EQ(Coins(), before + 2000) << "once, for the later id";

    admanager::ShowRewardedVideAdGeneric(0);
    Seconds(2);
    Click(*ads.ButtonClose->gameObject().GetComponent<RectTransform>());
    EXPECT_FALSE(ads.isShowing());
    // 2 s before the click and 4 s after it reach past the end of the card, so a payout that
    // merely came late would show here.
    Seconds(4);
    EXPECT_EQ(Coins(), before + 2000) << "closed early: no reward";
}

TEST_F(AdService, InterstitialsAreSpacedAndCanBeTurnedOff) {
    HouseAdProvider& ads = *fe.ads;
    admanager::SetProvider(&ads);
    Seconds(1);
    API::ShowFull();
    EXPECT_FALSE(ads.isShowing()) << "none in the first interval of the session";
    // More than 1 s of the session has passed, so an interval of 0.5 s allows the next card.
    ads.InterstitialInterval = 0.5f;
    API::ShowFullWithX1();
    ASSERT_TRUE(ads.isShowing());
    EXPECT_FALSE(ads.ButtonClose->gameObject().activeSelf()) << "closable after 1 s";
    Seconds(1.1f);
    EXPECT_TRUE(ads.ButtonClose->gameObject().activeSelf());
    Seconds(1);
    EXPECT_FALSE(ads.isShowing()) << "2 s card";
    API::ShowFull();
    EXPECT_TRUE(ads.isShowing());
    Seconds(2.1f);
    ads.InterstitialInterval = 0;
    // With the last card closed and a second gone by, spacing cannot be what holds the next one
    // back: 0 means off, not "no wait".
    Seconds(1);
    API::ShowFull();
    EXPECT_FALSE(ads.isShowing()) << "0 turns them off";
}
