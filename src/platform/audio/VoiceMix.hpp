#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/PcmReader.hpp"

// Voices summed into 16-bit stereo: what the sound device's callback runs
// (AudioMixer), kept apart from the device so that it can be checked sample by
// sample. Each voice plays mono or stereo 16-bit frames, from memory its caller
// keeps alive while it plays, or from a PcmReader; a mono voice plays the same
// sample on both sides. Volumes are 0 .. kFullVolume; the sum is clipped to
// 16 bits.
//
// Mixing allocates nothing: the work buffers are made with the mix. Starting
// or halting a voice hands back the reader it let go of, so that its caller can
// free it outside the device's lock.
class VoiceMix {
public:
    static constexpr int kFullVolume = 128;
    // Frames mixed in one pass; longer requests are mixed in passes.
    static constexpr int kBlockFrames = 512;

    struct Sound {
        const std::int16_t* samples = nullptr;
        std::size_t frames = 0;
        int channels = 1;
    };

    VoiceMix();

    // Makes sure voices 0 .. count-1 exist.
    void EnsureVoices(int count);
    int voiceCount() const { return static_cast<int>(voices_.size()); }

    // Start a voice from the sound's (or the stream's) first frame. A voice that
    // does not exist, or an empty sound, starts nothing (and says false).
    [[nodiscard]] bool Play(int voice, const Sound& sound, bool loop, int volume, std::unique_ptr<PcmReader>& released);
    [[nodiscard]] bool Play(int voice, std::unique_ptr<PcmReader> reader, bool loop, int volume,
                            std::unique_ptr<PcmReader>& released);
    // Stops a voice; its reader, if it had one, goes to `released`.
    void Halt(int voice, std::unique_ptr<PcmReader>& released);
    bool Playing(int voice) const;
    // Whether a playing voice plays the memory at `samples`.
    bool Plays(const std::int16_t* samples) const;

    // Writes the next `frames` stereo frames of the sum into `out` (2 × frames samples).
    void Mix(std::int16_t* out, int frames);

private:
    struct Voice {
        Sound sound;                        // memory, or
        std::unique_ptr<PcmReader> reader;  // a stream
        std::size_t at = 0;                 // next frame of `sound`
        int channels = 1;
        int volume = kFullVolume;
        bool loop = false;
        bool playing = false;
    };
    // Sets a halted voice going from its first frame; its caller gives it the sound or the reader.
    Voice& Start(int voice, int channels, bool loop, int volume);
    void AddMemory(Voice& v, int frames);
    void AddStream(Voice& v, int frames);
    // Adds `frames` frames of `src` into the sum from frame `at` on.
    void Add(const std::int16_t* src, int channels, int volume, int at, int frames);

    std::vector<Voice> voices_;
    std::vector<std::int32_t> sum_;     // kBlockFrames stereo frames
    std::vector<std::int16_t> stream_;  // a reader's frames, before they are added
};
