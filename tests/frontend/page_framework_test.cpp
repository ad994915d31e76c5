/*
 * Tests the page base class and the back key without any real page. MakePage builds a bare page
 * with its canvas group; the tests show or close it, run a number of frames and read its alpha,
 * active state and log lines. The back key test feeds scripted key presses to the controller and
 * goes through the game states one by one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/BackButtonController.hpp"
#include "frontend/PageBase.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/io/Debug.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "support/LogCapture.hpp"

namespace {
class PageTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The key source is a local of the test body and is gone by now, so the static pointer to
        // it must be cleared before the next test reads input.
        Input::SetSource(nullptr);
        DVGameManager::stateGame = StateGame::None;
    }
    PageBase& MakePage(const char* name, GameObject* parent) {
        GameObject& o = scene.CreateObject(name, parent);
        // Kept inactive until its parts are joined, so the page already has its canvas group when
        // it wakes.
        o.SetActive(false);
        auto& group = o.AddComponent<CanvasGroup>();
        auto& page = o.AddComponent<PageBase>();
        page.CanvasGroup = &group;
        scene.Awaken(o);
        return page;
    }

    Scene scene;
    support::LogCapture capture{support::LogCapture::Keep::All};
    // Refers into capture and must stay declared after it, as members are initialised in this
    // order.
    std::vector<std::string>& log = capture.lines;
};
}  // namespace

TEST_F(PageTest, ShowingWhilePausedStillFadesInWithinTheFadeTime) {
    GameObject& canvas = scene.CreateAwakeObject("Canvas");
    PageBase& page = MakePage("Shop", &canvas);
    MakePage("Home", &canvas).ShowPage();
    Time::timeScale = 0;
    page.ShowPage();
    EXPECT_TRUE(page.gameObject().activeSelf());
    EXPECT_TRUE(page.IsRuning);
    // Shop was created first and stood at index 0; showing it moves it behind Home to index 1, the
    // last child, which is drawn on top.
    EXPECT_EQ(canvas.transform().GetChild(1), &page.transform()) << "shown on top of its siblings";
    scene.Run(18);  // 0.3 s of real time
    EXPECT_FLOAT_EQ(page.CanvasGroup->alpha, 1);
    EXPECT_FALSE(page.IsRuning);
}

TEST_F(PageTest, HidingFadesOutThenDeactivatesAndCloseLogsItsSteps) {
    PageBase& page = MakePage("Popup", nullptr);
    page.ShowPage();
    scene.Run(20);
    // Drops the lines from showing the page, so that the list below holds the steps of Close
    // alone.
    log.clear();
    page.Close();
    EXPECT_EQ(log, (std::vector<std::string>{"Close", "HidePage", "Close2", "Close3"}));
    // Close only starts the fade. The page stays active for 18 more frames, 0.3 s, and is switched
    // off at the end.
    EXPECT_TRUE(page.gameObject().activeSelf());
    scene.Run(18);
    EXPECT_FALSE(page.gameObject().activeSelf());
    EXPECT_FALSE(page.IsRuning);
    EXPECT_EQ(log.back(), "CanvasGroup");
}

TEST_F(PageTest, BackKeyFollowsTheGameState) {
    GameObject& root = scene.CreateAwakeObject("Back");
    auto& controller = root.AddComponent<BackButtonController>();
    ScriptedInput keys;
    Input::SetSource(&keys);
    auto press = [&] {
        keys.Tap(KeyCode::Escape);
        scene.Tick(1.0f / 60);
    };

    press();  // nothing registered: nothing happens

    int closes = 0;
    GameObject& shop = scene.CreateAwakeObject("ShopPage");
    auto& back = shop.AddComponent<BackButtonEvent>();
    // Only counts and leaves the shop open, so each case decides for itself whether the shop is
    // active.
    back.BackEvent = [&] { ++closes; };
    BackButtonController::AddBack(&back);
    controller.AllowedAfterPlay.push_back(&shop);

    struct Case {
        StateGame state;
        bool shopOpen;
        int closes;
    };
    // During Play and Waiting the key is dead even with the shop open. After GameOver or Win it
    // works only while an allowed page is open; in Pause, None and Ready it works regardless.
    for (const Case c :
         {Case{StateGame::Play, true, 0}, Case{StateGame::Waiting, true, 0}, Case{StateGame::GameOver, false, 0},
          Case{StateGame::GameOver, true, 1}, Case{StateGame::Win, true, 1}, Case{StateGame::Pause, false, 1},
          Case{StateGame::None, false, 1}, Case{StateGame::Ready, false, 1}}) {
        closes = 0;
        DVGameManager::stateGame = c.state;
        shop.SetActive(c.shopOpen);
        press();
        EXPECT_EQ(closes, c.closes) << "state " << static_cast<int>(c.state) << " shop open " << c.shopOpen;
    }

    BackButtonController::RemoveBack(&back);
    EXPECT_TRUE(controller.List.empty());
}
