#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct SDL_RWops;

// A WAV file that exists only as a reader: a 44-byte header made on the spot
// in front of 16-bit samples that stay where they are, in memory or in a raw
// sample file. The music stream reads a track through it a buffer at a time,
// so a track costs no second copy of its samples (none at all when it plays
// from the PCM cache's file). The reader is closed (freed) by whoever takes it,
// as SDL_RWops are.
class WavStream {
public:
    static constexpr std::size_t kHeaderBytes = 44;
    // The header of a 16-bit PCM WAV file of `count` samples.
    static std::array<std::uint8_t, kHeaderBytes> Header(std::size_t count, int channels, int rate);
    // A reader over `count` samples at `data`, which must outlive it.
    static SDL_RWops* OverMemory(const std::int16_t* data, std::size_t count, int channels, int rate);
    // A reader over a file of `count` raw samples in this machine's byte order;
    // nullptr if the file cannot be opened.
    static SDL_RWops* OverFile(const std::string& file, std::size_t count, int channels, int rate);
    // Whether raw samples in this machine's byte order already are WAV's (little-endian) order.
    static bool NativeIsWavOrder();
};
