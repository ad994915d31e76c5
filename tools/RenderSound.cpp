// Renders one sound file (content/sounds/NAME.json) through the game's own
// loader and synthesiser and writes it as a 16-bit mono WAV file, the clip
// repeated --loops times back to back, so the loop point can be heard and
// measured. Prints one line of figures:
//   name seconds synth_ms dc seam_jump max_jump p999_jump
// where the jumps are sample-to-sample differences (full scale = 1): at the
// loop point (last sample to first), the largest elsewhere, and the one 99.9 %
// of the others stay under. A seam jump within the track's own jumps is no click.

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/SoundFile.hpp"

namespace {
void Put(std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

bool WriteWav(const std::string& file, const std::vector<std::int16_t>& pcm, int loops, int rate) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    const auto data = static_cast<std::uint32_t>(pcm.size() * 2 * static_cast<std::size_t>(loops));
    out.write("RIFF", 4);
    Put(out, 36 + data, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, static_cast<std::uint32_t>(rate), 4);
    Put(out, static_cast<std::uint32_t>(rate * 2), 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, data, 4);
    for (int l = 0; l < loops; ++l) {
        for (std::int16_t s : pcm) Put(out, static_cast<std::uint16_t>(s), 2);
    }
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    int loops = 1;
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--loops" && i + 1 < argc) {
            loops = std::clamp(std::atoi(argv[++i]), 1, 16);
        } else {
            args.push_back(a);
        }
    }
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: starcoop_render_sound [--loops N] SOUND.json OUT.wav\n");
        return 2;
    }
    std::ifstream in(args[0], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", args[0].c_str());
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string name = args[0].substr(args[0].find_last_of('/') + 1);
    if (const auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);

    const auto start = std::chrono::steady_clock::now();
    const auto clip = SoundFile::FromJson(text.str(), args[0], name);
    const std::vector<std::int16_t>& pcm = clip->samples();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (pcm.empty()) {
        std::fprintf(stderr, "%s: no sound (see the log above)\n", args[0].c_str());
        return 1;
    }
    if (!WriteWav(args[1], pcm, loops, clip->sampleRate())) {
        std::fprintf(stderr, "%s: cannot be written\n", args[1].c_str());
        return 1;
    }

    double sum = 0;
    std::vector<double> jumps;
    jumps.reserve(pcm.size());
    for (std::size_t i = 0; i < pcm.size(); ++i) {
        sum += pcm[i];
        if (i > 0) jumps.push_back(std::abs(pcm[i] - pcm[i - 1]) / 32767.0);
    }
    const double seam = std::abs(pcm.front() - pcm.back()) / 32767.0;
    std::sort(jumps.begin(), jumps.end());
    const double p999 =
        jumps.empty() ? 0 : jumps[static_cast<std::size_t>(0.999 * static_cast<double>(jumps.size() - 1))];
    fmt::print("{} seconds={:.2f} synth_ms={:.0f} dc={:.5f} seam_jump={:.4f} max_jump={:.4f} p999_jump={:.4f}\n", name,
               clip->length(), ms, sum / static_cast<double>(pcm.size()) / 32767.0, seam,
               jumps.empty() ? 0 : jumps.back(), p999);
    return 0;
}
