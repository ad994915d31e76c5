/*
 * Turns a JSON sound description into an AudioClip, or into Synth parameters for a caller that
 * wants the track itself. Fields reads the members of an object with type and range checks and
 * notes the names asked for. The first broken rule is thrown as Broken and caught in FromJson or
 * ReadMusic, which log it and give a silent clip or nullopt. For music, ReadNotes and
 * ReadPatternCall call each other to flatten patterns into one list of notes per voice. The
 * samples come from a function handed to the clip, which holds its own copy of the parameters.
 */
#include "platform/audio/SoundFile.hpp"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <vector>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/PcmCache.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"

using nlohmann::json;

namespace {
// The first rule a file breaks; loading stops there.
struct Broken {
    // Dotted path of the member at fault, such as voices[0].notes[2].
    std::string field;
    // Worded to follow the field's name in the log line, as in "field 'tempo' must be a number".
    std::string problem;
};

// Longest sounds a file may ask for, so a typo cannot render minutes of audio.
constexpr float kMaxEffectSeconds = 10;
constexpr float kMaxMusicSeconds = 180;

// Reads the members of one JSON object, checking types and ranges, and
// remembers which members were asked for so the rest can be reported.
class Fields {
public:
    // Keeps references to the object and the unknown list, so both must outlive it. The check
    // reads path_ because the path argument has already been moved from.
    Fields(const json& object, std::string path, std::vector<std::string>& unknown)
        : object_(object), path_(std::move(path)), unknown_(unknown) {
        if (!object_.is_object()) throw Broken{path_.empty() ? "(top)" : path_, "must be an object"};
    }
    ~Fields() = default;
    Fields(const Fields&) = delete;
    Fields& operator=(const Fields&) = delete;

    std::string Path(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // Marks the name as known even when the member is absent, so calling it and dropping the
    // result is enough to keep a member out of the warnings. The pointer leads into the parsed
    // document and is good only while that lives.
    const json* Find(const char* key) {
        seen_.insert(key);
        auto it = object_.find(key);
        return it == object_.end() ? nullptr : &*it;
    }

    // An absent member gives the fallback, which is not range-checked; a member that is present
    // but null is an error. The type test has to come before get, because the type error the JSON
    // library would throw is not one that FromJson or ReadMusic catches.
    float Number(const char* key, float fallback, float min, float max) {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_number()) throw Broken{Path(key), "must be a number"};
        const double d = v->get<double>();
        // Checked as a double, before the narrowing to float can round the value.
        if (!std::isfinite(d) || d < min || d > max) {
            throw Broken{Path(key), fmt::format("{} is outside {} .. {}", d, min, max)};
        }
        return static_cast<float>(d);
    }

    int Int(const char* key, int fallback, int min, int max) {
        const json* v = Find(key);
        if (!v) return fallback;
        // A number written with a decimal point does not pass, so 4.0 is refused where 4 is meant.
        if (!v->is_number_integer()) throw Broken{Path(key), "must be a whole number"};
        const auto i = v->get<std::int64_t>();
        if (i < min || i > max) throw Broken{Path(key), fmt::format("{} is outside {} .. {}", i, min, max)};
        return static_cast<int>(i);
    }

    std::uint32_t Seed(const char* key, std::uint32_t fallback) {
        const json* v = Find(key);
        if (!v) return fallback;
        // Compared in 64 bits, so 4294967296 is seen as too large instead of wrapping round to 0.
        if (!v->is_number_integer() || v->get<std::int64_t>() < 0 ||
            v->get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
            throw Broken{Path(key), "must be a whole number from 0 to 4294967295"};
        }
        return static_cast<std::uint32_t>(v->get<std::int64_t>());
    }

    bool Bool(const char* key, bool fallback) {
        const json* v = Find(key);
        if (!v) return fallback;
        if (!v->is_boolean()) throw Broken{Path(key), "must be true or false"};
        return v->get<bool>();
    }

    // Has no fallback, so a member read this way is required.
    std::string Text(const char* key) {
        const json* v = Find(key);
        if (!v) throw Broken{Path(key), "is missing"};
        if (!v->is_string()) throw Broken{Path(key), "must be a text"};
        return v->get<std::string>();
    }

