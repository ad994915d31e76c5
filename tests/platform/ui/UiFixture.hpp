#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

// A 540 x 960 view (canvas scale 0.75: the canvas is 720 x 1280 units), one
// canvas, an event system and scripted input.
class UiTest : public ::testing::Test {
protected:
    static constexpr float kScale = 0.75f;

    void SetUp() override {
        Screen::width = 540;
        Screen::height = 960;
        Input::SetSource(&input);
        events = &scene.CreateAwakeObject("EventSystem").AddComponent<EventSystem>();
        canvas = &MakeCanvas("Canvas", 0);
    }
    void TearDown() override { Input::SetSource(nullptr); }

    Canvas& MakeCanvas(const char* name, int order) {
        GameObject& o = scene.CreateAwakeObject(name);
        Canvas& c = o.AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    }

    // A widget anchored at the parent's centre, `size` canvas units, its pivot at `at` from there.
    RectTransform& Widget(const std::string& name, GameObject& parent, Vector2 size, Vector2 at = {}) {
        GameObject& o = scene.CreateAwakeObject(name, &parent);
        RectTransform& rt = o.AddComponent<RectTransform>();
        rt.Place({0.5f, 0.5f}, size, at);
        return rt;
    }
    Image& Panel(const std::string& name, GameObject& parent, Vector2 size, Vector2 at = {},
                 Color color = Color::white()) {
        Image& image = Widget(name, parent, size, at).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }
    // An image with a button that counts its clicks.
    Button& CountingButton(const std::string& name, GameObject& parent, Vector2 size, Vector2 at, int& clicks) {
        Image& image = Panel(name, parent, size, at);
        Button& b = image.gameObject().AddComponent<Button>();
        b.onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }

    // A canvas point (from the canvas centre) in view pixels.
    static Vector2 View(Vector2 fromCentre) { return {(360 + fromCentre.x) * kScale, (640 + fromCentre.y) * kScale}; }

    void Tick(int count = 1) { scene.Run(count); }
    void MouseTo(Vector2 fromCentre) { input.MouseMove(View(fromCentre)); }
    // Press at one canvas point, release at another, a tick each.
    void Click(Vector2 at, Vector2 releaseAt) {
        MouseTo(at);
        input.MouseDown();
        Tick();
        MouseTo(releaseAt);
        input.MouseUp();
        Tick();
    }
    void Click(Vector2 at) { Click(at, at); }

    ScriptedInput input;
    Scene scene;
    EventSystem* events = nullptr;
    Canvas* canvas = nullptr;
};
