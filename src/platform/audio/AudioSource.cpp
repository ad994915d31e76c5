#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixer.hpp"

namespace {
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * AudioMixer::kFullVolume));
}
}  // namespace

void AudioSource::OnCloned() {
    Cloneable<AudioSource>::OnCloned();
    mode_ = Mode::Stopped;
    // The copy constructor copied the number too. Kept, it would let two sources play on one
    // channel and both release it.
    channel_ = -1;
    generation_ = -1;
    endsAt_ = 0;
    playLoops_ = false;
    playIsMusic_ = false;
    waitingForClip_ = false;
}

AudioSource::~AudioSource() {
    Halt(false);  // the clip may be gone already
    if (channel_ >= 0) Audio::ReleaseChannel(channel_);
}

void AudioSource::Play() {
    Halt(false);
    if (!clip || clip->silent() || !isActiveAndEnabled()) return;
    playLoops_ = loop;
    playIsMusic_ = isMusic;
    if (isMusic) {
        // The track this one replaces lets go of its samples.
        const AudioSource* previous = Audio::musicOwner();
        if (previous && previous != this && previous->clip && previous->clip != clip) {
            if (Audio::isOpen()) AudioMixer::HaltMusic();
            previous->clip->ReleaseMusic();
        }
        Audio::SetMusicOwner(this);
    }

    if (Audio::EnsureOpen()) {
        if (!clip->ready()) {
            // Made on a worker; the frame goes on and the sound starts when it is there.
            clip->Prepare();
            waitingForClip_ = true;
            if (!isMusic && channel_ < 0) channel_ = Audio::AcquireChannel();
        } else {
            if (!isMusic && channel_ < 0) channel_ = Audio::AcquireChannel();
            const bool started = isMusic ? clip->PlayAsMusic(loop, MixerVolume(volume))
                                         : clip->PlayOn(channel_, loop, MixerVolume(volume));
            if (started) {
                mode_ = Mode::Device;
                generation_ = Audio::generation();
                return;
            }
        }
    } else {
        // A device that is still opening takes the sound once it is there.
        waitingForClip_ = Audio::opening();
        if (!isMusic && channel_ < 0) channel_ = Audio::AcquireChannel();
    }
    // No device, or a clip that cannot be played there (logged by the clip): play for its length on the audio clock.
    mode_ = Mode::Logical;
    endsAt_ = Audio::Now() + clip->length();
}

void AudioSource::Update() {
    if (!waitingForClip_ || !clip || Audio::opening()) return;
    if (Audio::isOpen()) {
        clip->Prepare();  // asked for while the device was opening
        if (!clip->ready()) return;
    }
    const bool stillWanted = isPlaying();
    waitingForClip_ = false;
    if (stillWanted) Play();
}

void AudioSource::Stop() { Halt(true); }

void AudioSource::Halt(bool releaseMusic) {
    waitingForClip_ = false;
    const bool onDevice = mode_ == Mode::Device && generation_ == Audio::generation() && Audio::isOpen();
    if (playIsMusic_ && Audio::musicOwner() == this) {
        if (onDevice) AudioMixer::HaltMusic();
        Audio::SetMusicOwner(nullptr);
        // A stopped track's samples are megabytes; it is made again when it plays next.
        if (releaseMusic && clip) clip->ReleaseMusic();
    } else if (!playIsMusic_ && onDevice && channel_ >= 0) {
        AudioMixer::Halt(channel_);
    }
    mode_ = Mode::Stopped;
}

bool AudioSource::isPlaying() const {
    if (mode_ == Mode::Stopped) return false;
    if (playIsMusic_ && Audio::musicOwner() != this) return false;
    if (mode_ == Mode::Logical) return playLoops_ || Audio::Now() < endsAt_;
    if (generation_ != Audio::generation() || !Audio::isOpen()) return false;
    return playIsMusic_ ? AudioMixer::PlayingMusic() : AudioMixer::Playing(channel_);
}