    Synth::Wave Wave(const char* key, Synth::Wave fallback) {
        const json* v = Find(key);
        if (!v) return fallback;
        // A value that is not a text is turned into its JSON form, so 3 ends in the "unknown wave
        // 3" message below. Names match by exact case.
        const std::string name = v->is_string() ? v->get<std::string>() : v->dump();
        static const std::pair<const char*, Synth::Wave> kWaves[] = {{"square", Synth::Wave::Square},
                                                                     {"saw", Synth::Wave::Saw},
                                                                     {"sine", Synth::Wave::Sine},
                                                                     {"noise", Synth::Wave::Noise},
                                                                     {"triangle", Synth::Wave::Triangle}};
        for (const auto& [n, w] : kWaves) {
            if (name == n) return w;
        }
        throw Broken{Path(key), fmt::format("unknown wave {} (square, saw, sine, noise or triangle)", name)};
    }

    // Members nobody asked for: most likely misspelt.
    void ReportUnknown() {
        // Call this after the last Find on the object, since a member first asked for later would
        // be listed as unknown. It looks at this object's own members only; a nested object needs
        // its own Fields and its own call.
        for (auto it = object_.begin(); it != object_.end(); ++it) {
            if (!seen_.count(it.key())) unknown_.push_back(Path(it.key()));
        }
    }

private:
    const json& object_;
    std::string path_;
    std::vector<std::string>& unknown_;
    std::set<std::string, std::less<>> seen_;
};

// Gives a sound the same noise on every run while letting differently named sounds differ. It is
// only the default: a "seed" in the file takes its place.
std::uint32_t NameSeed(std::string_view name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

// An absent list comes back empty, which RenderEffect takes as no arpeggio.
std::vector<float> Semitones(Fields& f, const char* key) {
    std::vector<float> out;
    const json* v = f.Find(key);
    if (!v) return out;
    if (!v->is_array()) throw Broken{f.Path(key), "must be a list of semitone offsets"};
    for (std::size_t i = 0; i < v->size(); ++i) {
        const json& e = (*v)[i];
        // is_number is tested first so that get is not tried on a text or an object.
        if (!e.is_number() || std::abs(e.get<double>()) > 48) {
            throw Broken{fmt::format("{}[{}]", f.Path(key), i), "must be a number of semitones from -48 to 48"};
        }
        out.push_back(e.get<float>());
    }
    return out;
}

// Each fallback is the value the fresh EffectParams already holds, so a file needs to give only
// what differs from the defaults. The seed passed in stands unless the file has its own.
Synth::EffectParams ReadEffect(Fields& f, std::uint32_t seed) {
    Synth::EffectParams p;
    p.wave = f.Wave("wave", p.wave);
    p.attack = f.Number("attack", p.attack, 0, kMaxEffectSeconds);
    p.sustain = f.Number("sustain", p.sustain, 0, kMaxEffectSeconds);
    p.punch = f.Number("punch", p.punch, 0, 1);
    p.decay = f.Number("decay", p.decay, 0, kMaxEffectSeconds);
    p.frequency = f.Number("frequency", p.frequency, 1, 20000);
    p.minFrequency = f.Number("minFrequency", p.minFrequency, 1, 20000);
    p.slide = f.Number("slide", p.slide, -100, 100);
    p.deltaSlide = f.Number("deltaSlide", p.deltaSlide, -1000, 1000);
    p.vibratoDepth = f.Number("vibratoDepth", p.vibratoDepth, 0, 1);
    p.vibratoSpeed = f.Number("vibratoSpeed", p.vibratoSpeed, 0, 100);
    p.duty = f.Number("duty", p.duty, 0, 1);
    p.dutySweep = f.Number("dutySweep", p.dutySweep, -10, 10);
    p.arpeggio = Semitones(f, "arpeggio");
    p.arpeggioStep = f.Number("arpeggioStep", p.arpeggioStep, 0.005f, 10);
    p.arpeggioLoop = f.Bool("arpeggioLoop", p.arpeggioLoop);
    p.lowPass = f.Number("lowPass", p.lowPass, 0, 22050);
    p.highPass = f.Number("highPass", p.highPass, 0, 22050);
    p.volume = f.Number("volume", p.volume, 0, 1);
    p.seed = f.Seed("seed", seed);
    // Each part may be 0 by itself, but all three at 0 would leave no samples to play.
    if (Synth::EffectLength(p) <= 0) throw Broken{f.Path("sustain"), "attack, sustain and decay add up to 0 seconds"};
    // The ranges above limit each part alone: an attack of 6 and a decay of 6 both pass, and only
    // their sum of 12 breaks the limit of 10.
    if (Synth::EffectLength(p) > kMaxEffectSeconds) {
        throw Broken{f.Path("decay"),
                     fmt::format("attack, sustain and decay add up to more than {} seconds", kMaxEffectSeconds)};
    }
    return p;
}

// Works like ReadEffect, with Instrument's own defaults as fallbacks. It makes no check on the
// total length, because how long a note is held depends on its steps and the tempo.
Synth::Instrument ReadInstrument(Fields& f, std::uint32_t seed) {
    Synth::Instrument ins;
    ins.wave = f.Wave("wave", ins.wave);
    ins.duty = f.Number("duty", ins.duty, 0, 1);
    ins.attack = f.Number("attack", ins.attack, 0, 10);
    ins.decay = f.Number("decay", ins.decay, 0, 10);
    ins.sustainLevel = f.Number("sustainLevel", ins.sustainLevel, 0, 1);
    ins.release = f.Number("release", ins.release, 0, 10);
    // The share of a note's length that it is held for: at 0.5 a note of 4 steps is released after
    // 2.
    ins.gate = f.Number("gate", ins.gate, 0.05f, 1);
    ins.slide = f.Number("slide", ins.slide, -100, 100);
    ins.vibratoDepth = f.Number("vibratoDepth", ins.vibratoDepth, 0, 1);
    ins.vibratoSpeed = f.Number("vibratoSpeed", ins.vibratoSpeed, 0, 100);
    ins.lowPass = f.Number("lowPass", ins.lowPass, 0, 22050);
    ins.highPass = f.Number("highPass", ins.highPass, 0, 22050);
    // In hundredths of a semitone, so 1200 is an octave.
    ins.detune = f.Number("detune", ins.detune, -1200, 1200);
    ins.seed = f.Seed("seed", seed);
    return ins;
}

// Named runs of notes a voice's notes can call in with "@name".
struct Patterns {
    // Points into the parsed document, which must stay alive while notes are read.
    const json* table = nullptr;  // the file's "patterns" object, if any
    std::string path;             // "patterns"
};

// Notes written in a voice are at depth 0 and each call adds one, so eight nested calls pass and
// the ninth is refused. This is what stops a pattern that calls itself.
constexpr int kMaxPatternDepth = 8;  // patterns calling patterns; deeper is taken for a cycle

// A number after a separator in a note token ("2" of "C5:2"); -1 if it is not one.
double TokenNumber(const std::string& text) {
    std::size_t used = 0;
    double value = -1;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        // stod throws on text that does not start with a number and on values too large for a
        // double; both end as -1 below.
        used = 0;
    }
    // The whole text must have been used, so "2x" fails with 1 of 2 characters read. The empty
    // text needs its own test, because there used and size are both 0. Callers refuse negative
    // numbers, so -1 cannot be taken for a valid value.
    return text.empty() || used != text.size() || !std::isfinite(value) ? -1 : value;
}

// Declared ahead because ReadPatternCall and ReadNotes call each other.
void ReadNotes(const std::string& text, const std::string& path, const Patterns& patterns, int depth,
               std::vector<Synth::Note>& out);

// "@riff", "@riff*4", "@riff+5", "@riff-12*2": the pattern's notes, moved by
// the semitones given and repeated the number of times given.
void ReadPatternCall(const std::string& token, const std::string& path, const Patterns& patterns, int depth,
                     std::vector<Synth::Note>& out) {
    // Starts after the '@'. For "@riff-12*2" the name is "riff" and the rest "-12*2"; the shift
    // takes "-12" and leaves "*2" for the count. The order is fixed: in "@riff*2-12" the count
    // would be "2-12", which is not a number.
    std::size_t end = 1;
    while (end < token.size() && (std::isalnum(static_cast<unsigned char>(token[end])) || token[end] == '_')) ++end;
    const std::string name = token.substr(1, end - 1);
    int semitones = 0, times = 1;
    std::string rest = token.substr(end);
    const std::string bad = fmt::format("'{}' is not a pattern call like @name, @name*4, @name+5 or @name-12*2", token);
    if (name.empty()) throw Broken{path, bad};
    if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
        std::size_t digits = 1;
        while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
        // Only digits are passed on, so the shift is a whole number, and a bare '+' or '-' gives
        // an empty text and with it -1.
        const double shift = TokenNumber(rest.substr(1, digits - 1));
        if (shift < 0 || shift > 48) throw Broken{path, bad};
        semitones = static_cast<int>(shift) * (rest[0] == '-' ? -1 : 1);
        rest = rest.substr(digits);
    }
    if (!rest.empty()) {
        const double count = rest[0] == '*' ? TokenNumber(rest.substr(1)) : -1;
        // The comparison with floor refuses a count such as 2.5, which the cast below would cut to
        // 2.
        if (count < 1 || count > 256 || count != std::floor(count)) throw Broken{path, bad};
        times = static_cast<int>(count);
    }
    const json* table = patterns.table;
    // With no table the iterator is only a placeholder; the next test checks the table first, so
    // it is not compared.
    const auto found = table ? table->find(name) : json::const_iterator{};
    if (!table || found == table->end()) {
        throw Broken{path, fmt::format("'{}' calls a pattern that \"{}\" does not have", token, patterns.path)};
    }
    if (depth >= kMaxPatternDepth) {
        throw Broken{path, fmt::format("'{}' calls patterns more than {} deep (a pattern calling itself?)", token,
                                       kMaxPatternDepth)};
    }
    // Mistakes inside a pattern are reported under the pattern's own path, not under the voice
    // that called it.
    const std::string patternPath = fmt::format("{}.{}", patterns.path, name);
    // Collected apart from out, so that the shift and the repeats touch this call's notes and not
    // those already there. Shifts of nested calls add up: a pattern that calls another with +5 and
    // is itself called with +7 moves those notes by 12.
    std::vector<Synth::Note> notes;
    if (found->is_string()) {
        ReadNotes(found->get<std::string>(), patternPath, patterns, depth + 1, notes);
    } else if (found->is_array()) {
        for (std::size_t b = 0; b < found->size(); ++b) {
            const std::string barPath = fmt::format("{}[{}]", patternPath, b);
            if (!(*found)[b].is_string()) throw Broken{barPath, "must be a text of notes"};
            ReadNotes((*found)[b].get<std::string>(), barPath, patterns, depth + 1, notes);
        }
    } else {
        throw Broken{patternPath, "must be a text of notes or a list of such texts"};
    }
    // Twelve semitones double the frequency: +12 gives 2 and -12 gives 0.5. The ratio is above 0,
    // so a rest, which has no frequency above 0, stays a rest.
    const auto ratio = static_cast<float>(std::exp2(semitones / 12.0));
    for (Synth::Note& n : notes) {
        n.frequency *= ratio;
        for (float& f : n.chord) f *= ratio;
    }
    // Tested before anything is copied, since nested repeats multiply. A pattern of 8 notes called
    // with *256 makes 2048, and calling the result with *64 would make 131072, which is refused.
    if (out.size() + notes.size() * static_cast<std::size_t>(times) > 100000) {
        throw Broken{path, fmt::format("'{}' makes more than 100000 notes", token)};
    }
    for (int t = 0; t < times; ++t) out.insert(out.end(), notes.begin(), notes.end());
}

