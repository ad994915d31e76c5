#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text resources by path ("Maps/Map7", "Tut", "GameInfor"), resolved under the
// data directory: the folder holding content/, Maps/ and _Game/. A path may be
// given without its extension; .txt, .json, .csv and .xml are tried in turn.
class Resources {
public:
    // Largest text resource read; a bigger file is refused with a log line naming it.
    static constexpr std::uintmax_t kMaxTextBytes = 8u << 20;

    static void SetDataDirectory(std::string directory);
    static const std::string& dataDirectory();
    // Finds the data directory next to the executable ("data" in the build tree,
    // "../share/starcoop" when installed); returns false if none holds content/.
    static bool FindDataDirectory(const std::string& executablePath);
    // The text of a resource, or nothing (with a log line) if it does not exist.
    // Paths that leave the data directory ("..", absolute) are refused.
    static std::optional<std::string> LoadText(std::string_view path);
    // The file a resource path resolves to, or empty.
    static std::string Resolve(std::string_view path);
};
