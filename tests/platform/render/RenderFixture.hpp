#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"

// An off-screen renderer (OpenGL through the offscreen driver, software if GL
// cannot be had), a scene with a camera at the origin, and picture checks.
class RenderTest : public ::testing::Test {
public:
    static constexpr Color kBackground{0.0f, 0.0f, 0.2f, 1.0f};

protected:
    void SetUp() override {
        graphics = Graphics::CreateOffscreen(540, 960);
        ASSERT_NE(graphics, nullptr) << "no renderer at all";
        GameObject& cam = scene.CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {0, 0, -10};
        camera = &cam.AddComponent<Camera>();
        camera->backgroundColor = kBackground;
        scene.Awaken(cam);
    }
    void TearDown() override { Sprite::ClearCache(); }

    // A flat-coloured SVG square of `pixels` pixels (100 pixels per unit: 1 unit at 100).
    static std::shared_ptr<Sprite> Square(const char* fill, int pixels = 100) {
        const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(pixels) +
                                "\" height=\"" + std::to_string(pixels) +
                                "\" viewBox=\"0 0 10 10\"><rect width=\"10\" "
                                "height=\"10\" fill=\"" +
                                fill + "\"/></svg>";
        return Sprite::FromSvg(svg, fill);
    }

    // The view pixel (top-left origin) of a world point for the 540 x 960 view.
    static std::pair<int, int> Pixel(float wx, float wy) {
        const float ppu = 960 / 12.8f;
        return {static_cast<int>(270 + wx * ppu), static_cast<int>(480 - wy * ppu)};
    }

    FrameImage Draw() {
        graphics->RenderScene(scene);
        return graphics->ReadFrame();
    }

    std::unique_ptr<Graphics> graphics;
    Scene scene;
    Camera* camera = nullptr;
};

inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f) {
    const bool ok = std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
                    std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ", "
                                         << actual.a << "), expected (" << expected.r << ", " << expected.g << ", "
                                         << expected.b << ", " << expected.a << ")";
}
