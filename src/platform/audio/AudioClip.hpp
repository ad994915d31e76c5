#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A piece of sound that sources play: an effect on a mixer channel or a track
// on the music stream. A clip holds 16-bit PCM (synthesised at load time or read
// from a WAV file), or, for an OGG file, the file itself, decoded as it plays.
// A deferred clip (a synthesised music track) knows its length at once but
// makes its samples only when first asked: Prepare starts that on a worker
// thread (or finds them in the PCM cache), so loading and the first frames
// never wait for it, and runs without sound never pay it. A track whose samples
// are in the PCM cache streams from that file, on the music stream or an
// effect channel alike, and keeps none in memory. Other clips play their own
// samples where they are: the mixer makes no copy, except of a clip at another
// rate than the device's, converted once when first played.
//
// Clips are not copied; whoever loads them owns them and keeps them alive while
// sources play them.
class AudioClip {
public:
    // Rate of synthesised clips and of WAV files after conversion.
    static constexpr int kSampleRate = 44100;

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
    // Seconds of sound; 0 for a silent clip.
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
    // Bytes of the copy converted to the device's rate (0 for clips at that rate: they play their own samples).
    std::size_t deviceCopyBytes() const { return converted_.size() * sizeof(std::int16_t); }
    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

    // Starts the clip on an effect channel or on the music stream of the open
    // device, at `volume` (0 .. AudioMixer::kFullVolume); false without a device
    // or sound, or if the clip cannot be played (logged once).
    bool PlayOn(int channel, bool loop, int volume);
    bool PlayAsMusic(bool loop, int volume);
    // Lets go of a deferred, cached track's samples when it stops playing;
    // Prepare makes them again (from the PCM cache) when it next plays. Samples
    // still playing somewhere, and other clips' samples, stay.
    void ReleaseMusic();

private:
    AudioClip(std::string name, std::string file, std::size_t fileFrames, int fileChannels);
    // Starts the clip through `play`, which is given either a reader or the samples in memory.
    template <class Play>
    bool PlayWith(Play play);
    // The samples at the device's rate: the clip's own, or (made once) a converted copy.
    const std::vector<std::int16_t>* DeviceSamples();

    std::string name_;
    mutable std::vector<std::int16_t> samples_;  // a deferred clip fills it when first asked
    int rate_ = kSampleRate;
    int channels_ = 1;
    std::string file_;            // an OGG file, decoded as it plays
    std::size_t fileFrames_ = 0;  // its length in frames at the device's rate
    std::vector<std::int16_t> converted_;
    bool failed_ = false;  // could not be played: told once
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
