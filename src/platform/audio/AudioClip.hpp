#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct Mix_Chunk;
struct _Mix_Music;
using Mix_Music = _Mix_Music;

// A piece of sound that sources play: an effect on a mixer channel or a track
// on the music stream. A clip holds 16-bit PCM (synthesised at load time or read
// from a WAV file), or, for an OGG file, the file itself, decoded by the mixer
// once a device is open. A deferred clip (a synthesised music track) knows its
// length at once but makes its samples only when first asked: Prepare starts
// that on a worker thread (or finds them in the PCM cache), so loading and
// the first frames never wait for it, and runs without sound never pay it. A
// track whose samples are in the PCM cache plays straight from that file and
// keeps none in memory; others play from their samples without a copy. The
// mixer's copies of effects are made when first played and remade after the
// device was reopened.
//
// Clips are not copied; whoever loads them owns them and keeps them alive while
// sources play them.
class AudioClip {
public:
    // Rate of synthesised clips and of WAV files after conversion.
    static constexpr int kSampleRate = 44100;
    // The longest part of a clip an effect channel plays (its start); music streams whole.
    static constexpr int kEffectSeconds = 16;

    // A clip of interleaved 16-bit samples (`channels` 1 or 2) at `rate` samples per second.
    AudioClip(std::string name, std::vector<std::int16_t> samples, int rate = kSampleRate, int channels = 1);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // A deferred clip of `sampleCount` mono samples at kSampleRate that `render`
    // makes when first needed; with a `cacheKey` they are read from and kept in
    // the PCM cache.
    static std::unique_ptr<AudioClip> Deferred(std::string name, std::size_t sampleCount,
                                               std::function<std::vector<std::int16_t>()> render,
                                               std::string cacheKey = {});
    // A clip without sound (length 0): what a missing or broken file gives.
    static std::unique_ptr<AudioClip> Silent(std::string name);
    // A WAV or OGG file under the data directory ("content/sounds/Theme.ogg"); a
    // silent clip, with a log line naming the file, if it cannot be read.
    static std::unique_ptr<AudioClip> LoadFile(std::string_view resourcePath);

    const std::string& name() const { return name_; }
    // Seconds of sound; 0 for a silent clip and for an OGG file not yet decoded.
    double length() const;
    bool silent() const { return samples_.empty() && file_.empty() && deferredCount_ == 0; }
    // The samples; a deferred clip makes them now if they are not there yet (waits for Prepare's worker).
    const std::vector<std::int16_t>& samples() const;
    // Starts making a deferred clip's samples in the background; nothing for other clips.
    void Prepare() const;
    // Whether the samples are there to play (always for clips that are not deferred).
    bool ready() const;
    // Bytes of samples this clip holds in memory now (0 for a track left in the PCM cache's file).
    std::size_t heldSampleBytes() const { return samples_.size() * sizeof(std::int16_t); }
    // Bytes of the effect channels' copy the mixer holds now (0 when none is made).
    std::size_t mixerChunkBytes() const;
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

    // The mixer's copy for effect channels; nullptr without a device or sound.
    Mix_Chunk* chunk();
    // The mixer's music object; nullptr without a device or sound.
    Mix_Music* music();
    // Lets go of a deferred, cached track's samples and of the music stream's copy of
    // them when it stops playing; Prepare makes them again (from the PCM cache)
    // when it next plays. Other clips keep theirs.
    void ReleaseMusic();
    // A track (a deferred clip) played on an effect channel: lets go of the
    // channel's copy of it once no channel plays it; the next play makes it again.
    void ReleaseChunk();
    // Whether this is a track whose samples are made on demand (Deferred).
    bool deferred() const { return deferredCount_ > 0; }

private:
    struct Device;
    AudioClip(std::string name, std::string file);
    // Drops the mixer's copies if they were made for a device that has closed since.
    Device& device();
    // The effect channels' copy in the device's own format, made without the mixer's converter.
    bool MakePlainChunk(Device& d);
    std::vector<std::uint8_t> WavBytes() const;

    std::string name_;
    mutable std::vector<std::int16_t> samples_;  // a deferred clip fills it when first asked
    int rate_ = kSampleRate;
    int channels_ = 1;
    std::string file_;  // an OGG file the mixer decodes
    std::unique_ptr<Device> device_;
    // Deferred clips: the sample count, how to make them, and the worker making them.
    std::size_t deferredCount_ = 0;
    std::function<std::vector<std::int16_t>()> render_;
    std::string cacheKey_;
    // What the worker hands back: the samples, or the PCM cache file that holds
    // them (a track then streams from that file and its samples are read only
    // if someone asks for them).
    struct Made {
        std::vector<std::int16_t> samples;
        std::string file;
    };
    mutable std::future<Made> pending_;
    // Takes the worker's samples (or makes them here) into samples_.
    void Resolve() const;
    // Frees samples_ when the PCM cache's file holds them (samples() reads them back).
    void DropSamplesKeptOnDisk();
    mutable bool resolved_ = true;
    mutable std::string diskFile_;  // set when the samples were left in the PCM cache's file
};