// "C5 E5:2 -:1 Bb4:0.5 C4+E4+G4:8 C9:1:0.4 @riff*2" -> notes; `path` names the field in errors.
void ReadNotes(const std::string& text, const std::string& path, const Patterns& patterns, int depth,
               std::vector<Synth::Note>& out) {
    // Tokens are split at any white space, so line breaks in the text count as spaces.
    std::istringstream in(text);
    std::string token;
    while (in >> token) {
        if (token[0] == '@') {
            ReadPatternCall(token, path, patterns, depth, out);
            continue;
        }
        Synth::Note note;
        const auto colon = token.find(':');
        // Without a colon this takes the whole token, and the note keeps its default length and
        // level.
        const std::string pitch = token.substr(0, colon);
        if (colon != std::string::npos) {
            const auto second = token.find(':', colon + 1);
            // For "C9:1:0.4" the length is "1" and the level "0.4". Without a second colon the
            // length runs to the end of the token.
            const std::string len = token.substr(colon + 1, second == std::string::npos ? second : second - colon - 1);
            const double steps = TokenNumber(len);
            // Also catches the -1 for text that is not a number, so "C5:" with nothing after the
            // colon is an error.
            if (!(steps > 0) || steps > 256) {
                throw Broken{path, fmt::format("note '{}' has a length that is not a number of steps above 0", token)};
            }
            note.steps = static_cast<float>(steps);
            if (second != std::string::npos) {
                const double level = TokenNumber(token.substr(second + 1));
                // A level of 0 is allowed and -1 stands for unreadable text. A third colon ends up
                // in this text and makes it unreadable.
                if (level < 0 || level > 2) {
                    throw Broken{path, fmt::format("note '{}' has a level that is not a number from 0 to 2", token)};
                }
                note.level = static_cast<float>(level);
            }
        }
        // A rest skips the pitch but is still added below, because its steps move the following
        // notes on.
        if (pitch != "-" && pitch != "r") {
            std::size_t from = 0;
            while (true) {
                const auto plus = pitch.find('+', from);
                const std::string one = pitch.substr(from, plus == std::string::npos ? plus : plus - from);
                const float f = Synth::NoteFrequency(one.c_str());
                // NoteFrequency gives 0 for a name it cannot read, including the empty part after
                // the last '+' of "C4+".
                if (f <= 0) {
                    throw Broken{path, fmt::format("'{}' is not a note (like C4, F#5, Bb3, a chord C4+E4+G4) or a "
                                                   "rest (-)",
                                                   token)};
                }
                // The first pitch becomes the note's frequency and the others go to its chord:
                // C4+E4+G4 stores C4, then E4 and G4.
                if (note.frequency <= 0) {
                    note.frequency = f;
                } else {
                    note.chord.push_back(f);
                }
                if (plus == std::string::npos) break;
                from = plus + 1;
            }
        }
        out.push_back(note);
    }
}

