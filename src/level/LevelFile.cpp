/*
 * Turns the text of a level file into wave records and gathers line-numbered errors and warnings
 * along the way. Parse cuts the text at semicolons, feeds the lines of a piece to its own
 * WaveReader and stores waves and sources index for index. CheckRules then judges the values and
 * CheckIgnored looks for settings without effect; both need a parsed file, because they work from
 * the wave kind and the line numbers recorded while reading. Format turns a list of problems into
 * printable text.
 */
#include "level/LevelFile.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

namespace {
// A fixed ASCII set: the answer does not depend on the locale, and negative char values need no
// cast, as they would with std::isspace.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the same buffer, which Parse relies on when it subtracts data pointers
// to find an offset. Text of white space alone gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Gives one part more than there are separators: "1,,2" yields "1", "" and "2", and empty text
// yields one empty part, so parts[0] exists for any input. The parts are views, so the text must
// outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    // Runs one step past the last character so that the final part is closed like the others; the
    // size test stands first to keep s[i] in range.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i == s.size() || s[i] == sep) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return parts;
}

// Every occurrence of `what` removed, scanning left to right without rescanning what the removal joins.
std::string RemoveAll(std::string_view s, std::string_view what) {
    std::string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        // An empty `what` would match at every position and advance by 0, so it is ruled out to
        // keep the loop moving.
        if (!what.empty() && s.substr(i, what.size()) == what) {
            i += what.size();
        } else {
            out.push_back(s[i++]);
        }
    }
    return out;
}

// Long lines are cut in messages so that one bad row does not flood the terminal.
std::string Quote(std::string_view s) {
    constexpr std::size_t kMax = 48;
    std::string out(s.substr(0, kMax));
    if (s.size() > kMax) out += "...";
    // Control characters become spaces so that a tab or stray byte cannot break up the message.
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up are negative and would be
    // blanked too.
    for (char& c : out) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return "\"" + out + "\"";
}

// Plain decimal whole number, optional sign, white space around it allowed.
bool ParseInt(std::string_view text, std::int32_t& out) {
    // std::from_chars takes a leading minus but no plus, so the plus is removed by hand. The
    // second test refuses "+-5", which would otherwise read as -5.
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text must be used up: "12x" is refused although from_chars reads 12 from it. In
    // that case `out` already holds 12, so a false result does not mean that `out` is unchanged; a
    // number too large for 32 bits leaves it alone.
    return ec == std::errc() && end == s.data() + s.size();
}

// Plain decimal number with '.' as the decimal point; infinities and NaN are refused.
bool ParseFloat(std::string_view text, float& out) {
    std::string_view s = Trim(text);
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    if (s.empty()) return false;
    // Read into a local first, so that a refused text such as "1.5x" leaves `out`, often a wave's
    // default, as it was.
    float v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, std::chars_format::general);
    // from_chars accepts the words "inf" and "nan" as numbers, hence the separate test for a
    // finite value.
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return false;
    out = v;
    return true;
}

// Start offsets of the file's lines; "\r\n", "\r" and "\n" each end one line.
class LineIndex {
public:
    explicit LineIndex(std::string_view text) {
        starts_.push_back(0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Steps from the '\r' of a pair onto its '\n', so the pair adds one start: "a\r\nb"
            // gives the starts 0 and 3.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            if (text[i] == '\n' || text[i] == '\r') starts_.push_back(i + 1);
        }
    }
    int LineOf(std::size_t offset) const {
        return static_cast<int>(std::upper_bound(starts_.begin(), starts_.end(), offset) - starts_.begin());
    }

private:
    std::vector<std::size_t> starts_;
};

// The closing '=' keeps any key from being the prefix of another, so the order of the table does
// not matter. A key added here needs a branch in WaveReader::Line as well, or its lines are
// recorded and then reported as ignored.
constexpr std::array<std::string_view, 14> kKeys = {
    "distance=", "thienthach=", "boss=",     "tile=",  "safe=", "unsafe=", "bonus=",
    "time=",     "speed=",      "rotation=", "start=", "type=", "loop=",   "path="};

