/*
 * Plays runs in the fully built game scene and checks what the pause, continue, result, skip and
 * gift popups do to money, records and pages. Most tests call StartRun, which passes through the
 * real loading screen, and then EndRun, which sets the figures and opens the result popup
 * directly. Buttons are pressed either by scripted clicks on their rectangles or by calling their
 * handlers. Game state, balance and time scale live in statics shared with the code under test, so
 * the order of writes matters: figures set before the loading screen closes are lost.
 */
#include <gtest/gtest.h>

#include <string>

#include "autopilot/PopupPilot.hpp"
#include "endless/GameController.hpp"
#include "frontend/ArcadeMapPage.hpp"
#include "frontend/ButtonGift.hpp"
#include "frontend/FrontEndFixture.hpp"
#include "frontend/GamePage.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/GiftPage.hpp"
#include "frontend/PopupContinue.hpp"
#include "frontend/PopupCounDown.hpp"
#include "frontend/PopupPause.hpp"
#include "frontend/PopupSkipLevelPage.hpp"
#include "frontend/RocketButtonFeedback.hpp"
#include "frontend/ShopPage.hpp"
#include "frontend/StartArcadePage.hpp"
#include "level/LoadingManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/store/SettingsStore.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/GameCountDown.hpp"
#include "services/HouseAdProvider.hpp"
#include "services/admanager.hpp"

namespace {

// The game scene after its first frame (the home page is current).
class InGame : public FrontEndFixture {
protected:
    // The base SetUp pins the clock and builds the scene without running a frame. That leaves room
    // to store today's date first, so that the first tick already finds the thank-you popup marked
    // as shown.
    void SetUp() override {
        FrontEndFixture::SetUp();
        // The daily thank-you popup would lie over everything.
        SettingsStore::Instance().SetString(PageManager::kThankTimeKey, DateTime::Now().ToShortDateString());
        scene.Tick(1.0f / 60);
    }
    // These accessors dereference pointers held by the built level, so they may be used only after
    // SetUp.
    GamePopup& popup() { return *level.inGame.popup; }
    PopupContinue& offer() { return *level.inGame.offer; }
    GamePage& page() { return *level.inGame.page; }
    PopupPause& pause() { return *level.inGame.pause; }
    PopupSkipLevelPage& skip() { return *level.inGame.skip; }

