// The slow-motion cue: while a level is in play at the slow time scale of a
// lifted finger, a vignette fades in over the field in a fifth of a second of
// real time, and fades out as soon as play runs at its speed again, is paused
// or is over. It darkens the edges of the field, hardly its middle.
#include <gtest/gtest.h>

#include "level/DVGameManager.hpp"
#include "level/SlowMotionCue.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/RenderFixture.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace {
class SlowMotionCueTest : public RenderTest {
protected:
    SlowMotionCue* cue = nullptr;
    StateGame savedState = DVGameManager::stateGame;
    float savedScale = Time::timeScale;
    std::string savedData = Resources::dataDirectory();

    void SetUp() override {
        RenderTest::SetUp();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
        cue = &camera->gameObject().AddComponent<SlowMotionCue>();
        cue->sprite = Sprite::Load("content/art/vignette_slowmo.svg");
        ASSERT_TRUE(cue->sprite->valid());
        DVGameManager::stateGame = StateGame::Play;
    }
    void TearDown() override {
        DVGameManager::stateGame = savedState;
        Time::timeScale = savedScale;
        Resources::SetDataDirectory(savedData);
        RenderTest::TearDown();
    }
    // Real seconds of ticks at the current time scale.
    void Real(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) scene.Tick(1.0f / 60);
    }
};
}  // namespace

TEST_F(SlowMotionCueTest, FadesInWhileSlowAndOutWhenPlayRunsAgain) {
    Time::timeScale = 1.2f;
    Real(0.5f);
    EXPECT_EQ(cue->strength(), 0) << "nothing at play speed";

    Time::timeScale = 0.2f;
    Real(0.1f);
    EXPECT_NEAR(cue->strength(), 0.5f, 0.05f) << "half way after a tenth of a real second";
    Real(0.1f);
    EXPECT_FLOAT_EQ(cue->strength(), 1);

    Time::timeScale = 1.2f;
    Real(0.2f);
    EXPECT_EQ(cue->strength(), 0);
}

TEST_F(SlowMotionCueTest, StaysHiddenWhenTheGameIsNotInPlay) {
    for (const auto& [state, scale] : {std::pair{StateGame::Pause, 0.0f}, std::pair{StateGame::Play, 0.0f},
                                       std::pair{StateGame::Win, 0.2f}, std::pair{StateGame::GameOver, 0.2f}}) {
        DVGameManager::stateGame = state;
        Time::timeScale = scale;
        Real(0.3f);
        EXPECT_EQ(cue->strength(), 0) << "state " << static_cast<int>(state) << " at time scale " << scale;
    }
}

TEST_F(SlowMotionCueTest, DarkensTheEdgesOfTheFieldMoreThanItsMiddle) {
    GameObject& field = scene.CreateObject("Field");
    auto& r = field.AddComponent<SpriteRenderer>();
    r.sprite = Square("#ffffff", 1280);
    field.transform().localScale = {7.2f / 12.8f, 1, 1};
    scene.Awaken(field);
    Time::timeScale = 0.2f;
    const auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3; };
    const auto [ex, ey] = Pixel(-3.5f, 0);
    const auto [cx, cy] = Pixel(0, 0);
    const FrameImage before = Draw();
    Real(0.3f);
    const FrameImage after = Draw();
    EXPECT_GT(brightness(before.At(ex, ey)), 0.95f);
    EXPECT_LT(brightness(after.At(ex, ey)), 0.85f) << "the edge is clearly darker";
    EXPECT_GT(brightness(after.At(cx, cy)), 0.85f) << "the middle stays readable";
}
