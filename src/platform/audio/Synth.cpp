/*
 * Makes 16-bit samples from numbers alone: RenderEffect for one sound, RenderMusic for a whole
 * track. Both run an Oscillator through a low-pass and a high-pass filter and shape the result
 * with an envelope. An effect is written straight to the output, while a track's notes are added
 * by AddNote into a float buffer that is then freed of its offset, limited and converted. Noise is
 * drawn from seeds, so equal parameters and rate repeat the same sequence.
 */
#include "platform/audio/Synth.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace Synth {
namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;

// xorshift32: a fixed sequence per seed.
class Noise {
public:
    // A state of 0 would stay 0 under the shifts below, so that seed is swapped for another.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Uses the upper 24 bits, which a float holds exactly, and maps them to -1 up to just
        // below 1.
        return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

// A wave at a running phase in [0, 1). Noise holds a random level for each half
// period, so its pitch sets how rough it sounds.
class Oscillator {
public:
    Oscillator(Wave wave, std::uint32_t seed) : wave_(wave), noise_(seed) { level_ = noise_.Next(); }

    float Step(double frequency, double sampleRate, float duty) {
        const double before = phase_;
        phase_ += frequency / sampleRate;
        // Taking off the whole part, not just 1, also copes with steps of more than one period.
        if (phase_ >= 1) phase_ -= std::floor(phase_);
        // A phase below the previous one has wrapped, which starts the first half; passing 0.5
        // starts the second. At 1000 Hz and 48000 samples a second, each level lasts about 24
        // samples.
        if (wave_ == Wave::Noise && (phase_ < before || (before < 0.5 && phase_ >= 0.5))) level_ = noise_.Next();
        const auto p = static_cast<float>(phase_);
        switch (wave_) {
            case Wave::Square:
                // duty is the share of the period spent high: 0.25 is high for the first quarter.
                return p < duty ? 1.0f : -1.0f;
            case Wave::Saw:
                return 1.0f - 2.0f * p;
            case Wave::Sine:
                return std::sin(static_cast<float>(kTwoPi) * p);
            case Wave::Triangle:
                return p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
            case Wave::Noise:
                return level_;
        }
        return 0;
    }

private:
    Wave wave_;
    Noise noise_;
    double phase_ = 0;
    float level_ = 0;
};

// One-pole low-pass (cutoff 0: passes everything).
class LowPass {
public:
    // A factor of 1 makes the output equal the input, which is how cutoff 0 passes everything.
    LowPass(float cutoff, int sampleRate)
        : a_(cutoff > 0 ? static_cast<float>(1 - std::exp(-kTwoPi * cutoff / sampleRate)) : 1.0f) {}
    float Step(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    float y_ = 0;
};

// One-pole high-pass (cutoff 0: passes everything).
class HighPass {
public:
    // on_ is needed because the low-pass passes everything at cutoff 0, and subtracting that would
    // leave silence.
    HighPass(float cutoff, int sampleRate) : on_(cutoff > 0), low_(cutoff, sampleRate) {}
    float Step(float x) { return on_ ? x - low_.Step(x) : x; }

private:
    bool on_;
    LowPass low_;
};

// Clamped before scaling, since a value past the 16-bit range could not be stored. Both ends reach
// the same size, 32767 and -32767.
std::int16_t ToPcm(float x) { return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f)); }

std::size_t Samples(double seconds, int sampleRate) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * sampleRate)));
}

// A short fade at both ends of every sound keeps the start and the end free of clicks.
constexpr double kEdgeFade = 0.002;
}  // namespace

float EffectLength(const EffectParams& p) {
    return std::max(0.0f, p.attack) + std::max(0.0f, p.sustain) + std::max(0.0f, p.decay);
}

// RenderEffect sizes its output with this, so a length announced beforehand matches what is
// rendered.
std::size_t EffectSamples(const EffectParams& p, int sampleRate) {
    const double attack = std::max(0.0f, p.attack), sustain = std::max(0.0f, p.sustain),
                 decay = std::max(0.0f, p.decay);
    return Samples(attack + sustain + decay, sampleRate);
}

