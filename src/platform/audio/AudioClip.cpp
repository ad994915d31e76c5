#include "platform/audio/AudioClip.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "platform/audio/Audio.hpp"
#include "platform/audio/MixerLibrary.hpp"
#include "platform/audio/PcmCache.hpp"
#include "platform/audio/WavStream.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"

struct AudioClip::Device {
    int generation = -1;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
    std::vector<std::uint8_t> wav;  // a byte-swapped copy the music streams from on big-endian machines
    std::vector<std::int16_t> pcm;  // the samples of `chunk` when it was made without the mixer's converter
    bool chunkFailed = false;
    bool musicFailed = false;

    ~Device() {
        if (music) Mixer().FreeMusic(music);
        if (chunk) Mixer().FreeChunk(chunk);
    }
};

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int rate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      rate_(std::max(rate, 1)),
      channels_(std::clamp(channels, 1, 2)) {}

AudioClip::AudioClip(std::string name, std::string file) : name_(std::move(name)), file_(std::move(file)) {}

AudioClip::~AudioClip() = default;

std::unique_ptr<AudioClip> AudioClip::Deferred(std::string name, std::size_t sampleCount,
                                               std::function<std::vector<std::int16_t>()> render,
                                               std::string cacheKey) {
    auto clip = std::make_unique<AudioClip>(std::move(name), std::vector<std::int16_t>{});
    if (sampleCount == 0 || !render) return clip;
    clip->deferredCount_ = sampleCount;
    clip->render_ = std::move(render);
    clip->cacheKey_ = std::move(cacheKey);
    clip->resolved_ = false;
    return clip;
}

void AudioClip::Prepare() const {
    if (resolved_ || pending_.valid()) return;
    pending_ = std::async(std::launch::async, [render = render_, key = cacheKey_, count = deferredCount_] {
        // A track found in the cache (or stored there now) is left on disk: it streams from the file.
        const bool streams = !key.empty() && WavStream::NativeIsWavOrder();
        if (streams) {
            if (std::string file = PcmCache::File(key, count); !file.empty()) return Made{{}, std::move(file)};
        }
        std::vector<std::int16_t> made = render();
        if (!key.empty() && made.size() == count) {
            PcmCache::Store(key, made);
            if (streams) {
                if (std::string file = PcmCache::File(key, count); !file.empty()) return Made{{}, std::move(file)};
            }
        }
        return Made{std::move(made), {}};
    });
}

bool AudioClip::ready() const {
    if (resolved_) return true;
    if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    Resolve();
    return true;
}

void AudioClip::Resolve() const {
    if (resolved_) return;
    if (!pending_.valid()) Prepare();
    Made made = pending_.get();
    samples_ = std::move(made.samples);
    diskFile_ = std::move(made.file);
    resolved_ = true;
}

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

// A WAV file as 16-bit samples at the clip rate, keeping mono or stereo.
std::unique_ptr<AudioClip> DecodeWav(const std::string& name, const std::string& file) {
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
        Debug::LogError("Sound file {} could not be read: {}", file, SDL_GetError());
        return AudioClip::Silent(name);
    }
    const Uint8 channels = wav.channels >= 2 ? 2 : 1;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, channels, AudioClip::kSampleRate) <
        0) {
        Debug::LogError("Sound file {} has a format that cannot be converted: {}", file, SDL_GetError());
        SDL_FreeWAV(buffer);
        return AudioClip::Silent(name);
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * std::max(cvt.len_mult, 1));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Debug::LogError("Sound file {} could not be converted: {}", file, SDL_GetError());
        return AudioClip::Silent(name);
    }
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    std::vector<std::int16_t> samples(static_cast<std::size_t>(bytes) / 2);
    std::memcpy(samples.data(), work.data(), samples.size() * 2);
    return std::make_unique<AudioClip>(name, std::move(samples), AudioClip::kSampleRate, channels);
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
    if (ext == ".ogg") return std::unique_ptr<AudioClip>(new AudioClip(name, file));
    Debug::LogError("Sound file {} is neither WAV nor OGG", file);
    return Silent(name);
}

double AudioClip::length() const {
    if (deferredCount_ > 0) return static_cast<double>(deferredCount_) / rate_;
    if (!samples_.empty()) return static_cast<double>(samples_.size()) / channels_ / rate_;
    if (device_ && device_->chunk && device_->generation == Audio::generation()) {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mixer().QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
            const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
            return static_cast<double>(device_->chunk->alen) / (static_cast<double>(freq) * channels * bytesPerSample);
        }
    }
    return 0;
}

AudioClip::Device& AudioClip::device() {
    if (device_ && device_->generation != Audio::generation()) device_.reset();
    if (!device_) {
        device_ = std::make_unique<Device>();
        device_->generation = Audio::generation();
    }
    return *device_;
}