    // A run of `level` as the start popup starts it, with the loading screen over.
    void StartRun(int levelNumber, int mode = PlayModes::Arcade) {
        // Mode and map are written before StartGame, so the run starts with them already in place.
        GameData::PlayMode = mode;
        GameData::CurrentMap(levelNumber);
        PageManager::ShowPage(page(), true);
        GameController::Instance->StartGame();
        // The loading screen resets the score and the coins when it closes.
        for (int i = 0; i < 900 && level.loading->gameObject().activeInHierarchy(); ++i) scene.Tick(1.0f / 60);
        // The loop above allows 900 ticks, 15 s at 60 per second, and stops as soon as the screen
        // closes. If it is still open here, later figures could be reset, so this is fatal.
        ASSERT_FALSE(level.loading->gameObject().activeInHierarchy());
        Seconds(0.2f);
    }
    // The run ends now: the state and the result popup, with these figures.
    void EndRun(StateGame state, int score, int coins) {
        // Call this after StartRun, because the loading screen would wipe the score and coins. The
        // state is assigned directly rather than through ChangeState, so the popup opens at once,
        // without the clearing of the field and the ship's flight.
        GameData::Score(score);
        GameData::Coin(coins);
        DVGameManager::stateGame = state;
        if (state == StateGame::Win) {
            popup().ShowVictory();
        } else {
            // Every state other than Win is shown as a defeat, including the end of an endless
            // run.
            popup().ShowGameover();
        }
        Seconds(0.4f);
    }
    // Looks under the panel currently open, so the run must have ended and the name must belong to
    // that panel: ButtonNext on the victory panel, for example.
    Button& PanelButton(const char* name) {
        Transform* t = popup().currentPopup()->transform().Find(name);
        EXPECT_NE(t, nullptr) << name;
        return *t->gameObject().GetComponent<Button>();
    }
    // The click goes through the scripted mouse to the centre of the button's rectangle, so
    // anything lying over the button would take it.
    void ClickButton(Button& b) { Click(*b.gameObject().GetComponent<RectTransform>()); }
    Button& OfferButton(const char* name) {
        return *offer()
                    .gameObject()
                    .transform()
                    .Find(std::string("Popup/") + name)
                    ->gameObject()
                    .GetComponent<Button>();
    }
};

// The price starts at 500 and grows by 500 with each paid continue: 500 + 1000 + 1500 = 3000 is
// taken from 10000, and the next price is 2000. Showing the offer again does not reset it; leaving
// by Home does.
TEST_F(InGame, ContinuePriceRisesPerPaidContinueAndLeavingTheLevelResetsIt) {
    StartRun(1);
    GameData::TotalCoin(10000);
    int revived = 0;
    for (int price : {500, 1000, 1500}) {
        offer().Show([&] { ++revived; }, [] {});
        // Gives the offer half a second to open before its price is read and its button clicked.
        Seconds(0.5f);
        EXPECT_EQ(offer().TxtCoinValue->text, std::to_string(price));
        ClickButton(OfferButton("ButtonCoin"));
        Seconds(0.4f);
        EXPECT_FALSE(offer().gameObject().activeSelf());
    }
    EXPECT_EQ(revived, 3);
    EXPECT_EQ(GameData::TotalCoin(), 10000 - 3000);
    EXPECT_EQ(PopupContinue::GetPrice(), 2000);
    StartRun(1);
    EndRun(StateGame::GameOver, 10, 0);
    ClickButton(PanelButton("ButtonHome"));
    EXPECT_EQ(PopupContinue::GetPrice(), 500) << "a level left starts over at 500";
}

// 499 is one coin short of the first price. The refused press takes nothing and stops the
// count-down, but the offer stays open.
TEST_F(InGame, TooFewCoinsStopTheCountDownAndTheOfferWaitsForVideoOrGiveUp) {
    StartRun(1);
    GameData::TotalCoin(499);
    int revived = 0, gaveUp = 0;
    offer().Show([&] { ++revived; }, [&] { ++gaveUp; });
    Seconds(1.5f);
    // The count starts at 5 and drops once a second, so after 1.5 s it reads 4.
    EXPECT_EQ(offer().count(), 4);
    ClickButton(OfferButton("ButtonCoin"));
    EXPECT_FALSE(offer().countDownRunning());
    EXPECT_EQ(offer().TxtCountDown->text, "");
    // Ten seconds is well past the six after which a running count-down would lapse.
    Seconds(10);
    EXPECT_TRUE(offer().gameObject().activeSelf()) << "no lapse while the count-down is stopped";
    EXPECT_EQ(GameData::TotalCoin(), 499);
    ClickButton(OfferButton("ButtonVideo"));  // headless videos are watched at once
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(gaveUp, 0);
}

// Six numbers, 5 down to 0, last one second each. The waits are 354 and 12 ticks, which put the
// checks at 5.9 s and 6.1 s, on either side of the lapse. The time scale of 0 shows that the
// count-down does not use scaled time.
TEST_F(InGame, TheOfferLapsesAfterSixSecondsOfRealTimeEvenWhileTheGameIsStopped) {
    Time::timeScale = 0;
    int gaveUp = 0;
    offer().Show([] {}, [&] { ++gaveUp; });
    EXPECT_EQ(offer().TxtCountDown->text, "5");
    Seconds(5.9f);
    EXPECT_EQ(gaveUp, 0);
    EXPECT_EQ(offer().TxtCountDown->text, "0");
    Seconds(0.2f);
    EXPECT_EQ(gaveUp, 1);
}

TEST_F(InGame, PauseIsIgnoredWhileWaitingAndASecondPressWithinTheSlide) {
    StartRun(1);
    DVGameManager::stateGame = StateGame::Waiting;
    page().OnButtonPauseClick();
    EXPECT_FALSE(pause().gameObject().activeSelf());

    // The state is set by hand, so the pause does not depend on how far the run's opening has
    // come.
    DVGameManager::stateGame = StateGame::Play;
    page().OnButtonPauseClick();
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Pause);
    EXPECT_EQ(Time::timeScale, 0);
    Seconds(0.2f);
    page().OnButtonPauseClick();
    EXPECT_TRUE(pause().gameObject().activeSelf()) << "the second press within 0.3 s is ignored";
    EXPECT_EQ(page().ButtonPause->sprite, page().PauseSprite);