std::vector<std::int16_t> RenderEffect(const EffectParams& p, int sampleRate) {
    const double attack = std::max(0.0f, p.attack), sustain = std::max(0.0f, p.sustain),
                 decay = std::max(0.0f, p.decay);
    std::vector<std::int16_t> out(EffectSamples(p, sampleRate));
    Oscillator osc(p.wave, p.seed);
    LowPass low(p.lowPass, sampleRate);
    HighPass high(p.highPass, sampleRate);
    const double dt = 1.0 / sampleRate;
    double octaves = 0;  // pitch offset from the slide
    double slide = p.slide;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) * dt;
        double env;
        if (t < attack) {
            env = t / attack;
        } else if (t < attack + sustain) {
            // Starts the sustain at 1 + punch and falls to 1 by its end: punch 0.5 begins at 1.5.
            // With a sustain of 0 this branch is not reached, so nothing is divided by 0.
            env = 1 + p.punch * (1 - (t - attack) / sustain);
        } else {
            env = decay > 0 ? 1 - (t - attack - sustain) / decay : 0;
        }
        const double remaining = static_cast<double>(out.size() - i) * dt;
        // The smallest factor wins, so a sound shorter than both fades together is still faded at
        // each end.
        env *= std::min({1.0, t / kEdgeFade, remaining / kEdgeFade});

        double freq = p.frequency * std::exp2(octaves);
        if (!p.arpeggio.empty() && p.arpeggioStep > 0) {
            // With offsets 0, 4, 7 and a step of 0.05, t = 0.17 gives step 3: looping goes back to
            // offset 0, otherwise the last one, 7, is held.
            auto step = static_cast<std::size_t>(t / p.arpeggioStep);
            step = p.arpeggioLoop ? step % p.arpeggio.size() : std::min(step, p.arpeggio.size() - 1);
            freq *= std::exp2(p.arpeggio[step] / 12.0);
        }
        if (p.vibratoDepth > 0) freq *= 1 + p.vibratoDepth * std::sin(kTwoPi * p.vibratoSpeed * t);
        freq = std::clamp(freq, static_cast<double>(std::max(p.minFrequency, 1.0f)), 0.45 * sampleRate);
        // slide is in octaves per second and deltaSlide changes it over time. The limit of 20
        // octaves keeps exp2 within range on long slides.
        octaves = std::clamp(octaves + slide * dt, -20.0, 20.0);
        slide += p.deltaSlide * dt;
        // Kept off 0 and 1, where a square wave would be a constant level.
        const float duty = std::clamp(p.duty + p.dutySweep * static_cast<float>(t), 0.05f, 0.95f);
        const float x = high.Step(low.Step(osc.Step(freq, sampleRate, duty)));
        out[i] = ToPcm(x * static_cast<float>(env) * p.volume);
    }
    return out;
}

// 8 bars of 4 beats at tempo 120 last 16 seconds. stepsPerBeat only divides the beats and does not
// change the length.
float MusicLength(const MusicParams& p) {
    if (p.tempo <= 0) return 0;
    return static_cast<float>(std::max(p.bars, 0) * std::max(p.beatsPerBar, 0)) * 60.0f / p.tempo;
}

namespace {
// Adds one note of a voice into the track buffer, wrapping past the end when the track loops.
void AddNote(std::vector<float>& mix, const Instrument& ins, float volume, double frequency, double start, double held,
             int sampleRate, bool wrap, std::uint32_t seed) {
    const double attack = std::max(0.0f, ins.attack), decay = std::max(0.0f, ins.decay),
                 release = std::max(0.0f, ins.release);
    const double sustainLevel = std::clamp(ins.sustainLevel, 0.0f, 1.0f);
    // A note that decays to silence (a drum) is over once it has decayed, however long it is held.
    if (sustainLevel <= 0) held = std::min(held, attack + decay);
    const double total = held + release;
    const std::size_t count = Samples(total, sampleRate);
    const std::size_t first = Samples(start, sampleRate);
    Oscillator osc(ins.wave, seed);
    // The detuned twin starts half a period on, so the two do not begin in step.
    Oscillator twin(ins.wave, seed ^ 0x5bd1e995u);
    const bool detuned = ins.detune != 0;
    // detune is in hundredths of a semitone, so 1200 gives a ratio of 2.
    const double twinRatio = std::exp2(ins.detune / 1200.0);
    // One step at half the sample rate moves the phase by exactly 0.5.
    if (detuned) twin.Step(0.5 * sampleRate, sampleRate, 0.5f);
    LowPass low(ins.lowPass, sampleRate);
    HighPass high(ins.highPass, sampleRate);
    const float duty = std::clamp(ins.duty, 0.05f, 0.95f);
    const double dt = 1.0 / sampleRate;
    // Level reached when the note is released, so the release starts where the hold ended.
    const auto levelAt = [&](double t) {
        if (t < attack) return t / attack;
        if (t < attack + decay) return 1 - (1 - sustainLevel) * (t - attack) / decay;
        return sustainLevel;
    };
    // A note let go halfway through its attack is released from 0.5, not from full level.
    const double releaseFrom = levelAt(held);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) * dt;
        double env = t < held ? levelAt(t) : releaseFrom * (release > 0 ? 1 - (t - held) / release : 0);
        env *= std::min({1.0, t / kEdgeFade, (total - t) / kEdgeFade});
        // The edge fade makes the first sample 0 too, so the level alone must not end the note; it
        // counts only once the hold is over.
        if (env <= 0 && t >= held) break;
        double freq = ins.slide != 0 ? frequency * std::exp2(ins.slide * t) : frequency;
        if (ins.vibratoDepth > 0)
            freq *= 1 + ins.vibratoDepth * std::sin(static_cast<float>(kTwoPi * ins.vibratoSpeed * t));
        freq = std::max(freq, 1.0);
        float x = osc.Step(freq, sampleRate, duty);
        if (detuned) x = 0.5f * (x + twin.Step(freq * twinRatio, sampleRate, duty));
        x = high.Step(low.Step(x));
        std::size_t at = first + i;
        if (at >= mix.size()) {
            if (!wrap || mix.empty()) break;
            // In a looping track of 1000 samples, position 1030 lands on 30, so the tail sounds
            // under the start of the next round.
            at %= mix.size();
        }
        // Added, not assigned, because notes, echoes and voices overlap; the sum may pass 1 and is
        // limited in RenderMusic.
        mix[at] += x * static_cast<float>(env) * volume;
    }
}

