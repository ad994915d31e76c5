/*
 * Drives the menus one frame at a time and checks what the player would see. A test first ticks
 * the scene once so that the start-up code runs, then presses buttons or calls their handlers,
 * lets time pass with Seconds and reads pages, texts and stored settings. The game state, play
 * mode, clock and settings store are static and shared with the code under test, so a value that
 * start-up must find has to be set before that first tick.
 */
#include <gtest/gtest.h>

#include "FrontEndFixture.hpp"
#include "endless/GameController.hpp"
#include "frontend/AppInforScript.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/GameSetting.hpp"
#include "frontend/GroupSetting.hpp"
#include "frontend/HomeAnimation.hpp"
#include "frontend/HomePage.hpp"
#include "frontend/PopupThankForChoosing.hpp"
#include "frontend/SoundController.hpp"
#include "level/TutorialScript.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {
using FrontEnd_ = FrontEndFixture;
}

TEST_F(FrontEnd_, FirstFrameShowsHomeWithItsMusicAndTheProfileLoaded) {
    EXPECT_EQ(DVGameManager::stateGame, StateGame::None) << "set when the page manager is created";
    scene.Tick(1.0f / 60);
    PageManager& pm = *fe.pages;
    EXPECT_EQ(pm.CurrentPage, fe.home);
    EXPECT_TRUE(fe.home->gameObject().activeSelf());
    EXPECT_FALSE(pm.ArcadeMapPage->gameObject().activeSelf());
    ASSERT_NE(SoundController::Instance->BackgroundSound, nullptr);
    EXPECT_EQ(SoundController::Instance->BackgroundSound->clip, SoundController::Instance->Home);
    EXPECT_EQ(pm.TxtTotalCoin->text, "2000");
    EXPECT_FALSE(fe.home->Notification->activeSelf()) << "nothing to claim yet";
}

TEST_F(FrontEnd_, ThankYouPopupShowsAtTheFirstLaunchOfEachDay) {
    scene.Tick(1.0f / 60);
    PageManager& pm = *fe.pages;
    EXPECT_TRUE(pm.PopupThankForChoosing->gameObject().activeSelf());
    EXPECT_EQ(SettingsStore::Instance().GetString(PageManager::kThankTimeKey), "03/09/2024");

    // Closed by hand, so that the check after the next call can tell whether that call opened it
    // again.
    pm.PopupThankForChoosing->gameObject().SetActive(false);
    // One minute before midnight and one minute after it: the stored date is compared by calendar
    // day, so two minutes are enough for a new showing and no 24 hours have to pass.
    DateTime::SetNowForTests(DateTime{2024, 3, 9, 23, 59, 0});
    EXPECT_FALSE(pm.ShowThankForChoosingOncePerDay()) << "a second start the same day";
    EXPECT_FALSE(pm.PopupThankForChoosing->gameObject().activeSelf());
    DateTime::SetNowForTests(DateTime{2024, 3, 10, 0, 1, 0});
    EXPECT_TRUE(pm.ShowThankForChoosingOncePerDay());
    EXPECT_EQ(SettingsStore::Instance().GetString(PageManager::kThankTimeKey), "03/10/2024");
}

TEST_F(FrontEnd_, HomeAnimationStartsFromWholeOffsetsAndReturnsToTheRememberedPlaces) {
    scene.Tick(1.0f / 60);
    auto& anim = *fe.home->gameObject().GetComponent<HomeAnimation>();
    // Fractional places make the cut visible. Truncation turns -40.7 into -40, which gives 60,
    // where rounding would give 59; -230.6 becomes -230 and gives -330, not -331.
    anim.PosArcade = {0, -40.7f};
    anim.PosEndless = {0, -230.6f};
    anim.RunAnimationIn({});
    EXPECT_FLOAT_EQ(anim.Arcade->anchoredPosition().y, 60) << "trunc(-40.7) + 100";
    EXPECT_FLOAT_EQ(anim.Endless->anchoredPosition().y, -330) << "trunc(-230.6) - 100";
    EXPECT_FLOAT_EQ(anim.Shop->anchoredPosition().x, -500);
    EXPECT_FLOAT_EQ(anim.Setting->anchoredPosition().x, 500);
    Time::timeScale = 0;  // menus move on real time
    Seconds(0.7f);
    // The end is the remembered float itself, not the truncated value the movement started from.
    EXPECT_FLOAT_EQ(anim.Arcade->anchoredPosition().y, -40.7f);
    EXPECT_FLOAT_EQ(anim.Shop->anchoredPosition().x, anim.PosShop.x);
    EXPECT_FLOAT_EQ(anim.Title->transform().localScale.x, 1);
}

