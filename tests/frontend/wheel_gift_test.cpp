/*
 * Tests the two free rewards, the lucky wheel and the gift box, each with a count-down that starts
 * once the free one is taken. A wheel spin picks a sector, turns the wheel to it and pays that
 * sector's coins when it stops; while the count-down runs, a spin takes a video instead. The gift
 * draws its value when the page is shown, pays it on opening and can pay it once more for a video.
 * Payouts are measured against a balance read just before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frontend/ButtonGift.hpp"
#include "frontend/FrontEndFixture.hpp"
#include "frontend/GiftPage.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/LuckySpin.hpp"
#include "frontend/LuckySpinPage.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "profile/GameCountDown.hpp"
#include "profile/GameData.hpp"
#include "services/admanager.hpp"

namespace {
class WheelAndGift : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        scene.Tick(1.0f / 60);  // the first frame
        pm = fe.pages;
        spin = LuckySpin::ins;
        // A fatal failure in SetUp keeps the test body from running, so the tests can use spin
        // without checking it.
        ASSERT_NE(spin, nullptr);
    }
    PageManager* pm = nullptr;
    LuckySpin* spin = nullptr;
    ButtonGift* HomeGift() { return fe.home->gameObject().GetComponentInChildren<ButtonGift>(); }
};

TEST_F(WheelAndGift, AFreeSpinStartsTheCountDownAndALaterSpinTakesAVideo) {
    PageManager::ShowPage(*pm->LuckySpinPage, false);
    Seconds(0.5f);
    EXPECT_EQ(spin->imgButton->sprite, spin->spriteFree) << "the first spin is free";
    const int coins = GameData::TotalCoin();
    spin->OnButtonSpinClick();
    GameCountDown& timer = *pm->LuckySpinCountDown;
    EXPECT_FALSE(timer.Done());
    EXPECT_EQ(spin->imgButton->sprite, spin->spriteVideo);
    // Longer than the spin, so the wheel has stopped and the coins are paid.
    Seconds(5.2f);
    ASSERT_GE(spin->LastSector(), 0);
    const int first = LuckySpinPage::CoinValue[static_cast<std::size_t>(spin->LastSector())];
    EXPECT_EQ(GameData::TotalCoin(), coins + first);
    // fmod keeps the sign, so a negative angle is lifted into the range from 0 to 360. Sectors lie
    // 36 degrees apart: sector 3 rests at 108. The second fmod turns a sum that rounds to exactly
    // 360 back into 0.
    float z = std::fmod(spin->wheel->localEulerAngles.z, 360.0f);
    if (z < 0) z += 360;
    EXPECT_NEAR(std::fmod(z, 360.0f), std::fmod(36.0f * static_cast<float>(spin->LastSector()), 360.0f), 0.01f);
    EXPECT_TRUE(pm->LuckySpinPage->objResult->activeSelf());
    pm->LuckySpinPage->OnResultClick();
    Seconds(0.4f);

    const auto left = timer.CountTime;
    spin->OnButtonSpinClick();  // not free: a video (watched at once), whose reward spins
    EXPECT_EQ(SettingsStore::Instance().GetInt(admanager::kRewardKey), 1);
    EXPECT_TRUE(spin->IsRunning);
    Seconds(5.2f);
    EXPECT_FALSE(timer.Done()) << "the video spin leaves the count-down alone";
    // The count may drop by the time the spin took, but by less than 20, and it must not rise.
    EXPECT_LE(timer.CountTime.count(), left.count());
    EXPECT_GT(timer.CountTime.count(), left.count() - 20);
}

TEST_F(WheelAndGift, TheGiftPaysAMultipleOfFiveHundredOnceAndStartsItsCountDown) {
    ButtonGift* button = HomeGift();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->btn->interactable) << "the first gift is free";
    GiftPage& page = *pm->GiftPage;
    std::set<int> values;
    for (int i = 0; i < 200; ++i) {
        page.ShowPage();
        EXPECT_EQ(page.Value % 500, 0);
        EXPECT_GE(page.Value, 500);
        EXPECT_LE(page.Value, 5000);
        values.insert(page.Value);
    }
    // The multiples of 500 from 500 to 5000 are ten values. If they are equally likely, 200 draws
    // miss one of them less than once in a hundred million runs.
    EXPECT_EQ(values.size(), 10u);
    button->btn->onClick.Invoke();
    EXPECT_TRUE(page.gameObject().activeSelf());
    const int coins = GameData::TotalCoin();
    // The second call must pay nothing: a gift of 1500 adds 1500, not 3000.
    page.OpenGift();
    page.OpenGift();
    Seconds(1.2f);
    EXPECT_EQ(GameData::TotalCoin(), coins + page.Value);
    EXPECT_FALSE(pm->GiftCountDown->Done());
    EXPECT_FALSE(button->btn->interactable);
    EXPECT_TRUE(page.ButtonVideoAds->activeSelf()) << "the doubling offer comes with the opened box";
    // The video adds the value once more, so the gift of 1500 comes to 3000 in total.
    page.showreward();
    page.OnVideoComplete();  // a second reward pays nothing more
    EXPECT_EQ(GameData::TotalCoin(), coins + 2 * page.Value);
    EXPECT_FALSE(page.ButtonVideoAds->activeSelf());
}
}  // namespace
