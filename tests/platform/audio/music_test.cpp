#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/audio/Synth.hpp"
#include "support/LogCapture.hpp"

namespace {
constexpr int kRate = AudioClip::kSampleRate;

std::optional<Synth::MusicParams> Read(const char* text) { return SoundFile::ReadMusic(text, "test.json", "test"); }

float Steps(const Synth::Voice& v) {
    float steps = 0;
    for (const Synth::Note& n : v.notes) steps += n.steps;
    return steps;
}

// Sample-to-sample jumps (full scale 1) inside a track, sorted.
std::vector<double> Jumps(const std::vector<std::int16_t>& pcm) {
    std::vector<double> jumps;
    for (std::size_t i = 1; i < pcm.size(); ++i) jumps.push_back(std::abs(pcm[i] - pcm[i - 1]) / 32767.0);
    std::sort(jumps.begin(), jumps.end());
    return jumps;
}
}  // namespace

// The music of every screen: each reads without a complaint, lasts 45 to 90
// seconds, and each voice fills the track exactly (a voice a few steps short
// or long would drift against the others on every loop).
TEST(ShippedMusic, EveryTrackReadsLastsFortyFiveToNinetySecondsAndEveryVoiceFillsIt) {
    for (const char* name : {"Home", "SelectLevel", "GamePlay", "GamePlayBoss", "Loading", "BgScript"}) {
        SCOPED_TRACE(name);
        const std::string path = std::string(STARCOOP_SOURCE_DIR) + "/content/sounds/" + name + ".json";
        std::ifstream in(path);
        ASSERT_TRUE(in) << path;
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        support::LogCapture log;
        const auto music = SoundFile::ReadMusic(text, path, name);
        ASSERT_TRUE(music);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        EXPECT_TRUE(music->loop);
        EXPECT_GE(Synth::MusicLength(*music), 45);
        EXPECT_LE(Synth::MusicLength(*music), 90);
        const float trackSteps = static_cast<float>(music->bars * music->beatsPerBar * music->stepsPerBeat);
        for (const Synth::Voice& v : music->voices) EXPECT_FLOAT_EQ(Steps(v), trackSteps);
    }
}

TEST(MusicFormat, PatternsChordsAndLevelsExpandIntoNotes) {
    const auto ok = Read(R"({"type": "music", "bars": 1, "stepsPerBeat": 4,
        "patterns": {"riff": ["A4:2 -:2", "A4+C#5+E5:4:0.5"], "twice": "@riff*2"},
        "voices": [{"instrument": {}, "notes": "@twice+12 @riff-12"}]})");
    ASSERT_TRUE(ok);
    const std::vector<Synth::Note>& n = ok->voices[0].notes;
    ASSERT_EQ(n.size(), 9u);  // riff (3 notes) twice an octave up, then once an octave down
    EXPECT_NEAR(n[0].frequency, 880, 0.01);
    EXPECT_EQ(n[1].frequency, 0) << "a rest stays a rest when moved";
    EXPECT_NEAR(n[2].frequency, 880, 0.01);
    ASSERT_EQ(n[2].chord.size(), 2u);
    EXPECT_NEAR(n[2].chord[1], 2 * 659.255, 0.05);  // E6
    EXPECT_FLOAT_EQ(n[2].level, 0.5f);
    EXPECT_FLOAT_EQ(n[2].steps, 4);
    EXPECT_NEAR(n[6].frequency, 220, 0.01);
    EXPECT_NEAR(n[8].chord[0], 277.18, 0.01);  // C#4
}

// A loop whose notes ring across the end, one of them a narrow square wave
// (a strong DC offset), and an echo that falls past the end: the last sample
// leads into the first as smoothly as any two samples inside the track, and
// the track has no DC offset. Turned up far too hot, it still peaks under -1 dBFS.
TEST(MusicSynthesis, ALoopJoinsWithoutAStepCarriesNoDcAndNeverClips) {
    const auto render = [](const char* volume) {
        const std::string text = std::string(R"({"type": "music", "tempo": 120, "stepsPerBeat": 4, "bars": 2,
        "voices": [
          {"instrument": {"wave": "triangle", "attack": 0.05, "sustainLevel": 0.8, "release": 0.3, "gate": 1},
           "volume": 0.9, "notes": "-:24 A3+E4+A4:16 -:24 C4+E4+G4:8 -:8 G3:8:0.7 E3:8:1.5"},
          {"instrument": {"wave": "square", "duty": 0.1, "sustainLevel": 1, "release": 0.2, "gate": 1, "lowPass": 200},
           "volume": 0.8, "notes": "-:28 A2:8 -:28"},
          {"instrument": {"wave": "sine", "decay": 0.3, "sustainLevel": 0}, "volume": 0.9,
           "echoSteps": 3, "echoLevel": 0.8, "echoCount": 6, "notes": "-:30 E5:2"}],
        "volume": )") + volume + "}";
        const auto m = SoundFile::ReadMusic(text, "test.json", "test");
        EXPECT_TRUE(m);
        return m ? Synth::RenderMusic(*m, kRate) : std::vector<std::int16_t>{};
    };
    const std::vector<std::int16_t> pcm = render("0.3");
    ASSERT_EQ(pcm.size(), static_cast<std::size_t>(4 * kRate));
    const std::vector<double> jumps = Jumps(pcm);
    const double seam = std::abs(pcm.front() - pcm.back()) / 32767.0;
    EXPECT_LE(seam, jumps[jumps.size() * 99 / 100]) << "the loop point steps more than 99 % of the track's samples";
    double sum = 0;
    for (std::int16_t s : pcm) sum += s;
    EXPECT_LT(std::abs(sum / static_cast<double>(pcm.size()) / 32767.0), 0.001) << "DC offset";

    int peak = 0;
    for (std::int16_t s : render("1")) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, static_cast<int>(0.8 * 32767)) << "the fixture is meant to be hot";
    EXPECT_LE(peak, static_cast<int>(Synth::kCeiling * 32767) + 1);
}
