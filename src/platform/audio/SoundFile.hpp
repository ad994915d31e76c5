#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/audio/Synth.hpp"

class AudioClip;

// Sound files under the data directory, turned into clips at load time:
//   <name>.json  a synthesised effect ("type": "effect") or music track ("type": "music")
//   <name>.wav, <name>.ogg  recorded sound made for the game
//
// An effect file names a wave ("square", "saw", "sine", "noise", "triangle") and
// the numbers of Synth::EffectParams by the same field names. A music file gives
// "tempo", "stepsPerBeat", "beatsPerBar", "bars", "volume", "loop", "voices"
// and optional "patterns"; each voice has an "instrument" (the fields of
// Synth::Instrument), a "volume", a "loop" flag, an optional echo ("echoSteps",
// "echoLevel", "echoCount") and "notes": a text, or a list of texts (one per
// bar or section reads well), of notes such as "C5", "F#4:2", "Bb3:0.5", chords
// "C4+E4+G4:8", rests "-" or "-:4" (the number after the colon being the length
// in steps, 1 if absent; a second one, "C9:1:0.5", the note's level) and
// pattern calls "@name", "@name*4", "@name+5", "@name-12*2" (the notes of
// patterns.name, moved by the semitones given, repeated the times given).
// content/sounds/README.md describes the format for authors.
//
// A file that cannot be read or breaks these rules gives a silent clip and one
// log line naming the file and the field; fields that are not known are
// reported and ignored.
class SoundFile {
public:
    // A clip from a resource path with its extension ("content/sounds/HitCoin.json").
    static std::unique_ptr<AudioClip> Load(std::string_view resourcePath);
    // The clip named `name` in `folder`: name.json, else name.wav, else name.ogg.
    static std::unique_ptr<AudioClip> LoadNamed(std::string_view folder, std::string_view name);
    // A clip from the text of a JSON sound description; `file` names it in log lines.
    static std::unique_ptr<AudioClip> FromJson(std::string_view text, std::string_view file, std::string name);
    // The track a music file describes, read as FromJson reads it but not
    // rendered; nullopt (and the same log line) if it does not read or is not music.
    static std::optional<Synth::MusicParams> ReadMusic(std::string_view text, std::string_view file,
                                                       std::string_view name);
};