    // Now 0.4 s after the first press, so the slide is over: the home button rests at its final
    // height and the next press counts as a resume.
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(pause().ButtonHome->anchoredPosition().y, PopupPause::kHomeY);
    page().OnButtonPauseClick();
    EXPECT_EQ(page().ButtonPause->sprite, page().PlaySprite);
    // Resuming counts down from 3. After 1.5 s the count is 2 and the game is still paused; at 3.3
    // s in total it is over.
    Seconds(1.5f);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Pause) << "still counting down";
    EXPECT_EQ(level.inGame.countDown->count(), 2);
    Seconds(1.8f);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Play);
    // Play comes back at a time scale of 0.2, not at 1.
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    EXPECT_FALSE(level.inGame.countDown->gameObject().activeSelf());
}

TEST_F(InGame, TheBackKeyResumesAPauseAndAfterADefeatOnlyClosesTheSkipOffer) {
    StartRun(1);
    DVGameManager::stateGame = StateGame::Play;
    input.Tap(KeyCode::Escape);
    Seconds(0.1f);
    EXPECT_FALSE(pause().gameObject().activeSelf()) << "back does nothing during play";
    page().OnButtonPauseClick();
    Seconds(0.4f);
    input.Tap(KeyCode::Escape);
    // Four seconds cover the whole resume count-down, so the state is back to Play.
    Seconds(4);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Play);

    EndRun(StateGame::GameOver, 10, 0);
    input.Tap(KeyCode::Escape);
    Seconds(0.5f);
    EXPECT_TRUE(popup().gameObject().activeSelf());
    // The skip offer opens over the defeat popup. The back key closes just that top layer, while
    // the same key pressed before it had no effect on the popup.
    popup().OnButtonSkipLevelClick();
    Seconds(0.4f);
    input.Tap(KeyCode::Escape);
    Seconds(0.5f);
    EXPECT_FALSE(skip().gameObject().activeSelf());
    EXPECT_TRUE(popup().gameObject().activeSelf());
}

TEST_F(InGame, TheRunsCoinsArePaidOnceAfterAWinAndAtTheEndOfAnEndlessRunNeverAfterADefeat) {
    struct Case {
        int mode;
        StateGame end;
        int paid;
        const char* bonus;
    };
    for (const Case& c :
         {Case{PlayModes::Arcade, StateGame::Win, 40, "40"}, Case{PlayModes::Arcade, StateGame::GameOver, 0, "0"},
          Case{PlayModes::Endless, StateGame::GameOver, 40, "40"}}) {
        // Read again for each case because payments add up from one case to the next. It is taken
        // before StartRun, so a payment made at the start would show too.
        const int before = GameData::TotalCoin();
        StartRun(2, c.mode);
        EndRun(c.end, 100, 40);
        // Leaves time for a second payment to turn up, so that "once" is really tested.
        Seconds(3);
        EXPECT_EQ(GameData::TotalCoin(), before + c.paid);
        EXPECT_EQ(SettingsStore::Instance().GetInt("TotalScore", 0), before + c.paid) << "stored at once";
        EXPECT_EQ(popup().TxtBonus->text, c.bonus);
        popup().OnButtonHomeClick();
        Seconds(0.5f);
        EXPECT_FALSE(popup().gameObject().activeSelf());
        EXPECT_EQ(GameData::TotalCoin(), before + c.paid) << "leaving pays nothing more";
    }
    // Of the three runs, the arcade win is the one victory. The endless end counts as a defeat
    // although its coins were paid.
    EXPECT_EQ(AchievementStatistic::NumVictory(), 1);
    EXPECT_EQ(AchievementStatistic::NumDefeat(), 2);
}