std::vector<std::uint8_t> AudioClip::WavBytes() const {
    // Only where samples are not in WAV's byte order already (WavStream reads them in place elsewhere).
    samples();
    const auto header = WavStream::Header(samples_.size(), channels_, rate_);
    std::vector<std::uint8_t> b(header.begin(), header.end());
    b.reserve(header.size() + samples_.size() * 2);
    for (std::int16_t s : samples_) {
        const auto v = static_cast<std::uint16_t>(s);
        b.push_back(static_cast<std::uint8_t>(v));
        b.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    return b;
}

Mix_Chunk* AudioClip::chunk() {
    if (silent() || !Audio::isOpen()) return nullptr;
    Device& d = device();
    if (d.chunk || d.chunkFailed) return d.chunk;
    if (!file_.empty()) {
        d.chunk = Mixer().LoadWAV_RW(SDL_RWFromFile(file_.c_str(), "rb"), 1);
    } else if (!MakePlainChunk(d)) {
        const std::vector<std::int16_t>& pcm = samples();
        if (SDL_RWops* rw = WavStream::OverMemory(pcm.data(), pcm.size(), channels_, rate_)) {
            d.chunk = Mixer().LoadWAV_RW(rw, 1);
        } else {
            const std::vector<std::uint8_t> wav = WavBytes();
            d.chunk = Mixer().LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        }
    }
    if (!d.chunk) {
        d.chunkFailed = true;
        Debug::LogError("Sound '{}' could not be prepared for playing: {}", name_, SDL_GetError());
    }
    // The chunk is the mixer's own copy: a track's samples go back to the cache's file.
    DropSamplesKeptOnDisk();
    return d.chunk;
}

bool AudioClip::MakePlainChunk(Device& d) {
    // When the device plays 16-bit samples at the clip's rate the copy is made
    // here: the mixer's converter would work through 32-bit floats in a buffer
    // four times the samples' size and keep all of it (17 MiB for a 48 s track).
    int freq = 0, deviceChannels = 0;
    Uint16 format = 0;
    if (!Mixer().QuerySpec(&freq, &format, &deviceChannels) || freq != rate_ || format != AUDIO_S16SYS) return false;
    if (deviceChannels != channels_ && !(channels_ == 1 && deviceChannels == 2)) return false;
    const std::vector<std::int16_t>& source = samples();
    // An effect channel plays a copy held whole in memory, so a long clip keeps
    // only its start there: effects last a second or two, and the one long tune
    // played as an effect (under the loading screen, for a few seconds of its
    // 48) held a copy of 8 MiB while it played.
    const std::size_t frames =
        std::min(source.size() / static_cast<std::size_t>(channels_), static_cast<std::size_t>(kEffectSeconds) * rate_);
    if (frames == 0) return false;
    d.pcm.resize(frames * static_cast<std::size_t>(deviceChannels));
    if (deviceChannels == channels_) {
        std::copy(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(d.pcm.size()), d.pcm.begin());
    } else {
        for (std::size_t i = 0; i < frames; ++i) d.pcm[2 * i] = d.pcm[2 * i + 1] = source[i];
    }
    d.chunk = Mixer().QuickLoad_RAW(reinterpret_cast<Uint8*>(d.pcm.data()),
                                    static_cast<Uint32>(d.pcm.size() * sizeof(std::int16_t)));
    if (!d.chunk) std::vector<std::int16_t>().swap(d.pcm);
    return d.chunk != nullptr;
}

Mix_Music* AudioClip::music() {
    if (silent() || !Audio::isOpen()) return nullptr;
    Device& d = device();
    if (d.music || d.musicFailed) return d.music;
    if (!file_.empty()) {
        d.music = Mixer().LoadMUS(file_.c_str());
    } else {
        // The music stream reads the samples where they are: the cache's file or samples_.
        Resolve();
        SDL_RWops* rw = nullptr;
        // A track in the cache's file always streams from it, so samples_ may come and go meanwhile.
        if (!diskFile_.empty()) rw = WavStream::OverFile(diskFile_, deferredCount_, channels_, rate_);
        if (!rw) {
            diskFile_.clear();  // not in the cache, or the file went away: play from memory (samples() makes them)
            const std::vector<std::int16_t>& pcm = samples();
            rw = WavStream::OverMemory(pcm.data(), pcm.size(), channels_, rate_);
        }
        if (rw) {
            d.music = Mixer().LoadMUSType_RW(rw, MUS_WAV, 1);
        } else {
            // Samples not in WAV's byte order: the stream gets a converted copy of its own.
            d.wav = WavBytes();
            d.music =
                Mixer().LoadMUSType_RW(SDL_RWFromConstMem(d.wav.data(), static_cast<int>(d.wav.size())), MUS_WAV, 1);
        }
    }
    if (!d.music) {
        d.musicFailed = true;
        Debug::LogError("Music '{}' could not be prepared for playing: {}", name_, SDL_GetError());
    }
    return d.music;
}

void AudioClip::ReleaseMusic() {
    // Only tracks that can be read back from the PCM cache, and none still being made.
    if (deferredCount_ == 0 || cacheKey_.empty() || !resolved_) return;
    if (device_ && device_->music) {
        Mixer().FreeMusic(device_->music);
        device_->music = nullptr;
        std::vector<std::uint8_t>().swap(device_->wav);
    }
    if (device_ && device_->chunk) return;  // an effect channel still uses the samples
    std::vector<std::int16_t>().swap(samples_);
    diskFile_.clear();
    resolved_ = false;
}

std::size_t AudioClip::mixerChunkBytes() const { return device_ && device_->chunk ? device_->chunk->alen : 0; }

void AudioClip::DropSamplesKeptOnDisk() {
    if (!diskFile_.empty()) std::vector<std::int16_t>().swap(samples_);
}

void AudioClip::ReleaseChunk() {
    if (deferredCount_ == 0 || !device_ || !device_->chunk) return;
    if (device_->generation == Audio::generation() && Audio::isOpen()) {
        const int channels = Mixer().AllocateChannels(-1);
        for (int c = 0; c < channels; ++c) {
            if (Mixer().Playing(c) && Mixer().GetChunk(c) == device_->chunk) return;
        }
    }
    Mixer().FreeChunk(device_->chunk);
    device_->chunk = nullptr;
    std::vector<std::int16_t>().swap(device_->pcm);
    DropSamplesKeptOnDisk();
}
