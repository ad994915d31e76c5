/*
 * Turns given samples, WAV data, OGG files or a render function into sound for the mixer, handed
 * over either as a pointer to samples in memory or as a reader that streams. A deferred clip goes
 * from Prepare, which starts a worker, through Resolve, which takes the result, to PlayWith;
 * ReleaseMusic can send a cached one back to the start. Const methods change the mutable fields
 * without a lock, so calls on one clip must not overlap between threads.
 */
#include "platform/audio/AudioClip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/OggFile.hpp"
#include "platform/audio/PcmCache.hpp"
#include "platform/audio/PcmReader.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"

// The clamps keep length() and PlayWith from dividing by zero: a rate or channel count of 0
// becomes 1.
AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int rate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      rate_(std::max(rate, 1)),
      channels_(std::clamp(channels, 1, 2)) {}

// samples_ stays empty and resolved_ stays true, so Prepare and Resolve do nothing for an OGG clip
// and samples() returns an empty vector.
AudioClip::AudioClip(std::string name, std::string file, std::size_t fileFrames, int fileChannels)
    : name_(std::move(name)), channels_(fileChannels), file_(std::move(file)), fileFrames_(fileFrames) {}

// A future from std::async waits in its destructor, so destroying a clip whose worker is still
// rendering blocks until the render ends.
AudioClip::~AudioClip() = default;

std::unique_ptr<AudioClip> AudioClip::Deferred(std::string name, std::size_t sampleCount,
                                               std::function<std::vector<std::int16_t>()> render,
                                               std::string cacheKey) {
    auto clip = std::make_unique<AudioClip>(std::move(name), std::vector<std::int16_t>{});
    if (sampleCount == 0 || !render) return clip;
    clip->deferredCount_ = sampleCount;
    clip->render_ = std::move(render);
    clip->cacheKey_ = std::move(cacheKey);
    // From here ready() is false and Prepare has work to do; a zero count or an empty render has
    // already returned a silent, resolved clip.
    clip->resolved_ = false;
    return clip;
}

void AudioClip::Prepare() const {
    if (resolved_ || pending_.valid()) return;
    // The worker gets copies and never touches the clip's fields. render_ is copied, not moved,
    // because samples() or a Prepare after ReleaseMusic may need it again; it must be fit to run
    // off the calling thread.
    pending_ = std::async(std::launch::async, [render = render_, key = cacheKey_, count = deferredCount_] {
        // A track found in the cache (or stored there now) is left on disk: it streams from the file.
        if (!key.empty()) {
            if (std::string file = PcmCache::File(key, count); !file.empty()) return Made{{}, std::move(file)};
        }
        std::vector<std::int16_t> made = render();
        // The cache is asked by key and count, so a render of another length than promised is not
        // stored and stays in memory.
        if (!key.empty() && made.size() == count) {
            PcmCache::Store(key, made);
            if (std::string file = PcmCache::File(key, count); !file.empty()) return Made{{}, std::move(file)};
        }
        return Made{std::move(made), {}};
    });
}

bool AudioClip::ready() const {
    if (resolved_) return true;
    // Polls with a zero wait and starts nothing: until someone calls Prepare the answer stays
    // false. Once the worker is done, Resolve does not block.
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Resolve();
    return true;
}

void AudioClip::Resolve() const {
    if (resolved_) return;
    if (!pending_.valid()) Prepare();
    // get() leaves pending_ invalid, which lets Prepare start a new worker after ReleaseMusic
    // clears resolved_.
    Made made = pending_.get();
    samples_ = std::move(made.samples);
    diskFile_ = std::move(made.file);
    resolved_ = true;
}

// The reference is to samples_ itself, which ReleaseMusic or the next play may empty, so it must
// not be kept across those calls.
const std::vector<std::int16_t>& AudioClip::samples() const {
    Resolve();
    if (!diskFile_.empty() && samples_.empty()) {
        // Left in the cache's file; read (or, if the file went away, made) now.
        if (auto cached = PcmCache::Load(cacheKey_, deferredCount_)) {
            samples_ = std::move(*cached);
        } else {
            samples_ = render_();
        }
    }
    return samples_;
}

std::unique_ptr<AudioClip> AudioClip::Silent(std::string name) {
    return std::make_unique<AudioClip>(std::move(name), std::vector<std::int16_t>{});
}

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// `bytes` of sound in `format` with `channels` at `rate`, as 16-bit samples at
// the clip rate with `toChannels` (1 or 2); nothing, with SDL's error set, if
// SDL cannot convert it.
std::optional<std::vector<std::int16_t>> ToClipFormat(const void* data, std::size_t bytes, SDL_AudioFormat format,
                                                      Uint8 channels, int rate, Uint8 toChannels) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, format, channels, rate, AUDIO_S16SYS, toChannels, AudioClip::kSampleRate) < 0) {
        return std::nullopt;
    }
    // SDL converts in place, so the buffer needs len_mult times the input's size. For example,
    // 1000 bytes of 8-bit mono at 22050 Hz grow to about 4000, doubled for 16 bits and again for
    // 44100 Hz, which makes some 2000 samples.
    std::vector<Uint8> work(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(work.data(), data, bytes);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return std::nullopt;
    const auto converted = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : bytes;
    // The division rounds down, so an odd last byte is dropped.
    std::vector<std::int16_t> samples(converted / sizeof(std::int16_t));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(std::int16_t));
    return samples;
}

