/*
 * Draws the arcade map and the level-start popup off screen in a few typical states and checks
 * that each picture has real content. A test fills the profile first, then builds and opens the
 * map, lets the animations run and calls Shoot(), which renders, samples the pixels and can save a
 * PNG.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "frontend/ArcadeMapFixture.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/store/SettingsStore.hpp"
#include "profile/GameData.hpp"
#include "profile/JsonHelper.hpp"

// The map and the popup drawn off screen as a player sees them. With
// STARCOOP_SHOT_DIR set, each picture is also written there as a PNG to look at.
namespace {

class ArcadeMapPictures : public support::ArcadeMapFixture {
protected:
    void TearDown() override {
        graphics.reset();
        Sprite::ClearCache();
        ArcadeMapFixture::TearDown();
    }

    // Draws the scene and checks that the picture is not one flat colour.
    void Shoot(const std::string& name) {
        // Made on the first picture and reused for later ones in the same test.
        if (!graphics) graphics = Graphics::CreateOffscreen(540, 960);
        ASSERT_NE(graphics, nullptr);
        graphics->RenderScene(scene);
        const FrameImage frame = graphics->ReadFrame();
        ASSERT_EQ(frame.width, 540);
        int differing = 0;
        // Looks at every 97th pixel, about 5,300 of the 518,400, and compares red and blue with
        // the first pixel. As 97 does not divide the width of 540, the sampled columns shift from
        // row to row.
        for (std::size_t i = 0; i + 3 < frame.rgba.size(); i += 4 * 97) {
            differing += frame.rgba[i] != frame.rgba[0] || frame.rgba[i + 2] != frame.rgba[2];
        }
        EXPECT_GT(differing, 100) << name << " is nearly one colour";
        if (const char* dir = std::getenv("STARCOOP_SHOT_DIR")) {
            EXPECT_TRUE(graphics->SaveFramePNG(std::string(dir) + "/" + name + ".png"));
        }
    }

    // Call it before Build(), so the list is stored when the map loads it. The count may be at
    // most 30, the size of the list; level 3, for example, gets a high score of 3000.
    void OpenLevels(int count) {
        std::vector<LevelInfor> list(30);
        for (int i = 0; i < count; ++i) list[i] = {true, 1000 * (i + 1)};
        SettingsStore::Instance().SetString(ArcadeMapPage::kLevelInforKey, JsonHelper::ToJson(list));
    }

    void ShowStartFor(int levelNumber) {
        Click(Item(levelNumber));
        scene.Run(60);
    }

    std::unique_ptr<Graphics> graphics;
};

TEST_F(ArcadeMapPictures, FirstRunMap) {
    Build();
    OpenMap();
    scene.Run(15);
    Shoot("map_first_run");
}

TEST_F(ArcadeMapPictures, MapScrolledToLevelSevenAndItsPopup) {
    OpenLevels(7);
    GameData::CurrentMap(7);
    Build();
    OpenMap();
    scene.Run(15);
    Shoot("map_level7");
    ShowStartFor(6);
    Shoot("start_level6");
}

TEST_F(ArcadeMapPictures, PopupOfLevelTwoWithItsBulletLock) {
    OpenLevels(2);
    GameData::CurrentMap(2);
    Build();
    OpenMap();
    ShowStartFor(2);
    Shoot("start_level2");
}

}  // namespace