TEST_F(FrontEnd_, SettingsSecondPressWhileMovingIsIgnored) {
    scene.Tick(1.0f / 60);
    HomePage& home = *fe.home;
    GroupSetting& group = *home.GroupSetting;
    home.OnButtonSettingClick();
    Seconds(0.1f);
    // If this press counted, it would fold the group again and the group would be inactive at the
    // check below.
    home.OnButtonSettingClick();  // still moving: ignored
    Seconds(0.4f);
    EXPECT_TRUE(group.Group->activeSelf());
    EXPECT_FALSE(group.isRun);
    EXPECT_FLOAT_EQ(group.ButtonRestore->gameObject().GetComponent<RectTransform>()->anchoredPosition().y, -265);
    EXPECT_FLOAT_EQ(group.SettingIconTrans->transform().localEulerAngles.z, -90);

    home.OnButtonSettingClick();  // open: folds back
    Seconds(0.4f);
    EXPECT_FALSE(group.Group->activeSelf());

    // The sound switch: off stops the music and shows the off icon.
    group.OnButtonSoundClick();
    // One press has to change three separate things: the stored flag, the playing source and the
    // icon.
    EXPECT_FALSE(GameSetting::IsSound());
    EXPECT_FALSE(SoundController::Instance->BackgroundSound->isPlaying());
    EXPECT_EQ(group.ImgSoundButton->sprite, group.GameSetting->SoundOff);
}

TEST_F(FrontEnd_, StoredSoundOffIsAppliedAtStart) {
    // Stored before the first tick, because the single frame after it is all the sound controller
    // gets to pick the value up.
    SettingsStore::Instance().SetInt(GameSetting::kIsSoundKey, 0);
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(SoundController::Instance->OnSound);
    EXPECT_FALSE(SoundController::Instance->OnMusic);
}

TEST_F(FrontEnd_, BackKeyClosesTheTopPopupOnTheMenusButNotDuringPlay) {
    scene.Tick(1.0f / 60);
    // The key goes to the popup on top, so this one must be gone for the info popup to receive it.
    fe.pages->PopupThankForChoosing->gameObject().SetActive(false);
    fe.home->OnButtonInforClick();
    Seconds(0.4f);
    AppInforScript& info = *fe.home->AppInfor;
    ASSERT_TRUE(info.gameObject().activeSelf());
    DVGameManager::stateGame = StateGame::Play;
    input.Tap(KeyCode::Escape);
    // The wait outlasts the closing fade. Checked earlier, a popup that is just fading out would
    // still be active and the test would pass wrongly.
    Seconds(0.4f);
    EXPECT_TRUE(info.gameObject().activeSelf());
    DVGameManager::stateGame = StateGame::None;
    input.Tap(KeyCode::Escape);
    Seconds(0.4f);
    EXPECT_FALSE(info.gameObject().activeSelf());
}

TEST_F(FrontEnd_, TheLevelOneTutorialShowsOnAFreshProfile) {
    scene.Tick(1.0f / 60);
    // Mode and level are set before StartGame, which starts whatever they name at that moment.
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);
    GameController::Instance->StartGame();
    EXPECT_TRUE(level.tutorial->gameObject().activeSelf());
}

TEST_F(FrontEnd_, ClickingArcadeOnHomeReachesTheArcadeMap) {
    scene.Tick(1.0f / 60);
    fe.pages->PopupThankForChoosing->gameObject().SetActive(false);
    // The click is aimed at the button's rectangle, so the button should have come to rest first.
    Seconds(0.5f);  // the entrance
    auto& anim = *fe.home->gameObject().GetComponent<HomeAnimation>();
    // Starts from the other mode, so the 0 expected below can only come from the click.
    GameData::PlayMode = 1;
    Click(*anim.Arcade);
    EXPECT_EQ(GameData::PlayMode, 0);
    Seconds(0.7f);
    PageManager& pm = *fe.pages;
    EXPECT_EQ(pm.CurrentPage, pm.ArcadeMapPage);
    EXPECT_TRUE(pm.ArcadeMapPage->gameObject().activeSelf());
    EXPECT_FALSE(fe.home->gameObject().activeSelf());
}

TEST_F(FrontEnd_, DirectPlaySwitchesTheMenusOffAndLeavesTheTutorialOut) {
    // Called before the first frame. Mode and level are those of the tutorial test above, which
    // shows that the same level one starts without its tutorial here.
    LeaveFrontEndForDirectPlay();
    GameData::PlayMode = 0;
    GameData::CurrentMap(1);
    GameController::Instance->StartGame();
    scene.Tick(1.0f / 60);
    EXPECT_FALSE(fe.root->activeInHierarchy());
    EXPECT_FALSE(fe.home->gameObject().activeInHierarchy());
    EXPECT_FALSE(level.tutorial->gameObject().activeSelf());
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Waiting);
}
