#include "platform/input/RunRecording.hpp"

#include <fmt/format.h>

#include "platform/core/Time.hpp"

namespace {
using nlohmann::json;

json Keys(const std::vector<KeyCode>& keys) {
    json a = json::array();
    for (KeyCode k : keys) a.push_back(static_cast<int>(k));
    return a;
}

std::vector<KeyCode> KeysFrom(const json& j) {
    std::vector<KeyCode> out;
    if (!j.is_array()) return out;
    for (const json& k : j) {
        const int v = k.get<int>();
        if (v > 0 && v < static_cast<int>(KeyCode::Count)) out.push_back(static_cast<KeyCode>(v));
    }
    return out;
}
}  // namespace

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
    if (auto it = j.find("fingers"); it != j.end()) {
        for (const json& f : *it)
            s.fingers.push_back({f.at(0).get<int>(), {f.at(1).get<float>(), f.at(2).get<float>()}});
    }
    if (auto it = j.find("mouse"); it != j.end()) s.mousePosition = {it->at(0).get<float>(), it->at(1).get<float>()};
    const int held = j.value("held", 0), pressed = j.value("pressed", 0);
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
    out_ << json{{"starcoop-recording", 1}, {"seed", seed}, {"start", start}}.dump() << '\n';
    last_ = json();
    return true;
}

void RecordingInput::Poll(InputSnapshot& out) {
    if (inner_) inner_->Poll(out);
    if (!out_.is_open()) return;
    json now = SnapshotToJson(out);
    // Positions are pixels of the drawn view: a replay needs its size to map them alike.
    now["screen"] = {Screen::width, Screen::height};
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
    std::ifstream in(path);
    if (!in) {
        error = path + ":0: the recording cannot be opened";
        return nullptr;
    }
    auto run = std::make_unique<RecordedRun>();
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty()) continue;
        try {
            const json j = json::parse(line);
            if (lineNo == 1) {
                if (j.value("starcoop-recording", 0) != 1) {
                    error = fmt::format("{}:1: not a recording of this game", path);
                    return nullptr;
                }
                run->seed_ = j.at("seed").get<std::uint64_t>();
                run->start_ = j.value("start", json::object());
                continue;
            }
            const std::int64_t tick = j.at("tick").get<std::int64_t>();
            run->lastTick_ = std::max(run->lastTick_, tick);
            if (auto it = j.find("input"); it != j.end()) {
                run->inputs_[tick] = SnapshotFromJson(*it);
                if (auto sc = it->find("screen"); sc != it->end()) {
                    run->screens_[tick] = {sc->at(0).get<int>(), sc->at(1).get<int>()};
                }
            }
            if (auto it = j.find("checksum"); it != j.end()) {
                run->checksums_[tick] = std::stoull(it->get<std::string>(), nullptr, 16);
            }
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

std::optional<std::uint64_t> RecordedRun::ChecksumAt(std::int64_t tick) const {
    auto it = checksums_.find(tick);
    if (it == checksums_.end()) return std::nullopt;
    return it->second;
}

void RecordedRun::Poll(InputSnapshot& out) {
    const std::int64_t tick = Time::frameCount;
    auto it = inputs_.upper_bound(tick);
    if (it == inputs_.begin()) return;
    --it;
    const InputSnapshot& s = it->second;
    if (auto sc = screens_.upper_bound(tick); sc != screens_.begin()) {
        --sc;
        Screen::width = sc->second.first;
        Screen::height = sc->second.second;
    }
    out.fingers = s.fingers;
    out.mousePosition = s.mousePosition;
    out.mouseHeld = s.mouseHeld;
    out.keysHeld = s.keysHeld;
    if (it->first == tick) {
        out.mousePressed = s.mousePressed;
        out.keysPressed = s.keysPressed;
    }
}