// Takes the DC offset out of the mix (see kDcCutoff).
void BlockDc(std::vector<float>& mix, int sampleRate, bool loop) {
    LowPass mean(kDcCutoff, sampleRate);
    // Running through the track once first leaves the filter in the state it has at the end, so
    // the correction does not jump where the loop joins.
    if (loop) {
        for (float x : mix) mean.Step(x);
    }
    for (float& x : mix) x -= mean.Step(x);
}
}  // namespace

std::size_t MusicSamples(const MusicParams& p, int sampleRate) {
    return p.stepsPerBeat <= 0 ? 0 : Samples(MusicLength(p), sampleRate);
}

std::vector<std::int16_t> RenderMusic(const MusicParams& p, int sampleRate) {
    const double length = MusicLength(p);
    std::vector<float> mix(Samples(length, sampleRate), 0.0f);
    if (mix.empty() || p.stepsPerBeat <= 0) return {};
    // Tempo 120 with 4 steps a beat gives 0.125 seconds. A tempo of 0 or less has already
    // returned, as its buffer is empty.
    const double stepSeconds = 60.0 / p.tempo / p.stepsPerBeat;
    std::uint32_t noteSeed = 0;
    for (const Voice& v : p.voices) {
        double patternSteps = 0;
        for (const Note& n : v.notes) patternSteps += std::max(0.0f, n.steps);
        // A voice whose notes take no time would never move on, and a looping one would repeat
        // forever.
        if (patternSteps <= 0) continue;
        const int echoes = v.echoSteps > 0 && v.echoLevel > 0 ? std::clamp(v.echoCount, 0, 16) : 0;
        const auto play = [&](double frequency, double start, double held, float volume) {
            float level = volume;
            // Round 0 is the note itself. With echoLevel 0.5 and two echoes the levels are 1, 0.5
            // and 0.25 of the volume.
            for (int e = 0; e <= echoes; ++e, level *= v.echoLevel) {
                // Every note of a noise voice gets its own stretch of the voice's noise sequence.
                AddNote(mix, v.instrument, level, frequency, start + e * v.echoSteps * stepSeconds, held, sampleRate,
                        p.loop, v.instrument.seed * 2654435761u + ++noteSeed);
            }
        };
        double at = 0;
        do {
            for (const Note& n : v.notes) {
                // The small margin keeps rounding in the running sum from starting a note right at
                // the end. The break leaves only the inner loop; the same test below ends the
                // outer one.
                if (at * stepSeconds >= length - 1e-9) break;
                const double steps = std::max(0.0f, n.steps);
                if (n.frequency > 0) {
                    const double held = steps * stepSeconds * std::clamp(v.instrument.gate, 0.05f, 1.0f);
                    const float volume = v.volume * std::max(0.0f, n.level);
                    play(n.frequency, at * stepSeconds, held, volume);
                    for (float f : n.chord) {
                        if (f > 0) play(f, at * stepSeconds, held, volume);
                    }
                }
                at += steps;
            }
        } while (v.loop && at * stepSeconds < length - 1e-9);
    }
    BlockDc(mix, sampleRate, p.loop);
    std::vector<std::int16_t> out(mix.size());
    // The volume is applied before Limit, so a quieter track is bent less.
    for (std::size_t i = 0; i < mix.size(); ++i) out[i] = ToPcm(Limit(mix[i] * p.volume));
    return out;
}

// Leaves values up to kLimitFrom alone and bends larger ones towards kCeiling without passing it.
// The curve starts with slope 1, so there is no kink at the join.
float Limit(float x) {
    const float a = std::abs(x);
    if (a <= kLimitFrom) return x;
    const float room = kCeiling - kLimitFrom;
    return std::copysign(kLimitFrom + room * std::tanh((a - kLimitFrom) / room), x);
}

// Reads a letter in either case, an optional # or b and exactly one octave digit; anything else
// gives 0. "C10" fails on its second digit.
float NoteFrequency(const char* name) {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (!name || !*name) return 0;
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = kSemitone[letter - 'A'];
    const char* c = name + 1;
    if (*c == '#') {
        ++semitone;
        ++c;
    } else if (*c == 'b') {
        --semitone;
        ++c;
    }
    if (!std::isdigit(static_cast<unsigned char>(*c)) || c[1] != '\0') return 0;
    const int octave = *c - '0';
    // Counts semitones so that A4 is (4 + 1) * 12 + 9 = 69, which is 440 Hz. A flat below C needs
    // no special case: Cb4 gives 59, the same as B3.
    const int midi = (octave + 1) * 12 + semitone;
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

}  // namespace Synth