// substr clamps its length, so text shorter than the prefix compares unequal.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// Why an author's line did nothing, when the reason is a common slip.
std::string IgnoredLineMessage(std::string_view line) {
    const std::string_view trimmed = Trim(line);
    for (std::string_view key : kKeys) {
        // Line has already taken the lines that begin with a key, so a match after trimming means
        // there was white space in front. This test precedes the lower-case one, which would match
        // the same line and blame its letters.
        if (StartsWith(trimmed, key)) {
            return fmt::format("line ignored: {} (a key must stand at the very start of its line)", Quote(line));
        }
        if (StartsWith(Lower(trimmed), key)) {
            return fmt::format("line ignored: {} (keys are written in lower case: \"{}\")", Quote(line), key);
        }
    }
    return fmt::format("line ignored: {} (not a key, a row of entries or a '#' comment)", Quote(line));
}

// Reads one wave's lines into `map`.
class WaveReader {
public:
    // Holds references, so the file, map and source must outlive the reader. Parse moves the map
    // and source away after the last call of Line.
    WaveReader(LevelFile& file, InfoMap& map, LevelFile::WaveSource& source)
        : file_(file), map_(map), source_(source) {}

    // Applies one line of the wave: the first key it starts with decides.
    void Line(std::string_view line, int lineNo) {
        // Set before anything else, because Error and the source records take their line number
        // from it.
        line_ = lineNo;
        if (StartsWith(line, "#")) return;
        for (std::string_view key : kKeys) {
            if (StartsWith(line, key)) {
                // Recorded before the value is read, so a key with a bad value still takes part in
                // CheckIgnored's search for repeated and useless keys.
                source_.keyLines.push_back({key, line_});
                break;
            }
        }
        if (StartsWith(line, "distance=")) return Float(line, "distance=", map_.Distance);
        if (StartsWith(line, "thienthach=")) {
            Int(line, "thienthach=", map_.idThienThach);
            return;
        }
        if (StartsWith(line, "boss=")) {
            std::int32_t boss = 0;
            // A value that does not read leaves bossValue empty, so an earlier valid boss= stays
            // in force.
            if (Int(line, "boss=", boss)) bossValue = boss;
            return;
        }
        if (StartsWith(line, "tile=")) {
            map_.TextWave = Value(line, "tile=");
            return;
        }
        if (StartsWith(line, "safe=")) return Points(line, "safe=", map_.posSafe);
        if (StartsWith(line, "unsafe=")) return Points(line, "unsafe=", map_.posUnSafe);
        if (StartsWith(line, "bonus=")) return BonusList(line);
        if (StartsWith(line, "time=")) return Float(line, "time=", map_.Time);
        if (StartsWith(line, "speed=")) return Float(line, "speed=", map_.Speed);
        if (StartsWith(line, "rotation=")) {
            // Just the exact word "true" switches it on; other text, "True" included, gives false
            // without an error.
            map_.rotation = Value(line, "rotation=") == "true";
            return;
        }
        if (StartsWith(line, "start=")) return Start(line);
        if (StartsWith(line, "type=")) {
            Int(line, "type=", map_.TypeSort);
            return;
        }
        if (StartsWith(line, "loop=")) {
            map_.Loop = true;
            return;
        }
        if (StartsWith(line, "path=")) return Path(line);
        // Tested on the trimmed text: rows may be indented, while keys may not.
        if (StartsWith(Trim(line), "[")) return Row(line);
        file_.warnings.push_back({line_, IgnoredLineMessage(line)});
    }

    std::optional<std::int32_t> bossValue;  // set by a valid "boss=" line, read and cleared by the caller

private:
    // Records the problem and lets reading go on, so one run can report several mistakes.
    void Error(std::string message) { file_.errors.push_back({line_, std::move(message)}); }

    // Removes the key wherever it stands in the line, not just at the front: "tile=a tile=b" gives
    // "a b". The result is a new string, and callers that split it must keep it alive while they
    // use the parts.
    static std::string Value(std::string_view line, std::string_view key) {
        return std::string(Trim(RemoveAll(line, key)));
    }

    bool Int(std::string_view line, std::string_view key, std::int32_t& out) {
        const std::string v = Value(line, key);
        if (ParseInt(v, out)) return true;
        Error(fmt::format("{} needs a whole number, got {}", key, Quote(v)));
        return false;
    }
    void Float(std::string_view line, std::string_view key, float& out) {
        const std::string v = Value(line, key);
        if (!ParseFloat(v, out)) Error(fmt::format("{} needs a decimal number, got {}", key, Quote(v)));
    }