// The popup pays 35 when it opens and the button pays 35 more, so the balance rises by 70.
TEST_F(InGame, DoubleCoinsPayTheRunsCoinsOnceMore) {
    StartRun(1);
    const int before = GameData::TotalCoin();
    EndRun(StateGame::Win, 100, 35);
    ASSERT_TRUE(popup().ButtonX2Coin->gameObject().activeSelf());
    ClickButton(*popup().ButtonX2Coin);
    EXPECT_EQ(GameData::TotalCoin(), before + 70);
    EXPECT_EQ(popup().TxtBonus->text, "35x2");
    EXPECT_FALSE(popup().ButtonX2Coin->gameObject().activeSelf());
    // The button is hidden by now, so the reward is called directly to show that a second one pays
    // nothing.
    popup().GiveReward();
    EXPECT_EQ(GameData::TotalCoin(), before + 70) << "once per popup";
}

// An equal score of 500 leaves the endless record alone and 501 raises it. Times drop the
// fraction: 3599.5 s reads 59:59, and 3600 s is the first to show hours.
TEST_F(InGame, BestScoresAreRaisedOnlyByAHigherScoreAndTimesShowHoursFromAnHourOn) {
    GameData::EHighScore(500);
    StartRun(1, PlayModes::Endless);
    GameData::TimePlay(3599.5f);
    EndRun(StateGame::GameOver, 500, 0);
    EXPECT_EQ(popup().TxtHighScore->text, "500");
    EXPECT_EQ(popup().TxtTime->text, "59:59");
    popup().HidePopup();
    Seconds(0.5f);
    GameData::TimePlay(3600);
    EndRun(StateGame::GameOver, 501, 0);
    EXPECT_EQ(GameData::EHighScore(), 501);
    EXPECT_EQ(popup().TxtTime->text, "01:00:00");
    popup().HidePopup();

    // Arcade: the level's record.
    StartRun(1);
    EndRun(StateGame::Win, 1200, 0);
    popup().HidePopup();
    // The second result, 900, is lower, so the level keeps 1200. Records are indexed from 0, so
    // level 1 is entry 0.
    EndRun(StateGame::Win, 900, 0);
    EXPECT_EQ(popup().TxtHighScore->text, "1200");
    EXPECT_EQ(ArcadeMapPage::LoadLevelInfor()[0].HighScore, 1200);
}

// Level 30 has no successor, so Next leaves the current map unchanged.
TEST_F(InGame, NextStaysOnLevelThirtyAndSkippingCostsExactlyFiveThousand) {
    StartRun(30);
    ASSERT_EQ(GameData::CurrentMap(), 30);
    EndRun(StateGame::Win, 10, 0);
    popup().OnButtonNextClick();
    EXPECT_EQ(GameData::CurrentMap(), 30);

    StartRun(4);
    EndRun(StateGame::GameOver, 10, 0);
    ASSERT_TRUE(popup().ButtonSkipLevel->gameObject().activeSelf()) << "level 5 is still locked";
    // One coin short changes neither balance nor level. The page is not shown again before the
    // second press, so a refusal leaves it usable; with exactly 5000 the balance falls to 0 and
    // level 5 opens.
    GameData::TotalCoin(4999);
    skip().ShowPage();
    skip().OnButtonCoinClick();
    EXPECT_EQ(GameData::TotalCoin(), 4999);
    EXPECT_EQ(GameData::CurrentMap(), 4);
    GameData::TotalCoin(5000);
    skip().OnButtonCoinClick();
    EXPECT_EQ(GameData::TotalCoin(), 0);
    EXPECT_EQ(GameData::CurrentMap(), 5);
    EXPECT_TRUE(fe.pages->ArcadeMapPage->CanOpenLevel(5));
}

