/*
 * Writes the input of a run as one JSON object per line and plays it back by tick. The first line
 * is a header with format, seed and start state; later lines carry a tick with an input, a
 * checksum or both. RecordingInput passes its inner source's snapshot on and writes a line only
 * for a press or a change, so RecordedRun takes the latest input at or before the current tick.
 * Both sides use Time::frameCount as the key, so recording and replay must poll at the same point
 * of the tick. Loading gives either a complete run or nullptr with an error text.
 */
#include "platform/input/RunRecording.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <istream>
#include <stdexcept>

#include "platform/core/Time.hpp"

namespace {
using nlohmann::json;

// Keys are stored as their enum numbers, so reordering KeyCode changes the meaning of existing
// recordings.
json Keys(const std::vector<KeyCode>& keys) {
    json a = json::array();
    for (KeyCode k : keys) a.push_back(static_cast<int>(k));
    return a;
}

// Every number of a recording is checked where it is read: a hostile file must not
// turn into undefined conversions. Failures throw with what was wrong; the loader adds FILE:LINE.
std::int64_t WholeIn(const json& j, const char* what, std::int64_t lo, std::int64_t hi) {
    // The unsigned case is tested first because is_number_integer is true for it as well, and a
    // value above the int64 range would wrap when read as signed. The cast of hi needs an upper
    // bound that is not negative.
    if (j.is_number_unsigned()) {
        const auto n = j.get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(hi) && static_cast<std::int64_t>(n) >= lo)
            return static_cast<std::int64_t>(n);
    } else if (j.is_number_integer()) {
        const auto n = j.get<std::int64_t>();
        if (n >= lo && n <= hi) return n;
    }
    throw std::runtime_error(fmt::format("{} is {}, not a whole number from {} to {}", what, j.dump(), lo, hi));
}

float FloatIn(const json& j, const char* what) {
    constexpr double kLimit = 1e7;  // far beyond any view in pixels
    if (j.is_number()) {
        const double d = j.get<double>();
        // The range is checked as double, before narrowing, since converting a double beyond
        // float's range is undefined.
        if (d >= -kLimit && d <= kLimit) return static_cast<float>(d);
    }
    throw std::runtime_error(fmt::format("{} is {}, not a number from {} to {}", what, j.dump(), -kLimit, kLimit));
}

// Returns a reference into j, so j must outlive its use. Extra items are ignored.
const json& Item(const json& j, std::size_t i, const char* what) {
    if (!j.is_array() || j.size() <= i) throw std::runtime_error(fmt::format("{} is {}, too short", what, j.dump()));
    return j[i];
}

std::vector<KeyCode> KeysFrom(const json& j) {
    std::vector<KeyCode> out;
    if (!j.is_array()) return out;
    for (const json& k : j) {
        const auto v = static_cast<int>(WholeIn(k, "a key", 0, INT32_MAX));
        // A whole number that is no known key is dropped, as is None, while a negative or
        // fractional one has already thrown.
        if (v > 0 && v < static_cast<int>(KeyCode::Count)) out.push_back(static_cast<KeyCode>(v));
    }
    return out;
}
std::uint64_t ChecksumFrom(const json& j) {
    const std::string text = j.is_string() ? j.get<std::string>() : j.dump();
    std::uint64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // from_chars stops at the first character that is not a hex digit without reporting an error,
    // so the end check is what rejects trailing text. The fixed length matches the zero padding in
    // WriteChecksum, and 16 digits just fill 64 bits.
    if (text.size() != 16 || ec != std::errc() || end != text.data() + text.size()) {
        throw std::runtime_error(fmt::format("the checksum {} is not 16 hexadecimal digits", j.dump()));
    }
    return value;
}

// Reads at most `limit` bytes; false if the stream holds more.
bool ReadBounded(std::istream& in, std::size_t limit, std::string& out) {
    out.clear();
    char buffer[65536];
    // The last, partial read fails but still leaves bytes in the buffer. For 70000 bytes the
    // second read fails with 4464 delivered; without the gcount test that tail would be lost.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        out.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (out.size() > limit) return false;
    }
    return true;
}
}  // namespace

// Empty lists and zero button masks are left out, and SnapshotFromJson reads a missing field as
// empty or zero.
json SnapshotToJson(const InputSnapshot& s) {
    json j = json::object();
    if (!s.fingers.empty()) {
        json f = json::array();
        for (const auto& finger : s.fingers) f.push_back({finger.id, finger.position.x, finger.position.y});
        j["fingers"] = f;
    }
    j["mouse"] = {s.mousePosition.x, s.mousePosition.y};
    int held = 0, pressed = 0;
    for (int b = 0; b < 3; ++b) {
        // Button b is bit b, so buttons 0 and 2 together are stored as 5.
        if (s.mouseHeld[static_cast<std::size_t>(b)]) held |= 1 << b;
        if (s.mousePressed[static_cast<std::size_t>(b)]) pressed |= 1 << b;
    }
    if (held) j["held"] = held;
    if (pressed) j["pressed"] = pressed;
    if (!s.keysHeld.empty()) j["keys"] = Keys(s.keysHeld);
    if (!s.keysPressed.empty()) j["keysPressed"] = Keys(s.keysPressed);
    return j;
}

