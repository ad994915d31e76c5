// Any bytes as a recorded run: loading refuses what is not a recording with
// FILE:LINE and never converts a number it has not range-checked.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/input/RunRecording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto run = RecordedRun::Parse(text, "fuzz.jsonl", error);
    if (!run) {
        if (error.rfind("fuzz.jsonl:", 0) != 0) std::abort();
        return 0;
    }
    if (run->lastTick() < 0 || run->lastTick() > RecordedRun::kMaxTicks) std::abort();
    (void)run->ChecksumAt(run->lastTick());
    return 0;
}
