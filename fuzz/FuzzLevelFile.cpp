// Any bytes as a level file: parsing and the rule check must neither crash nor
// take memory or time beyond the file's size, and every problem has a line.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "level/LevelFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelFile file = LevelFile::Parse(text);
    file.CheckRules([](std::string_view name) { return name == "DescendLeft" || name == "Loop1"; });
    for (const LevelProblem& p : file.errors) {
        if (p.line < 0 || p.message.empty()) std::abort();
    }
    LevelFile::Format("fuzz", file.errors);
    LevelFile::Format("fuzz", file.warnings);
    // The checker prints wave texts as JSON whatever bytes they hold.
    nlohmann::ordered_json texts = nlohmann::ordered_json::array();
    for (const InfoMap& m : file.waves) texts.push_back(m.TextWave);
    (void)texts.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}
