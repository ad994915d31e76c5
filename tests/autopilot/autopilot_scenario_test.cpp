#include <gtest/gtest.h>

#include <cmath>

#include "AutopilotFixture.hpp"
#include "enemies/DVChickenManager.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVLoadMap.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/DVRocket.hpp"
#include "support/LogCapture.hpp"
#include "support/TickUntil.hpp"

namespace {

class AutopilotScenario : public AutopilotFixture {
protected:
    // Ticks until `done` or `seconds` of real time at the fixed tick.
    template <class Pred>
    bool TickUntil(Pred done, float seconds) {
        return support::StepUntil([this] { run->Tick(); }, done, seconds);
    }
    Vector2 Ship() const {
        const Vector3 p = DVPlayerController::Instance->transform().position();
        return {p.x, p.y};
    }
};

TEST_F(AutopilotScenario, ClearsLevelOneHeadless) {
    Build(11);
    const AutopilotRun::Result r = run->Play(1, 600);
    EXPECT_EQ(r.end, StateGame::Win) << "ended in state " << static_cast<int>(r.end) << " at wave " << r.wave
                                     << " after " << r.gameSeconds << " s";
    EXPECT_FALSE(r.timedOut);
    EXPECT_GE(r.wave, DVLoadMap::countWave) << "every wave was played";
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

// A headless run ticks far faster than real time and has no sound device.
// Effects last their length of tick time there, as they do at a window's pace,
// so finished sources are reused and their number stays what a level needs at
// once, however long the run goes on.
TEST_F(AutopilotScenario, EffectSourcesStayBoundedOverALongHeadlessRun) {
    struct NoDevice {
        NoDevice() { Audio::SetEnabled(false); }
        ~NoDevice() { Audio::SetEnabled(true); }
    } const noDevice;
    Build(11);
    ASSERT_NE(SoundController::Instance, nullptr);
    const GameObject& sounds = SoundController::Instance->gameObject();
    const AutopilotRun::Result first = run->Play(1, 600);
    ASSERT_EQ(first.end, StateGame::Win);
    const std::size_t afterOne = sounds.GetComponents<AudioSource>().size();
    for (int level = 2; level <= 3; ++level) run->Play(level, 600);
    const std::size_t afterThree = sounds.GetComponents<AudioSource>().size();
    EXPECT_LE(afterOne, 64u) << "sources added during one level";
    EXPECT_LE(afterThree, afterOne + 8) << "three levels need about as many sources at once as one";
}

// The same seed gives the same play, tick for tick: the autopilot draws nothing
// at random and reads no clock, so recorded runs and reports repeat.
TEST_F(AutopilotScenario, PlaysTheSameWayFromTheSameSeed) {
    std::vector<Vector2> first;
    for (int pass = 0; pass < 2; ++pass) {
        Build(3);
        run->Start(4);
        std::vector<Vector2> trace;
        for (int i = 0; i < 25 * 60 && run->Tick(); ++i) {
            if (i % 30 == 0) trace.push_back(Ship());
        }
        ASSERT_EQ(DVGameManager::stateGame, StateGame::Play);
        if (pass == 0) {
            first = trace;
            EXPECT_GT(std::abs(first.back().x - first.front().x) + std::abs(first[first.size() / 2].x), 0.1f)
                << "the ship moved about";
        } else {
            EXPECT_EQ(trace, first);
        }
    }
}

// With a rocket in hand and the field crowded, it lifts the finger, taps the
// rocket button beside the ship and then steers again.
TEST_F(AutopilotScenario, FiresARocketThroughTheButtonWhenCrowded) {
    Build(5);
    PlayLevel& level = run->level();
    GameObject& events = scene->CreateObject("EventSystem");
    events.AddComponent<EventSystem>();
    scene->Awaken(events);
    GameObject& buttonObject = scene->CreateObject("ButtonRocket", level.canvas);
    buttonObject.AddComponent<RectTransform>().Place({0.85f, 0.12f}, {140, 140});
    buttonObject.AddComponent<Image>();
    Button& button = buttonObject.AddComponent<Button>();
    button.onClick.AddListener([] { DVGameManager::Instance->ClickButtonRocket(); });
    buttonObject.SetActive(false);
    scene->Awaken(buttonObject);
    // The play scene has neither the button nor the rocket yet: a bare button and rocket stand in.
    GameObject& rocketTemplate = scene->CreateObject("Rocket", level.templates);
    rocketTemplate.AddComponent<DVRocket>();
    scene->Awaken(rocketTemplate);
    DVPlayerController& ship = *level.ship.ship;
    ship.goRocket = &rocketTemplate;
    ship.btnRocket = &button;
    level.gameManager->btnRocket = &button;

    run->Start(1);
    ASSERT_TRUE(TickUntil([] { return DVGameManager::stateGame == StateGame::Play; }, 10));
    for (int i = 0; i < 4 * 60; ++i) ASSERT_TRUE(run->Tick());
    EXPECT_FALSE(buttonObject.activeSelf()) << "the finger is down: no rocket button";
    GameData::Rocket(1);

    // A crowd of eggs high above the ship.
    const Vector2 at = Ship();
    for (int i = 0; i < Autopilot::kCrowd + 1; ++i) {
        DVItem* egg = DVChickenManager::Instance->GetItem(TypeItem::Trung);
        ASSERT_NE(egg, nullptr);
        egg->Init({at.x - 1.2f + 0.4f * static_cast<float>(i), at.y + 1.8f, 0}, -1);
    }
    ASSERT_TRUE(TickUntil([&] { return run->autopilot().rocketsFired() == 1; }, 1));
    ASSERT_TRUE(TickUntil([] { return !DVRocket::SpawnedObjects().empty(); }, 0.2f)) << "the click launched a rocket";
    EXPECT_EQ(GameData::Rocket(), 0);
    EXPECT_TRUE(TickUntil([] { return Time::timeScale == GameData::DefaultTime; }, 0.2f)) << "the finger is back";
    EXPECT_FALSE(buttonObject.activeSelf());
    EXPECT_FALSE(DVPlayerController::isDie);

    // It steers again: the ship goes where the autopilot wants it.
    ASSERT_TRUE(TickUntil([&] { return Vector2::Distance(Ship(), run->autopilot().lastTarget()) < 0.05f; }, 3));
    EXPECT_EQ(run->autopilot().rocketsFired(), 1) << "no second rocket without one in hand";
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

// A window resized while the level waits for its first touch: 1280 x 720 shows
// the field in a 405 x 720 view, a tall 720 x 1280 window in a bigger one. The
// finger resting on the ship stays over it, so the ship goes where the
// autopilot steers it and the level is played out.
TEST_F(AutopilotScenario, SteersOnAfterTheViewChangesSizeBeforeTheLevelStarts) {
    struct ViewSize {
        int width, height;
    };
    struct RestoreView {
        ~RestoreView() {
            Screen::width = 540;
            Screen::height = 960;
        }
    } const restore;
    for (const ViewSize view : {ViewSize{405, 720}, ViewSize{720, 1280}}) {
        Build(5);
        run->Start(3);
        ASSERT_TRUE(TickUntil([] { return DVGameManager::stateGame == StateGame::Waiting; }, 5));
        ASSERT_TRUE(run->Tick());
        Screen::width = view.width;
        Screen::height = view.height;
        ASSERT_TRUE(TickUntil([] { return DVGameManager::stateGame == StateGame::Play; }, 5));
        for (int i = 0; i < 3 * 60; ++i) ASSERT_TRUE(run->Tick());
        EXPECT_LT(Vector2::Distance(Ship(), run->autopilot().lastTarget()), 0.3f)
            << "the ship follows the autopilot in a " << view.width << " x " << view.height << " view";
        while (run->Tick() && run->result().gameSeconds < 300) {
        }
        EXPECT_EQ(DVGameManager::stateGame, StateGame::Win) << view.width << " x " << view.height;
    }
}

}  // namespace