    void BonusList(std::string_view line) {
        const std::string v = Value(line, "bonus=");
        std::vector<std::int32_t> list;
        bool good = true;
        const auto parts = Split(v, ',');
        // Leaves before IsBonus and bonusLine are set, so an overlong list counts as no bonus= at
        // all and CheckRules adds nothing about it.
        if (parts.size() > LevelFile::kMaxBonusValues) {
            Error(
                fmt::format("bonus= has {} values; it may have at most {}", parts.size(), LevelFile::kMaxBonusValues));
            return;
        }
        // Goes on after a bad value so that the rest of the list is checked in the same run.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::int32_t n = 0;
            if (ParseInt(parts[i], n)) {
                list.push_back(n);
            } else {
                good = false;
                Error(fmt::format("bonus= value {} {} is not a whole number", i + 1, Quote(parts[i])));
            }
        }
        source_.bonusLine = line_;
        map_.IsBonus = true;
        // One bad value discards the new list. Bonus then keeps its former content, 0,1,2,3 unless
        // an earlier line changed it, while IsBonus is set all the same.
        if (good) map_.Bonus = std::move(list);
    }

    void Start(std::string_view line) {
        const std::string v = Value(line, "start=");
        const auto parts = Split(v, ',');
        // Fewer than two parts are refused because both are indexed below; parts after the second
        // are ignored.
        if (parts.size() < 2) {
            Error(fmt::format("start= needs two numbers \"x,y\", got {}", Quote(v)));
            return;
        }
        // A local point, so that one good coordinate beside a bad one does not reach posStart.
        // Both are parsed before the test, which gives one message for the pair.
        Vector2 p;
        const bool okX = ParseFloat(parts[0], p.x);
        const bool okY = ParseFloat(parts[1], p.y);
        if (!okX || !okY) {
            Error(fmt::format("start= needs two numbers \"x,y\", got {}", Quote(v)));
            return;
        }
        map_.posStart = p;
    }

    void Path(std::string_view line) {
        const std::string v = Value(line, "path=");
        source_.pathLine = line_;
        // A comma decides the form. "path=a,b" gives the names "a" and "b", copied out of `v`
        // before it goes away; "path=a" gives "a" and an empty second name, so namePath[1] exists
        // in both forms. Spaces beside a comma stay in the stored name.
        if (v.find(',') != std::string::npos) {
            map_.namePath.clear();
            for (std::string_view part : Split(v, ',')) map_.namePath.emplace_back(part);
        } else {
            map_.namePath = {v, std::string()};
        }
    }

    void Points(std::string_view line, std::string_view key, std::vector<Vector3>& out) {
        const std::string v = Value(line, key);
        const auto fail = [&] { Error(fmt::format("{} needs points written [x,y][x,y]..., got {}", key, Quote(v))); };
        // Must come before substr(1), which throws on an empty string.
        if (v.empty()) return fail();
        // Reduces the brackets to one separator: "[1,2][3,4]" loses its first character and each
        // "]", becomes "1,2[3,4" and splits at '[' into "1,2" and "3,4".
        const std::string body = RemoveAll(std::string_view(v).substr(1), "]");
        std::vector<Vector3> points;
        for (std::string_view part : Split(body, '[')) {
            const auto xy = Split(part, ',');
            Vector3 p;
            if (xy.size() < 2 || !ParseFloat(xy[0], p.x) || !ParseFloat(xy[1], p.y)) return fail();
            points.push_back(p);
        }
        // Reached when the whole list has read; a single bad point leaves the earlier points in
        // place.
        out = std::move(points);
    }

    void Row(std::string_view line) {
        // Counts rows even when none of their entries read. CheckRules uses this to tell a wave
        // without rows from one whose rows failed and were reported already.
        ++source_.rowsWritten;
        const std::string_view trimmed = Trim(line);
        // Same bracket scheme as in Points. Line has seen the leading '[', so there is a character
        // to drop.
        const std::string body = RemoveAll(trimmed.substr(1), "]");
        std::vector<InfoEnemy> row;
        const auto parts = Split(body, '[');
        for (std::size_t k = 0; k < parts.size(); ++k) {
            InfoEnemy e;
            // Entries that fail are left out and the good ones of the row are kept; k + 1 makes
            // messages count entries from 1.
            if (Entry(parts[k], k + 1, e)) {
                map_.Width = std::max(map_.Width, e.dx);
                row.push_back(e);
            }
        }
        // An empty row is dropped before Grid and rowLines grow, which keeps the two matching
        // index for index.
        if (row.empty()) return;
        map_.Count += static_cast<std::int32_t>(row.size());
        map_.Grid.push_back(std::move(row));
        source_.rowLines.push_back(line_);
    }

    bool Entry(std::string_view text, std::size_t k, InfoEnemy& e) {
        const auto n = Split(text, ',');
        // Values after the seventh are ignored.
        if (n.size() < 7) {
            // Split returns one part even for empty text, so the message reports 0 numbers for
            // "[]" instead of 1.
            Error(fmt::format("entry {} {} needs seven numbers Type,Health,dx,dy,Delay,Speed,Arrow; it has {}", k,
                              Quote(Trim(text)), Trim(text).empty() ? std::size_t{0} : n.size()));
            return false;
        }
        static constexpr std::array<std::string_view, 7> kNames = {"Type",  "Health", "dx",   "dy",
                                                                   "Delay", "Speed",  "Arrow"};
        std::int32_t arrow = 0;
        // The seven fields are parsed before any is judged, so an entry with two bad fields gets
        // two messages. On failure `e` may be partly filled, and Row discards it.
        const bool good[7] = {ParseInt(n[0], e.Type), ParseInt(n[1], e.Health),  ParseInt(n[2], e.dx),
                              ParseInt(n[3], e.dy),   ParseFloat(n[4], e.Delay), ParseFloat(n[5], e.Speed),
                              ParseInt(n[6], arrow)};
        bool all = true;
        for (std::size_t i = 0; i < 7; ++i) {
            if (good[i]) continue;
            all = false;
            Error(fmt::format("entry {}: {} {} is not a {} number", k, kNames[i], Quote(Trim(n[i])),
                              (i == 4 || i == 5) ? "decimal" : "whole"));
        }
        // Any whole number other than 1 becomes -1, a written 0 included, so later code has two
        // sides to deal with.
        e.Arrow = arrow == 1 ? 1 : -1;
        return all;
    }

    LevelFile& file_;
    InfoMap& map_;
    LevelFile::WaveSource& source_;
    int line_ = 0;
};
}  // namespace

