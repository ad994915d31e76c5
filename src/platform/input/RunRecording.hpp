#pragma once

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Input.hpp"

// Recorded runs: the seed, the start state and the input of every tick, with a
// checksum of the play state every so often. Played back headless, a recording
// must reproduce the run exactly; the first checksum that differs names the tick
// where the run went another way. A recording is a regression test.
//
// The file is JSON lines: a header {"starcoop-recording":2,"seed":S,"start":{...}},
// then {"tick":N,"input":{...}} whenever the input differs from the tick before,
// and {"tick":N,"checksum":"hex"} at each checkpoint. The format number rises
// whenever the checksum or the meaning of a line changes.
inline constexpr int kRecordingVersion = 2;

// Wraps the source that really plays (a player, the autopilot) and writes what it reports.
class RecordingInput : public InputSource {
public:
    // Opens `path` for writing; false if it cannot be created.
    bool Open(const std::string& path, std::uint64_t seed, const nlohmann::json& start);
    void SetInner(InputSource* inner) { inner_ = inner; }
    void Poll(InputSnapshot& out) override;
    // Writes the play state's checksum for the current tick.
    void WriteChecksum(std::int64_t tick, std::uint64_t checksum);
    void Close();

private:
    InputSource* inner_ = nullptr;
    std::ofstream out_;
    nlohmann::json last_;
};

// A loaded recording: replays its input and knows its checksums.
class RecordedRun : public InputSource {
public:
    // Limits a recording is held to; a file beyond them is refused with the line at fault.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;  // a whole day of play is far less
    static constexpr std::size_t kMaxLineBytes = 64u << 10;
    static constexpr std::int64_t kMaxTicks = 24LL * 3600 * 60;  // one day of ticks
    static constexpr std::int64_t kMaxScreen = 16384;            // view width and height in pixels

    // Reads a recording; on failure returns nothing and sets `error` to "FILE:LINE: message".
    // Every number is range-checked, ticks never go back and end by kMaxTicks.
    static std::unique_ptr<RecordedRun> Load(const std::string& path, std::string& error);
    // The same from the text of a recording; `path` names it in messages.
    static std::unique_ptr<RecordedRun> Parse(std::string_view text, const std::string& path, std::string& error);

    std::uint64_t seed() const { return seed_; }
    const nlohmann::json& start() const { return start_; }
    std::int64_t lastTick() const { return lastTick_; }
    // The expected checksum at `tick`, if one was recorded there.
    std::optional<std::uint64_t> ChecksumAt(std::int64_t tick) const;

    // Reports the input recorded for the current tick (Time::frameCount) and sets
    // Screen to the view size the positions were taken in.
    void Poll(InputSnapshot& out) override;

private:
    std::uint64_t seed_ = 0;
    nlohmann::json start_;
    std::map<std::int64_t, InputSnapshot> inputs_;
    std::map<std::int64_t, std::uint64_t> checksums_;
    std::map<std::int64_t, std::pair<int, int>> screens_;  // view size in pixels from that tick on
    std::int64_t lastTick_ = 0;
};

// Fingers one input snapshot of a recording may hold.
inline constexpr std::size_t kMaxFingers = 10;

// Input snapshots as JSON (for recordings and reports). Reading throws std::exception
// with what is wrong when a value is missing or out of range.
nlohmann::json SnapshotToJson(const InputSnapshot& s);
InputSnapshot SnapshotFromJson(const nlohmann::json& j);
