#pragma once

#include "platform/core/Component.hpp"

class AudioClip;

// Plays a clip: an effect on a mixer channel of its own (taken at its first
// effect play and kept until the source goes away), or, when marked as music, on
// the one music stream, which the most recent music source owns.
//
// isPlaying turns false by itself when a clip that does not loop has ended: on a
// device the mixer says so (the dummy driver consumes sound at real speed too);
// without a device (Audio::SetEnabled(false), or no driver) a source plays
// logically for its clip's length on the audio clock, forever when it loops.
//
// A clip whose samples are still being made (AudioClip::Prepare: a music track
// or an effect played for the first time) plays logically and starts on the
// device a frame or a few later, when they are there.
//
// Volume and loop take effect at the next Play. Disabling the source or its
// object stops it, and a source that is not live does not start.
class AudioSource : public Cloneable<AudioSource> {
public:
    // Not owned; the clip must outlive the time the source plays it.
    AudioClip* clip = nullptr;
    float volume = 1;  // 0 .. 1
    bool loop = false;
    bool isMusic = false;

    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    ~AudioSource() override;

    // Starts the clip from its beginning (restarts it if it plays); no clip or a silent clip: nothing.
    void Play();
    // Stops playing; a music track stopped this way lets go of its samples until it plays again.
    void Stop();
    bool isPlaying() const;
    // The mixer channel of this effect source, or -1 before its first effect play.
    int channel() const { return channel_; }

    void OnDisable() override { Halt(false); }
    // Starts a clip on the device once its deferred samples are made (and the device is open).
    void Update() override;
    // A copy keeps the settings (clip, volume, loop, music), never the playing state or the channel.
    void OnCloned() override;

private:
    enum class Mode { Stopped, Device, Logical };
    // Stops playing; with releaseMusic a stopped music track lets go of its samples.
    void Halt(bool releaseMusic);

    Mode mode_ = Mode::Stopped;
    int channel_ = -1;
    int generation_ = -1;  // the device generation a Device play started on
    double endsAt_ = 0;    // logical play: end on the audio clock
    bool playLoops_ = false;
    bool playIsMusic_ = false;
    // Play was asked while the clip's samples were still being made, or while the
    // device was still opening: it plays logically until both are there, then
    // starts on the device.
    bool waitingForClip_ = false;
};
