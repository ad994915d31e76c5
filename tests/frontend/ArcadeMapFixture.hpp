#pragma once

// The play scene with the arcade map and the level-start popup built over it
// on their own canvas, a page manager that knows them, and clicks by widget.

#include <gtest/gtest.h>

#include <string>

#include "frontend/ArcadeMapPage.hpp"
#include "frontend/LevelItemUI.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/StartArcadePage.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scene/FrontMap.hpp"
#include "support/PlaySceneFixture.hpp"

namespace support {

class ArcadeMapFixture : public PlaySceneFixture {
protected:
    ArcadeMapFixture() : PlaySceneFixture({.seed = 7, .playerInput = true, .buildInSetUp = false}) {}

    void SetUp() override {
        PlaySceneFixture::SetUp();
        Screen::width = 540;
        Screen::height = 960;
    }

    // Builds the play scene, then the front pages; content errors fail the test.
    void Build() {
        BuildLevel();
        GameObject& holder = scene.CreateObject("PageManager");
        manager = &holder.AddComponent<PageManager>();
        scene.Awaken(holder);
        GameObject& canvasObject = scene.CreateObject("FrontCanvas");
        canvasObject.AddComponent<Canvas>().sortingOrder = 20;
        ContentErrors errors;
        pages = BuildArcadeMapPages(scene, canvasObject, errors);
        scene.Awaken(canvasObject);
        for (const std::string& m : errors.messages) ADD_FAILURE() << m;
        ASSERT_NE(pages.map, nullptr);
        ASSERT_NE(pages.start, nullptr);
        scene.Run(1);  // the page manager's first frame, as at launch
    }

    // Shows the map as the current page and lets it settle (fade, grow-in).
    void OpenMap() {
        PageManager::ShowPage(*pages.map, true);
        scene.Run(45);
    }

    LevelItemUI& Item(int level) { return *pages.map->Items.at(static_cast<std::size_t>(level - 1)); }

    // A press and release over the middle of a widget, a tick each.
    void Click(const Transform& widget) {
        const RectTransform* rect = widget.gameObject().GetComponent<RectTransform>();
        ASSERT_NE(rect, nullptr) << widget.gameObject().name;
        input.MouseMove(rect->LocalToScreen(rect->rect().center()));
        input.MouseDown();
        scene.Run(1);
        input.MouseUp();
        scene.Run(1);
    }
    void Click(const Component& widget) { Click(widget.transform()); }

    PageManager* manager = nullptr;
    ArcadeMapPages pages;
};

}  // namespace support
