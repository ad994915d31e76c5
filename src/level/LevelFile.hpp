#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "level/InfoMap.hpp"

// Something wrong (or suspicious) in a level file, at a 1-based line; line 0
// means the file as a whole.
struct LevelProblem {
    int line = 0;
    std::string message;
};

// The text of a level file read into wave records.
//
// The format: waves are separated by ';'. In each wave, lines starting with a
// lower-case key ("distance=", "thienthach=", "boss=", "tile=", "safe=",
// "unsafe=", "bonus=", "time=", "speed=", "rotation=", "start=", "type=",
// "loop=", "path=") set wave values, "#" starts a comment, and lines that begin
// with '[' (indentation allowed) are rows of entries "[Type,Health,dx,dy,Delay,Speed,Arrow]".
//
// Reading never stops at the first fault: every value that does not read is
// reported with its line and left out, so an author sees all of them at once.
// A level with errors must not be played.
class LevelFile {
public:
    // Limits on what a level file may hold; a file beyond them is refused with the
    // line at fault. The largest level of the game is far below each of them.
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;  // the whole file
    static constexpr std::size_t kMaxLineBytes = 4096;        // one line
    static constexpr std::size_t kMaxWaves = 500;             // waves of a file
    static constexpr std::int32_t kMaxEntries = 1000;         // entries of one wave
    static constexpr std::int32_t kMaxCarriers = 100;         // the two counts of "bonus="
    static constexpr std::size_t kMaxBonusValues = 64;        // values of one "bonus=" line

    // Where the parts of one wave stand in the file, for messages about them.
    struct WaveSource {
        int line = 0;               // first line of the wave's text
        int bonusLine = 0;          // last "bonus=" line, 0 if none
        int pathLine = 0;           // last "path=" line, 0 if none
        std::vector<int> rowLines;  // line of each row of Grid
        int rowsWritten = 0;        // row lines in the text, read or not
        struct KeyLine {
            std::string_view key;  // one of the keys, "path=" etc.
            int line;
        };
        std::vector<KeyLine> keyLines;  // every key line of the wave, in file order
    };

    std::vector<InfoMap> waves;
    std::vector<WaveSource> sources;  // one per wave
    std::int32_t idBoss = -1;         // the last "boss=" of the file wins
    std::vector<LevelProblem> errors;
    std::vector<LevelProblem> warnings;  // lines the game ignores, which are usually typing slips

    // Reads a whole level text. Never throws; faults go to `errors`. A text over
    // kMaxFileBytes is refused as a whole (line 0) without being read.
    static LevelFile Parse(std::string_view text);

    // Adds to `errors` what breaks the rules a playable level follows: a wave
    // without entries (it would never end), a bonus list without its two counts
    // or without bullet kinds while carriers are possible, boss numbers outside
    // 0-4, chicken kinds outside 0-12, negative meteorite kinds, carrier counts
    // outside 0 to kMaxCarriers, waves with more than kMaxEntries entries, and, when
    // `pathExists` is given, path names that are not named paths.
    void CheckRules(const std::function<bool(std::string_view)>& pathExists = nullptr);

    // Adds to `warnings` what a file says that play never uses, so an author
    // is not left wondering why a change does nothing: the entries and keys of
    // the boss wave (the boss comes alone), keys the kind of wave does not read
    // ("path=" in a meteorite wave, "type=", "start=" and "time=" in a path
    // wave, "speed=" and "loop=" in a grid wave, "start=" for grid shapes that
    // do not start from it), "rotation=", a key given twice in one wave and a
    // "boss=" a later one replaces. A space chicken of a grid wave flies with
    // its template's health: when `spaceChickenHealth` is known, a different
    // health written for one is reported too.
    void CheckIgnored(std::optional<std::int32_t> spaceChickenHealth = std::nullopt);

    bool ok() const { return errors.empty(); }
    // True when the file has a "boss=" line that read.
    bool bossGiven() const { return !bossLines_.empty(); }
    // "source:line: message" lines of the errors (or warnings), in line order.
    static std::vector<std::string> Format(std::string_view source, const std::vector<LevelProblem>& problems);

    // Boss-wave test of the wave director: the last wave of a level with a boss.
    bool IsBossWave(std::size_t index) const { return idBoss != -1 && index + 1 == waves.size(); }
    // What wave `index` is, by the fields that decide how play builds it.
    enum class WaveKind { Boss, Meteorites, Path, Grid };
    WaveKind KindOf(std::size_t index) const;

private:
    struct BossLine {
        int line;
        std::int32_t value;
    };
    std::vector<BossLine> bossLines_;
};
