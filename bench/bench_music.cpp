#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/audio/Synth.hpp"

// Synthesis of one music track of the game, the work a worker thread does the
// first time the track plays (later runs read it from the PCM cache). The
// frames never wait for it; it should stay well under the seconds a loading
// screen lasts.
static void BM_RenderMusicTrack(benchmark::State& state, const char* name) {
    std::ifstream in(std::string(STARCOOP_SOURCE_DIR) + "/content/sounds/" + name + ".json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto music = SoundFile::ReadMusic(text, name, name);
    if (!music) {
        state.SkipWithError("the track does not read");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(Synth::RenderMusic(*music, AudioClip::kSampleRate));
    state.counters["track_s"] = Synth::MusicLength(*music);
}
BENCHMARK_CAPTURE(BM_RenderMusicTrack, GamePlay, "GamePlay")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RenderMusicTrack, Loading, "Loading")->Unit(benchmark::kMillisecond);
