#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/SoundController.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/io/Resources.hpp"
#include "platform/ui/Text.hpp"
#include "scene/DemoScene.hpp"

// The demo's button is a real button: a click on it counts and plays a sound.
TEST(DemoScene, ClickingTheButtonCountsAndPlaysASound) {
    Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    Scene scene;
    BuildDemoScene(scene);
    ScriptedInput mouse;
    Input::SetSource(&mouse);
    scene.Run(5);

    // The button sits 420 of 1280 canvas units above the bottom centre.
    mouse.MouseMove({Screen::width / 2.0f, Screen::height * 420.0f / 1280.0f});
    scene.Tick(1.0f / 60);
    mouse.MouseDown(0);
    scene.Tick(1.0f / 60);
    mouse.MouseUp(0);
    scene.Tick(1.0f / 60);
    Input::SetSource(nullptr);

    GameObject* label = scene.Find("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetComponent<Text>()->text.find("1</color> CLICKS"), std::string::npos);
    const auto& spawns = SoundController::Instance->Spawns;
    EXPECT_TRUE(std::any_of(spawns.begin(), spawns.end(), [](AudioSource* s) {
        return s->clip == SoundController::Instance->ItemUpgrade;
    })) << "the click played its sound";
}
