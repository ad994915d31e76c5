// The contact sheet finds the template and art of every picture it names, and
// closes the page it is drawn over, so a renamed template or a lost sprite
// shows here rather than as a hole in the picture.
#include <gtest/gtest.h>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Resources.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "scene/ContactSheet.hpp"
#include "support/LogCapture.hpp"

TEST(ContactSheet, ShowsEveryHazardPickupAndShotWithItsArtOverNoOtherPage) {
    const std::string previousData = Resources::dataDirectory();
    Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    Scene scene;
    GameObject& page = scene.CreateAwakeObject("SomePage");
    page.AddComponent<Canvas>();
    {
        support::LogCapture log;
        BuildContactSheet(scene);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
    EXPECT_FALSE(page.activeSelf()) << "the page under the sheet is closed";
    int pictures = 0, valid = 0, lines = 0;
    scene.ForEachActiveObject([&](GameObject& o) {
        if (const auto* r = o.GetComponent<SpriteRenderer>()) {
            ++pictures;
            valid += r->sprite && r->sprite->valid() ? 1 : 0;
        }
        if (o.GetComponent<LineRenderer>()) ++lines;
    });
    // 18 hazards and 11 pickups (the small ones twice), 3 shots twice, the starfield.
    EXPECT_GE(pictures, 18 + 11 + 3 * 2 + 1);
    EXPECT_EQ(valid, pictures) << "every picture has its art";
    EXPECT_EQ(lines, 2) << "the lightning's core and halo";
    Sprite::ClearCache();
    Resources::SetDataDirectory(previousData);
}