LevelFile LevelFile::Parse(std::string_view text) {
    LevelFile file;
    if (text.size() > kMaxFileBytes) {
        file.errors.push_back(
            {0, fmt::format("the file has {} bytes; a level file may have at most {}", text.size(), kMaxFileBytes)});
        return file;
    }
    const LineIndex lines(text);
    // A byte-order mark left by an editor would hide the first key.
    std::size_t begin = StartsWith(text, "\xEF\xBB\xBF") ? 3 : 0;

    // The last piece sets begin to size + 1, which ends the loop; a final ';' causes one more
    // round with an empty piece, dropped below.
    while (begin <= text.size()) {
        // Pieces are cut before lines are looked at, so a ';' inside a comment or a banner text
        // ends the wave too.
        std::size_t end = text.find(';', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view piece = text.substr(begin, end - begin);
        const std::size_t pieceOffset = begin;
        begin = end + 1;

        if (piece.size() < 2) continue;
        const std::string_view trimmed = Trim(piece);
        // Drops leftovers such as the line break after the last ';', which would otherwise count
        // as a wave without enemies.
        if (trimmed.size() < 4) continue;
        // trimmed is a view into piece, so the pointer difference is the number of characters
        // stripped in front. Without it, line numbers would be too low after leading blank lines.
        const std::size_t trimmedOffset = pieceOffset + static_cast<std::size_t>(trimmed.data() - piece.data());

        // Fresh records for each piece: no setting carries over from the wave before, except the
        // boss number, which belongs to the file.
        InfoMap map;
        WaveSource source;
        source.line = lines.LineOf(trimmedOffset);
        WaveReader reader(file, map, source);
        std::size_t i = 0;
        while (i < trimmed.size()) {
            std::size_t j = i;
            while (j < trimmed.size() && trimmed[j] != '\n' && trimmed[j] != '\r') ++j;
            // Skips the one overlong line and reads on with the rest of the wave.
            if (j - i > kMaxLineBytes) {
                file.errors.push_back(
                    {lines.LineOf(trimmedOffset + i),
                     fmt::format("the line has {} characters; a line may have at most {}", j - i, kMaxLineBytes)});
            } else if (j > i) {
                reader.Line(trimmed.substr(i, j - i), lines.LineOf(trimmedOffset + i));
                // Taken over after the line that set it and then cleared, so following lines do
                // not record it again. The last valid value becomes idBoss, while bossLines_ keeps
                // them all for the two checks.
                if (reader.bossValue) {
                    file.idBoss = *reader.bossValue;
                    file.bossLines_.push_back({lines.LineOf(trimmedOffset + i), *reader.bossValue});
                    reader.bossValue.reset();
                }
            }
            if (j < trimmed.size() && trimmed[j] == '\r' && j + 1 < trimmed.size() && trimmed[j + 1] == '\n') ++j;
            i = j + 1;
        }
        // Tested after a further wave has been read, so a file with exactly kMaxWaves waves passes
        // without an error.
        if (file.waves.size() == kMaxWaves) {
            file.errors.push_back(
                {source.line,
                 fmt::format("the file has more than {} waves; this is where they stop being read", kMaxWaves)});
            break;
        }
        // Both lists grow together, because the checks use one index for both.
        file.waves.push_back(std::move(map));
        file.sources.push_back(std::move(source));
    }
    return file;
}

// The order of the tests is the precedence: a wave with both thienthach=2 and path=a is a
// meteorite wave, and a boss wave is one whatever else it holds. The index must be below
// waves.size().
LevelFile::WaveKind LevelFile::KindOf(std::size_t index) const {
    if (IsBossWave(index)) return WaveKind::Boss;
    const InfoMap& m = waves[index];
    if (m.idThienThach != -1) return WaveKind::Meteorites;
    if (!m.namePath.empty() && !m.namePath[0].empty()) return WaveKind::Path;
    return WaveKind::Grid;
}

// An empty pathExists switches the path-name checks off. Problems are appended to those from
// parsing, so a second call would list them twice.
void LevelFile::CheckRules(const std::function<bool(std::string_view)>& pathExists) {
    // With an error present, such as an oversized file, the lack of waves is already explained.
    if (waves.empty() && errors.empty()) errors.push_back({1, "the file holds no wave"});
    // Judges each boss= line, including those that a later one overrides.
    for (const BossLine& b : bossLines_) {
        if (b.value < 0 || b.value > 4)
            errors.push_back({b.line, fmt::format("boss number {} is outside 0-4", b.value)});
    }
    for (std::size_t w = 0; w < waves.size(); ++w) {
        const InfoMap& m = waves[w];
        const WaveSource& src = sources[w];
        const WaveKind kind = KindOf(w);
        const bool boss = kind == WaveKind::Boss;
        const bool meteorites = kind == WaveKind::Meteorites;
        const bool pathWave = kind == WaveKind::Path;
        // A wave whose rows did not read has its errors already.
        if (!boss && m.Grid.empty() && src.rowsWritten == 0) {
            errors.push_back(
                {src.line, fmt::format("wave {} has no enemies: a wave without entries never ends", w + 1)});
        }
        if (m.IsBonus && src.bonusLine != 0 && m.Bonus.size() < 2) {
            // The larger count decides, so "2,0" is judged like "0,2": both allow carriers and
            // need a bullet kind. "0,0" passes, since no carrier can appear.
            errors.push_back({src.bonusLine, "bonus= needs at least two values: the fewest and the most carriers"});
        } else if (m.IsBonus && m.Bonus.size() == 2 && std::max(m.Bonus[0], m.Bonus[1]) >= 1) {
            errors.push_back(
                {src.bonusLine, fmt::format("bonus= allows up to {} carriers but names no bullet kind after "
                                            "the two counts",
                                            std::max(m.Bonus[0], m.Bonus[1]))});
        }
        if (m.IsBonus && m.Bonus.size() >= 2) {
            for (std::size_t i = 0; i < 2; ++i) {
                if (m.Bonus[i] < 0 || m.Bonus[i] > kMaxCarriers) {
                    errors.push_back({src.bonusLine, fmt::format("bonus= carrier count {} is outside 0-{}", m.Bonus[i],
                                                                 kMaxCarriers)});
                }
            }
        }
        if (m.Count > kMaxEntries) {
            errors.push_back({src.line, fmt::format("wave {} has {} entries; a wave may have at most {}", w + 1,
                                                    m.Count, kMaxEntries)});
        }
        if (m.IsBonus) {
            // The first two values are carrier counts, so bullet kinds start at index 2.
            for (std::size_t i = 2; i < m.Bonus.size(); ++i) {
                if (m.Bonus[i] < 0 || m.Bonus[i] > 4) {
                    errors.push_back({src.bonusLine, fmt::format("bonus= bullet kind {} is outside 0-4", m.Bonus[i])});
                }
            }
        }
        std::set<std::string> missing;
        const auto checkName = [&](std::string_view raw) {
            const std::string name(Trim(raw));
            // The set limits a missing name to one message per wave, however many entries ask for
            // it. Both callers test pathExists first, since calling an empty std::function throws.
            if (!pathExists(name) && missing.insert(name).second) {
                errors.push_back({src.pathLine, fmt::format("path {} is not a named path", Quote(name))});
            }
        };
        // The first name makes the wave a path wave, so it must exist even if every entry takes the second.
        if (pathWave && pathExists) checkName(m.namePath[0]);
        for (std::size_t r = 0; r < m.Grid.size(); ++r) {
            const int line = r < src.rowLines.size() ? src.rowLines[r] : src.line;
            for (std::size_t k = 0; k < m.Grid[r].size(); ++k) {
                const InfoEnemy& e = m.Grid[r][k];
                if (meteorites) {
                    // There is no upper limit here, because kinds from LevelKind::FixedMeteorites
                    // up draw a random template.
                    if (e.Type < 0) {
                        errors.push_back({line, fmt::format("entry {}: meteorite kind {} is below 0", k + 1, e.Type)});
                    }
                } else if (e.Type < 0 || e.Type >= LevelKind::Count) {
                    errors.push_back({line, fmt::format("entry {}: chicken kind {} is outside 0-12", k + 1, e.Type)});
                }
                // The second name concerns entries with Arrow 1. In "path=a,b" with just -1
                // entries, b is not looked up and may be unknown.
                if (pathWave && pathExists && m.namePath.size() > 1 && !m.namePath[1].empty() && e.Arrow == 1) {
                    checkName(m.namePath[1]);
                }
            }
        }
    }
    // Stable, so problems on the same line stay in the order in which they were found.
    std::stable_sort(errors.begin(), errors.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
}

// Adds warnings and changes no wave data. Without a spaceChickenHealth the comparison of written
// health is left out.
void LevelFile::CheckIgnored(std::optional<std::int32_t> spaceChickenHealth) {
    // Written as b + 1 < size because size() - 1 would wrap round to a huge number when there is
    // no boss= line.
    for (std::size_t b = 0; b + 1 < bossLines_.size(); ++b) {
        warnings.push_back({bossLines_[b].line, fmt::format("boss={} is not used: the last boss= of the file (line {}) "
                                                            "names the boss",
                                                            bossLines_[b].value, bossLines_.back().line)});
    }
    for (std::size_t w = 0; w < waves.size(); ++w) {
        const InfoMap& m = waves[w];
        const WaveSource& src = sources[w];
        const WaveKind kind = KindOf(w);
        const bool boss = kind == WaveKind::Boss;
        const bool meteorites = kind == WaveKind::Meteorites;
        const bool pathWave = kind == WaveKind::Path;
        const bool grid = kind == WaveKind::Grid;
        // Why a key does nothing in this wave; empty when it is read.
        const auto unused = [&](std::string_view key) -> std::string {
            // Comes before the tests of the wave kind, so rotation= gets the same answer in any
            // wave.
            if (key == "rotation=") return "rotation= does nothing in play";
            if (boss) {
                if (key == "tile=" || key == "boss=" || key == "safe=" || key == "unsafe=") return {};
                return fmt::format("{} does nothing in the boss wave: the boss comes alone", key);
            }
            if (meteorites &&
                (key == "path=" || key == "type=" || key == "time=" || key == "loop=" || key == "start=")) {
                return fmt::format("{} does nothing in a meteorite wave", key);
            }
            if (pathWave && (key == "type=" || key == "start=" || key == "time=")) {
                return fmt::format("{} does nothing in a path wave: the chickens fly their named path", key);
            }
            if (grid && key == "speed=") {
                return "speed= does nothing in a grid wave: the entries' Speed and time= set how long chickens fly";
            }
            if (grid && key == "loop=") return "loop= does nothing in a grid wave: it scatters chickens on named paths";
            // m holds the final values of the wave, so a type= line below start= counts here as
            // well.
            if (grid && key == "start=" && m.TypeSort != GridPath::SideDrop && m.TypeSort != GridPath::ArrowSwoop &&
                m.TypeSort != GridPath::ColumnSwoop) {
                return fmt::format(
                    "start= does nothing for grid shape {}: its chickens fly in from the side of their row",
                    m.TypeSort);
            }
            return {};
        };
        for (std::size_t k = 0; k < src.keyLines.size(); ++k) {
            const auto& [key, line] = src.keyLines[k];
            if (std::string why = unused(key); !why.empty()) {
                warnings.push_back({line, std::move(why)});
                // A key without effect gets this one warning; saying that it is also repeated
                // would add nothing.
                continue;
            }
            if (key == "boss=") continue;  // told for the whole file above
            for (std::size_t later = k + 1; later < src.keyLines.size(); ++later) {
                if (src.keyLines[later].key != key) continue;
                warnings.push_back({line, fmt::format("{} is not used: the wave gives it again on line {}", key,
                                                      src.keyLines[later].line)});
                break;
            }
        }
        if (boss && src.rowsWritten > 0) {
            // rowLines is empty when no entry of the written rows could be read; the wave's first
            // line stands in then.
            const int line = src.rowLines.empty() ? src.line : src.rowLines.front();
            warnings.push_back({line, "the entries of the boss wave are not played: the boss comes alone"});
        }
        if (grid && spaceChickenHealth) {
            for (std::size_t r = 0; r < m.Grid.size(); ++r) {
                // One message per row: saucers usually come in pairs or fours.
                std::string entries;
                std::string written;
                int count = 0;
                for (std::size_t k = 0; k < m.Grid[r].size(); ++k) {
                    const InfoEnemy& e = m.Grid[r][k];
                    // A written health equal to the template's makes no difference in play, so it
                    // passes without a warning.
                    if (e.Type != LevelKind::SpaceChicken || e.Health == *spaceChickenHealth) continue;
                    // Builds two parallel lists: with a template health of 20, entries 1 and 3
                    // written with 5 and 8 give "1, 3" and "5, 8".
                    entries += fmt::format("{}{}", count == 0 ? "" : ", ", k + 1);
                    written += fmt::format("{}{}", count == 0 ? "" : ", ", e.Health);
                    ++count;
                }
                if (count == 0) continue;
                const int line = r < src.rowLines.size() ? src.rowLines[r] : src.line;
                warnings.push_back(
                    {line, fmt::format("{} {}: a space chicken flies with its template's health {}; the health "
                                       "written ({}) is not used",
                                       count == 1 ? "entry" : "entries", entries, *spaceChickenHealth, written)});
            }
        }
    }
    // Merges these warnings with those from parsing into line order.
    std::stable_sort(warnings.begin(), warnings.end(), [](const auto& a, const auto& b) { return a.line < b.line; });
}

// Keeps the order of the list, so the sorting done by the checks carries over to the output;
// source is the name put before the line number.
std::vector<std::string> LevelFile::Format(std::string_view source, const std::vector<LevelProblem>& problems) {
    std::vector<std::string> out;
    out.reserve(problems.size());
    for (const LevelProblem& p : problems) out.push_back(fmt::format("{}:{}: {}", source, p.line, p.message));
    return out;
}
