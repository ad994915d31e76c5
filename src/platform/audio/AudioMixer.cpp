#include "platform/audio/AudioMixer.hpp"

#include <SDL.h>

#include <utility>

namespace {
// Voice 0 is the music stream; effect channel c is voice c + 1.
constexpr int kMusicVoice = 0;
int VoiceOf(int channel) { return channel + 1; }

struct MixerState {
    SDL_AudioDeviceID device = 0;
    VoiceMix mix;  // kept while the device is closed: the channels made stay made

    MixerState() { mix.EnsureVoices(VoiceOf(0)); }  // the music stream's voice
};

MixerState& State() {
    // Never destroyed: SDL's audio thread may still be mixing while the process exits.
    static MixerState* s = new MixerState();
    return *s;
}

void SDLCALL Fill(void* userdata, Uint8* stream, int bytes) {
    auto& mix = *static_cast<VoiceMix*>(userdata);
    mix.Mix(reinterpret_cast<std::int16_t*>(stream), bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

// Runs `change` on the mix under the device's lock; a reader it lets go of is
// freed after the lock is given back (closing a file has no place in the callback's way).
template <class Change>
auto Locked(Change change) {
    MixerState& s = State();
    std::unique_ptr<PcmReader> released;
    SDL_LockAudioDevice(s.device);
    auto result = change(s.mix, released);
    SDL_UnlockAudioDevice(s.device);
    return result;
}
}  // namespace

bool AudioMixer::Open() {
    MixerState& s = State();
    if (s.device != 0) return true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Fill;
    want.userdata = &s.mix;
    // No changes allowed: SDL converts from this format to the hardware's, so the mix is always 16-bit stereo at kRate.
    s.device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (s.device == 0) return false;
    SDL_PauseAudioDevice(s.device, 0);
    return true;
}

void AudioMixer::Close() {
    MixerState& s = State();
    if (s.device == 0) return;
    SDL_CloseAudioDevice(s.device);  // the callback has stopped when this returns
    s.device = 0;
    std::unique_ptr<PcmReader> released;
    for (int v = 0; v < s.mix.voiceCount(); ++v) s.mix.Halt(v, released);
}

bool AudioMixer::isOpen() { return State().device != 0; }

void AudioMixer::EnsureChannels(int count) {
    MixerState& s = State();
    if (count <= channelCount()) return;
    if (s.device == 0) {
        s.mix.EnsureVoices(VoiceOf(count));
        return;
    }
    Locked([count](VoiceMix& mix, std::unique_ptr<PcmReader>&) {
        mix.EnsureVoices(VoiceOf(count));
        return true;
    });
}

// Only the main thread adds voices, so it reads their number without the lock.
int AudioMixer::channelCount() { return State().mix.voiceCount() - VoiceOf(0); }

bool AudioMixer::Play(int channel, const Sound& sound, bool loop, int volume) {
    if (!isOpen() || channel < 0 || channel >= channelCount()) return false;
    return Locked([&](VoiceMix& mix, std::unique_ptr<PcmReader>& released) {
        return mix.Play(VoiceOf(channel), sound, loop, volume, released);
    });
}

bool AudioMixer::Play(int channel, std::unique_ptr<PcmReader> reader, bool loop, int volume) {
    if (!isOpen() || channel < 0 || channel >= channelCount()) return false;
    return Locked([&](VoiceMix& mix, std::unique_ptr<PcmReader>& released) {
        return mix.Play(VoiceOf(channel), std::move(reader), loop, volume, released);
    });
}

void AudioMixer::Halt(int channel) {
    if (!isOpen()) return;
    if (channel < 0) {
        for (int c = 0; c < channelCount(); ++c) Halt(c);
        return;
    }
    Locked([channel](VoiceMix& mix, std::unique_ptr<PcmReader>& released) {
        mix.Halt(VoiceOf(channel), released);
        return true;
    });
}

bool AudioMixer::Playing(int channel) {
    if (!isOpen() || channel < 0) return false;
    return Locked([channel](VoiceMix& mix, std::unique_ptr<PcmReader>&) { return mix.Playing(VoiceOf(channel)); });
}

bool AudioMixer::Plays(const std::int16_t* samples) {
    if (!isOpen()) return false;
    return Locked([samples](VoiceMix& mix, std::unique_ptr<PcmReader>&) { return mix.Plays(samples); });
}

bool AudioMixer::PlayMusic(const Sound& sound, bool loop, int volume) {
    if (!isOpen()) return false;
    return Locked([&](VoiceMix& mix, std::unique_ptr<PcmReader>& released) {
        return mix.Play(kMusicVoice, sound, loop, volume, released);
    });
}

bool AudioMixer::PlayMusic(std::unique_ptr<PcmReader> reader, bool loop, int volume) {
    if (!isOpen()) return false;
    return Locked([&](VoiceMix& mix, std::unique_ptr<PcmReader>& released) {
        return mix.Play(kMusicVoice, std::move(reader), loop, volume, released);
    });
}

void AudioMixer::HaltMusic() {
    if (!isOpen()) return;
    Locked([](VoiceMix& mix, std::unique_ptr<PcmReader>& released) {
        mix.Halt(kMusicVoice, released);
        return true;
    });
}

bool AudioMixer::PlayingMusic() {
    if (!isOpen()) return false;
    return Locked([](VoiceMix& mix, std::unique_ptr<PcmReader>&) { return mix.Playing(kMusicVoice); });
}