InputSnapshot SnapshotFromJson(const json& j) {
    InputSnapshot s;
    if (!j.is_object()) throw std::runtime_error("the input is not an object");
    if (auto it = j.find("fingers"); it != j.end()) {
        if (!it->is_array()) throw std::runtime_error("fingers is not a list");
        // The count is checked before the loop, so an overlong list is refused before its fingers
        // are converted.
        if (it->size() > kMaxFingers) throw std::runtime_error(fmt::format("more than {} fingers", kMaxFingers));
        for (const json& f : *it) {
            const auto id = static_cast<int>(WholeIn(Item(f, 0, "a finger"), "a finger id", 0, 1 << 20));
            s.fingers.push_back(
                {id, {FloatIn(Item(f, 1, "a finger"), "a finger x"), FloatIn(Item(f, 2, "a finger"), "a finger y")}});
        }
    }
    if (auto it = j.find("mouse"); it != j.end()) {
        s.mousePosition = {FloatIn(Item(*it, 0, "mouse"), "mouse x"), FloatIn(Item(*it, 1, "mouse"), "mouse y")};
    }
    const auto buttons = [&](const char* key) {
        auto it = j.find(key);
        // Three buttons fill three bits, hence the upper bound of 7.
        return it == j.end() ? 0 : static_cast<int>(WholeIn(*it, key, 0, 7));
    };
    const int held = buttons("held"), pressed = buttons("pressed");
    for (int b = 0; b < 3; ++b) {
        s.mouseHeld[static_cast<std::size_t>(b)] = (held >> b) & 1;
        s.mousePressed[static_cast<std::size_t>(b)] = (pressed >> b) & 1;
    }
    if (auto it = j.find("keys"); it != j.end()) s.keysHeld = KeysFrom(*it);
    if (auto it = j.find("keysPressed"); it != j.end()) s.keysPressed = KeysFrom(*it);
    return s;
}

bool RecordingInput::Open(const std::string& path, std::uint64_t seed, const json& start) {
    out_.open(path, std::ios::trunc);
    if (!out_) return false;
    // The replace handler puts a replacement character in place of invalid UTF-8 in the start
    // state, where dump would otherwise throw.
    out_ << json{{"starcoop-recording", kRecordingVersion}, {"seed", seed}, {"start", start}}.dump(
                -1, ' ', false, json::error_handler_t::replace)
         << '\n';
    // A null value differs from any object, so the first Poll after opening writes a line even
    // when nothing is pressed.
    last_ = json();
    return true;
}

void RecordingInput::Poll(InputSnapshot& out) {
    // The inner source is polled first and even when no file is open, so play gets its input with
    // or without a recording.
    if (inner_) inner_->Poll(out);
    if (!out_.is_open()) return;
    json now = SnapshotToJson(out);
    // Positions are pixels of the drawn view: a replay needs its size to map them alike.
    now["screen"] = {Screen::width, Screen::height};
    // A key held from tick 10 to 19, with all else unchanged, gives a line at 10 with the press
    // and one at 20 without the key, but none in between.
    if (now != last_) {
        out_ << json{{"tick", Time::frameCount}, {"input", now}}.dump() << '\n';
        // Presses happen once; the next tick compares against the state without them.
        now.erase("pressed");
        now.erase("keysPressed");
        last_ = std::move(now);
    }
}

void RecordingInput::WriteChecksum(std::int64_t tick, std::uint64_t checksum) {
    if (out_.is_open()) out_ << json{{"tick", tick}, {"checksum", fmt::format("{:016x}", checksum)}}.dump() << '\n';
}

void RecordingInput::Close() {
    if (out_.is_open()) out_.close();
}

std::unique_ptr<RecordedRun> RecordedRun::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ":0: the recording cannot be opened";
        return nullptr;
    }
    std::string text;
    if (!ReadBounded(in, kMaxFileBytes, text)) {
        error = fmt::format("{}:0: the recording is larger than {} bytes", path, kMaxFileBytes);
        return nullptr;
    }
    // ReadBounded also returns true when reading breaks off on an error, so the stream state has
    // to be checked separately.
    if (in.bad()) {
        error = path + ":0: the recording cannot be read";
        return nullptr;
    }
    return Parse(text, path, error);
}