// Each tick adds the gap divided by 60, in whole numbers. From 0 towards 1000 the first step is
// 1000 / 60 = 16. Once the gap is down to 59 the step is 0, so the display stops at 1000 - 59 =
// 941.
TEST_F(InGame, TheScoreDisplayTrailsByTheTruncatedShare) {
    StartRun(1);
    Time::timeScale = 1;
    // The figures below count from a displayed score of 0.
    page().ResetScore();
    GameData::Score(59);
    Seconds(1);
    EXPECT_EQ(page().TempScore, 0) << "59 / 60 truncates to nothing";
    GameData::Score(1000);
    scene.Tick(1.0f / 60);
    EXPECT_EQ(page().TempScore, 16);
    Seconds(20);
    EXPECT_EQ(page().TempScore, 941);
    EXPECT_EQ(page().TxtScore->text, "SCORE: 000941");
}

// The feedback judges by the button's interactable flag: a click shakes it when the flag is off
// and leaves the shake count alone when it is on. The handler is called directly, without the
// mouse.
TEST_F(InGame, ARocketPressWithNoneShakesTheButton) {
    StartRun(1);
    Button* rocket = level.ship.rocket.button;
    ASSERT_NE(rocket, nullptr);
    GameData::Rocket(3);
    EXPECT_EQ(page().TxtRocketBadge->text, "3");
    rocket->interactable = false;
    level.inGame.rocketFeedback->OnPointerClick({});
    EXPECT_EQ(level.inGame.rocketFeedback->shakes(), 1);
    rocket->interactable = true;
    level.inGame.rocketFeedback->OnPointerClick({});
    EXPECT_EQ(level.inGame.rocketFeedback->shakes(), 1);
}

// A level is won: the popup shows the coins of the run, the balance rises by
// them once, and Next leads to the map with the next level's start popup.
TEST_F(InGame, AWonLevelPaysItsCoinsOnceAndNextOpensTheNextLevelsStartPopup) {
    StartRun(2);
    const int before = GameData::TotalCoin();
    // Set after StartRun, since the loading screen resets the coins.
    GameData::Coin(33);
    // Unlike EndRun, this takes the real way to the popup, so the wait below has to cover the
    // whole ending.
    DVGameManager::Instance->ChangeState(StateGame::Win);
    Seconds(7);  // the field is cleared, the ship flies to the centre, the popup opens
    ASSERT_EQ(popup().currentPopup(), popup().ObjVictory);
    EXPECT_EQ(popup().TxtBonus->text, "33");
    EXPECT_EQ(GameData::TotalCoin(), before + 33);
    Seconds(3);
    EXPECT_EQ(GameData::TotalCoin(), before + 33);

    ClickButton(PanelButton("ButtonNext"));
    Seconds(0.5f);
    PageManager& pm = *fe.pages;
    EXPECT_EQ(GameData::CurrentMap(), 3);
    EXPECT_EQ(pm.CurrentPage, pm.ArcadeMapPage);
    EXPECT_TRUE(pm.StartArcadePage->gameObject().activeSelf());
    EXPECT_EQ(pm.StartArcadePage->TxtLevel->text, "LEVEL 3");
    EXPECT_TRUE(pm.ArcadeMapPage->CanOpenLevel(3)) << "the win opened it";
    EXPECT_FALSE(popup().gameObject().activeSelf());
    EXPECT_FALSE(page().gameObject().activeSelf());
    EXPECT_EQ(GameData::TotalCoin(), before + 33);
}

