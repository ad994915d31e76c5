#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/MixerLibrary.hpp"
#include "platform/io/Debug.hpp"

namespace {
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
}  // namespace

void AudioSource::OnCloned() {
    Cloneable<AudioSource>::OnCloned();
    mode_ = Mode::Stopped;
    channel_ = -1;
    generation_ = -1;
    endsAt_ = 0;
    playLoops_ = false;
    playIsMusic_ = false;
    waitingForClip_ = false;
    playingTrack_ = nullptr;
}

AudioSource::~AudioSource() {
    Halt(false);  // the clip may be gone already
    if (channel_ >= 0) Audio::ReleaseChannel(channel_);
}

void AudioSource::ReleaseTrack() {
    AudioClip* track = playingTrack_;
    playingTrack_ = nullptr;
    if (track) track->ReleaseChunk();
}

void AudioSource::Play() {
    Halt(false);
    if (playingTrack_ && playingTrack_ != clip) ReleaseTrack();  // replaced by another clip
    if (!clip || clip->silent() || !isActiveAndEnabled()) return;
    playLoops_ = loop;
    playIsMusic_ = isMusic;
    if (isMusic) {
        // The track this one replaces lets go of its samples.
        const AudioSource* previous = Audio::musicOwner();
        if (previous && previous != this && previous->clip && previous->clip != clip) {
            if (Audio::isOpen()) Mixer().HaltMusic();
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
        } else if (isMusic) {
            if (Mix_Music* music = clip->music()) {
                Mixer().VolumeMusic(MixerVolume(volume));
                if (Mixer().PlayMusic(music, loop ? -1 : 0) == 0) {
                    mode_ = Mode::Device;
                    generation_ = Audio::generation();
                    return;
                }
                Debug::LogError("Music '{}' could not start: {}", clip->name(), SDL_GetError());
            }
        } else {
            if (channel_ < 0) channel_ = Audio::AcquireChannel();
            if (Mix_Chunk* chunk = clip->chunk()) {
                Mixer().Volume(channel_, MixerVolume(volume));
                if (Mixer().PlayChannelTimed(channel_, chunk, loop ? -1 : 0, -1) >= 0) {
                    mode_ = Mode::Device;
                    generation_ = Audio::generation();
                    if (clip->deferred()) playingTrack_ = clip;
                    return;
                }
                Debug::LogError("Sound '{}' could not start on channel {}: {}", clip->name(), channel_, SDL_GetError());
            }
        }
    } else {
        // A device that is still opening takes the sound once it is there.
        waitingForClip_ = Audio::opening();
        if (!isMusic && channel_ < 0) channel_ = Audio::AcquireChannel();
    }
    // No device, or the mixer refused: play for the clip's length on the audio clock.
    mode_ = Mode::Logical;
    endsAt_ = Audio::Now() + clip->length();
}

void AudioSource::Update() {
    if (playingTrack_ && !isPlaying()) ReleaseTrack();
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
        if (onDevice) Mixer().HaltMusic();
        Audio::SetMusicOwner(nullptr);
        // A stopped track's samples are megabytes; it is made again when it plays next.
        if (releaseMusic && clip) clip->ReleaseMusic();
    } else if (!playIsMusic_ && onDevice && channel_ >= 0) {
        Mixer().HaltChannel(channel_);
    }
    if (releaseMusic) ReleaseTrack();
    mode_ = Mode::Stopped;
}

bool AudioSource::isPlaying() const {
    if (mode_ == Mode::Stopped) return false;
    if (playIsMusic_ && Audio::musicOwner() != this) return false;
    if (mode_ == Mode::Logical) return playLoops_ || Audio::Now() < endsAt_;
    if (generation_ != Audio::generation() || !Audio::isOpen()) return false;
    return playIsMusic_ ? Mixer().PlayingMusic() != 0 : Mixer().Playing(channel_) != 0;
}