// A WAV file as 16-bit samples at the clip rate, keeping mono or stereo.
std::unique_ptr<AudioClip> DecodeWav(const std::string& name, const std::string& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
        Debug::LogError("Sound file {} could not be read: {}", file, SDL_GetError());
        return AudioClip::Silent(name);
    }
    // Mono stays mono; a file with more than two channels, say 6, is mixed down to stereo by the
    // conversion.
    const Uint8 channels = wav.channels >= 2 ? 2 : 1;
    auto samples = ToClipFormat(buffer, length, wav.format, wav.channels, wav.freq, channels);
    // ToClipFormat returned a copy, so SDL's buffer can go before the result is checked, on both
    // paths.
    SDL_FreeWAV(buffer);
    if (!samples) {
        Debug::LogError("Sound file {} could not be converted: {}", file, SDL_GetError());
        return AudioClip::Silent(name);
    }
    return std::make_unique<AudioClip>(name, std::move(*samples), AudioClip::kSampleRate, channels);
}
}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadFile(std::string_view resourcePath) {
    const std::string name = std::filesystem::path(std::string(resourcePath)).stem().string();
    const std::string file = Resources::Resolve(resourcePath);
    if (file.empty()) {
        Debug::LogError("Sound file '{}' not found under {}", resourcePath, Resources::dataDirectory());
        return Silent(name);
    }
    const std::string ext = Lower(std::filesystem::path(file).extension().string());
    if (ext == ".wav") return DecodeWav(name, file);
    if (ext == ".ogg") {
        // Read once now for its length and to tell a broken file at once; it is decoded again as it plays.
        std::size_t frames = 0;
        std::string why;
        const std::unique_ptr<PcmReader> probe = OggFile::Open(file, frames, why);
        if (!probe) {
            Debug::LogError("Sound file {} could not be read: {}", file, why);
            return Silent(name);
        }
        // make_unique cannot reach this private constructor.
        return std::unique_ptr<AudioClip>(new AudioClip(name, file, frames, probe->channels()));
    }
    Debug::LogError("Sound file {} is neither WAV nor OGG", file);
    return Silent(name);
}

// The deferred count is tested first, so the length is the same before and after rendering; such
// clips are mono, hence no division by channels. Interleaved samples need it: 88200 stereo samples
// at 44100 Hz last 1 second.
double AudioClip::length() const {
    if (deferredCount_ > 0) return static_cast<double>(deferredCount_) / rate_;
    if (!file_.empty()) return static_cast<double>(fileFrames_) / AudioMixer::kRate;
    return static_cast<double>(samples_.size()) / channels_ / rate_;
}

const std::vector<std::int16_t>* AudioClip::DeviceSamples() {
    const std::vector<std::int16_t>& own = samples();
    if (rate_ == AudioMixer::kRate) return &own;
    if (converted_.empty()) {
        // Another rate (a clip made in code at its own rate): converted once, and kept, as it plays from memory.
        const auto channels = static_cast<Uint8>(channels_);
        auto converted =
            ToClipFormat(own.data(), own.size() * sizeof(std::int16_t), AUDIO_S16SYS, channels, rate_, channels);
        if (converted) converted_ = std::move(*converted);
    }
    return converted_.empty() ? nullptr : &converted_;
}

// The silent, failed and device checks come before Resolve, so nothing is rendered when it could
// not be heard. Resolve waits for an unfinished worker; a caller that must not stall asks ready()
// first. failed_ is set only when no reader or samples could be had: if `play` itself returns
// false, a later call tries again.
template <class Play>
bool AudioClip::PlayWith(Play play) {
    if (silent() || failed_ || !Audio::isOpen()) return false;
    std::unique_ptr<PcmReader> reader;
    std::string why;
    if (!file_.empty()) {
        std::size_t frames = 0;
        reader = OggFile::Open(file_, frames, why);
    } else {
        Resolve();
        // A track in the cache's file streams from it, so samples_ may come and go meanwhile.
        if (!diskFile_.empty()) {
            reader = PcmReader::OverRawFile(diskFile_, deferredCount_, channels_);
            if (!reader) diskFile_.clear();  // the file went away: play from memory (samples() makes them)
        }
        DropSamplesKeptOnDisk();
        if (!reader) {
            if (const std::vector<std::int16_t>* pcm = DeviceSamples()) {
                // The mixer is told frames, not samples: 88200 stereo samples are 44100 frames.
                return play(
                    AudioMixer::Sound{pcm->data(), pcm->size() / static_cast<std::size_t>(channels_), channels_});
            }
            why = SDL_GetError();
        }
    }
    if (reader) return play(std::move(reader));
    failed_ = true;
    Debug::LogError("Sound '{}' could not be prepared for playing: {}", name_, why);
    return false;
}

bool AudioClip::PlayOn(int channel, bool loop, int volume) {
    // The lambda is generic because PlayWith calls it with a Sound or with a reader.
    return PlayWith([&](auto what) { return AudioMixer::Play(channel, std::move(what), loop, volume); });
}

bool AudioClip::PlayAsMusic(bool loop, int volume) {
    return PlayWith([&](auto what) { return AudioMixer::PlayMusic(std::move(what), loop, volume); });
}

void AudioClip::ReleaseMusic() {
    // Only tracks that can be read back from the PCM cache, and none still being made or still played from memory.
    if (deferredCount_ == 0 || cacheKey_.empty() || !resolved_) return;
    // The mixer reads samples_ where they lie, so freeing them during playback would leave it
    // reading freed memory.
    if (!samples_.empty() && Audio::isOpen() && AudioMixer::Plays(samples_.data())) return;
    // Swapping with an empty temporary frees the memory; clear() would keep the capacity.
    std::vector<std::int16_t>().swap(samples_);
    diskFile_.clear();
    resolved_ = false;
}

void AudioClip::DropSamplesKeptOnDisk() {
    if (!diskFile_.empty()) std::vector<std::int16_t>().swap(samples_);
}