TEST_F(InGame, TheAutopilotWaitsOutAnAdOverTheResultPopupThenGoesOnWithNext) {
    // The interstitial that opens with the result popup covers its buttons for
    // two seconds: a tap meant for Next lands on the card and must be made again.
    HouseAdProvider& ads = *fe.ads;
    // Installed before the run starts; TearDown removes the provider again.
    admanager::SetProvider(&ads);
    ads.InterstitialInterval = 0.5f;
    StartRun(2);
    PopupPilot pilot;
    pilot.SetPolicy(0, [](bool) { return true; });
    struct PilotHand : InputSource {
        PopupPilot& pilot;
        explicit PilotHand(PopupPilot& p) : pilot(p) {}
        void Poll(InputSnapshot& out) override { pilot.Poll(out); }
    } hand{pilot};
    // The pilot's taps now take the place of the scripted mouse, so nothing but the autopilot can
    // press Next.
    Input::SetSource(&hand);
    DVGameManager::Instance->ChangeState(StateGame::Win);
    bool adOverPopup = false;
    // Runs for at most 15 s and stops early once the map is no longer 2, which is the sign that
    // Next was pressed.
    for (int i = 0; i < 60 * 15 && GameData::CurrentMap() == 2; ++i) {
        scene.Tick(1.0f / 60);
        // Remembers a single tick with the ad over the victory panel, since the ad is gone again
        // when the loop ends.
        adOverPopup = adOverPopup || (ads.isShowing() && popup().currentPopup() == popup().ObjVictory);
    }
    // The source points at a local object, so it is withdrawn before that object goes out of
    // scope.
    Input::SetSource(nullptr);
    EXPECT_TRUE(adOverPopup);
    EXPECT_EQ(GameData::CurrentMap(), 3) << "Next was pressed once the ad had gone";
}

// The result popup's gift is free on a fresh profile and opens the gift page over
// the popup. Leaving the page lands on the popup, the run still over; a box left
// shut can be taken again, an opened one starts the count-down the button shows
// until the gift is free again.
// A won run shows its snapshot of play pinned to the panel; the back key and
// its close button put the photo away and leave the result.
TEST_F(InGame, AWinShowsTheSnapshotOfPlayWhichTheBackKeyPutsAway) {
    StartRun(1);
    EndRun(StateGame::Win, 100, 10);
    GameObject* photo = popup().ObjScreenshot;
    ASSERT_NE(photo, nullptr) << "the popup knows its photo";
    EXPECT_TRUE(photo->activeInHierarchy());
    ASSERT_NE(popup().ImgScreenshot, nullptr);
    EXPECT_NE(popup().ImgScreenshot->sprite, nullptr) << "the ship's capture is on it";

    // One press puts away the photo alone; the check on its own active flag shows that the photo
    // was switched off, not merely hidden with its panel.
    input.Tap(KeyCode::Escape);
    Seconds(0.2f);
    EXPECT_FALSE(photo->activeSelf());
    EXPECT_EQ(popup().currentPopup(), popup().ObjVictory) << "the result stays";
}

