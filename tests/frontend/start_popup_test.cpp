/*
 * Tests the popup shown before a level: which bullets it unlocks, how it flies in and out, what it
 * displays in each mode, and how its Start button leads into the level. The mode and level go into
 * GameData first, then the page is shown and frames are run until its animation ends. The chosen
 * bullet lives in GameData too, so it carries over when a test closes the popup and opens it for
 * another level.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "frontend/ArcadeMapFixture.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BulletItem.hpp"
#include "frontend/StartArcadePage.hpp"
#include "level/DVGameManager.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/GameData.hpp"

namespace {

class StartPopup : public support::ArcadeMapFixture {
protected:
    // Shows the popup for 1-based `level` in Arcade mode and lets it settle.
    void ShowFor(int level) {
        // Set before the page is shown, because the popup takes its bullets and texts from these
        // values.
        GameData::PlayMode = 0;
        GameData::CurrentMap(level);
        PageManager::ShowPage(*pages.start, false);
        // Thirty frames are half a second, enough for the popup to settle.
        scene.Run(30);
    }
    void Hide() {
        // Closing is animated, so the object turns inactive only after some frames.
        pages.start->Close();
        scene.Run(30);
        ASSERT_FALSE(pages.start->gameObject().activeSelf());
    }
    BulletItem& Bullet(int kind) { return *pages.start->Bullets.at(static_cast<std::size_t>(kind)); }
    std::vector<bool> Unlocked() {
        std::vector<bool> out;
        for (BulletItem* b : pages.start->Bullets) out.push_back(b->IsUnlocked());
        return out;
    }
};

TEST_F(StartPopup, TheFirstThreeLevelsTeachOneBulletEachThenAllAreFree) {
    // Starts from a kind that level 2 does not teach, so the popup has to replace the saved choice
    // with kind 1.
    GameData::BulletType(2);
    Build();
    ShowFor(2);
    EXPECT_EQ(GameData::BulletType(), 1);
    EXPECT_EQ(pages.start->CurBullet, &Bullet(1));
    EXPECT_TRUE(Bullet(1).IsSelect);
    EXPECT_FALSE(Bullet(2).IsSelect);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(pages.start->isUpdate);
    Click(Bullet(0));
    Click(Bullet(2));
    EXPECT_EQ(GameData::BulletType(), 1) << "locked kinds cannot be pressed";
    EXPECT_EQ(pages.start->TxtLevel->text, "LEVEL 2");
    Hide();

    ShowFor(5);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(pages.start->isUpdate);
    EXPECT_EQ(GameData::BulletType(), 1) << "the choice stays";
    Click(Bullet(2));
    EXPECT_EQ(GameData::BulletType(), 2);
    EXPECT_TRUE(Bullet(2).IsSelect);
    EXPECT_FALSE(Bullet(1).IsSelect);
    EXPECT_EQ(Bullet(1).RotateTrans->localEulerAngles.z, 0) << "the deselected one stops turned back";

    // The selected one spins at 300 degrees a second.
    scene.Run(30);
    // The angle falls as the bullet spins. Half a second at 300 degrees a second is 150, and
    // adding 360 before the fmod covers the wrap: from 100 to 310 gives 100 - 310 + 360 = 150.
    const float turned = Bullet(2).RotateTrans->localEulerAngles.z;
    scene.Run(30);
    EXPECT_NEAR(std::fmod(turned - Bullet(2).RotateTrans->localEulerAngles.z + 360, 360), 150, 0.5f);
}

TEST_F(StartPopup, FliesInFromThePressedLevelAndBackOut) {
    Build();
    // Must come before the page is shown: it stores the start point and shrinks the popup to 0.2,
    // from where it grows to full size at the centre.
    pages.start->SetPosition(Item(1).transform().position());
    const Vector2 from = pages.start->savePosition;
    EXPECT_NE(from, (Vector2{0, 0}));
    EXPECT_FLOAT_EQ(pages.start->Popup->transform().localScale.x, 0.2f);
    ShowFor(1);
    EXPECT_FLOAT_EQ(pages.start->Popup->transform().localScale.x, 1);
    EXPECT_EQ(pages.start->Popup->anchoredPosition(), (Vector2{0, 0}));

    // A close while the popup still fades in is ignored.
    PageManager::ShowPage(*pages.start, false);
    // Called with no frame in between, so the fade has not finished. The frames that follow would
    // show the popup closing if the call had counted.
    pages.start->Close();
    scene.Run(30);
    EXPECT_TRUE(pages.start->gameObject().activeSelf());
    Hide();
    EXPECT_FLOAT_EQ(pages.start->Popup->transform().localScale.x, 0.2f);
    EXPECT_EQ(pages.start->Popup->anchoredPosition(), from);
}

TEST_F(StartPopup, EndlessShowsTheBestScoreAndTheHomeButton) {
    Build();
    GameData::EHighScore(4200);
    // Set directly, as ShowFor would switch back to mode 0.
    GameData::PlayMode = 1;
    PageManager::ShowPage(*pages.start, false);
    scene.Run(30);
    EXPECT_EQ(pages.start->TxtHighScore->text, "HI-SCORE: 4200");
    EXPECT_TRUE(pages.start->PopupScore->activeSelf());
    EXPECT_FALSE(pages.start->PopupLevel->activeSelf());
    EXPECT_TRUE(pages.start->ButtonHome->gameObject().activeSelf());
    EXPECT_FALSE(pages.start->ButtonExit->gameObject().activeSelf());
    Hide();

    // Going back to a level checks that each panel and button is also switched the other way.
    ShowFor(4);
    EXPECT_TRUE(pages.start->PopupLevel->activeSelf());
    EXPECT_FALSE(pages.start->PopupScore->activeSelf());
    EXPECT_FALSE(pages.start->ButtonHome->gameObject().activeSelf());
    EXPECT_TRUE(pages.start->ButtonExit->gameObject().activeSelf());
    EXPECT_EQ(pages.start->TxtLevel->text, "LEVEL 4");
}

// The whole road: the map, level 1, the popup, Start, and the level waits for its first touch.
TEST_F(StartPopup, MapToLevelOneToStartReachesWaitingWithTheLevelsBullet) {
    // Differs from the kind level 1 teaches, so the 0 expected below cannot be a leftover.
    GameData::BulletType(2);
    Build();
    OpenMap();
    Click(Item(1));
    ASSERT_TRUE(pages.start->gameObject().activeSelf());
    scene.Run(30);
    EXPECT_EQ(GameData::BulletType(), 0) << "level 1 teaches bullet kind 0";

    Transform* start = pages.start->transform().Find("Popup/ButtonStart");
    ASSERT_NE(start, nullptr);
    Click(*start);
    // The state changes within the click itself, while the pages need the frames run below to
    // disappear.
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Waiting);
    EXPECT_EQ(DVPlayerController::Id, 0);
    ASSERT_NE(level.ship.ship, nullptr);
    EXPECT_TRUE(level.ship.ship->gameObject().activeSelf());
    scene.Run(30);
    EXPECT_FALSE(pages.start->gameObject().activeSelf());
    EXPECT_FALSE(pages.map->gameObject().activeSelf()) << "the map leaves the play field";
}

}  // namespace