std::unique_ptr<RecordedRun> RecordedRun::Parse(std::string_view text, const std::string& path, std::string& error) {
    auto run = std::make_unique<RecordedRun>();
    int lineNo = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(begin, end - begin);
        begin = end + 1;
        // Blank lines are counted before they are skipped, which keeps the line numbers in error
        // texts true to the file.
        ++lineNo;
        if (line.empty()) continue;
        try {
            if (line.size() > kMaxLineBytes) {
                // Exceptions thrown in this block, including those of the JSON library for bad
                // syntax or a missing field, reach the catch below, which adds path and line
                // number.
                throw std::runtime_error(
                    fmt::format("the line has {} bytes; a line may have at most {}", line.size(), kMaxLineBytes));
            }
            const json j = json::parse(line);
            if (!j.is_object()) throw std::runtime_error("the line is not a JSON object");
            if (lineNo == 1) {
                const auto version = j.find("starcoop-recording");
                if (version == j.end() || !version->is_number_integer()) {
                    error = fmt::format("{}:1: not a recording of this game", path);
                    return nullptr;
                }
                if (version->get<std::int64_t>() != kRecordingVersion) {
                    error = fmt::format("{}:1: a recording of format {}; this game reads format {} (record it again)",
                                        path, version->dump(), kRecordingVersion);
                    return nullptr;
                }
                const json& seed = j.at("seed");
                if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<std::int64_t>() >= 0)) {
                    throw std::runtime_error(fmt::format("the seed is {}, not a whole number from 0 on", seed.dump()));
                }
                run->seed_ = seed.get<std::uint64_t>();
                run->start_ = j.value("start", json::object());
                if (!run->start_.is_object()) throw std::runtime_error("the start state is not an object");
                continue;
            }
            const std::int64_t tick = WholeIn(j.at("tick"), "the tick", 0, kMaxTicks);
            // Equal ticks are allowed, since an input and a checksum for the same tick may stand
            // on separate lines. A second input for a tick replaces the first.
            if (tick < run->lastTick_) {
                throw std::runtime_error(fmt::format(
                    "tick {} comes after tick {}: the ticks of a recording never go back", tick, run->lastTick_));
            }
            run->lastTick_ = tick;
            if (auto it = j.find("input"); it != j.end()) {
                run->inputs_[tick] = SnapshotFromJson(*it);
                if (auto sc = it->find("screen"); sc != it->end()) {
                    // The view size is kept in its own map because InputSnapshot has no field for
                    // it.
                    run->screens_[tick] = {
                        static_cast<int>(WholeIn(Item(*sc, 0, "the screen"), "the screen width", 1, kMaxScreen)),
                        static_cast<int>(WholeIn(Item(*sc, 1, "the screen"), "the screen height", 1, kMaxScreen))};
                }
            }
            if (auto it = j.find("checksum"); it != j.end()) run->checksums_[tick] = ChecksumFrom(*it);
        } catch (const std::exception& e) {
            error = fmt::format("{}:{}: {}", path, lineNo, e.what());
            return nullptr;
        }
    }
    if (lineNo == 0) {
        error = path + ":1: the recording is empty";
        return nullptr;
    }
    return run;
}

// An empty result means that no checksum was recorded for this tick, not that one failed to match.
std::optional<std::uint64_t> RecordedRun::ChecksumAt(std::int64_t tick) const {
    auto it = checksums_.find(tick);
    if (it == checksums_.end()) return std::nullopt;
    return it->second;
}

void RecordedRun::Poll(InputSnapshot& out) {
    const std::int64_t tick = Time::frameCount;
    // upper_bound finds the first entry after the tick, and one step back is the entry in force.
    // With inputs at 3 and 8, tick 5 uses 3, and tick 2 has none, so the snapshot is left as it
    // came.
    auto it = inputs_.upper_bound(tick);
    if (it == inputs_.begin()) return;
    --it;
    const InputSnapshot& s = it->second;
    // The size is looked up on its own, so the last recorded one stays in force when the current
    // input line has none.
    if (auto sc = screens_.upper_bound(tick); sc != screens_.begin()) {
        --sc;
        Screen::width = sc->second.first;
        Screen::height = sc->second.second;
    }
    out.fingers = s.fingers;
    out.mousePosition = s.mousePosition;
    out.mouseHeld = s.mouseHeld;
    out.keysHeld = s.keysHeld;
    // Held state carries over to later ticks, but presses count only on the tick of their line;
    // otherwise a press at 3 would repeat until the next line.
    if (it->first == tick) {
        out.mousePressed = s.mousePressed;
        out.keysPressed = s.keysPressed;
    }
}