// Opens the gift page twice from one result: first leaving the box shut, which keeps the gift
// free, then opening it, which starts the count-down.
TEST_F(InGame, TheResultPopupsGiftOpensTheGiftPageAndFollowsTheCountDown) {
    StartRun(1);
    EndRun(StateGame::Win, 100, 10);
    PageManager& pm = *fe.pages;
    GiftPage& giftPage = *pm.GiftPage;
    Button& gift = *popup().ButtonGift;
    const ButtonGift& follower = *gift.gameObject().GetComponent<ButtonGift>();
    ASSERT_TRUE(gift.gameObject().activeInHierarchy());
    EXPECT_TRUE(gift.interactable);
    EXPECT_TRUE(follower.FreeMark->activeInHierarchy());
    EXPECT_FALSE(follower.WaitMark->activeInHierarchy());
    EXPECT_FALSE(pm.TopCoin->activeSelf()) << "no coin bar over the run";

    ClickButton(gift);
    EXPECT_TRUE(giftPage.gameObject().activeSelf());
    EXPECT_FALSE(gift.interactable) << "one gift page at a time";
    EXPECT_TRUE(pm.TopCoin->activeSelf()) << "the balance shows over the gift page";
    EXPECT_FALSE(pm.ShopPage->Duoi->activeSelf());
    input.Tap(KeyCode::Escape);  // the back key closes the gift page after a win
    Seconds(0.5f);
    EXPECT_FALSE(giftPage.gameObject().activeSelf());
    EXPECT_TRUE(popup().gameObject().activeSelf());
    EXPECT_EQ(popup().currentPopup(), popup().ObjVictory);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win) << "the level stays over";
    EXPECT_FALSE(pm.TopCoin->activeSelf());
    EXPECT_TRUE(pm.ShopPage->Duoi->activeSelf());
    EXPECT_TRUE(gift.interactable) << "the box was left shut";

    ClickButton(gift);
    // Taken before the box is opened, so the difference is exactly the gift's value.
    const int coins = GameData::TotalCoin();
    giftPage.OpenGift();
    Seconds(1.2f);
    EXPECT_EQ(GameData::TotalCoin(), coins + giftPage.Value);
    giftPage.Close();
    Seconds(1);
    EXPECT_FALSE(giftPage.gameObject().activeSelf());
    EXPECT_TRUE(popup().gameObject().activeSelf());
    EXPECT_FALSE(gift.interactable);
    EXPECT_TRUE(follower.WaitMark->activeInHierarchy());
    EXPECT_FALSE(follower.FreeMark->activeInHierarchy());
    // Only the first four characters are compared: a few seconds have gone by since the opening,
    // and any reading from 29:50 to 29:59 fits.
    EXPECT_EQ(follower.TxtTime->text.substr(0, 4), "29:5") << follower.TxtTime->text;
    popup().DisableGiftCountDown();
    EXPECT_FALSE(gift.interactable) << "not while the count-down runs";

    GameCountDown& timer = *pm.GiftCountDown;
    // Shortens the running count-down to one second so that the test need not wait half an hour;
    // the 2.1 s give the button and its marks time to follow.
    timer.CountTime = GameCountDown::Seconds(1);
    Seconds(2.1f);
    EXPECT_TRUE(timer.Done());
    EXPECT_TRUE(gift.interactable);
    EXPECT_TRUE(follower.FreeMark->activeInHierarchy());
    EXPECT_EQ(follower.TxtTime->text, "");
}

// The gift comes with the end of a run where its page can open: not with the game
// manager's pause panel, nor while the menus sleep (a run from the command line).
TEST_F(InGame, TheResultPopupsGiftComesOnlyWithTheEndOfARunAndAPageToOpen) {
    StartRun(1);
    Button& gift = *popup().ButtonGift;
    EndRun(StateGame::GameOver, 10, 0);
    EXPECT_TRUE(gift.gameObject().activeSelf());
    // The pause panel belongs to the same popup object, so the gift button left visible by the
    // defeat has to be hidden again.
    popup().ShowPause();
    EXPECT_FALSE(gift.gameObject().activeSelf());

    // With the page manager inactive there is no page to open. The button stays hidden, and even a
    // direct call to its handler must leave the gift page closed.
    fe.pages->gameObject().SetActive(false);
    EndRun(StateGame::Win, 10, 0);
    EXPECT_FALSE(gift.gameObject().activeSelf());
    popup().OnButtonGiftClick();
    EXPECT_FALSE(fe.pages->GiftPage->gameObject().activeSelf());
}

}  // namespace
