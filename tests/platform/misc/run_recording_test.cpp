/*
 * Records a scripted run to a file, replays it in a second scene and checks that the play state
 * matches at the recorded ticks. RecordingInput sits between the script and the game: it serves
 * the inner input and writes it down, and RecordedRun later takes its place as the source. The
 * input source is static, so each run sets it before ticking and clears it before the source
 * object goes away.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/RunRecording.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "support/TempDir.hpp"

namespace {
// Follows the finger; its position is the "play state" a checksum covers.
class Follower : public Cloneable<Follower> {
public:
    Vector2 at;
    int taps = 0;
    void Update() override {
        if (Input::touchCount() > 0) at = Input::GetTouch(0).position;
        if (Input::GetKeyDown(KeyCode::Space)) ++taps;
    }
    std::uint64_t Checksum() const {
        // Folds position and taps into one number that both runs must match: at (130, 160) with no
        // taps it is 130000 * 31 + 160000 = 4190000.
        return static_cast<std::uint64_t>(at.x * 1000) * 31 + static_cast<std::uint64_t>(at.y * 1000) + taps;
    }
};
}  // namespace

TEST(RunRecording, ReplayReproducesTheRunTickForTick) {
    const support::TempDir dir{"starcoop-rec"};
    const std::string path = dir.File("run.jsonl");
    std::vector<std::uint64_t> sums;
    {
        // The recorded run has its own scope, so its scene and input are gone before the replay
        // begins.
        Scene scene;
        auto& f = scene.CreateAwakeObject("f").AddComponent<Follower>();
        ScriptedInput script;
        RecordingInput rec;
        ASSERT_TRUE(rec.Open(path, 99, {{"level", 1}}));
        rec.SetInner(&script);
        Input::SetSource(&rec);
        for (int t = 1; t <= 120; ++t) {
            if (t == 10) script.FingerDown(0, {100, 100});
            if (t > 10 && t < 60) script.FingerMove(0, {100.0f + t, 100.0f + 2 * t});
            if (t == 60) script.FingerUp(0);
            if (t == 70) script.Tap(KeyCode::Space);
            scene.Tick(1.0f / 60);
            // Gives four checksums, at ticks 30, 60, 90 and 120: two around the finger's path and
            // two after the tap.
            if (t % 30 == 0) {
                rec.WriteChecksum(Time::frameCount, f.Checksum());
                sums.push_back(f.Checksum());
            }
        }
        rec.Close();
        Input::SetSource(nullptr);
    }
    std::string error;
    auto run = RecordedRun::Load(path, error);
    ASSERT_TRUE(run) << error;
    EXPECT_EQ(run->seed(), 99u);
    EXPECT_EQ(run->start()["level"], 1);
    Scene scene;
    auto& f = scene.CreateAwakeObject("f").AddComponent<Follower>();
    Input::SetSource(run.get());
    std::size_t checked = 0;
    for (int t = 1; t <= 120; ++t) {
        scene.Tick(1.0f / 60);
        // Holds a value only for ticks with a recorded checksum, so the other ticks are passed
        // over.
        if (auto expected = run->ChecksumAt(Time::frameCount)) {
            EXPECT_EQ(*expected, f.Checksum()) << "tick " << t;
            ++checked;
        }
    }
    Input::SetSource(nullptr);
    // Without this count a replay that found no checksums at all would pass.
    EXPECT_EQ(checked, sums.size());
    EXPECT_EQ(f.taps, 1) << "a press replays once";
}

TEST(RunRecording, BrokenFilesAreReportedWithTheirLine) {
    const support::TempDir dir{"starcoop-rec"};
    const std::string path = dir.File("bad.jsonl");
    std::ofstream(path) << "{\"starcoop-recording\":2,\"seed\":1}\n{\"tick\":\n";
    std::string error;
    EXPECT_FALSE(RecordedRun::Load(path, error));
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind(path + ":2:", 0), 0u) << error;
}