// Reads the timing first, then the patterns, then the voices, whose notes may call those patterns.
// The unknown list is shared with the nested Fields made here, while reporting the top object's
// own members is left to the caller.
Synth::MusicParams ReadMusicFields(Fields& f, std::uint32_t seed, std::vector<std::string>& unknown) {
    Synth::MusicParams p;
    p.tempo = f.Number("tempo", p.tempo, 20, 400);
    p.stepsPerBeat = f.Int("stepsPerBeat", p.stepsPerBeat, 1, 16);
    p.beatsPerBar = f.Int("beatsPerBar", p.beatsPerBar, 1, 16);
    p.bars = f.Int("bars", p.bars, 1, 256);
    p.volume = f.Number("volume", p.volume, 0, 1);
    p.loop = f.Bool("loop", p.loop);
    // Patterns are looked up only when a note calls them, so an entry that is not called is
    // neither checked nor reported.
    Patterns patterns{f.Find("patterns"), f.Path("patterns")};
    if (patterns.table && !patterns.table->is_object()) {
        throw Broken{patterns.path, "must be an object of named patterns"};
    }
    // Needs tempo, beatsPerBar and bars to be read already. 100 bars of 4 beats at tempo 120 last
    // 200 seconds and are refused.
    if (Synth::MusicLength(p) > kMaxMusicSeconds) {
        throw Broken{f.Path("bars"), fmt::format("the track would last more than {} seconds", kMaxMusicSeconds)};
    }
    const json* voices = f.Find("voices");
    if (!voices || !voices->is_array() || voices->empty()) {
        throw Broken{f.Path("voices"), "must be a list of at least one voice"};
    }
    for (std::size_t i = 0; i < voices->size(); ++i) {
        Fields v((*voices)[i], fmt::format("{}[{}]", f.Path("voices"), i), unknown);
        Synth::Voice voice;
        const json* ins = v.Find("instrument");
        if (!ins) throw Broken{v.Path("instrument"), "is missing"};
        Fields insFields(*ins, v.Path("instrument"), unknown);
        // Voices get different default seeds, so two noise voices with the same settings do not
        // sound the same noise.
        voice.instrument = ReadInstrument(insFields, seed + static_cast<std::uint32_t>(i) * 7919u);
        insFields.ReportUnknown();
        voice.volume = v.Number("volume", voice.volume, 0, 1);
        voice.loop = v.Bool("loop", voice.loop);
        voice.echoSteps = v.Number("echoSteps", voice.echoSteps, 0, 64);
        voice.echoLevel = v.Number("echoLevel", voice.echoLevel, 0, 0.95f);
        // Must follow the two reads above, since its default depends on them: 2 repeats if both
        // are above 0, otherwise none.
        voice.echoCount = v.Int("echoCount", voice.echoSteps > 0 && voice.echoLevel > 0 ? 2 : 0, 0, 16);
        // Looked up only so that it is not reported as unknown.
        v.Find("name");  // a label for the author
        const json* notes = v.Find("notes");
        const std::string notesPath = v.Path("notes");
        if (!notes) throw Broken{notesPath, "is missing"};
        if (notes->is_string()) {
            ReadNotes(notes->get<std::string>(), notesPath, patterns, 0, voice.notes);
        } else if (notes->is_array()) {
            for (std::size_t b = 0; b < notes->size(); ++b) {
                // The texts are joined in order into one list, and the index serves only the
                // messages. Nothing compares a text's length with beatsPerBar.
                const std::string barPath = fmt::format("{}[{}]", notesPath, b);
                if (!(*notes)[b].is_string()) throw Broken{barPath, "must be a text of notes"};
                ReadNotes((*notes)[b].get<std::string>(), barPath, patterns, 0, voice.notes);
            }
        } else {
            throw Broken{notesPath, "must be a text of notes or a list of such texts"};
        }
        // Reached by an empty list or a text of nothing but spaces. A voice made only of rests
        // does have notes and passes.
        if (voice.notes.empty()) throw Broken{notesPath, "has no notes"};
        v.ReportUnknown();
        p.voices.push_back(std::move(voice));
    }
    return p;
}
}  // namespace

