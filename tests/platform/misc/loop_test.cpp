/*
 * Checks what drives a scene from outside and where it gets its data: the clock that turns real
 * time into whole ticks, the headless run with its quit and pause notices, and text loading from a
 * data directory. The quit request and the data directory are static state, so the tests set them
 * before relying on them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/app/Application.hpp"
#include "platform/app/FixedTickClock.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Resources.hpp"
#include "support/TempDir.hpp"

TEST(FixedTickClock, RunsWhatRealTimeAsksButAtMostFourTicksPerFrame) {
    FixedTickClock clock(1.0 / 60, 4);
    // Half a tick yields nothing but is kept, so the second half completes one tick.
    EXPECT_EQ(clock.Advance(1.0 / 120), 0);
    EXPECT_EQ(clock.Advance(1.0 / 120), 1);
    EXPECT_EQ(clock.Advance(1.0 / 30), 2);
    // One second asks for 60 ticks and gets 4; the rest is discarded, not owed to the next frame.
    EXPECT_EQ(clock.Advance(1.0), 4) << "a long stall does not spiral";
    EXPECT_EQ(clock.Advance(0), 0) << "the backlog was dropped";
}

namespace {
class QuitListener : public Cloneable<QuitListener> {
public:
    int quits = 0, pauses = 0;
    bool quitAfterFirstTick = false;
    void Update() override {
        if (quitAfterFirstTick) Application::Quit();
    }
    void OnApplicationQuit() override { ++quits; }
    void OnApplicationPause(bool paused) override { pauses += paused ? 1 : 0; }
};
}  // namespace

TEST(Application, HeadlessRunStopsAtTheLimitOrOnQuitAndNotifies) {
    Scene scene;
    auto& l = scene.CreateAwakeObject("l").AddComponent<QuitListener>();
    // A quit requested earlier would stay set and end this run too soon.
    Application::ResetQuit();
    EXPECT_EQ(Application::RunHeadless(scene, 1.0), 60);
    EXPECT_EQ(l.quits, 1);
    l.quitAfterFirstTick = true;
    // A limit of 0 sets no end, so only the listener's quit stops the run, after its first tick.
    EXPECT_EQ(Application::RunHeadless(scene, 0), 1);
    Application::ResetQuit();
    Application::SetPaused(scene, true);
    Application::SetPaused(scene, true);
    EXPECT_EQ(l.pauses, 1) << "one notification per change";
    Application::SetPaused(scene, false);
}

TEST(Resources, LoadsByPathWithOrWithoutExtensionAndRefusesEscapes) {
    const support::TempDir data{"starcoop-res"};
    const std::filesystem::path& dir = data.path();
    std::filesystem::create_directories(dir / "Maps");
    // The temporary stream closes at the end of the statement, so the text is on disk before it is
    // loaded.
    std::ofstream(dir / "Maps" / "Map7.txt") << "wave";
    std::ofstream(dir / "Tut") << "tip";
    Resources::SetDataDirectory(dir.string());
    EXPECT_EQ(Resources::LoadText("Maps/Map7").value_or(""), "wave");
    EXPECT_EQ(Resources::LoadText("Tut").value_or(""), "tip");
    EXPECT_FALSE(Resources::LoadText("Maps/Map8").has_value());
    // Paths that climb out of the data directory, or are absolute, give no value, just as a
    // missing file does.
    EXPECT_FALSE(Resources::LoadText("../etc/passwd").has_value());
    EXPECT_FALSE(Resources::LoadText("/etc/passwd").has_value());
}
