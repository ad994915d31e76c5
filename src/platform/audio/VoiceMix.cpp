/*
 * Sums the playing voices into interleaved stereo, block by block, with 32-bit room so that
 * clipping happens once, on the finished sum. Mix clears the block, lets each playing voice add
 * its frames from memory or from its reader, then scales and clips the result. Voices are set up
 * by Play, which halts the old sound first, and they stop themselves at the end of an unlooped
 * sound. EnsureVoices must have made a voice before Play can use it.
 */
#include "platform/audio/VoiceMix.hpp"

#include <algorithm>
#include <limits>

VoiceMix::VoiceMix() : sum_(2 * kBlockFrames), stream_(2 * kBlockFrames) {}

void VoiceMix::EnsureVoices(int count) {
    if (count > voiceCount()) voices_.resize(static_cast<std::size_t>(count));
}

VoiceMix::Voice& VoiceMix::Start(int voice, int channels, bool loop, int volume) {
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.channels = std::clamp(channels, 1, 2);
    v.at = 0;
    v.volume = std::clamp(volume, 0, kFullVolume);
    v.loop = loop;
    v.playing = true;
    return v;
}

bool VoiceMix::Play(int voice, const Sound& sound, bool loop, int volume, std::unique_ptr<PcmReader>& released) {
    // Halting comes before the checks, so a refused sound still silences an existing voice.
    Halt(voice, released);
    if (voice < 0 || voice >= voiceCount() || !sound.samples || sound.frames == 0) return false;
    Start(voice, sound.channels, loop, volume).sound = sound;
    return true;
}

bool VoiceMix::Play(int voice, std::unique_ptr<PcmReader> reader, bool loop, int volume,
                    std::unique_ptr<PcmReader>& released) {
    Halt(voice, released);
    if (voice < 0 || voice >= voiceCount() || !reader) return false;
    // std::move only casts here; the pointer is taken by the assignment, after channels() has been
    // read from it.
    Start(voice, reader->channels(), loop, volume).reader = std::move(reader);
    return true;
}

void VoiceMix::Halt(int voice, std::unique_ptr<PcmReader>& released) {
    if (voice < 0 || voice >= voiceCount()) return;
    Voice& v = voices_[static_cast<std::size_t>(voice)];
    v.playing = false;
    v.sound = {};
    // This replaces whatever `released` held, with null if the voice had no reader.
    released = std::move(v.reader);
}

bool VoiceMix::Playing(int voice) const {
    return voice >= 0 && voice < voiceCount() && voices_[static_cast<std::size_t>(voice)].playing;
}

bool VoiceMix::Plays(const std::int16_t* samples) const {
    return samples && std::any_of(voices_.begin(), voices_.end(),
                                  [samples](const Voice& v) { return v.playing && v.sound.samples == samples; });
}

void VoiceMix::Add(const std::int16_t* src, int channels, int volume, int at, int frames) {
    std::int32_t* sum = sum_.data() + 2 * at;
    if (channels == 1) {
        for (int i = 0; i < frames; ++i) {
            const std::int32_t s = src[i] * volume;
            sum[2 * i] += s;
            sum[2 * i + 1] += s;
        }
    } else {
        for (int i = 0; i < 2 * frames; ++i) sum[i] += src[i] * volume;
    }
}

void VoiceMix::AddMemory(Voice& v, int frames) {
    int done = 0;
    while (done < frames && v.playing) {
        // Limited by both the sound's end and the block's: a looping sound of 300 frames fills 512
        // as 300, then 212, and goes on from frame 212. Play refuses empty sounds, so each pass
        // moves forward.
        const auto left = static_cast<int>(std::min<std::size_t>(v.sound.frames - v.at, frames - done));
        Add(v.sound.samples + v.at * static_cast<std::size_t>(v.channels), v.channels, v.volume, done, left);
        v.at += static_cast<std::size_t>(left);
        done += left;
        if (v.at >= v.sound.frames) {
            v.at = 0;
            v.playing = v.loop;
        }
    }
}

void VoiceMix::AddStream(Voice& v, int frames) {
    int done = 0;
    bool rewound = false;  // a stream that gives nothing right after a rewind ends, even when it loops
    while (done < frames && v.playing) {
        const std::size_t got = v.reader->Read(stream_.data(), static_cast<std::size_t>(frames - done));
        if (got > 0) {
            Add(stream_.data(), v.channels, v.volume, done, static_cast<int>(got));
            done += static_cast<int>(got);
            rewound = false;
            continue;
        }
        // Rewind is called only for a looping voice, and one that fails ends the voice too. The
        // ended voice keeps its reader until Halt hands it back.
        v.playing = v.loop && !rewound && v.reader->Rewind();
        rewound = true;
    }
}

void VoiceMix::Mix(std::int16_t* out, int frames) {
    while (frames > 0) {
        const int n = std::min(frames, kBlockFrames);
        std::fill(sum_.begin(), sum_.begin() + 2 * n, 0);
        for (Voice& v : voices_) {
            if (!v.playing) continue;
            if (v.reader) {
                AddStream(v, n);
            } else {
                AddMemory(v, n);
            }
        }
        constexpr std::int32_t lo = std::numeric_limits<std::int16_t>::min();
        constexpr std::int32_t hi = std::numeric_limits<std::int16_t>::max();
        // Volumes were multiplied in unscaled, so the division comes last: one voice at 128
        // returns its samples unchanged, while two samples of 20000 sum to 40000 and clip to
        // 32767.
        for (int i = 0; i < 2 * n; ++i) out[i] = static_cast<std::int16_t>(std::clamp(sum_[i] / kFullVolume, lo, hi));
        out += 2 * n;
        frames -= n;
    }
}