std::unique_ptr<AudioClip> SoundFile::FromJson(std::string_view text, std::string_view file, std::string name) {
    // Lives outside the try block because the warnings are logged after it; a file that breaks a
    // rule logs only its error.
    std::vector<std::string> unknown;
    std::unique_ptr<AudioClip> clip;
    try {
        const json doc = json::parse(text);
        Fields top(doc, "", unknown);
        top.Find("comment");  // free text for the author
        const std::string type = top.Text("type");
        // Taken while name is still whole, as the error paths below move it away.
        const std::uint32_t seed = NameSeed(name);
        if (type == "effect") {
            const Synth::EffectParams p = ReadEffect(top, seed);
            top.ReportUnknown();
            // Made when first played too (a few milliseconds each, but dozens of them
            // would hold up loading), so runs without sound never make them.
            constexpr int rate = AudioClip::kSampleRate;
            // The clip is told its length up front. EffectSamples is also what RenderEffect sizes
            // its output with, so the two agree. The parameters are captured by value because the
            // function can run after this call has returned.
            clip =
                AudioClip::Deferred(name, Synth::EffectSamples(p, rate), [p] { return Synth::RenderEffect(p, rate); });
            // With sound on they are started at once, on workers, to be there by their first play.
            if (Audio::enabled()) clip->Prepare();
        } else if (type == "music") {
            const Synth::MusicParams p = ReadMusicFields(top, seed, unknown);
            top.ReportUnknown();
            // A track is long to make: made when first played, off the main thread, and kept on disk.
            constexpr int rate = AudioClip::kSampleRate;
            // The key is made from the whole text, so any edit to the file, even in "comment",
            // changes it.
            clip = AudioClip::Deferred(
                name, Synth::MusicSamples(p, rate), [p] { return Synth::RenderMusic(p, rate); },
                PcmCache::Key(text, rate));
        } else {
            throw Broken{"type", fmt::format("'{}' is neither \"effect\" nor \"music\"", type)};
        }
    } catch (const json::parse_error& e) {
        Debug::LogError("Sound file {}: not valid JSON ({}); the sound stays silent", file, e.what());
        return AudioClip::Silent(std::move(name));
    } catch (const Broken& b) {
        Debug::LogError("Sound file {}: field '{}' {}; the sound stays silent", file, b.field, b.problem);
        return AudioClip::Silent(std::move(name));
    }
    // Unknown members do not stop the clip from being made, so these are warnings only.
    for (const std::string& field : unknown) {
        Debug::LogWarning("Sound file {}: field '{}' is not known and is ignored", file, field);
    }
    return clip;
}

