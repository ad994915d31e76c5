/*
 * Checks the large texts shown over the field: the wave banner, the milestone picture and the boss
 * warning. Each test works on the level the fixture has built, triggers a text through the game's
 * own calls and then ticks the scene while it measures or polls. Widths are taken as content width
 * times local scale and compared with the canvas less its margins, so the pop animation is covered
 * as well as the resting size. The boss test also counts ticks, to show that the warning does not
 * delay the boss.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "level/BannerFit.hpp"
#include "level/BossWarning.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/TargetText.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"
#include "support/PlaySceneFixture.hpp"

namespace {

class FieldTexts : public support::PlaySceneFixture {
protected:
    FieldTexts() : PlaySceneFixture({.seed = 11}) {}

    // The width a text may fill: the canvas less one margin on each side.
    float Room() const { return BannerFit::CanvasWidth(*level.canvas) - 2 * BannerFit::kMargin; }
    // Ticks once and gives the banner's on-screen width.
    float WaveBannerWidth() {
        scene.Tick(support::kTick);
        // preferredWidth is the unscaled text, so the pop animation shows only through localScale.
        return level.waveBanner->preferredWidth() * level.waveBanner->transform().localScale.x;
    }
};

TEST_F(FieldTexts, TheWaveBannerNeverStartsWiderThanTheScreen) {
    ASSERT_GT(Room(), 0);
    Time::timeScale = 1;
    DVLoadMap::idBoss = -1;
    // A short text pops from three times its size when that fits, a long one from as large as fits.
    struct Case {
        int wave, count;
    };
    for (const Case c : {Case{1, 5}, Case{10, 10}, Case{123456, 987654}}) {
        SCOPED_TRACE(level.waveBanner->text);
        // The total must be set before SetInfoWave, which builds the banner text and starts the
        // pop.
        DVLoadMap::countWave = c.count;
        level.gameManager->SetInfoWave("", c.wave);
        const float start = WaveBannerWidth();
        EXPECT_LE(start, Room() + 1);
        EXPECT_LE(level.waveBanner->transform().localScale.x, 3.0f);
        float widest = start;
        // The scale changes from tick to tick, so the widest of 60 ticks is kept; looking at the
        // end alone would miss an overshoot.
        for (int i = 0; i < 60; ++i) widest = std::max(widest, WaveBannerWidth());
        EXPECT_LE(widest, Room() + 1) << "nor while it settles";
    }
    // Runs after the loop, so it sees the last and longest case. Its resting scale is what
    // BannerFit gives when asked for 1, which may be less if the text would not fit.
    EXPECT_NEAR(level.waveBanner->transform().localScale.x,
                BannerFit::Scale(1, level.waveBanner->preferredWidth(), BannerFit::CanvasWidth(*level.canvas)), 1e-3f)
        << "the longest text rests at the size that fits";
}

TEST_F(FieldTexts, AMilestoneShowsItsArtInsideTheScreen) {
    TargetText& praise = *level.targetText;
    ASSERT_EQ(praise.Reacheds.size(), 6u);
    ASSERT_FALSE(praise.OtherText.empty());
    for (const auto& art : praise.Reacheds) EXPECT_TRUE(art && art->valid());
    for (const auto& art : praise.OtherText) EXPECT_TRUE(art && art->valid());

    // The milestone answers to the score reaching 1000, so the score is first put just short of
    // it. The first picture in Reacheds belongs to this step.
    GameData::Score(990);
    GameData::Score(1000);
    ASSERT_TRUE(praise._isRunning);
    EXPECT_EQ(praise.Img->sprite, praise.Reacheds[0]);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        scene.Tick(support::kTick);
        widest = std::max(widest, praise.ImgTrans->size().x * praise.ImgTrans->transform().localScale.x);
    }
    // Without this, a picture that never grew from zero would pass the width check below.
    EXPECT_GT(widest, 0);
    EXPECT_LE(widest, Room());
    EXPECT_NEAR(praise.Img->color.a, 1, 1e-4f) << "faded in";
    EXPECT_TRUE(logErrors.empty());
}

TEST_F(FieldTexts, TheBossWaveIsAnnouncedWithoutMovingTheBossArrival) {
    const char* kLevel = "tests/bosses/fixtures/BossLevel4";
    std::ifstream file(std::string(STARCOOP_SOURCE_DIR) + "/" + kLevel);
    std::stringstream text;
    text << file.rdbuf();
    DVLoadMap& director = *level.director;
    // The level text is handed over directly, so this test depends on its own fixture and not on a
    // map of the game.
    ASSERT_TRUE(director.LoadLevelText(text.str(), kLevel));
    BossWarning& warning = *level.bossWarning;
    ASSERT_NE(warning.Sound, nullptr);

    GameData::PlayMode = 0;
    Time::timeScale = 1;
    DVGameManager::stateGame = StateGame::Play;
    // Attacks are stopped so that the three chickens of the first wave just wait to be counted and
    // hit.
    level.chickenManager->StopAttack();
    director.LoadWave();
    ASSERT_TRUE(TickUntil([&] { return LiveChickens().size() == 3; }, 5));
    EXPECT_FALSE(warning.showing()) << "an ordinary wave has the wave banner";
    // Clearing the first wave is what lets the director move on to wave 2, the boss wave.
    for (DVChicken* c : LiveChickens()) c->OnHit(1000);

    ASSERT_TRUE(TickUntil([&] { return DVLoadMap::currentWave == 2; }, 3));
    EXPECT_TRUE(warning.showing()) << "the warning opens with the boss wave";
    EXPECT_EQ(warning.Subtitle->text, "THE PHOENIX");
    EXPECT_FLOAT_EQ(level.waveBanner->transform().localScale.x, 0) << "in place of the wave banner";
    EXPECT_EQ(director.clsBoss, nullptr);
    // The boss comes after its wave's 2-second wait, on the tick it comes without
    // the warning: the 121st after the wave began (TickUntil checks once more).
    int checks = 0;
    // The comma expression counts each look at the condition before testing it, so `checks` is one
    // more than the ticks that passed: 121 ticks give 122.
    ASSERT_TRUE(TickUntil([&] { return ++checks, director.clsBoss != nullptr; }, 3));
    EXPECT_EQ(checks, 122);
    EXPECT_TRUE(warning.showing()) << "still up as the boss flies in";
    ASSERT_TRUE(TickUntil([&] { return !warning.showing(); }, 2)) << "then it folds away";

    warning.Show("again");
    // Only the state changes here, with no call to the warning; it has to notice by itself within
    // one tick.
    DVGameManager::stateGame = StateGame::Waiting;  // the level starts over
    scene.Tick(support::kTick);
    EXPECT_FALSE(warning.showing()) << "a warning does not outlive its level";
}

}  // namespace
