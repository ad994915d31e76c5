/*
 * Drives the ship shop, bullet shop, boost popup and coin page through their click handlers, then
 * compares the balance, the stored keys and the widgets. The Shops fixture takes the page manager
 * from the built front end, and its helpers open a page and let time pass before a test reads it.
 * GameData and SettingsStore are shared static state, so within a test each balance follows from
 * the step before. Tests that prove persistence reset GameData and load it again from the store.
 * The last test needs no scene and checks the number, price and level helpers directly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "FrontEndFixture.hpp"
#include "frontend/BoostItem.hpp"
#include "frontend/BulletGroup.hpp"
#include "frontend/BulletItemUI.hpp"
#include "frontend/CoinShopPage.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PopupBuyBoosts.hpp"
#include "frontend/PopupBuyCoin.hpp"
#include "frontend/ShopPage.hpp"
#include "frontend/SpaceshipGroup.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/SkeletonGraphic.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "support/TempDir.hpp"

namespace {

class Shops : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        Seconds(0.1f);                    // the first frames: the home page is current
        admanager::SetProvider(nullptr);  // videos count as watched at once
        pm = fe.pages;
    }

    // Returns void because ASSERT_TRUE needs that. A failed assertion leaves this helper, not the
    // test that called it.
    void OpenShop() {
        fe.home->OnButtonShopClick();
        Seconds(0.5f);
        ASSERT_TRUE(pm->ShopPage->gameObject().activeSelf());
    }
    SpaceshipGroup& Ships() { return *pm->ShopPage->SpaceshipGroup; }
    BulletGroup& Bullets() { return *pm->ShopPage->BulletGroup; }
    // A kind outside the list throws from at(); a negative one becomes a huge index in the cast
    // and throws too.
    BulletItemUI& Row(int kind) { return *Bullets().Items.at(static_cast<std::size_t>(kind)); }
    bool BuyCoinShown() const { return pm->PopupBuyCoin->gameObject().activeSelf(); }

    // The level-start popup's boost item of `id`, with the popup open.
    BoostItem& Boost(int id) {
        // The mode and map are set before the page is shown. A page that is already open is left
        // as it is, so a test that wants it opened anew with changed data must deactivate it
        // first.
        GameData::PlayMode = 0;
        GameData::CurrentMap(5);
        if (!pm->StartArcadePage->gameObject().activeSelf()) PageManager::ShowPage(*pm->StartArcadePage, false);
        Seconds(0.5f);
        // Object names count from one while ids count from zero: id 0 finds "Boost1".
        auto* item = pm->StartArcadePage->transform()
                         .Find("Popup/Boosts/Boost" + std::to_string(id + 1))
                         ->gameObject()
                         .GetComponent<BoostItem>();
        // EXPECT is used because ASSERT cannot stand in a function that returns a value.
        EXPECT_NE(item, nullptr);
        return *item;
    }

    PageManager* pm = nullptr;
};

TEST_F(Shops, ANewPlayerCannotBuyTheMothAndBuyingItDoesNotEquipIt) {
    OpenShop();
    EXPECT_EQ(Ships().TxtSpaceshipName->text, "Rivet Hawk");
    EXPECT_EQ(Ships().TxtSelect->text, "Equipped");
    EXPECT_FALSE(Ships().ButtonBuyByCoin->gameObject().activeSelf());
    // From ship 0, one step back lands on 2, the last of the three.
    Ships().ButtonPreviousClick();
    EXPECT_EQ(Ships().currentShip, 2) << "wraps around";
    EXPECT_EQ(Ships().TxtSpaceshipName->text, "Copper Finch");
    EXPECT_EQ(Ships().TxtPrice->text, "120000");
    // Two steps forward go from 2 over 0 to 1, so the wrap is checked in both directions.
    Ships().ButtonNextClick();
    Ships().ButtonNextClick();
    EXPECT_EQ(Ships().currentShip, 1);
    EXPECT_EQ(Ships().ImgSpaceshipIcon->AnimationName(), SpaceshipGroup::kIdleAnimation);
    ASSERT_TRUE(Ships().ButtonBuyByCoin->gameObject().activeSelf());

    // The balance is still the starting 2000 and this ship costs 60000, so the press must open the
    // popup and change neither the coins nor the ownership.
    Click(*Ships().ButtonBuyByCoin->gameObject().GetComponent<RectTransform>());
    EXPECT_TRUE(BuyCoinShown());
    EXPECT_TRUE(pm->PopupBuyCoin->Popup2->activeSelf()) << "the plain panel";
    EXPECT_FALSE(pm->PopupBuyCoin->Popup1->activeSelf());
    EXPECT_EQ(GameData::TotalCoin(), 2000);
    EXPECT_FALSE(GameData::Infors[1].IsBougth);
    pm->PopupBuyCoin->ButtonCancelClick();
    Seconds(0.5f);

    // The balance equals the price exactly, so this also shows that no coin has to be left over:
    // 60000 - 60000 = 0.
    GameData::TotalCoin(60000);
    Ships().ButtonCoinBuyClick();
    EXPECT_EQ(GameData::TotalCoin(), 0);
    EXPECT_TRUE(GameData::Infors[1].IsBougth);
    EXPECT_EQ(GameData::SelectedShip(), 0) << "buying never equips";
    EXPECT_TRUE(Ships().ButtonSelect->gameObject().activeSelf());
    EXPECT_EQ(Ships().TxtSelect->text, "Equip");
    // The default of -1 tells a missing key from a stored zero.
    EXPECT_EQ(SettingsStore::Instance().GetInt("TotalScore", -1), 0);
    // Matches raw JSON text, so it depends on the fields' order and on there being no spaces
    // between them.
    EXPECT_NE(SettingsStore::Instance().GetString("ShipInfo").find(R"({"Name":"Zephyr Moth","IsBougth":true)"),
              std::string::npos);
    EXPECT_EQ(GameData::PlayerInfor.ShipInfor, GameData::Infors) << "the backup snapshot was refreshed";

    Ships().ButtonSelectClick();
    EXPECT_EQ(GameData::SelectedShip(), 1);
    EXPECT_EQ(Ships().TxtSelect->text, "Equipped");
    EXPECT_EQ(Ships().ButtonSelect->gameObject().GetComponent<Image>()->sprite, pm->ButtonOff);
}

TEST_F(Shops, BulletUpgradesCostTheLevelTimes2000AndAShortBalanceBuysNothing) {
    OpenShop();
    pm->ShopPage->ButtonBulletClick();
    Seconds(0.1f);
    ASSERT_EQ(Bullets().Items.size(), 3u);
    EXPECT_FALSE(Ships().gameObject().activeSelf());
    EXPECT_EQ(Row(0).TxtPrice->text, "2000");
    EXPECT_EQ(Row(0).TxtLevel->text, "800 dmg --> 900 dmg");

    // The first upgrade costs 1 * 2000 and leaves 3999. The next costs 2 * 2000 = 4000, so the
    // second press falls short by a single coin.
    GameData::TotalCoin(5999);
    Bullets().OnBulletClick(Row(0));
    EXPECT_EQ(GameData::TotalCoin(), 3999);
    EXPECT_EQ(GameData::BulletInfors[0].BulletLevel, 2);
    EXPECT_EQ(Row(0).Price, 4000);
    EXPECT_EQ(Row(0).TxtLevel->text, "900 dmg --> 1000 dmg");

    // Read before the failed press, since the shake moves the label and must bring it back to
    // exactly this point.
    const Vector2 rest = Row(0).TxtPrice->rectTransform()->anchoredPosition();
    Bullets().OnBulletClick(Row(0));
    EXPECT_EQ(GameData::TotalCoin(), 3999);
    EXPECT_EQ(GameData::BulletInfors[0].BulletLevel, 2);
    EXPECT_FALSE(BuyCoinShown()) << "this press shows no popup";
    Seconds(0.1f);
    EXPECT_NE(Row(0).TxtPrice->rectTransform()->anchoredPosition(), rest) << "the price shakes instead";
    Seconds(0.5f);
    EXPECT_EQ(Row(0).TxtPrice->rectTransform()->anchoredPosition(), rest);

    // Clears the values held in memory, so the level and balance checked below can come only from
    // the store.
    GameData::ResetForTests();
    GameData::LoadProfile();
    EXPECT_EQ(GameData::BulletInfors[0].BulletLevel, 2) << "stored at once";
    EXPECT_EQ(GameData::TotalCoin(), 3999);
}

TEST_F(Shops, BoostsAreBoughtInTheQuantityPopup) {
    GameData::TotalCoin(1000);
    BoostItem& gun = Boost(0);
    ASSERT_EQ(gun.Price, 300);
    gun.OnClick();
    Seconds(0.4f);
    PopupBuyBoosts& popup = *pm->PopupBuyBoosts;
    ASSERT_TRUE(popup.gameObject().activeSelf());
    EXPECT_EQ(popup.ImgIcon->sprite, gun.Icon->sprite);
    // At 300 each, three cost 900 of the 1000 coins; a fourth would bring the total to 1200.
    for (int i = 0; i < 4; ++i) popup.OnPlusClick();
    EXPECT_EQ(popup.Number, 3) << "the fourth plus is undone";
    EXPECT_EQ(popup.TxtNumber->text, "3");
    EXPECT_EQ(popup.TxtCoinValue->text, "900");
    // Goes from 3 to 2 and back to 3, so the purchase still takes 900 and leaves 100.
    popup.OnMinusClick();
    popup.OnPlusClick();
    popup.OnOkClick();
    EXPECT_EQ(GameData::TotalCoin(), 100);
    EXPECT_EQ(GameData::Boost1(), 3);
    EXPECT_EQ(gun.Num->text, "x3");
    Seconds(0.4f);

    // Boost 1 is one per level: owned, its item cannot be pressed and plus stays at 0.
    GameData::TotalCoin(5000);
    // The accessors count from one as well: Boost2 holds the owned count of the boost with id 1.
    GameData::Boost2(1);
    // Boost() shows the page only when it is inactive. Hiding it here makes the item open again
    // with the count just set.
    pm->StartArcadePage->gameObject().SetActive(false);
    BoostItem& full = Boost(1);
    EXPECT_FALSE(full.Btn->interactable);
    popup.ShowPopup(full);
    popup.OnPlusClick();
    EXPECT_EQ(popup.Number, 0);
    popup.OnCancelClick();
    // The item is not reopened: the popup must go by the current count, which now leaves room for
    // one.
    GameData::Boost2(0);
    popup.ShowPopup(full);
    popup.OnPlusClick();
    popup.OnPlusClick();
    EXPECT_EQ(popup.Number, 1) << "never more than one";
}

TEST_F(Shops, TheFreeCoinVideoAddsExactly2000PerVideo) {
    fe.home->OnButtonCoinClick();
    Seconds(0.4f);
    ASSERT_TRUE(pm->CoinShopPage->gameObject().activeSelf());
    pm->CoinShopPage->OnFreeCoinClick();
    // The starting 2000 plus one reward. No time passes between the click and the check, as the
    // reward arrives within the call.
    EXPECT_EQ(GameData::TotalCoin(), 4000);
    EXPECT_EQ(SettingsStore::Instance().GetInt("TotalScore", -1), 4000);
    pm->CoinShopPage->OnFreeCoinClick();
    EXPECT_EQ(GameData::TotalCoin(), 6000);

    // The buy-coin popup's video closes it (its own action is unset).
    PopupBuyCoin::IsShowVideo = true;
    // The flag is set before the page is shown, and the page then comes up with Popup1 instead of
    // the plain Popup2.
    PageManager::ShowPage(*pm->PopupBuyCoin, false);
    Seconds(0.4f);
    EXPECT_TRUE(pm->PopupBuyCoin->Popup1->activeSelf());
    pm->PopupBuyCoin->ButtonYesClick();
    Seconds(0.4f);
    EXPECT_FALSE(BuyCoinShown());
    EXPECT_EQ(GameData::TotalCoin(), 6000);
    // The flag is static and outlives the fixture, so it is put back for the tests that follow.
    PopupBuyCoin::IsShowVideo = false;
}

TEST_F(Shops, APurchaseSurvivesARestartOfTheStore) {
    const support::TempDir dir("starcoop-shops");
    const std::string file = SettingsStore::FilePathIn(dir.path().string());
    ASSERT_TRUE(SettingsStore::Instance().OpenFile(file));
    // The store now reads from the new file, so the profile is loaded again before the balance is
    // set.
    GameData::LoadProfile();
    GameData::TotalCoin(130000);
    OpenShop();
    // The buy and select handlers act on currentShip, so setting it replaces paging through the
    // ships. This one costs 120000, which leaves 10000.
    Ships().currentShip = 2;
    Ships().ButtonCoinBuyClick();
    Ships().ButtonSelectClick();

    ASSERT_TRUE(SettingsStore::Instance().OpenFile(file));  // as after a kill and a new start
    GameData::ResetForTests();
    GameData::LoadProfile();
    EXPECT_EQ(GameData::TotalCoin(), 10000);
    EXPECT_TRUE(GameData::Infors.at(2).IsBougth);
    EXPECT_EQ(GameData::SelectedShip(), 2);
    // Takes the shared store off the file before the temporary directory goes out of scope.
    SettingsStore::Instance().OpenInMemory();
}

TEST(ShopTexts, DamageIsAGeneralNumberWithoutExponentOrTrailingZeros) {
    struct Case {
        double value;
        const char* text;
    };
    // The rows fit seven significant digits: 0.8f * 1000.0 is slightly above 800 and prints as
    // 800, while 214748364700 becomes 214748400000. Rounding may carry into a new digit, as
    // 9999999.6 does. NaN and infinity print as 0.
    const Case cases[] = {
        {0.8f * 1000.0, "800"},
        {1.4f * 1000.0, "1400"},
        {1234.5, "1234.5"},
        {0.25, "0.25"},
        {1234567.8, "1234568"},
        {9999999.6, "10000000"},
        {214748364.7 * 1000, "214748400000"},
        {-2500, "-2500"},
        {0, "0"},
        {std::numeric_limits<double>::quiet_NaN(), "0"},
        {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(BulletItemUI::GeneralNumber(c.value), c.text) << c.value;
    // Short prices are cut to three digits, not rounded: 999.998 million gives 999M, where
    // rounding would give 1000M, and 2.147 billion gives 2.14B.
    EXPECT_EQ(BulletItemUI::PriceText(998000), "998000");
    EXPECT_EQ(BulletItemUI::PriceText(1200000), "1.2M");
    EXPECT_EQ(BulletItemUI::PriceText(24000000), "24M");
    EXPECT_EQ(BulletItemUI::PriceText(999998000), "999M");
    EXPECT_EQ(BulletItemUI::PriceText(INT_MAX), "2.14B") << "rounded down, never above the price";
    // The price is the level times 2000, so a level of 0 would cost nothing.
    EXPECT_EQ(BulletItemUI::SaneLevel(0), 1) << "a damaged level never makes upgrades free";
    // INT_MAX * 2000 does not fit an int, and signed overflow is undefined, so the result must
    // stop at INT_MAX.
    EXPECT_EQ(GameData::GetBulletPrice(INT_MAX), INT_MAX) << "the price saturates";
}

}  // namespace