// Uses the same reader and the same seed rule as FromJson, so with equal text and name the
// parameters match those FromJson would render.
std::optional<Synth::MusicParams> SoundFile::ReadMusic(std::string_view text, std::string_view file,
                                                       std::string_view name) {
    std::vector<std::string> unknown;
    std::optional<Synth::MusicParams> music;
    try {
        const json doc = json::parse(text);
        Fields top(doc, "", unknown);
        top.Find("comment");
        const std::string type = top.Text("type");
        // A valid effect file is an error here, logged like any other broken rule.
        if (type != "music") throw Broken{"type", fmt::format("'{}' is not \"music\"", type)};
        music = ReadMusicFields(top, NameSeed(name), unknown);
        top.ReportUnknown();
    } catch (const json::parse_error& e) {
        Debug::LogError("Sound file {}: not valid JSON ({})", file, e.what());
        return std::nullopt;
    } catch (const Broken& b) {
        Debug::LogError("Sound file {}: field '{}' {}", file, b.field, b.problem);
        return std::nullopt;
    }
    for (const std::string& field : unknown) {
        Debug::LogWarning("Sound file {}: field '{}' is not known and is ignored", file, field);
    }
    return music;
}

// The name is the file name without folder and extension, so content/sounds/HitCoin.json becomes
// "HitCoin", and for a JSON sound it also sets the default seed. The extension is compared by
// exact case; all but .json goes to AudioClip::LoadFile.
std::unique_ptr<AudioClip> SoundFile::Load(std::string_view resourcePath) {
    const std::filesystem::path path{std::string(resourcePath)};
    std::string name = path.stem().string();
    if (path.extension() != ".json") return AudioClip::LoadFile(resourcePath);
    const std::string file = Resources::Resolve(resourcePath);
    // A path that does not resolve and a file that cannot be read end in the same message.
    const auto text = file.empty() ? std::nullopt : Resources::LoadText(resourcePath);
    if (!text) {
        Debug::LogError("Sound file '{}' not found under {}; the sound stays silent", resourcePath,
                        Resources::dataDirectory());
        return AudioClip::Silent(std::move(name));
    }
    return FromJson(*text, file, std::move(name));
}

// The first extension that resolves decides. If the .json exists but is broken, the result is
// Load's silent clip, and the .wav and .ogg are not tried.
std::unique_ptr<AudioClip> SoundFile::LoadNamed(std::string_view folder, std::string_view name) {
    for (const char* ext : {".json", ".wav", ".ogg"}) {
        const std::string path = fmt::format("{}/{}{}", folder, name, ext);
        if (!Resources::Resolve(path).empty()) return Load(path);
    }
    Debug::LogError("No sound file for '{}' in {} (.json, .wav or .ogg); the sound stays silent", name, folder);
    return AudioClip::Silent(std::string(name));
}
