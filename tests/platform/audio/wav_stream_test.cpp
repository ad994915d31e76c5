/*
 * Checks that WavStream presents raw 16-bit samples, from memory or from a file, as a seekable SDL
 * stream that holds a complete WAV file. The test compares the bytes of both streams, then lets
 * SDL's own WAV loader decode each and expects the original samples back. Both helpers read from
 * the stream's current position, so a rewind belongs between them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/audio/WavStream.hpp"

namespace {
std::vector<std::int16_t> Ramp(std::size_t n) {
    std::vector<std::int16_t> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<std::int16_t>(i * 37 - 9000);
    return s;
}

// The whole stream, read in uneven pieces with a seek back in the middle.
std::vector<std::uint8_t> ReadAll(SDL_RWops* rw) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(SDL_RWsize(rw)));
    std::size_t at = 0, piece = 1;
    // Pieces grow as 1, 4, 13, 40, 121 and so on. For 2046 bytes the fourth covers offsets 18 to
    // 57, so one read spans the end of the 44-byte header and the first samples; the last is cut
    // from 3280 to the 410 bytes left.
    while (at < out.size()) {
        const std::size_t n = std::min(piece, out.size() - at);
        EXPECT_EQ(SDL_RWread(rw, out.data() + at, 1, n), n) << "at " << at;
        at += n;
        piece = piece * 3 + 1;
    }
    std::uint8_t past = 0;
    EXPECT_EQ(SDL_RWread(rw, &past, 1, 1), 0u) << "reads end at the end";
    std::uint8_t again[6] = {};
    EXPECT_EQ(SDL_RWseek(rw, 40, RW_SEEK_SET), 40);  // across the header's end
    EXPECT_EQ(SDL_RWread(rw, again, 1, 6), 6u);
    EXPECT_EQ(std::memcmp(again, out.data() + 40, 6), 0);
    return out;
}

// What SDL itself reads from the stream as a WAV file.
std::vector<std::int16_t> Decode(SDL_RWops* rw, SDL_AudioSpec& decoded) {
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The 0 leaves rw open, so closing it stays with the caller. If loading fails, buffer stays
    // null and the result is empty.
    EXPECT_NE(SDL_LoadWAV_RW(rw, 0, &decoded, &buffer, &length), nullptr) << SDL_GetError();
    std::vector<std::int16_t> s(length / 2);
    if (buffer) std::memcpy(s.data(), buffer, length);
    SDL_FreeWAV(buffer);
    return s;
}
}  // namespace

TEST(WavStream, MemoryAndFileReadersAreOneWavFileOverTheSamples) {
    if (!WavStream::NativeIsWavOrder()) GTEST_SKIP() << "big-endian machines copy instead";
    const std::vector<std::int16_t> samples = Ramp(1001);  // an odd count: the data ends off a 4-byte boundary
    const std::string file = ::testing::TempDir() + "wav-stream-test.pcm";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
    }
    SDL_RWops* mem = WavStream::OverMemory(samples.data(), samples.size(), 1, 22050);
    SDL_RWops* disk = WavStream::OverFile(file, samples.size(), 1, 22050);
    ASSERT_NE(mem, nullptr);
    ASSERT_NE(disk, nullptr);
    EXPECT_EQ(SDL_RWsize(mem), 44 + 2002);
    const std::vector<std::uint8_t> a = ReadAll(mem), b = ReadAll(disk);
    EXPECT_EQ(a, b);
    for (SDL_RWops* rw : {mem, disk}) {
        // ReadAll left the position at 46, behind the header that the WAV loader needs to see
        // first.
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        SDL_AudioSpec decoded{};
        EXPECT_EQ(Decode(rw, decoded), samples);
        EXPECT_EQ(decoded.freq, 22050);
        EXPECT_EQ(decoded.channels, 1);
        EXPECT_EQ(decoded.format, AUDIO_S16LSB);
        SDL_RWclose(rw);
    }
    EXPECT_EQ(WavStream::OverFile(file + ".missing", 4, 1, 44100), nullptr);
    std::filesystem::remove(file);
}
