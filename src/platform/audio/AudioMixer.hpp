#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/audio/PcmReader.hpp"
#include "platform/audio/VoiceMix.hpp"

// The sound device and what plays on it: numbered effect channels and one music
// stream, mixed in SDL's audio callback into 16-bit stereo at kRate (SDL
// converts to whatever the hardware takes). A voice plays 16-bit mono or stereo
// frames at kRate, either straight from memory that its caller keeps alive
// while it plays (a clip's own samples: no copy is made), or streamed from a
// PcmReader a buffer at a time.
//
// Everything here is called from the main thread; the callback runs on SDL's
// audio thread, and each change is made under the device's lock. A voice that
// reaches the end of a sound that does not loop stops by itself; Playing then
// says false.
class AudioMixer {
public:
    static constexpr int kRate = 44100;
    // A channel's or the music stream's full volume (volumes are 0 .. kFullVolume).
    static constexpr int kFullVolume = VoiceMix::kFullVolume;

    // Frames in memory: `frames` frames of `channels` (1 or 2) interleaved samples.
    using Sound = VoiceMix::Sound;

    // Opens SDL's default audio device (the audio subsystem must be initialised)
    // and starts it; false, with SDL's error set, if it cannot be opened.
    static bool Open();
    // Stops every voice and closes the device.
    static void Close();
    static bool isOpen();

    // Makes sure channels 0 .. count-1 exist (channels are never taken away).
    static void EnsureChannels(int count);
    static int channelCount();

    // Starts `sound` (or the reader's stream) on `channel` from its start,
    // replacing what played there; false if the channel does not exist, the
    // device is closed or there is nothing to play.
    static bool Play(int channel, const Sound& sound, bool loop, int volume);
    static bool Play(int channel, std::unique_ptr<PcmReader> reader, bool loop, int volume);
    // Stops `channel` (-1: every channel).
    static void Halt(int channel);
    static bool Playing(int channel);
    // Whether any effect channel or the music stream still plays the memory at `samples`.
    static bool Plays(const std::int16_t* samples);

    static bool PlayMusic(const Sound& sound, bool loop, int volume);
    static bool PlayMusic(std::unique_ptr<PcmReader> reader, bool loop, int volume);
    static void HaltMusic();
    static bool PlayingMusic();
};
