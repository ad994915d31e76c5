#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// What a mixer voice streams sound from, a buffer at a time, instead of holding
// it whole in memory: a raw sample file (the PCM cache's), or a compressed file
// decoded as it plays (OggFile). Frames are interleaved 16-bit samples, one per
// channel, at the device's rate. A reader is used by one voice at a time, on
// the audio thread while it plays.
class PcmReader {
public:
    virtual ~PcmReader() = default;
    // Reads up to `frames` frames into `out`; fewer only at the end of the sound
    // (or when the file was cut short under it).
    virtual std::size_t Read(std::int16_t* out, std::size_t frames) = 0;
    // Back to the first frame; false if the source cannot go back.
    virtual bool Rewind() = 0;
    virtual int channels() const = 0;

    // A reader over a file of `frames` frames of raw samples in this machine's
    // byte order, with `channels` samples each; nullptr if it cannot be opened.
    static std::unique_ptr<PcmReader> OverRawFile(const std::string& file, std::size_t frames, int channels);
};
