#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A small synthesiser that renders sound effects and music to 16-bit mono PCM
// at load time. Rendering is deterministic: noise comes from the clip's own
// seed, never from the game's random generator, so a clip sounds the same on
// every run.
namespace Synth {

enum class Wave { Square, Saw, Sine, Noise, Triangle };

// One effect voice, sfxr-style: a wave whose pitch slides, under an
// attack / sustain / decay envelope, through optional filters.
struct EffectParams {
    Wave wave = Wave::Square;
    float attack = 0;             // seconds of rise to full level
    float sustain = 0.1f;         // seconds at full level
    float punch = 0;              // extra level at the start of the sustain, fading over it (0 .. 1)
    float decay = 0.1f;           // seconds of fall to silence
    float frequency = 440;        // start pitch, Hz
    float minFrequency = 20;      // the pitch never slides below this
    float slide = 0;              // pitch change, octaves per second
    float deltaSlide = 0;         // change of the slide, octaves per second per second
    float vibratoDepth = 0;       // pitch wobble as a fraction of the pitch
    float vibratoSpeed = 0;       // Hz
    float duty = 0.5f;            // square wave: fraction of the period spent high
    float dutySweep = 0;          // change of the duty per second
    std::vector<float> arpeggio;  // semitone offsets stepped through, each for arpeggioStep seconds;
    float arpeggioStep = 0.05f;   // the last one is held, unless arpeggioLoop starts them over
    bool arpeggioLoop = false;
    float lowPass = 0;       // cutoff in Hz; 0 = off
    float highPass = 0;      // cutoff in Hz; 0 = off
    float volume = 0.5f;     // 0 .. 1
    std::uint32_t seed = 1;  // noise seed
};

// Seconds an effect lasts: attack + sustain + decay.
float EffectLength(const EffectParams& p);
// The number of samples RenderEffect makes at `sampleRate`.
std::size_t EffectSamples(const EffectParams& p, int sampleRate);
std::vector<std::int16_t> RenderEffect(const EffectParams& p, int sampleRate);

// The sound of a music voice: a wave under an attack / decay / sustain level /
// release envelope, started at each note.
struct Instrument {
    Wave wave = Wave::Square;
    float duty = 0.5f;
    float attack = 0.01f;       // seconds
    float decay = 0.1f;         // seconds from full level down to sustainLevel
    float sustainLevel = 0.6f;  // level held while the note is down (0 .. 1)
    float release = 0.05f;      // seconds of fall after the note ends
    float gate = 0.9f;          // fraction of its length a note is held
    float slide = 0;            // pitch change over each note, octaves per second (drums)
    float vibratoDepth = 0;     // fraction of the pitch
    float vibratoSpeed = 0;     // Hz
    float lowPass = 0;          // cutoff in Hz; 0 = off
    float highPass = 0;         // cutoff in Hz; 0 = off
    float detune = 0;           // cents: a second oscillator this much higher thickens the sound; 0 = one
    std::uint32_t seed = 1;     // noise seed
};

struct Note {
    float frequency = 0;         // Hz; 0 = rest
    float steps = 1;             // length in steps
    float level = 1;             // loudness of this note against the voice's volume (accents, ghost notes)
    std::vector<float> chord{};  // further pitches, Hz, sounding with `frequency` for the same length
};

struct Voice {
    Instrument instrument;
    float volume = 0.5f;
    std::vector<Note> notes;
    bool loop = true;  // repeat the note list until the track ends
    // An echo: every note sounds again echoCount times, each echoSteps later
    // and echoLevel times as loud as the one before (0 = no echo).
    float echoSteps = 0;
    float echoLevel = 0;
    int echoCount = 0;
};

// A looping music track: voices of notes over a fixed number of bars.
struct MusicParams {
    float tempo = 120;     // beats per minute
    int stepsPerBeat = 2;  // a note of length 1 lasts one step
    int beatsPerBar = 4;
    int bars = 8;
    float volume = 0.5f;
    bool loop = true;  // note tails past the end sound at the start, for a seamless loop
    std::vector<Voice> voices;
};

// The mix goes through a gentle high-pass (kDcCutoff Hz) so the track carries no
// DC offset; for a looping track the filter runs over the track once before the
// pass that is kept, so its state at the start is the state the end leaves and
// the loop point joins without a step.
constexpr float kDcCutoff = 20;
// After the track's volume, levels above kLimitFrom are bent smoothly towards
// kCeiling (-1 dBFS), which they never reach: the rare peaks where drums and
// bass meet are rounded instead of clipped. The curve looks at each sample
// alone, so it cannot disturb the loop point.
constexpr float kLimitFrom = 0.6f;
constexpr float kCeiling = 0.89f;
// The limiter's curve for one sample.
float Limit(float x);

// Seconds a track lasts: its bars at its tempo.
float MusicLength(const MusicParams& p);
// The number of samples RenderMusic gives at this rate, without rendering.
std::size_t MusicSamples(const MusicParams& p, int sampleRate);
std::vector<std::int16_t> RenderMusic(const MusicParams& p, int sampleRate);

// Frequency of a note name such as "C4", "F#5", "Bb3" (A4 = 440 Hz); 0 if it is not one.
float NoteFrequency(const char* name);

}  // namespace Synth
